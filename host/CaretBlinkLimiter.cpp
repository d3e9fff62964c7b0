/*
 * Switches the application-wide cursor flash time between its original value and 0. A filter on
 * the application object sees input events, and each one that counts restarts a single-shot timer
 * whose timeout sets the value to 0. The style hints must outlive this object, since the
 * destructor writes the original value back.
 */
#include "host/CaretBlinkLimiter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStyleHints>

namespace quorvy {

CaretBlinkLimiter::CaretBlinkLimiter(QStyleHints* hints, int quietMs, QObject* parent)
    : QObject(parent), hints_(hints), flashTime_(hints->cursorFlashTime()) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(quietMs);
    connect(&quiet_, &QTimer::timeout, this, &CaretBlinkLimiter::stopBlinking);
    QCoreApplication::instance()->installEventFilter(this);
    quiet_.start();
}

CaretBlinkLimiter::~CaretBlinkLimiter() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    hints_->setCursorFlashTime(flashTime_);
}

bool CaretBlinkLimiter::blinking() const { return hints_->cursorFlashTime() != 0; }

void CaretBlinkLimiter::stopBlinking() {
    // A flash time that was already 0 at construction is left alone.
    if (flashTime_ > 0) hints_->setCursorFlashTime(0);
}

bool CaretBlinkLimiter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::InputMethod:
        case QEvent::Wheel:
            // Every input object sees the event; one restart per event is enough.
            if (!quiet_.isActive() || quiet_.remainingTime() < quiet_.interval() - 50) {
                // Input within about 50 ms of the last restart does not get here, so one event
                // delivered to several objects restarts the timer once.
                if (hints_->cursorFlashTime() != flashTime_) hints_->setCursorFlashTime(flashTime_);
                quiet_.start();
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace quorvy
