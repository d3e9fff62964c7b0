// Memory Match rules: the theme lists, dealing, turning and resolving pairs, turns,
// the end of a round and the solo score.

#include "games/memory/memory-match/memory_match_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace quorvy;
using namespace quorvy::memorymatch;

namespace {

// A deck laid out in the given key order, for rounds whose layout the test must know.
std::vector<Card> deckOf(const std::vector<std::string>& keys) {
    // Card ids follow the deck position and every card starts unmatched with owner -1, as in a
    // fresh deal. The key doubles as the display text, since these rounds only compare keys.
    std::vector<Card> deck;
    for (size_t i = 0; i < keys.size(); ++i) deck.push_back({static_cast<int>(i), {keys[i], keys[i], {}, {}}, false, -1});
    return deck;
}

// A random source that yields the same number on every draw, so a shuffle's outcome can be worked
// out by hand.
Random constant(double value) {
    return [value] { return value; };
}

}  // namespace

TEST(MemoryMatchThemes, EveryThemeHas32DistinctSymbolsInPoolOrder) {
    // This has to be an ASSERT: the loop below indexes themes() up to 4, which would read past the
    // end of a shorter list.
    ASSERT_EQ(themes().size(), 5u);
    const std::vector<std::string> ids{"animals", "numbers", "shapes", "flags", "emojis"};
    const std::vector<std::string> labels{"Animals", "Numbers", "Shapes", "Flags", "Emojis"};
    for (size_t i = 0; i < ids.size(); ++i) {
        const Theme& t = themes()[i];
        EXPECT_EQ(t.id, ids[i]);
        EXPECT_EQ(t.label, labels[i]);
        // Stops the test on a wrong size, because the spot checks further down read fixed
        // positions such as symbols[17].
        ASSERT_EQ(t.symbols.size(), static_cast<size_t>(kSymbolsPerTheme)) << t.id;
        std::set<std::string> keys;
        for (const Symbol& s : t.symbols) keys.insert(s.key);
        // The set drops repeats, so the sizes agree only if all 32 keys differ. Matching goes by
        // key, so two symbols sharing one could pair with each other's cards.
        EXPECT_EQ(keys.size(), t.symbols.size()) << t.id << " has a repeated key";
    }
    const Theme& animals = themeById("animals");
    EXPECT_EQ(animals.symbols.front().display, "🐶");
    EXPECT_EQ(animals.symbols[17].key, "🐿");
    EXPECT_EQ(animals.symbols.back().key, "🦈");
    const Theme& numbers = themeById("numbers");
    EXPECT_EQ(numbers.symbols.front().key, "n1");
    EXPECT_EQ(numbers.symbols.back().display, "32");
    const Theme& shapes = themeById("shapes");
    EXPECT_EQ(shapes.symbols.front().key, "circle-#ef4444");
    // Shapes run through all eight forms before the colour changes, so a symbol sits at 8 × colour
    // + form. Index 7 is the last form in the first colour, index 8 the first form in the second,
    // and the final entry is 8 × 3 + 7 = 31.
    EXPECT_EQ(shapes.symbols[7].key, "cross-#ef4444");
    EXPECT_EQ(shapes.symbols[8].key, "circle-#3b82f6");
    EXPECT_EQ(shapes.symbols.back().shape, "cross");
    EXPECT_EQ(shapes.symbols.back().color, "#f59e0b");
    EXPECT_EQ(shapes.symbols.back().display, "");
    const Theme& flags = themeById("flags");
    EXPECT_EQ(flags.symbols.front().key, "🇮🇳");
    EXPECT_EQ(flags.symbols[2].display, "🇬🇧");
    EXPECT_EQ(flags.symbols.back().key, "🇸🇬");
    const Theme& emojis = themeById("emojis");
    EXPECT_EQ(emojis.symbols.front().key, "😀");
    EXPECT_EQ(emojis.symbols[14].key, "⚽");
    EXPECT_EQ(emojis.symbols.back().key, "💎");
    // An id that no theme has gives the first theme rather than an error.
    EXPECT_EQ(themeById("dinosaurs").id, "animals");
    EXPECT_EQ(flagEmoji("us"), "🇺🇸");
    // One character that is not a letter empties the whole result, although the U before it is a
    // valid letter.
    EXPECT_EQ(flagEmoji("U1"), "");
}

