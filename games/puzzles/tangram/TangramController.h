#pragma once
// The Tangram Blocks screen: menu → playing → over. Owns the generated puzzle, the
// selected piece, the rotation count and the keyboard focus cell; the base owns the
// session, the clock and the end-of-round record.

#include "framework/session/GameController.h"
#include "games/puzzles/tangram/tangram_rules.h"

#include <QVariantList>

namespace quorvy {

class TangramController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(int rows READ rows NOTIFY changed)
    Q_PROPERTY(int cols READ cols NOTIFY changed)
    Q_PROPERTY(QVariantList board READ board NOTIFY changed)
    Q_PROPERTY(QVariantList tray READ tray NOTIFY changed)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(int placed READ placed NOTIFY changed)
    Q_PROPERTY(int pieceCount READ pieceCount NOTIFY changed)
    Q_PROPERTY(int rotations READ rotations NOTIFY changed)
    Q_PROPERTY(int focusCell READ focusCell NOTIFY changed)

public:
    explicit TangramController(QObject* parent = nullptr);

    QString difficulty() const { return text(option_->id); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(tangram::difficultyOptions()); }
    int rows() const { return puzzle_.rows; }
    int cols() const { return puzzle_.cols; }
    /// One entry per cell of the bounding box, row-major: {state: outside|empty|placed, colour, piece}.
    QVariantList board() const;
    /// The pieces still in the tray: {index, number, colour, cells [[r, c]…] in the current rotation, rows, cols}.
    QVariantList tray() const;
    int selected() const { return selected_; }
    int placed() const { return puzzle_.placedCount(); }
    int pieceCount() const { return static_cast<int>(puzzle_.pieces.size()); }
    int rotations() const { return rotations_; }
    int focusCell() const { return focusCell_; }
    QString bestText() const override;

    /// "Build my puzzle" / "Play again": a brand-new puzzle.
    Q_INVOKABLE void start();
    /// A tap on a tray piece.
    Q_INVOKABLE void selectPiece(int index);
    /// "Rotate piece": the selected piece turns a quarter.
    Q_INVOKABLE void rotate();
    /// A tap on board cell `cell` (row-major in the bounding box): place on an empty one, take a piece off.
    Q_INVOKABLE void tapCell(int cell);
    /// Keyboard: the focus ring moves over the board; Enter taps it.
    Q_INVOKABLE void moveFocus(const QString& direction);
    Q_INVOKABLE void activateFocus() { tapCell(focusCell_); }
    /// Keyboard: the next piece of the tray (Tab-free switching with the number keys' neighbours).
    Q_INVOKABLE void selectNext();
    /// The window lost or got back the focus: the clock waits meanwhile.
    Q_INVOKABLE void setWindowActive(bool active);
    Q_INVOKABLE void toMenu();

    /// For tests: the puzzle in play.
    const tangram::Puzzle& puzzle() const { return puzzle_; }

signals:
    void changed();

private:
    void finish();

    const tangram::DifficultyOption* option_ = &tangram::difficultyOptions()[0];
    tangram::Puzzle puzzle_;
    int selected_ = -1;
    int rotations_ = 0;
    int focusCell_ = 0;
};

}  // namespace quorvy
