#pragma once
// Small pieces every game screen test uses: open a game route with a seeded random source,
// save a picture on request (QUORVY_TEST_SHOTS=folder), press keys and type.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "framework/random/random_source.h"
#include "host/QmlWarningMonitor.h"
#include "tests/support/app_window.h"

#include <QTest>

namespace quorvy::screentest {

/// Opens /game/<id> and returns its controller with a seeded random source, or null.
template <class C>
C* open(AppWindow& w, const char* id, std::uint64_t seed) {
    w.context->router()->navigate(QString("/game/") + id);
    if (!w.settle()) return nullptr;
    auto* c = findObject<C>(w);
    if (c) c->setRandom(seededRandom(seed));
    return c;
}

/// Saves the window as <QUORVY_TEST_SHOTS>/<name>.png, after `waitMs` for animations, when
/// pictures are asked for; does nothing otherwise.
inline void shot(AppWindow& w, const QString& name, int waitMs = 600) {
    if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) return;
    QTest::qWait(waitMs);
    w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/" + name + ".png");
}

inline void key(AppWindow& w, Qt::Key k) { QTest::keyClick(w.window, k); }
inline void type(AppWindow& w, const char* text) {
    for (const char* p = text; *p; ++p) QTest::keyClick(w.window, *p);
}
inline std::string warnings() { return QmlWarningMonitor::warnings().join("\n").toStdString(); }

}  // namespace quorvy::screentest
