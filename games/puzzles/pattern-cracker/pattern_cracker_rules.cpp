/*
 * Builds the rounds of a guessing game and keeps its score, with number rounds and colour rounds
 * taking turns. Both builders draw random candidates until one passes a check, that the examples
 * settle the answer or that the sequence has no shorter repeat, and use a simple fallback when the
 * attempts run out. The state of a game is held in one Run: startRun fills it with round 1, pick
 * changes it until the round is resolved, and only then does nextRound replace the round. Random
 * draws go through the Random passed in, so the functions keep no random state of their own.
 */
#include "games/puzzles/pattern-cracker/pattern_cracker_rules.h"

#include <algorithm>
#include <set>

namespace quorvy::pattern {

namespace {
// Fisher-Yates shuffle: from the back, each slot swaps with a random slot at or before it, so an
// element may also stay put. Empty and one-element vectors skip the loop.
template <class T>
void shuffle(std::vector<T>& v, const Random& random) {
    for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
        std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(randomIndex(random, i + 1))]);
}
// A random permutation of the indices into colours(). Template letter A takes entry 0, B entry 1
// and so on, so different letters always get different colours.
std::vector<int> colourOrder(const Random& random) {
    std::vector<int> order{0, 1, 2, 3, 4, 5};
    shuffle(order, random);
    return order;
}
std::string colourName(int index) { return std::string(colours()[static_cast<std::size_t>(index)].name); }
}  // namespace

const std::array<DifficultyOption, 3>& difficultyOptions() {
    // The order must match the Difficulty enum, whose values are used as indices into this array.
    static const std::array<DifficultyOption, 3> options{{
        {"easy", "Easy", "gentle rules"},
        {"medium", "Medium", "two-step rules"},
        {"hard", "Hard", "brain-bender rules"},
    }};
    return options;
}

Difficulty parseDifficulty(std::string_view id) {
    if (id == "medium") return Difficulty::Medium;
    if (id == "hard") return Difficulty::Hard;
    return Difficulty::Easy;
}
std::string_view difficultyId(Difficulty d) { return difficultyOptions()[static_cast<std::size_t>(d)].id; }
std::string_view difficultyLabel(Difficulty d) { return difficultyOptions()[static_cast<std::size_t>(d)].label; }

const std::vector<NumberRule>& numberRules() {
    using D = Difficulty;
    // Order matters: the first rule of a difficulty is its fallback. Over the inputs 2 to 9 the
    // outputs run from 0 (2 - 2) to 729 (9 cubed), so no answer is negative. A new rule should
    // keep to that, because numberChoices drops negative wrong options but not a negative answer.
    static const std::vector<NumberRule> rules{
        {"add2", "The machine adds 2!", D::Easy, [](long long n) { return n + 2; }},
        {"add3", "The machine adds 3!", D::Easy, [](long long n) { return n + 3; }},
        {"add5", "The machine adds 5!", D::Easy, [](long long n) { return n + 5; }},
        {"add10", "The machine adds 10!", D::Easy, [](long long n) { return n + 10; }},
        {"sub2", "The machine takes away 2!", D::Easy, [](long long n) { return n - 2; }},
        {"mul2", "The machine doubles the number!", D::Easy, [](long long n) { return 2 * n; }},
        {"mul3", "The machine triples the number!", D::Easy, [](long long n) { return 3 * n; }},
        {"mul2add1", "Double it, then add 1!", D::Medium, [](long long n) { return 2 * n + 1; }},
        {"mul2sub1", "Double it, then take away 1!", D::Medium, [](long long n) { return 2 * n - 1; }},
        {"mul3add2", "Triple it, then add 2!", D::Medium, [](long long n) { return 3 * n + 2; }},
        {"mul4", "The machine multiplies by 4!", D::Medium, [](long long n) { return 4 * n; }},
        {"mul5", "The machine multiplies by 5!", D::Medium, [](long long n) { return 5 * n; }},
        {"square", "The number times itself!", D::Medium, [](long long n) { return n * n; }},
        {"mul10sub5", "Times 10, then take away 5!", D::Medium, [](long long n) { return 10 * n - 5; }},
        {"squareadd1", "Times itself, then add 1!", D::Hard, [](long long n) { return n * n + 1; }},
        {"squaresub1", "Times itself, then take away 1!", D::Hard, [](long long n) { return n * n - 1; }},
        {"squareaddn", "Times itself, then add the number again!", D::Hard, [](long long n) { return n * n + n; }},
        {"addonemul2", "Add 1 first, then double it!", D::Hard, [](long long n) { return 2 * (n + 1); }},
        {"subonemul3", "Take away 1 first, then triple it!", D::Hard, [](long long n) { return 3 * (n - 1); }},
        {"mul3sub2", "Triple it, then take away 2!", D::Hard, [](long long n) { return 3 * n - 2; }},
        {"cube", "The number times itself, times itself again!", D::Hard, [](long long n) { return n * n * n; }},
    };
    return rules;
}

