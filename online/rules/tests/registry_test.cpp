// The registry of online rule sets: order, seats, variants, and the refusal of bad player lists.
#include "online/rules/online_rules.h"
#include "online/rules/tests/online_rules_test_support.h"

#include <gtest/gtest.h>

namespace quorvy::online {
namespace {

// Holds the registry to a fixed list and then treats its games alike. The first test compares
// ruleSets() with the expected table by position, the second samples variant keys at chosen
// positions, and the last two walk ruleSets() so that a newly registered game is covered without
// further code. Such a game must accept two players, because the cross-game test starts each one
// with "a" and "b".
TEST(OnlineRegistry, ListsTheFiveGamesInOrderWithTheirSeatsAndVariants) {
    struct Expect {
        std::string id;
        int minPlayers, maxPlayers;
        std::size_t variantCount;
        std::string defaultVariant;
    };
    const std::vector<Expect> expected = {
        {"tic-tac-toe", 2, 2, 1, "classic"}, {"connect-four", 2, 2, 1, "classic"}, {"memory-match", 2, 4, 15, "4x4:animals"},
        {"ludo", 2, 4, 1, "classic"},        {"chess", 2, 2, 16, "standard"},
    };
    // An assertion, because the loop indexes ruleSets() by the length of the expected table and
    // would read past the end of a shorter registry.
    ASSERT_EQ(ruleSets().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const RuleSet& r = *ruleSets()[i];
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(r.gameId(), expected[i].id);
        // Compares addresses, so the lookup has to return the very object that the list holds, not
        // an equal one.
        EXPECT_EQ(findRuleSet(expected[i].id), &r);
        EXPECT_EQ(r.minPlayers(), expected[i].minPlayers);
        EXPECT_EQ(r.maxPlayers(), expected[i].maxPlayers);
        EXPECT_EQ(r.variants().size(), expected[i].variantCount);
        EXPECT_EQ(r.defaultVariant(), expected[i].defaultVariant);
        EXPECT_TRUE(r.isVariant(r.defaultVariant()));
        EXPECT_FALSE(r.isVariant("nonsense"));
    }
    EXPECT_EQ(findRuleSet("checkers"), nullptr);
    EXPECT_EQ(findRuleSet(""), nullptr);
}

TEST(OnlineRegistry, VariantKeysOfMemoryMatchAndChess) {
    const auto& mm = findRuleSet("memory-match")->variants();
    EXPECT_EQ(mm.front(), "4x4:animals");
    EXPECT_EQ(mm[1], "4x4:numbers");
    // With 15 keys in all, "animals" coming back at position 5 fits an order that runs through one
    // board size before the next.
    EXPECT_EQ(mm[5], "6x6:animals");
    EXPECT_EQ(mm.back(), "8x8:emojis");
    const auto& chess = findRuleSet("chess")->variants();
    EXPECT_EQ(chess.front(), "standard");
    EXPECT_EQ(chess[1], "standard:bullet-1-0");
    EXPECT_EQ(chess.back(), "standard:per-move-60");
    // The whole key has to be listed; a known first part with an unlisted suffix is refused.
    EXPECT_FALSE(findRuleSet("chess")->isVariant("standard:none"));
}

TEST(OnlineRegistry, InitialStatesRefuseBadPlayerLists) {
    const std::vector<std::string> one = {"a"};
    // One player is below the smallest minimum in the table, 2, and five are above the largest
    // maximum, 4, so both lists must fail for each game.
    const std::vector<std::string> five = {"a", "b", "c", "d", "e"};
    const std::vector<std::string> twice = {"a", "a"};
    const std::vector<std::string> blank = {"a", ""};
    for (const RuleSet* r : ruleSets()) {
        SCOPED_TRACE(std::string(r->gameId()));
        EXPECT_FALSE(r->createInitialState(one, r->defaultVariant(), "s"));
        EXPECT_FALSE(r->createInitialState(five, r->defaultVariant(), "s"));
        EXPECT_FALSE(r->createInitialState(twice, r->defaultVariant(), "s"));
        EXPECT_FALSE(r->createInitialState(blank, r->defaultVariant(), "s"));
        std::vector<std::string> ids;
        // Fills each game to its own maximum: p0 and p1 for chess, p0 to p3 for ludo.
        for (int i = 0; i < r->maxPlayers(); ++i) ids.push_back("p" + std::to_string(i));
        const auto s = r->createInitialState(ids, r->defaultVariant(), "s");
        // Stops here on an empty result, since the checks below dereference it.
        ASSERT_TRUE(s);
        EXPECT_EQ((*s)["playerIds"], Json(ids));
        EXPECT_EQ(r->currentPlayerId(*s), std::optional<std::string>("p0"));
        EXPECT_FALSE(r->isComplete(*s));
        EXPECT_EQ((*s)["turnIndex"], 0);
        EXPECT_TRUE((*s)["winnerPlayerId"].is_null());
        EXPECT_EQ((*s)["isDraw"], false);
    }
}

TEST(OnlineRegistry, EveryRuleSetRefusesAStateOfAnotherGame) {
    // A state handed to the wrong rule set (or damaged in storage) is refused, never misread.
    for (const RuleSet* owner : ruleSets()) {
        const Json state = testing::startGame(owner->gameId(), {"a", "b"});
        for (const RuleSet* other : ruleSets()) {
            if (other == owner) continue;
            SCOPED_TRACE(std::string(owner->gameId()) + " state in " + std::string(other->gameId()));
            // Player "a" has the first seat and the move is one tic-tac-toe could read, so the
            // reason must come from the state, which is judged before turn and move.
            EXPECT_EQ(other->validateMove(state, "a", Json{{"index", 0}}).reason, kStateUnreadable);
            EXPECT_EQ(other->currentPlayerId(state), std::nullopt);
        }
    }
}

}  // namespace
}  // namespace quorvy::online
