/*
 * Drives a trick::Performance from the screen and turns its steps into phases, sounds and a
 * recorded result. The performance holds the real state; after it moves, syncPhase copies its
 * phase to the base controller as a string. choosePile does the main work, acting on the step that
 * the performance returns.
 */
#include "framework/trick/ThreePileController.h"

namespace quorvy {

namespace {

QString phaseName(trick::Phase phase) {
    switch (phase) {
    case trick::Phase::Menu: return QStringLiteral("menu");
    case trick::Phase::Think: return QStringLiteral("think");
    case trick::Phase::Pick: return QStringLiteral("pick");
    case trick::Phase::Confirm: return QStringLiteral("confirm");
    case trick::Phase::Reveal: return QStringLiteral("reveal");
    }
    return QStringLiteral("menu");
}

}  // namespace

ThreePileController::ThreePileController(QObject* parent) : TrickShowController(parent) {
    // The base's phase signal is forwarded to changed, so a phase switch made in the base also
    // refreshes the properties that notify through it.
    connect(this, &GameController::phaseChanged, this, &ThreePileController::changed);
}

void ThreePileController::setWithConfirmRound(bool on) {
    // The option is part of how the performance is built, so changing it replaces the whole
    // object. Outside the menu that would throw away a running trick.
    if (on == performance_.withConfirmRound() || performance_.phase() != trick::Phase::Menu) return;
    performance_ = trick::Performance(on);
    emit changed();
}

QVariantList ThreePileController::piles() const {
    QVariantList out;
    for (const auto& pile : performance_.piles()) out << QVariant(itemList(pile));
    return out;
}

QVariantMap ThreePileController::revealedItem() const {
    const auto& item = performance_.revealed();
    return item ? itemMap(*item) : QVariantMap();
}

void ThreePileController::begin(const QString& variant, const QVariantList& items) {
    trick::Items list;
    for (const QVariant& v : items) {
        const QVariantMap m = v.toMap();
        list.push_back({m.value(QStringLiteral("id")).toString().toStdString(), m.value(QStringLiteral("label")).toString().toStdString(),
                        m.value(QStringLiteral("display")).toString().toStdString()});
    }
    // The moved list is a trick::Items, so this picks the other overload and does not recurse.
    begin(variant, std::move(list));
}

void ThreePileController::begin(const QString& variant, trick::Items items) {
    resetRound();
    // A reveal may still be charging when a new trick begins, so its flag is cleared before the
    // phase changes.
    stopRevealShow();
    variant_ = variant;
    performance_.begin(std::move(items));
    if (session()) session()->markStart(variant_);
    syncPhase();
    playSfx(QStringLiteral("pop"));
    emit changed();
}

void ThreePileController::beginPicks() {
    if (!performance_.beginPicks()) return;
    syncPhase();
    playSfx(QStringLiteral("flip"));
    emit changed();
}

void ThreePileController::choosePile(int pile) {
    switch (performance_.choosePile(pile)) {
    // A pile out of range or a tap in the wrong phase ends here, with no sound and no signal.
    case trick::Step::None: return;
    case trick::Step::Flip:
        syncPhase();
        playSfx(QStringLiteral("flip"));
        break;
    case trick::Step::Reveal:
        playSfx(QStringLiteral("success"));
        syncPhase();
        // The score is the same 10 each time, so once a profile has it stored for a variant, later
        // performances only tie the best.
        if (session()) session()->recordScore(variant_, 10, QStringLiteral("Failed to record trick result"));
        startRevealShow();
        break;
    }
    emit changed();
}

void ThreePileController::backToMenu() {
    performance_.backToMenu();
    stopRevealShow();
    enterMenu();
    emit changed();
}

void ThreePileController::syncPhase() { setPhase(phaseName(performance_.phase())); }

}  // namespace quorvy