// The pointers lead into the static table, which is never changed after it is built, so they stay
// valid for the rest of the program.
std::vector<const NumberRule*> rulesFor(Difficulty d) {
    std::vector<const NumberRule*> out;
    for (const auto& r : numberRules())
        if (r.difficulty == d) out.push_back(&r);
    return out;
}

const std::array<Colour, 6>& colours() {
    static const std::array<Colour, 6> c{{{"Red", "#ef4444"},
                                          {"Blue", "#3b82f6"},
                                          {"Yellow", "#facc15"},
                                          {"Green", "#22c55e"},
                                          {"Purple", "#a855f7"},
                                          {"Orange", "#f97316"}}};
    return c;
}

// Letters must run from 'A' to at most 'F', as they index six colours. A template must also not be
// a shorter pattern repeated: "ABAB" has period 2, so colourRound would reject it on every
// attempt.
const std::vector<std::string_view>& templatesFor(Difficulty d) {
    static const std::vector<std::string_view> easy{"AB", "ABC"};
    static const std::vector<std::string_view> medium{"AAB", "ABB", "ABCA"};
    static const std::vector<std::string_view> hard{"AABB", "ABAC", "ABCB"};
    return d == Difficulty::Hard ? hard : d == Difficulty::Medium ? medium : easy;
}

// Compares the outputs on the query of the rules that fit the examples, not the rules themselves,
// so several may fit as long as they agree there. For instance, 2 → 4 alone fits both adding 2 and
// doubling, which give 7 and 10 on 5, so the result is false. With no fitting rule it is true.
bool answerPinned(const std::vector<const NumberRule*>& rules, const std::vector<std::pair<int, long long>>& examples,
                  int query) {
    bool seen = false;
    long long expected = 0;
    for (const auto* rule : rules) {
        const bool fits = std::all_of(examples.begin(), examples.end(),
                                      [&](const auto& e) { return rule->apply(e.first) == e.second; });
        if (!fits) continue;
        const long long out = rule->apply(query);
        if (seen && out != expected) return false;
        seen = true;
        expected = out;
    }
    return true;
}

// Wrong options come from other rules first, so they look plausible. With the easy rules, query 5
// and answer 10, the outputs are 7, 8, 10, 15, 3, 10 and 15: both 10s are dropped as the answer,
// and 15 can enter only once.
std::vector<std::string> numberChoices(const std::vector<const NumberRule*>& rules, int query, long long answer,
                                       const Random& random) {
    std::vector<long long> values{answer};
    auto present = [&](long long v) { return std::find(values.begin(), values.end(), v) != values.end(); };
    std::vector<const NumberRule*> order = rules;
    // Shuffles a copy of the list. Without this the rules at the top of the table would supply the
    // wrong options every time.
    shuffle(order, random);
    for (const auto* rule : order) {
        if (static_cast<int>(values.size()) >= kChoiceCount) break;
        const long long out = rule->apply(query);
        // Two rules can agree on the query; the second such value is skipped so no two buttons match.
        if (out != answer && out >= 0 && !present(out)) values.push_back(out);
    }
    // Tops up with the nearest neighbours of the answer when the rules gave too few values. It
    // needs no upper limit, since answer + k keeps growing and sooner or later is new and
    // non-negative.
    for (long long k = 1; static_cast<int>(values.size()) < kChoiceCount; ++k) {
        for (long long v : {answer + k, answer - k}) {
            // The size is tested again here because one k can offer two values when only one place
            // is left.
            if (static_cast<int>(values.size()) < kChoiceCount && v >= 0 && !present(v)) values.push_back(v);
        }
    }
    // The answer was put in first, so without this shuffle it would always be the first button.
    shuffle(values, random);
    std::vector<std::string> out;
    for (long long v : values) out.push_back(std::to_string(v));
    return out;
}

