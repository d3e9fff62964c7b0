/*
 * Converts trick items to maps for the views and runs the timed reveal. The charging flag is on
 * from startRevealShow until the last step clears it or stopRevealShow is called, and each change
 * is signalled.
 */
#include "framework/trick/TrickShowController.h"

namespace quorvy {

QVariantMap TrickShowController::itemMap(const trick::Item& item) {
    return {{QStringLiteral("id"), QString::fromStdString(item.id)},
            {QStringLiteral("label"), QString::fromStdString(item.label)},
            {QStringLiteral("display"), QString::fromStdString(item.display)}};
}

QVariantList TrickShowController::itemList(const trick::Items& items) {
    QVariantList out;
    for (const auto& item : items) out << itemMap(item);
    return out;
}

void TrickShowController::startRevealShow() {
    charging_ = true;
    emit revealChanged();
    // The ticks and the final step are all queued at once, each with its own scaled delay.
    for (int ms : trick::kRevealTickMs) after(scaled(ms), [this] { playSfx(QStringLiteral("tick")); });
    after(scaled(trick::kRevealChargeMs), [this] {
        charging_ = false;
        emit revealChanged();
        playSfx(QStringLiteral("win"));
    });
}

void TrickShowController::stopRevealShow() {
    // Callers may stop a show that never started; no signal is sent then.
    if (!charging_) return;
    charging_ = false;
    emit revealChanged();
}

}  // namespace quorvy
