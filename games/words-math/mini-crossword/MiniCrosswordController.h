#pragma once
// The Mini Crossword screen: menu → playing → over. A new grid is generated off the GUI thread
// for every game; the controller owns the board, the active entry and cursor, the hints and the
// round clock. The base owns the session, the pending steps and the end record.

#include "framework/session/GameController.h"
#include "games/words-math/mini-crossword/crossword_rules.h"

#include <QVariantList>

namespace quorvy {

class MiniCrosswordController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(bool generating READ generating NOTIFY changed)
    Q_PROPERTY(int rows READ rows NOTIFY changed)
    Q_PROPERTY(int cols READ cols NOTIFY changed)
    Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)
    Q_PROPERTY(QString activeTag READ activeTag NOTIFY changed)
    Q_PROPERTY(QString activeClue READ activeClue NOTIFY changed)
    Q_PROPERTY(QVariantList acrossClues READ acrossClues NOTIFY changed)
    Q_PROPERTY(QVariantList downClues READ downClues NOTIFY changed)
    Q_PROPERTY(int hintsLeft READ hintsLeft NOTIFY changed)
    Q_PROPERTY(int cursorCell READ cursorCell NOTIFY changed)

public:
    explicit MiniCrosswordController(QObject* parent = nullptr);

    QString difficulty() const { return QString::fromLatin1(crossword::option(difficulty_).id); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(crossword::difficultyOptions()); }
    QString bestText() const override;
    bool generating() const { return generating_; }
    int rows() const { return play_.puzzle.rows; }
    int cols() const { return play_.puzzle.cols; }
    /// One entry per grid cell: {letter, blank, number, inWord, cursor, wrongShown}.
    QVariantList cells() const;
    QString activeTag() const;
    QString activeClue() const;
    QVariantList acrossClues() const { return clueList(crossword::Dir::Across); }
    QVariantList downClues() const { return clueList(crossword::Dir::Down); }
    int hintsLeft() const { return crossword::kMaxHints - play_.hintsUsed; }
    int cursorCell() const { return inPhase(QLatin1String("menu")) ? -1 : play_.cursorCell(); }

    /// "New crossword" / "Play again": generates a grid in the background, then play begins.
    Q_INVOKABLE void start();
    Q_INVOKABLE void selectCell(int cell);
    Q_INVOKABLE void selectEntry(int entry);
    /// A letter a–z (either case) from the keyboard or the on-screen letters.
    Q_INVOKABLE void typeLetter(const QString& letter);
    Q_INVOKABLE void erase();
    Q_INVOKABLE void hint();
    /// Arrow keys.
    Q_INVOKABLE void move(int dRow, int dCol);
    /// Tab / Enter (and Shift+Tab backwards).
    Q_INVOKABLE void nextClue(int delta = 1);
    Q_INVOKABLE void toMenu();

    /// For tests: the board being played.
    const crossword::Play& play() const { return play_; }

signals:
    void changed();

private:
    QVariantList clueList(crossword::Dir dir) const;
    void begin(crossword::Puzzle puzzle);
    void checkSolved();

    crossword::Difficulty difficulty_ = crossword::Difficulty::Easy;
    crossword::Play play_;
    bool generating_ = false;
};

}  // namespace quorvy
