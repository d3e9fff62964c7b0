// The Fraction Frenzy screen offscreen: an easy round answered right from the keyboard.
#include "games/words-math/choice-kit/choice_screen_test.h"
#include "games/words-math/fraction-frenzy/FractionFrenzyController.h"

using namespace quorvy;
using namespace quorvy::choicetest;

TEST(FractionFrenzyScreen, PerfectEasyRoundByKeyboard) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<FractionFrenzyController>(w, "fraction-frenzy", 10);
        ASSERT_TRUE(c);
        c->setDifficulty("easy");
        shot(w, QString("fraction-frenzy-menu-") + look.tag);
        c->begin();
        ASSERT_TRUE(w.settle());
        // The title checked below needs ten correct answers, so this has to answer the whole round
        // without a miss.
        playQuizRound(w, c, {}, QString("fraction-frenzy-") + look.tag);
        EXPECT_EQ(c->roundEnd().title, "Fraction master!");
        EXPECT_EQ(c->roundEnd().stars, 3);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("fraction-frenzy", 5);
        // A round is played for every look, yet each pass expects a single play, so the history
        // must start empty each time.
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "easy");
        EXPECT_EQ(warnings(), "");
    }
}