TEST(MemoryMatchThemes, GridsAndFallback) {
    struct Case { const char* id; int cols, rows, pairs; const char* label; const char* description; };
    // The last two rows use an unknown and an empty id; both must give the full 4x4 entry, texts
    // included.
    const Case cases[] = {{"4x4", 4, 4, 8, "4 × 4", "8 pairs · easy"},
                          {"6x6", 6, 6, 18, "6 × 6", "18 pairs · medium"},
                          {"8x8", 8, 8, 32, "8 × 8", "32 pairs · hard"},
                          {"5x5", 4, 4, 8, "4 × 4", "8 pairs · easy"},
                          {"", 4, 4, 8, "4 × 4", "8 pairs · easy"}};
    for (const Case& c : cases) {
        const Grid& g = gridById(c.id);
        EXPECT_EQ(g.cols, c.cols) << c.id;
        EXPECT_EQ(g.rows, c.rows) << c.id;
        EXPECT_EQ(g.pairs(), c.pairs) << c.id;
        EXPECT_EQ(g.label, c.label) << c.id;
        EXPECT_EQ(g.description, c.description) << c.id;
    }
}

TEST(MemoryMatchDeal, EverySymbolExactlyTwiceOnEveryGridAndTheme) {
    for (const Grid& grid : grids())
        for (const Theme& theme : themes())
            for (std::uint64_t seed : {1u, 2u, 99u}) {
                // Three seeds per grid and theme, so the checks below do not rest on one lucky
                // order.
                const auto deck = dealDeck(theme, grid.pairs(), seededRandom(seed));
                ASSERT_EQ(deck.size(), static_cast<size_t>(grid.cols * grid.rows)) << grid.id << " " << theme.id;
                std::map<std::string, int> counts;
                for (size_t i = 0; i < deck.size(); ++i) {
                    // Ids number the positions after the shuffle, so they reveal nothing about
                    // which cards belong together.
                    EXPECT_EQ(deck[i].id, static_cast<int>(i));
                    EXPECT_FALSE(deck[i].matched);
                    EXPECT_EQ(deck[i].matchedBy, -1);
                    counts[deck[i].symbol.key] += 1;
                }
                // The number of distinct keys and the count of two for each must hold together.
                // Either alone would let through a deck with a missing symbol or with one dealt
                // four times.
                EXPECT_EQ(counts.size(), static_cast<size_t>(grid.pairs()));
                for (const auto& [key, n] : counts) {
                    EXPECT_EQ(n, 2) << key;
                    const bool inTheme = std::any_of(theme.symbols.begin(), theme.symbols.end(), [&](const Symbol& s) { return s.key == key; });
                    EXPECT_TRUE(inTheme) << key;
                }
            }
}

TEST(MemoryMatchDeal, SeededShufflesReplayAndFollowTheDealingOrder) {
    const Theme& numbers = themeById("numbers");
    auto keys = [](const std::vector<Card>& deck) {
        std::vector<std::string> out;
        for (const Card& c : deck) out.push_back(c.symbol.key);
        return out;
    };
    // Each call gets its own generator. Sharing one would continue its sequence, and the second
    // deck would differ from the first.
    EXPECT_EQ(keys(dealDeck(numbers, 8, seededRandom(5))), keys(dealDeck(numbers, 8, seededRandom(5))));
    EXPECT_NE(keys(dealDeck(numbers, 8, seededRandom(5))), keys(dealDeck(numbers, 8, seededRandom(6))));
    // Always drawing the lowest partner, and always the highest, pin the order of the two
    // Fisher–Yates passes (last index down) and the doubling in place.
    EXPECT_EQ(keys(dealDeck(numbers, 3, constant(0.0))), (std::vector<std::string>{"n2", "n3", "n3", "n4", "n4", "n2"}));
    // With 0.0 each step swaps with index 0, which turns the list left by one: the pool then
    // begins n2, n3, n4, and the doubled n2 n2 n3 n3 n4 n4 becomes n2 n3 n3 n4 n4 n2. With 0.999
    // each step picks the last index itself, so both passes leave the order as it was.
    EXPECT_EQ(keys(dealDeck(numbers, 3, constant(0.999))), (std::vector<std::string>{"n1", "n1", "n2", "n2", "n3", "n3"}));
    // A 32-pair deal uses the whole pool.
    std::set<std::string> all;
    for (const Card& c : dealDeck(numbers, 32, seededRandom(3))) all.insert(c.symbol.key);
    // 64 cards shrink to 32 keys only if no symbol is left out.
    EXPECT_EQ(all.size(), 32u);
}

