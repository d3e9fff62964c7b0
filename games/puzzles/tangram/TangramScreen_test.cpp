// The Tangram Blocks screen offscreen: a generated puzzle filled from the keyboard (N picks
// the next piece, R rotates, arrows move the focus ring, Enter places or takes off), with a
// refused placement and a removal on the way; the score, record and best line follow.
#include "games/puzzles/tangram/TangramController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

#include <QWindow>

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {

// Both themes at both window sizes; the tag ends up in the screenshot names.
const Look kAllLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                          {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};

// One move of a solution: the piece's index, its rotation from 0 to 3, and the cell passed to
// place().
struct Step {
    int piece;
    int rotation;
    tangram::Cell target;
};

// One way to fill the silhouette: the first empty cell is always some piece's anchor.
bool solve(tangram::Puzzle& p, std::vector<Step>& steps) {
    // No piece left to place means success; p then stays filled, and steps holds the moves in
    // order.
    if (tangram::firstUnplaced(p) < 0) return true;
    tangram::Cell first{-1, -1};
    for (const auto& x : p.silhouette)
        if (p.pieceAt(x) < 0) { first = x; break; }
    // Only this one cell is tried: it has to be covered in the end, so if no piece fits there in
    // any rotation, an earlier choice was wrong.
    for (std::size_t i = 0; i < p.pieces.size(); ++i) {
        if (p.pieces[i].offset) continue;
        const int keep = p.pieces[i].rotation;
        for (int k = 0; k < 4; ++k) {
            p.pieces[i].rotation = k;
            if (tangram::place(p, static_cast<int>(i), first) != tangram::PlaceResult::Placed) continue;
            steps.push_back({static_cast<int>(i), k, first});
            if (solve(p, steps)) return true;
            steps.pop_back();
            // Unsetting the offset takes the piece off again, and the rotation is put back below,
            // so a failed call leaves p as it was.
            p.pieces[i].offset.reset();
        }
        p.pieces[i].rotation = keep;
    }
    return false;
}

void focusTo(AppWindow& w, TangramController* c, int cell) {
    // Goes to the row first, then to the column: with 4 columns, getting from cell 1 to cell 10
    // takes two Downs and one Right. The focus is read again after each key, so a loop would not
    // end if its key stopped moving the ring.
    const int cols = c->cols();
    while (c->focusCell() / cols < cell / cols) key(w, Qt::Key_Down);
    while (c->focusCell() / cols > cell / cols) key(w, Qt::Key_Up);
    while (c->focusCell() % cols < cell % cols) key(w, Qt::Key_Right);
    while (c->focusCell() % cols > cell % cols) key(w, Qt::Key_Left);
}

}  // namespace

