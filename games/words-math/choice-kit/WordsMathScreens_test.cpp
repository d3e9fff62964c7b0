// The math and choice game screens offscreen, played from the keyboard: Math Sprint's solo
// sprint and two-player hand-over, a timed-out Times Table quiz and a practice run, Hangman
// won and lost (solo and with a typed secret word), and a keyboard round of each quiz game.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "data/stats/StatsQueries.h"
#include "games/words-math/fraction-frenzy/FractionFrenzyController.h"
#include "games/words-math/hangman/HangmanController.h"
#include "games/words-math/math-sprint/MathSprintController.h"
#include "games/words-math/number-sequence/NumberSequenceController.h"
#include "games/words-math/rhyme-time/RhymeTimeController.h"
#include "games/words-math/times-table/TimesTableController.h"
#include "games/words-math/vocabulary/VocabularyController.h"
#include "tests/support/app_window.h"

#include <gtest/gtest.h>

using namespace quorvy;

namespace {

// Goes to the game's route, waits for the screen and looks up its controller. It gives null when
// the screen does not settle or has no such controller, so callers assert the result before using
// it.
template <class C>
C* open(AppWindow& w, const char* id, std::uint64_t seed) {
    w.context->router()->navigate(QString("/game/") + id);
    if (!w.settle()) return nullptr;
    auto* c = findObject<C>(w);
    // The source is replaced once the screen is open, so a test must start its game after this
    // call for the questions to follow the seed.
    if (c) c->setRandom(seededRandom(seed));
    return c;
}

// Does nothing, not even the wait, unless the variable names a folder. A test must therefore never
// count on a shot to let time pass.
void shot(AppWindow& w, const QString& name, int waitMs = 500) {
    if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) return;
    QTest::qWait(waitMs);
    w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/" + name + ".png");
}

// The key goes to the window, which hands it to whatever item has the focus, so tests wait for the
// focus where it matters.
void key(AppWindow& w, Qt::Key k) { QTest::keyClick(w.window, k); }
void type(AppWindow& w, const char* text) {
    for (const char* p = text; *p; ++p) QTest::keyClick(w.window, *p);
}

// Presses the number key of `choice` among `choices` (1–4).
bool pressChoice(AppWindow& w, const QStringList& choices, const QString& choice) {
    const int i = static_cast<int>(choices.indexOf(choice));
    // A choice that is not on offer presses nothing and gives false, which the callers turn into a
    // failure.
    if (i < 0) return false;
    // The number keys count from 1 and the list from 0: the third choice has index 2 and gets
    // Key_1 + 2, which is Key_3.
    key(w, static_cast<Qt::Key>(Qt::Key_1 + i));
    return true;
}

// Takes the first choice that differs from the answer, or an empty string when there is none.
QString wrongOf(const QStringList& choices, const QString& answer) {
    for (const auto& c : choices)
        if (c != answer) return c;
    return {};
}

// Joined into one string so that a failed comparison with "" prints the warnings themselves.
std::string warnings() { return QmlWarningMonitor::warnings().join("\n").toStdString(); }

struct Look {
    const char* theme;
    QSize size;
    const char* tag;
};
// A wide light window and a phone-sized dark one, so both layouts and both themes are run through
// with only two passes.
const Look kLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"}};

}  // namespace

