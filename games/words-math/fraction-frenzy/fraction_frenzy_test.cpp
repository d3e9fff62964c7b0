/*
 * Checks the fraction arithmetic, the choice of distractors and the generated puzzles. The main
 * test plays many seeded rounds and works out each answer again from the displayed text or
 * squares, so a puzzle whose display and answer disagree is caught. Smaller tests pin the kind
 * thresholds, the distractor rules and a few known sums. The helpers parse displays and choices
 * with the game's own parseFraction, so its failures surface throughout.
 */
#include "games/words-math/fraction-frenzy/fraction_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <numeric>
#include <set>

using namespace quorvy;
using namespace quorvy::fractions;

namespace {

// Text that does not parse fails the test but still yields 0/1, so the caller can carry on without
// reading an empty optional.
Fraction parsed(const std::string& t) {
    const auto f = parseFraction(t);
    EXPECT_TRUE(f.has_value()) << t;
    return f.value_or(Fraction{0, 1});
}

// The fractions written in a display such as "3/8 + 5/8" or "2/4  vs  3/5", in order.
std::vector<Fraction> fractionsIn(const std::string& display) {
    std::vector<Fraction> out;
    std::size_t i = 0;
    while (i < display.size()) {
        if (display[i] < '0' || display[i] > '9') {
            ++i;
            continue;
        }
        // Takes the whole run of digits and slashes from here, so "3/8 + 5/8" gives "3/8" and then
        // "5/8", while spaces, signs and "vs" are skipped.
        std::size_t j = i;
        while (j < display.size() && (std::isdigit(static_cast<unsigned char>(display[j])) || display[j] == '/')) ++j;
        out.push_back(parsed(display.substr(i, j - i)));
        i = j;
    }
    return out;
}

// The exact value the puzzle asks for, worked out from its display alone.
Fraction expectedValue(const Puzzle& p) {
    const auto& q = p.question;
    switch (p.kind) {
    case Kind::Compare: {
        const auto f = fractionsIn(q.display);
        return compareValues(f[0], f[1]) > 0 ? f[0] : f[1];
    }
    case Kind::Picture: {
        int blue = 0;
        int all = 0;
        // Each search resumes after the square just found: the blue one takes 4 bytes in UTF-8 and
        // the white one 3. The second count covers white squares alone, so 3 blue and 2 white give
        // 3/5.
        for (std::size_t at = 0; (at = q.display.find("\U0001F7E6", at)) != std::string::npos; at += 4) ++blue;
        for (std::size_t at = 0; (at = q.display.find("\u2B1C", at)) != std::string::npos; at += 3) ++all;
        return {blue, blue + all};
    }
    case Kind::Simplify:
    case Kind::Equivalent: return fractionsIn(q.display)[0];
    case Kind::Add:
    case Kind::Subtract: {
        const auto f = fractionsIn(q.display);
        // Both fractions share a denominator, so only the numerators are combined. The result may
        // stay unreduced because the caller compares by value.
        return {p.kind == Kind::Add ? f[0].n + f[1].n : f[0].n - f[1].n, f[0].d};
    }
    }
    return {};
}

}  // namespace

