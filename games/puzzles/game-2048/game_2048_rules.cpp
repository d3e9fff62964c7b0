/*
 * Computes a 2048 run as plain functions on values: the caller holds the Run and passes in the
 * source of random numbers. play() is the step that joins the rest: move() reads each line from
 * the edge the tiles travel towards, slideLine() packs and merges it, and the results go back to
 * grid cells. Then spawn() adds a tile and canMove() decides whether the run is stuck. The
 * remaining functions read input or derive the look and the result of a run.
 */
#include "games/puzzles/game-2048/game_2048_rules.h"

#include <algorithm>
#include <cmath>

namespace quorvy::g2048 {

std::optional<Direction> parseDirection(std::string_view name) {
    if (name == "up" || name == "w") return Direction::Up;
    if (name == "down" || name == "s") return Direction::Down;
    if (name == "left" || name == "a") return Direction::Left;
    if (name == "right" || name == "d") return Direction::Right;
    return std::nullopt;
}

std::optional<Direction> swipeDirection(double dx, double dy) {
    // A NaN would pass the length test below, since comparing it gives false, and would come out
    // as a vertical swipe.
    if (!std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
    if (std::max(std::abs(dx), std::abs(dy)) < kSwipeMin) return std::nullopt;
    // Equal displacements fall through to the vertical axis: (30, 30) is Down.
    if (std::abs(dx) > std::abs(dy)) return dx > 0 ? Direction::Right : Direction::Left;
    return dy > 0 ? Direction::Down : Direction::Up;
}

LineSlide slideLine(const std::array<int, kSide>& line) {
    // The non-empty tiles with their positions, packed to the front.
    std::array<int, kSide> packed{};
    // Remembers where each packed tile stood. For 2 0 2 4, packed is 2 2 4 and at is 0 2 3; the
    // result is 4 4 0 0 with from 0 3, mergedFrom 2 in the first slot, and gain 4.
    std::array<int, kSide> at{};
    int n = 0;
    for (int i = 0; i < kSide; ++i)
        if (line[static_cast<std::size_t>(i)] != 0) {
            packed[static_cast<std::size_t>(n)] = line[static_cast<std::size_t>(i)];
            at[static_cast<std::size_t>(n)] = i;
            ++n;
        }
    LineSlide out;
    int write = 0;
    for (int i = 0; i < n; ++write) {
        const auto w = static_cast<std::size_t>(write);
        const auto k = static_cast<std::size_t>(i);
        // The bound keeps the last tile from being compared with the zero filler or read past the
        // end of the array.
        if (i + 1 < n && packed[k] == packed[k + 1]) {
            out.values[w] = packed[k] * 2;
            out.from[w] = at[k];
            out.mergedFrom[w] = at[k + 1];
            out.gain += out.values[w];
            i += 2;  // the merged tile is not looked at again in this move
        } else {
            out.values[w] = packed[k];
            out.from[w] = at[k];
            i += 1;
        }
    }
    return out;
}

namespace {
// The grid cell of position `i` (0 = front) of line `line` read in `direction`.
int cellOf(Direction direction, int line, int i) {
    switch (direction) {
        case Direction::Left: return line * kSide + i;
        case Direction::Right: return line * kSide + (kSide - 1 - i);
        case Direction::Up: return i * kSide + line;
        case Direction::Down: return (kSide - 1 - i) * kSide + line;
    }
    return 0;
}
}  // namespace

Move move(const Grid& grid, Direction direction) {
    Move out;
    // Move starts these arrays at 0, which is a real cell, so "no tile" has to be written
    // explicitly.
    out.from.fill(-1);
    out.mergedFrom.fill(-1);
    for (int line = 0; line < kSide; ++line) {
        std::array<int, kSide> values{};
        for (int i = 0; i < kSide; ++i) values[static_cast<std::size_t>(i)] = grid[static_cast<std::size_t>(cellOf(direction, line, i))];
        const LineSlide slid = slideLine(values);
        out.gain += slid.gain;
        for (int i = 0; i < kSide; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const auto cell = static_cast<std::size_t>(cellOf(direction, line, i));
            out.grid[cell] = slid.values[k];
            // slid.from counts positions within the line; the same direction and line turn it back
            // into a grid cell.
            if (slid.from[k] >= 0) out.from[cell] = cellOf(direction, line, slid.from[k]);
            if (slid.mergedFrom[k] >= 0) {
                out.mergedFrom[cell] = cellOf(direction, line, slid.mergedFrom[k]);
                out.merged = true;
            }
        }
    }
    // Comparing the grids is enough: a slide shifts an empty cell and a merge lowers the number of
    // tiles, so either one shows.
    out.changed = out.grid != grid;
    return out;
}

bool canMove(const Grid& grid) {
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            const int v = grid[static_cast<std::size_t>(r * kSide + c)];
            if (v == 0) return true;
            // Looking right and down covers each pair of neighbours once, from its left or upper
            // cell.
            if (c + 1 < kSide && grid[static_cast<std::size_t>(r * kSide + c + 1)] == v) return true;
            if (r + 1 < kSide && grid[static_cast<std::size_t>((r + 1) * kSide + c)] == v) return true;
        }
    return false;
}

int spawn(Grid& grid, const Random& random) {
    std::array<int, kCells> empty{};
    int n = 0;
    for (int i = 0; i < kCells; ++i)
        if (grid[static_cast<std::size_t>(i)] == 0) empty[static_cast<std::size_t>(n++)] = i;
    if (n == 0) return -1;
    // The cell is drawn before the value, so swapping these two lines would change the games a
    // seeded source produces.
    const int cell = empty[static_cast<std::size_t>(randomIndex(random, n))];
    grid[static_cast<std::size_t>(cell)] = random() < 0.9 ? 2 : 4;
    return cell;
}

int highestTile(const Grid& grid) { return *std::max_element(grid.begin(), grid.end()); }

int stars(bool reached, int score) {
    // The one-star limit is the same constant isWin() uses, so a won run has at least one star and
    // a lost run none.
    if (reached) return 3;
    if (score >= 8000) return 2;
    if (score >= kWinScore) return 1;
    return 0;
}

bool isWin(bool reached, int score) { return reached || score >= kWinScore; }

std::string_view endTitle(bool reached, EndCause cause) {
    if (reached) return "You made 2048!";
    return cause == EndCause::TimeUp ? "Time's up!" : "No moves left!";
}

TileStyle tileStyle(int value) {
    struct Entry { int value; std::string_view background; };
    static constexpr Entry table[] = {
        {2, "#eee4da"},   {4, "#ede0c8"},   {8, "#f2b179"},    {16, "#f59563"},   {32, "#f67c5f"},
        {64, "#f65e3b"},  {128, "#edcf72"}, {256, "#edcc61"},  {512, "#edc850"},  {1024, "#e4b942"},
        {2048, "#eab308"}, {4096, "#8b5cf6"}, {8192, "#7c3aed"},
    };
    TileStyle style{"#7c3aed", "#ffffff", 1.0};  // beyond 8192 the last colour holds
    for (const Entry& e : table)
        if (e.value == value) style.background = e.background;
    // Dark numbers for 2 and 4, white from 8 up.
    if (value < 8) style.ink = "#776e65";
    style.scale = value >= 1024 ? 0.72 : value >= 128 ? 0.85 : 1.0;
    return style;
}

const std::array<ModeOption, 2>& modeOptions() {
    // Static, so the returned reference stays valid after the call.
    static const std::array<ModeOption, 2> options{{
        {"classic", "Classic", "play until stuck"},
        {"timed", "Timed", "3 minutes on the clock"},
    }};
    return options;
}

Run newRun(const Random& random) {
    Run run;
    spawn(run.grid, random);
    spawn(run.grid, random);
    return run;
}

Turn play(Run& run, Direction direction, const Random& random) {
    Turn turn;
    turn.move = move(run.grid, direction);
    if (!turn.move.changed) {
        turn.stuck = !canMove(run.grid);
        return turn;
    }
    run.grid = turn.move.grid;
    run.score += turn.move.gain;
    // A free cell is certain here: a full grid can change only by a merge, which empties one.
    turn.spawned = spawn(run.grid, random);
    // The flag stays set for the rest of the run, so reachedNow is reported once, and play goes on
    // afterwards.
    if (!run.reached && highestTile(run.grid) >= kGoal) {
        run.reached = true;
        turn.reachedNow = true;
    }
    // Tested after the spawn, which may have filled the last empty cell.
    turn.stuck = !canMove(run.grid);
    return turn;
}

}  // namespace quorvy::g2048
