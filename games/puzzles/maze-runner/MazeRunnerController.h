#pragma once
// The Maze Runner screen: menu → playing → over. Owns the maze and the run through it; the
// base owns the session, the clock and the end-of-round record. The view draws the walls,
// the trail and the mouse, and forwards keys, the pad and swipes.

#include "framework/session/GameController.h"
#include "games/puzzles/maze-runner/maze_runner_rules.h"

#include <QVariantList>

namespace quorvy {

class MazeRunnerController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString sizeId READ sizeId WRITE setSizeId NOTIFY changed)
    Q_PROPERTY(QVariantList sizeOptions READ sizeOptions CONSTANT)
    Q_PROPERTY(int columns READ columns NOTIFY mazeChanged)
    Q_PROPERTY(int rows READ rows NOTIFY mazeChanged)
    Q_PROPERTY(QVariantList walls READ walls NOTIFY mazeChanged)
    Q_PROPERTY(int shortestPath READ shortestPath NOTIFY mazeChanged)
    Q_PROPERTY(int position READ position NOTIFY changed)
    Q_PROPERTY(QVariantList trail READ trail NOTIFY changed)
    Q_PROPERTY(int moves READ moves NOTIFY changed)

public:
    explicit MazeRunnerController(QObject* parent = nullptr);

    QString sizeId() const { return text(option_->id); }
    void setSizeId(const QString& id);
    QVariantList sizeOptions() const;
    int columns() const { return maze_.cols; }
    int rows() const { return maze_.rows; }
    /// Per cell, its closed walls as bits: 1 top, 2 right, 4 bottom, 8 left.
    QVariantList walls() const { return walls_; }
    int shortestPath() const { return maze_.shortestPath; }
    int position() const { return run_.position; }
    /// The visited cells other than the current one.
    QVariantList trail() const;
    int moves() const { return run_.moves; }
    QString bestText() const override;

    /// Builds a new maze of the chosen size and starts the run and the clock.
    Q_INVOKABLE void start();
    /// One step "up", "down", "left" or "right" while playing.
    Q_INVOKABLE void move(const QString& direction);
    /// A swipe on the maze: the larger displacement decides, when it is at least 24 px.
    Q_INVOKABLE void swipe(double dx, double dy);
    Q_INVOKABLE void toMenu();

    /// For tests: the maze and the run in play.
    const maze::Maze& maze() const { return maze_; }
    const maze::Run& run() const { return run_; }

signals:
    void changed();
    void mazeChanged();

private:
    void finish();

    const maze::SizeOption* option_ = &maze::sizeOptions()[0];
    maze::Maze maze_;
    maze::Run run_;
    QVariantList walls_;
};

}  // namespace quorvy
