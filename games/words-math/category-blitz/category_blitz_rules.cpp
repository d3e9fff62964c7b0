/*
 * Draws a letter with a set of categories and scores typed answers against fixed word lists.
 * drawRound() picks categories first and then a letter that works for them, and the resulting
 * Round is what score() and isValid() judge by. score() cleans up each entry with normalise(),
 * checks it, and compares players with one another for the unique bonus. The totals, stars and win
 * rule work on the scored answers or their counts, so nothing here keeps state between calls.
 */
#include "games/words-math/category-blitz/category_blitz_rules.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace quorvy::blitz {

int categoryIndex(std::string_view id) {
    const auto& all = categories();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (id == all[i].id) return static_cast<int>(i);
    return 0;
}

const std::vector<DifficultyOption>& difficultyOptions() {
    // option() uses the enum value as an index into this list, so the rows must stand in the order
    // of Difficulty.
    static const std::vector<DifficultyOption> options{{"easy", "Easy", "4 categories \u00b7 90s", 4, 90},
                                                       {"medium", "Medium", "5 categories \u00b7 75s", 5, 75},
                                                       {"hard", "Hard", "6 categories \u00b7 60s", 6, 60}};
    return options;
}

Difficulty parseDifficulty(std::string_view id) {
    if (id == "medium") return Difficulty::Medium;
    if (id == "hard") return Difficulty::Hard;
    return Difficulty::Easy;
}

const DifficultyOption& option(Difficulty d) { return difficultyOptions()[static_cast<std::size_t>(d)]; }

int answersStartingWith(int index, char letter) {
    const auto& answers = categories()[static_cast<std::size_t>(index)].answers;
    return static_cast<int>(std::count_if(answers.begin(), answers.end(), [letter](std::string_view a) { return !a.empty() && a.front() == letter; }));
}

Round drawRound(int k, const Random& random) {
    const int count = static_cast<int>(categories().size());
    k = std::clamp(k, 1, count);
    // Each attempt shuffles the categories anew, since some combinations may share no usable
    // letter. The limit keeps the search from running forever.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::vector<int> order(static_cast<std::size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        // Walks from the back and swaps each place with one at or before it. The bound i + 1
        // includes i itself, so an item may also stay where it is.
        for (int i = count - 1; i >= 1; --i) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(randomIndex(random, i + 1))]);
        order.resize(static_cast<std::size_t>(k));
        std::string eligible;
        for (char letter : kLetters) {
            // Two answers per category are asked for, so that two players can each give a
            // different one.
            const bool enough = std::all_of(order.begin(), order.end(), [letter](int c) { return answersStartingWith(c, letter) >= 2; });
            if (enough) eligible.push_back(letter);
        }
        if (!eligible.empty()) return {eligible[static_cast<std::size_t>(randomIndex(random, static_cast<int>(eligible.size())))], order};
    }
    // Reached only when no attempt found a shared letter: the first k categories in list order,
    // with a fixed letter.
    Round fallback{'b', {}};
    for (int i = 0; i < k; ++i) fallback.categoryIds.push_back(i);
    return fallback;
}

std::string normalise(std::string_view text) {
    std::string out;
    bool space = false;
    for (char ch : text) {
        const auto u = static_cast<unsigned char>(ch);
        if (u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\f' || u == '\v') {
            // A space is only remembered here and written before the next visible character.
            // Leading and trailing ones therefore vanish and runs shrink to one: "  Polar   Bear "
            // becomes "polar bear".
            space = !out.empty();
            continue;
        }
        if (space) out.push_back(' ');
        space = false;
        // Only A to Z are lowered; the bytes of other characters pass through unchanged.
        out.push_back(u >= 'A' && u <= 'Z' ? static_cast<char>(u - 'A' + 'a') : ch);
    }
    return out;
}

bool isValid(const Round& round, int category, std::string_view answer) {
    const std::string a = normalise(answer);
    // The text is lower case by now, so the round letter must be lower case too or no answer would
    // match.
    if (a.empty() || a.front() != round.letter) return false;
    if (category < 0 || category >= static_cast<int>(categories().size())) return false;
    const auto& answers = categories()[static_cast<std::size_t>(category)].answers;
    // A binary search needs the list sorted in plain byte order and stored in normalised form; a
    // misplaced word could be refused although it is listed.
    return std::binary_search(answers.begin(), answers.end(), std::string_view(a));
}

std::vector<std::vector<ScoredAnswer>> score(const Round& round, const std::vector<std::vector<std::string>>& entries) {
    const std::size_t players = entries.size();
    const std::size_t n = round.categoryIds.size();
    std::vector<std::vector<ScoredAnswer>> out(players, std::vector<ScoredAnswer>(n));
    for (std::size_t p = 0; p < players; ++p)
        for (std::size_t c = 0; c < n; ++c) {
            ScoredAnswer& s = out[p][c];
            // A list shorter than the number of categories is read as if the rest were left blank.
            s.answer = c < entries[p].size() ? normalise(entries[p][c]) : std::string();
            s.valid = isValid(round, round.categoryIds[c], s.answer);
        }
    // Needs a second pass, because uniqueness compares normalised answers and those of later
    // players must be in place first.
    for (std::size_t p = 0; p < players; ++p)
        for (std::size_t c = 0; c < n; ++c) {
            ScoredAnswer& s = out[p][c];
            if (!s.valid) continue;
            s.unique = true;
            for (std::size_t q = 0; q < players; ++q)
                if (q != p && out[q][c].answer == s.answer) s.unique = false;
            // A right answer shared by two players gives both the base points alone. A single
            // player's answer stays unique but gets no bonus.
            s.points = kPoints + (players > 1 && s.unique ? kUniqueBonus : 0);
        }
    return out;
}

int total(const std::vector<ScoredAnswer>& answers) {
    int sum = 0;
    for (const auto& a : answers) sum += a.points;
    return sum;
}

int validCount(const std::vector<ScoredAnswer>& answers) {
    return static_cast<int>(std::count_if(answers.begin(), answers.end(), [](const ScoredAnswer& a) { return a.valid; }));
}

namespace {
// Adding den - 1 before dividing rounds up: half of 5 is (5 + 1) / 2 = 3, and three quarters of 5
// is (15 + 3) / 4 = 4.
int ceilShare(int n, int num, int den) { return (n * num + den - 1) / den; }
}  // namespace

int stars(int valid, int count) {
    // Tested from the top down, so the first match is the highest award. With 4 categories, 4
    // right give three stars, 3 give two and 2 give one.
    if (count > 0 && valid >= count) return 3;
    if (valid >= ceilShare(count, 3, 4)) return 2;
    if (valid >= ceilShare(count, 1, 2)) return 1;
    return 0;
}

// The same threshold as the first star, so a solo win and at least one star go together.
bool soloWin(int valid, int count) { return valid >= ceilShare(count, 1, 2); }

}  // namespace quorvy::blitz
