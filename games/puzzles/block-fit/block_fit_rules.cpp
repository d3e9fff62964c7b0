/*
 * Keeps the rules of a run as free functions that work on a Run passed in by the caller, so the
 * Run holds the state they share. newRun fills the first Run; shift, rotate, stepDown and hardDrop
 * then try a changed copy of the block and store it only if collides finds it free. When a block
 * can fall no further, stepDown and hardDrop hand over to lockBlock, which alone changes the well,
 * score, lines and over. Once over is set, those four moves change nothing.
 */
#include "games/puzzles/block-fit/block_fit_rules.h"

#include <algorithm>

namespace quorvy::blockfit {

namespace {
// The rotation table, four states per type; types with fewer distinct states repeat them.
constexpr Shape kI0{{{0, 0}, {0, 1}, {0, 2}, {0, 3}}};
constexpr Shape kI1{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}};
constexpr Shape kO{{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};
constexpr Shape kT0{{{0, 0}, {0, 1}, {0, 2}, {1, 1}}};
constexpr Shape kT1{{{0, 1}, {1, 0}, {1, 1}, {2, 1}}};
constexpr Shape kT2{{{0, 1}, {1, 0}, {1, 1}, {1, 2}}};
constexpr Shape kT3{{{0, 0}, {1, 0}, {1, 1}, {2, 0}}};
constexpr Shape kS0{{{0, 1}, {0, 2}, {1, 0}, {1, 1}}};
constexpr Shape kS1{{{0, 0}, {1, 0}, {1, 1}, {2, 1}}};
constexpr Shape kZ0{{{0, 0}, {0, 1}, {1, 1}, {1, 2}}};
constexpr Shape kZ1{{{0, 1}, {1, 0}, {1, 1}, {2, 0}}};
constexpr Shape kJ0{{{0, 0}, {1, 0}, {1, 1}, {1, 2}}};
constexpr Shape kJ1{{{0, 0}, {0, 1}, {1, 0}, {2, 0}}};
constexpr Shape kJ2{{{0, 0}, {0, 1}, {0, 2}, {1, 2}}};
constexpr Shape kJ3{{{0, 1}, {1, 1}, {2, 0}, {2, 1}}};
constexpr Shape kL0{{{0, 2}, {1, 0}, {1, 1}, {1, 2}}};
constexpr Shape kL1{{{0, 0}, {1, 0}, {2, 0}, {2, 1}}};
constexpr Shape kL2{{{0, 0}, {0, 1}, {0, 2}, {1, 0}}};
constexpr Shape kL3{{{0, 0}, {0, 1}, {1, 1}, {2, 1}}};

// In every shape the smallest row and column offsets are 0, so a block's anchor is the top left
// corner of its bounding box and stays put when the block turns.
constexpr std::array<std::array<Shape, 4>, kTypes> kTable{{
    {kI0, kI1, kI0, kI1},
    {kO, kO, kO, kO},
    {kT0, kT1, kT2, kT3},
    {kS0, kS1, kS0, kS1},
    {kZ0, kZ1, kZ0, kZ1},
    {kJ0, kJ1, kJ2, kJ3},
    {kL0, kL1, kL2, kL3},
}};

constexpr std::array<std::string_view, kTypes> kColours{"#22d3ee", "#facc15", "#a855f7", "#22c55e",
                                                         "#ef4444", "#3b82f6", "#f97316"};

// Keeps table lookups in range: type -1 reads as 0 and type 9 as 6.
int clampType(int type) { return std::clamp(type, 0, kTypes - 1); }
}  // namespace

const Shape& shape(int type, int rotation) {
    // The remainder of a negative number is negative in C++, so 4 is added before the second one:
    // rotation -1 becomes 3.
    return kTable[static_cast<std::size_t>(clampType(type))][static_cast<std::size_t>(((rotation % 4) + 4) % 4)];
}

std::string_view typeColour(int type) { return kColours[static_cast<std::size_t>(clampType(type))]; }

Well emptyWell() {
    Well w;
    w.fill(-1);
    return w;
}

bool collides(const Well& well, const Block& block) {
    for (const auto& [dr, dc] : shape(block.type, block.rotation)) {
        const int r = block.row + dr;
        const int c = block.col + dc;
        if (c < 0 || c >= kCols || r >= kRows) return true;
        // The row test must come first, since a cell above the top would give a negative index.
        // The side walls still count up there.
        if (r >= 0 && well[static_cast<std::size_t>(r * kCols + c)] >= 0) return true;
    }
    return false;
}

// From 850 ms, level 11 gives 150 and level 12 would give 80, so it is held at 120. Levels below 1
// count as 1.
int gravityMs(int startMs, int level) { return std::max(120, startMs - (std::max(1, level) - 1) * 70); }

int clearPoints(int rows, int level) {
    static constexpr int kPoints[] = {0, 100, 300, 500, 800};
    // Guards the array index. No shape is taller than four rows, so one lock cannot clear more
    // than four.
    if (rows < 0 || rows > 4) return 0;
    return kPoints[rows] * level;
}

int stars(int score) { return score >= 2500 ? 3 : score >= 1200 ? 2 : score >= 400 ? 1 : 0; }

std::string_view endTitle(int score) {
    if (score >= 2500) return "Block legend!";
    if (score >= kWinScore) return "Nicely stacked!";
    return "The blocks won!";
}

const std::array<SpeedOption, 3>& speedOptions() {
    // Static storage keeps the pointers from findSpeed valid after the call.
    static const std::array<SpeedOption, 3> options{{
        {"easy", "Easy", "gentle start", 850},
        {"medium", "Medium", "brisk start", 600},
        {"hard", "Hard", "speedy start", 420},
    }};
    return options;
}

const SpeedOption* findSpeed(std::string_view id) {
    for (const SpeedOption& o : speedOptions())
        if (o.id == id) return &o;
    // An unknown id gives null, so callers must check before using the result.
    return nullptr;
}

Run newRun(const Random& random) {
    Run run;
    run.block = Block{randomIndex(random, kTypes), 0, kSpawnRow, kSpawnCol};
    run.nextType = randomIndex(random, kTypes);
    return run;
}

bool shift(Run& run, int dx) {
    if (run.over || (dx != -1 && dx != 1)) return false;
    Block moved = run.block;
    moved.col += dx;
    if (collides(run.well, moved)) return false;
    run.block = moved;
    return true;
}

bool rotate(Run& run) {
    if (run.over) return false;
    static constexpr int kKicks[] = {0, -1, 1, -2, 2};
    for (int kick : kKicks) {
        Block turned = run.block;
        turned.rotation = (turned.rotation + 1) % 4;
        turned.col += kick;
        if (!collides(run.well, turned)) {
            run.block = turned;
            return true;
        }
    }
    return false;
}

Lock lockBlock(Run& run, const Random& random) {
    Lock lock;
    for (const auto& [dr, dc] : shape(run.block.type, run.block.rotation)) {
        const int r = run.block.row + dr;
        const int c = run.block.col + dc;
        // Cells still above the top are dropped, not stored.
        if (r >= 0 && r < kRows && c >= 0 && c < kCols) run.well[static_cast<std::size_t>(r * kCols + c)] = run.block.type;
    }
    // Keep the rows that are not full, bottom up, then fill the top with empty rows.
    Well kept = emptyWell();
    // The write row moves up only when a row is kept. If row 17 is full and row 16 is not, row 16
    // lands in row 17.
    int write = kRows - 1;
    for (int r = kRows - 1; r >= 0; --r) {
        bool full = true;
        for (int c = 0; c < kCols && full; ++c) full = run.well[static_cast<std::size_t>(r * kCols + c)] >= 0;
        if (full) {
            ++lock.cleared;
            continue;
        }
        std::copy_n(run.well.begin() + r * kCols, kCols, kept.begin() + write * kCols);
        --write;
    }
    run.well = kept;
    if (lock.cleared > 0) {
        lock.points = clearPoints(lock.cleared, run.level());  // the level before these lines count
        run.score += lock.points;
        // With 6 lines, clearing two rows earns 300 at level 1, and the new total of 8 then makes
        // level 2.
        run.lines += lock.cleared;
    }
    run.block = Block{run.nextType, 0, kSpawnRow, kSpawnCol};
    run.nextType = randomIndex(random, kTypes);
    Block atTop = run.block;
    atTop.row = 0;
    if (collides(run.well, atTop)) {
        lock.over = true;
        run.over = true;
    }
    return lock;
}

Fall stepDown(Run& run, const Random& random) {
    Fall fall;
    if (run.over) return fall;
    Block lower = run.block;
    lower.row += 1;
    if (!collides(run.well, lower)) {
        run.block = lower;
        fall.moved = true;
        return fall;
    }
    fall.lock = lockBlock(run, random);
    return fall;
}

Lock hardDrop(Run& run, const Random& random) {
    if (run.over) return {};
    // Ends at the latest on the floor, which collides in any well.
    for (;;) {
        Block lower = run.block;
        lower.row += 1;
        if (collides(run.well, lower)) break;
        run.block = lower;
    }
    return lockBlock(run, random);
}

std::array<int, 4> blockCells(const Block& block) {
    std::array<int, 4> out{-1, -1, -1, -1};
    int i = 0;
    for (const auto& [dr, dc] : shape(block.type, block.rotation)) {
        const int r = block.row + dr;
        const int c = block.col + dc;
        // Cells outside the well stay in the result as -1, so callers must skip them: a new O at
        // the spawn position gives -1, -1, 4, 5.
        out[static_cast<std::size_t>(i++)] = r >= 0 && r < kRows && c >= 0 && c < kCols ? r * kCols + c : -1;
    }
    return out;
}

std::optional<int> twoPlayerWinner(int score0, int score1) {
    if (score0 == score1) return std::nullopt;
    return score0 > score1 ? 0 : 1;
}

}  // namespace quorvy::blockfit
