/*
 * Holds the backgammon rules as free functions over a plain Board value, with White moving down
 * from 24 and Black moving up from 1. Move generation reads the board and apply changes it, so
 * callers generate first, apply one of those moves, then remove its die with useDie. The planner
 * runs that same loop on copies and ranks the resulting positions with evaluate. Signed point
 * counts are the shared convention: count turns them into per-side numbers for the rest of the
 * code.
 */
#include "games/board/backgammon/backgammon_rules.h"

#include <algorithm>

namespace quorvy::backgammon {

// The range check lets callers pass the bar and bear-off values 0 and 25 and get 0. A stored -3
// reads as 3 for Black and 0 for White.
int Board::count(int point, Side s) const {
    if (point < 1 || point > 24) return 0;
    const int v = points[static_cast<std::size_t>(point)];
    return s == Side::White ? std::max(0, v) : std::max(0, -v);
}

std::optional<Level> parseLevel(std::string_view text) {
    if (text == "easy") return Level::Easy;
    if (text == "medium") return Level::Medium;
    if (text == "hard") return Level::Hard;
    return std::nullopt;
}

std::string_view levelId(Level level) {
    switch (level) {
        case Level::Easy: return "easy";
        case Level::Medium: return "medium";
        case Level::Hard: return "hard";
    }
    // Reached only by a value outside the three enumerators.
    return "easy";
}

Board startBoard() {
    Board b;
    b.points[24] = 2;
    b.points[13] = 5;
    b.points[8] = 3;
    b.points[6] = 5;
    b.points[1] = -2;
    b.points[12] = -5;
    b.points[17] = -3;
    b.points[19] = -5;
    return b;
}

namespace {
// Pips needed to bear off, so both sides share one scale: Black on 19 is 25 - 19 = 6 away, like
// White on 6.
int distance(int point, Side side) { return side == Side::White ? point : 25 - point; }
bool inHome(int point, Side side) { return side == Side::White ? point <= 6 : point >= 19; }
int sign(Side side) { return side == Side::White ? 1 : -1; }
}  // namespace

int pips(const Board& board, Side side) {
    int total = 25 * board.bar(side);
    for (int p = 1; p <= 24; ++p) total += board.count(p, side) * distance(p, side);
    return total;
}

bool isBlocked(const Board& board, int point, Side side) { return board.count(point, other(side)) >= 2; }

// Borne-off checkers are not looked at, so a side with none left on the board counts as home.
bool allHome(const Board& board, Side side) {
    if (board.bar(side) > 0) return false;
    for (int p = 1; p <= 24; ++p) {
        if (board.count(p, side) > 0 && !inHome(p, side)) return false;
    }
    return true;
}

std::vector<Move> movesForDie(const Board& board, Side side, int die) {
    std::vector<Move> out;
    if (die < 1 || die > 6) return out;
    const Side foe = other(side);
    if (board.bar(side) > 0) {
        // White enters from the high end and Black from the low end: a 5 brings White to 20 and
        // Black to 5.
        const int to = side == Side::White ? 25 - die : die;
        if (!isBlocked(board, to, side)) {
            out.push_back({side == Side::White ? kWhiteBar : kBlackBar, to, die, board.count(to, foe) == 1, false});
        }
        return out;
    }
    const bool home = allHome(board, side);
    for (int p = 1; p <= 24; ++p) {
        if (board.count(p, side) == 0) continue;
        const int to = side == Side::White ? p - die : p + die;
        if (to >= 1 && to <= 24) {
            if (!isBlocked(board, to, side)) out.push_back({p, to, die, board.count(to, foe) == 1, false});
            continue;
        }
        // The target lies off the board here, so the move can only be a bear-off, which needs the
        // whole side at home.
        if (!home) continue;
        const int d = distance(p, side);
        bool farther = false;
        for (int q = 1; q <= 24 && !farther; ++q) {
            if (board.count(q, side) > 0 && distance(q, side) > d) farther = true;
        }
        // An exact die bears off regardless of the other checkers. A larger die needs this to be
        // the farthest checker: with White on 4 and 2, a 6 takes off the 4 but not the 2.
        if (d == die || (d < die && !farther)) {
            out.push_back({p, side == Side::White ? 0 : 25, die, false, true});
        }
    }
    return out;
}

std::vector<Move> legalMoves(const Board& board, Side side, const std::vector<int>& dice) {
    std::vector<Move> out;
    std::vector<int> seen;
    for (int d : dice) {
        // A double such as 4, 4, 4, 4 would otherwise list the same moves four times.
        if (std::find(seen.begin(), seen.end(), d) != seen.end()) continue;
        seen.push_back(d);
        for (const Move& m : movesForDie(board, side, d)) out.push_back(m);
    }
    return out;
}

void apply(Board& board, Side side, const Move& move) {
    const int s = sign(side);
    // The bar must be recognised before points is indexed, because White's bar value 25 lies one
    // past the end of the array.
    const bool fromBar = (side == Side::White && move.from == kWhiteBar) || (side == Side::Black && move.from == kBlackBar);
    if (fromBar) (side == Side::White ? board.barWhite : board.barBlack) -= 1;
    else board.points[static_cast<std::size_t>(move.from)] -= s;
    if (move.isBearOff) {
        (side == Side::White ? board.offWhite : board.offBlack) += 1;
        return;
    }
    int& target = board.points[static_cast<std::size_t>(move.to)];
    if (board.count(move.to, other(side)) == 1) {
        (side == Side::White ? board.barBlack : board.barWhite) += 1;
        // A hit replaces the lone enemy checker. Adding the sign instead would turn -1 into 0 and
        // lose the mover's checker.
        target = s;
    } else {
        target += s;
    }
}

bool hasWon(const Board& board, Side side) { return board.off(side) >= kCheckers; }

std::vector<int> diceToPlay(int d1, int d2) {
    if (d1 == d2) return {d1, d1, d1, d1};
    return {d1, d2};
}

// Erases one occurrence, so the rest of a double stays playable; a value not present leaves the
// dice as they are.
void useDie(std::vector<int>& dice, int value) {
    const auto it = std::find(dice.begin(), dice.end(), value);
    if (it != dice.end()) dice.erase(it);
}

// Higher is better for the given side. White at the start scores -167 + 0.3 * 167 = -116.9, plus 6
// for the 6-point and 3 each for 24, 13 and 8, giving -101.9.
double evaluate(const Board& board, Side side) {
    const Side foe = other(side);
    double score = -pips(board, side) + 0.3 * pips(board, foe) + 30.0 * board.off(side) + 18.0 * board.bar(foe) -
                   14.0 * board.bar(side);
    for (int p = 1; p <= 24; ++p) {
        const int n = board.count(p, side);
        if (n == 1) score -= 7;
        else if (n >= 2) score += inHome(p, side) ? 6 : 3;
    }
    return score;
}

namespace {

struct Best {
    double score = -1e18;
    std::vector<Move> moves;
    bool found = false;
};

// Depth-first search over every order of the dice. The path is shared and restored by pop_back,
// while board and dice are copied per branch; each step uses up one die, which bounds the depth.
void explore(const Board& board, Side side, std::vector<int> dice, std::vector<Move>& path, Best& best) {
    const std::vector<Move> moves = legalMoves(board, side, dice);
    if (moves.empty()) {
        // The 50 per move played favours sequences that use more dice: two moves add 100, one adds
        // 50.
        const double score = evaluate(board, side) + 50.0 * static_cast<double>(path.size());
        if (!best.found || score > best.score) {
            best = {score, path, true};
        }
        return;
    }
    for (const Move& m : moves) {
        Board next = board;
        apply(next, side, m);
        std::vector<int> rest = dice;
        useDie(rest, m.die);
        path.push_back(m);
        explore(next, side, rest, path, best);
        path.pop_back();
    }
}

}  // namespace

std::vector<Move> planTurn(const Board& board, Side side, const std::vector<int>& dice, Level level, const Random& random) {
    // Doubles are recognised by their four entries and take the greedy path below even at Hard,
    // avoiding a four-move search.
    const bool isDouble = dice.size() == 4;
    if (level == Level::Hard && !isDouble) {
        Best best;
        std::vector<Move> path;
        explore(board, side, dice, path, best);
        return best.moves;
    }
    std::vector<Move> plan;
    Board b = board;
    std::vector<int> left = dice;
    while (true) {
        std::vector<Move> moves;
        // Plays the first remaining die that has a move. A die blocked now is tried again on the
        // next pass, since the last move may have opened a point for it.
        for (int d : left) {
            moves = movesForDie(b, side, d);
            if (!moves.empty()) break;
        }
        if (moves.empty()) break;
        Move pick = moves.front();
        if (level == Level::Easy) {
            pick = moves[static_cast<std::size_t>(randomIndex(random, static_cast<int>(moves.size())))];
        } else {
            double bestScore = -1e18;
            for (const Move& m : moves) {
                Board next = b;
                apply(next, side, m);
                const double s = evaluate(next, side);
                // The strict comparison keeps the earliest of equally scored moves.
                if (s > bestScore) {
                    bestScore = s;
                    pick = m;
                }
            }
        }
        apply(b, side, pick);
        useDie(left, pick.die);
        plan.push_back(pick);
    }
    return plan;
}

}  // namespace quorvy::backgammon
