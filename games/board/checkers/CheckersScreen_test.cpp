// The Checkers screen offscreen: moves made from the keyboard, the computer's answer, wins and
// draws with what each records, and a computer move that never lands after leaving.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "games/board/checkers/CheckersController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

using namespace quorvy;

namespace {

// Returns null when the page does not settle or has no controller, so callers assert the pointer
// first. Both delays are set to zero because the tests read the outcome right after the last key
// press.
CheckersController* openGame(AppWindow& w) {
    w.context->router()->navigate("/game/checkers");
    if (!w.settle()) return nullptr;
    auto* c = findObject<CheckersController>(w);
    if (c) {
        c->setThinkingDelayForTests(0);
        c->setEndBeatMs(0);
    }
    return c;
}

using screentest::shot;

void key(AppWindow& w, Qt::Key k) { QTest::keyClick(w.window, k); }

// Row 0 is rank 8, so "c3" becomes row 8 - 3 = 5 and column 'c' - 'a' = 2. The name must be a
// lower-case file letter followed by one digit.
int sq(const char* name) { return checkers::squareOf(8 - (name[1] - '0'), name[0] - 'a'); }

// Walks the focus to a square with the arrows and presses Enter there.
void pressOn(AppWindow& w, CheckersController* c, const char* name) {
    const int target = sq(name);
    // The longest walk, corner to corner, takes 7 + 7 = 14 presses, so 16 is enough and a focus
    // that fails to move cannot loop forever. Rows are walked before columns.
    for (int guard = 0; guard < 16 && c->focusSquare() != target; ++guard) {
        const int r = checkers::rowOf(c->focusSquare()), col = checkers::columnOf(c->focusSquare());
        if (r < checkers::rowOf(target)) key(w, Qt::Key_Down);
        else if (r > checkers::rowOf(target)) key(w, Qt::Key_Up);
        else if (col < checkers::columnOf(target)) key(w, Qt::Key_Right);
        else key(w, Qt::Key_Left);
    }
    key(w, Qt::Key_Return);
}

// The first string is rank 8 and the last is rank 1. Characters other than r, R, b and B mean an
// empty square. Eight strings of at least eight characters are needed, as the indexing is
// unchecked.
checkers::Board boardOf(const std::vector<std::string>& rows) {
    checkers::Board b{};
    for (int r = 0; r < 8; ++r) {
        for (int col = 0; col < 8; ++col) {
            const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
            b[static_cast<std::size_t>(checkers::squareOf(r, col))] = ch == 'r' ? checkers::Square::RedMan
                                                                   : ch == 'R' ? checkers::Square::RedKing
                                                                   : ch == 'b' ? checkers::Square::BlackMan
                                                                   : ch == 'B' ? checkers::Square::BlackKing
                                                                               : checkers::Square::Empty;
        }
    }
    return b;
}

}  // namespace

