#pragma once
// The small rules every game shares when it records a round: the difficulty of a
// variant key, labels, session ids and whether a result is a new best. Plain C++.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvy {

/// The difficulty named by a variant key: the first of expert, hard, medium, easy found
/// among its words (runs of letters a–z after lower-casing), else "none".
std::string difficultyOf(std::string_view variant);

/// "9x9-hard" → "9x9 · Hard": pieces split at hyphens, each capitalised, joined by " · ".
std::string variantLabel(std::string_view variant);
/// "1 play", "2 plays", "0 plays": the count with the singular only for exactly one.
std::string countLabel(long long n, std::string_view one, std::string_view many);
/// The leaderboard line: "1 play · 1 win", "3 plays · 0 wins".
std::string playsAndWins(long long plays, long long wins);

/// "you" → "Your", "James" → "James'", "Mia" → "Mia's" (the name trimmed first).
std::string possessive(std::string_view name);

/// The possessive followed by " turn".
std::string turnLabel(std::string_view name);

/// "s-{time in base 36}-{counter}".
std::string sessionId(std::int64_t nowMs, std::int64_t counter);

/// Whether `score` beats `previous`: with no previous best, a score above 0 does;
/// otherwise higher (or lower, when lower is better) than the previous best.
bool isNewBest(double score, std::optional<double> previous, bool higherIsBetter);

/// Whole seconds as minutes:seconds with two-digit seconds (75 → "1:15", 5 → "0:05").
std::string clockText(std::int64_t seconds);

/// The fixed pseudo-random function that places confetti: frac(sin(i·127.1 + k·311.7)·43758.5453).
double confettiRandom(int i, int k);

}  // namespace quorvy
