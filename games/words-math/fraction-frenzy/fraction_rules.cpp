/*
 * Builds the fraction puzzles together with their wrong choices. PuzzleDeck::next asks for a
 * puzzle by difficulty, kindFor turns one random draw into a kind, and makePuzzle fills in the
 * prompt, display, answer and choices. Every kind except Compare sends its answer and some likely
 * mistakes through pickDistractors, and withAnswer then mixes the answer in. The random source is
 * passed down through all these steps, so adding or reordering a draw changes what a seed
 * produces. Between calls, only the deck remembers anything.
 */
#include "games/words-math/fraction-frenzy/fraction_rules.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace quorvy::fractions {

const char* difficultyId(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Medium: return "medium";
    case Difficulty::Hard: return "hard";
    case Difficulty::Easy: break;
    }
    return "easy";
}

Difficulty parseDifficulty(std::string_view id) {
    if (id == "medium") return Difficulty::Medium;
    if (id == "hard") return Difficulty::Hard;
    return Difficulty::Easy;
}

std::string text(Fraction f) { return std::to_string(f.n) + "/" + std::to_string(f.d); }

Fraction reduced(Fraction f) {
    const int g = std::gcd(f.n, f.d);
    // Besides fractions already in lowest terms, this catches 0/0, whose divisor of 0 must not be
    // divided by.
    if (g <= 1) return f;
    return {f.n / g, f.d / g};
}

int compareValues(Fraction a, Fraction b) {
    // Widened before multiplying, because parts near a billion give products near 10^18, far
    // beyond a 32-bit int. The order holds only for positive denominators.
    const long long left = static_cast<long long>(a.n) * b.d;
    const long long right = static_cast<long long>(b.n) * a.d;
    return left < right ? -1 : (left > right ? 1 : 0);
}

std::vector<Fraction> pool(int maxDenominator) {
    std::vector<Fraction> out;
    for (int d = 2; d <= maxDenominator; ++d)
        for (int n = 1; n < d; ++n) out.push_back({n, d});
    return out;
}

std::vector<Fraction> reducedPool12() {
    std::vector<Fraction> out;
    for (const auto& f : pool(12))
        if (std::gcd(f.n, f.d) == 1) out.push_back(f);
    return out;
}

std::vector<std::string> pickDistractors(Fraction answerValue, const std::string& answerText,
                                         const std::vector<Fraction>& candidates, const Random& random) {
    std::vector<std::string> kept;
    auto consider = [&](Fraction f) {
        // Non-positive parts are dropped before reducing, which lets callers pass rough candidates
        // without checking them first.
        if (kept.size() >= 3 || f.n < 1 || f.d < 1) return;
        const Fraction r = reduced(f);
        const std::string t = text(r);
        if (t == answerText || std::find(kept.begin(), kept.end(), t) != kept.end()) return;
        // The text check alone is not enough: against the answer "2/4", the candidate 1/2 has a
        // different text but would be a second right choice.
        if (sameValue(r, answerValue)) return;
        kept.push_back(t);
    };
    for (const auto& f : quiz::shuffled(candidates, random)) consider(f);
    // Pool 12 has 45 different values in lowest terms, far more than can be ruled out, so the list
    // always reaches three. The second shuffle takes random draws only when it is needed.
    if (kept.size() < 3)
        for (const auto& f : quiz::shuffled(pool(12), random)) consider(f);
    return kept;
}

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Compare: return "compare";
    case Kind::Picture: return "picture";
    case Kind::Simplify: return "simplify";
    case Kind::Equivalent: return "equivalent";
    case Kind::Add: return "add";
    case Kind::Subtract: return "subtract";
    }
    return "compare";
}

