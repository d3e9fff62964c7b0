#pragma once
// Helpers for the turn-quiz screen tests: open a quiz, answer by keyboard, save shots.

#include "app/routing/Router.h"
#include "framework/quiz/TurnQuizController.h"
#include "tests/support/app_window.h"

#include <QScopeGuard>
#include <QTest>
#include <vector>

namespace quorvy::quiztest {

/// Opens /game/<id> and returns its controller, with short pauses and a seeded source.
template <class Controller>
Controller* openQuiz(AppWindow& w, const char* gameId, std::uint64_t seed = 3) {
    w.context->router()->navigate(QStringLiteral("/game/") + QLatin1String(gameId));
    if (!w.settle()) return nullptr;
    auto* c = findObject<Controller>(w);
    if (c) {
        c->setPauseForTests(10);
        c->setRandom(seededRandom(seed));
    }
    return c;
}

/// Saves a window grab as <QUORVY_TEST_SHOTS>/<name>.png when shots are asked for.
inline void shot(AppWindow& w, const QString& name, int settleMs = 450) {
    if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) return;
    QTest::qWait(settleMs);
    w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + u'/' + name + QStringLiteral(".png"));
}

/// The looks a round is played in: all four when shots are asked for, else one per size.
struct Look { const char* theme; QSize size; const char* tag; };
inline std::vector<Look> looks() {
    std::vector<Look> all{{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "narrow-dark"},
                          {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "narrow-light"}};
    if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) all.resize(2);
    return all;
}

/// Answers the current question by keyboard: digits for even questions, arrows and
/// Enter (or Space) for odd ones. Returns false when the controller did not take it.
inline bool answerByKeyboard(AppWindow& w, TurnQuizController* c, bool right) {
    QTest::qWait(20);  // the play area takes the keyboard focus on the next turn of the event loop
    const QStringList choices = c->choices();
    // The short test pause may end inside a key click: catch the pick as it happens.
    QString picked;
    const auto seen = QObject::connect(c, &TurnQuizController::changed, c, [&] {
        if (picked.isEmpty()) picked = c->picked();
    });
    const auto done = qScopeGuard([&] { QObject::disconnect(seen); });
    int target = static_cast<int>(choices.indexOf(c->answer()));
    if (target < 0) return false;
    if (!right) target = (target + 1) % static_cast<int>(choices.size());
    if (c->index() % 2 == 0) {
        QTest::keyClick(w.window, Qt::Key(Qt::Key_1 + target));
    } else {
        // From the first choice: right for the second column, down for the second row.
        if (target % 2 == 1) QTest::keyClick(w.window, Qt::Key_Right);
        if (target / 2 == 1) QTest::keyClick(w.window, Qt::Key_Down);
        if (c->focusChoice() != target) return false;
        QTest::keyClick(w.window, c->index() % 4 == 1 ? Qt::Key_Return : Qt::Key_Space);
    }
    if (picked != choices.at(target)) {
        QQuickItem* f = w.window->activeFocusItem();
        qWarning("keyboard pick missed at %d in %s (target %d, picked %s, focus %d): focus on %s", c->index(), qPrintable(c->phase()), target, qPrintable(picked), c->focusChoice(), f ? f->metaObject()->className() : "nothing");
        return false;
    }
    return true;
}

/// Waits until the reveal pause is over (the next question or the end).
inline bool waitNext(TurnQuizController* c, int index) {
    return QTest::qWaitFor([&] { return c->index() != index || c->phase() != QLatin1String("playing"); }, 2000);
}

}  // namespace quorvy::quiztest
