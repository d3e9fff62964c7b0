/*
 * Runs the filter over the real catalogue with a table of cases, then checks result order, the
 * empty-result messages and isActive. The exact counts depend on the catalogue's contents and
 * change when games are added or removed.
 */
#include "framework/catalogue/game_filter.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quorvy;

namespace {
bool has(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

TEST(GameFilter, SearchCategoryAndNewToMe) {
    struct Case {
        GameFilter filter;
        std::set<std::string> played;
        // Zero turns off the size comparison, so a row such as the "memory" search is judged by
        // its includes and excludes alone.
        std::size_t count;
        std::vector<std::string> includes;
        std::vector<std::string> excludes;
    };
    // The first row uses a default filter and expects all 67 games. With chess and sudoku already
    // played, new-only leaves 67 - 2 = 65.
    const std::vector<Case> cases{
        {{}, {}, 67, {"memory-match", "bingo"}, {}},
        // "memory" finds Memory Match by name, the Memory category and "working memory" skills.
        {{"all", false, "  MEMORY "}, {}, 0, {"memory-match", "kims-game", "sequence-recall", "number-word-span"}, {"chess"}},
        {{"magic", false, ""}, {}, 4, {"mind-reader", "birthday-mystery"}, {"chess"}},
        {{"casual", false, "fun"}, {}, 5, {"bingo"}, {}},  // matches the label "Casual & Fun"
        {{"all", true, ""}, {"chess", "sudoku"}, 65, {"bingo"}, {"chess", "sudoku"}},
        {{"magic", true, ""}, {"mind-reader", "mind-reader-27", "card-force", "birthday-mystery"}, 0, {}, {}},
        {{"all", false, "zzzz"}, {}, 0, {}, {"chess"}},
    };
    for (const auto& c : cases) {
        const auto ids = filterGames(c.filter, c.played);
        if (c.count) {
            EXPECT_EQ(ids.size(), c.count) << c.filter.search;
        }
        for (const auto& id : c.includes) EXPECT_TRUE(has(ids, id)) << id << " for '" << c.filter.search << "'";
        for (const auto& id : c.excludes) EXPECT_FALSE(has(ids, id)) << id;
    }
    // Catalogue order is kept.
    const auto all = filterGames({}, {});
    EXPECT_EQ(all.front(), "memory-match");
    EXPECT_EQ(all.back(), "bingo");
}

TEST(GameFilter, EmptyTexts) {
    // Both a search and newOnly are set here, which pins the order of the messages: the search one
    // comes first, and it quotes the text without its outer spaces.
    EXPECT_EQ(emptyFilterText({"all", true, " zebra "}), "No games match \"zebra\". Try another name, category or skill.");
    EXPECT_EQ(emptyFilterText({"magic", true, ""}), "You've played everything here — amazing! Turn off the filter to replay.");
    EXPECT_EQ(emptyFilterText({"magic", false, ""}), "Games for this category are on the way. Check back soon!");
    EXPECT_FALSE(GameFilter{}.isActive());
    EXPECT_TRUE((GameFilter{"all", true, ""}).isActive());
    EXPECT_TRUE((GameFilter{"logic", false, ""}).isActive());
}
