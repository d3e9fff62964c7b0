/*
 * Presents a round to QML as read-only state plus a few calls that change it. Setup properties are
 * written in the menu, start() opens the round, and clickAt(), pickItem() or the keyboard focus
 * play it. Nearly all properties share the changed signal, while the two picture lists have
 * itemsChanged, so a miss or a change of turn does not rebuild the pictures.
 */
#pragma once
// Spot the Difference: menu → playing → over, solo against the clock or two players taking
// turns. Owns the two pictures, the countdown and the hit test of clicks on picture B.

#include "games/memory/scene-kit/SceneGameController.h"
#include "games/memory/spot-difference/spot_difference_rules.h"

namespace quorvy {

class SpotDifferenceController : public SceneGameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QVariantList itemsA READ itemsA NOTIFY itemsChanged)
    Q_PROPERTY(QVariantList itemsB READ itemsB NOTIFY itemsChanged)
    Q_PROPERTY(int found READ found NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(int wrong READ wrong NOTIFY changed)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)

public:
    explicit SpotDifferenceController(QObject* parent = nullptr);

    QString difficulty() const { return text(difficulty_->id); }
    void setDifficulty(const QString& id);
    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    QVariantList difficultyOptions() const { return optionList(spotdifference::difficulties()); }
    QVariantList itemsA() const { return itemsA_; }
    QVariantList itemsB() const { return itemsB_; }
    // Like total() and wrong(), read straight from the round, so the counters cannot drift from
    // it; all are 0 before the first start.
    int found() const { return static_cast<int>(round_.found.size()); }
    int total() const { return round_.differences(); }
    int wrong() const { return round_.wrong; }
    QVariantList players() const;
    int activePlayer() const { return round_.turns.active; }
    int winnerIndex() const { return winner_; }
    bool solo() const { return mode_ == QLatin1String("solo"); }
    // Solo needs no participants, while multi needs exactly two; start() returns without effect
    // otherwise.
    bool canStart() const { return solo() || participants_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start game") : QStringLiteral("Add 2 players to start"); }
    QString bestText() const override;

    Q_INVOKABLE void start();
    /// A click at (x, y) px in picture B.
    Q_INVOKABLE void clickAt(double x, double y);
    // Takes a position in round().items, which is also the position in itemsA and itemsB.
    Q_INVOKABLE void pickItem(int index);
    void activateFocus() override { pickItem(focusIndex()); }

    const spotdifference::Round& round() const { return round_; }
    double glyphScale() const;

signals:
    void itemsChanged();

protected:
    // Running out of time ends the round with whatever was found so far.
    void countdownFinished() override { finish(true); }
    std::vector<std::pair<double, double>> focusPoints() const override;
    bool focusActive() const override { return inPhase(QLatin1String("playing")); }
    // Item positions are stored as percentages, so a resize only recomputes pixels and keeps the
    // round.
    void sceneResized() override { rebuildItems(); }

private:
    void handle(int index);
    void rebuildItems();
    void finish(bool timedOut);

    // Never null: it starts at easy and points into a static list, so it is not owned.
    const spotdifference::Difficulty* difficulty_;
    QString mode_ = QStringLiteral("solo");
    QVariantList participants_;
    // The single source for both pictures; itemsA_ and itemsB_ are derived from it by
    // rebuildItems().
    spotdifference::Round round_;
    QVariantList itemsA_, itemsB_;
    // Index into participants_, or -1 for a tie, a solo round or a round still running.
    int winner_ = -1;
};

}  // namespace quorvy
