/*
 * Checks the catalogue tables as data: the shape of each field, agreement between games,
 * categories and play modes, and exact lookup. The expected totals are written out by hand, so
 * adding, removing or recategorising a game means updating them together with the table. One test
 * also looks at the source tree on disk for a picture per game.
 */
#include "framework/catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

using namespace quorvy;

TEST(Catalogue, HoldsSixtySevenUniqueGamesWithValidFields) {
    auto games = gameCatalogue();
    ASSERT_EQ(games.size(), 67u);
    std::set<std::string> ids;
    const std::regex idShape("^[a-z0-9]+(-[a-z0-9]+)*$");
    const std::regex accentShape("^#[0-9a-f]{6}$");
    for (const auto& g : games) {
        // insert reports in second whether the id was new, so a repeated id fails here and is
        // named in the message.
        EXPECT_TRUE(ids.insert(g.id).second) << "duplicate id " << g.id;
        EXPECT_TRUE(std::regex_match(g.id, idShape)) << g.id;
        EXPECT_TRUE(std::regex_match(g.accent, accentShape)) << g.id;
        EXPECT_EQ(g.icon(), g.id);
        EXPECT_FALSE(g.name.empty());
        EXPECT_FALSE(g.tagline.empty());
        EXPECT_FALSE(g.skills.empty()) << g.id;
        // An empty label means that the game's category key has no row in the category table.
        EXPECT_FALSE(categoryLabel(g.category).empty()) << g.id << " has unknown category " << g.category;
    }
}

TEST(Catalogue, CountsPerCategoryAndMode) {
    std::map<std::string, int> perCategory;
    std::map<std::string_view, int> perMode;
    for (const auto& g : gameCatalogue()) {
        ++perCategory[g.category];
        ++perMode[playModeKey(g.mode)];
        switch (g.mode) {
        case PlayMode::Solo: EXPECT_EQ(g.maxPlayers, 1) << g.id; break;
        case PlayMode::SoloTwoPlayer: EXPECT_EQ(g.maxPlayers, 2) << g.id; break;
        case PlayMode::Multi: EXPECT_TRUE(g.maxPlayers == 2 || g.maxPlayers == 4) << g.id; break;
        }
    }
    // The ten counts add up to 67, as do the three mode counts below. Comparing whole maps also
    // catches a misspelled category, which would appear as an extra key.
    const std::map<std::string, int> expected{{"memory", 8},   {"concentration", 9}, {"logic", 8},
                                              {"strategy", 6}, {"spatial", 7},       {"math", 5},
                                              {"language", 9}, {"knowledge", 6},     {"casual", 5},
                                              {"magic", 4}};
    EXPECT_EQ(perCategory, expected);
    EXPECT_EQ(perMode["solo"], 32);
    EXPECT_EQ(perMode["solo-2p"], 13);
    EXPECT_EQ(perMode["multi"], 22);
}

TEST(Catalogue, FindsByExactIdOnly) {
    struct Case { const char* id; const char* name; };
    // A null name marks an id that must not be found. The misses cover different case, a display
    // name turned into an id, a leading space and the empty string.
    const Case cases[] = {
        {"gk-quiz", "Knowledge Quiz"}, {"tic-tac-toe", "Tic Tac Toe"}, {"game-2048", "2048"},
        {"Gk-Quiz", nullptr},          {"knowledge-quiz", nullptr},    {" gk-quiz", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const GameEntry* g = findGame(c.id);
        if (c.name) {
            ASSERT_NE(g, nullptr) << c.id;
            EXPECT_EQ(g->name, c.name);
        } else {
            EXPECT_EQ(g, nullptr) << c.id;
        }
    }
}

TEST(Catalogue, CategoriesInFilterOrderWithLabels) {
    auto cats = gameCategories();
    ASSERT_EQ(cats.size(), 10u);
    EXPECT_EQ(cats.front().key, "memory");
    EXPECT_EQ(cats.back().key, "magic");
    EXPECT_EQ(categoryLabel("casual"), "Casual & Fun");
    EXPECT_EQ(categoryLabel("all"), "");
}

TEST(Catalogue, EveryGameHasAnEmblem) {
    // The macro has to expand to a string literal, because it is joined to the path by literal
    // concatenation.
    const std::filesystem::path dir = QUORVY_SOURCE_DIR "/assets/games";
    for (const auto& g : gameCatalogue())
        EXPECT_TRUE(std::filesystem::exists(dir / (g.id + ".svg"))) << "no emblem for " << g.id;
}
