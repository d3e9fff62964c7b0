#pragma once
// The Mastermind screen: menu → (2 players: setcode →) playing → over. Owns the secret
// code, the guesses and the calls to the game session; the view draws this state.

#include "framework/random/random_source.h"
#include "framework/session/GameSession.h"
#include "games/puzzles/mastermind/mastermind_rules.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvy {


class MastermindController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(GameSession* session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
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
    Q_PROPERTY(QString bestText READ bestText NOTIFY changed)
    Q_PROPERTY(int paletteFocus READ paletteFocus NOTIFY changed)
    Q_PROPERTY(QString outcome READ outcome NOTIFY changed)
    Q_PROPERTY(QString overTitle READ overTitle NOTIFY changed)
    Q_PROPERTY(QString overSubtitle READ overSubtitle NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int stars READ stars NOTIFY changed)
    Q_PROPERTY(bool isNewBest READ isNewBest NOTIFY changed)
    Q_PROPERTY(QVariantList overStats READ overStats NOTIFY changed)

public:
    explicit MastermindController(QObject* parent = nullptr);

    GameSession* session() const { return session_; }
    void setSession(GameSession* session);

    QString phase() const { return phase_; }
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
    QString bestText() const;
    int paletteFocus() const { return paletteFocus_; }
    QString outcome() const { return outcome_; }
    QString overTitle() const;
    QString overSubtitle() const;
    int score() const { return score_; }
    int stars() const { return stars_; }
    bool isNewBest() const { return isNewBest_; }
    QVariantList overStats() const { return overStats_; }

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

    /// For tests: the random source, and the code of the current round.
    void setRandom(Random random) { random_ = std::move(random); }
    const mastermind::Code& secretCode() const { return round_.code; }

signals:
    void changed();
    void sessionChanged();

private:
    void beginGuessing();
    void finish(bool won);
    QString variant() const;

    QPointer<GameSession> session_;
    QString phase_ = QStringLiteral("menu");
    QString mode_ = QStringLiteral("solo");
    mastermind::Round round_{mastermind::difficulties().front(), {}, {}, {}};
    int paletteFocus_ = 0;
    QString outcome_;
    int score_ = 0;
    int stars_ = 0;
    bool isNewBest_ = false;
    QVariantList overStats_;
    Random random_;
};

}  // namespace quorvy