TEST(MemoryMatchTurns, IgnoredTurnsChangeNothing) {
    // Cards 0 and 2 are a pair, as are 1 and 3, so turning 0 and 1 is a miss and turning 0 and 2 a
    // match.
    Game g = newGame(deckOf({"a", "b", "a", "b"}), 2);
    // -1 and 4 lie just outside the four valid indexes, 0 to 3.
    EXPECT_EQ(flip(g, -1), FlipResult::Ignored);
    EXPECT_EQ(flip(g, 4), FlipResult::Ignored);
    EXPECT_EQ(flip(g, 0), FlipResult::FirstUp);
    EXPECT_EQ(flip(g, 0), FlipResult::Ignored) << "a card already face up";
    // The first card alone does not count as a move; the counter rises when the second one turns.
    EXPECT_EQ(g.moves, 0);
    EXPECT_EQ(flip(g, 1), FlipResult::PairUp);
    EXPECT_EQ(g.moves, 1) << "a move is one pair turned";
    EXPECT_TRUE(g.locked);
    EXPECT_FALSE(pairMatches(g));
    EXPECT_EQ(flip(g, 2), FlipResult::Ignored) << "a third card while two are up";
    // The refused third card must not enter the list, which still holds the waiting pair in the
    // order it was turned.
    EXPECT_EQ(g.faceUp, (std::vector<int>{0, 1}));
    EXPECT_EQ(resolvePair(g), Resolution::Miss);
    // A repeated call reports None, so a caller that resolves twice can tell that the second call
    // had no pair to work on.
    EXPECT_EQ(resolvePair(g), Resolution::None) << "nothing left to resolve";
    EXPECT_FALSE(g.locked);
    EXPECT_TRUE(g.faceUp.empty());
    ASSERT_EQ(flip(g, 0), FlipResult::FirstUp);
    ASSERT_EQ(flip(g, 2), FlipResult::PairUp);
    EXPECT_EQ(resolvePair(g), Resolution::Match);
    EXPECT_EQ(flip(g, 0), FlipResult::Ignored) << "a matched card";
    // The miss and the match count one move each; the refused flips add nothing.
    EXPECT_EQ(g.moves, 2);
}

