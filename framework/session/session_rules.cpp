/*
 * Stateless helpers that turn variant keys, names, counts and times into display text or ids, and
 * decide whether a score is a new best. They depend only on their arguments, and the label
 * functions build on each other: turnLabel uses possessive, and playsAndWins uses countLabel.
 */
#include "framework/session/session_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace quorvy {

namespace {

std::string trim(std::string_view s) {
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

std::string difficultyOf(std::string_view variant) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : variant) {
        // tolower is undefined for negative values other than EOF, so bytes above 127 must pass
        // through unsigned char first.
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Anything but a letter ends a word, digits included: "9x9-hard" yields "x" and "hard".
        // Whole words are compared later, so "hardcore" does not count as hard.
        if (c >= 'a' && c <= 'z') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is collected.
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    // The levels form the outer loop, so their rank decides and not their place in the key:
    // "easy-hard" gives "hard".
    for (const char* level : {"expert", "hard", "medium", "easy"})
        if (std::find(words.begin(), words.end(), level) != words.end()) return level;
    return "none";
}

std::string variantLabel(std::string_view variant) {
    std::string out;
    std::size_t start = 0;
    bool first = true;
    // The test includes start == size so that the piece after the last hyphen is visited. "a--b-"
    // splits into "a", "", "b" and "", and the empty pieces are skipped without leaving a
    // separator.
    while (start <= variant.size()) {
        std::size_t end = variant.find('-', start);
        if (end == std::string_view::npos) end = variant.size();
        std::string piece(variant.substr(start, end - start));
        if (!piece.empty()) {
            if (piece == "ai") piece = "AI";  // an abbreviation, not a word: "AI · Easy"
            piece[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(piece[0])));
            if (!first) out += " · ";
            out += piece;
            first = false;
        }
        start = end + 1;
    }
    return out;
}

std::string countLabel(long long n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string playsAndWins(long long plays, long long wins) {
    return countLabel(plays, "play", "plays") + " · " + countLabel(wins, "win", "wins");
}

std::string possessive(std::string_view name) {
    std::string n = trim(name);
    std::string lower = n;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // This test compares a lower-cased copy, so "  YOU " also gives "Your", while other names keep
    // their own capitals.
    if (lower == "you") return "Your";
    if (!n.empty() && (n.back() == 's' || n.back() == 'S')) return n + "'";
    return n + "'s";
}

std::string turnLabel(std::string_view name) { return possessive(name) + " turn"; }

std::string sessionId(std::int64_t nowMs, std::int64_t counter) {
    const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string base36;
    std::uint64_t v = nowMs < 0 ? 0 : static_cast<std::uint64_t>(nowMs);
    // The body runs at least once, so 0 becomes "0" and not an empty string. Digits come out
    // lowest first and are put in front: 36 gives 0, then 1, hence "10".
    do {
        base36.insert(base36.begin(), digits[v % 36]);
        v /= 36;
    } while (v);
    return "s-" + base36 + "-" + std::to_string(counter);
}

bool isNewBest(double score, std::optional<double> previous, bool higherIsBetter) {
    // With nothing stored, a score of 0 is not celebrated, whichever direction is better. The
    // comparisons below are strict, so a tie is no new best.
    if (!previous) return score > 0;
    return higherIsBetter ? score > *previous : score < *previous;
}

std::string clockText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const std::int64_t s = seconds % 60;
    // Minutes are not carried into hours: 125 gives "2:05" and 3600 gives "60:00".
    return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

double confettiRandom(int i, int k) {
    const double x = std::sin(i * 127.1 + k * 311.7) * 43758.5453;
    // Subtracting the floor also brings negative values into range: -0.25 - (-1) is 0.75.
    return x - std::floor(x);
}

}  // namespace quorvy
