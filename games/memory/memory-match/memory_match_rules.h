#pragma once
// Memory Match rules without any screen: dealing, turning cards, matching, turns,
// the end of a round and the solo score. The delays between turning a pair and
// resolving it belong to whoever drives these rules (the screen's timer, the server).

#include "framework/random/random_source.h"
#include "games/memory/memory-match/memory_match_themes.h"

#include <optional>
#include <vector>

namespace quorvy::memorymatch {

/// One card of a dealt deck; `id` is its position in the deck.
struct Card {
    int id = 0;
    Symbol symbol;
    bool matched = false;
    int matchedBy = -1;  ///< the player who matched it in a multi-player round, else -1
};

/// A round in progress: the deck, the face-up unmatched cards, the lock while a pair
/// waits to be resolved, the move count and, with several players, the turn and scores.
struct Game {
    std::vector<Card> cards;
    std::vector<int> faceUp;
    bool locked = false;
    int moves = 0;
    int currentPlayer = 0;
    std::vector<int> scores;  ///< pairs per player; empty in a solo round
    bool multi() const { return !scores.empty(); }
};

/// What turning a card did.
enum class FlipResult { Ignored, FirstUp, PairUp };

/// How a turned pair was resolved.
enum class Resolution { None, Match, Miss };

/// Deals a deck: the theme's symbols shuffled, the first `pairs` kept and doubled in place,
/// then shuffled again (Fisher–Yates from the last index down), numbered in deck order.
std::vector<Card> dealDeck(const Theme& theme, int pairs, const Random& random);

/// A fresh round over a dealt deck; `players` 0 or 1 is solo, 2 to 4 take turns.
Game newGame(std::vector<Card> deck, int players);

/// Turns a card face up. Ignored when the board is locked, two cards are up, the card is
/// already up or matched, or the id is out of range. The second card counts a move and
/// locks the board until resolvePair.
FlipResult flip(Game& game, int cardId);

/// True when the two face-up cards carry the same symbol key.
bool pairMatches(const Game& game);

/// Settles the two face-up cards: a match stays open (scored to the current player, who
/// keeps the turn); a miss turns them back and passes the turn. Unlocks the board.
Resolution resolvePair(Game& game);

/// Pairs matched so far.
int matchedPairs(const Game& game);

/// True when every card is matched.
bool isOver(const Game& game);

/// The single top scorer of a multi-player round, or none on a tie (or in solo).
std::optional<int> winner(const Game& game);

/// Solo score: round(600·P/max(M,P) + 400·max(0, 1 − T/(12·P))) × P for P pairs, M moves, T seconds.
int soloScore(int pairs, int moves, int seconds);

/// Solo stars: 3 up to 1.5·P moves, 2 up to 2.2·P, else 1.
int soloStars(int pairs, int moves);

}  // namespace quorvy::memorymatch
