// The Pattern Cracker screen offscreen: five rounds played with the number keys (a second-try
// crack, a lost round and three first tries), "Next rule" pressed with Enter, and the result
// scored and recorded.

#include "games/puzzles/pattern-cracker/PatternCrackerController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"
#include "tests/support/app_window.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {

// The whole run is played once per entry. Between them the four entries cover both themes at both
// window sizes, and the last field ends the name of each screenshot so that the looks don't
// overwrite each other.
const Look kAllLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                          {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};

// Returns a wrong choice in button order, passing over the first `skip` of them. The order stays
// fixed within a round, so two calls with the same `skip` give the same choice, and 0 then 1 give
// two different ones.
QString wrong(PatternCrackerController* c, int skip = 0) {
    for (const QString& choice : c->choices())
        if (choice.toStdString() != c->run().current.answer && skip-- == 0) return choice;
    return {};
}
// Reads the run itself, because the controller's own `answer()` is empty until the round is
// resolved.
QString answer(PatternCrackerController* c) { return QString::fromStdString(c->run().current.answer); }

}  // namespace

TEST(PatternCrackerScreen, FiveRoundsFromTheKeyboardAreScoredAndRecorded) {
    for (const Look& look : kAllLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<PatternCrackerController>(w, "pattern-cracker", 33);
        ASSERT_TRUE(c);
        ASSERT_EQ(c->difficulty(), "easy");
        c->setDifficulty("medium");
        shot(w, QString("pattern-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        // Keys go to the item that has the focus, so each round waits for the play area before
        // pressing any.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.find("patternCrackerPlay")->hasActiveFocus(); }, 1000));

        // Round 1 (numbers): a miss, then the answer for 10.
        ASSERT_TRUE(c->numberRound());
        EXPECT_TRUE(c->answer().isEmpty()) << "the answer stays hidden until the round is resolved";
        ASSERT_TRUE(pressChoice(w, c->choices(), wrong(c)));
        EXPECT_EQ(c->wrongPicks().size(), 1);
        // The same wrong choice as before, since the choices have not changed. It must neither
        // count as a second miss nor end the round.
        ASSERT_TRUE(pressChoice(w, c->choices(), wrong(c)));
        EXPECT_EQ(c->wrongPicks().size(), 1) << "a wrong choice is disabled";
        shot(w, QString("pattern-numbers-") + look.tag, 300);
        // One miss is on record, so the right answer is worth 10 instead of 20.
        ASSERT_TRUE(pressChoice(w, c->choices(), answer(c)));
        EXPECT_TRUE(c->resolved());
        EXPECT_EQ(c->points(), 10);
        EXPECT_EQ(c->secret().toStdString(), c->run().current.secret);
        EXPECT_EQ(c->nextLabel(), "Next rule");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.find("patternCrackerNext")->hasActiveFocus(); }, 1000));
        shot(w, QString("pattern-resolved-") + look.tag, 300);
        key(w, Qt::Key_Return);

        // Round 2 (colours): two misses lose it.
        ASSERT_EQ(c->round(), 2);
        ASSERT_FALSE(c->numberRound());
        EXPECT_EQ(c->choiceColours().size(), 4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.find("patternCrackerPlay")->hasActiveFocus(); }, 1000));
        shot(w, QString("pattern-colours-") + look.tag, 300);
        ASSERT_TRUE(pressChoice(w, c->choices(), wrong(c, 0)));
        // A different wrong choice is needed here, because repeating the first would be ignored
        // and leave the round open.
        ASSERT_TRUE(pressChoice(w, c->choices(), wrong(c, 1)));
        EXPECT_TRUE(c->resolved());
        EXPECT_EQ(c->points(), 0);
        // Still the 10 from round 1, as a lost round adds nothing.
        EXPECT_EQ(c->score(), 10);
        shot(w, QString("pattern-lost-") + look.tag, 300);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.find("patternCrackerNext")->hasActiveFocus(); }, 1000));
        // Space here and Return in the other rounds, so both keys are shown to work on the button.
        key(w, Qt::Key_Space);

        // Rounds 3–5: first tries; the arrows and Enter pick in round 4.
        for (int round = 3; round <= 5; ++round) {
            ASSERT_EQ(c->round(), round);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.find("patternCrackerPlay")->hasActiveFocus(); }, 1000));
            if (round == 4) {
                // The choices are steered as two columns: an odd index is in the right column, and
                // 2 or 3 is in the lower row. Index 3 therefore takes Right and then Down, while
                // index 0 needs Return alone.
                const int at = static_cast<int>(c->choices().indexOf(answer(c)));
                if (at % 2 == 1) key(w, Qt::Key_Right);
                if (at >= 2) key(w, Qt::Key_Down);
                key(w, Qt::Key_Return);
            } else {
                ASSERT_TRUE(pressChoice(w, c->choices(), answer(c)));
            }
            EXPECT_EQ(c->points(), 20) << round;
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.find("patternCrackerNext")->hasActiveFocus(); }, 1000));
            if (round == 5) {
                EXPECT_EQ(c->nextLabel(), "See results");
            }
            key(w, Qt::Key_Return);
        }
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().outcome, "win");
        // 10 + 0 + 20 + 20 + 20. This is the lowest score that counts as a win and earns two
        // stars.
        EXPECT_EQ(c->roundEnd().score, 70);
        EXPECT_EQ(c->roundEnd().title, "Great detective work!");
        EXPECT_EQ(c->roundEnd().subtitle, "You cracked 4 of 5 rules");
        EXPECT_EQ(c->roundEnd().stars, 2);
        EXPECT_EQ(c->roundEnd().stats[1].toMap().value("value"), "4/5");
        shot(w, QString("pattern-over-") + look.tag, 1200);

        StatsQueries results;
        const QVariantList plays = results.historyForGame("pattern-cracker", 10);
        // Each look must find one play only, so those of earlier looks may not show up here.
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "medium");
        c->toMenu();
        // The text is read back in the menu, after the result has been recorded.
        EXPECT_EQ(c->bestText(), "Best on Medium: 70 points");
        EXPECT_EQ(warnings(), "");
    }
}
