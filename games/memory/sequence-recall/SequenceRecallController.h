/*
 * Gives QML a view of the game through properties and takes input through three invokable methods.
 * The properties that can change share one signal, so a method that alters state must end by
 * emitting it or the bindings go stale. Texts, the pad list and the winner are computed from a few
 * fields on each read instead of being stored, which keeps them in step with the level, the mode
 * and the active player.
 */
#pragma once
// The Sequence Recall screen: menu → showing ⇄ input (→ handoff in a duel) → over.

#include "games/memory/sequence-recall/sequence_recall_rules.h"
#include "games/memory/timing-kit/TimedGameController.h"

namespace quorvy {

class SequenceRecallController : public TimedGameController {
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
    Q_PROPERTY(QVariantList padList READ padList NOTIFY changed)
    Q_PROPERTY(int litPad READ litPad NOTIFY changed)
    Q_PROPERTY(int round READ round NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString handoffText READ handoffText NOTIFY changed)
    Q_PROPERTY(QString handoffAvatar READ handoffAvatar NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)

public:
    explicit SequenceRecallController(QObject* parent = nullptr);

    QString difficulty() const { return QString::fromUtf8(level_->id.data(), static_cast<qsizetype>(level_->id.size())); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(sequence::levels()); }
    QString mode() const { return duel_ ? QStringLiteral("multi") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    QVariantList players() const;
    // Solo play needs no participants; a duel needs exactly two, because the handoff and the
    // result read both entries.
    bool canStart() const { return !duel_ || participants_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start game") : QStringLiteral("Add 2 players to start"); }
    QVariantList padList() const;
    int litPad() const { return lit_; }
    int round() const { return round_; }
    int activePlayer() const { return active_; }
    // Derived from active_, which still names the player who slipped once the round is over; -1 in
    // solo play and before the end.
    int winnerIndex() const { return duel_ && inPhase(QLatin1String("over")) ? (active_ + 1) % 2 : -1; }
    QString statusText() const;
    QString handoffText() const;
    QString handoffAvatar() const;
    QString bestText() const override;
    const std::vector<int>& sequenceShown() const { return sequence_; }
    int inputPosition() const { return position_; }

    Q_INVOKABLE void start();
    /// A pad pressed (0-based), by pointer press or its number key.
    Q_INVOKABLE void press(int pad);
    Q_INVOKABLE void toMenu();

signals:
    void changed();

private:
    void showSequence();
    void slip();

    // Points into the static level table, so it needs no ownership and stays valid for the
    // controller's lifetime.
    const sequence::Level* level_ = &sequence::level("easy");
    bool duel_ = false;
    QVariantList participants_;
    // Holds round_ pads while a game runs; the result relies on this when it reports the longest
    // sequence.
    std::vector<int> sequence_;
    // Index in sequence_ of the pad expected next.
    int position_ = 0;
    int round_ = 1;
    int active_ = 0;
    // The one pad lit now, by the show or by a press; -1 when all are dark.
    int lit_ = -1;
    // Pending timer that darkens a pressed pad; 0 when none is waiting.
    timing::Timeline::Id unlight_ = 0;
};

}  // namespace quorvy
