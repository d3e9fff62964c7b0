// The Mastermind screen offscreen: a solo game played from the keyboard and recorded, a
// two-player game that is lost and records nothing, and the palette's refusals.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "data/stats/StatsQueries.h"
#include "games/puzzles/mastermind/MastermindController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::mastermind;

namespace {

// Gives nullptr when the window does not settle, so callers assert on the result before using it.
MastermindController* openGame(AppWindow& w) {
    w.context->router()->navigate("/game/mastermind");
    if (!w.settle()) return nullptr;
    return findObject<MastermindController>(w);
}

using screentest::shot;

void key(AppWindow& w, Qt::Key k) { QTest::keyClick(w.window, k); }

// Colour indexes start at 0 and the keys at 1: colour 0 is the key 1 and colour 7 the key 8. This
// relies on Qt numbering its digit keys consecutively.
Qt::Key digitFor(int colour) { return static_cast<Qt::Key>(Qt::Key_1 + colour); }

// One window setup to repeat a test in; the tag ends the screenshot names and labels failures.
struct Look {
    const char* theme;
    QSize size;
    const char* tag;
};
const Look kLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"}};

}  // namespace

TEST(MastermindScreen, SoloGameFromTheKeyboardIsScoredAndRecorded) {
    for (const Look& look : kLooks) {
        // Each look gets its own window, and the checks for a new best and exactly one recorded
        // play hold only if no result carries over from the look before.
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openGame(w);
        ASSERT_TRUE(c);
        c->setDifficulty("hard");
        ASSERT_TRUE(w.settle());
        shot(w, QString("mastermind-menu-") + look.tag);
        EXPECT_EQ(c->startLabel(), "Crack the code");
        // Has to come before start, which draws the secret code from this source; the fixed seed
        // makes the code the same on each run.
        c->setRandom(seededRandom(4));
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        const Code code = c->secretCode();
        ASSERT_EQ(code.size(), 5u);

        // A wrong guess of one colour repeated, built with digits; Backspace takes one peg off.
        const int other = (code[0] + 1) % 8;
        // The colour differs from the code's first peg, so five of it can't crack the code. For a
        // first peg of 7 the sum wraps to 0.
        for (int i = 0; i < 5; ++i) key(w, digitFor(other));
        key(w, digitFor(other));  // the row is full: refused
        EXPECT_EQ(c->row().size(), 5);
        key(w, Qt::Key_Backspace);
        EXPECT_EQ(c->row().size(), 4);
        EXPECT_FALSE(c->canSubmit());
        key(w, Qt::Key_Return);  // incomplete: nothing happens
        EXPECT_EQ(c->guessesUsed(), 0);
        key(w, digitFor(other));
        key(w, Qt::Key_Return);
        ASSERT_EQ(c->guessesUsed(), 1);
        // The expected pins come from the rules, so the test holds for whatever code the seed
        // gives. With a single-colour guess, exact is the number of times that colour occurs in
        // the code and partial is 0.
        const Feedback pins = feedback(code, Code(5, other));
        const QVariantMap first = c->history()[0].toMap();
        EXPECT_EQ(first.value("exact").toInt(), pins.exact);
        EXPECT_EQ(first.value("partial").toInt(), pins.partial);
        EXPECT_EQ(first.value("pinsName").toString(),
                  pins.exact + pins.partial == 0 ? QString("No matches at all")
                                                 : QString("%1 in place, %2 misplaced").arg(pins.exact).arg(pins.partial));
        EXPECT_TRUE(c->code().isEmpty()) << "the secret stays hidden while guessing";

        // The second guess picks colours with the arrows and Space.
        for (int colour : code) {
            // Counts the steps to the right, going round the end if needed. From focus 6 to colour
            // 1 it is (1 − 6 + 8) % 8 = 3 presses, by way of 7 and 0. Adding a peg leaves the
            // focus where it is, so the next colour is counted from there.
            int steps = (colour - c->paletteFocus() + 8) % 8;
            for (int i = 0; i < steps; ++i) key(w, Qt::Key_Right);
            key(w, Qt::Key_Space);
        }
        shot(w, QString("mastermind-play-") + look.tag);
        key(w, Qt::Key_Enter);
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->outcome(), "win");
        EXPECT_EQ(c->roundEnd().title, "Code cracked!");
        EXPECT_EQ(c->roundEnd().subtitle, "Solved in 2 of 10 guesses");
        // Second guess with 5 pegs: (11 − 2) × 5 × 12 = 540, and up to 4 guesses earn three stars.
        EXPECT_EQ(c->roundEnd().score, 540);
        EXPECT_EQ(c->roundEnd().stars, 3);
        EXPECT_TRUE(c->roundEnd().isNewBest);
        EXPECT_EQ(c->code().size(), 5);
        QStringList figures;
        for (const QVariant& s : c->roundEnd().stats) figures << s.toMap().value("label").toString() + "=" + s.toMap().value("value").toString();
        // Checks the order too: finish adds the score, then the guesses, and the best once the
        // result is recorded.
        EXPECT_EQ(figures, (QStringList{"Score=540", "Guesses used=2/10", "Best=540"}));
        StatsQueries results;
        // Asks for up to five plays so that a round recorded twice would show up as a wrong count.
        const QVariantList plays = results.historyForGame("mastermind", 5);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant").toString(), "hard");
        EXPECT_EQ(plays[0].toMap().value("score").toInt(), 540);
        shot(w, QString("mastermind-over-") + look.tag);
        c->toMenu();
        EXPECT_EQ(c->bestText(), "Best on Hard: 540 points");
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "") << look.tag;
    }
}

