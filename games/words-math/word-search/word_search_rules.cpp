/*
 * Builds word-search grids from shuffled category words and judges what a player selects in them.
 * generate draws a direction and a start within startRange, then lets place test and write each
 * word into a grid where '.' marks a free cell. Cells are numbered row × size + column throughout,
 * so the paths stored with placed words, the path line returns for two ends and the comparison in
 * matchWord share one form.
 */
#include "games/words-math/word-search/word_search_rules.h"

#include "games/words-math/word-lists/word_categories.h"
#include "games/words-math/word-lists/word_rounds.h"

#include <algorithm>
#include <cstdlib>

namespace quorvy::wordsearch {

namespace {

constexpr int kAttempts = 40;
constexpr int kPlacements = 80;

// The range of start positions along one axis for a word of `length` with step `step`.
std::pair<int, int> startRange(int step, int size, int length) {
    // Both ends are included. In an 8-wide grid a 5-letter word starts at 0 to 3 going forwards
    // and at 4 to 7 going backwards. generate drops words longer than the grid, so the range is
    // not empty.
    if (step == 1) return {0, size - length};
    if (step == -1) return {length - 1, size - 1};
    return {0, size - 1};
}

// Checks the whole path before writing a letter, so a refused word leaves the grid untouched.
// After a refusal cells may hold part of a path and must not be used.
bool place(std::string& grid, int size, const std::string& word, const Direction& d, int row, int col,
           std::vector<int>& cells) {
    cells.clear();
    for (std::size_t i = 0; i < word.size(); ++i) {
        const int r = row + d.first * static_cast<int>(i);
        const int c = col + d.second * static_cast<int>(i);
        if (r < 0 || r >= size || c < 0 || c >= size) return false;
        const char have = grid[static_cast<std::size_t>(r * size + c)];
        if (have != '.' && have != word[i]) return false;
        cells.push_back(r * size + c);
    }
    for (std::size_t i = 0; i < word.size(); ++i) grid[static_cast<std::size_t>(cells[i])] = word[i];
    return true;
}

}  // namespace

const std::vector<Level>& levels() {
    static const std::vector<Level> all = {
        {"easy", "Easy", "8×8 · 5 words · straight", 8, 5, 3, 6, {{0, 1}, {1, 0}}},
        {"medium", "Medium", "10×10 · 7 words · diagonals", 10, 7, 4, 8, {{0, 1}, {1, 0}, {1, 1}, {1, -1}}},
        {"hard", "Hard", "12×12 · 9 words · reversed too", 12, 9, 4, 10,
         {{0, 1}, {1, 0}, {1, 1}, {1, -1}, {0, -1}, {-1, 0}, {-1, -1}, {-1, 1}}},
    };
    return all;
}

const Level& findLevel(std::string_view id) {
    for (const auto& l : levels())
        if (id == l.id) return l;
    return levels().front();
}

std::string variant(std::string_view categoryId, std::string_view difficultyId) {
    return words::findCategory(categoryId).id + "-" + findLevel(difficultyId).id;
}

std::optional<Puzzle> generate(std::string_view categoryId, std::string_view levelId, const Random& random) {
    const Level& level = findLevel(levelId);
    std::vector<std::string> candidates;
    for (const auto& w : words::findCategory(categoryId).words) {
        const int n = static_cast<int>(w.size());
        if (n >= level.minLength && n <= level.maxLength && n <= level.size) candidates.push_back(w);
    }
    candidates = words::shuffled(std::move(candidates), random);
    const int cellCount = level.size * level.size;
    // A failed attempt discards its whole grid. The next one keeps the shuffled candidate order
    // but draws new directions and starts.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Puzzle p;
        p.size = level.size;
        p.letters.assign(static_cast<std::size_t>(cellCount), '.');
        for (const auto& word : candidates) {
            if (static_cast<int>(p.words.size()) == level.words) break;
            const int length = static_cast<int>(word.size());
            std::vector<int> cells;
            // A word that finds no spot in these tries is skipped and the next candidate gets a
            // turn, so the level's count can still be reached.
            for (int t = 0; t < kPlacements; ++t) {
                const Direction& d = level.directions[static_cast<std::size_t>(
                    randomIndex(random, static_cast<int>(level.directions.size())))];
                const auto rows = startRange(d.first, level.size, length);
                const auto cols = startRange(d.second, level.size, length);
                const int row = randomInt(random, rows.first, rows.second);
                const int col = randomInt(random, cols.first, cols.second);
                if (place(p.letters, level.size, word, d, row, col, cells)) {
                    p.words.push_back({word, cells});
                    break;
                }
            }
        }
        if (static_cast<int>(p.words.size()) < level.words) continue;
        // Filler goes in last because place needs '.' to tell free cells from taken ones.
        for (char& c : p.letters)
            if (c == '.') c = static_cast<char>('a' + randomInt(random, 0, 25));
        return p;
    }
    return std::nullopt;
}

std::optional<std::vector<int>> line(int size, int from, int to) {
    const int cells = size * size;
    // With size 0 every index is refused here, before the divisions below could divide by zero.
    if (from < 0 || to < 0 || from >= cells || to >= cells) return std::nullopt;
    const int dr = to / size - from / size;
    const int dc = to % size - from % size;
    if (dr != 0 && dc != 0 && std::abs(dr) != std::abs(dc)) return std::nullopt;
    // From 27 to 9 in an 8-wide grid is row 3, column 3 to row 1, column 1: both differences are
    // -2, so two steps of -1, -1 give 27, 18, 9. Equal ends give a single cell.
    const int steps = std::max(std::abs(dr), std::abs(dc));
    const int sr = (dr > 0) - (dr < 0);
    const int sc = (dc > 0) - (dc < 0);
    std::vector<int> out;
    for (int i = 0; i <= steps; ++i) out.push_back((from / size + sr * i) * size + from % size + sc * i);
    return out;
}

int matchWord(const Puzzle& puzzle, const std::vector<int>& cells) {
    for (std::size_t i = 0; i < puzzle.words.size(); ++i) {
        const auto& w = puzzle.words[i].cells;
        // Given both end iterators, std::equal compares lengths too, so part of a word does not
        // match.
        if (w == cells || std::equal(w.rbegin(), w.rend(), cells.begin(), cells.end())) return static_cast<int>(i);
    }
    return -1;
}

// The time bonus reaches zero at 300 seconds: 5 words score 500 + 400 = 900 after 100 seconds and
// 500 from 300 seconds on.
int soloScore(int words, int seconds) { return std::max(50, 100 * words + std::max(0, 600 - 2 * seconds)); }

int stars(int words, int seconds) {
    const int n = 25 * words;
    return seconds <= n ? 3 : seconds <= 2 * n ? 2 : 1;
}

const char* finderColour(int player) {
    static const char* const colours[] = {"#8b5cf6", "#f59e0b", "#10b981", "#ec4899"};
    // The second modulo keeps negative players in range: -1 % 4 is -1, plus 4 is 3.
    return colours[((player % 4) + 4) % 4];
}

}  // namespace quorvy::wordsearch