// Plays one sprint with the clock held still to check the scoring, then restarts with a fast clock
// to check the ending and the saved result.
TEST(WordsMathScreens, MathSprintSoloByKeyboardScoresStreaksAndRecords) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<MathSprintController>(w, "math-sprint", 3);
        ASSERT_TRUE(c);
        c->setDifficulty("medium");
        shot(w, QString("math-sprint-menu-") + look.tag);
        c->setTickMs(60000);  // the clock waits while the answers go in
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        // Four right answers (10, 10, 12, 14), one wrong, one right (10).
        for (int i = 0; i < 6; ++i) {
            // Kept so that the wait at the end of the loop can tell the next question from this
            // one.
            const QString before = c->questionText();
            const QString pick = i == 4 ? wrongOf(c->choices(), c->answer()) : c->answer();
            ASSERT_TRUE(pressChoice(w, c->choices(), pick));
            EXPECT_EQ(c->picked(), pick);
            key(w, Qt::Key_1);  // ignored during the reveal
            EXPECT_EQ(c->picked(), pick);
            if (i == 4) shot(w, QString("math-sprint-reveal-") + look.tag, 200);
            // Keys are ignored during the reveal, so the next press would be lost without waiting
            // for the pick to clear and the question to change.
            ASSERT_TRUE(QTest::qWaitFor([&] { return c->picked().isEmpty() && c->questionText() != before; }, 3000));
        }
        // 10 + 10 + 12 + 14 = 46 for the first four, nothing for the miss, and 10 again for the
        // last because the miss ended the streak.
        EXPECT_EQ(c->score(), 56);
        EXPECT_EQ(c->streak(), 1);
        shot(w, QString("math-sprint-play-") + look.tag);
        // A sprint whose time runs out during the reveal ends at once with what it earned.
        c->setTickMs(3);
        c->start();  // restart drops the old sprint and its timers
        EXPECT_EQ(c->score(), 0);
        // This single right answer is what the end screen later reports as 1 correct and 0 missed.
        ASSERT_TRUE(pressChoice(w, c->choices(), c->answer()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 5000));
        EXPECT_EQ(c->roundEnd().outcome, "lose");
        EXPECT_EQ(c->roundEnd().title, "Keep practicing!");
        EXPECT_EQ(c->roundEnd().stars, 0);
        EXPECT_EQ(c->roundEnd().subtitle, QString::fromUtf8("1 correct \u00b7 0 missed"));
        shot(w, QString("math-sprint-over-") + look.tag, 900);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("math-sprint", 5);
        // Only the sprint that ran to its end is stored; the one dropped by the restart leaves no
        // record. The count holds in the second look too, so each window must begin with an empty
        // history.
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "medium");
        // Checked after the end, when no timer of either sprint may still be waiting.
        EXPECT_EQ(c->pendingCount(), 0);
        EXPECT_EQ(warnings(), "");
    }
}

// Ann answers once and Ben not at all, so the winner and the final score are known without
// depending on the questions drawn.
TEST(WordsMathScreens, MathSprintTwoPlayersHandOverAndRecordNothing) {
    AppWindow w("Maya", "light", {1280, 900});
    auto* c = open<MathSprintController>(w, "math-sprint", 4);
    ASSERT_TRUE(c);
    c->setMode("multi");
    EXPECT_FALSE(c->canStart());
    EXPECT_EQ(c->startLabel(), "Add 2 players to start");
    c->setPlayers({QVariantMap{{"name", "Ann"}, {"avatarKey", "fox"}}, QVariantMap{{"name", "Ben"}, {"avatarKey", "owl"}}});
    ASSERT_TRUE(c->canStart());
    c->setTickMs(40);  // a 2.4-second sprint
    c->start();
    // The first right answer of a sprint is worth 10, which gives the score in the hand-over text.
    ASSERT_TRUE(pressChoice(w, c->choices(), c->answer()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "handoff"; }, 8000));
    EXPECT_EQ(c->handoffScoreText(), "Ann scored 10!");
    EXPECT_EQ(c->handoffPassText(), "Pass the device to Ben");
    shot(w, "math-sprint-handoff");
    key(w, Qt::Key_Space);  // "I'm ready!" has the focus
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "playing"; }, 2000));
    // Players are counted from 0, so this is Ben.
    EXPECT_EQ(c->activePlayer(), 1);
    // Ben presses nothing and his time simply runs out, which makes the result 10 to 0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 5000));
    EXPECT_EQ(c->roundEnd().title, "Ann wins!");
    EXPECT_EQ(c->roundEnd().subtitle, "10 vs 0");
    EXPECT_EQ(c->winnerIndex(), 0);
    StatsQueries results;
    // The solo sprint stores a play, a two-player one must not.
    EXPECT_EQ(results.historyForGame("math-sprint", 5).size(), 0);
    EXPECT_EQ(warnings(), "");
}

