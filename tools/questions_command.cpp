// quorvy-tools questions --game ID [--count N] [--seed S] [options]: prints generated questions
// of the math and choice games with their choices and answers, one per line, so anyone can check
// the generators by hand. Rounds are marked with "# round k" lines; a round never repeats a question.
//   math-sprint      --difficulty easy|medium|hard
//   times-table      --mode practice|quiz --tables 2,7,9
//   number-sequence  --difficulty easy|medium|hard
//   fraction-frenzy  --difficulty easy|medium|hard
//   vocabulary       --relation synonym|antonym|mixed --difficulty easy|medium|hard
//   rhyme-time       --difficulty easy|medium|hard
//   hangman          --category animals|food|school|nature|sports --length easy|medium|hard

#include "games/words-math/fraction-frenzy/fraction_rules.h"
#include "games/words-math/hangman/hangman_rules.h"
#include "games/words-math/math-sprint/math_sprint_rules.h"
#include "games/words-math/number-sequence/number_sequence_rules.h"
#include "games/words-math/rhyme-time/rhyme_rules.h"
#include "games/words-math/times-table/times_table_rules.h"
#include "games/words-math/vocabulary/vocabulary_rules.h"
#include "tools/tool_registry.h"

#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using quorvy::Random;
using quorvy::tools::Args;
using quorvy::tools::flagValue;

// Prints generated quiz questions for one chosen game, using the generators in the game rules. The
// count, the random source and the difficulty are settled first for all games, then one branch per
// game reads its own options and draws that many questions. The branches differ mainly in how they
// keep a round together: some clear a deck every ten questions, one resets a picker, and one
// builds a whole round at a time. The order of draws matters, since all of them consume the same
// random source.
std::optional<std::uint64_t> parseNumber(const std::string& text, std::uint64_t min, std::uint64_t max) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number: 7a stops at the letter and fails the ptr test, a minus
    // sign or a leading space is refused, and a value beyond 64 bits sets ec.
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

template <class T>
std::string list(const std::vector<T>& items) {
    std::ostringstream out;
    // The separator goes before every item but the first, so an empty list gives an empty string
    // and 3, 5 has no trailing comma.
    for (std::size_t i = 0; i < items.size(); ++i) out << (i ? ", " : "") << items[i];
    return out.str();
}

void roundMark(int index, int roundLength) {
    // index counts from 0, so with a length of 10 index 20 prints round 3. A length of 0 means the
    // game has no rounds, and testing it first also avoids a modulo by zero.
    if (roundLength > 0 && index % roundLength == 0) std::cout << "# round " << index / roundLength + 1 << "\n";
}

bool knownLevel(const std::string& id) { return id == "easy" || id == "medium" || id == "hard"; }

