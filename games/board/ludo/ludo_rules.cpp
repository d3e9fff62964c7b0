/*
 * Computes what a die allows, what a move does to the tokens and where each token is drawn.
 * Positions are stored as progress relative to each seat, so tokens of different seats are
 * compared only after conversion to a shared track square. The rule functions take values and
 * return new ones; a local game changes through `roll`, then `playMove` or `passTurn`, which clear
 * the die and hand on the turn. The text helpers at the end build message lines from a name and a
 * seat or die.
 */
#include "games/board/ludo/ludo_rules.h"

#include "framework/session/session_rules.h"

#include <algorithm>

namespace quorvy::ludo {

Tokens baseTokens() { return {kBase, kBase, kBase, kBase}; }

// Adding the player count before the second remainder keeps negative seats in range: −1 becomes 3,
// so square 39.
int startSquare(int seat) { return ((seat % kMaxPlayers + kMaxPlayers) % kMaxPlayers) * 13; }

// Seat 2 at progress 50 is on 26 + 50 = 76, which wraps to square 24. Square 25, just before its
// start, is one this seat never reaches, because 51 already belongs to the home column.
std::optional<int> trackSquare(int seat, int progress) {
    if (progress < 0 || progress > kLastTrackProgress) return std::nullopt;
    return (startSquare(seat) + progress) % kTrackSquares;
}

bool isSafeSquare(int square) {
    return std::find(kSafeSquares.begin(), kSafeSquares.end(), square) != kSafeSquares.end();
}

namespace {

bool validSeat(const Seats& seats, int seat) { return seat >= 0 && seat < static_cast<int>(seats.size()); }

// True when a token of another seat stands on this track square.
bool opponentOn(const Seats& seats, int seat, int square) {
    for (int other = 0; other < static_cast<int>(seats.size()); ++other) {
        if (other == seat) continue;
        for (int progress : seats[static_cast<std::size_t>(other)]) {
            // Tokens off the track yield an empty optional, which never equals a plain square
            // number.
            if (trackSquare(other, progress) == square) return true;
        }
    }
    return false;
}

}  // namespace

std::vector<Move> legalMoves(const Seats& seats, int seat, int die) {
    std::vector<Move> moves;
    if (!validSeat(seats, seat) || die < 1 || die > 6) return moves;
    const Tokens& tokens = seats[static_cast<std::size_t>(seat)];
    for (int token = 0; token < kTokensPerPlayer; ++token) {
        const int from = tokens[static_cast<std::size_t>(token)];
        if (from == kHome) continue;
        Move move;
        move.token = token;
        move.from = from;
        if (from == kBase) {
            if (die != kSix) continue;
            move.to = 0;  // the start square is safe: leaving base never captures
        } else {
            move.to = from + die;
            if (move.to > kHome) continue;
            const auto square = trackSquare(seat, move.to);
            // An empty square means home column or home; testing it first keeps the dereferences
            // valid.
            move.captures = square && !isSafeSquare(*square) && opponentOn(seats, seat, *square);
        }
        move.finishes = move.to == kHome;
        moves.push_back(move);
    }
    return moves;
}

// Places the token at `move.to` without checking legality, so callers must pass a move from
// `legalMoves`. Captures are worked out again from the board; the `captures` flag is not read. A
// bad seat or token index returns the seats unchanged.
MoveResult applyMove(const Seats& seats, int seat, const Move& move) {
    MoveResult result;
    result.seats = seats;
    if (!validSeat(seats, seat) || move.token < 0 || move.token >= kTokensPerPlayer) return result;
    result.seats[static_cast<std::size_t>(seat)][static_cast<std::size_t>(move.token)] = move.to;
    result.finished = move.to == kHome;
    const auto square = trackSquare(seat, move.to);
    // This return also guards the comparison below: two empty optionals compare equal, so without
    // it a move into the home column would count every off-track token of the other seats as
    // captured.
    if (!square || isSafeSquare(*square)) return result;
    for (int other = 0; other < static_cast<int>(seats.size()); ++other) {
        if (other == seat) continue;
        Tokens& tokens = result.seats[static_cast<std::size_t>(other)];
        for (int token = 0; token < kTokensPerPlayer; ++token) {
            if (trackSquare(other, tokens[static_cast<std::size_t>(token)]) == square) {
                tokens[static_cast<std::size_t>(token)] = kBase;
                result.captured.push_back({other, token});
            }
        }
    }
    return result;
}

std::vector<int> walk(int from, int to) {
    std::vector<int> steps;
    if (from == kBase) {
        steps.push_back(to);
        return steps;
    }
    for (int p = from + 1; p <= to; ++p) steps.push_back(p);
    return steps;
}

bool hasWon(const Tokens& tokens) { return tokensHome(tokens) == kTokensPerPlayer; }

int tokensHome(const Tokens& tokens) {
    return static_cast<int>(std::count(tokens.begin(), tokens.end(), kHome));
}

int nextSeat(const Seats& seats, int current) {
    const int count = static_cast<int>(seats.size());
    if (count == 0) return current;
    // Starts one seat on and stops on coming back to `current`; the step limit ends the loop even
    // when `current` is not a valid seat.
    for (int step = 1; step <= count; ++step) {
        const int seat = ((current + step) % count + count) % count;
        if (seat == current) break;
        if (!hasWon(seats[static_cast<std::size_t>(seat)])) return seat;
    }
    return current;
}

int roboChoice(const std::vector<Move>& moves) {
    if (moves.empty()) return -1;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (moves[i].captures) return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (moves[i].finishes) return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (moves[i].leavesBase()) return static_cast<int>(i);
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < moves.size(); ++i) {
        if (moves[i].from > moves[best].from) best = i;
    }
    return static_cast<int>(best);
}