TEST(MastermindScreen, TwoPlayerCodeIsSetThenHoldsAndNothingIsRecorded) {
    AppWindow w("Maya", "dark", {1280, 900});
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    // Mode and difficulty are accepted only in the menu, so both are set before start.
    c->setMode("2p");
    c->setDifficulty("easy");
    EXPECT_EQ(c->startLabel(), "Set the secret code");
    EXPECT_EQ(c->bestText(), "");
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->phase(), "setcode");
    EXPECT_EQ(c->submitLabel(), "Lock it in!");
    c->addColour(0);
    c->addColour(0);  // easy: no repeats, refused
    c->addColour(1);
    c->addColour(5);  // easy has five colours
    // Of the four pegs offered only two were taken: the second 0 is a repeat, and index 5 is past
    // the valid 0 to 4.
    EXPECT_EQ(c->row(), (QVariantList{0, 1}));
    c->addColour(2);
    shot(w, "mastermind-setcode-wide-dark");
    c->submit();
    EXPECT_EQ(c->phase(), "playing");
    EXPECT_EQ(c->submitLabel(), "Check guess");
    // The row held the secret a moment ago; it must be empty before the other player starts to
    // guess.
    EXPECT_TRUE(c->row().isEmpty());
    for (int turn = 0; turn < 10; ++turn) {
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->guessesLeft(), 10 - turn);
        // Against the code 0, 1, 2 this guess has each colour but none in its place, so it gives 0
        // exact and 3 partial and can be repeated for all ten turns without winning.
        for (int colour : {1, 2, 0}) c->addColour(colour);
        c->submit();
    }
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->history()[0].toMap().value("pinsName").toString(), "0 in place, 3 misplaced");
    EXPECT_EQ(c->outcome(), "lose");
    EXPECT_EQ(c->roundEnd().title, "The code held!");
    EXPECT_EQ(c->roundEnd().subtitle, "Out of guesses — the code stayed secret");
    EXPECT_EQ(c->roundEnd().score, 0);
    // The secret becomes readable through code() now that the phase is over, even after a loss.
    EXPECT_EQ(c->code(), (QVariantList{0, 1, 2}));
    QStringList labels;
    for (const QVariant& s : c->roundEnd().stats) labels << s.toMap().value("label").toString();
    // Score is listed only after a win and Best only in solo, which leaves a single figure here.
    EXPECT_EQ(labels, (QStringList{"Guesses used"}));
    StatsQueries results;
    EXPECT_TRUE(results.historyForGame("mastermind", 5).isEmpty());
    shot(w, "mastermind-over-lose-wide-dark");
    c->playAgain();
    EXPECT_EQ(c->phase(), "setcode") << "play again keeps the mode";
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

