// Memory Match online: the seeded deck, variant reading, refusals in their order, matches and
// misses, the end of the game, redaction of every state shape, and leaving a game of three.
#include "games/memory/memory-match/memory_match_themes.h"
#include "online/rules/tests/online_rules_test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace quorvy::online {
namespace {

using testing::rulesOf;
using testing::startGame;

// Checks the memory-match rules by playing small games on decks whose order is fixed by the seed.
// Tests read the full state to learn where the pairs lie, then turn chosen cards to force a match
// or a miss and compare the state that comes back. An attempt takes two moves: the first card
// waits in the flipped list, and the second settles the attempt and decides who plays next.
// Redacted copies are compared with the full state they came from, so the helpers that look up
// pairs need the unredacted one.
const RuleSet& mm() { return rulesOf("memory-match"); }
// Takes any integer, so the refusal cases can ask for -1, 16 or 99.
Json card(int id) { return Json{{"cardId", id}}; }

// Entry i belongs to card id i, as the deck is stored in id order. A hidden card gives an empty
// string, which keeps the positions aligned.
std::vector<std::string> keysOf(const Json& state) {
    std::vector<std::string> keys;
    for (const Json& c : state["cards"]) keys.push_back(c["symbol"].is_null() ? "" : c["symbol"]["key"].get<std::string>());
    return keys;
}

// The pairs of card ids of an unredacted state, in the order their symbols first appear.
std::vector<std::pair<int, int>> pairsOf(const Json& state) {
    // Maps each key to the first position it was seen at. A pair is added when its second card is
    // met, so the list follows the second positions: in the "seed" 4x4 deck pairs[0] is (0, 1) and
    // pairs[1] is (6, 8), ahead of the two 5s at 2 and 14. On a redacted state hidden cards share
    // one empty key and would be paired with each other.
    std::map<std::string, int> first;
    std::vector<std::pair<int, int>> pairs;
    const auto keys = keysOf(state);
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        auto [it, fresh] = first.emplace(keys[static_cast<std::size_t>(i)], i);
        if (!fresh) pairs.emplace_back(it->second, i);
    }
    return pairs;
}

int hiddenCount(const Json& state) {
    int n = 0;
    for (const Json& c : state["cards"]) n += c["symbol"].is_null() ? 1 : 0;
    return n;
}

// The inner call turns a and the outer call turns b on the resulting state. Neither is validated
// first, so the caller must pick cards that are face down and a player whose turn it is.
Json flipTwo(const Json& s, const std::string& who, int a, int b) {
    return mm().applyMove(mm().applyMove(s, who, card(a), 0), who, card(b), 0);
}

// Pins the exact deck order for a seed. A change in the shuffle, its offsets or the order of a
// theme's symbols shows up here, where tests that look their pairs up would still pass.
TEST(MemoryMatchOnline, DecksMatchTheGoldenVectors) {
    // Card order of 4 × 4 decks computed by the independent transcription of the seeded shuffle
    // (see seeded_chance_test.cpp): theme pool shuffled with offset 1000, the first 8 doubled in
    // place, then shuffled with offset 0. The numbers theme makes the keys readable: n{pool index + 1}.
    const std::vector<std::pair<std::string, std::vector<int>>> cases = {
        {"seed", {27, 27, 5, 8, 15, 32, 6, 19, 6, 28, 19, 32, 8, 15, 5, 28}},
        {"quorvy-42", {5, 30, 12, 31, 31, 12, 18, 8, 7, 7, 13, 8, 5, 13, 30, 18}},
    };
    for (const auto& [seed, numbers] : cases) {
        SCOPED_TRACE(seed);
        const Json s = startGame("memory-match", {"a", "b"}, "4x4:numbers", seed);
        std::vector<std::string> expected;
        for (int n : numbers) expected.push_back("n" + std::to_string(n));
        EXPECT_EQ(keysOf(s), expected);
        ASSERT_EQ(s["cards"].size(), 16u);
    }
    // Compares a complete card, so it fixes the field names and the unmatched defaults too.
    // Position 3 of the "seed" deck holds number 8, hence key n8.
    EXPECT_EQ(startGame("memory-match", {"a", "b"}, "4x4:numbers", "seed")["cards"][3],
              (Json{{"id", 3}, {"symbol", {{"key", "n8"}, {"display", "8"}}}, {"matched", false}, {"matchedBy", nullptr}}));
    // The same pool indices pick the animals theme's own symbols.
    const auto& animals = memorymatch::themeById("animals").symbols;
    const Json a = startGame("memory-match", {"a", "b"}, "4x4:animals", "seed");
    // The first number in the "seed" deck is 27, which is pool index 26; the last is 28, index 27.
    EXPECT_EQ(keysOf(a).front(), animals[26].key);
    EXPECT_EQ(keysOf(a).back(), animals[27].key);
}

