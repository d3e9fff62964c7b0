#pragma once
// Fraction Frenzy: exact fractions, the pools, the distractor picker and the six puzzle kinds.
// Values are compared by integer cross-multiplication, never in floating point. No Qt here.

#include "framework/quiz/quiz_question.h"
#include "framework/random/random_source.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::fractions {

enum class Difficulty { Easy, Medium, Hard };

/// "easy", "medium" or "hard" (also the variant key).
const char* difficultyId(Difficulty difficulty);
/// The difficulty with this id; anything unknown is easy.
Difficulty parseDifficulty(std::string_view id);

/// n/d with positive parts, kept as written (2/4 stays 2/4 until reduced).
struct Fraction {
    int n = 0;
    int d = 1;

    bool operator==(const Fraction&) const = default;
};

/// "{n}/{d}".
std::string text(Fraction f);
/// Both parts divided by their greatest common divisor.
Fraction reduced(Fraction f);
/// −1, 0 or 1 as a is smaller than, equal to or larger than b in value (a.n·b.d against b.n·a.d).
int compareValues(Fraction a, Fraction b);
inline bool sameValue(Fraction a, Fraction b) { return compareValues(a, b) == 0; }

/// Proper fractions 1 ≤ n < d for d from 2 to `maxDenominator`, unreduced, by d then n.
std::vector<Fraction> pool(int maxDenominator);
/// The members of pool(12) already in lowest terms.
std::vector<Fraction> reducedPool12();

/// Up to three wrong choices, all in lowest terms: the candidates in shuffled order, then pool 12
/// in shuffled order; a fraction is kept when its reduced text is new and its value is not the
/// answer's value.
std::vector<std::string> pickDistractors(Fraction answerValue, const std::string& answerText,
                                         const std::vector<Fraction>& candidates, const Random& random);

enum class Kind { Compare, Picture, Simplify, Equivalent, Add, Subtract };

/// "compare", "picture", "simplify", "equivalent", "add" or "subtract".
const char* kindName(Kind kind);

/// One puzzle as the quiz shows it, with the kind it came from.
struct Puzzle {
    Kind kind = Kind::Compare;
    quiz::QuizQuestion question;
};

/// A fresh puzzle of the given kind.
Puzzle makePuzzle(Kind kind, const Random& random);
/// The kind for one uniform draw r in [0, 1): easy compare/picture, medium simplify/equivalent/compare,
/// hard add/subtract/simplify.
Kind kindFor(Difficulty difficulty, double r);
/// A fresh puzzle of the difficulty's mix.
Puzzle makePuzzle(Difficulty difficulty, const Random& random);

/// The value a choice text stands for ("5/4" → 5/4); nothing for anything else.
std::optional<Fraction> parseFraction(std::string_view text);

/// Hands out the puzzles of one round so that none is shown twice in it.
class PuzzleDeck {
public:
    Puzzle next(Difficulty difficulty, const Random& random);
    void clear() { shown_.clear(); }

private:
    std::set<std::string> shown_;
};

/// "Fraction master!", "Well divided!" or "Fractions are sneaky!".
const char* endTitle(int correct);

}  // namespace quorvy::fractions
