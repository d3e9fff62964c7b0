/*
 * Runs the countdown shared by timed scenes and study phases, and keeps the focus index and scene
 * size, signalling when they change. Each poll works out the time left from the start time, so
 * late polls do not add up to drift. At zero, studying_ decides whether studyFinished() or
 * countdownFinished() runs.
 */
#include "games/memory/scene-kit/SceneGameController.h"

#include "framework/session/session_rules.h"

#include <cmath>

namespace quorvy {

namespace {
// The countdown is polled often enough that the shown second changes on time.
constexpr int kPollMs = 100;
}

QString SceneGameController::countdownText() const { return QString::fromStdString(clockText(secondsLeft_)); }

void SceneGameController::setSceneSize(double width, double height) {
    // Changes under half a unit in both directions are ignored, so rounding in the layout does not
    // trigger sceneResized().
    if (std::abs(width - sceneWidth_) < 0.5 && std::abs(height - sceneHeight_) < 0.5) return;
    sceneWidth_ = width;
    sceneHeight_ = height;
    sceneResized();
    emit sceneChanged();
}

void SceneGameController::moveFocus(const QString& direction) {
    if (!focusActive()) return;
    const auto points = focusPoints();
    if (points.empty()) return;
    using scenekit::Direction;
    // Any word other than up, down or left counts as right.
    const Direction d = direction == QLatin1String("up") ? Direction::Up
                      : direction == QLatin1String("down") ? Direction::Down
                      : direction == QLatin1String("left") ? Direction::Left : Direction::Right;
    setFocusIndex(scenekit::step(points, focusIndex_, d));
}

void SceneGameController::setFocusIndex(int index) {
    if (index == focusIndex_) return;
    focusIndex_ = index;
    emit focusChanged();
}

void SceneGameController::toMenu() {
    countdown_.clear();
    studying_ = false;
    enterMenu();
    emit changed();
}

void SceneGameController::startCountdown(int seconds) {
    dropStep(countdown_);
    studying_ = false;
    countdownStart_ = now();
    countdownSeconds_ = seconds;
    secondsLeft_ = seconds;
    emit countdownChanged();
    countdown_ = every(kPollMs, [this] { pollCountdown(); });
}

int SceneGameController::stopCountdown() {
    dropStep(countdown_);
    // The value from the latest poll, not a fresh reading of the clock.
    return secondsLeft_;
}

void SceneGameController::pollCountdown() {
    const int left = scenekit::secondsLeft(countdownStart_, countdownSeconds_, now());
    if (left != secondsLeft_) {
        secondsLeft_ = left;
        emit countdownChanged();
    }
    if (left > 0) return;
    // Dropped before the hooks run, so a countdown started inside one of them is not stopped here.
    dropStep(countdown_);
    if (studying_) {
        studying_ = false;
        playSfx(QStringLiteral("slide"));
        studyFinished();
    } else {
        countdownFinished();
    }
}

void SceneGameController::beginStudy(int seconds) {
    setPhase(QStringLiteral("memorize"));
    startCountdown(seconds);
    // Set after startCountdown(), which resets it to false.
    studying_ = true;
}

}  // namespace quorvy
