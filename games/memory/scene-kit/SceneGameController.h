#pragma once
// The base of the scattered-picture and recall screens: a countdown read from the
// controller's clock (so tests can drive it with a fake one), the study → question flow of
// the recall games, the keyboard focus ring over scene items, and the scene size the
// view reports (positions and hit boxes depend on it).

#include "framework/session/GameController.h"
#include "games/memory/scene-kit/scene_kit.h"

namespace quorvy {

class SceneGameController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the scene game controllers")
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY countdownChanged)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownChanged)
    Q_PROPERTY(int focusIndex READ focusIndex NOTIFY focusChanged)
    Q_PROPERTY(double sceneWidth READ sceneWidth NOTIFY sceneChanged)
    Q_PROPERTY(double sceneHeight READ sceneHeight NOTIFY sceneChanged)

public:
    using GameController::GameController;

    int secondsLeft() const { return secondsLeft_; }
    QString countdownText() const;
    int focusIndex() const { return focusIndex_; }
    double sceneWidth() const { return sceneWidth_; }
    double sceneHeight() const { return sceneHeight_; }

    /// The view reports the size its scene is drawn at.
    Q_INVOKABLE void setSceneSize(double width, double height);
    /// Keyboard: "up", "down", "left", "right" move the focus ring; activateFocus picks.
    Q_INVOKABLE void moveFocus(const QString& direction);
    Q_INVOKABLE virtual void activateFocus() {}
    /// Back to the menu; every pending step is dropped.
    Q_INVOKABLE virtual void toMenu();

signals:
    void countdownChanged();
    void focusChanged();
    void sceneChanged();
    void changed();

protected:
    /// Starts a countdown of `seconds`; countdownFinished() runs when it reaches 0.
    void startCountdown(int seconds);
    /// Stops it and answers the whole seconds that were left.
    int stopCountdown();
    virtual void countdownFinished() {}
    /// Study phase of the recall games: phase `memorize` for `seconds`, then `slide` and studyFinished().
    void beginStudy(int seconds);
    virtual void studyFinished() {}
    /// The points the arrow keys move between (scene or grid coordinates).
    virtual std::vector<std::pair<double, double>> focusPoints() const { return {}; }
    /// Whether the arrow keys move the ring now.
    virtual bool focusActive() const { return false; }
    void setFocusIndex(int index);
    virtual void sceneResized() {}

private:
    void pollCountdown();

    QPointer<QTimer> countdown_;
    qint64 countdownStart_ = 0;
    int countdownSeconds_ = 0;
    int secondsLeft_ = 0;
    int focusIndex_ = -1;
    double sceneWidth_ = 0, sceneHeight_ = 0;
    bool studying_ = false;
};

}  // namespace quorvy
