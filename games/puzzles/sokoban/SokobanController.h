#pragma once
// The Sokoban screen: menu (pack, level picker) → playing → levelClear, or over after the
// last level of the pack. Owns the warehouse in play; the base owns the packs, the completed
// levels and the panels. The view draws this state and forwards keys and the pad.

#include "games/puzzles/sokoban/LevelGameController.h"
#include "games/puzzles/sokoban/sokoban_rules.h"

namespace quorvy {

class SokobanController : public LevelGameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int columns READ columns NOTIFY boardChanged)
    Q_PROPERTY(int rows READ rows NOTIFY boardChanged)
    Q_PROPERTY(QVariantList cells READ cells NOTIFY boardChanged)
    Q_PROPERTY(QVariantList boxes READ boxes NOTIFY positionChanged)
    Q_PROPERTY(int player READ player NOTIFY positionChanged)
    Q_PROPERTY(int moves READ moves NOTIFY positionChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY positionChanged)

public:
    explicit SokobanController(QObject* parent = nullptr);

    int columns() const { return game_.warehouse.width; }
    int rows() const { return game_.warehouse.height; }
    /// Per cell: "wall", "floor" or "none" (outside the warehouse), and whether it is a goal.
    QVariantList cells() const { return cells_; }
    /// Per box: its cell and whether it stands on a goal.
    QVariantList boxes() const;
    int player() const { return game_.position.player; }
    int moves() const { return game_.moves; }
    bool canUndo() const { return !game_.history.empty(); }

    /// A move "up", "down", "left" or "right" while playing.
    Q_INVOKABLE void move(const QString& direction);
    /// Takes the last move back (it still counts as a move).
    Q_INVOKABLE void undo();

    /// For tests: the game in play.
    const sokoban::Game& game() const { return game_; }

signals:
    void boardChanged();
    void positionChanged();

protected:
    int packCount() const override { return static_cast<int>(sokoban::packs().size()); }
    QString packIdAt(int pack) const override;
    QString packLabelAt(int pack) const override;
    QString packDescriptionAt(int pack) const override;
    int levelCountOf(int pack) const override;
    QString levelNameAt(int pack, int level) const override;
    int parAt(int pack, int level) const override;
    bool resetBoard(int pack, int level) override;
    QString gameLabel() const override { return QStringLiteral("Sokoban"); }

private:
    const sokoban::Level* levelAt(int pack, int level) const;
    void afterMove();

    sokoban::Game game_;
    QVariantList cells_;
};

}  // namespace quorvy
