#pragma once
// The online rule sets: one pure, deterministic description per online game that the server
// (authoritative: creates states, validates and applies moves, decides the end) and the program
// (checks a move before sending it, shows it at once, knows whose turn it is) both run.
//
// States and moves travel as JSON, so the interface works on nlohmann::json records with the
// field names the two sides exchange. Every operation is a pure function of its arguments:
// nothing is mutated, and the time ("now", wall-clock ms) is passed in by the caller.
//
// How the two sides use it:
//   server:  parseMove → validateMove → applyMove → isComplete/outcome → redactFor (every state
//            that leaves the server, the final one included); for chess, claimExpiry(state,
//            serverNow) before validating a move and from its flag timer.
//   program: validateMove on the latest server state with its own member id, then applyMove to
//            show the move at once; currentPlayerId of the shown state decides whose turn it is.
//            Ludo states arrive without their seed, so a roll cannot be previewed (applyMove
//            leaves the state as it is) and the program waits for the server's state.
//
// State records (null stands for "none"):
//   tic-tac-toe   board[9] (null|"X"|"O"), playerIds, turnIndex, moveCount, winningLine[3]|null,
//                 winnerPlayerId, isDraw, isComplete
//   connect-four  board[42] (null|"red"|"yellow", row 0 at the top), playerIds, turnIndex,
//                 moveCount, lastDrop {row,column}|null, winningLine[4]|null, winnerPlayerId,
//                 isDraw, isComplete
//   memory-match  cards[{id, symbol {key,display[,shape,color]}|null, matched, matchedBy}],
//                 gridId, theme, playerIds, turnIndex, flipped[], lastMismatch[2]|null,
//                 scores{}, attempts{}, matchedCount, pairCount, winnerPlayerId, isDraw,
//                 isComplete [, leftPlayerIds[] once a player has left a game of three or more]
//   ludo          players[{playerId, tokens[4]}], playerIds, turnIndex, die|null, rollCursor,
//                 consecutiveSixes, lastCaptured, finishedOrder[], seed (server only),
//                 winnerPlayerId, isDraw, isComplete [, leftPlayerIds[]]
//   chess         clock {control (time control id), remainingMs {w,b}, turnStartedAt|null,
//                 flaggedColor null|"w"|"b"}, board[64] (null|{type,color}), turn "w"|"b",
//                 castling {wk,wq,bk,bq}, epTarget|null, playerIds, turnIndex, moveCount,
//                 halfmoveClock, positionCounts {key: n}, lastMove {from,to,promotion|null,
//                 isEnPassant,isCastle}|null, capturedPieces["p",...], status, drawReason|null,
//                 winnerPlayerId, isDraw, isComplete
// Move records: {index} · {column} · {cardId} · {kind:"roll"} | {kind:"move",tokenIndex} ·
//               {from,to[,promotion "q"|"r"|"b"|"n"]}.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::online {

using Json = nlohmann::json;

/// Rejection texts shared by every rule set, tested first and in this order.
inline constexpr std::string_view kGameFinished = "This game has already finished.";
inline constexpr std::string_view kNotYourTurn = "It is not your turn.";
/// A move record that parseMove does not accept (only reached when a caller skipped parseMove).
inline constexpr std::string_view kMoveUnreadable = "That move could not be read.";
/// A state record that is not a state of this game (a corrupt stored state, a wrong game).
inline constexpr std::string_view kStateUnreadable = "This game could not be read.";

/// The answer of validateMove: ok, or a sentence for the player.
struct Validation {
    bool ok = true;
    std::string reason;

    static Validation accept() { return {}; }
    static Validation reject(std::string_view why) { return {false, std::string(why)}; }
    bool operator==(const Validation&) const = default;
};

/// How a game ended (or stands): the winner, the draw flag and every player's score.
struct Outcome {
    std::optional<std::string> winnerPlayerId;
    bool isDraw = false;
    std::map<std::string, int> scores;
    bool operator==(const Outcome&) const = default;
};

/// One online game's rules. Implementations are stateless singletons (see findRuleSet).
class RuleSet {
public:
    virtual ~RuleSet() = default;

    /// The catalogue id ("tic-tac-toe", "connect-four", "memory-match", "ludo", "chess").
    virtual std::string_view gameId() const = 0;
    virtual int minPlayers() const = 0;
    virtual int maxPlayers() const = 0;
    /// The accepted variant keys, and the default among them.
    virtual const std::vector<std::string>& variants() const = 0;
    virtual std::string_view defaultVariant() const = 0;
    /// True for one of variants().
    bool isVariant(std::string_view key) const;

    /// The move record read from untrusted input, with only its own fields; none when the value
    /// is not an object, a numeric field is not an integer or out of range, or a field is missing.
    virtual std::optional<Json> parseMove(const Json& raw) const = 0;

    /// The first state: `playerIds` in seat order, `seed` for the games with chance. None when
    /// the player count is outside minPlayers..maxPlayers or the ids are empty or repeated.
    virtual std::optional<Json> createInitialState(const std::vector<std::string>& playerIds,
                                                   std::string_view variant, std::string_view seed) const = 0;

    /// Ok, or the first reason the move is refused: the game has finished, it is not the
    /// player's turn, then the game's own reasons in their order.
    virtual Validation validateMove(const Json& state, std::string_view playerId, const Json& move) const = 0;

    /// The state after the move, made at `nowMs` (only chess reads the time). A move that
    /// validateMove refuses returns the state unchanged. The input is never changed.
    virtual Json applyMove(const Json& state, std::string_view playerId, const Json& move,
                           std::int64_t nowMs) const = 0;

    /// The player to move, or none when the game is complete (or the state is unreadable).
    virtual std::optional<std::string> currentPlayerId(const Json& state) const = 0;
    /// The state's `isComplete` (false when it has none).
    bool isComplete(const Json& state) const;
    /// Winner, draw flag and scores of the state.
    virtual Outcome outcome(const Json& state) const = 0;
    /// The state as players may see it; the same for every player.
    virtual Json redactFor(const Json& state) const { return state; }
    /// Chess: the finished state when the side to move has run out of time at `nowMs`, else none.
    virtual std::optional<Json> claimExpiry(const Json& state, std::int64_t nowMs) const;

    /// The state after `playerId` resigns or leaves. With two players left in the game the
    /// other one wins and the game is complete; in a game of three or more (Ludo, Memory Match)
    /// the player is added to `leftPlayerIds`, is skipped from then on and cannot win, and the
    /// game completes once at most one player is still in it. A complete game, or a player not
    /// in it, returns the state unchanged.
    virtual Json resign(const Json& state, std::string_view playerId) const = 0;
};

/// The five rule sets in registry order: tic-tac-toe, connect-four, memory-match, ludo, chess.
const std::vector<const RuleSet*>& ruleSets();
/// The rule set of a game id, or nullptr for a game without online play.
const RuleSet* findRuleSet(std::string_view gameId);

}  // namespace quorvy::online
