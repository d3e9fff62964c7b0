// The Vocabulary Match screen offscreen: a mixed round with one miss, scored and recorded.
#include "games/words-math/choice-kit/choice_screen_test.h"
#include "games/words-math/vocabulary/VocabularyController.h"

using namespace quorvy;
using namespace quorvy::choicetest;

TEST(VocabularyScreen, MixedRoundWithOneMissIsRecorded) {
    // The whole round is repeated in a fresh window for each look, with a tag that keeps the
    // screenshots apart.
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<VocabularyController>(w, "vocabulary", 12);
        ASSERT_TRUE(c);
        c->setRelation("mixed");
        shot(w, QString("vocabulary-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        // One entry in the list makes one miss, so 9 are correct: below the 10 for the top title,
        // but at least the 5 for this one.
        playQuizRound(w, c, {3}, QString("vocabulary-") + look.tag);
        EXPECT_EQ(c->roundEnd().title, "Nice vocabulary!");
        EXPECT_EQ(c->roundEnd().subtitle, "9 of 10 correct");
        StatsQueries results;
        const QVariantList plays = results.historyForGame("vocabulary", 5);
        // Exactly one play must be found, so a round recorded twice would fail too.
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "mixed-easy");
        EXPECT_EQ(warnings(), "");
    }
}
