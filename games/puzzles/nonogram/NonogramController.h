#pragma once
// The Nonogram screen: menu → playing → over. Owns the picture, the board, the clock, the
// hints and the saved unfinished picture; the view draws this state and forwards input.

#include "framework/session/GameController.h"
#include "games/puzzles/nonogram/nonogram_rules.h"

#include <QVariantList>

namespace quorvy {


class NonogramController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY changed)
    Q_PROPERTY(int boardSize READ boardSize NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList board READ board NOTIFY changed)
    Q_PROPERTY(QVariantList rowClues READ rowClues NOTIFY changed)
    Q_PROPERTY(QVariantList colClues READ colClues NOTIFY changed)
    Q_PROPERTY(QVariantList rowDone READ rowDone NOTIFY changed)
    Q_PROPERTY(QVariantList colDone READ colDone NOTIFY changed)
    Q_PROPERTY(int longestRowClue READ longestRowClue NOTIFY changed)
    Q_PROPERTY(int longestColClue READ longestColClue NOTIFY changed)
    Q_PROPERTY(int hintsUsed READ hintsUsed NOTIFY changed)
    Q_PROPERTY(int hintsLeft READ hintsLeft NOTIFY changed)
    Q_PROPERTY(int focusCell READ focusCell NOTIFY changed)
    Q_PROPERTY(bool hasSaved READ hasSaved NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)

public:
    explicit NonogramController(QObject* parent = nullptr);


    int size() const { return size_; }
    void setSize(int size);
    int boardSize() const { return puzzle_.size; }
    QString mode() const { return mode_ == nonogram::Mode::Fill ? QStringLiteral("fill") : QStringLiteral("cross"); }
    void setMode(const QString& mode);
    QVariantList board() const;
    QVariantList rowClues() const;
    QVariantList colClues() const;
    QVariantList rowDone() const;
    QVariantList colDone() const;
    int longestRowClue() const;
    int longestColClue() const;
    int hintsUsed() const { return hintsUsed_; }
    int hintsLeft() const { return nonogram::kMaxHints - hintsUsed_; }
    int focusCell() const { return focusCell_; }
    bool hasSaved() const { return hasSaved_; }
    QString variant() const;
    QString bestText() const override;

    /// A new picture of the chosen size.
    Q_INVOKABLE void start();
    /// Carries on with the saved picture; the button goes away when none is found.
    Q_INVOKABLE void resume();
    /// Paints a cell with the current mode.
    Q_INVOKABLE void tap(int cell);
    /// Fixes one wrong cell (at most three per picture).
    Q_INVOKABLE void hint();
    /// Back to the menu; an unfinished picture is saved first.
    Q_INVOKABLE void toMenu();
    /// Keyboard: moves the focus cell (up, down, left, right).
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard: fills (or crosses) the focus cell whatever the paint mode.
    Q_INVOKABLE void fillFocus() { paintWith(focusCell_, nonogram::Mode::Fill); }
    Q_INVOKABLE void crossFocus() { paintWith(focusCell_, nonogram::Mode::Cross); }
    /// Reads the saved picture again; a record that cannot be played on is dropped.
    Q_INVOKABLE void reloadSaved();

    /// For tests: the clock and the picture.
    void setElapsedForTests(int seconds) { resetClock(seconds); }
    const nonogram::Puzzle& puzzle() const { return puzzle_; }

signals:
    void changed();

private:
    void begin();
    void paintWith(int cell, nonogram::Mode mode);
    void afterChange();
    void save();
    void finish();
    void sessionContextChanged() override { reloadSaved(); }

    int size_ = 5;
    nonogram::Mode mode_ = nonogram::Mode::Fill;
    nonogram::Puzzle puzzle_;
    std::vector<std::uint8_t> board_;
    int hintsUsed_ = 0;
    int focusCell_ = 0;
    bool hasSaved_ = false;
};

}  // namespace quorvy
