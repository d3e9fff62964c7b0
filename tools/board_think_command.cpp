// quorvy-tools connect-four-think and checkers-think: run the computer opponent of Connect Four
// or Checkers on a given position, print the move it picks and every candidate's score, and
// report on standard error how long each think took (slowest and average over --repeat runs).
//
//   connect-four-think [--board 42 cells of . r y, top row first] [--as red|yellow]
//                      [--level easy|medium|hard] [--seed S] [--repeat N]
//   checkers-think [--board 64 squares of . r R b B, top row first] [--side red|black]
//                  [--level easy|medium|hard] [--seed S] [--repeat N]

#include "games/board/checkers/checkers_ai.h"
#include "games/board/connect-four/connect_four_ai.h"
#include "tools/tool_registry.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Runs a board game's computer opponent on a position given as text and times it. Both commands
// follow one path: the shared flags are read first, the board string is checked and turned into
// the game's own board, and the move choice is then repeated under a stopwatch with one random
// source. The chosen move and the candidate scores go to standard output, while the timing summary
// goes to standard error. Input that fails a check ends the command with exit code 2 before any
// thinking starts.
std::optional<std::uint64_t> parseNumber(const std::string& text, std::uint64_t min, std::uint64_t max) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // For an unsigned type from_chars accepts no sign and skips no spaces, and it stops quietly at
    // the first foreign character. The ptr test therefore turns down text such as 12x, where value
    // is already 12, and ec catches numbers too large for 64 bits.
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

struct Timing {
    double slowest = 0;
    double total = 0;
    int runs = 0;
    void add(double ms) {
        slowest = std::max(slowest, ms);
        total += ms;
        ++runs;
    }
    void report(const char* name) const {
        // With no runs there is no average to give, and the division below would be by zero.
        if (runs == 0) return;
        std::cerr << name << ": " << runs << " run(s), slowest " << slowest << " ms, average " << total / runs << " ms\n";
    }
};

template <typename F>
double timed(F&& f) {
    // A steady clock is not moved by changes to the system time, so the difference cannot come out
    // negative.
    const auto started = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

struct Common {
    std::string level;
    std::uint64_t seed = 1;
    int repeat = 1;
};

std::optional<Common> readCommon(const quorvy::tools::Args& args, const char* name) {
    Common c;
    c.level = quorvy::tools::flagValue(args, "--level", "hard");
    const auto seed = parseNumber(quorvy::tools::flagValue(args, "--seed", "1"), 0, UINT64_MAX);
    const auto repeat = parseNumber(quorvy::tools::flagValue(args, "--repeat", "1"), 1, 1000);
    if (!seed || !repeat) {
        std::cerr << name << ": --seed must be a whole number and --repeat 1 to 1000\n";
        return std::nullopt;
    }
    c.seed = *seed;
    // parseNumber has capped the value at 1000, so the cast loses nothing, and the minimum of 1
    // means the think loops run at least once.
    c.repeat = static_cast<int>(*repeat);
    return c;
}

int runConnectFour(const quorvy::tools::Args& args) {
    using namespace quorvy::connectfour;
    const auto common = readCommon(args, "connect-four-think");
    if (!common) return 2;
    const auto level = parseLevel(common->level);
    const std::string cells = quorvy::tools::flagValue(args, "--board", std::string(kCellCount, '.'));
    // The exact length matters because the loop below uses each character's index as the board
    // index. The level is tested here as well, which is what allows *level to be read later.
    if (!level || cells.size() != static_cast<std::size_t>(kCellCount) ||
        cells.find_first_not_of(".ry") != std::string::npos) {
        std::cerr << "connect-four-think: --board takes 42 cells of . r y and --level easy, medium or hard\n";
        return 2;
    }
    Board board{};
    int red = 0;
    int yellow = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        board[i] = cells[i] == 'r' ? Disc::Red : (cells[i] == 'y' ? Disc::Yellow : Disc::None);
        red += cells[i] == 'r';
        yellow += cells[i] == 'y';
    }
    // Without --as the side with fewer discs moves, and red moves on a tie: 4 red and 3 yellow
    // give yellow, an empty board gives red.
    const std::string as = quorvy::tools::flagValue(args, "--as", red > yellow ? "yellow" : "red");
    const auto disc = parseDisc(as);
    if (!disc) {
        std::cerr << "connect-four-think: --as takes red or yellow\n";
        return 2;
    }
    if (evaluate(board).isOver()) {
        std::cerr << "connect-four-think: the round on this board is already over\n";
        return 2;
    }
    const Random random = seededRandom(common->seed);
    Timing timing;
    std::optional<int> column;
    // Each run overwrites column, so the move printed below is the one from the last run.
    for (int i = 0; i < common->repeat; ++i) timing.add(timed([&] { column = chooseMove(board, *disc, *level, random); }));
    std::cout << "column " << (column ? std::to_string(*column) : "none") << "\n";
    // The scores come from a separate call outside the timed runs. It receives neither the level
    // nor the random source, so --level does not change what it is asked.
    for (const ColumnScore& s : scoreColumns(board, *disc)) std::cout << "  " << s.column << ": " << s.score << "\n";
    timing.report("connect-four-think");
    return 0;
}

