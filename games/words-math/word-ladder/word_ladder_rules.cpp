/*
 * Builds ladder puzzles and applies the rules of climbing them. generate() draws a start word and
 * picks a target by its distance in the word graph, and that distance becomes the par. Climb then
 * holds the path from the start word: type() adds rungs, undo() removes them, and once the target
 * is reached or the climber gives up it takes no more changes. The free functions at the end turn
 * steps, par and time into points, stars, a title and a race winner.
 */
#include "games/words-math/word-ladder/word_ladder_rules.h"

#include "games/words-math/word-lists/word_graph.h"
#include "games/words-math/word-lists/word_lists.h"

#include <algorithm>

namespace quorvy::ladder {

namespace {

constexpr int kAttempts = 60;

// The pool must not be empty. The result refers into it, so callers copy the word before the pool
// goes away.
const std::string& drawWord(const std::vector<std::string>& pool, const Random& random) {
    return pool[static_cast<std::size_t>(randomIndex(random, static_cast<int>(pool.size())))];
}

}  // namespace

const std::vector<Level>& levels() {
    static const std::vector<Level> all = {
        {"easy", "Easy", "3-letter words · short hop", 3, 3},
        {"medium", "Medium", "4-letter words · steady climb", 4, 4},
        {"hard", "Hard", "4-letter words · long trek", 4, 6},
    };
    return all;
}

// An unknown id gives the first level, easy. The reference stays valid because the table is a
// static built once.
const Level& findLevel(std::string_view id) {
    for (const auto& l : levels())
        if (id == l.id) return l;
    return levels().front();
}

Puzzle generate(const Level& level, const Random& random) {
    const auto& pool = words::shortWords(static_cast<std::size_t>(level.length));
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string& start = drawWord(pool, random);
        std::vector<std::string> targets;
        for (const auto& [word, d] : words::distances(start))
            if (d == level.par) targets.push_back(word);
        if (!targets.empty()) return {start, drawWord(targets, random), level.par};
    }
    // The fallback keeps the farthest word as target. A start with nothing two steps away
    // (an isolated word, or a tiny group) has no ladder at all, so another start is drawn.
    // After many unlucky draws the pool is walked in order, so a puzzle always comes back.
    constexpr int kDraws = 1000;
    for (int i = 0; i < kDraws + static_cast<int>(pool.size()); ++i) {
        const std::string& start = i < kDraws ? drawWord(pool, random) : pool[static_cast<std::size_t>(i - kDraws)];
        const auto reach = words::distances(start);
        const std::pair<std::string, int>* far = nullptr;
        // Only a strictly larger distance replaces the pick, so the first of several equally far
        // words is kept.
        for (const auto& r : reach)
            if (r.second >= 2 && (!far || r.second > far->second)) far = &r;
        if (far) return {start, far->first, far->second};
    }
    return {pool.front(), pool.front(), 0};  // only for a list without a single two-step ladder
}

bool validRung(std::string_view current, std::string_view candidate) {
    return words::oneLetterApart(current, candidate) && words::isShortWord(candidate);
}

bool Climb::select(int position) {
    if (finished_ || position < 0 || position >= static_cast<int>(current().size())) return false;
    // Picking the selected position again clears it.
    selected_ = selected_ == position ? -1 : position;
    return true;
}

Rung Climb::type(char letter) {
    if (finished_ || selected_ < 0) return Rung::Ignored;
    if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    if (letter < 'a' || letter > 'z') return Rung::Ignored;
    std::string candidate = current();
    candidate[static_cast<std::size_t>(selected_)] = letter;
    // A rejected letter leaves path and selection alone, so another letter can be tried at once.
    if (!validRung(current(), candidate)) return Rung::Rejected;
    path_.push_back(candidate);
    selected_ = -1;
    if (candidate == puzzle_.target) {
        finished_ = true;
        return Rung::Goal;
    }
    return Rung::Step;
}

bool Climb::undo() {
    // The start word is never removed, so the path keeps at least one word.
    if (finished_ || path_.size() <= 1) return false;
    path_.pop_back();
    selected_ = -1;
    return true;
}

void Climb::giveUp() {
    if (finished_) return;
    finished_ = true;
    gaveUp_ = true;
    selected_ = -1;
}

int score(int steps, int par, int seconds, bool gaveUp) {
    if (gaveUp) return 0;
    // With par 4, 6 steps in 45 seconds give 100 - 16 - 4 = 80. A completed climb gets at least
    // 10, so it beats one given up.
    return std::max(10, 100 - 8 * (steps - par) - seconds / 10);
}

int stars(int steps, int par, bool gaveUp) {
    if (gaveUp) return 0;
    const int over = steps - par;
    // Par or better earns 3 stars, one or two steps over earn 2, anything beyond 1.
    return over <= 0 ? 3 : over <= 2 ? 2 : 1;
}

std::optional<int> winner(int first, int second) {
    if (first == second || std::max(first, second) <= 0) return std::nullopt;
    return first > second ? 0 : 1;
}

const char* endTitle(int steps, int par, bool gaveUp) {
    return gaveUp ? "That ladder was slippery!" : steps <= par ? "Perfect climb!" : "You made it!";
}

}  // namespace quorvy::ladder
