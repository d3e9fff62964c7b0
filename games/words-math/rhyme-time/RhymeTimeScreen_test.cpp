// The Rhyme Time screen offscreen: a round with six misses ends as a loss.
#include "games/words-math/choice-kit/choice_screen_test.h"
#include "games/words-math/rhyme-time/RhymeTimeController.h"

using namespace quorvy;
using namespace quorvy::choicetest;

TEST(RhymeTimeScreen, RoundWithSixMissesIsLost) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<RhymeTimeController>(w, "rhyme-time", 11);
        ASSERT_TRUE(c);
        shot(w, QString("rhyme-time-menu-") + look.tag);
        c->begin();
        ASSERT_TRUE(w.settle());
        // The questions at positions 0 to 5 are missed, which leaves 10 - 6 = 4 correct. That is
        // below the 5 needed for the "Great ear!" title. No difficulty is set, so the round runs
        // on the default, easy.
        playQuizRound(w, c, {0, 1, 2, 3, 4, 5}, QString("rhyme-time-") + look.tag);
        EXPECT_EQ(c->roundEnd().outcome, "lose");
        EXPECT_EQ(c->roundEnd().title, "Rhymes are sneaky!");
        EXPECT_EQ(warnings(), "");
    }
}