TEST(Fractions, ExactComparisonAndReduction) {
    EXPECT_EQ(compareValues({2, 4}, {1, 2}), 0);
    EXPECT_EQ(compareValues({2, 3}, {3, 5}), 1);
    EXPECT_EQ(compareValues({1, 3}, {1, 2}), -1);
    // Neighbours that floating point would blur are still told apart exactly.
    EXPECT_EQ(compareValues({999'999'999, 1'000'000'000}, {999'999'998, 999'999'999}), 1);
    // The parentheses around the expected fraction stop the macro from splitting its braces at the
    // comma.
    EXPECT_EQ(reduced({6, 8}), (Fraction{3, 4}));
    EXPECT_EQ(reduced({3, 3}), (Fraction{1, 1}));
    EXPECT_EQ(text({5, 4}), "5/4");
    // Denominator d gives d − 1 proper fractions: 1 + 2 + … + 7 = 28, and up to 12 the sum is 66.
    EXPECT_EQ(pool(8).size(), 28u);
    EXPECT_EQ(pool(12).size(), 66u);
    for (const auto& f : reducedPool12()) EXPECT_EQ(std::gcd(f.n, f.d), 1);
    EXPECT_EQ(parseFraction("12/5"), (Fraction{12, 5}));
    // Both parts must be at least 1 and be used up entirely, so a zero numerator and a trailing
    // letter are refused.
    EXPECT_EQ(parseFraction("0/5"), std::nullopt);
    EXPECT_EQ(parseFraction("1/2x"), std::nullopt);
}

TEST(Fractions, PuzzlesOverManySeedsHaveExactlyOneRightChoice) {
    // Counted over all difficulties together, since no single one offers all six kinds.
    std::map<Kind, int> kinds;
    for (auto difficulty : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            const auto random = seededRandom(seed);
            // A new deck for each seed stands for one round of ten. The separate set below checks
            // for repeats without relying on the deck's own record.
            PuzzleDeck deck;
            std::set<std::string> shown;
            for (int n = 0; n < 10; ++n) {
                const Puzzle p = deck.next(difficulty, random);
                const auto& q = p.question;
                SCOPED_TRACE(q.prompt + " " + q.display);
                ++kinds[p.kind];
                EXPECT_TRUE(shown.insert(q.prompt + q.display).second) << "puzzle shown twice in a round";
                const std::size_t expectedChoices = p.kind == Kind::Compare ? 2 : 4;
                ASSERT_EQ(q.choices.size(), expectedChoices);
                EXPECT_EQ(std::set<std::string>(q.choices.begin(), q.choices.end()).size(), expectedChoices);
                EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1);
                const Fraction want = expectedValue(p);
                EXPECT_TRUE(sameValue(parsed(q.answer), want));
                int right = 0;
                for (const auto& c : q.choices) {
                    const Fraction f = parsed(c);
                    if (sameValue(f, want)) ++right;
                    // Picked distractors are in lowest terms (compare shows both fractions as drawn).
                    if (c != q.answer && p.kind != Kind::Compare) {
                        EXPECT_EQ(reduced(f), f) << c;
                    }
                }
                // Different texts can hold the same value, such as 1/2 and 2/4, so the distinct
                // texts checked above do not prove this.
                EXPECT_EQ(right, 1) << "more than one choice has the right value";
                if (p.kind == Kind::Simplify || p.kind == Kind::Add || p.kind == Kind::Subtract) {
                    EXPECT_EQ(reduced(parsed(q.answer)), parsed(q.answer));
                }
                if (p.kind == Kind::Compare) {
                    EXPECT_FALSE(sameValue(fractionsIn(q.display)[0], fractionsIn(q.display)[1]));
                }
                if (p.kind == Kind::Equivalent) {
                    const auto answer = parsed(q.answer);
                    EXPECT_NE(reduced(answer), answer) << "the equivalent answer is the only unreduced choice";
                }
            }
        }
    }
    EXPECT_EQ(kinds.size(), 6u);
}

TEST(Fractions, KindMixPerDifficulty) {
    struct Row {
        Difficulty d;
        double r;
        Kind kind;
    };
    // The draws lie just below or exactly on the limits to show that each limit belongs to the
    // next kind: 0.49 is still Compare, 0.5 is already Picture.
    for (const Row& row : {Row{Difficulty::Easy, 0.49, Kind::Compare}, Row{Difficulty::Easy, 0.5, Kind::Picture},
                           Row{Difficulty::Medium, 0.39, Kind::Simplify}, Row{Difficulty::Medium, 0.4, Kind::Equivalent},
                           Row{Difficulty::Medium, 0.8, Kind::Compare}, Row{Difficulty::Hard, 0.1, Kind::Add},
                           Row{Difficulty::Hard, 0.79, Kind::Subtract}, Row{Difficulty::Hard, 0.95, Kind::Simplify}})
        EXPECT_EQ(kindFor(row.d, row.r), row.kind) << row.r;
}

TEST(Fractions, DistractorPickerSkipsSameValuesAndReducesCandidates) {
    // Answer 2/4 as drawn: 1/2 has its value and 2/4 its text, so neither may be offered;
    // 4/8 reduces to 1/2 and is skipped too.
    const auto kept = pickDistractors({2, 4}, "2/4", {{1, 2}, {4, 8}, {2, 6}, {0, 3}, {3, 0}, {6, 8}}, seededRandom(3));
    // The candidates supply only 1/3, from 2/6, and 3/4, from 6/8, as the ones with a zero part
    // are dropped. The third choice has to come from pool 12.
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_NE(std::find(kept.begin(), kept.end(), "1/3"), kept.end());
    EXPECT_NE(std::find(kept.begin(), kept.end(), "3/4"), kept.end());
    for (const auto& k : kept) {
        EXPECT_FALSE(sameValue(parsed(k), {1, 2})) << k;
        EXPECT_EQ(reduced(parsed(k)), parsed(k));
    }
}

TEST(Fractions, AddingAndSubtractingReduceTheResult) {
    // Find puzzles with known displays among many seeds and check their answers.
    std::map<std::string, std::string> answers;
    // Looking up a display that never came up would throw, so the seeds must be plentiful: 5/8 +
    // 5/8 needs one denominator out of 8 and one pair out of 49, about one draw in 392.
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        const auto p = makePuzzle(Kind::Add, seededRandom(seed));
        answers[p.question.display] = p.question.answer;
    }
    EXPECT_EQ(answers.at("5/8 + 5/8"), "5/4");
    // A whole result keeps its denominator, so 6/6 is written 1/1.
    EXPECT_EQ(answers.at("3/6 + 3/6"), "1/1");
    EXPECT_EQ(endTitle(10), std::string("Fraction master!"));
    EXPECT_EQ(endTitle(5), std::string("Well divided!"));
    EXPECT_EQ(endTitle(4), std::string("Fractions are sneaky!"));
}