TEST(MemoryMatchOnline, VariantKeysChooseGridAndThemeWithFallbacks) {
    struct Case {
        std::string variant, grid, theme;
        std::size_t cards;
    };
    // Grid and theme fall back separately: "8x8:aliens" keeps its grid and takes the animals,
    // while "9x9:shapes" keeps its theme and takes the 4x4 grid. A key without a colon, such as
    // "classic", gets both defaults.
    const std::vector<Case> cases = {
        {"4x4:animals", "4x4", "animals", 16}, {"6x6:flags", "6x6", "flags", 36}, {"8x8:emojis", "8x8", "emojis", 64},
        {"8x8:aliens", "8x8", "animals", 64},  {"9x9:shapes", "4x4", "shapes", 16}, {"classic", "4x4", "animals", 16},
        {"", "4x4", "animals", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        const auto s = mm().createInitialState({"a", "b"}, c.variant, "x");
        // Must stop the test on failure, because the lines below dereference the result.
        ASSERT_TRUE(s);
        EXPECT_EQ((*s)["gridId"], c.grid);
        EXPECT_EQ((*s)["theme"], c.theme);
        EXPECT_EQ((*s)["cards"].size(), c.cards);
        EXPECT_EQ((*s)["pairCount"], c.cards / 2);
        EXPECT_EQ((*s)["matchedCount"], 0);
        EXPECT_EQ((*s)["flipped"], Json::array());
        EXPECT_TRUE((*s)["lastMismatch"].is_null());
        EXPECT_EQ((*s)["scores"], (Json{{"a", 0}, {"b", 0}}));
        EXPECT_EQ((*s)["attempts"], (Json{{"a", 0}, {"b", 0}}));
        EXPECT_EQ(pairsOf(*s).size(), c.cards / 2);  // every symbol exactly twice
    }
    const Json shapes = startGame("memory-match", {"a", "b"}, "4x4:shapes");
    const Json& symbol = shapes["cards"][0]["symbol"];
    EXPECT_EQ(symbol["display"], "");
    // The key joins shape and color, so two cards match only when both agree.
    EXPECT_EQ(symbol["key"], symbol["shape"].get<std::string>() + "-" + symbol["color"].get<std::string>());
}

TEST(MemoryMatchOnline, RefusalsComeInTheirOrder) {
    const Json start = startGame("memory-match", {"a", "b"}, "4x4:numbers", "seed");
    const auto pairs = pairsOf(start);
    // One card of the second pair is up, which lets the rows below try that same card and then its
    // twin.
    const Json oneUp = mm().applyMove(start, "a", card(pairs[1].first), 0);
    // A match keeps the turn with a, so the matched-card row is refused for the card and not for
    // the turn.
    const Json matched = flipTwo(start, "a", pairs[0].first, pairs[0].second);
    struct Case {
        std::string name;
        Json state;
        std::string player;
        Json move;
        std::string reason;
    };
    // Ids too high and ids below zero are refused at different stages: 16 and 1e12 read as moves
    // but name no card, while -1 cannot be read at all. 1e12 does not fit a 32-bit integer, so it
    // also checks that a huge id is not wrapped onto a real card.
    const std::vector<Case> cases = {
        {"first card", start, "a", card(0), ""},
        {"not your turn", start, "b", card(0), "It is not your turn."},
        {"past the deck", start, "a", card(16), "That card does not exist."},
        {"far past the deck", start, "a", Json{{"cardId", 1e12}}, "That card does not exist."},
        {"not your turn before no such card", start, "b", card(99), "It is not your turn."},
        {"matched card", matched, "a", card(pairs[0].second), "That card has already been matched."},
        {"same card twice", oneUp, "a", card(pairs[1].first), "That card is already face up."},
        {"the twin", oneUp, "a", card(pairs[1].second), ""},
        {"negative id", start, "a", card(-1), "That move could not be read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Validation v = mm().validateMove(c.state, c.player, c.move);
        EXPECT_EQ(v.ok, c.reason.empty());
        EXPECT_EQ(v.reason, c.reason);
    }
}

TEST(MemoryMatchOnline, AMatchKeepsTheTurnAndAMissPassesIt) {
    const Json start = startGame("memory-match", {"a", "b", "c"}, "4x4:numbers", "seed");
    const auto pairs = pairsOf(start);
    Json s = mm().applyMove(start, "a", card(pairs[0].first), 0);
    EXPECT_EQ(s["flipped"], Json({pairs[0].first}));
    // An attempt is counted when the second card is turned, so one card up leaves the count at 0.
    EXPECT_EQ(s["attempts"]["a"], 0);
    s = mm().applyMove(s, "a", card(pairs[0].second), 0);
    EXPECT_EQ(s["cards"][pairs[0].first]["matched"], true);
    EXPECT_EQ(s["cards"][pairs[0].second]["matchedBy"], "a");
    EXPECT_EQ(s["scores"]["a"], 1);
    EXPECT_EQ(s["attempts"]["a"], 1);
    EXPECT_EQ(s["matchedCount"], 1);
    // The flipped list is emptied after a match as well as after a miss; a leftover entry would
    // make the next card count as a second one.
    EXPECT_EQ(s["flipped"], Json::array());
    EXPECT_EQ(mm().currentPlayerId(s), "a");

    // First cards of two different pairs can never match, which is how these tests force a miss.
    s = flipTwo(s, "a", pairs[1].first, pairs[2].first);  // a miss
    // The ids are kept in the order they were turned. They remain in the state after flipped is
    // cleared, so players can still be shown the missed cards.
    EXPECT_EQ(s["lastMismatch"], Json({pairs[1].first, pairs[2].first}));
    EXPECT_EQ(s["flipped"], Json::array());
    EXPECT_EQ(s["attempts"]["a"], 2);
    EXPECT_EQ(s["scores"]["a"], 1);
    EXPECT_EQ(mm().currentPlayerId(s), "b");
    s = mm().applyMove(s, "b", card(pairs[3].first), 0);
    EXPECT_TRUE(s["lastMismatch"].is_null());  // turning a first card clears the last miss
    s = mm().applyMove(s, "b", card(pairs[4].first), 0);
    EXPECT_EQ(mm().currentPlayerId(s), "c");
    s = flipTwo(s, "c", pairs[5].first, pairs[6].first);
    EXPECT_EQ(mm().currentPlayerId(s), "a");  // round the table
}

TEST(MemoryMatchOnline, TheSingleTopScorerWinsAndEqualPairsDraw) {
    const Json start = startGame("memory-match", {"a", "b"}, "4x4:numbers", "seed");
    const auto pairs = pairsOf(start);
    ASSERT_EQ(pairs.size(), 8u);
    // Each player takes pairs in turn, missing once to hand over: a gets `aPairs` of the eight.
    auto play = [&](int aPairs) {
        Json s = start;
        std::string who = "a";
        int next = 0;
        for (int taken = 0; taken < 8; ++taken) {
            const bool aTakes = taken < aPairs;
            const std::string taker = aTakes ? "a" : "b";
            // The miss uses pairs[next] and the second card of pairs[7], so next must not be 7
            // here: the two cards would then match and the turn would stay. That rules out aPairs
            // of 7; the values used are 4 and 5.
            if (taker != who) {
                // hand the turn over with a miss on two cards of pairs not yet taken
                s = flipTwo(s, who, pairs[static_cast<std::size_t>(next)].first, pairs[7].second);
                who = taker;
            }
            s = flipTwo(s, who, pairs[static_cast<std::size_t>(next)].first, pairs[static_cast<std::size_t>(next)].second);
            ++next;
        }
        return s;
    };
    const Json draw = play(4);
    EXPECT_TRUE(draw["isComplete"].get<bool>());
    EXPECT_TRUE(draw["isDraw"].get<bool>());
    EXPECT_TRUE(draw["winnerPlayerId"].is_null());
    EXPECT_EQ(mm().outcome(draw).scores, (std::map<std::string, int>{{"a", 4}, {"b", 4}}));
    const Json win = play(5);
    EXPECT_EQ(win["winnerPlayerId"], "a");
    EXPECT_FALSE(win["isDraw"].get<bool>());
    EXPECT_EQ(mm().outcome(win).scores, (std::map<std::string, int>{{"a", 5}, {"b", 3}}));
    EXPECT_EQ(mm().currentPlayerId(win), std::nullopt);
}

TEST(MemoryMatchOnline, RedactionShowsOnlyMatchedFlippedAndLastMismatchedCards) {
    const Json start = startGame("memory-match", {"a", "b"}, "4x4:numbers", "seed");
    const auto pairs = pairsOf(start);
    // Each state below is built from the one before, so the cases follow a single game and the
    // visible cards grow or shrink step by step.
    const Json oneUp = mm().applyMove(start, "a", card(pairs[0].first), 0);
    const Json matched = mm().applyMove(oneUp, "a", card(pairs[0].second), 0);
    const Json missed = flipTwo(matched, "a", pairs[1].first, pairs[2].first);
    const Json nextFirst = mm().applyMove(missed, "b", card(pairs[3].first), 0);
    const Json resigned = mm().resign(nextFirst, "b");
    struct Case {
        std::string name;
        Json state;
        std::vector<int> visible;
    };
    // In the "seed" deck a matches cards 0 and 1, then misses with 6 and 7, which stay visible
    // until b turns card 5. That clears the miss and hides 6 and 7 again. When b resigns, card 5
    // is hidden too, leaving 0 and 1.
    const std::vector<Case> cases = {
        {"start", start, {}},
        {"one card up", oneUp, {pairs[0].first}},
        {"a pair matched", matched, {pairs[0].first, pairs[0].second}},
        {"after a miss", missed, {pairs[0].first, pairs[0].second, pairs[1].first, pairs[2].first}},
        {"next attempt", nextFirst, {pairs[0].first, pairs[0].second, pairs[3].first}},
        // The final state after a resignation must not reveal the deck either.
        {"after resigning", resigned, {pairs[0].first, pairs[0].second}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json r = mm().redactFor(c.state);
        // Taken from the full state, so a visible card must show its true symbol and not merely
        // some symbol.
        const auto keys = keysOf(c.state);
        for (int id = 0; id < 16; ++id) {
            const bool shown = std::find(c.visible.begin(), c.visible.end(), id) != c.visible.end();
            const Json& symbol = r["cards"][id]["symbol"];
            if (shown) {
                EXPECT_EQ(symbol["key"], keys[static_cast<std::size_t>(id)]) << id;
            } else {
                EXPECT_TRUE(symbol.is_null()) << id;
            }
        }
        EXPECT_EQ(hiddenCount(r), 16 - static_cast<int>(c.visible.size()));
        // Everything but the hidden symbols is the same, and redacting again changes nothing.
        Json withoutCards = r;
        Json original = c.state;
        withoutCards.erase("cards");
        original.erase("cards");
        // Ids in fields such as flipped and lastMismatch are therefore passed on; redaction
        // replaces symbols and nothing else.
        EXPECT_EQ(withoutCards, original);
        EXPECT_EQ(mm().redactFor(r), r);
        // No hidden key may appear anywhere in the text that is sent.
        const std::string text = r.dump();
        std::size_t keyCount = 0;
        // Counts every quoted "key" in the text. A visible symbol contributes one, so a symbol
        // left in any other field would raise the count above the number of visible cards.
        for (std::size_t at = text.find("\"key\""); at != std::string::npos; at = text.find("\"key\"", at + 1)) ++keyCount;
        EXPECT_EQ(keyCount, c.visible.size());
    }
    EXPECT_TRUE(mm().isComplete(resigned));
    // The cards alone lack the rest of the state, so the result is an empty object; returning the
    // input would expose the whole deck.
    EXPECT_EQ(mm().redactFor(Json{{"cards", start["cards"]}}), Json::object());  // unreadable: nothing passes
}

TEST(MemoryMatchOnline, APreviewOnARedactedStateIsAlwaysAMiss) {
    const Json start = startGame("memory-match", {"a", "b"}, "4x4:numbers", "seed");
    const auto pairs = pairsOf(start);
    // Card 0 is face up and keeps its symbol, but its twin, card 1, has none in this copy.
    const Json seen = mm().redactFor(mm().applyMove(start, "a", card(pairs[0].first), 0));
    const Json preview = mm().applyMove(seen, "a", card(pairs[0].second), 0);
    EXPECT_EQ(preview["lastMismatch"], Json({pairs[0].first, pairs[0].second}));
    EXPECT_EQ(preview["matchedCount"], 0);
    // The preview passes the turn although the same two moves on the full state score a pair, so a
    // preview of a second card cannot settle the score or the turn.
    EXPECT_EQ(mm().currentPlayerId(preview), "b");
    const Json truth = mm().applyMove(mm().applyMove(start, "a", card(pairs[0].first), 0), "a", card(pairs[0].second), 0);
    EXPECT_EQ(truth["matchedCount"], 1);
}

TEST(MemoryMatchOnline, LeavingAGameOfThreeSkipsTheSeatUntilOneIsLeft) {
    const Json start = startGame("memory-match", {"a", "b", "c"}, "4x4:numbers", "seed");
    const auto pairs = pairsOf(start);
    Json s = mm().applyMove(start, "a", card(pairs[0].first), 0);
    s = mm().resign(s, "a");  // the player to move leaves in the middle of an attempt
    EXPECT_FALSE(mm().isComplete(s));
    EXPECT_EQ(s["leftPlayerIds"], Json({"a"}));
    // The leaver's open card is turned back; otherwise b's first card would complete an attempt
    // that a began.
    EXPECT_EQ(s["flipped"], Json::array());
    EXPECT_EQ(mm().currentPlayerId(s), "b");
    EXPECT_EQ(mm().resign(s, "a"), s);  // leaving twice changes nothing
    s = flipTwo(s, "b", pairs[1].first, pairs[2].first);
    EXPECT_EQ(mm().currentPlayerId(s), "c");
    // c can reuse the two cards b has just missed with, since a miss leaves both unmatched and
    // face down.
    s = flipTwo(s, "c", pairs[1].first, pairs[2].first);
    EXPECT_EQ(mm().currentPlayerId(s), "b");  // a's seat is skipped
    // c leaves on b's turn, and the last player left wins without having matched a pair.
    s = mm().resign(s, "c");
    EXPECT_TRUE(mm().isComplete(s));
    EXPECT_EQ(mm().outcome(s).winnerPlayerId, "b");
    // Seats are listed in the order they left.
    EXPECT_EQ(s["leftPlayerIds"], Json({"a", "c"}));
}

}  // namespace
}  // namespace quorvy::online
