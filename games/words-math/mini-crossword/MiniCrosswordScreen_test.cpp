// Mini Crossword offscreen, solved from the keyboard: typed letters, a Backspace that erases
// and does nothing else, arrows and Tab between clues, one hint, and the recorded score.
#include "tests/support/app_window.h"
#include "games/words-math/choice-kit/choice_screen_test.h"
#include "games/words-math/mini-crossword/MiniCrosswordController.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {
// Every screen in the four looks: wide and small, light and dark.
constexpr Look kFourLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                               {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};
}  // namespace

// Plays a whole round in each look, hard on the wide screens and medium on the small ones. The
// steps depend on each other: the cursor must be back on the first cell before the words are
// typed, and the hint is used when only the last word can still have open cells.
TEST(MiniCrosswordScreen, SolvedFromTheKeyboardWithOneHint) {
    for (const Look& look : kFourLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<MiniCrosswordController>(w, "mini-crossword", look.size.width());
        ASSERT_TRUE(c);
        c->setEndBeatMs(0);
        c->setDifficulty(look.size.width() > 400 ? "hard" : "medium");
        shot(w, QString("crossword-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "playing"; }, 5000)) << "the grid is generated in the background";
        ASSERT_TRUE(w.settle());
        QQuickItem* grid = w.find("crosswordGrid");
        ASSERT_TRUE(grid);
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->hasActiveFocus(); }, 2000)) << "the grid takes the focus";
        const auto& entries = c->play().puzzle.entries;
        EXPECT_EQ(c->play().active, 0);
        EXPECT_EQ(c->activeClue(), QString::fromStdString(entries[0].clue));

        // A wrong letter, erased with Backspace.
        QTest::keyClick(w.window, 'q');
        // Typing q moved the cursor to the second cell. That cell is empty, so the first Backspace
        // steps back and clears the q. The second finds the first cell empty with nowhere to step,
        // and the round must simply go on.
        key(w, Qt::Key_Backspace);
        key(w, Qt::Key_Backspace);
        EXPECT_EQ(c->play().board[static_cast<std::size_t>(entries[0].cells[0])], ' ');
        EXPECT_EQ(c->phase(), "playing") << "Backspace did not go back";

        // Arrows move the cursor.
        const int before = c->cursorCell();
        // The arrow follows the entry's own direction, so the same entry stays active. The
        // opposite arrow then returns the cursor to the first cell, where the typing below has to
        // start.
        key(w, entries[0].dir == crossword::Dir::Across ? Qt::Key_Right : Qt::Key_Down);
        EXPECT_EQ(c->cursorCell(), entries[0].cells[1]);
        key(w, entries[0].dir == crossword::Dir::Across ? Qt::Key_Left : Qt::Key_Up);
        EXPECT_EQ(c->cursorCell(), before);

        // Every word but the last typed, moving on with Tab (and Enter once); the hint button by Shift+Tab.
        for (std::size_t e = 0; e + 1 < entries.size(); ++e) {
            ASSERT_EQ(c->play().active, static_cast<int>(e));
            // Capitals are sent on purpose, since Play::type folds them to lower case. Cells
            // already filled by a crossing word are typed over with the same letter, because the
            // cursor moves one cell at a time.
            for (char ch : entries[e].word) QTest::keyClick(w.window, static_cast<char>(ch - 'a' + 'A'));
            EXPECT_TRUE(c->play().entryDone(static_cast<int>(e)));
            if (e == 1) shot(w, QString("crossword-play-") + look.tag);
            key(w, e == 0 ? Qt::Key_Return : Qt::Key_Tab);
        }
        ASSERT_EQ(c->phase(), "playing") << "not solved before the last word";
        QTest::keyClick(w.window, Qt::Key_Backtab, Qt::ShiftModifier);
        QQuickItem* hint = w.find("crosswordHint");
        ASSERT_TRUE(QTest::qWaitFor([&] { return hint->hasActiveFocus(); }, 2000));
        key(w, Qt::Key_Space);
        EXPECT_EQ(c->hintsLeft(), 2);
        // The hint can only land in the last word. If that word had a single open cell, the hint
        // has already solved the puzzle and there is no grid to go back to.
        if (c->phase() == "playing") {
            key(w, Qt::Key_Tab);
            ASSERT_TRUE(QTest::qWaitFor([&] { return grid->hasActiveFocus(); }, 2000));
        }
        // The last word: type what is still missing.
        const auto& last = entries.back();
        // Puts the cursor on the word's first cell, so the whole word can be typed whichever cell
        // the hint filled.
        if (c->phase() == "playing") c->selectEntry(static_cast<int>(entries.size()) - 1);
        for (char ch : last.word) {
            // The round ends as soon as the last missing letter lands, which can be before the end
            // of the word. If the t of "ant" is already there, the n finishes the puzzle and the t
            // must not be sent.
            if (c->phase() != "playing") break;
            QTest::keyClick(w.window, ch);
        }
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().title, "Crossword complete!");
        EXPECT_EQ(c->roundEnd().subtitle, "Solved in " + c->timeText());
        // One hint rules out three stars however fast the round was, so this holds for any elapsed
        // time.
        EXPECT_EQ(c->roundEnd().stars, 2) << "one hint";
        const int words = static_cast<int>(entries.size());
        EXPECT_EQ(c->roundEnd().score, crossword::score(words, c->elapsed(), 1));
        shot(w, QString("crossword-over-") + look.tag, 700);
        StatsQueries results;
        // Exactly one result also shows that the rounds of earlier looks do not appear in this
        // window's history.
        ASSERT_EQ(results.historyForGame("mini-crossword", 5).size(), 1);
        EXPECT_EQ(results.historyForGame("mini-crossword", 5)[0].toMap().value("variant"), c->difficulty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 2000));
        c->hidePanel();
        shot(w, QString("crossword-board-") + look.tag, 300);
        EXPECT_EQ(warnings(), "");
    }
}

TEST(MiniCrosswordScreen, OnScreenLettersTapsAndBack) {
    AppWindow w("Maya", "light", {1280, 900});
    auto* c = open<MiniCrosswordController>(w, "mini-crossword", 77);
    ASSERT_TRUE(c);
    c->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "playing"; }, 5000));
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->rows() * c->cols(), c->cells().size());
    const auto& first = c->play().puzzle.entries[0];
    // The on-screen letter keys type too.
    QQuickItem* keyboard = nullptr;
    // The keyboard is recognised by having a showBackspace property, whatever its value, and by
    // being visible.
    for (QQuickItem* item : w.allItems())
        if (item->property("showBackspace").isValid() && item->isVisible()) keyboard = item;
    ASSERT_TRUE(keyboard);
    // The method is looked up by name at run time, so a renamed one still compiles; the board
    // check below is what notices.
    QMetaObject::invokeMethod(keyboard, "letter", Q_ARG(QString, QString(QChar::fromLatin1(first.word[0]))));
    EXPECT_EQ(c->play().board[static_cast<std::size_t>(first.cells[0])], first.word[0]);
    QMetaObject::invokeMethod(keyboard, "backspace");
    // A tap on a blank square does nothing; on a letter cell it selects.
    for (int i = 0; i < c->cells().size(); ++i)
        if (!c->play().puzzle.isLetter(i)) {
            // Play::select refuses a blank square before it changes anything, so the active entry
            // must be the same afterwards. One blank square is enough for the check.
            const int active = c->play().active;
            c->selectCell(i);
            EXPECT_EQ(c->play().active, active);
            break;
        }
    c->toMenu();
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(c->pendingCount(), 0);
    EXPECT_EQ(warnings(), "");
}