TEST(WordsMathScreens, TimesTableQuizTimesOutAndPracticeFinishes) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<TimesTableController>(w, "times-table", 5);
        ASSERT_TRUE(c);
        // The menu begins with table 2 alone: adding 7 gives 2 and 7, taking 2 away leaves 7, and
        // the last toggle is refused because it would leave no table.
        c->toggleTable(7);
        c->toggleTable(2);
        c->toggleTable(7);  // the last table stays
        EXPECT_EQ(c->tables(), QVariantList{7});
        c->setMode("quiz");
        EXPECT_EQ(c->startLabel(), "Start quiz");
        shot(w, QString("times-table-menu-") + look.tag);
        // The first value is long enough for the key press to arrive before the question times
        // out; the second is short so that question 2 follows quickly.
        c->setTimingForTests(10000, 10);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_TRUE(pressChoice(w, c->choices(), c->answer()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->questionNumber() == 2; }, 2000));
        shot(w, QString("times-table-play-") + look.tag);
        // Changed in the middle of the quiz to hurry the remaining questions along. The long wait
        // below leaves room for question 2 to finish on its earlier, longer time.
        c->setTimingForTests(15, 5);
        // The rest time out untouched.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 20000));
        EXPECT_EQ(c->correct(), 1);
        // Questions that time out count as attempted: one answered and eleven missed make 12.
        EXPECT_EQ(c->attempted(), 12);
        EXPECT_EQ(c->roundEnd().outcome, "lose");
        EXPECT_EQ(c->roundEnd().subtitle, "1 of 12 correct");
        EXPECT_EQ(c->roundEnd().stars, 0);
        shot(w, QString("times-table-over-") + look.tag, 900);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("times-table", 5);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "quiz");

        c->setMode("practice");
        c->setTimingForTests(10000, 10);
        c->start();
        // A wrong pick on purpose, so that the summary reads 0 of 1.
        ASSERT_TRUE(pressChoice(w, c->choices(), wrongOf(c->choices(), c->answer())));
        // The answer has to be through its reveal, with question 2 showing, before the practice is
        // ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->questionNumber() == 2; }, 2000));
        c->finishPractice();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 2000));
        EXPECT_EQ(c->roundEnd().title, "Great practice!");
        EXPECT_EQ(c->roundEnd().subtitle, "0 of 1 correct");
        // Practice is not rated: -1 keeps it apart from a quiz that earned 0 stars.
        EXPECT_EQ(c->roundEnd().stars, -1);
        EXPECT_EQ(results.historyForGame("times-table", 5).size(), 1) << "practice records nothing";
        EXPECT_EQ(warnings(), "");
    }
}

// Each look plays a solo win and then a two-player loss on the same controller, so going back to
// the menu must clear the finished game.
TEST(WordsMathScreens, HangmanSoloWinByTypedLettersAndTwoPlayerLoss) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<HangmanController>(w, "hangman", 8);
        ASSERT_TRUE(c);
        c->setCategory("food");
        c->setLength("medium");
        shot(w, QString("hangman-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        const std::string word = c->round().word();
        // The word comes from the seed and is not spelled out here; only the 6 to 7 letters of the
        // medium length are fixed.
        EXPECT_TRUE(word.size() >= 6 && word.size() <= 7) << word;
        // One miss first, then the word's letters typed on the keyboard.
        char miss = 'a';
        while (word.find(miss) != std::string::npos) ++miss;
        // miss is the first letter of the alphabet that the word lacks. With at most seven letters
        // in the word, the search ends at h at the latest.
        QTest::keyClick(w.window, miss);
        QTest::keyClick(w.window, miss);  // a repeated letter costs nothing
        EXPECT_EQ(c->wrong(), 1);
        shot(w, QString("hangman-play-") + look.tag);
        // A letter that occurs twice is typed twice, which is harmless because a repeated letter
        // costs nothing.
        for (char ch : word) QTest::keyClick(w.window, ch);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 2000));
        EXPECT_EQ(c->roundEnd().outcome, "win");
        EXPECT_EQ(c->roundEnd().stars, 2);
        // 20 plus 8 a letter, less 5 for the one miss, and never below 10: six letters give 20 +
        // 48 - 5 = 63, seven give 71.
        EXPECT_EQ(c->roundEnd().score, std::max<int>(10, 20 + 8 * static_cast<int>(word.size()) - 5));
        EXPECT_EQ(c->roundEnd().subtitle, QString("The word was \"%1\"").arg(QString::fromStdString(word).toUpper()));
        shot(w, QString("hangman-over-") + look.tag, 900);
        StatsQueries results;
        ASSERT_EQ(results.historyForGame("hangman", 5).size(), 1);
        EXPECT_EQ(results.historyForGame("hangman", 5)[0].toMap().value("variant"), "food-medium");

        c->toMenu();
        c->setMode("2p");
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "setword");
        // Gives the secret word field time to take the focus; the letters typed next go to
        // whatever has it.
        QTest::qWait(50);
        type(w, "C4t");
        key(w, Qt::Key_Return);
        EXPECT_EQ(c->phase(), "setword") << "a digit is refused";
        auto* field = w.find("hangmanSecret");
        ASSERT_TRUE(field);
        // The refused text is still in the field, and typing would add to it.
        field->setProperty("text", "");
        type(w, " Cat ");
        shot(w, QString("hangman-secret-") + look.tag, 200);
        key(w, Qt::Key_Enter);
        ASSERT_EQ(c->phase(), "playing");
        // The spaces around the word are trimmed and the capital is lowered before the game
        // starts.
        EXPECT_EQ(c->round().word(), "cat");
        // c is in the word, while b, d, e, f and g are not: five misses, one short of losing.
        for (char ch : std::string("cbdefg")) QTest::keyClick(w.window, ch);
        EXPECT_EQ(c->wrong(), 5);
        QTest::keyClick(w.window, 'h');  // the last life
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 2000));
        EXPECT_EQ(c->roundEnd().outcome, "lose");
        EXPECT_EQ(c->roundEnd().stars, 0);
        shot(w, QString("hangman-lost-") + look.tag, 900);
        EXPECT_EQ(results.historyForGame("hangman", 5).size(), 1) << "two-player games record nothing";
        EXPECT_EQ(warnings(), "");
    }
}

