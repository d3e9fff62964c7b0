/*
 * Replaces Return and Enter events on a focused button with Space events. The filter sits on the
 * application object, so it sees key events before their targets do.
 */
#include "app/core/KeyActivation.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvy {

namespace {
// Becomes null when the owner deletes the filter, so a later install can create a new one.
QPointer<KeyActivation> g_filter;

bool isActivationKey(const QKeyEvent* e) {
    // Number pad Enter carries KeypadModifier; Shift, Ctrl and the like still rule the key out.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}
}  // namespace

void KeyActivation::install(QObject* owner) {
    if (g_filter || !QCoreApplication::instance()) return;
    g_filter = new KeyActivation(owner);
    QCoreApplication::instance()->installEventFilter(g_filter);
}

bool KeyActivation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!isActivationKey(key) || !watched->inherits("QQuickAbstractButton")) return false;
    auto* item = qobject_cast<QQuickItem*>(watched);
    // Only the focused button: not a button that merely sits above the focused item.
    if (!item || !item->window() || item->window()->activeFocusItem() != item) return false;
    // Press and release are both translated, so the button sees a complete Space stroke. This
    // event passes through the filter again but fails isActivationKey, so it does not loop.
    QKeyEvent space(event->type(), Qt::Key_Space, key->modifiers(), QStringLiteral(" "), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(watched, &space);
    event->setAccepted(space.isAccepted());
    return true;
}

}  // namespace quorvy
