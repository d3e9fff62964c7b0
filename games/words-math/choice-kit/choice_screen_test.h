#pragma once
// Shared pieces of the math and choice game screen tests: open a game route with a seeded
// random source, save pictures on request (QUORVY_TEST_SHOTS=folder), press keys, and play a
// whole ten-question quiz round from the keyboard.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "data/stats/StatsQueries.h"
#include "framework/random/random_source.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"

#include <gtest/gtest.h>

#include <set>

namespace quorvy::choicetest {

using namespace quorvy::screentest;


// Presses the number key of `choice` among `choices` (1–4).
inline bool pressChoice(AppWindow& w, const QStringList& choices, const QString& choice) {
    const int i = static_cast<int>(choices.indexOf(choice));
    if (i < 0) return false;
    key(w, static_cast<Qt::Key>(Qt::Key_1 + i));
    return true;
}

inline QString wrongOf(const QStringList& choices, const QString& answer) {
    for (const auto& c : choices)
        if (c != answer) return c;
    return {};
}


struct Look {
    const char* theme;
    QSize size;
    const char* tag;
};
inline constexpr Look kLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"}};

// Plays a whole solo-quiz round from the keyboard, right answers except the listed ones.
template <class C>
void playQuizRound(AppWindow& w, C* c, const std::set<int>& wrong, const QString& tag) {
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(c->questionNumber(), i + 1);
        const QString pick = wrong.contains(i) ? wrongOf(c->choices(), c->answer()) : c->answer();
        ASSERT_TRUE(pressChoice(w, c->choices(), pick)) << i;
        if (i == 0) shot(w, tag + "-play", 150);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->questionNumber() == i + 2 || c->phase() == "over"; }, 4000));
    }
    ASSERT_EQ(c->phase(), "over");
    shot(w, tag + "-over", 900);
}

}  // namespace quorvy::choicetest
