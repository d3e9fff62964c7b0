// The Word Scramble screen offscreen, played from the keyboard: a solo rush with a solved
// word, a wrong entry taken back, a hint and a skip, recorded under its variant; and the
// two-player hand-over that records nothing.
#include "tests/support/app_window.h"
#include "games/words-math/word-kit/word_screen_test.h"
#include "games/words-math/word-scramble/WordScrambleController.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {

// Sends one key click per letter to the window, as a player would type. The letter that fills the
// entry also triggers the check.
void typeWord(AppWindow& w, const std::string& word) {
    for (char c : word) QTest::keyClick(w.window, c);
}

// Gives a wrong entry made of the same letters, so each key still has a tile to use. A palindrome
// survives the reversal and is rotated by one instead: "level" becomes "evell". A word of one
// repeated letter comes back unchanged, so the caller must compare before relying on it.
std::string wrongOrder(const std::string& word) {
    std::string out = word;
    std::reverse(out.begin(), out.end());
    if (out == word) std::rotate(out.begin(), out.begin() + 1, out.end());
    return out;
}

}  // namespace

TEST(WordScrambleScreen, SoloRushByKeyboardSolvesSkipsAndRecords) {
    for (const Look& look : wordtest::kAllLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<WordScrambleController>(w, "word-scramble", 5);
        ASSERT_TRUE(c);
        // The narrow window gets the longest words.
        const bool narrow = look.size.width() < 500;
        c->setCategory(narrow ? "sports" : "food");
        c->setBand(narrow ? "hard" : "medium");
        shot(w, QString("word-scramble-menu-") + look.tag);
        // One tick a minute keeps the countdown from ending the rush while the test types and
        // takes its shots.
        c->setTickMs(60000);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->categoryLabel(), narrow ? "Sports" : "Food");
        // A wrong full entry flashes, then empties; the same word stays.
        const std::string first = c->turn().current().word;
        const std::string wrong = wrongOrder(first);
        if (wrong != first) {
            typeWord(w, wrong);
            EXPECT_EQ(c->flash(), "wrong");
            shot(w, QString("word-scramble-wrong-") + look.tag, 100);
            // Taps are ignored while a flash shows, so typing on too early would lose letters. The
            // wrong flash lasts 550 ms, well inside this limit.
            ASSERT_TRUE(QTest::qWaitFor([&] { return c->flash().isEmpty(); }, 2000));
            EXPECT_EQ(c->turn().current().word, first);
            EXPECT_EQ(c->turn().entry(), "");
        }
        // A letter and Backspace, then the word typed in full.
        typeWord(w, first.substr(0, 1));
        EXPECT_EQ(c->turn().entry(), first.substr(0, 1));
        key(w, Qt::Key_Backspace);
        EXPECT_EQ(c->turn().entry(), "");
        shot(w, QString("word-scramble-play-") + look.tag);
        typeWord(w, first);
        EXPECT_EQ(c->flash(), "correct");
        EXPECT_EQ(c->solved(), 1);
        // A word earns 10 points plus 5 per letter, so five letters give 35. The wrong entry
        // before it cost nothing.
        EXPECT_EQ(c->score(), 10 + 5 * static_cast<int>(first.size()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->flash().isEmpty() && c->turn().index() == 1; }, 2000));
        // A hint, then the second word finished by hand.
        c->hint();
        EXPECT_EQ(c->hintsLeft(), 2);
        const std::string second = c->turn().current().word;
        // The entry was empty when the hint came, so the hint placed the first letter and only the
        // rest is typed.
        typeWord(w, second.substr(1));
        ASSERT_EQ(c->solved(), 2);
        // A skip is refused during a flash, so the correct flash has to end first.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->flash().isEmpty(); }, 2000));
        c->skip();
        EXPECT_EQ(c->turn().skipped(), 1);
        // Two words at 10 points each plus 5 per letter: neither the hint nor the skip takes
        // points away.
        EXPECT_EQ(c->score(), 20 + 5 * static_cast<int>(first.size() + second.size()));
        // Time runs out: the rush ends.
        c->setTickMs(2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 5000));
        EXPECT_EQ(c->roundEnd().outcome, "win");
        EXPECT_EQ(c->roundEnd().title, "Nicely spelled!");
        EXPECT_EQ(c->roundEnd().stars, 1);
        EXPECT_EQ(c->roundEnd().subtitle, QString::fromUtf8("2 words solved \u00b7 1 skipped"));
        shot(w, QString("word-scramble-over-") + look.tag, 900);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("word-scramble", 5);
        // Exactly one play is expected for each look, so results must not carry over from the look
        // before.
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), narrow ? "sports-hard" : "food-medium");
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 2000));
        EXPECT_EQ(c->pendingCount(), 0);
        EXPECT_EQ(warnings(), "");
    }
}

TEST(WordScrambleScreen, TwoPlayersHandOverAndRecordNothing) {
    AppWindow w("Maya", "dark", {1280, 900});
    auto* c = open<WordScrambleController>(w, "word-scramble", 6);
    ASSERT_TRUE(c);
    c->setMode("multi");
    EXPECT_EQ(c->startLabel(), "Add 2 players to start");
    c->setPlayers({QVariantMap{{"name", "Ann"}, {"avatarKey", "fox"}}, QVariantMap{{"name", "Ben"}, {"avatarKey", "owl"}}});
    ASSERT_TRUE(c->canStart());
    c->setTickMs(60000);
    c->start();
    ASSERT_TRUE(w.settle());
    typeWord(w, c->turn().current().word);
    // The points are added as the last letter lands, so the score can be read while the flash
    // still shows.
    const int first = c->score();
    EXPECT_GT(first, 0);
    c->setTickMs(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "handoff"; }, 8000));
    EXPECT_EQ(c->handoffScoreText(), QString("Ann scored %1!").arg(first));
    EXPECT_EQ(c->handoffPassText(), "Pass the device to Ben");
    shot(w, "word-scramble-handoff");
    auto* ready = w.find("wordScrambleReady");
    ASSERT_TRUE(ready);
    // Return goes to the focused item, so the key press below has to wait until the button holds
    // the focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready->hasActiveFocus(); }, 2000));
    // The slow tick must be back before Ben starts; at 5 ms his clock could drop below 90 before
    // it is checked.
    c->setTickMs(60000);
    key(w, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "playing"; }, 2000));
    EXPECT_EQ(c->activePlayer(), 1);
    // Hints and time belong to a turn, so Ben starts with all three hints and the full 90 seconds
    // whatever Ann used.
    EXPECT_EQ(c->hintsLeft(), 3);
    EXPECT_EQ(c->remaining(), 90);
    // Ben types nothing, so his turn runs out at 0 points and Ann wins with her one word.
    c->setTickMs(5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 8000));
    EXPECT_EQ(c->roundEnd().title, "Ann wins!");
    EXPECT_EQ(c->roundEnd().subtitle, QString("%1 vs 0").arg(first));
    StatsQueries results;
    EXPECT_EQ(results.historyForGame("word-scramble", 5).size(), 0);
    EXPECT_EQ(warnings(), "");
}