namespace {

// Maps the item's own rectangle to scene coordinates, so it can be compared with a window
// rectangle that starts at 0, 0.
QRectF sceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

}  // namespace

// As guesses pile up the row being built, the palette and the submit button stay in the
// window; after the game the code and the last guesses are on screen once the panel is put away.
TEST(MastermindScreen, RowAndPaletteStayInViewAndTheGuessesOutliveTheGame) {
    // Covers both themes at both sizes, as the layout has to hold in the narrow window as well as
    // the wide one.
    for (const Look& look : {Look{"light", {1280, 900}, "wide-light"}, Look{"dark", {360, 640}, "small-dark"},
                             Look{"dark", {1280, 900}, "wide-dark"}, Look{"light", {360, 640}, "small-light"}}) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openGame(w);
        ASSERT_TRUE(c);
        c->setDifficulty("hard");
        c->setRandom(seededRandom(8));
        c->start();
        ASSERT_TRUE(w.settle());
        const Code code = c->secretCode();
        // Differs from the first peg of the code, so repeating it fills the history without ever
        // cracking the code.
        const int wrong = (code[0] + 1) % 8;
        const QRectF window(0, 0, look.size.width(), look.size.height());
        // Nine of the ten guesses make the history as long as it can get while the row, palette
        // and submit button are still in use.
        for (int turn = 0; turn < 9; ++turn) {
            for (int i = 0; i < 5; ++i) c->addColour(wrong);
            c->submit();
        }
        ASSERT_EQ(c->phase(), "playing");
        // Gives the view time to lay out the new guesses before positions are measured.
        QTest::qWait(100);
        for (const char* name : {"mastermindRow", "mastermindPalette", "mastermindSubmit"}) {
            QQuickItem* item = w.find(name);
            ASSERT_TRUE(item) << name;
            const QRectF r = sceneRect(item);
            EXPECT_TRUE(window.contains(r)) << look.tag << " " << name << " at y " << r.y() << " h " << r.height();
        }
        shot(w, QString("mastermind-nine-guesses-") + look.tag);
        // The tenth wrong guess uses up the last turn and ends the round.
        for (int i = 0; i < 5; ++i) c->addColour(wrong);
        c->submit();
        ASSERT_EQ(c->phase(), "over");
        // The panel may open some time after the phase turns to over, so the test waits for it
        // before putting it away.
        ASSERT_EVENTUALLY(c->panelOpen(), 3000);
        c->hidePanel();  // "See the board"
        QTest::qWait(400);
        QQuickItem* codeRow = w.find("mastermindCode");
        ASSERT_TRUE(codeRow);
        EXPECT_TRUE(codeRow->isVisible());
        EXPECT_TRUE(window.contains(sceneRect(codeRow))) << look.tag;
        auto* history = w.find("mastermindHistory");
        ASSERT_TRUE(history);
        EXPECT_TRUE(history->isVisible());
        // The list must hold all ten guesses, while the rectangle check below concerns the list's
        // own frame, not whether every row shows at once.
        EXPECT_EQ(history->property("count").toInt(), 10);
        const QRectF h = sceneRect(history);
        EXPECT_TRUE(window.contains(h)) << look.tag << " history at y " << h.y() << " h " << h.height();
        shot(w, QString("mastermind-over-board-") + look.tag);
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "") << look.tag;
    }
}
