// The Word Search screen offscreen, played from the keyboard: arrows move the cursor, Enter
// marks the first and the last letter; a solo game found in full and recorded, and a
// two-player game where a wrong line passes the turn.
#include "tests/support/app_window.h"
#include "games/words-math/word-kit/word_screen_test.h"
#include "games/words-math/word-search/WordSearchController.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {

// Moves the cursor to `cell` with the arrow keys and presses Enter there.
void pressCell(AppWindow& w, WordSearchController* c, int cell) {
    const int n = c->size();
    while (c->cursor() / n < cell / n) key(w, Qt::Key_Down);
    while (c->cursor() / n > cell / n) key(w, Qt::Key_Up);
    while (c->cursor() % n < cell % n) key(w, Qt::Key_Right);
    while (c->cursor() % n > cell % n) key(w, Qt::Key_Left);
    key(w, Qt::Key_Return);
}

bool startGame(AppWindow& w, WordSearchController* c) {
    c->start();
    return QTest::qWaitFor([&] { return c->phase() == "playing"; }, 3000) && w.settle();
}

}  // namespace

TEST(WordSearchScreen, SoloGridFoundByKeyboardFromEitherEndAndRecorded) {
    for (const Look& look : wordtest::kAllLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<WordSearchController>(w, "word-search", 11);
        ASSERT_TRUE(c);
        c->setCategory("sports");
        c->setDifficulty("hard");
        shot(w, QString("word-search-menu-") + look.tag);
        ASSERT_TRUE(startGame(w, c));
        ASSERT_EQ(c->size(), 12);
        ASSERT_EQ(c->totalWords(), 9);
        auto* grid = w.find("wordSearchGrid");
        ASSERT_TRUE(grid);
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->hasActiveFocus(); }, 2000));
        // A knight's move is not a line: nothing found, the anchor is gone.
        pressCell(w, c, 0);
        EXPECT_EQ(c->anchor(), 0);
        pressCell(w, c, 2 * 12 + 1);
        EXPECT_EQ(c->anchor(), -1);
        EXPECT_EQ(c->foundCount(), 0);
        const auto& words = c->puzzle().words;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const auto& cells = words[i].cells;
            // Every other word from its last letter back to its first.
            const bool backwards = i % 2 == 1;
            pressCell(w, c, backwards ? cells.back() : cells.front());
            pressCell(w, c, backwards ? cells.front() : cells.back());
            if (c->phase() == "playing") {
                ASSERT_TRUE(c->isFound(static_cast<int>(i))) << words[i].word;
            }
            if (i == 3) {
                shot(w, QString("word-search-play-") + look.tag);
                // The same word again counts for nothing.
                pressCell(w, c, cells.front());
                pressCell(w, c, cells.back());
                EXPECT_EQ(c->foundCount(), 4);
            }
        }
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().title, "All words found!");
        EXPECT_EQ(c->roundEnd().stars, 3);
        EXPECT_EQ(c->roundEnd().subtitle, QString("9 words in %1").arg(c->timeText()));
        EXPECT_GE(c->roundEnd().score, 900);
        shot(w, QString("word-search-over-") + look.tag, 900);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("word-search", 5);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "sports-hard");
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 2000));
        EXPECT_EQ(warnings(), "");
    }
}

TEST(WordSearchScreen, TwoPlayersTakeTurnsAndAWrongLinePassesTheTurn) {
    AppWindow w("Maya", "light", {1280, 900});
    auto* c = open<WordSearchController>(w, "word-search", 12);
    ASSERT_TRUE(c);
    c->setMode("multi");
    EXPECT_EQ(c->startLabel(), "Add 2 players to start");
    c->setPlayers({QVariantMap{{"name", "Ann"}, {"avatarKey", "fox"}}, QVariantMap{{"name", "Ben"}, {"avatarKey", "owl"}}});
    ASSERT_TRUE(startGame(w, c));
    const auto& words = c->puzzle().words;
    pressCell(w, c, words[0].cells.front());
    pressCell(w, c, words[0].cells.back());
    EXPECT_EQ(c->activePlayer(), 0) << "a find keeps the turn";
    // A straight line that is no word passes the turn.
    int from = 0, to = 1;
    for (; to < c->size(); ++to)
        if (wordsearch::matchWord(c->puzzle(), *wordsearch::line(c->size(), from, to)) < 0) break;
    pressCell(w, c, from);
    pressCell(w, c, to);
    EXPECT_EQ(c->activePlayer(), 1);
    for (std::size_t i = 1; i < words.size(); ++i) {
        pressCell(w, c, words[i].cells.front());
        pressCell(w, c, words[i].cells.back());
    }
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().title, "Ben wins!");
    EXPECT_EQ(c->winnerIndex(), 1);
    shot(w, "word-search-2p-over", 900);
    StatsQueries results;
    EXPECT_EQ(results.historyForGame("word-search", 5).size(), 0);
    EXPECT_EQ(warnings(), "");
}