namespace {

// The list must not be empty. The result refers into it, so a caller passing a temporary has to
// copy the fraction within the same statement, as makePuzzle does.
template <class T>
const T& pickFrom(const std::vector<T>& list, const Random& random) {
    return list[static_cast<std::size_t>(randomIndex(random, static_cast<int>(list.size())))];
}

std::vector<Fraction> withMaxDenominator(const std::vector<Fraction>& list, int maxD) {
    std::vector<Fraction> out;
    std::copy_if(list.begin(), list.end(), std::back_inserter(out), [maxD](Fraction f) { return f.d <= maxD; });
    return out;
}

// The answer text plus the distractors, shuffled.
std::vector<std::string> withAnswer(std::vector<std::string> distractors, const std::string& answer,
                                    const Random& random) {
    distractors.push_back(answer);
    return quiz::shuffled(std::move(distractors), random);
}

Puzzle addOrSubtract(bool add, const Random& random) {
    // Starting at 3 leaves room for subtraction, where a is at least 2 and below d. Since b stays
    // below a, the difference is never zero or negative.
    const int d = randomInt(random, 3, 10);
    int a = 0;
    int b = 0;
    if (add) {
        a = randomInt(random, 1, d - 1);
        b = randomInt(random, 1, d - 1);
    } else {
        a = randomInt(random, 2, d - 1);
        b = randomInt(random, 1, a - 1);
    }
    const int r = add ? a + b : a - b;
    const Fraction answer = reduced({r, d});
    const std::string answerText = text(answer);
    // The result of the opposite operation, as if the sign had been misread. The numerator is
    // raised to 1 when a − b is not positive, as the picker would drop it otherwise.
    const Fraction other = add ? Fraction{std::max(1, a - b), d} : Fraction{a + b, d};
    // For 3/8 + 1/8 the answer is 1/2 and these are 4/16, 2/8, 5/8, 3/8 and 4/9. The first two
    // both reduce to 1/4, so four different wrong choices remain for three places.
    const std::vector<Fraction> candidates = {
        {r, 2 * d}, other, {r + 1, d}, {std::max(1, r - 1), d}, {r, d + 1},
    };
    Puzzle p;
    p.kind = add ? Kind::Add : Kind::Subtract;
    p.question.prompt = add ? "Add the fractions" : "Subtract the fractions";
    p.question.display = text({a, d}) + (add ? " + " : " \u2212 ") + text({b, d});
    p.question.answer = answerText;
    p.question.choices = withAnswer(pickDistractors(answer, answerText, candidates, random), answerText, random);
    return p;
}

}  // namespace

Puzzle makePuzzle(Kind kind, const Random& random) {
    Puzzle p;
    p.kind = kind;
    auto& q = p.question;
    switch (kind) {
    case Kind::Compare: {
        const auto pool10 = pool(10);
        const Fraction a = pickFrom(pool10, random);
        std::vector<Fraction> others;
        // Leaves out every fraction equal in value to the first, not just the same text, so 2/4
        // never meets 1/2 and one side is always bigger.
        std::copy_if(pool10.begin(), pool10.end(), std::back_inserter(others),
                     [a](Fraction f) { return !sameValue(f, a); });
        const Fraction b = pickFrom(others, random);
        q.prompt = "Which fraction is BIGGER?";
        q.display = text(a) + "  vs  " + text(b);
        q.answer = text(compareValues(a, b) > 0 ? a : b);
        q.choices = quiz::shuffled(std::vector<std::string>{text(a), text(b)}, random);
        break;
    }
    case Kind::Picture: {
        const auto pool8 = pool(8);
        const Fraction f = pickFrom(pool8, random);
        q.prompt = "What fraction is colored blue?";
        for (int i = 0; i < f.d; ++i) q.display += i < f.n ? "\U0001F7E6" : "\u2B1C";
        // Kept as drawn: two blue squares out of four are answered by 2/4, and the picker keeps
        // 1/2 out because its value is the same.
        q.answer = text(f);
        q.choices = withAnswer(pickDistractors(f, q.answer, pool8, random), q.answer, random);
        break;
    }
    case Kind::Simplify: {
        const Fraction f = pickFrom(withMaxDenominator(reducedPool12(), 9), random);
        const int k = randomInt(random, 2, 5);
        q.prompt = "Simplify this fraction";
        q.display = text({f.n * k, f.d * k});
        q.answer = text(f);
        // For 3/4 shown as 9/12 these are 3/5, 4/4, 9/4 and 3/12. The last two are what comes of
        // scaling only one part.
        const std::vector<Fraction> candidates = {{f.n, f.d + 1}, {f.n + 1, f.d}, {f.n * k, f.d}, {f.n, f.d * k}};
        q.choices = withAnswer(pickDistractors(f, q.answer, candidates, random), q.answer, random);
        break;
    }
    case Kind::Equivalent: {
        const Fraction f = pickFrom(withMaxDenominator(reducedPool12(), 8), random);
        const int k = randomInt(random, 2, 4);
        q.prompt = "Which fraction equals " + text(f) + "?";
        q.display = text(f);
        // The factor is at least 2, so the answer is never in lowest terms, while the distractors
        // always are.
        q.answer = text({f.n * k, f.d * k});
        // For 1/2 with k = 2 these are 3/4, 2/6 and 3/4 again, so just two survive and pool 12
        // supplies the third.
        const std::vector<Fraction> candidates = {
            {f.n + k, f.d + k}, {f.n * k, f.d * (k + 1)}, {f.n * (k + 1), f.d * k}};
        q.choices = withAnswer(pickDistractors(f, q.answer, candidates, random), q.answer, random);
        break;
    }
    case Kind::Add: return addOrSubtract(true, random);
    case Kind::Subtract: return addOrSubtract(false, random);
    }
    return p;
}

