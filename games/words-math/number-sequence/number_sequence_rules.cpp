/*
 * Generates number patterns and turns them into quiz questions. PatternDeck::next() asks
 * makePattern() for a pattern: a family is drawn from the difficulty's list, buildTerms() fills in
 * the numbers, one late term is hidden and distractors() adds three wrong values. toQuizQuestion()
 * then writes the pattern as text. Randomness comes in through the Random argument, so the order
 * of the draws decides which pattern a seed gives. The deck's set of shown patterns is the only
 * state kept between calls.
 */
#include "games/words-math/number-sequence/number_sequence_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quorvy::number_sequence {

const char* difficultyId(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Medium: return "medium";
    case Difficulty::Hard: return "hard";
    // Easy leaves the switch and shares the final return with any value outside the enum.
    case Difficulty::Easy: break;
    }
    return "easy";
}

Difficulty parseDifficulty(std::string_view id) {
    if (id == "medium") return Difficulty::Medium;
    if (id == "hard") return Difficulty::Hard;
    return Difficulty::Easy;
}

const char* familyName(Family family) {
    switch (family) {
    case Family::Add: return "add";
    case Family::Subtract: return "subtract";
    case Family::CountBy10: return "count by 10";
    case Family::Double: return "double";
    case Family::Squares: return "squares";
    case Family::GrowingStep: return "growing step";
    case Family::Triple: return "triple";
    case Family::FibonacciLike: return "fibonacci-like";
    case Family::Primes: return "primes";
    case Family::AlternatingOps: return "alternating ops";
    case Family::MultiplyThenAdd: return "multiply then add";
    }
    return "add";
}

int termCount(Family family) {
    switch (family) {
    case Family::Triple: return 5;
    case Family::FibonacciLike:
    case Family::Primes:
    case Family::AlternatingOps: return 7;
    default: return 6;
    }
}

std::vector<Family> familiesFor(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Medium:
        return {Family::Add,     Family::Subtract,    Family::CountBy10, Family::Double,
                Family::Squares, Family::GrowingStep, Family::Triple};
    case Difficulty::Hard:
        return {Family::Double,        Family::Squares, Family::GrowingStep,    Family::Triple,
                Family::FibonacciLike, Family::Primes,  Family::AlternatingOps, Family::MultiplyThenAdd};
    case Difficulty::Easy: break;
    }
    return {Family::Add, Family::Subtract, Family::CountBy10};
}

// Each case draws its start values once and computes the rest from them, up to termCount() terms.
std::vector<int> buildTerms(Family family, const Random& random) {
    const int n = termCount(family);
    std::vector<int> t;
    t.reserve(static_cast<std::size_t>(n));
    switch (family) {
    case Family::Add: {
        const int s = randomInt(random, 1, 20);
        const int d = randomInt(random, 2, 9);
        for (int i = 0; i < n; ++i) t.push_back(s + d * i);
        break;
    }
    case Family::Subtract: {
        const int d = randomInt(random, 2, 8);
        // The ranges keep the terms from going below zero: the lowest start and the largest step
        // give 40 - 8 * 5 = 0 as the sixth term.
        const int s = randomInt(random, 40, 90);
        for (int i = 0; i < n; ++i) t.push_back(s - d * i);
        break;
    }
    case Family::CountBy10: {
        const int s = randomInt(random, 1, 15);
        for (int i = 0; i < n; ++i) t.push_back(s + 10 * i);
        break;
    }
    case Family::Double: {
        int v = randomInt(random, 1, 5);
        // The term is stored before v is doubled, so the start value itself is shown: 5 gives 5,
        // 10, 20, 40, 80, 160.
        for (int i = 0; i < n; ++i, v *= 2) t.push_back(v);
        break;
    }
    case Family::Squares: {
        const int s = randomInt(random, 1, 4);
        for (int i = 0; i < n; ++i) t.push_back((s + i) * (s + i));
        break;
    }
    case Family::GrowingStep: {
        int v = randomInt(random, 1, 10);
        t.push_back(v);
        // The step begins at 2 and grows by one per term, so a start of 1 gives 1, 3, 6, 10, 15,
        // 21.
        for (int step = 2; static_cast<int>(t.size()) < n; ++step) t.push_back(v += step);
        break;
    }
    case Family::Triple: {
        int v = randomInt(random, 1, 3);
        for (int i = 0; i < n; ++i, v *= 3) t.push_back(v);
        break;
    }
    case Family::FibonacciLike: {
        t.push_back(randomInt(random, 1, 5));
        // The second term is drawn independently and may be smaller than the first: 5 and 2 give
        // 5, 2, 7, 9, 16, 25, 41.
        t.push_back(randomInt(random, 2, 6));
        while (static_cast<int>(t.size()) < n) t.push_back(t[t.size() - 1] + t[t.size() - 2]);
        break;
    }
    // A fixed list with no random draw, so two patterns of this family differ just in the hidden
    // position and the choices.
    case Family::Primes: t = {2, 3, 5, 7, 11, 13, 17}; break;
    case Family::AlternatingOps: {
        int v = randomInt(random, 2, 10);
        const int p = randomInt(random, 4, 9);
        const int m = randomInt(random, 1, 3);
        t.push_back(v);
        // Odd positions add p and even ones subtract m: 2 with p = 4 and m = 1 gives 2, 6, 5, 9,
        // 8, 12, 11. As m is at most 3 and p at least 4, each pair of steps still climbs.
        for (int i = 1; i < n; ++i) t.push_back(v += (i % 2 == 1 ? p : -m));
        break;
    }
    case Family::MultiplyThenAdd: {
        int v = randomInt(random, 1, 4);
        // The rule is applied after storing the term: 1 gives 1, 3, 7, 15, 31, 63.
        for (int i = 0; i < n; ++i, v = 2 * v + 1) t.push_back(v);
        break;
    }
    }
    return t;
}

