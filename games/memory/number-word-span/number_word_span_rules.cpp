/*
 * Holds the rules of the span game as functions without state of their own: they pick a level,
 * draw a sequence, time its showing, give the expected entry order and rate the result. Randomness
 * comes in through the caller's source, and times are offsets in milliseconds from the start of a
 * showing, so no clock is needed here.
 */
#include "games/memory/number-word-span/number_word_span_rules.h"

#include <algorithm>

namespace quorvy::span {

namespace {
// The last three columns are firstSpan, shownMs and gapMs. Easy must stay first, as level() falls
// back to that row.
constexpr Level kLevels[] = {
    {"easy", "Easy", "starts at 3 items · slow", 3, 850, 280},
    {"medium", "Medium", "starts at 4 items · brisk", 4, 650, 220},
    {"hard", "Hard", "starts at 5 items · fast", 5, 500, 160},
};
// Words must be lowercase and distinct: entries are lowercased before comparison, and a word
// already entered is refused.
constexpr std::string_view kWords[] = {
    "sun",   "moon",  "star",  "tree",  "fish",  "bird",  "cake",  "ball",  "book",  "door",  "rain",  "snow",
    "leaf",  "ship",  "king",  "ring",  "frog",  "bear",  "milk",  "shoe",  "sock",  "kite",  "drum",  "bell",
    "rose",  "lion",  "duck",  "corn",  "wave",  "sand",  "cloud", "grape", "tiger", "mouse", "horse", "plane",
    "train", "chair", "table", "clock", "candy", "bread", "apple", "mango", "lemon", "zebra", "panda", "whale",
    "shark", "crab",  "shell", "stone", "grass", "plant", "queen", "crown", "sword", "torch", "brush", "paint",
};

// Fisher–Yates from the last index down; an empty vector starts at −1 and is left alone.
void shuffle(const Random& random, std::vector<std::string>& v) {
    for (int i = static_cast<int>(v.size()) - 1; i > 0; --i) std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(randomInt(random, 0, i))]);
}
}  // namespace

std::span<const Level> levels() { return kLevels; }

const Level& level(std::string_view id) {
    for (const Level& l : kLevels)
        if (l.id == id) return l;
    return kLevels[0];
}

std::span<const std::string_view> wordPool() { return kWords; }

std::vector<std::string> makeSequence(const Random& random, bool words, int n) {
    std::vector<std::string> out;
    if (!words) {
        for (int i = 0; i < n; ++i) out.push_back(std::to_string(randomInt(random, 0, 9)));
        return out;
    }
    std::vector<std::string> pool(std::begin(kWords), std::end(kWords));
    shuffle(random, pool);
    // Clamping keeps resize() from padding with empty strings when n exceeds the pool.
    pool.resize(static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(pool.size()))));
    return pool;
}

std::vector<std::string> expectedOrder(const std::vector<std::string>& sequence, bool backward) {
    std::vector<std::string> out = sequence;
    if (backward) std::reverse(out.begin(), out.end());
    return out;
}

// For 3 easy items, they come on at 500, 1630 and 2760, the last gap ends at 3890 and input opens
// at 4040.
Show showSchedule(int n, const Level& level) {
    Show show;
    double t = 500;
    for (int i = 0; i < n; ++i) {
        show.steps.push_back({t, t + level.shownMs});
        t += level.shownMs + level.gapMs;
    }
    show.inputAtMs = t + 150;
    return show;
}

std::vector<std::string> wordChoices(const Random& random, const std::vector<std::string>& sequence) {
    std::vector<std::string> others;
    // Leaving out the sequence's own words keeps the choices free of duplicates.
    for (std::string_view w : kWords)
        if (std::find(sequence.begin(), sequence.end(), w) == sequence.end()) others.emplace_back(w);
    shuffle(random, others);
    std::vector<std::string> out = sequence;
    for (std::size_t i = 0; i < 3 && i < others.size(); ++i) out.push_back(others[i]);
    // Without this shuffle the choices would list the answer first, in shown order.
    shuffle(random, out);
    return out;
}

int stars(int longest, int firstSpan) {
    // On easy, where firstSpan is 3, a longest span of 3 earns one star, 5 two and 7 three; 0
    // gives k = −2 and none.
    const int k = longest - firstSpan + 1;
    return k >= 5 ? 3 : k >= 3 ? 2 : k >= 1 ? 1 : 0;
}

}  // namespace quorvy::span
