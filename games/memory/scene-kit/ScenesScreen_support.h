#pragma once
// What the scene games' screen tests share: the window at the size and theme the
// environment asks for, a fake clock to move countdowns on, and pictures on request.
// QUORVY_TEST_SHOTS saves pictures; QUORVY_TEST_THEME and QUORVY_TEST_SIZE (e.g. 360x640) choose the look.

#include "app/routing/Router.h"
#include "framework/random/random_source.h"
#include "tests/support/app_window.h"

#include <QTest>
#include <memory>

namespace quorvy::scenetest {

inline QSize windowSize() {
    const QStringList wh = qEnvironmentVariable("QUORVY_TEST_SIZE", "1280x900").split('x');
    return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize(1280, 900);
}

template <class Controller>
struct Screen {
    AppWindow w{"Maya", qEnvironmentVariable("QUORVY_TEST_THEME"), windowSize()};
    Controller* c = nullptr;
    std::shared_ptr<qint64> clock = std::make_shared<qint64>(1'000'000);
    const char* prefix;

    Screen(const char* route, const char* shotPrefix, std::uint64_t seed = 5) : prefix(shotPrefix) {
        w.context->router()->navigate(route);
        if (!w.settle()) return;
        c = findObject<Controller>(w);
        if (!c) return;
        c->setRandom(seededRandom(seed));
        c->setClock([clock = clock] { return *clock; });
        c->setEndBeatMs(0);
    }
    /// Moves the fake clock on; the countdown sees it at its next poll.
    void advance(qint64 ms) {
        *clock += ms;
        QTest::qWait(130);
    }
    void key(Qt::Key k) { QTest::keyClick(w.window, k); }
    void shot(const QString& name) {
        if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) return;
        QTest::qWait(600);
        const QString suffix = QStringLiteral("-%1-%2").arg(qEnvironmentVariable("QUORVY_TEST_THEME", "light"), qEnvironmentVariable("QUORVY_TEST_SIZE", "1280x900"));
        w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/" + prefix + "-" + name + suffix + ".png");
    }
};

}  // namespace quorvy::scenetest