TEST(TangramScreen, PuzzleFilledFromTheKeyboardIsScoredAndRecorded) {
    for (const Look& look : kAllLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<TangramController>(w, "tangram", 21);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->difficulty(), "easy");
        // Must come before start(), because the level is fixed during play; the five pieces
        // checked below confirm that it was taken.
        c->setDifficulty("medium");
        shot(w, QString("tangram-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->pieceCount(), 5);
        EXPECT_EQ(c->selected(), 0) << "start selects the first piece";
        EXPECT_EQ(c->placed(), 0);
        auto* board = w.find("tangramBoard");
        ASSERT_TRUE(board);
        ASSERT_TRUE(QTest::qWaitFor([&] { return board->hasActiveFocus(); }, 2000));
        EXPECT_LE(board->mapToScene({board->width(), 0}).x(), look.size.width()) << "the board fits the width";
        ASSERT_TRUE(w.find("tangramPiece1"));

        // Solved on a copy, as solving places and turns pieces, while the live puzzle should
        // change through the keys only.
        tangram::Puzzle copy = c->puzzle();
        std::vector<Step> steps;
        ASSERT_TRUE(solve(copy, steps));
        ASSERT_EQ(steps.size(), 5u);

        // A placement that runs out of the silhouette or onto a piece is refused and changes nothing.
        const auto refusedAt = [&]() -> int {
            for (int cell = 0; cell < c->rows() * c->cols(); ++cell) {
                // A fresh copy for each cell, because a successful place() changes it. Cells
                // outside the silhouette are skipped: the controller ignores those taps instead of
                // refusing them.
                tangram::Puzzle probe = c->puzzle();
                const tangram::Cell at{cell / c->cols(), cell % c->cols()};
                if (probe.inSilhouette(at) && tangram::place(probe, c->selected(), at) == tangram::PlaceResult::Refused) return cell;
            }
            return -1;
        }();
        if (refusedAt >= 0) {
            focusTo(w, c, refusedAt);
            key(w, Qt::Key_Return);
            EXPECT_EQ(c->placed(), 0);
            EXPECT_EQ(c->selected(), 0);
        }

        int rotations = 0;
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const Step& step = steps[s];
            while (c->selected() != step.piece) key(w, Qt::Key_N);
            // Rotation wraps at 4, so turning from 3 to 1 takes two presses, by way of 0. The
            // presses are counted here to check the controller's count and later the score.
            while (c->puzzle().pieces[static_cast<std::size_t>(step.piece)].rotation != step.rotation) {
                key(w, Qt::Key_R);
                ++rotations;
            }
            EXPECT_EQ(c->rotations(), rotations);
            const int cell = step.target.r * c->cols() + step.target.c;
            focusTo(w, c, cell);
            key(w, Qt::Key_Return);
            if (s == 0) {
                EXPECT_EQ(c->placed(), 1);
                // Take it off again with Enter: it comes back selected, in the same rotation.
                key(w, Qt::Key_Return);
                EXPECT_EQ(c->placed(), 0);
                EXPECT_EQ(c->selected(), step.piece);
                EXPECT_EQ(c->puzzle().pieces[static_cast<std::size_t>(step.piece)].rotation, step.rotation);
                // The ring is still on the cell and the piece still selected, so Enter alone puts
                // it back.
                key(w, Qt::Key_Return);
                EXPECT_EQ(c->placed(), 1);
                shot(w, QString("tangram-play-") + look.tag);
            }
            // The last piece ends the round and clears the selection, so there is no next piece to
            // check.
            if (s + 1 < steps.size()) {
                EXPECT_EQ(c->placed(), static_cast<int>(s) + 1);
                EXPECT_EQ(c->selected(), tangram::firstUnplaced(c->puzzle())) << "the first piece left is selected";
            }
        }
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().title, "Shape complete!");
        EXPECT_EQ(c->roundEnd().subtitle, "Filled in " + c->timeText());
        EXPECT_EQ(c->roundEnd().outcome, "win");
        EXPECT_EQ(c->roundEnd().score, tangram::score(5, c->elapsed(), rotations));
        EXPECT_EQ(c->roundEnd().stars, 3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 3000));
        EXPECT_EQ(c->pendingCount(), 0);
        shot(w, QString("tangram-over-") + look.tag);
        StatsQueries results;
        // Asks for up to five plays and expects one, so a round recorded twice would show. The
        // variant is the difficulty id.
        const QVariantList plays = results.historyForGame("tangram", 5);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "medium");
        c->toMenu();
        // The only recorded play is also the best, so the line must show this round's score, which
        // is still readable after going back to the menu.
        EXPECT_EQ(c->bestText(), QString("Best on Medium: %1 points").arg(c->roundEnd().score));
        EXPECT_EQ(warnings(), "");
    }
}

TEST(TangramScreen, HardPuzzleFitsTheSmallWindowAndTheTrayButtonsWork) {
    AppWindow w("Maya", "light", {360, 640});
    auto* c = open<TangramController>(w, "tangram", 22);
    ASSERT_TRUE(c);
    c->setDifficulty("hard");
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->pieceCount(), 7);
    auto* board = w.find("tangramBoard");
    ASSERT_TRUE(board);
    EXPECT_LE(board->width(), 340);
    shot(w, "tangram-hard-small-light");
    // Clicking a tray piece selects it; Rotate piece turns it and counts.
    auto* third = w.find("tangramPiece3");
    ASSERT_TRUE(third);
    c->selectPiece(2);
    EXPECT_EQ(c->selected(), 2);
    const int rotation = c->puzzle().pieces[2].rotation;
    auto* rotate = w.find("tangramRotate");
    ASSERT_TRUE(rotate);
    // Enter goes to the focused item, so this tests the button and not the board's R key.
    rotate->forceActiveFocus();
    key(w, Qt::Key_Return);
    EXPECT_EQ(c->rotations(), 1);
    EXPECT_EQ(c->puzzle().pieces[2].rotation, (rotation + 1) % 4);
    // The clock waits while another window has the focus.
    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    // Where showing another window does not take the activation away, the controller is told
    // directly, so that the clock stops either way.
    if (!QTest::qWaitFor([&] { return !w.window->isActive(); }, 1000)) c->setWindowActive(false);
    const int elapsed = c->elapsed();
    QTest::qWait(1300);
    EXPECT_EQ(c->elapsed(), elapsed);
    other.hide();
    // Leaves in mid-round, without finish() having run; nothing may be pending afterwards.
    c->toMenu();
    EXPECT_EQ(c->pendingCount(), 0);
    EXPECT_EQ(warnings(), "");
}
