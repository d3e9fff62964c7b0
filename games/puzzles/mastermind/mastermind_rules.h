#pragma once
// Mastermind rules without Qt: difficulties, secret codes, feedback pins, the guessing
// round, scoring and stars.

#include "framework/random/random_source.h"

#include <string_view>
#include <vector>

namespace quorvy::mastermind {

inline constexpr int kMaxGuesses = 10;

/// One difficulty: its id (also the solo variant key), texts, peg and colour counts, repeats.
struct Difficulty {
    std::string_view id;
    std::string_view label;
    std::string_view description;
    int pegs;
    int colours;
    bool repeats;
};

/// easy, medium and hard in menu order.
const std::vector<Difficulty>& difficulties();

/// The difficulty with this id, or easy when the id is unknown.
const Difficulty& findDifficulty(std::string_view id);

/// The eight peg colours as #rrggbb; a difficulty uses the first `colours` of them.
const std::vector<std::string_view>& colourHexes();

/// A row of colour indexes (a code or a guess).
using Code = std::vector<int>;

/// Right colour in the right place, and right colour in the wrong place.
struct Feedback {
    int exact = 0;
    int partial = 0;
    bool operator==(const Feedback&) const = default;
};

/// Exact matches, then the multiset overlap of the colours left (each code peg used once).
Feedback feedback(const Code& code, const Code& guess);

/// A secret code: uniform colours with repeats, else the first pegs of a shuffled palette.
Code makeCode(const Difficulty& difficulty, const Random& random);

/// Whether a colour may join a row: the row is not full, the colour exists, and without
/// repeats it is not in the row yet.
bool canAdd(const Difficulty& difficulty, const Code& row, int colour);

/// What a submitted guess did.
enum class GuessResult { Refused, Cracked, OutOfGuesses, SomeExact, NoExact };

/// One finished guess and its pins.
struct Turn {
    Code guess;
    Feedback pins;
};

/// A round of guessing against a fixed code.
struct Round {
    Difficulty difficulty;
    Code code;
    std::vector<Turn> history;
    Code row;
};

/// Adds a peg to the row when allowed; true when added.
bool addPeg(Round& round, int colour);

/// Takes the last peg off the row; false when the row is empty.
bool undoPeg(Round& round);

/// Checks a full row against the code, files it in the history and clears the row.
GuessResult submit(Round& round);

/// max(50, (11 − guesses)·pegs·12) on a win, 0 otherwise.
int score(bool won, int guessesUsed, int pegs);

/// On a win 3 for up to 4 guesses, 2 up to 7, else 1; 0 without a win.
int stars(bool won, int guessesUsed);

}  // namespace quorvy::mastermind