TEST(MemoryMatchTurns, AMatchKeepsTheTurnAndAMissPassesIt) {
    // Two cards to turn, with the result, the seat to play and all the scores expected after
    // resolving them.
    struct Step { int a, b; Resolution result; int playerAfter; std::vector<int> scores; };
    // Three players; deck a b c a b c.
    const std::vector<Step> steps{
        {0, 1, Resolution::Miss, 1, {0, 0, 0}},
        {0, 3, Resolution::Match, 1, {0, 1, 0}},
        {1, 2, Resolution::Miss, 2, {0, 1, 0}},
        {1, 4, Resolution::Match, 2, {0, 1, 1}},
    };
    Game g = newGame(deckOf({"a", "b", "c", "a", "b", "c"}), 3);
    for (const Step& s : steps) {
        // The seat is saved before resolving, because a miss moves currentPlayer on and the owner
        // of a match must be the one who turned it.
        const int player = g.currentPlayer;
        ASSERT_EQ(flip(g, s.a), FlipResult::FirstUp);
        ASSERT_EQ(flip(g, s.b), FlipResult::PairUp);
        EXPECT_EQ(resolvePair(g), s.result);
        EXPECT_EQ(g.currentPlayer, s.playerAfter);
        EXPECT_EQ(g.scores, s.scores);
        if (s.result == Resolution::Match) {
            EXPECT_EQ(g.cards[s.a].matchedBy, player);
            EXPECT_EQ(g.cards[s.b].matchedBy, player);
        } else {
            EXPECT_FALSE(g.cards[s.a].matched);
        }
    }
    ASSERT_EQ(flip(g, 2), FlipResult::FirstUp);
    // The refused card leaves card 2 face up, so turning card 5 further down still completes the c
    // pair.
    ASSERT_EQ(flip(g, 0), FlipResult::Ignored) << "a matched card";
    EXPECT_FALSE(isOver(g));
    // The a and b pairs are taken and c is still open, so two of three pairs are matched and the
    // round goes on.
    EXPECT_EQ(matchedPairs(g), 2);
    EXPECT_EQ(winner(g), std::nullopt) << "0–1–1 is a tie";
    ASSERT_EQ(flip(g, 5), FlipResult::PairUp);
    EXPECT_EQ(resolvePair(g), Resolution::Match);
    EXPECT_TRUE(isOver(g)) << "the last pair ends the round";
    EXPECT_EQ(g.scores, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(winner(g), 2);

    // The turn wraps from the last seat to the first.
    Game wrap = newGame(deckOf({"a", "b", "a", "b"}), 2);
    // The seat is set by hand so that a single miss is enough to test the step from the last seat,
    // 1, back to 0.
    wrap.currentPlayer = 1;
    flip(wrap, 0);
    flip(wrap, 1);
    resolvePair(wrap);
    EXPECT_EQ(wrap.currentPlayer, 0);

    // Solo: no turns, no owner on matched cards.
    Game solo = newGame(deckOf({"a", "b", "b", "a"}), 1);
    // Cards 0 and 1 are a miss and must leave the only seat in place; cards 0 and 3 then match.
    flip(solo, 0);
    flip(solo, 1);
    resolvePair(solo);
    EXPECT_EQ(solo.currentPlayer, 0);
    flip(solo, 0);
    flip(solo, 3);
    resolvePair(solo);
    EXPECT_EQ(solo.cards[0].matchedBy, -1);
    EXPECT_FALSE(solo.multi());
    // A lone player is never reported as winner, even after taking a pair.
    EXPECT_EQ(winner(solo), std::nullopt);
}

TEST(MemoryMatchEnd, WinnerIsTheSingleTopScorer) {
    struct Case { std::vector<int> scores; std::optional<int> winner; };
    // A shared top score gives no winner wherever the tied seats are: 2, 3, 3, 0 is a tie between
    // seats 1 and 2. The expected value is a seat index, not a score.
    const Case cases[] = {{{4, 4}, std::nullopt}, {{5, 3}, 0}, {{1, 6, 1}, 1}, {{2, 3, 3, 0}, std::nullopt}, {{0, 0, 0, 8}, 3}};
    for (const Case& c : cases) {
        // The deck can stay empty because the scores are filled in directly; only the seat count
        // matters here.
        Game g = newGame({}, static_cast<int>(c.scores.size()));
        g.scores = c.scores;
        EXPECT_EQ(winner(g), c.winner);
    }
}

TEST(MemoryMatchScore, FormulaAndStars) {
    struct Case { int pairs, moves, seconds, score, stars; };
    // The scores fit pairs × round(600 × pairs / moves + bonus), where the bonus falls from 400 at
    // once to 0 at 12 seconds per pair. For 18 pairs in 28 moves and 0 seconds that is 385.71 +
    // 400, rounded to 786, times 18 = 14148. Rounding comes before the multiplication. Three stars
    // last through 1.5 moves per pair (12, 27, 48), and the rows sit on both sides of each limit.
    const Case cases[] = {
        {8, 8, 30, 7000, 3},     // round(600 + 275) × 8
        {8, 20, 120, 1920, 1},   // 240 × 8, no time bonus
        {8, 8, 0, 8000, 3},      // perfect and instant
        {8, 8, 3, 7904, 3},      // 987.5 rounds up
        {8, 8, 96, 4800, 3},     // 12 s per pair: the bonus is gone
        {8, 8, 500, 4800, 3},    // ... and never negative
        {8, 12, 96, 3200, 3},
        {8, 13, 96, 2952, 2},    // round(369.23) × 8
        {8, 17, 96, 2256, 2},
        {8, 18, 96, 2136, 1},
        {18, 18, 216, 10800, 3}, // perfect: the full 600 × P
        {18, 27, 0, 14400, 3},
        {18, 28, 0, 14148, 2},
        {18, 39, 0, 12186, 2},
        {18, 40, 0, 12060, 1},
        {32, 32, 384, 19200, 3},
        {32, 48, 192, 19200, 3},
        {32, 49, 192, 18944, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(soloScore(c.pairs, c.moves, c.seconds), c.score) << c.pairs << "/" << c.moves << "/" << c.seconds;
        // Stars depend on pairs and moves alone, so a slow perfect round still earns three.
        EXPECT_EQ(soloStars(c.pairs, c.moves), c.stars) << c.pairs << "/" << c.moves;
    }
}
