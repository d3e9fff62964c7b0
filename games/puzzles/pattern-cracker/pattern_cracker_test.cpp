/*
 * Tests the round builders and the scoring without a screen. The builders run over thousands of
 * fixed seeds, and each result is checked against the promises of a round, with the seed making a
 * failure repeatable. Small hand-made rules force the rare cases, such as ambiguous examples,
 * repeated or negative outputs and the fallback. The last tests play whole runs through pick and
 * nextRound and check the limits for stars, titles and winning.
 */
#include "games/puzzles/pattern-cracker/pattern_cracker_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace quorvy::pattern {
namespace {

const Difficulty kAll[] = {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard};

// Gives -1 for a name that is not in the table, so a result of 0 or more proves that a choice is a
// real colour name.
int colourIndex(const std::string& name) {
    for (std::size_t i = 0; i < colours().size(); ++i)
        if (colours()[i].name == name) return static_cast<int>(i);
    return -1;
}

// Checks the table against outputs written out by hand. Two inputs are used because one can't tell
// all rules apart: adding 2, doubling and squaring all turn 2 into 4, but give 9, 14 and 49 for 7.
TEST(PatternCrackerRules, DifficultiesAndTheRuleTable) {
    EXPECT_EQ(difficultyId(parseDifficulty("medium")), "medium");
    EXPECT_EQ(difficultyId(parseDifficulty("expert")), "easy");
    EXPECT_EQ(difficultyOptions()[2].description, "brain-bender rules");
    // Each rule's output at n = 2 and n = 7, as the machine's table gives it.
    const std::map<std::string_view, std::pair<long long, long long>> outputs{
        {"add2", {4, 9}},        {"add3", {5, 10}},       {"add5", {7, 12}},      {"add10", {12, 17}},
        {"sub2", {0, 5}},        {"mul2", {4, 14}},       {"mul3", {6, 21}},      {"mul2add1", {5, 15}},
        {"mul2sub1", {3, 13}},   {"mul3add2", {8, 23}},   {"mul4", {8, 28}},      {"mul5", {10, 35}},
        {"square", {4, 49}},     {"mul10sub5", {15, 65}}, {"squareadd1", {5, 50}}, {"squaresub1", {3, 48}},
        {"squareaddn", {6, 56}}, {"addonemul2", {6, 16}}, {"subonemul3", {3, 18}}, {"mul3sub2", {4, 19}},
        {"cube", {8, 343}}};
    ASSERT_EQ(numberRules().size(), 21u);
    std::set<std::string_view> secrets;
    for (const auto& rule : numberRules()) {
        // Stops the test here on an id without expected outputs, before at() would throw for it.
        ASSERT_TRUE(outputs.count(rule.id)) << rule.id;
        EXPECT_EQ(rule.apply(2), outputs.at(rule.id).first) << rule.id;
        EXPECT_EQ(rule.apply(7), outputs.at(rule.id).second) << rule.id;
        // insert reports false for a text already in the set, which is how a repeated secret is
        // caught.
        EXPECT_TRUE(secrets.insert(rule.secret).second) << "secret texts are all different: " << rule.secret;
        EXPECT_EQ(rule.secret.back(), '!');
    }
    EXPECT_EQ(rulesFor(Difficulty::Easy).size(), 7u);
    EXPECT_EQ(rulesFor(Difficulty::Medium).size(), 7u);
    EXPECT_EQ(rulesFor(Difficulty::Hard).size(), 7u);
    // The first rule of a difficulty is also its fallback, so its place in the table matters.
    EXPECT_EQ(rulesFor(Difficulty::Easy).front()->id, "add2");
    EXPECT_EQ(rulesFor(Difficulty::Hard).back()->secret, "The number times itself, times itself again!");
}

// Over many rounds of every difficulty: exactly one rule of the difficulty fits the three
// examples, and the four choices are distinct, non-negative and hold the answer once.
TEST(PatternCrackerRules, NumberRoundsPinTheAnswerAndOfferFourDistinctChoices) {
    for (Difficulty d : kAll) {
        const auto rules = rulesFor(d);
        // Collects the rules drawn over all seeds, to show at the end that each of the seven can
        // come up.
        std::set<std::string> rulesSeen;
        for (std::uint64_t seed = 1; seed <= 4000; ++seed) {
            const Round r = numberRound(d, seededRandom(seed));
            ASSERT_TRUE(r.numbers);
            // The fallback skips the check of the examples, so it must not be needed for any of
            // these seeds.
            ASSERT_FALSE(r.fallback);
            rulesSeen.insert(r.ruleId);
            ASSERT_EQ(r.examples.size(), 3u);
            // Starts with the query and adds the three example inputs. A size of 4 then means that
            // no example repeats another or gives the query away.
            std::set<int> inputs{r.query};
            for (const auto& [in, out] : r.examples) {
                ASSERT_TRUE(in >= 2 && in <= 9);
                inputs.insert(in);
            }
            ASSERT_TRUE(r.query >= 2 && r.query <= 9);
            ASSERT_EQ(inputs.size(), 4u) << "four distinct inputs";
            // Stricter than answerPinned, which accepts several fitting rules that agree on the
            // query. Here a single rule may fit, so the secret text shown is the only one that
            // explains the examples.
            int fitting = 0;
            for (const auto* rule : rules) {
                const bool fits = std::all_of(r.examples.begin(), r.examples.end(),
                                              [&](const auto& e) { return rule->apply(e.first) == e.second; });
                if (!fits) continue;
                ++fitting;
                ASSERT_EQ(std::to_string(rule->apply(r.query)), r.answer);
                ASSERT_EQ(rule->id, r.ruleId);
            }
            ASSERT_EQ(fitting, 1) << "seed " << seed;
            ASSERT_EQ(r.choices.size(), 4u);
            std::set<std::string> distinct(r.choices.begin(), r.choices.end());
            ASSERT_EQ(distinct.size(), 4u) << "seed " << seed;
            ASSERT_TRUE(distinct.count(r.answer));
            for (const auto& c : r.choices) ASSERT_GE(std::stoll(c), 0) << c;
            // The search must succeed, because the loop above has already matched `ruleId` to a
            // rule in this list.
            const auto* rule = *std::find_if(rules.begin(), rules.end(), [&](const auto* x) { return x->id == r.ruleId; });
            ASSERT_EQ(r.secret, rule->secret);
        }
        EXPECT_EQ(rulesSeen.size(), 7u);
    }
}

long long plusTwo(long long n) { return n + 2; }
// Same as plusTwo for the inputs 2 to 8, but gives 99 instead of 11 for 9. Only an example with 9
// can tell the two apart.
long long plusTwoBelowNine(long long n) { return n < 9 ? n + 2 : 99; }
long long plusTen(long long n) { return n + 10; }
long long minusHundred(long long n) { return n - 100; }

TEST(PatternCrackerRules, AmbiguousExamplesAreRejectedAndTheFallbackIsTheFirstRule) {
    const NumberRule a{"a", "A!", Difficulty::Easy, &plusTwo};
    const NumberRule b{"b", "B!", Difficulty::Easy, &plusTwoBelowNine};
    const std::vector<const NumberRule*> rules{&a, &b};
    // The examples leave both rules standing, so the query decides: 9 splits them, while on 8 both
    // give 10 and the answer is settled.
    EXPECT_FALSE(answerPinned(rules, {{2, 4}, {3, 5}, {4, 6}}, 9)) << "both fit, but 11 and 99 differ on 9";
    EXPECT_TRUE(answerPinned(rules, {{2, 4}, {3, 5}, {4, 6}}, 8));
    // plusTwoBelowNine would give 99 for 9, so the example 9 → 11 rules it out.
    EXPECT_TRUE(answerPinned(rules, {{9, 11}, {3, 5}, {4, 6}}, 8)) << "only a fits";
    // The two rules agree everywhere but on 9, so 9 can only be an example, never the query.
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        // If 9 is drawn as the query, the examples hold only smaller inputs, both rules fit and
        // the draw is rejected, whichever rule was chosen.
        const Round r = numberRound(rules, seededRandom(seed));
        ASSERT_FALSE(r.fallback);
        ASSERT_NE(r.query, 9) << seed;
    }
    // With no attempts left the first rule is used without the check.
    const Round fallback = numberRound(rules, seededRandom(3), 0);
    EXPECT_TRUE(fallback.fallback);
    EXPECT_EQ(fallback.ruleId, "a");
    EXPECT_EQ(fallback.answer, std::to_string(fallback.query + 2));
    EXPECT_EQ(fallback.secret, "A!");
}

