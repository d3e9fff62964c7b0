/*
 * Declares the state that the QML screen binds to and the few calls that drive it. Difficulty,
 * mode and participants are chosen first, then start(), press() and toMenu() move the game along.
 * Nearly all changing properties share the one changed() signal, so a single emission makes the
 * screen read round, phase, zones and winner afresh. The plain accessors such as times() and
 * greenAt() are not properties; the tests read them.
 */
#pragma once
// The Reaction Duel screen: menu → playing (rounds of red → green → result) → over. Green's
// start and every press are read on the one monotonic clock.

#include "games/memory/reaction-duel/reaction_duel_rules.h"
#include "games/memory/timing-kit/TimedGameController.h"

namespace quorvy {

class ReactionDuelController : public TimedGameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(int round READ round NOTIFY changed)
    Q_PROPERTY(QString roundPhase READ roundPhase NOTIFY changed)
    Q_PROPERTY(QString averageText READ averageText NOTIFY changed)
    Q_PROPERTY(QVariantList zones READ zones NOTIFY changed)
    Q_PROPERTY(bool voided READ voided NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)

public:
    explicit ReactionDuelController(QObject* parent = nullptr);

    QString difficulty() const { return text(level_->id); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(reaction::levels()); }
    QString mode() const { return duel_ ? QStringLiteral("multi") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    QVariantList players() const;
    // Solo needs no participants; a duel needs two, or start() returns without doing anything.
    bool canStart() const { return !duel_ || participants_.size() >= 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Get ready…") : QStringLiteral("Add at least 2 players"); }
    int round() const { return round_; }
    QString roundPhase() const { return roundPhase_; }
    QString averageText() const;
    /// One entry per zone: {title, subtitle, look (red, green, locked, won, missed, result), key, name, avatarKey}.
    QVariantList zones() const;
    bool voided() const { return voided_; }
    int winnerIndex() const;
    // Separates duel results from solo ones at the same level, as "easy" and "easy-duel".
    QString variant() const { return duel_ ? difficulty() + QStringLiteral("-duel") : difficulty(); }
    QString bestText() const override;
    const std::vector<int>& times() const { return times_; }
    const std::vector<int>& points() const { return points_; }
    int falseStarts() const { return falseStarts_; }
    double greenAt() const { return greenAt_; }

    Q_INVOKABLE void start();
    /// A press on zone `zone` (0 in solo), by pointer or the zone's key.
    Q_INVOKABLE void press(int zone);
    Q_INVOKABLE void toMenu();

signals:
    void changed();

private:
    void startRound();
    void showResult(bool counted);
    void finish();
    // The valid range for press() and the size given to points_ and locked_ at their resets.
    int zoneCount() const { return duel_ ? static_cast<int>(participants_.size()) : 1; }

    const reaction::Level* level_ = &reaction::level("easy");
    bool duel_ = false;
    QVariantList participants_;
    // Counts from 1 and rises only after a counted round, so a voided one keeps its number.
    int round_ = 1;
    QString roundPhase_ = QStringLiteral("red");
    // Keeps the last green's moment until the next one, so it means something to press() only
    // while the phase is green.
    double greenAt_ = 0;
    // Solo only: one entry per counted round, with a false start entered as 1000.
    std::vector<int> times_;
    std::vector<int> points_;
    std::vector<bool> locked_;
    int falseStarts_ = 0;
    // The last result.
    int lastWinner_ = -1;
    // Stays -1 after a false start or a voided round, as no reaction was measured.
    int lastReaction_ = -1;
    bool lastFalseStart_ = false;
    bool voided_ = false;
    // Id of the pending change to green, or 0 when there is none to cancel.
    timing::Timeline::Id wait_ = 0;
};

}  // namespace quorvy