int runQuestions(const Args& args) {
    const std::string game = flagValue(args, "--game");
    const auto count = parseNumber(flagValue(args, "--count", "10"), 1, 1'000'000);
    if (!count) {
        std::cerr << "questions: --count must be a whole number from 1 to 1000000\n";
        return 2;
    }
    Random random;
    if (quorvy::tools::hasFlag(args, "--seed")) {
        const auto seed = parseNumber(flagValue(args, "--seed"), 0, UINT64_MAX);
        if (!seed) {
            std::cerr << "questions: --seed must be a whole number\n";
            return 2;
        }
        random = quorvy::seededRandom(*seed);
    } else {
        // The engine sits behind a shared pointer so that copies of the lambda advance one common
        // engine. Captured by value, each copy would replay the same numbers, and the lambda would
        // have to be mutable.
        auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
        random = [engine]() { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
    }
    const std::string difficulty = flagValue(args, "--difficulty", "easy");
    // This check runs whichever game was chosen, so a bad --difficulty is refused even where the
    // game does not use it.
    if (!knownLevel(difficulty)) {
        std::cerr << "questions: --difficulty must be easy, medium or hard\n";
        return 2;
    }
    // The count is at most 1000000, so it fits an int.
    const int n = static_cast<int>(*count);

    if (game == "math-sprint") {
        using namespace quorvy::math_sprint;
        // One deck serves the whole run here: it is not cleared between questions and no round
        // marks are printed.
        QuestionDeck deck;
        for (int i = 0; i < n; ++i) {
            const auto q = deck.next(parseDifficulty(difficulty), random);
            std::cout << q.text << " = ?  choices: " << list(q.choices) << "  answer: " << q.answer << "\n";
        }
    } else if (game == "times-table") {
        using namespace quorvy::times_table;
        const Mode mode = parseMode(flagValue(args, "--mode", "quiz"));
        std::vector<int> tables;
        std::istringstream in(flagValue(args, "--tables", "2"));
        // Each piece between commas must be a number of its own. 2,,7 is refused for its empty
        // middle piece, while a trailing comma as in 2,7, passes because getline finds nothing
        // after it.
        for (std::string part; std::getline(in, part, ',');) {
            const auto t = parseNumber(part, 1, 12);
            if (!t) {
                std::cerr << "questions: --tables takes numbers 1 to 12 separated by commas\n";
                return 2;
            }
            tables = toggleTable(tables, static_cast<int>(*t));
        }
        QuestionPicker picker;
        // Only quiz mode has rounds. In the other case the length of 0 switches off both the reset
        // and the round marks below.
        const int roundLength = mode == Mode::Quiz ? kQuizLength : 0;
        for (int i = 0; i < n; ++i) {
            // The reset comes before the draw, so the first question of a new round is already
            // picked with a fresh picker.
            if (roundLength && i % roundLength == 0) picker.reset();
            roundMark(i, roundLength);
            const auto q = picker.next(tables, random);
            std::cout << q.a << " \u00d7 " << q.b << " = ?  choices: " << list(q.choices) << "  answer: " << q.answer << "\n";
        }
    } else if (game == "number-sequence") {
        using namespace quorvy::number_sequence;
        PatternDeck deck;
        for (int i = 0; i < n; ++i) {
            // Clearing at indexes 0, 10, 20 and so on keeps the deck in step with the round marks,
            // which use the same length of 10.
            if (i % 10 == 0) deck.clear();
            roundMark(i, 10);
            const auto q = toQuizQuestion(deck.next(parseDifficulty(difficulty), random));
            std::cout << q.display << "  [" << q.prompt << "]  choices: " << list(q.choices) << "  answer: " << q.answer << "\n";
        }
    } else if (game == "fraction-frenzy") {
        using namespace quorvy::fractions;
        PuzzleDeck deck;
        for (int i = 0; i < n; ++i) {
            if (i % 10 == 0) deck.clear();
            roundMark(i, 10);
            const auto p = deck.next(parseDifficulty(difficulty), random);
            std::cout << "[" << kindName(p.kind) << "] " << p.question.prompt << "  " << p.question.display
                      << "  choices: " << list(p.question.choices) << "  answer: " << p.question.answer << "\n";
        }
    } else if (game == "vocabulary") {
        using namespace quorvy::vocabulary;
        // The relation is checked here, before parseRelation sees it, so a misspelt value ends
        // with a message.
        const std::string relation = flagValue(args, "--relation", "synonym");
        if (relation != "synonym" && relation != "antonym" && relation != "mixed") {
            std::cerr << "questions: --relation must be synonym, antonym or mixed\n";
            return 2;
        }
        std::vector<Question> round;
        for (int i = 0; i < n; ++i) {
            // A round is built in full at its first question, so i = 0 always fills the vector
            // before it is indexed. When the count is not a multiple of kRoundLength, the rest of
            // the last round is built but not printed.
            if (i % kRoundLength == 0) round = buildRound(parseRelation(relation), parseDifficulty(difficulty), random);
            roundMark(i, kRoundLength);
            // The modulo turns the running index into a place within the round, which relies on
            // buildRound returning at least kRoundLength questions. The reference is good only
            // until the next round replaces the vector.
            const auto& q = round[static_cast<std::size_t>(i % kRoundLength)];
            std::cout << "[" << kindId(q.kind) << "] " << q.prompt << " " << q.word << "  choices: " << list(q.choices)
                      << "  answer: " << q.answer << "\n";
        }
    } else if (game == "rhyme-time") {
        using namespace quorvy::rhyme;
        QuestionDeck deck;
        for (int i = 0; i < n; ++i) {
            // As in the other deck games, the clear must come before the draw, or the first
            // question would still belong to the old round.
            if (i % 10 == 0) deck.clear();
            roundMark(i, 10);
            const auto q = deck.next(parseDifficulty(difficulty), random);
            std::cout << kPrompt << " " << q.word << "  choices: " << list(q.choices) << "  answer: " << q.answer << "\n";
        }
    } else if (game == "hangman") {
        using namespace quorvy::hangman;
        const std::string category = flagValue(args, "--category", "animals");
        const std::string length = flagValue(args, "--length", "easy");
        // Hangman has no choices or rounds: each line pairs the variant text for the category and
        // length with one drawn word.
        for (int i = 0; i < n; ++i)
            std::cout << soloVariant(category, length) << "  word: " << drawWord(category, length, random) << "\n";
    } else {
        // A missing or unknown game is noticed only here, after the shared options have passed, so
        // a bad --count or --seed is reported first.
        std::cerr << "questions: --game must be math-sprint, times-table, number-sequence, fraction-frenzy, "
                     "vocabulary, rhyme-time or hangman\n";
        return 2;
    }
    return 0;
}

}  // namespace

QUORVY_TOOL("questions",
            "print generated questions with their choices and answers: --game ID [--count N] [--seed S] "
            "[--difficulty D] (times-table: --mode --tables 2,7; vocabulary: --relation; hangman: --category --length)",
            runQuestions);
