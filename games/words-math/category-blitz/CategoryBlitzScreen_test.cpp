// Category Blitz offscreen, typed from the keyboard: a solo round with right, wrong and empty
// answers, and a party of two whose second player sees none of the first one's answers.
#include "tests/support/app_window.h"
#include "games/words-math/category-blitz/CategoryBlitzController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {
// Every screen in the four looks: wide and small, light and dark.
constexpr Look kFourLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                               {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};
}  // namespace

namespace {

// The n-th accepted answer of `category` starting with `letter`.
std::string answerFor(int category, char letter, int n = 0) {
    // The letter is tested first, so n goes down only on matching answers: n = 1 skips the first
    // match and returns the second. With too few matches the result is empty.
    for (std::string_view a : blitz::categories()[static_cast<std::size_t>(category)].answers)
        if (a.front() == letter && n-- == 0) return std::string(a);
    return {};
}

void typeText(AppWindow& w, const std::string& text) {
    for (char ch : text) QTest::keyClick(w.window, ch);
}

bool fieldFocused(AppWindow& w, int index) {
    QQuickItem* f = w.find(("blitzEntry" + std::to_string(index)).c_str());
    // A field that does not exist yet counts as unfocused, which lets the callers poll this until
    // the screen is ready.
    return f && f->hasActiveFocus();
}

}  // namespace

TEST(CategoryBlitzScreen, SoloRoundTypedFromTheKeyboard) {
    for (const Look& look : kFourLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<CategoryBlitzController>(w, "category-blitz", 12);
        ASSERT_TRUE(c);
        c->setEndBeatMs(0);
        // One tick now lasts a minute, so the remaining time still reads 75 when it is checked
        // below.
        c->setTickMs(60000);  // the clock waits while the answers go in
        c->setDifficulty("medium");
        shot(w, QString("blitz-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        // A copy, so the expected answers stay tied to this round whatever the controller does
        // later.
        const blitz::Round round = c->round();
        ASSERT_EQ(round.categoryIds.size(), 5u);
        EXPECT_EQ(c->remaining(), 75);
        // Three right (one in capitals with spaces), one of another category's words, one empty.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fieldFocused(w, 0); }, 2000)) << "the first answer takes the focus";
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return fieldFocused(w, i); }, 2000)) << i;
            const int cat = round.categoryIds[static_cast<std::size_t>(i)];
            std::string text;
            if (i == 0) {
                text = answerFor(cat, round.letter);
                // Works because the round letter is lower case: 'b' becomes 'B'. The answer counts
                // only if normalise() undoes both the capital and the outer spaces.
                text[0] = static_cast<char>(text[0] - 'a' + 'A');
                text = "  " + text + " ";
            } else if (i < 3) {
                text = answerFor(cat, round.letter);
            } else if (i == 3) {
                // A right-letter word that is not in this category's list.
                for (int other = 0; other < 8 && text.empty(); ++other)
                    for (int n = 0; n < 5 && text.empty(); ++n) {
                        // Takes the first word that has the right letter but is wrong for this
                        // category. Words with spaces are passed over. Should none turn up, the
                        // text stays empty, which is also a wrong answer, so the expected score
                        // holds.
                        const std::string a = answerFor(other, round.letter, n);
                        if (!a.empty() && !blitz::isValid(round, cat, a) && a.find(' ') == std::string::npos) text = a;
                    }
            }
            // The last field gets an empty text, so nothing is typed there before Return moves on.
            typeText(w, text);
            if (i == 2) shot(w, QString("blitz-play-") + look.tag);
            key(w, Qt::Key_Return);  // on to the next answer, and from the last to "Done!"
        }
        QQuickItem* done = w.find("blitzDone");
        // The key goes to whatever has the focus, so the button must have it before Return is
        // pressed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return done && done->hasActiveFocus(); }, 2000));
        key(w, Qt::Key_Return);
        ASSERT_EQ(c->phase(), "over");
        // Three right answers at 10 each; playing alone earns no unique bonus.
        EXPECT_EQ(c->roundEnd().score, 30);
        // Two stars would need three quarters of 5 rounded up, which is 4.
        EXPECT_EQ(c->roundEnd().stars, 1) << "3 of 5 is half rounded up";
        EXPECT_EQ(c->roundEnd().outcome, "win");
        EXPECT_EQ(c->roundEnd().title, "Nice thinking!");
        EXPECT_EQ(c->roundEnd().subtitle, QString("3 of 5 categories with letter %1").arg(c->letter()));
        const QVariantList rows = c->results();
        ASSERT_EQ(rows.size(), 5);
        EXPECT_TRUE(rows[0].toMap()["answers"].toList()[0].toMap()["valid"].toBool());
        EXPECT_FALSE(rows[3].toMap()["answers"].toList()[0].toMap()["valid"].toBool());
        // The dash is put in for display only; the scored answer itself is empty.
        EXPECT_EQ(rows[4].toMap()["answers"].toList()[0].toMap()["text"], QString::fromUtf8("\u2014"));
        shot(w, QString("blitz-over-") + look.tag, 700);
        StatsQueries results;
        // One entry per pass of the loop, so each look is expected to begin with an empty history.
        ASSERT_EQ(results.historyForGame("category-blitz", 5).size(), 1);
        EXPECT_EQ(results.historyForGame("category-blitz", 5)[0].toMap().value("variant"), "medium");
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 2000));
        EXPECT_EQ(c->pendingCount(), 0);
        EXPECT_EQ(warnings(), "");
    }
}