int runCheckers(const quorvy::tools::Args& args) {
    using namespace quorvy::checkers;
    const auto common = readCommon(args, "checkers-think");
    if (!common) return 2;
    const auto level = parseLevel(common->level);
    std::string start;
    // The start position is spelled in the same letters --board takes, so the default passes
    // through the same checks and conversion as a typed board.
    for (Square s : startBoard()) start += s == Square::RedMan ? 'r' : (s == Square::BlackMan ? 'b' : '.');
    const std::string squares = quorvy::tools::flagValue(args, "--board", start);
    const std::string sideText = quorvy::tools::flagValue(args, "--side", "black");
    if (!level || squares.size() != static_cast<std::size_t>(kSquareCount) ||
        squares.find_first_not_of(".rRbB") != std::string::npos || (sideText != "red" && sideText != "black")) {
        std::cerr << "checkers-think: --board takes 64 squares of . r R b B, --side red or black, "
                     "--level easy, medium or hard\n";
        return 2;
    }
    Board board{};
    for (std::size_t i = 0; i < squares.size(); ++i) {
        const char ch = squares[i];
        // Pieces are accepted on dark squares only, so a board string shifted by one square is
        // reported with the square's name instead of being played.
        if (ch != '.' && !isDark(static_cast<int>(i))) {
            std::cerr << "checkers-think: a piece stands on the light square " << squareName(static_cast<int>(i)) << "\n";
            return 2;
        }
        board[i] = ch == 'r' ? Square::RedMan
                 : ch == 'R' ? Square::RedKing
                 : ch == 'b' ? Square::BlackMan
                 : ch == 'B' ? Square::BlackKing
                             : Square::Empty;
    }
    const Game game = gameFrom(board, sideText == "red" ? Side::Red : Side::Black);
    const Random random = seededRandom(common->seed);
    Timing timing;
    std::optional<Move> move;
    for (int i = 0; i < common->repeat; ++i) timing.add(timed([&] { move = chooseMove(game, *level, random); }));
    auto text = [](const Move& m) {
        // A move is its start square followed by each landing in path order, so a capture with two
        // landings reads as from, x, first landing, x, second landing.
        std::string t = squareName(m.from);
        for (int landing : m.path) t += (m.isCapture() ? "x" : "-") + squareName(landing);
        return t;
    };
    std::cout << "move " << (move ? text(*move) : "none") << "\n";
    // Unlike the Connect Four scores, these are searched to the depth of the chosen level, so
    // --level can change them.
    for (const ScoredMove& s : scoreMoves(game, levelDepth(*level))) std::cout << "  " << text(s.move) << ": " << s.score << "\n";
    timing.report("checkers-think");
    return 0;
}

}  // namespace

QUORVY_TOOL("connect-four-think",
            "Connect Four computer on a position: --board CELLS --as red|yellow --level L --seed S --repeat N",
            runConnectFour);
QUORVY_TOOL("checkers-think",
            "Checkers computer on a position: --board SQUARES --side red|black --level L --seed S --repeat N",
            runCheckers);
