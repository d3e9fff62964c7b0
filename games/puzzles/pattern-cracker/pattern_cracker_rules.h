#pragma once
// Pattern Cracker without any UI: the number rules with their secret texts, the colour
// templates, building a round (examples that pin the answer down, four distinct choices),
// two tries per round and the score.

#include "framework/random/random_source.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::pattern {

enum class Difficulty { Easy, Medium, Hard };

struct DifficultyOption {
    std::string_view id;
    std::string_view label;
    std::string_view description;
};
const std::array<DifficultyOption, 3>& difficultyOptions();
/// Unknown ids fall back to easy.
Difficulty parseDifficulty(std::string_view id);
std::string_view difficultyId(Difficulty d);
std::string_view difficultyLabel(Difficulty d);

/// A hidden number rule of the machine.
struct NumberRule {
    std::string_view id;
    std::string_view secret;
    Difficulty difficulty;
    long long (*apply)(long long n);
};
/// All 21 rules, easy first.
const std::vector<NumberRule>& numberRules();
/// The rules of one difficulty, in table order.
std::vector<const NumberRule*> rulesFor(Difficulty d);

struct Colour {
    std::string_view name;
    std::string_view value;
};
/// The six colours of the sequences.
const std::array<Colour, 6>& colours();
/// The templates of a difficulty (letters stand for distinct colours).
const std::vector<std::string_view>& templatesFor(Difficulty d);

inline constexpr int kRounds = 5;
inline constexpr int kChoiceCount = 4;
inline constexpr int kAttempts = 200;

struct Round {
    bool numbers = true;
    // Number rounds.
    std::vector<std::pair<int, long long>> examples;
    int query = 0;
    std::string ruleId;
    // Colour rounds: indices into colours().
    std::vector<int> sequence;
    int period = 0;
    // Both: the right choice text, the four choice texts (numbers, or colour names) and the secret.
    std::string answer;
    std::vector<std::string> choices;
    std::string secret;
    bool fallback = false;  ///< built without the check after every attempt failed
};

/// Odd rounds (1, 3, 5) are number rounds, even ones colour rounds.
inline bool isNumberRound(int round) { return round % 2 == 1; }

/// True when every rule of `rules` that gives the same outputs on all examples also gives
/// the same output on `query`, so the examples pin the answer down.
bool answerPinned(const std::vector<const NumberRule*>& rules, const std::vector<std::pair<int, long long>>& examples,
                  int query);
/// The four choices: the answer, then other rules' outputs on the query (in random order,
/// non-negative, skipping values already present), then answer ± 1, ± 2, …; shuffled.
std::vector<std::string> numberChoices(const std::vector<const NumberRule*>& rules, int query, long long answer,
                                       const Random& random);
/// A number round from `rules` (the first is the fallback rule).
Round numberRound(const std::vector<const NumberRule*>& rules, const Random& random, int attempts = kAttempts);
Round numberRound(Difficulty d, const Random& random);

/// The smallest q ≥ 1 with s[i] == s[i + q] wherever both exist.
int smallestPeriod(const std::vector<int>& sequence);
/// A colour round from `templates` of the difficulty.
Round colourRound(const std::vector<std::string_view>& templates, const Random& random, int attempts = kAttempts);
Round colourRound(Difficulty d, const Random& random);

/// The round with the given number (1..5).
Round buildRound(int number, Difficulty d, const Random& random);

/// What a pick did.
enum class Pick { Ignored, Right, Wrong, Lost };

/// One run of five rounds.
struct Run {
    Difficulty difficulty = Difficulty::Easy;
    int round = 1;
    Round current;
    std::vector<std::string> wrongPicks;
    bool resolved = false;
    int points = 0;   ///< of the current round
    int score = 0;
    int cracked = 0;
    bool over = false;
};
Run startRun(Difficulty d, const Random& random);
/// A pick while unresolved: 20 points on the first try, 10 on the second, 0 after two
/// misses. A choice not offered, or already picked wrong, is ignored.
Pick pick(Run& run, const std::string& choice);
/// After a resolved round: builds the next one (true), or ends the run after round 5 (false).
bool nextRound(Run& run, const Random& random);

/// 3 stars from 90, 2 from 70, 1 from 40, else 0.
int stars(int score);
inline bool won(int score) { return score >= 70; }
std::string_view endTitle(int score);

}  // namespace quorvy::pattern