// ---------------------------------------------------------------------------------------------
// Geometry

SeatColour seatColour(int seat) {
    static constexpr SeatColour kColours[] = {
        {"Red", "#ef4444"}, {"Green", "#22c55e"}, {"Yellow", "#eab308"}, {"Blue", "#3b82f6"}};
    return kColours[(seat % kMaxPlayers + kMaxPlayers) % kMaxPlayers];
}

namespace {

// Row and column of each square, indexed by square number and listed in walking order. Changing
// the order moves the start and safe squares too. Inner corners are diagonal steps, such as {6, 5}
// to {5, 6}.
constexpr std::array<std::array<int, 2>, kTrackSquares> kTrack = {{
    {6, 1},  {6, 2},  {6, 3},  {6, 4},  {6, 5},  {5, 6},  {4, 6},  {3, 6},  {2, 6},  {1, 6},  {0, 6},
    {0, 7},  {0, 8},  {1, 8},  {2, 8},  {3, 8},  {4, 8},  {5, 8},  {6, 9},  {6, 10}, {6, 11}, {6, 12},
    {6, 13}, {6, 14}, {7, 14}, {8, 14}, {8, 13}, {8, 12}, {8, 11}, {8, 10}, {8, 9},  {9, 8},  {10, 8},
    {11, 8}, {12, 8}, {13, 8}, {14, 8}, {14, 7}, {14, 6}, {13, 6}, {12, 6}, {11, 6}, {10, 6}, {9, 6},
    {8, 5},  {8, 4},  {8, 3},  {8, 2},  {8, 1},  {8, 0},  {7, 0},  {6, 0},
}};

}  // namespace

GridPoint trackCell(int square) {
    const auto& cell = kTrack[static_cast<std::size_t>(((square % kTrackSquares) + kTrackSquares) % kTrackSquares)];
    return {static_cast<double>(cell[0]), static_cast<double>(cell[1])};
}

// Each column runs from the edge towards the centre: seat 0 moves right along row 7, seat 1 down
// column 7, seat 2 left and seat 3 up.
GridPoint homeColumnCell(int seat, int step) {
    step = std::clamp(step, 0, 4);
    switch ((seat % kMaxPlayers + kMaxPlayers) % kMaxPlayers) {
        case 0: return {7, static_cast<double>(1 + step)};
        case 1: return {static_cast<double>(1 + step), 7};
        case 2: return {7, static_cast<double>(13 - step)};
        default: return {static_cast<double>(13 - step), 7};
    }
}