// `rules` must not be empty: both the random pick and the fallback take an element from it.
Round numberRound(const std::vector<const NumberRule*>& rules, const Random& random, int attempts) {
    auto inputs = [&] {
        // Shuffling distinct numbers and keeping four gives inputs without repeats. The first
        // three become the examples and the last the query, so the query is never one of the
        // examples.
        std::vector<int> v{2, 3, 4, 5, 6, 7, 8, 9};
        shuffle(v, random);
        v.resize(4);
        return v;
    };
    auto make = [&](const NumberRule* rule, const std::vector<int>& in, bool fallback) {
        Round r;
        r.numbers = true;
        for (int i = 0; i < 3; ++i) r.examples.emplace_back(in[static_cast<std::size_t>(i)], rule->apply(in[static_cast<std::size_t>(i)]));
        r.query = in[3];
        r.ruleId = std::string(rule->id);
        const long long answer = rule->apply(r.query);
        r.answer = std::to_string(answer);
        r.choices = numberChoices(rules, r.query, answer, random);
        r.secret = std::string(rule->secret);
        r.fallback = fallback;
        return r;
    };
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const NumberRule* rule = rules[static_cast<std::size_t>(randomIndex(random, static_cast<int>(rules.size())))];
        const std::vector<int> in = inputs();
        std::vector<std::pair<int, long long>> examples;
        for (int i = 0; i < 3; ++i) examples.emplace_back(in[static_cast<std::size_t>(i)], rule->apply(in[static_cast<std::size_t>(i)]));
        // The round is built only once its inputs are accepted, so rejected attempts spend no
        // random draws on choices.
        if (answerPinned(rules, examples, in[3])) return make(rule, in, false);
    }
    // The answer still follows from the first rule here, but the examples have not been checked to
    // rule out another one.
    return make(rules.front(), inputs(), true);
}

Round numberRound(Difficulty d, const Random& random) { return numberRound(rulesFor(d), random); }

// Tries each shift q from 1 up and returns the first at which the sequence matches itself. For 0 1
// 0 1 0, shift 1 fails at once (0 against 1) and shift 2 matches throughout, so the result is 2.
// Without any repeat the result is the full length, which is 0 for an empty sequence.
int smallestPeriod(const std::vector<int>& s) {
    const int n = static_cast<int>(s.size());
    for (int q = 1; q < n; ++q) {
        bool repeats = true;
        for (int i = 0; i + q < n && repeats; ++i) repeats = s[static_cast<std::size_t>(i)] == s[static_cast<std::size_t>(i + q)];
        if (repeats) return q;
    }
    return n;
}

namespace {
// Taking the answer out of the six colours leaves five in random order, and the first three of
// them become the wrong options.
std::vector<std::string> colourChoices(int answer, const Random& random) {
    std::vector<int> others;
    for (int c : colourOrder(random))
        if (c != answer) others.push_back(c);
    std::vector<int> picks{answer, others[0], others[1], others[2]};
    shuffle(picks, random);
    std::vector<std::string> out;
    for (int c : picks) out.push_back(colourName(c));
    return out;
}
std::string periodSecret(int p) { return "The colors repeat every " + std::to_string(p) + "!"; }
}  // namespace

