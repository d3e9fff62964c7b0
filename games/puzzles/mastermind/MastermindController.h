#pragma once
// The Mastermind screen: menu → (2 players: setcode →) playing → over. Owns the secret
// code, the guesses and the calls to the game session; the view draws this state.

#include "framework/session/GameController.h"
#include "games/puzzles/mastermind/mastermind_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {


class MastermindController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(int pegs READ pegs NOTIFY changed)
    Q_PROPERTY(QStringList colours READ colours NOTIFY changed)
    Q_PROPERTY(QVariantList row READ row NOTIFY changed)
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
    Q_PROPERTY(QVariantList code READ code NOTIFY changed)
    Q_PROPERTY(int guessesUsed READ guessesUsed NOTIFY changed)
    Q_PROPERTY(int guessesLeft READ guessesLeft NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(int paletteFocus READ paletteFocus NOTIFY changed)

public:
    explicit MastermindController(QObject* parent = nullptr);


    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    QString difficulty() const;
    void setDifficulty(const QString& id);
    int pegs() const { return round_.difficulty.pegs; }
    QStringList colours() const;
    QVariantList row() const;
    QVariantList history() const;
    QVariantList code() const;
    int guessesUsed() const { return static_cast<int>(round_.history.size()); }
    int guessesLeft() const { return mastermind::kMaxGuesses - guessesUsed(); }
    bool canSubmit() const;
    QString submitLabel() const;
    QString startLabel() const;
    QString bestText() const override;
    int paletteFocus() const { return paletteFocus_; }
    QString outcome() const { return roundEnd().outcome; }

    /// Start from the menu: a computer code (solo) or the code-setting step (2 players).
    Q_INVOKABLE void start();
    /// Another game in the same mode.
    Q_INVOKABLE void playAgain() { start(); }
    /// Adds a colour peg to the active row when allowed.
    Q_INVOKABLE void addColour(int colour);
    /// Takes the last peg off the active row.
    Q_INVOKABLE void undo();
    /// Checks the guess ("Check guess") or locks the secret code in ("Lock it in!").
    Q_INVOKABLE void submit();
    /// Back to the menu.
    Q_INVOKABLE void toMenu();
    /// Keyboard: moves the palette focus by delta colours, and adds the focused colour.
    Q_INVOKABLE void movePaletteFocus(int delta);
    Q_INVOKABLE void addFocused() { addColour(paletteFocus_); }

    /// For tests: the code of the current round.
    const mastermind::Code& secretCode() const { return round_.code; }

signals:
    void changed();

private:
    void beginGuessing();
    void finish(bool won);
    QString variant() const;

    QString mode_ = QStringLiteral("solo");
    mastermind::Round round_{mastermind::difficulties().front(), {}, {}, {}};
    int paletteFocus_ = 0;
};

}  // namespace quorvy