GridPoint baseSpot(int seat, int token) {
    static constexpr double kNear[] = {1.5, 3.5};
    static constexpr double kFar[] = {10.5, 12.5};
    const int s = (seat % kMaxPlayers + kMaxPlayers) % kMaxPlayers;
    const int t = std::clamp(token, 0, kTokensPerPlayer - 1);
    // Seats go clockwise from the top left, so 0 and 1 share the upper rows, and 0 and 3 the left
    // columns. Seat 2, token 2 uses row index 1 and column index 0: (12.5, 10.5).
    const double* rows = (s == 0 || s == 1) ? kNear : kFar;
    const double* columns = (s == 0 || s == 3) ? kNear : kFar;
    return {rows[t / 2], columns[t % 2]};
}

GridPoint tokenPoint(int seat, int token, int progress) {
    if (progress <= kBase) return baseSpot(seat, token);
    if (progress >= kHome) return kCentre;
    if (progress >= kFirstHomeColumnProgress) return homeColumnCell(seat, progress - kFirstHomeColumnProgress);
    // The checks above leave 0..50, where `trackSquare` has a value.
    return trackCell(*trackSquare(seat, progress));
}

// ---------------------------------------------------------------------------------------------
// Local game flow

LocalGame newLocalGame(int players) {
    LocalGame game;
    game.seats.assign(static_cast<std::size_t>(std::clamp(players, kMinPlayers, kMaxPlayers)), baseTokens());
    return game;
}

std::vector<Move> roll(LocalGame& game, int die) {
    if (game.winner) return {};
    // The die stays recorded even when no move results; the caller then has to use `passTurn`.
    game.die = die;
    return legalMoves(game.seats, game.current, die);
}

std::optional<TurnResult> playMove(LocalGame& game, const Move& move) {
    if (game.winner || !game.die) return std::nullopt;
    const std::vector<Move> legal = legalMoves(game.seats, game.current, *game.die);
    // Equality covers every field, so a move with the right squares but a stale `captures` flag is
    // refused.
    if (std::find(legal.begin(), legal.end(), move) == legal.end()) return std::nullopt;
    MoveResult result = applyMove(game.seats, game.current, move);
    game.seats = std::move(result.seats);
    TurnResult turn;
    turn.captured = std::move(result.captured);
    // The value is kept for the six check below; clearing the stored die stops the same roll being
    // played twice.
    const int die = *game.die;
    game.die.reset();
    // Checked before the turn passes, so `current` stays on the winner, and a winning 6 gives no
    // extra turn.
    if (hasWon(game.seats[static_cast<std::size_t>(game.current)])) {
        game.winner = game.current;
        turn.won = true;
        return turn;
    }
    turn.extraTurn = die == kSix;
    if (!turn.extraTurn) game.current = nextSeat(game.seats, game.current);
    return turn;
}

void passTurn(LocalGame& game) {
    game.die.reset();
    if (!game.winner) game.current = nextSeat(game.seats, game.current);
}

// ---------------------------------------------------------------------------------------------
// Messages

namespace {

std::string colourOf(int seat) { return std::string(seatColour(seat).name); }

}  // namespace

std::string startMessage(std::string_view name, int seat) {
    return std::string(name) + " (" + colourOf(seat) + ") starts!";
}

std::string turnMessage(std::string_view name, int seat) {
    return quorvy::turnLabel(name) + " (" + colourOf(seat) + ")";
}

std::string extraTurnMessage(std::string_view name, int seat) {
    return std::string(name) + " (" + colourOf(seat) + ") — extra turn!";
}

std::string noMovesMessage(std::string_view name, int die) {
    return std::string(name) + " rolled " + std::to_string(die) + " — no moves!";
}

std::string pickTokenMessage(std::string_view name, int die) {
    return std::string(name) + ": pick a token to move " + std::to_string(die);
}

std::string winMessage(std::string_view name) { return std::string(name) + " wins! 🎉"; }

}  // namespace quorvy::ludo
