/*
 * Holds the fixed level and pad tables and turns a list of pads into a timetable. The functions
 * keep no state; randomness comes from the source passed in, so a seeded one repeats the same
 * game.
 */
#include "games/memory/sequence-recall/sequence_recall_rules.h"

namespace quorvy::sequence {

namespace {
constexpr Level kLevels[] = {
    {"easy", "Easy", "4 pads · relaxed pace", 4, 650, 320},
    {"medium", "Medium", "4 pads · quick pace", 4, 440, 210},
    {"hard", "Hard", "6 pads · lightning pace", 6, 330, 150},
};
// Pad numbers index this table without a range check, so it needs at least as many entries as the
// largest level has pads.
constexpr Pad kPads[] = {
    {"#dc2626", "#ff6b6b", 261.63}, {"#16a34a", "#4ade80", 329.63}, {"#2563eb", "#60a5fa", 392},
    {"#d97706", "#fbbf24", 523.25}, {"#9333ea", "#c084fc", 587.33}, {"#0d9488", "#2dd4bf", 659.25},
};
}  // namespace

std::span<const Level> levels() { return kLevels; }

const Level& level(std::string_view id) {
    for (const Level& l : kLevels)
        if (l.id == id) return l;
    return kLevels[0];
}

std::span<const Pad> pads() { return kPads; }

Show showSchedule(const std::vector<int>& sequence, const Level& level) {
    Show show;
    double t = 400;
    for (int pad : sequence) {
        show.steps.push_back({pad, t, t + level.litMs});
        // Each pad starts one lit time plus one gap after the last: 400, 1370, 2340 ms on easy.
        t += level.litMs + level.gapMs;
    }
    show.inputAtMs = t + 120;
    return show;
}

int randomPad(const Random& random, const Level& level) { return randomIndex(random, level.pads); }

std::vector<int> randomSequence(const Random& random, const Level& level, int length) {
    // A length of 0 or less gives an empty sequence.
    std::vector<int> out;
    for (int i = 0; i < length; ++i) out.push_back(randomPad(random, level));
    return out;
}

int stars(int rounds) { return rounds >= 12 ? 3 : rounds >= 8 ? 2 : rounds >= 4 ? 1 : 0; }

}  // namespace quorvy::sequence
