#pragma once
// The Sudoku screen: menu → playing → over. Builds puzzles on a worker thread, owns the
// selection, the clock and the saved puzzle, and reports results through the game session;
// the view draws this state and forwards taps and keys.

#include "framework/session/GameController.h"
#include "games/puzzles/sudoku/SudokuCellModel.h"
#include "games/puzzles/sudoku/sudoku_play.h"

#include <QVariantList>

namespace quorvy {

class SudokuController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY changed)
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(int boxRows READ boxRows NOTIFY changed)
    Q_PROPERTY(int boxCols READ boxCols NOTIFY changed)
    Q_PROPERTY(bool building READ building NOTIFY changed)
    Q_PROPERTY(bool hasSaved READ hasSaved NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(SudokuCellModel* cells READ cells CONSTANT)
    Q_PROPERTY(int playSize READ playSize NOTIFY changed)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(int mistakes READ mistakes NOTIFY changed)
    Q_PROPERTY(int hintsUsed READ hintsUsed NOTIFY changed)
    Q_PROPERTY(int hintsLeft READ hintsLeft NOTIFY changed)
    Q_PROPERTY(bool canHint READ canHint NOTIFY changed)
    Q_PROPERTY(QString gridName READ gridName NOTIFY changed)

public:
    explicit SudokuController(QObject* parent = nullptr);


    int size() const { return size_; }
    void setSize(int size);
    QString difficulty() const;
    void setDifficulty(const QString& difficulty);
    int boxRows() const;
    int boxCols() const;
    bool building() const { return building_; }
    bool hasSaved() const { return hasSaved_; }
    QString startLabel() const;
    QString bestText() const override;
    QString variant() const;
    SudokuCellModel* cells() { return &cells_; }
    int playSize() const { return state_.puzzle.size; }
    int selected() const { return selected_; }
    int mistakes() const { return state_.mistakes; }
    int hintsUsed() const { return state_.hintsUsed; }
    int hintsLeft() const { return sudoku::MaxHints - state_.hintsUsed; }
    bool canHint() const;
    QString gridName() const;

    /// Builds a new puzzle with the chosen options (30 ms later, on a worker thread).
    Q_INVOKABLE void start();
    /// Continues the saved puzzle; when none is found the continue button goes away.
    Q_INVOKABLE void continueSaved();
    /// A new puzzle with the same options, from the end panel.
    Q_INVOKABLE void playAgain() { start(); }
    /// Back to the menu; a puzzle in play is saved first, a puzzle being built is dropped.
    Q_INVOKABLE void toMenu();
    /// Selects a cell (any cell, given ones too, so their digit is highlighted).
    Q_INVOKABLE void select(int cell);
    /// Moves the selection one cell up, down, left or right (the first move selects the top left).
    Q_INVOKABLE void moveSelection(const QString& direction);
    /// Puts 1..N into the selected cell, or 0 to erase it.
    Q_INVOKABLE void enter(int digit);
    Q_INVOKABLE void erase() { enter(0); }
    /// Fills the selected cell with its solution digit (at most 3 per puzzle).
    Q_INVOKABLE void hint();
    /// Looks the saved puzzle up again (a broken record is dropped and logged).
    Q_INVOKABLE void reloadSaved();

    /// For tests: the puzzle as it is now.
    const sudoku::PlayState& state() const { return state_; }

signals:
    void changed();

private:
    void beginPlay(const sudoku::PlayState& state, int elapsedOffset);
    void afterAction(const sudoku::Outcome& outcome);
    void finish();
    void save();
    void clearSaved();
    std::optional<std::pair<sudoku::PlayState, int>> loadSaved(sudoku::Difficulty* difficulty, bool dropBroken);
    void sessionContextChanged() override { reloadSaved(); }
    void refreshCells();

    int size_ = 4;
    sudoku::Difficulty difficulty_ = sudoku::Difficulty::Easy;
    sudoku::Difficulty playDifficulty_ = sudoku::Difficulty::Easy;
    sudoku::PlayState state_;
    SudokuCellModel cells_;
    int selected_ = -1;
    bool building_ = false;
    bool hasSaved_ = false;
};

}  // namespace quorvy