Round colourRound(const std::vector<std::string_view>& templates, const Random& random, int attempts) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::string_view tpl = templates[static_cast<std::size_t>(randomIndex(random, static_cast<int>(templates.size())))];
        const std::vector<int> order = colourOrder(random);
        const int p = static_cast<int>(tpl.size());
        // Two full repeats plus part of a third: 5 colours for period 2, 7 or 8 for 3, and 9 to 11
        // for 4. Stopping inside a repeat needs a template of at least two letters.
        const int shown = 2 * p + randomInt(random, 1, p - 1);
        std::vector<int> seq;
        for (int i = 0; i < shown; ++i) seq.push_back(order[static_cast<std::size_t>(tpl[static_cast<std::size_t>(i % p)] - 'A')]);
        // A shorter period would make the secret text untrue, so the draw is thrown away.
        if (smallestPeriod(seq) != p) continue;
        Round r;
        r.numbers = false;
        r.sequence = std::move(seq);
        r.period = p;
        // The colour at position `shown`, just past the end. With "ABC" and 7 shown, 7 % 3 = 1, so
        // the answer is the colour of B. The count is taken from `shown` because `seq` has been
        // moved from.
        const int answer = order[static_cast<std::size_t>(tpl[static_cast<std::size_t>(shown % p)] - 'A')];
        r.answer = colourName(answer);
        r.choices = colourChoices(answer, random);
        r.secret = periodSecret(p);
        return r;
    }
    // The fallback shows A B A B A with B to follow, whichever templates were passed in.
    const std::vector<int> order = colourOrder(random);
    Round r;
    r.numbers = false;
    r.sequence = {order[0], order[1], order[0], order[1], order[0]};
    r.period = 2;
    r.answer = colourName(order[1]);
    r.choices = colourChoices(order[1], random);
    r.secret = periodSecret(2);
    r.fallback = true;
    return r;
}

Round colourRound(Difficulty d, const Random& random) { return colourRound(templatesFor(d), random); }

Round buildRound(int number, Difficulty d, const Random& random) {
    return isNumberRound(number) ? numberRound(d, random) : colourRound(d, random);
}

// The other fields keep their defaults, which already describe round 1 with no score and no picks.
Run startRun(Difficulty d, const Random& random) {
    Run run;
    run.difficulty = d;
    run.current = buildRound(1, d, random);
    return run;
}

Pick pick(Run& run, const std::string& choice) {
    const auto& choices = run.current.choices;
    // Refused picks change nothing in the run, so a repeated key press can't cost the player a
    // try.
    if (run.over || run.resolved || std::find(choices.begin(), choices.end(), choice) == choices.end() ||
        std::find(run.wrongPicks.begin(), run.wrongPicks.end(), choice) != run.wrongPicks.end())
        return Pick::Ignored;
    if (choice == run.current.answer) {
        // At most one wrong pick can be on record here, because the second one resolves the round.
        run.points = run.wrongPicks.empty() ? 20 : 10;
        run.score += run.points;
        ++run.cracked;
        run.resolved = true;
        return Pick::Right;
    }
    run.wrongPicks.push_back(choice);
    if (run.wrongPicks.size() >= 2) {
        run.points = 0;
        run.resolved = true;
        return Pick::Lost;
    }
    return Pick::Wrong;
}

// False has two meanings: the round is not resolved yet, or the run has ended. `run.over` tells
// them apart.
bool nextRound(Run& run, const Random& random) {
    if (!run.resolved || run.over) return false;
    // The round number and the last round stay as they are when the run ends; only `over` is set.
    if (run.round >= kRounds) {
        run.over = true;
        return false;
    }
    ++run.round;
    run.current = buildRound(run.round, run.difficulty, random);
    // Only the state of the single round is reset. `score` and `cracked` carry on through the run.
    run.wrongPicks.clear();
    run.resolved = false;
    run.points = 0;
    return true;
}

// Rounds give 0, 10 or 20, so a full run scores up to 100. Three stars at 90 allow a single second
// try and no lost round.
int stars(int score) { return score >= 90 ? 3 : score >= 70 ? 2 : score >= 40 ? 1 : 0; }

std::string_view endTitle(int score) {
    return score >= 90 ? "Master code cracker!" : score >= 70 ? "Great detective work!" : "Sneaky machine!";
}

}  // namespace quorvy::pattern
