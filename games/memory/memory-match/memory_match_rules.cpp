/*
 * Plays a pair-matching card game as plain functions over a Game value, with no timer or screen. A
 * deck from dealDeck goes into newGame; flip then turns cards and locks the board on the second,
 * and resolvePair unlocks it. The caller must therefore call resolvePair after each PairUp, when
 * it chooses, and can then ask isOver. An empty score list means solo, which decides turns, card
 * ownership and whether there can be a winner.
 */
#include "games/memory/memory-match/memory_match_rules.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quorvy::memorymatch {

namespace {

template <class T>
void shuffle(std::vector<T>& items, const Random& random) {
    // The bound i + 1 lets an item stay where it is. Empty and one-item lists skip the loop.
    for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i) std::swap(items[i], items[randomIndex(random, i + 1)]);
}

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

std::vector<Card> dealDeck(const Theme& theme, int pairs, const Random& random) {
    std::vector<Symbol> pool = theme.symbols;
    shuffle(pool, random);
    // A theme with too few symbols gives a smaller deck: 10 symbols for 18 pairs deal 20 cards.
    pairs = std::clamp(pairs, 0, static_cast<int>(pool.size()));
    std::vector<Symbol> doubled;
    doubled.reserve(static_cast<size_t>(pairs) * 2);
    for (int i = 0; i < pairs; ++i) {
        doubled.push_back(pool[i]);
        doubled.push_back(pool[i]);
    }
    shuffle(doubled, random);
    std::vector<Card> deck;
    deck.reserve(doubled.size());
    // Ids are given after the last shuffle, so flip can use them as indexes.
    for (size_t i = 0; i < doubled.size(); ++i) deck.push_back({static_cast<int>(i), std::move(doubled[i]), false, -1});
    return deck;
}

Game newGame(std::vector<Card> deck, int players) {
    Game g;
    g.cards = std::move(deck);
    if (players >= 2) g.scores.assign(static_cast<size_t>(players), 0);
    return g;
}

FlipResult flip(Game& game, int cardId) {
    if (game.locked || game.faceUp.size() >= 2) return FlipResult::Ignored;
    // Must come before the next check, which indexes the deck.
    if (cardId < 0 || cardId >= static_cast<int>(game.cards.size())) return FlipResult::Ignored;
    if (game.cards[cardId].matched || contains(game.faceUp, cardId)) return FlipResult::Ignored;
    game.faceUp.push_back(cardId);
    if (game.faceUp.size() == 1) return FlipResult::FirstUp;
    game.moves += 1;
    game.locked = true;
    return FlipResult::PairUp;
}

bool pairMatches(const Game& game) {
    return game.faceUp.size() == 2 && game.cards[game.faceUp[0]].symbol.key == game.cards[game.faceUp[1]].symbol.key;
}

Resolution resolvePair(Game& game) {
    if (game.faceUp.size() != 2) return Resolution::None;
    // Read before faceUp is cleared, because pairMatches needs both ids.
    const bool match = pairMatches(game);
    if (match) {
        for (int id : game.faceUp) {
            game.cards[id].matched = true;
            game.cards[id].matchedBy = game.multi() ? game.currentPlayer : -1;
        }
        if (game.multi()) game.scores[game.currentPlayer] += 1;
    } else if (game.multi()) {
        game.currentPlayer = (game.currentPlayer + 1) % static_cast<int>(game.scores.size());
    }
    game.faceUp.clear();
    game.locked = false;
    return match ? Resolution::Match : Resolution::Miss;
}

int matchedPairs(const Game& game) {
    const auto n = std::count_if(game.cards.begin(), game.cards.end(), [](const Card& c) { return c.matched; });
    return static_cast<int>(n / 2);
}

bool isOver(const Game& game) {
    // all_of is true for an empty range, so an empty deck is ruled out first.
    return !game.cards.empty() && std::all_of(game.cards.begin(), game.cards.end(), [](const Card& c) { return c.matched; });
}

std::optional<int> winner(const Game& game) {
    if (!game.multi()) return std::nullopt;
    const auto top = std::max_element(game.scores.begin(), game.scores.end());
    // Scores 3, 5, 5 give no winner; 3, 5, 1 give index 1.
    if (std::count(game.scores.begin(), game.scores.end(), *top) > 1) return std::nullopt;
    return static_cast<int>(top - game.scores.begin());
}

int soloScore(int pairs, int moves, int seconds) {
    if (pairs <= 0) return 0;
    const double p = pairs;
    // 8 pairs in 12 moves and 48 seconds give 400 + 200 = 600, times 8 = 4800.
    const double accuracy = 600.0 * p / std::max(moves, pairs);
    const double speed = 400.0 * std::max(0.0, 1.0 - seconds / (12.0 * p));
    // Halves round up, as everywhere in the product's scores.
    return static_cast<int>(std::floor(accuracy + speed + 0.5)) * pairs;
}

int soloStars(int pairs, int moves) {
    // With 8 pairs, 12 moves earn three stars, 17 two and 18 one.
    if (moves <= 1.5 * pairs) return 3;
    if (moves <= 2.2 * pairs) return 2;
    return 1;
}

}  // namespace quorvy::memorymatch
