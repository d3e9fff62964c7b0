/*
 * Presents the game to QML as properties computed on read from a few private fields, with
 * invokable methods as the player's actions. Settings choose the difficulty, mode and players; the
 * challenge, guess and PartyRound describe the current round; the counters last for a whole game.
 * Apart from the two constant option lists, each property declared here notifies through the one
 * changed signal, so a method that alters a field has to emit it.
 */
#pragma once
// The Estimation Station screen: menu → guessing ⇄ reveal (five rounds) → over. Solo rounds
// score closeness; in a party every player locks a hidden guess in seat order and the closest
// take the round. The base owns the session, the pending steps and the end record.

#include "framework/session/GameController.h"
#include "games/words-math/estimation-station/estimation_rules.h"

#include <QVariantList>

namespace quorvy {

class EstimationStationController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList players READ players WRITE setPlayers NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(int round READ round NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(int lastPoints READ lastPoints NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(QString unit READ unit NOTIFY changed)
    Q_PROPERTY(QVariantMap picture READ picture NOTIFY changed)
    Q_PROPERTY(int guess READ guess NOTIFY changed)
    Q_PROPERTY(int sliderMin READ sliderMin NOTIFY changed)
    Q_PROPERTY(int sliderMax READ sliderMax NOTIFY changed)
    Q_PROPERTY(int pageSteps READ pageSteps NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(QVariantList lockedPlayers READ lockedPlayers NOTIFY changed)
    Q_PROPERTY(QString revealText READ revealText NOTIFY changed)
    Q_PROPERTY(QString pointsText READ pointsText NOTIFY changed)
    Q_PROPERTY(QVariantList partyResults READ partyResults NOTIFY changed)
    Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY changed)
    Q_PROPERTY(QVariantList scoredPlayers READ scoredPlayers NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)

public:
    explicit EstimationStationController(QObject* parent = nullptr);

    QString difficulty() const { return QString::fromLatin1(estimation::difficultyId(difficulty_)); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(estimation::difficultyOptions()); }
    QString mode() const { return party_ ? QStringLiteral("multi") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QVariantList players() const { return players_; }
    void setPlayers(const QVariantList& players);
    // Solo play ignores the player list, so only a party can be held back. start() checks this
    // again itself.
    bool canStart() const { return !party_ || players_.size() >= 2; }
    QString startLabel() const;
    QString bestText() const override;

    int round() const { return round_; }
    int total() const { return total_; }
    int lastPoints() const { return lastPoints_; }
    QString prompt() const { return QString::fromUtf8(estimation::prompt(challenge_.kind)); }
    QString unit() const { return QString::fromUtf8(estimation::unit(challenge_.kind)); }
    QVariantMap picture() const;
    int guess() const { return guess_; }
    int sliderMin() const { return challenge_.sliderMin; }
    int sliderMax() const { return challenge_.sliderMax; }
    int pageSteps() const { return challenge_.range().pageSteps(); }
    // A seat index into players, or -1 once everyone has locked. A solo round never locks a seat,
    // so it stays at 0 there.
    int activePlayer() const { return partyRound_.complete() ? -1 : partyRound_.active(); }
    QString bannerText() const;
    QVariantList lockedPlayers() const;
    QString revealText() const;
    QString pointsText() const;
    QVariantList partyResults() const;
    QString nextLabel() const;
    QVariantList scoredPlayers() const;
    int winnerIndex() const;

    Q_INVOKABLE void start();
    /// The slider moved to `value` (kept within the range).
    Q_INVOKABLE void setGuess(int value);
    /// "−" / "+" and the arrow keys: `steps` steps of 1.
    Q_INVOKABLE void nudge(int steps);
    /// "Lock it in".
    Q_INVOKABLE void lockIn();
    /// "Next round" / "See results".
    Q_INVOKABLE void next();
    Q_INVOKABLE void toMenu();

    /// For tests: the round's challenge.
    const estimation::Challenge& challenge() const { return challenge_; }

signals:
    // One signal serves all changing properties: bindings on any of them are read again, which is
    // simpler than tracking which text or list depends on which field.
    void changed();

private:
    // Draws the next challenge and resets what belongs to a single round; totals and win counts
    // carry on.
    void beginRound();
    // Builds and records the end result for solo or party, reading totals that must already
    // include the last round.
    void finish();

    estimation::Difficulty difficulty_ = estimation::Difficulty::Easy;
    bool party_ = false;
    // At most four entries, in seat order; seat numbers in guesses and winners index into this
    // list.
    QVariantList players_;
    estimation::Challenge challenge_;
    // Replaced at each round start with one seat per party player, or a single seat in solo play.
    estimate::PartyRound partyRound_;
    // Seats that took the current round, filled when the last guess locks and cleared when a round
    // begins.
    std::vector<int> winners_;
    // Round wins by seat for the whole game; empty in solo play.
    std::vector<int> wins_;
    // Counts from 1 during play; start() sets it to 0 just before the first round raises it.
    int round_ = 0;
    // The slider's current position, not yet locked. In a party it returns to the midpoint after
    // each lock, so the next player gets no hint.
    int guess_ = 0;
    int total_ = 0;
    // Points of the latest solo round; a party leaves it at the 0 set by start().
    int lastPoints_ = 0;
};

}  // namespace quorvy