std::vector<int> distractors(int answer, const Random& random) {
    // A fifth of the answer, rounded, but at least 3: 40 gives 8, while 0 gives 3. The minimum
    // leaves six possible values around the answer, enough for the loop to find three different
    // ones.
    const int spread = std::max(3, static_cast<int>(std::lround(0.2 * std::abs(answer))));
    std::vector<int> out;
    while (out.size() < 3) {
        const int d = randomInt(random, 1, spread);
        const int value = random() < 0.5 ? answer + d : answer - d;
        // A value already taken is drawn again and does not count towards the three.
        if (value == answer || std::find(out.begin(), out.end(), value) != out.end()) continue;
        out.push_back(value);
    }
    return out;
}

Pattern makePattern(Family family, const Random& random) {
    Pattern p;
    p.family = family;
    p.terms = buildTerms(family, random);
    const int n = static_cast<int>(p.terms.size());
    // With 5 terms this hides position 2 to 4, with 7 terms 4 to 6. At least two terms stay
    // visible before the gap, so the rule can be worked out.
    p.hidden = randomInt(random, std::max(2, n - 3), n - 1);
    p.answer = p.terms[static_cast<std::size_t>(p.hidden)];
    std::vector<int> choices = distractors(p.answer, random);
    choices.push_back(p.answer);
    // The answer was appended last, so without the shuffle it would always be the fourth choice.
    p.choices = quiz::shuffled(std::move(choices), random);
    return p;
}

Pattern makePattern(Difficulty difficulty, const Random& random) {
    const auto families = familiesFor(difficulty);
    // Each family has the same chance however few patterns it holds: on hard, primes come up in
    // one draw of eight.
    return makePattern(families[static_cast<std::size_t>(randomIndex(random, static_cast<int>(families.size())))],
                       random);
}

std::string numberText(int value) {
    // Widening to long long before negating keeps the lowest int from overflowing.
    if (value < 0) return "\u2212" + std::to_string(-static_cast<long long>(value));
    return std::to_string(value);
}

quiz::QuizQuestion toQuizQuestion(const Pattern& pattern) {
    quiz::QuizQuestion q;
    q.prompt = familyName(pattern.family);
    for (std::size_t i = 0; i < pattern.terms.size(); ++i) {
        // The separator goes before each term but the first, and number texts hold no spaces, so
        // the controller's terms() can split the display back into its parts.
        if (i > 0) q.display += ' ';
        q.display += static_cast<int>(i) == pattern.hidden ? std::string("?") : numberText(pattern.terms[i]);
    }
    for (int c : pattern.choices) q.choices.push_back(numberText(c));
    // The same formatting as for the choices, so the answer's text is equal to one of theirs,
    // minus sign included.
    q.answer = numberText(pattern.answer);
    return q;
}

Pattern PatternDeck::next(Difficulty difficulty, const Random& random) {
    // The primes family has only three possible questions; the other families hundreds, so
    // a few redraws always find a new pattern within a round of ten.
    for (int attempt = 0; attempt < 200; ++attempt) {
        Pattern p = makePattern(difficulty, random);
        // The key is the terms plus the hidden position, so the same numbers with another gap
        // count as a new pattern. emplace() reports false for a repeat, and the loop draws again.
        if (shown_.emplace(p.terms, p.hidden).second) return p;
    }
    // After 200 repeats in a row the record starts over, which makes the call end with a pattern
    // in any case. That pattern is recorded too, so later calls avoid it.
    shown_.clear();
    Pattern p = makePattern(difficulty, random);
    shown_.emplace(p.terms, p.hidden);
    return p;
}

const char* endTitle(int correct) {
    if (correct >= 10) return "Pattern genius!";
    if (correct >= 5) return "Sharp thinking!";
    return "Sneaky patterns!";
}

}  // namespace quorvy::number_sequence