Kind kindFor(Difficulty difficulty, double r) {
    switch (difficulty) {
    // Each limit belongs to the kind after it, giving shares of 40, 40 and 20 percent here and for
    // hard, and an even split for easy.
    case Difficulty::Medium: return r < 0.4 ? Kind::Simplify : (r < 0.8 ? Kind::Equivalent : Kind::Compare);
    case Difficulty::Hard: return r < 0.4 ? Kind::Add : (r < 0.8 ? Kind::Subtract : Kind::Simplify);
    case Difficulty::Easy: break;
    }
    return r < 0.5 ? Kind::Compare : Kind::Picture;
}

Puzzle makePuzzle(Difficulty difficulty, const Random& random) { return makePuzzle(kindFor(difficulty, random()), random); }

std::optional<Fraction> parseFraction(std::string_view t) {
    const auto slash = t.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    Fraction f;
    const auto parse = [](std::string_view part, int& out) {
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        // Reading stops at the first character that is not a digit, so the end check refuses "2x"
        // and the second part of "1/2/3". Overflow is reported through ec, and a minus sign is
        // accepted but fails the last test.
        return !part.empty() && ec == std::errc() && ptr == part.data() + part.size() && out >= 1;
    };
    if (!parse(t.substr(0, slash), f.n) || !parse(t.substr(slash + 1), f.d)) return std::nullopt;
    return f;
}

Puzzle PuzzleDeck::next(Difficulty difficulty, const Random& random) {
    // The smallest kind (compare on pool 10) still offers over a thousand puzzles, so a few
    // redraws always find a new one within a round of ten.
    for (int attempt = 0; attempt < 200; ++attempt) {
        Puzzle p = makePuzzle(difficulty, random);
        // The insert succeeds only for a prompt and display not seen before. A repeat draws again
        // from the start, kind included.
        if (shown_.insert(p.question.prompt + "|" + p.question.display).second) return p;
    }
    // After 200 repeats the record is dropped so that the call still returns a puzzle, which may
    // then be one already shown.
    shown_.clear();
    Puzzle p = makePuzzle(difficulty, random);
    shown_.insert(p.question.prompt + "|" + p.question.display);
    return p;
}

const char* endTitle(int correct) {
    if (correct >= 10) return "Fraction master!";
    if (correct >= 5) return "Well divided!";
    return "Fractions are sneaky!";
}

}  // namespace quorvy::fractions
