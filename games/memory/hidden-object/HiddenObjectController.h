#pragma once
// Hidden Object Hunt: menu → playing → over, solo against the clock or two players taking
// turns. Owns the scene, the countdown and the hit test of clicks (the item on top takes
// the click, tilted or not); the view draws the items where this controller places them.

#include "games/memory/hidden-object/hidden_object_rules.h"
#include "games/memory/scene-kit/SceneGameController.h"

namespace quorvy {

class HiddenObjectController : public SceneGameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(QVariantList targets READ targets NOTIFY changed)
    Q_PROPERTY(int found READ found NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(int wrong READ wrong NOTIFY changed)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)

public:
    explicit HiddenObjectController(QObject* parent = nullptr);

    QString difficulty() const { return text(difficulty_->id); }
    void setDifficulty(const QString& id);
    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    QVariantList difficultyOptions() const { return optionList(hiddenobject::difficulties()); }
    QVariantList items() const { return items_; }
    QVariantList targets() const;
    int found() const { return static_cast<int>(hunt_.foundIds.size()); }
    int total() const { return static_cast<int>(hunt_.scene.targets.size()); }
    int wrong() const { return hunt_.wrong; }
    QVariantList players() const;
    int activePlayer() const { return hunt_.turns.active; }
    int winnerIndex() const { return winner_; }
    bool solo() const { return mode_ == QLatin1String("solo"); }
    bool canStart() const { return solo() || participants_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start hunting") : QStringLiteral("Add 2 players to start"); }
    QString bestText() const override;

    Q_INVOKABLE void start();
    /// A click at (x, y) px in the scene.
    Q_INVOKABLE void clickAt(double x, double y);
    /// A pick of item `index` (the keyboard's focus ring).
    Q_INVOKABLE void pickItem(int index);
    void activateFocus() override { pickItem(focusIndex()); }

    /// For tests.
    const hiddenobject::Hunt& hunt() const { return hunt_; }
    double glyphScale() const;
    /// Where item `index` is drawn now, in scene px.
    hiddenobject::Placed placedAt(int index) const;

signals:
    void itemsChanged();

protected:
    void countdownFinished() override { finish(true); }
    std::vector<std::pair<double, double>> focusPoints() const override;
    bool focusActive() const override { return inPhase(QLatin1String("playing")); }
    void sceneResized() override { rebuildItems(); }

private:
    void handle(int index);
    void rebuildItems();
    void finish(bool timedOut);

    const hiddenobject::Difficulty* difficulty_;
    QString mode_ = QStringLiteral("solo");
    QVariantList participants_;
    hiddenobject::Hunt hunt_;
    QVariantList items_;
    int winner_ = -1;
};

}  // namespace quorvy