// Plays three stages in one window: opening moves with a forced jump, a win and a draw. The
// tallies and the history therefore build up from one stage to the next.
TEST(CheckersScreen, TwoPlayersByKeyboardWinAndDrawAreRecorded) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setMode("2p");
    EXPECT_EQ(c->startLabel(), "Add 2 players to start");
    const QVariantMap maya = w.context->appStore()->activeProfile().toMap();
    // Maya has a stored profile and Sam has none, so the history check below also covers a player
    // without a profile.
    c->setParticipants({QVariantMap{{"profileId", maya.value("id")}, {"name", "Maya"}, {"avatarKey", "cat"}, {"score", 0}},
                        QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}, {"score", 0}}});
    c->start();
    ASSERT_TRUE(w.settle());
    auto* board = w.find("checkersBoard");
    ASSERT_TRUE(board);
    // Keys are sent to the window, so the moves below reach the game only if the board holds the
    // focus.
    EXPECT_TRUE(board->hasActiveFocus());
    EXPECT_EQ(c->status(), "Maya's turn (red)");
    EXPECT_EQ(c->squareNames().at(sq("c3")), "c3 red");

    // Select c3 (a second Enter deselects, a third selects again), then move to d4.
    pressOn(w, c, "c3");
    EXPECT_EQ(c->selected(), sq("c3"));
    // The lists are compared in order, so b4 must come before d4.
    EXPECT_EQ(c->targets(), (QVariantList{sq("b4"), sq("d4")}));
    // The focus is still on c3, so Space acts on the piece that Enter has just selected.
    key(w, Qt::Key_Space);
    EXPECT_EQ(c->selected(), -1);
    key(w, Qt::Key_Space);
    pressOn(w, c, "d4");
    EXPECT_EQ(c->board().at(sq("d4")), "r");
    EXPECT_EQ(c->lastMove(), (QVariantList{sq("c3"), sq("d4")}));
    EXPECT_EQ(c->status(), "Sam's turn (black)");
    // Black steps next to it: red must jump, and the status says so.
    pressOn(w, c, "e5");
    EXPECT_TRUE(c->targets().isEmpty()) << "e5 is empty: nothing selected";
    // Black's man leaves f6 for e5, which puts it next to d4 and frees f6 as the landing square
    // for red's jump.
    pressOn(w, c, "f6");
    pressOn(w, c, "e5");
    EXPECT_EQ(c->status(), "Maya's turn — a jump is forced!");
    pressOn(w, c, "d4");
    EXPECT_EQ(c->captureTargets(), (QVariantList{sq("f6")}));
    pressOn(w, c, "f6");
    EXPECT_EQ(c->blackCount(), 11);
    shot(w, "checkers-2p-play");

    // An ending: Maya takes Sam's last piece.
    c->setGameForTests(checkers::gameFrom(boardOf({"........", "........", "........", "........", "...b....", "..r.....", "........", "........"}),
                                          checkers::Side::Red));
    // Red on c3 jumps the lone black man on d4 and lands on e5, leaving black with no pieces.
    pressOn(w, c, "c3");
    pressOn(w, c, "e5");
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().title, "Maya wins!");
    EXPECT_EQ(c->roundEnd().subtitle, "Session: Maya 1 — 0 Sam (0 draws)");
    EXPECT_EQ(c->status(), "Game finished");

    // The next game ends in a draw by repetition: recorded with no winner.
    c->playAgain();
    // One king stands on a1 and the other on h8. They only step to b2 and g7 and back, so they
    // never meet and no jump interrupts the repetition.
    checkers::Game kings = checkers::gameFrom(boardOf({".......B", "........", "........", "........", "........", "........", "........", "R......."}),
                                              checkers::Side::Red);
    c->setGameForTests(kings);
    // Each pass is four moves and restores the starting position, which therefore stands on the
    // board for the third time after eight moves. That is far below the 40 quiet moves that end
    // the game in the next test.
    for (int round = 0; round < 2; ++round) {
        pressOn(w, c, "a1"); pressOn(w, c, "b2");
        pressOn(w, c, "h8"); pressOn(w, c, "g7");
        pressOn(w, c, "b2"); pressOn(w, c, "a1");
        pressOn(w, c, "g7"); pressOn(w, c, "h8");
    }
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().title, "It's a draw!");
    EXPECT_EQ(c->roundEnd().outcome, "draw");
    EXPECT_EQ(c->roundEnd().subtitle, "Session: Maya 1 — 0 Sam (1 draws)");
    EXPECT_EQ(c->draws(), 1);

    StatsQueries results;
    const QVariantList plays = results.historyForGame("checkers", 10);
    // Two games with two seats each give four rows.
    ASSERT_EQ(plays.size(), 4);
    QStringList outcomes;
    for (const auto& p : plays) outcomes << p.toMap().value("playerName").toString() + ":" + p.toMap().value("outcome").toString();
    // Sorted so that the check does not depend on the order in which the history returns its rows.
    outcomes.sort();
    EXPECT_EQ(outcomes, (QStringList{"Maya:draw", "Maya:win", "Sam:draw", "Sam:lose"}));
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(CheckersScreen, AgainstTheComputerOnlyARedWinIsRecordedWithItsScore) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setLevel("hard");
    // A fixed seed makes the computer's random choices repeatable.
    c->setRandom(seededRandom(3));
    c->start();
    EXPECT_EQ(c->variant(), "ai-hard");
    ASSERT_TRUE(w.settle());
    // A pause long enough to look at the thinking state: the search itself can answer
    // within the key presses that follow the move.
    c->setThinkingDelayForTests(400);
    pressOn(w, c, "c3");
    pressOn(w, c, "d4");
    EXPECT_TRUE(c->thinking());
    EXPECT_EQ(c->status(), "Computer is thinking…");
    // The limit leaves ample time for the 400 ms delay plus a hard-level search.
    ASSERT_EVENTUALLY(!c->thinking(), 3000);
    c->setThinkingDelayForTests(0);
    EXPECT_EQ(c->toMove(), "red") << "the computer answered";
    // A start square and one landing: after c3 to d4 no black man stands next to a red one, so the
    // reply is a plain step.
    EXPECT_EQ(c->lastMove().size(), 2);

    // A draw against the computer records nothing.
    checkers::Game quiet = checkers::gameFrom(boardOf({".......B", "........", "........", "........", "........", "........", "........", "R......."}),
                                              checkers::Side::Red);
    // One short of the limit, so the single king step from a1 to b2 is the 40th quiet move and
    // draws the game.
    quiet.quietMoves = 39;
    c->setGameForTests(quiet);
    pressOn(w, c, "a1");
    pressOn(w, c, "b2");
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().title, "It's a draw!");
    StatsQueries results;
    EXPECT_EQ(results.historyForGame("checkers", 10).size(), 0);

    // A red win: score = red pieces left × 10.
    c->playAgain();
    // setGameForTests() replaces the position but not the phase, so playAgain() has to bring the
    // game back to playing first. Red has men on c3, b2 and a1, and the jump over d4 loses none of
    // them.
    c->setGameForTests(checkers::gameFrom(boardOf({"........", "........", "........", "........", "...b....", "..r.....", ".r......", "r......."}),
                                          checkers::Side::Red));
    pressOn(w, c, "c3");
    pressOn(w, c, "e5");
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().title, "You win!");
    const QVariantList plays = results.historyForGame("checkers", 10);
    // The only row is the win, which shows again that the earlier draw left nothing behind.
    ASSERT_EQ(plays.size(), 1);
    // Three red pieces remain, and 3 × 10 = 30.
    EXPECT_EQ(plays[0].toMap().value("score").toInt(), 30);
    EXPECT_EQ(c->bestText(), "You have beaten this computer before!");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(CheckersScreen, EveryLookAndLeavingWhileTheComputerThinks) {
    struct Look {
        const char* theme;
        QSize size;
        const char* tag;
    };
    // Both themes are paired with both window sizes.
    const Look looks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                          {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};
    for (const Look& look : looks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openGame(w);
        ASSERT_TRUE(c);
        shot(w, QString("checkers-menu-") + look.tag);
        // Holds the computer's reply back long enough to leave the game while it is still
        // thinking.
        c->setThinkingDelayForTests(400);
        c->start();
        ASSERT_TRUE(w.settle());
        auto* board = w.find("checkersBoard");
        ASSERT_TRUE(board);
        // The board must fit the window with at least 20 pixels to spare, which matters most at a
        // width of 360.
        EXPECT_LE(board->width(), look.size.width() - 20) << look.tag;
        pressOn(w, c, "c3");
        shot(w, QString("checkers-play-") + look.tag);
        pressOn(w, c, "d4");
        EXPECT_TRUE(c->thinking());
        c->toMenu();
        QTest::qWait(300);
        EXPECT_EQ(c->phase(), "menu");
        // Returning to the menu keeps the last position, so the board can still be inspected here.
        EXPECT_EQ(c->blackCount(), 12);
        // Black's first move can only come from row 2, since the men behind are blocked. A reply
        // would lower this count from 4 to 3 while the total stayed at 12.
        int blackOnRow2 = 0;
        for (int col = 0; col < 8; ++col) blackOnRow2 += c->board().at(checkers::squareOf(2, col)) == "b";
        EXPECT_EQ(blackOnRow2, 4) << "no late computer move";
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "") << look.tag;
    }
}
