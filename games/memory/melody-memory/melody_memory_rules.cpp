/*
 * Supplies the key and level tables and the pure functions that turn them into tunes, playback
 * times, stars and a hearts line. Nothing here keeps round state: randomness comes in through the
 * caller's Random, so a seeded source gives a repeatable tune. generateTune yields key indices,
 * and playback turns those plus a note length into on, off and echo times.
 */
#include "games/memory/melody-memory/melody_memory_rules.h"

#include <algorithm>

namespace quorvy::melody {

namespace {
constexpr Key kKeys[] = {
    {"c4", "C", 261.63, "#ef4444"}, {"d4", "D", 293.66, "#f97316"}, {"e4", "E", 329.63, "#facc15"},
    {"f4", "F", 349.23, "#22c55e"}, {"g4", "G", 392, "#14b8a6"},    {"a4", "A", 440, "#3b82f6"},
    {"b4", "B", 493.88, "#8b5cf6"}, {"c5", "C+", 523.25, "#ec4899"},
};
// Built on first use and not changed afterwards, so references and spans into it stay valid. The
// key lists may skip keys: tune value 3 on easy stands for key 4, which is G.
const std::vector<Level>& levelTable() {
    static const std::vector<Level> table = {
        {"easy", "Easy", "5 keys · relaxed tempo", {0, 1, 2, 4, 5}, 3, 600},
        {"medium", "Medium", "7 keys · steady tempo", {0, 1, 2, 3, 4, 5, 6}, 3, 480},
        {"hard", "Hard", "8 keys · quick tempo", {0, 1, 2, 3, 4, 5, 6, 7}, 4, 380},
    };
    return table;
}
}  // namespace

std::span<const Key> keys() { return kKeys; }
std::span<const Level> levels() { return levelTable(); }

const Level& level(std::string_view id) {
    for (const Level& l : levelTable())
        if (l.id == id) return l;
    // The fallback is simply the first row, so easy must stay at the front.
    return levelTable().front();
}

std::vector<int> generateTune(const Random& random, int keyCount, int length) {
    std::vector<int> tune;
    // With no keys there is nothing to draw from, and the clamp below would get an upper bound of
    // -1, under its lower bound.
    if (keyCount <= 0) return tune;
    for (int i = 0; i < length; ++i) {
        if (i == 0) {
            tune.push_back(randomIndex(random, keyCount));
            continue;
        }
        if (random() < 0.65) {
            const int step = random() < 0.5 ? -1 : 1;
            // A step off either end stays put, so the note repeats: from key 0, a step of -1 gives
            // 0 again.
            tune.push_back(std::clamp(tune.back() + step, 0, keyCount - 1));
        } else {
            tune.push_back(randomIndex(random, keyCount));
        }
    }
    return tune;
}

Playback playback(const std::vector<int>& tune, int noteMs) {
    Playback p;
    for (std::size_t i = 0; i < tune.size(); ++i)
        p.notes.push_back({tune[i], static_cast<double>(i) * noteMs, (static_cast<double>(i) + 0.72) * noteMs});
    p.echoAtMs = static_cast<double>(tune.size()) * noteMs + 150;
    return p;
}

int stars(int tunes) { return tunes >= 6 ? 3 : tunes >= 4 ? 2 : tunes >= 2 ? 1 : 0; }

std::string hearts(int left, int total) {
    std::string out;
    for (int i = 0; i < total; ++i) out += i < left ? "♥" : "♡";
    return out;
}

}  // namespace quorvy::melody
