#pragma once
// Ludo rules as values and pure functions, shared by the local screen and the online rule set:
// token progress, the shared track and its safe squares, legal moves for a die, captures,
// finishing, the order of play, the board geometry on a 15 × 15 grid, Robo's choice and the
// turn flow of a local game (where only a 6 gives another turn).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::ludo {

inline constexpr int kTokensPerPlayer = 4;
inline constexpr int kMinPlayers = 2;
inline constexpr int kMaxPlayers = 4;

/// Token progress: −1 in base, 0..50 on the shared track counted from the seat's start square,
/// 51..55 in the seat's home column, 56 home.
inline constexpr int kBase = -1;
inline constexpr int kLastTrackProgress = 50;
inline constexpr int kFirstHomeColumnProgress = 51;
inline constexpr int kHome = 56;
/// The roll that brings a token out of base (and, locally, gives another turn).
inline constexpr int kSix = 6;

/// Squares on the shared track (0..51).
inline constexpr int kTrackSquares = 52;
/// Start squares and the square 8 steps after each.
inline constexpr std::array<int, 8> kSafeSquares = {0, 8, 13, 21, 26, 34, 39, 47};

/// The progress of a seat's four tokens.
using Tokens = std::array<int, kTokensPerPlayer>;
/// Every seat's tokens, in seat order.
using Seats = std::vector<Tokens>;

/// All four tokens in base.
Tokens baseTokens();

/// The seat's start square: 0, 13, 26 or 39.
int startSquare(int seat);

/// The shared-track square of a token at this progress, or nothing off the track (base, home
/// column, home).
std::optional<int> trackSquare(int seat, int progress);

bool isSafeSquare(int square);

/// A possible move of one token.
struct Move {
    int token = 0;
    int from = kBase;
    int to = 0;
    bool captures = false;  ///< it lands on an unsafe track square holding another seat's token
    bool finishes = false;  ///< it reaches home

    bool leavesBase() const { return from == kBase; }
    bool operator==(const Move&) const = default;
};

/// The seat's legal moves for a die, in token order: a token at home has none; a token in base
/// moves only on a 6, to progress 0 (its start square is safe, so never a capture); any other
/// token moves die steps unless that passes home (an exact roll is needed to reach 56).
std::vector<Move> legalMoves(const Seats& seats, int seat, int die);

/// A token sent back to base by a capture.
struct Captured {
    int seat = 0;
    int token = 0;
    bool operator==(const Captured&) const = default;
};

struct MoveResult {
    Seats seats;
    std::vector<Captured> captured;  ///< every other seat's token on the landing square
    bool finished = false;
};

/// The seats after the move: the token takes its new progress; when it lands on an unsafe track
/// square every token of every other seat there goes back to base (own tokens may share a square).
MoveResult applyMove(const Seats& seats, int seat, const Move& move);

/// The progress values a token passes through on its way, ending with `to` (from base: just 0).
std::vector<int> walk(int from, int to);

/// True when all four tokens are home.
bool hasWon(const Tokens& tokens);
/// Tokens already home.
int tokensHome(const Tokens& tokens);

/// The first seat after `current`, going round, whose tokens are not all home; `current` itself
/// when there is none.
int nextSeat(const Seats& seats, int current);

/// Robo's pick among legal moves (an index; −1 when there are none): the first capture, else the
/// first that finishes, else the first that leaves base, else the most advanced token (largest
/// `from`, the first on ties).
int roboChoice(const std::vector<Move>& moves);

// ---------------------------------------------------------------------------------------------
// Seats and board geometry

struct SeatColour {
    std::string_view name;  ///< "Red", "Green", "Yellow", "Blue"
    std::string_view hex;   ///< "#ef4444", "#22c55e", "#eab308", "#3b82f6"
};
SeatColour seatColour(int seat);

/// A point on the 15 × 15 grid (row and column from 0 at the top left); cells are centred at
/// whole numbers + 0.5 when drawn, and base spots fall between cells.
struct GridPoint {
    double row = 0;
    double column = 0;
    bool operator==(const GridPoint&) const = default;
};

inline constexpr int kGridSize = 15;
inline constexpr GridPoint kCentre{7, 7};

/// The cell of a shared-track square (0..51).
GridPoint trackCell(int square);
/// The cell of a seat's home column; `step` 0..4 for progress 51..55.
GridPoint homeColumnCell(int seat, int step);
/// Where a seat's token waits in base.
GridPoint baseSpot(int seat, int token);
/// Where a token with this progress stands: its base spot, track cell, home column cell or the
/// centre.
GridPoint tokenPoint(int seat, int token, int progress);

// ---------------------------------------------------------------------------------------------
// Local game flow

/// Pauses of the local game, in milliseconds.
inline constexpr int kComputerRollDelayMs = 900;  ///< from the start of Robo's turn to its roll
inline constexpr int kComputerMoveDelayMs = 700;  ///< from Robo's roll to its move
inline constexpr int kOnlyMoveDelayMs = 450;      ///< before a human's only move plays itself
inline constexpr int kNoMovePassDelayMs = 900;    ///< before a roll with no move passes the turn

/// A local game: every seat's tokens, the seat to move, the die once rolled and the winner.
struct LocalGame {
    Seats seats;
    int current = 0;
    std::optional<int> die;
    std::optional<int> winner;

    bool operator==(const LocalGame&) const = default;
};

/// All tokens in base, seat 0 to move. Players are clamped to 2..4.
LocalGame newLocalGame(int players);

/// Records the roll and returns the moves it allows (empty: the turn will pass).
std::vector<Move> roll(LocalGame& game, int die);

/// What a played move did.
struct TurnResult {
    std::vector<Captured> captured;
    bool won = false;
    bool extraTurn = false;  ///< a 6: the same seat rolls again
};

/// Plays one of the current legal moves: the winner is recorded when all four tokens are home;
/// otherwise the turn stays after a 6 and passes to the next seat after anything else. The die
/// is cleared. Nothing when the move is not legal for the roll or the game is over.
std::optional<TurnResult> playMove(LocalGame& game, const Move& move);

/// Passes the turn after a roll with no move (even a 6); the die is cleared.
void passTurn(LocalGame& game);

// ---------------------------------------------------------------------------------------------
// The message line of the local game

/// "{name} ({colour}) starts!"
std::string startMessage(std::string_view name, int seat);
/// The turn label for the name followed by the colour: "Mia's turn (Green)".
std::string turnMessage(std::string_view name, int seat);
/// "{name} ({colour}) — extra turn!"
std::string extraTurnMessage(std::string_view name, int seat);
/// "{name} rolled {die} — no moves!"
std::string noMovesMessage(std::string_view name, int die);
/// "{name}: pick a token to move {die}"
std::string pickTokenMessage(std::string_view name, int die);
/// "{name} wins! 🎉"
std::string winMessage(std::string_view name);

}  // namespace quorvy::ludo
