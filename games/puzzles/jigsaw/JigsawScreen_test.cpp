// The Jigsaw Puzzle screen offscreen: a fresh picture previewed, scrambled with Enter on
// "Scramble it!", and put back together from the keyboard (arrows move the ring, Enter
// selects and swaps); the last swap ends the game, which is scored and recorded.

#include "games/puzzles/jigsaw/JigsawController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"
#include "tests/support/app_window.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {

const Look kAllLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                          {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};

// Moves the focus ring to `slot` with the arrow keys.
void ringTo(AppWindow& w, JigsawController* c, int slot) {
    const int n = c->grid();
    while (c->focusSlot() % n < slot % n) key(w, Qt::Key_Right);
    while (c->focusSlot() % n > slot % n) key(w, Qt::Key_Left);
    while (c->focusSlot() / n < slot / n) key(w, Qt::Key_Down);
    while (c->focusSlot() / n > slot / n) key(w, Qt::Key_Up);
}

// Swaps the piece that belongs in `slot` into it from the keyboard.
void bringHome(AppWindow& w, JigsawController* c, int slot) {
    const auto& placement = c->board().placement;
    const int from = static_cast<int>(std::find(placement.begin(), placement.end(), slot) - placement.begin());
    ringTo(w, c, slot);
    key(w, Qt::Key_Return);
    ASSERT_EQ(c->selected(), slot);
    ringTo(w, c, from);
    key(w, Qt::Key_Return);
}

}  // namespace

TEST(JigsawScreen, PuzzleRebuiltFromTheKeyboardIsScoredAndRecorded) {
    for (const Look& look : kAllLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<JigsawController>(w, "jigsaw", 21);
        ASSERT_TRUE(c);
        ASSERT_EQ(c->sizeId(), "3x3");
        shot(w, QString("jigsaw-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "preview");
        auto* preview = w.find("jigsawPreview");
        ASSERT_TRUE(preview);
        EXPECT_LE(preview->width(), look.size.width() - 20);
        shot(w, QString("jigsaw-preview-") + look.tag);
        // "Scramble it!" has the focus: Enter presses it, and the clock only runs from here.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.find("jigsawScramble")->hasActiveFocus(); }, 1000));
        key(w, Qt::Key_Return);
        ASSERT_EQ(c->phase(), "playing");
        ASSERT_FALSE(c->board().solved());
        auto* board = w.find("jigsawBoard");
        ASSERT_TRUE(board);
        ASSERT_TRUE(QTest::qWaitFor([&] { return board->hasActiveFocus(); }, 1000));
        EXPECT_LE(board->width(), look.size.width() - 20);

        // A locked slot cannot be selected; tapping a selection twice clears it.
        int locked = -1;
        for (int s = 0; s < c->pieceCount(); ++s)
            if (c->board().locked(s)) locked = s;
        if (locked >= 0) {
            ringTo(w, c, locked);
            key(w, Qt::Key_Space);
            EXPECT_EQ(c->selected(), -1);
        }
        int open = 0;
        while (c->board().locked(open)) ++open;
        ringTo(w, c, open);
        key(w, Qt::Key_Space);
        EXPECT_EQ(c->selected(), open);
        shot(w, QString("jigsaw-play-") + look.tag, 300);
        key(w, Qt::Key_Space);
        EXPECT_EQ(c->selected(), -1);
        EXPECT_EQ(c->swaps(), 0);

        // Every piece home in turn; the swap that completes the picture ends the game.
        for (int s = 0; s < c->pieceCount() && c->phase() == "playing"; ++s)
            if (!c->board().locked(s)) bringHome(w, c, s);
        ASSERT_EQ(c->phase(), "over");
        EXPECT_TRUE(c->board().solved());
        const int swaps = c->swaps();
        EXPECT_LE(swaps, 8);
        EXPECT_EQ(c->roundEnd().title, "Picture perfect!");
        EXPECT_EQ(c->roundEnd().subtitle, QString("9 pieces solved in %1 swaps").arg(swaps));
        EXPECT_EQ(c->roundEnd().score, jigsaw::score(9, swaps, c->elapsed()));
        EXPECT_EQ(c->roundEnd().stars, 3);
        EXPECT_TRUE(c->roundEnd().isNewBest);
        EXPECT_EQ(c->roundEnd().stats.size(), 4);
        EXPECT_EQ(c->roundEnd().stats[1].toMap().value("label"), "Swaps");
        shot(w, QString("jigsaw-over-") + look.tag, 1200);
        c->hidePanel();
        shot(w, QString("jigsaw-board-") + look.tag, 300);

        StatsQueries results;
        const QVariantList plays = results.historyForGame("jigsaw", 10);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "3x3");
        c->toMenu();
        EXPECT_EQ(c->pendingCount(), 0);
        EXPECT_EQ(c->bestText(), QString("Best with 9 pieces: %1 points").arg(c->roundEnd().score));
        EXPECT_EQ(warnings(), "");
    }
}

TEST(JigsawScreen, SixtyFourPiecesFitTheSmallWindowAndBackDropsThePuzzle) {
    AppWindow w("Maya", "light", {360, 640});
    auto* c = open<JigsawController>(w, "jigsaw", 5);
    ASSERT_TRUE(c);
    c->setSizeId("8x8");
    c->start();
    ASSERT_TRUE(w.settle());
    key(w, Qt::Key_Return);
    QTest::qWait(50);
    if (c->phase() == "preview") c->scramble();
    ASSERT_EQ(c->phase(), "playing");
    EXPECT_EQ(c->pieceCount(), 64);
    auto* board = w.find("jigsawBoard");
    ASSERT_TRUE(board);
    EXPECT_LE(board->width(), 340);
    // The ring stops at the edges.
    for (int i = 0; i < 10; ++i) key(w, Qt::Key_Left);
    for (int i = 0; i < 10; ++i) key(w, Qt::Key_Up);
    EXPECT_EQ(c->focusSlot(), 0);
    for (int i = 0; i < 10; ++i) key(w, Qt::Key_Right);
    EXPECT_EQ(c->focusSlot(), 7);
    shot(w, "jigsaw-play-8x8-small-light");
    // Taps by pointer: two open slots swap, a locked one stays put.
    auto click = [&](int slot) {
        QQuickItem* item = w.find(("jigsawSlot" + std::to_string(slot)).c_str());
        if (!item) return false;
        QTest::mouseClick(w.window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        return true;
    };
    std::vector<int> open;
    for (int s = 0; s < 64; ++s)
        if (!c->board().locked(s)) open.push_back(s);
    ASSERT_GE(open.size(), 2u);
    const auto before = c->board().placement;
    ASSERT_TRUE(click(open[0]));
    EXPECT_EQ(c->selected(), open[0]);
    ASSERT_TRUE(click(open[1]));
    EXPECT_EQ(c->swaps(), 1);
    EXPECT_EQ(c->board().placement[static_cast<std::size_t>(open[0])], before[static_cast<std::size_t>(open[1])]);
    for (int s = 0; s < 64; ++s) {
        if (!c->board().locked(s)) continue;
        ASSERT_TRUE(click(s));
        EXPECT_EQ(c->selected(), -1) << "a locked slot is never selected";
        break;
    }
    c->setSizeId("3x3");
    EXPECT_EQ(c->sizeId(), "8x8") << "the size stays while a puzzle is open";
    c->toMenu();
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(c->pendingCount(), 0);
    EXPECT_EQ(warnings(), "");
}
