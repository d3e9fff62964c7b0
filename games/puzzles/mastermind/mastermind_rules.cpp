/*
 * Holds the game's tables and its rules as plain functions over a Round passed in by the caller.
 * Pegs enter the row through addPeg(), and submit() compares a full row with the code, moves it to
 * the history and reports how the game stands. Colours are integers from 0, shared by codes,
 * guesses and the colour table.
 */
#include "games/puzzles/mastermind/mastermind_rules.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace quorvy::mastermind {

// Built on first use and kept for the whole run, so references to entries stay valid. The first
// entry is also the fallback of findDifficulty().
const std::vector<Difficulty>& difficulties() {
    static const std::vector<Difficulty> table{
        {"easy", "Easy", "3 pegs · 5 colors · no repeats", 3, 5, false},
        {"medium", "Medium", "4 pegs · 6 colors · repeats", 4, 6, true},
        {"hard", "Hard", "5 pegs · 8 colors · repeats", 5, 8, true},
    };
    return table;
}

const Difficulty& findDifficulty(std::string_view id) {
    for (const Difficulty& d : difficulties())
        if (d.id == id) return d;
    return difficulties().front();
}

const std::vector<std::string_view>& colourHexes() {
    static const std::vector<std::string_view> colours{"#ef4444", "#3b82f6", "#22c55e", "#eab308",
                                                       "#a855f7", "#f97316", "#14b8a6", "#ec4899"};
    return colours;
}

// Exact matches are taken out first, then each colour counts as often as both sides still have it.
// Code 0 0 1 2 with guess 0 3 0 0 gives one exact; one 0 is left in the code and two in the guess,
// so partial is 1.
Feedback feedback(const Code& code, const Code& guess) {
    Feedback f;
    std::array<int, 8> codeLeft{}, guessLeft{};
    const std::size_t n = std::min(code.size(), guess.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (code[i] == guess[i]) {
            ++f.exact;
        } else {
            // Values outside the eight counters are skipped, since they would index past the
            // arrays.
            if (code[i] >= 0 && code[i] < 8) ++codeLeft[static_cast<std::size_t>(code[i])];
            if (guess[i] >= 0 && guess[i] < 8) ++guessLeft[static_cast<std::size_t>(guess[i])];
        }
    }
    for (std::size_t c = 0; c < codeLeft.size(); ++c) f.partial += std::min(codeLeft[c], guessLeft[c]);
    return f;
}

Code makeCode(const Difficulty& difficulty, const Random& random) {
    Code code;
    if (difficulty.repeats) {
        for (int i = 0; i < difficulty.pegs; ++i) code.push_back(randomIndex(random, difficulty.colours));
        return code;
    }
    std::vector<int> palette(static_cast<std::size_t>(difficulty.colours));
    std::iota(palette.begin(), palette.end(), 0);
    // Shuffles the whole palette and takes its front, so no colour repeats; this needs at least as
    // many colours as pegs. Index i itself can be drawn, which keeps the orders equally likely.
    for (int i = difficulty.colours - 1; i > 0; --i)
        std::swap(palette[static_cast<std::size_t>(i)], palette[static_cast<std::size_t>(randomIndex(random, i + 1))]);
    return {palette.begin(), palette.begin() + difficulty.pegs};
}

bool canAdd(const Difficulty& difficulty, const Code& row, int colour) {
    if (static_cast<int>(row.size()) >= difficulty.pegs || colour < 0 || colour >= difficulty.colours) return false;
    return difficulty.repeats || std::find(row.begin(), row.end(), colour) == row.end();
}

bool addPeg(Round& round, int colour) {
    if (!canAdd(round.difficulty, round.row, colour)) return false;
    round.row.push_back(colour);
    return true;
}

bool undoPeg(Round& round) {
    if (round.row.empty()) return false;
    round.row.pop_back();
    return true;
}

GuessResult submit(Round& round) {
    if (static_cast<int>(round.row.size()) != round.difficulty.pegs || static_cast<int>(round.history.size()) >= kMaxGuesses)
        return GuessResult::Refused;
    const Feedback pins = feedback(round.code, round.row);
    // Stores a copy of the row before it is cleared for the next guess.
    round.history.push_back({round.row, pins});
    round.row.clear();
    // Tested before the guess limit, so a correct last guess still wins.
    if (pins.exact == round.difficulty.pegs) return GuessResult::Cracked;
    if (static_cast<int>(round.history.size()) >= kMaxGuesses) return GuessResult::OutOfGuesses;
    return pins.exact > 0 ? GuessResult::SomeExact : GuessResult::NoExact;
}

// The floor of 50 matters for late wins: the tenth guess with three pegs gives 1 × 3 × 12 = 36,
// raised to 50.
int score(bool won, int guessesUsed, int pegs) { return won ? std::max(50, (11 - guessesUsed) * pegs * 12) : 0; }

int stars(bool won, int guessesUsed) {
    if (!won) return 0;
    return guessesUsed <= 4 ? 3 : guessesUsed <= 7 ? 2 : 1;
}

}  // namespace quorvy::mastermind