namespace {

// Plays a whole solo-quiz round from the keyboard, right answers except the listed ones.
template <class C>
void playQuizRound(AppWindow& w, C* c, const std::set<int>& wrong, const QString& tag) {
    // A failed ASSERT leaves only this function, not the test that called it, so the caller's own
    // checks still run afterwards.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(c->questionNumber(), i + 1);
        // The set holds positions from 0, so {3} means that the fourth question is answered
        // wrongly.
        const QString pick = wrong.contains(i) ? wrongOf(c->choices(), c->answer()) : c->answer();
        ASSERT_TRUE(pressChoice(w, c->choices(), pick)) << i;
        if (i == 0) shot(w, tag + "-play", 150);
        // After the tenth answer there is no eleventh question, so the end of the round counts as
        // moving on too.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->questionNumber() == i + 2 || c->phase() == "over"; }, 4000));
    }
    ASSERT_EQ(c->phase(), "over");
    shot(w, tag + "-over", 900);
}

}  // namespace

TEST(WordsMathScreens, QuizGamesPlayARoundByKeyboard) {
    const Look& look = kLooks[1];
    AppWindow w("Maya", "light", {1280, 900});
    {
        // Each block opens its game in the same window, so its controller pointer is used only
        // until the next block navigates away.
        auto* c = open<NumberSequenceController>(w, "number-sequence", 9);
        ASSERT_TRUE(c);
        c->setDifficulty("hard");
        c->begin();
        // The first two are answered wrongly, which leaves 8 of 10 and two stars.
        playQuizRound(w, c, {0, 1}, "number-sequence");
        EXPECT_EQ(c->roundEnd().title, "Sharp thinking!");
        EXPECT_EQ(c->roundEnd().subtitle, "8 of 10 patterns cracked");
        EXPECT_EQ(c->roundEnd().stars, 2);
    }
    {
        auto* c = open<FractionFrenzyController>(w, "fraction-frenzy", 10);
        ASSERT_TRUE(c);
        c->setDifficulty("easy");
        c->begin();
        playQuizRound(w, c, {}, "fraction-frenzy");
        EXPECT_EQ(c->roundEnd().title, "Fraction master!");
        EXPECT_EQ(c->roundEnd().stars, 3);
    }
    {
        auto* c = open<RhymeTimeController>(w, "rhyme-time", 11);
        ASSERT_TRUE(c);
        c->begin();
        // Six wrong answers leave 4 of 10, which is a loss.
        playQuizRound(w, c, {0, 1, 2, 3, 4, 5}, "rhyme-time");
        EXPECT_EQ(c->roundEnd().outcome, "lose");
        EXPECT_EQ(c->roundEnd().title, "Rhymes are sneaky!");
    }
    {
        auto* c = open<VocabularyController>(w, "vocabulary", 12);
        ASSERT_TRUE(c);
        c->setRelation("mixed");
        c->start();
        playQuizRound(w, c, {3}, "vocabulary");
        EXPECT_EQ(c->roundEnd().title, "Nice vocabulary!");
        EXPECT_EQ(c->roundEnd().subtitle, "9 of 10 correct");
    }
    StatsQueries results;
    // The variant is the relation followed by the difficulty, which is easy here because the test
    // never sets one.
    EXPECT_EQ(results.historyForGame("vocabulary", 5)[0].toMap().value("variant"), "mixed-easy");
    EXPECT_EQ(results.historyForGame("number-sequence", 5)[0].toMap().value("variant"), "hard");
    EXPECT_EQ(warnings(), "");
    (void)look;
}
