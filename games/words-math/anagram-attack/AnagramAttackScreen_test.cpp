// The Anagram Attack screen offscreen, played from the keyboard: a solo rack where typed
// words are accepted, refused with their messages and counted; and a three-player game where
// every player gets the same rack after a hand-over.
#include "tests/support/app_window.h"
#include "games/words-math/word-kit/word_screen_test.h"
#include "games/words-math/anagram-attack/AnagramAttackController.h"
#include "games/words-math/word-lists/word_graph.h"

using namespace quorvy;
using namespace quorvy::choicetest;

TEST(AnagramAttackScreen, SoloRackByKeyboardScoresRefusesAndRecords) {
    for (const Look& look : wordtest::kAllLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<AnagramAttackController>(w, "anagram-attack", 4);
        ASSERT_TRUE(c);
        shot(w, QString("anagram-attack-menu-") + look.tag);
        // At a minute per tick the clock practically stands still while the keys are typed.
        c->setTickMs(60000);
        // Fixes the word so that the typed words and their scores are known. The tiles are still
        // shuffled, which does not matter because typing looks letters up.
        c->setNextRackWord("garden");
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->hidingText(), QString("%1 words are hiding in these letters").arg(c->rack().findableCount));
        auto* board = w.find("anagramBoard");
        ASSERT_TRUE(board);
        // Key presses reach the board only once it has the focus, so the test waits for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return board->hasActiveFocus(); }, 2000));
        type(w, "ra");
        key(w, Qt::Key_Return);
        EXPECT_EQ(c->rejection(), "Too short for this round!");
        EXPECT_EQ(c->entry(), "ra") << "the entry stays after a rejection";
        // The refused "ra" is still in the entry, so two backspaces are needed before the next
        // word.
        key(w, Qt::Key_Backspace);
        key(w, Qt::Key_Backspace);
        type(w, "range");
        key(w, Qt::Key_Return);
        EXPECT_EQ(c->rejection(), "");
        EXPECT_EQ(c->score(), 40);
        type(w, "range");
        key(w, Qt::Key_Return);
        EXPECT_EQ(c->rejection(), "Already found that one!");
        // The repeated "range" was refused and stays in the entry, so it has to be cleared before
        // typing on.
        key(w, Qt::Key_Delete);
        EXPECT_EQ(c->entry(), "");
        // The rack's own word fits the letters but is refused all the same.
        type(w, "garden");
        key(w, Qt::Key_Return);
        EXPECT_EQ(c->rejection(), "Not in our word book!");
        shot(w, QString("anagram-attack-play-") + look.tag);
        key(w, Qt::Key_Delete);
        // No clearing is needed between these, because an accepted word empties the entry.
        for (const char* word : {"dear", "red", "ran"}) {
            type(w, word);
            key(w, Qt::Key_Return);
            ASSERT_EQ(c->rejection(), "") << word;
        }
        EXPECT_EQ(c->foundWords(), QStringList({"range", "dear", "red", "ran"}));
        // Five letters score 40, four score 20 and three score 10, which makes 80 in all; the
        // refused words add nothing.
        EXPECT_EQ(c->score(), 40 + 20 + 10 + 10);
        // Restarts the running countdown at 2 ms per tick, so the rest of the turn is over
        // quickly.
        c->setTickMs(2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 5000));
        EXPECT_EQ(c->roundEnd().title, "Nice word hunting!");
        EXPECT_EQ(c->roundEnd().stars, 1);
        EXPECT_EQ(c->roundEnd().subtitle, QString("You found 4 of %1 hidden words").arg(c->rack().findableCount));
        shot(w, QString("anagram-attack-over-") + look.tag, 900);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("anagram-attack", 5);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "easy");
        EXPECT_EQ(warnings(), "");
    }
}

TEST(AnagramAttackScreen, ThreePlayersShareTheRackWithAHandOverEach) {
    AppWindow w("Maya", "light", {360, 640});
    auto* c = open<AnagramAttackController>(w, "anagram-attack", 9);
    ASSERT_TRUE(c);
    c->setDifficulty("medium");
    c->setMode("multi");
    // One player is too few for this mode, so the label asks for more instead of offering the
    // start.
    c->setPlayers({QVariantMap{{"name", "Ann"}, {"avatarKey", "fox"}}});
    EXPECT_EQ(c->startLabel(), "Add at least 2 players");
    c->setPlayers({QVariantMap{{"name", "Ann"}, {"avatarKey", "fox"}}, QVariantMap{{"name", "Ben"}, {"avatarKey", "owl"}},
                   QVariantMap{{"name", "Cy"}, {"avatarKey", "cat"}}});
    c->setTickMs(60000);
    c->start();
    ASSERT_TRUE(w.settle());
    // A copy, so that each later turn is compared with the letters dealt at the start.
    const std::vector<char> letters = c->rack().letters;
    int handoffs = 0;
    for (int player = 0; player < 3; ++player) {
        ASSERT_EQ(c->activePlayer(), player);
        EXPECT_EQ(c->rack().letters, letters);
        EXPECT_EQ(c->remaining(), 75) << "a fresh clock each turn";
        const auto words = words::hiddenWords(c->rack().word, 3);
        // Only Ben submits a word, so the other two end on 0 and he is the sole top scorer instead
        // of part of a tie.
        if (player == 1 && !words.empty()) {
            type(w, words.front().c_str());
            key(w, Qt::Key_Return);
        }
        // 75 ticks of 5 ms take about 375 ms, well inside the wait below.
        c->setTickMs(5);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() != "playing"; }, 8000));
        // Slowed down again before the hand-over, because the next turn starts its countdown with
        // this value and could otherwise run out before its checks.
        c->setTickMs(60000);
        if (c->phase() == "handoff") {
            ++handoffs;
            if (handoffs == 1) shot(w, "anagram-attack-handoff");
            auto* ready = w.find("anagramReady");
            ASSERT_TRUE(ready);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ready->hasActiveFocus(); }, 2000));
            key(w, Qt::Key_Return);
        }
    }
    ASSERT_EQ(c->phase(), "over");
    // Three turns have two hand-overs between them; the last turn goes straight to the end.
    EXPECT_EQ(handoffs, 2);
    EXPECT_EQ(c->roundEnd().title, "Ben wins the attack!");
    EXPECT_EQ(c->roundEnd().subtitle, "Everyone hunted the same 7 letters");
    StatsQueries results;
    const QVariantList plays = results.historyForGame("anagram-attack", 5);
    // One game leaves a history entry for each of its three players.
    ASSERT_EQ(plays.size(), 3);
    EXPECT_EQ(plays[0].toMap().value("variant"), "medium-blitz");
    EXPECT_EQ(warnings(), "");
}