TEST(CategoryBlitzScreen, PartyHandOverKeepsAnswersSecretAndScoresTheBonus) {
    for (const Look& look : kFourLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<CategoryBlitzController>(w, "category-blitz", 30);
        ASSERT_TRUE(c);
        c->setEndBeatMs(0);
        c->setTickMs(60000);
        c->setMode("multi");
        // Two players are the least a party needs; with fewer, start() returns without doing
        // anything.
        c->setPlayers({QVariantMap{{"name", "Ann"}, {"avatarKey", "fox"}}, QVariantMap{{"name", "Ben"}, {"avatarKey", "owl"}}});
        c->start();
        ASSERT_TRUE(w.settle());
        const blitz::Round round = c->round();
        // Only the first two of the four categories are filled in. The blank ones are not valid,
        // so they score nothing and earn no bonus, although both players left them the same.
        const int c0 = round.categoryIds[0], c1 = round.categoryIds[1];
        // Ann: the same first answer as Ben will give, and a second answer of her own.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fieldFocused(w, 0); }, 2000));
        typeText(w, answerFor(c0, round.letter));
        key(w, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fieldFocused(w, 1); }, 2000));
        // drawRound() looks for a letter with at least two answers in each category, so Ann can
        // give the first here and Ben the second.
        typeText(w, answerFor(c1, round.letter, 0));
        // Called directly, with no key press, so the test goes straight on to the handoff.
        c->done();
        ASSERT_EQ(c->phase(), "handoff");
        EXPECT_EQ(c->handoffTitle(), "Time for Ben!");
        // Ann's entries are already handed in at this point, but results() stays empty in every
        // phase except "over".
        EXPECT_TRUE(c->results().isEmpty()) << "answers stay secret until the end";
        shot(w, QString("blitz-handoff-") + look.tag);
        QQuickItem* ready = w.find("blitzReady");
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready && ready->hasActiveFocus(); }, 2000));
        key(w, Qt::Key_Space);
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->activePlayer(), 1);
        // The party plays on the default easy level, whose 90 seconds start afresh for each
        // player.
        EXPECT_EQ(c->remaining(), 90) << "a full countdown";
        QQuickItem* first = w.find("blitzEntry0");
        ASSERT_TRUE(first);
        EXPECT_EQ(first->property("text").toString(), "") << "Ben does not see Ann's answers";
        EXPECT_EQ(w.find("blitzEntry1")->property("text").toString(), "");
        ASSERT_TRUE(QTest::qWaitFor([&] { return fieldFocused(w, 0); }, 2000));
        // The same text as Ann's first answer, so neither of them gets the bonus for this
        // category.
        typeText(w, answerFor(c0, round.letter));
        key(w, Qt::Key_Tab);
        typeText(w, answerFor(c1, round.letter, 1));
        shot(w, QString("blitz-party-play-") + look.tag);
        c->setTickMs(5);
        c->done();
        ASSERT_EQ(c->phase(), "over");
        // 10 each for the shared answer, 15 each for the unique ones.
        const QVariantList players = c->scoredPlayers();
        // 10 for the shared answer plus 10 + 5 for the unique one makes 25 for both, hence the
        // tie.
        EXPECT_EQ(players[0].toMap()["score"].toInt(), 25);
        EXPECT_EQ(players[1].toMap()["score"].toInt(), 25);
        EXPECT_EQ(c->roundEnd().title, "It's a tie!");
        EXPECT_EQ(c->roundEnd().subtitle, QString("Letter %1 \u00b7 unique answers earned +5").arg(c->letter()));
        // Rows are indexed by category and chips by player: row 1 holds the differing answers, row
        // 0 the shared one.
        const QVariantList chips = c->results()[1].toMap()["answers"].toList();
        EXPECT_TRUE(chips[0].toMap()["unique"].toBool());
        EXPECT_FALSE(c->results()[0].toMap()["answers"].toList()[0].toMap()["unique"].toBool());
        shot(w, QString("blitz-party-over-") + look.tag, 700);
        StatsQueries results;
        // One round of pass and play leaves one entry per player.
        EXPECT_EQ(results.historyForGame("category-blitz", 5).size(), 2);
        EXPECT_EQ(results.historyForGame("category-blitz", 5)[0].toMap().value("variant"), "easy-party");
        EXPECT_EQ(warnings(), "");
    }
}

TEST(CategoryBlitzScreen, TheCountdownHandsTheAnswersIn) {
    AppWindow w("Maya", "light", {1280, 900});
    auto* c = open<CategoryBlitzController>(w, "category-blitz", 2);
    ASSERT_TRUE(c);
    c->setTickMs(4);  // a 0.36-second round
    c->start();
    ASSERT_TRUE(w.settle());
    // Set through the controller because typing could outlast so short a round; setEntry() ignores
    // text once the playing phase is over.
    c->setEntry(0, QString::fromStdString(answerFor(c->round().categoryIds[0], c->round().letter)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 5000));
    EXPECT_EQ(c->roundEnd().score, 10);
    // One right answer of four is below the half, 2, that a solo win needs.
    EXPECT_EQ(c->roundEnd().outcome, "lose");
    c->start();
    c->toMenu();  // Back drops the countdown
    EXPECT_EQ(c->pendingCount(), 0);
    // Room for about twelve ticks of 4 ms; the phase must still be the menu after them.
    QTest::qWait(50);
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(warnings(), "");
}
