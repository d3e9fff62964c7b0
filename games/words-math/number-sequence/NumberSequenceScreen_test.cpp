// The Number Sequence screen offscreen: a hard round answered from the keyboard, scored and recorded.
#include "games/words-math/choice-kit/choice_screen_test.h"
#include "games/words-math/number-sequence/NumberSequenceController.h"

using namespace quorvy;
using namespace quorvy::choicetest;

TEST(NumberSequenceScreen, HardRoundByKeyboardIsScoredAndRecorded) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<NumberSequenceController>(w, "number-sequence", 9);
        ASSERT_TRUE(c);
        // Set before begin(), so that the questions are drawn from the hard families and the play
        // is recorded under that variant.
        c->setDifficulty("hard");
        shot(w, QString("number-sequence-menu-") + look.tag);
        c->begin();
        ASSERT_TRUE(w.settle());
        // The questions at positions 0 and 1 are the misses: 10 - 2 = 8 correct, which lies in the
        // 5 to 9 band of endTitle().
        playQuizRound(w, c, {0, 1}, QString("number-sequence-") + look.tag);
        EXPECT_EQ(c->roundEnd().title, "Sharp thinking!");
        EXPECT_EQ(c->roundEnd().subtitle, "8 of 10 patterns cracked");
        EXPECT_EQ(c->roundEnd().stars, 2);
        StatsQueries results;
        // The limit of 5 leaves room for a duplicate record to show up, so a size of 1 means the
        // round was stored once.
        const QVariantList plays = results.historyForGame("number-sequence", 5);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "hard");
        EXPECT_EQ(warnings(), "");
    }
}