TEST(PatternCrackerRules, ChoicesSkipRepeatedAndNegativeOutputs) {
    // Two other rules give the same output on the query: the second is skipped, and the
    // list is topped up with answer ± 1.
    const NumberRule answerRule{"x", "X!", Difficulty::Easy, &plusTwo};
    // Both twins turn the query 5 into 15, so only one of them can add a choice. The rule below
    // gives -95, which is dropped as negative.
    const NumberRule twinA{"y", "Y!", Difficulty::Easy, &plusTen};
    const NumberRule twinB{"z", "Z!", Difficulty::Easy, &plusTen};
    const NumberRule negative{"n", "N!", Difficulty::Easy, &minusHundred};
    const std::vector<const NumberRule*> rules{&answerRule, &twinA, &twinB, &negative};
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        // The answer 7 and the 15 of one twin leave two places, filled by 7 + 1 and 7 - 1. This
        // holds for any order of the rules, so all seeds must give the same set.
        auto choices = numberChoices(rules, 5, 7, seededRandom(seed));
        // The choices are strings, so "15" sorts before "6".
        std::sort(choices.begin(), choices.end());
        ASSERT_EQ(choices, (std::vector<std::string>{"15", "6", "7", "8"})) << seed;
    }
    // Near zero the ± fill skips negatives: 0, then +1, +2, +3.
    const NumberRule zero{"zero", "0!", Difficulty::Easy, [](long long) { return 0LL; }};
    // The only rule gives the answer itself, so the other three choices all come from the fill.
    auto low = numberChoices({&zero}, 4, 0, seededRandom(1));
    std::sort(low.begin(), low.end());
    EXPECT_EQ(low, (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST(PatternCrackerRules, SmallestPeriod) {
    // The cases include a period of 1, a sequence without any repeat, and 0 1 0 2 repeated, where
    // shift 2 looks right at first but fails when 1 meets 2.
    const std::pair<std::vector<int>, int> cases[] = {
        {{0, 1, 0, 1, 0}, 2}, {{0, 0, 1, 0, 0, 1, 0}, 3}, {{0, 1, 2, 0, 0, 1, 2, 0, 0}, 4},
        {{0, 0, 0, 0}, 1},    {{0, 1, 2, 3}, 4},          {{0, 1, 0, 2, 0, 1, 0, 2, 0, 1}, 4}};
    for (const auto& [seq, p] : cases) EXPECT_EQ(smallestPeriod(seq), p);
}

// Every colour sequence has its template's length as smallest period, is 2p + 1 .. 3p − 1
// long, and the answer is the colour that continues it.
TEST(PatternCrackerRules, ColourRoundsRepeatTheirTemplate) {
    for (Difficulty d : kAll) {
        // Collects the periods drawn, to compare them below with the template lengths of the
        // difficulty.
        std::set<int> periods;
        for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
            const Round r = colourRound(d, seededRandom(seed));
            ASSERT_FALSE(r.numbers);
            ASSERT_FALSE(r.fallback);
            const int p = r.period;
            periods.insert(p);
            const int n = static_cast<int>(r.sequence.size());
            ASSERT_GE(n, 2 * p + 1);
            // For the periods in use, 3p - 1 is never below 2p + 1: the two are equal at 5 for
            // period 2.
            ASSERT_LE(n, std::max(2 * p + 1, 3 * p - 1));
            ASSERT_EQ(smallestPeriod(r.sequence), p) << seed;
            // The next colour equals the one a full period earlier. With period 3 and 7 colours
            // shown, position 7 repeats position 4, which is n - p.
            ASSERT_EQ(colourIndex(r.answer), r.sequence[static_cast<std::size_t>(n - p)]);
            ASSERT_EQ(r.secret, "The colors repeat every " + std::to_string(p) + "!");
            std::set<std::string> distinct(r.choices.begin(), r.choices.end());
            ASSERT_EQ(r.choices.size(), 4u);
            ASSERT_EQ(distinct.size(), 4u);
            ASSERT_TRUE(distinct.count(r.answer));
            for (const auto& c : r.choices) ASSERT_GE(colourIndex(c), 0) << c;
        }
        std::set<int> lengths;
        for (auto t : templatesFor(d)) lengths.insert(static_cast<int>(t.size()));
        // Each template length must turn up: 2 and 3 for easy, 3 and 4 for medium, and 4 alone for
        // hard.
        EXPECT_EQ(periods, lengths);
    }
    // The fallback: A B A B A, answer B.
    const Round f = colourRound(templatesFor(Difficulty::Easy), seededRandom(9), 0);
    EXPECT_TRUE(f.fallback);
    ASSERT_EQ(f.sequence.size(), 5u);
    EXPECT_EQ(f.sequence[0], f.sequence[2]);
    EXPECT_NE(f.sequence[0], f.sequence[1]);
    // Five colours end on A, so the next is B, the colour at position 1.
    EXPECT_EQ(colourIndex(f.answer), f.sequence[1]);
    EXPECT_EQ(f.secret, "The colors repeat every 2!");
    EXPECT_EQ(std::set<std::string>(f.choices.begin(), f.choices.end()).size(), 4u);
}

// The wrong choice after `skip` others, in button order. Picking does not reorder the choices, so
// skips 0 and 1 give two different misses within a round.
std::string wrongChoice(const Run& run, int skip = 0) {
    for (const auto& c : run.current.choices)
        if (c != run.current.answer && skip-- == 0) return c;
    return {};
}

// Plays one run in order, each round starting from the state the last one left: first try, second
// try, lost, then two more first tries.
TEST(PatternCrackerRules, TwoTriesPerRound) {
    pattern::Run run = startRun(Difficulty::Medium, seededRandom(4));
    ASSERT_EQ(run.round, 1);
    ASSERT_TRUE(run.current.numbers);
    EXPECT_FALSE(nextRound(run, seededRandom(1))) << "only once resolved";
    EXPECT_EQ(pick(run, "not offered"), Pick::Ignored);
    // Round 1: first try.
    EXPECT_EQ(pick(run, run.current.answer), Pick::Right);
    EXPECT_EQ(run.points, 20);
    EXPECT_EQ(pick(run, wrongChoice(run)), Pick::Ignored) << "a resolved round takes no more picks";
    ASSERT_TRUE(nextRound(run, seededRandom(5)));
    // Round 2 (colours): a miss, the same miss again (ignored), then right for 10.
    ASSERT_FALSE(run.current.numbers);
    // Kept in a variable so that the very same choice can be picked twice.
    const std::string miss = wrongChoice(run);
    EXPECT_EQ(pick(run, miss), Pick::Wrong);
    EXPECT_EQ(pick(run, miss), Pick::Ignored);
    EXPECT_FALSE(run.resolved);
    EXPECT_EQ(pick(run, run.current.answer), Pick::Right);
    EXPECT_EQ(run.points, 10);
    ASSERT_TRUE(nextRound(run, seededRandom(6)));
    // Round 3: two misses lose it.
    EXPECT_EQ(pick(run, wrongChoice(run, 0)), Pick::Wrong);
    EXPECT_EQ(pick(run, wrongChoice(run, 1)), Pick::Lost);
    EXPECT_TRUE(run.resolved);
    EXPECT_EQ(run.points, 0);
    // Even the right answer comes too late once two misses have resolved the round.
    EXPECT_EQ(pick(run, run.current.answer), Pick::Ignored);
    // 20 from round 1, 10 from round 2 and nothing from round 3.
    EXPECT_EQ(run.score, 30);
    EXPECT_EQ(run.cracked, 2);
    ASSERT_TRUE(nextRound(run, seededRandom(7)));
    // Old misses must not carry over, or a first try in the new round would be worth only 10.
    EXPECT_TRUE(run.wrongPicks.empty());
    EXPECT_EQ(run.round, 4);
    EXPECT_FALSE(run.current.numbers);
    pick(run, run.current.answer);
    ASSERT_TRUE(nextRound(run, seededRandom(8)));
    EXPECT_TRUE(run.current.numbers);
    pick(run, run.current.answer);
    EXPECT_FALSE(nextRound(run, seededRandom(9))) << "round 5 is the last";
    EXPECT_TRUE(run.over);
    // The 30 so far plus two first tries at 20 each.
    EXPECT_EQ(run.score, 70);
    EXPECT_EQ(run.cracked, 4);
}

TEST(PatternCrackerRules, FiveFirstTriesScoreTheMaximum) {
    pattern::Run run = startRun(Difficulty::Hard, seededRandom(11));
    const Random random = seededRandom(12);
    // nextRound returns false after round 5, so the loop makes five picks: 5 × 20 = 100.
    do {
        ASSERT_EQ(pick(run, run.current.answer), Pick::Right);
    } while (nextRound(run, random));
    EXPECT_EQ(run.score, 100);
    EXPECT_EQ(run.cracked, 5);
}

TEST(PatternCrackerRules, StarsTitlesAndOutcome) {
    struct Case {
        int score, stars;
        bool won;
        const char* title;
    };
    // Scores move in tens, so 80, 60 and 30 are the highest that miss the limits at 90, 70 and 40.
    // The pairs around each limit show that the limit itself belongs to the better result.
    const Case cases[] = {{100, 3, true, "Master code cracker!"}, {90, 3, true, "Master code cracker!"},
                          {80, 2, true, "Great detective work!"}, {70, 2, true, "Great detective work!"},
                          {60, 1, false, "Sneaky machine!"},      {40, 1, false, "Sneaky machine!"},
                          {30, 0, false, "Sneaky machine!"},      {0, 0, false, "Sneaky machine!"}};
    for (const Case& c : cases) {
        EXPECT_EQ(stars(c.score), c.stars) << c.score;
        EXPECT_EQ(won(c.score), c.won) << c.score;
        EXPECT_EQ(endTitle(c.score), c.title) << c.score;
    }
}

}  // namespace
}  // namespace quorvy::pattern
