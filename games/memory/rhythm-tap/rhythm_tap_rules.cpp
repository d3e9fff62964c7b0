/*
 * Turns songs written as lanes and beats into timed notes, and judges presses against them.
 * buildChart() gives hit times in milliseconds from the chart's start, and Chart's tap() and
 * sweepMisses() take times on that same scale. Both skip notes that already have a judgment, so a
 * note is scored or missed at most once. tap() never records a miss, so the caller has to keep
 * calling sweepMisses() as time passes or an untouched chart would never be finished.
 */
#include "games/memory/rhythm-tap/rhythm_tap_rules.h"

#include <algorithm>
#include <cmath>

namespace quorvy::rhythm {

namespace {

constexpr Lane kLanes[] = {{"#ef4444", 261.63}, {"#facc15", 329.63}, {"#22c55e", 392}, {"#3b82f6", 523.25}};

// Steps as lane (1–4) and beats after the previous note.
std::vector<Step> steps(std::initializer_list<std::pair<int, double>> list) {
    std::vector<Step> out;
    // The tables count lanes from 1, while the rest of the code counts from 0.
    for (const auto& [lane, beats] : list) out.push_back({lane - 1, beats});
    return out;
}

const std::vector<Song>& songTable() {
    // Built on the first call and kept, because the steps are vectors and cannot sit in a
    // constexpr table like kSpeeds. References handed out by song() stay valid.
    static const std::vector<Song> table = {
        {"starlight", "Starlight Steps", "a gentle skipping beat", 92,
         steps({{1, 0}, {1, 1}, {4, 1}, {4, 1}, {3, 1}, {3, 1}, {4, 2}, {2, 1}, {2, 1}, {1, 1}, {1, 1}, {3, 1}, {3, 1}, {4, 2},
                {4, 1}, {3, 1}, {2, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {1, 1}, {2, 0.5}, {3, 0.5}, {4, 1}, {3, 1}, {2, 1}, {1, 2}})},
        {"rocket", "Rocket March", "a bold stomping rhythm", 108,
         steps({{1, 0}, {2, 0.5}, {1, 0.5}, {2, 0.5}, {3, 1}, {4, 1}, {3, 0.5}, {4, 0.5}, {3, 0.5}, {2, 1}, {1, 1},
                {1, 0.5}, {2, 0.5}, {3, 0.5}, {4, 0.5}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {2, 0.5}, {3, 0.5}, {2, 0.5},
                {3, 0.5}, {1, 1}, {4, 1}, {1, 0.5}, {4, 0.5}, {2, 0.5}, {3, 0.5}, {3, 1}, {2, 1}, {1, 2}})},
        {"bubble", "Bubble Bounce", "a playful popping tune", 100,
         steps({{3, 0}, {2, 0.5}, {3, 0.5}, {4, 0.5}, {3, 0.5}, {2, 1}, {1, 1}, {2, 0.5}, {1, 0.5}, {2, 0.5}, {3, 0.5},
                {4, 1}, {3, 1}, {4, 0.5}, {3, 0.5}, {4, 0.5}, {1, 1}, {2, 1}, {3, 1}, {1, 0.5}, {2, 0.5}, {3, 0.5},
                {4, 0.5}, {4, 1}, {2, 1}, {3, 2}})},
    };
    return table;
}

// A larger tempo factor shortens the beat: at 100 beats a minute the three speeds give about 706,
// 600 and 500 ms. The order matters, since speed() falls back to the first row.
constexpr Speed kSpeeds[] = {
    {"easy", "Easy", "slow ride", 0.85, 2600},
    {"medium", "Medium", "steady groove", 1.0, 2000},
    {"hard", "Hard", "speedy shuffle", 1.2, 1400},
};

}  // namespace

std::span<const Lane> lanes() { return kLanes; }
std::span<const Song> songs() { return songTable(); }
std::span<const Speed> speeds() { return kSpeeds; }

const Song& song(std::string_view id) {
    for (const Song& s : songTable())
        if (s.id == id) return s;
    return songTable().front();
}

const Speed& speed(std::string_view id) {
    for (const Speed& s : kSpeeds)
        if (s.id == id) return s;
    return kSpeeds[0];
}

int points(Judgment j) {
    switch (j) {
        case Judgment::Perfect: return 100;
        case Judgment::Great: return 60;
        case Judgment::Good: return 30;
        default: return 0;
    }
}

std::string_view popupWord(Judgment j) {
    switch (j) {
        case Judgment::Perfect: return "PERFECT!";
        case Judgment::Great: return "Great!";
        case Judgment::Good: return "Good";
        case Judgment::Miss: return "Miss…";
        default: return "";
    }
}

Judgment judgeOffset(double offsetMs) {
    const double d = std::abs(offsetMs);
    if (d <= kPerfectMs) return Judgment::Perfect;
    if (d <= kGreatMs) return Judgment::Great;
    if (d <= kGoodMs) return Judgment::Good;
    return Judgment::None;
}

std::vector<Note> buildChart(const Song& song, const Speed& speed) {
    // bpm and tempoFactor must be above zero. Starlight on medium gives 60000 / 92, about 652.2
    // ms.
    const double beat = 60000.0 / (song.bpm * speed.tempoFactor);
    double t = kLeadInMs;
    std::vector<Note> notes;
    for (const Step& s : song.steps) {
        // Beats add up from note to note, so changing one step shifts every later note. An opening
        // step of 0 beats lands exactly on the lead-in.
        t += s.beats * beat;
        notes.push_back({s.lane, t});
    }
    return notes;
}

TapResult Chart::tap(int lane, double t) {
    TapResult result;
    double best = 0;
    for (std::size_t i = 0; i < notes_.size(); ++i) {
        const Note& n = notes_[i];
        // Passing over judged notes means a second press in a lane looks for the next open note
        // instead of scoring the same one again.
        if (n.lane != lane || n.judgment != Judgment::None) continue;
        const double d = std::abs(t - n.hitMs);
        // Notes come in time order, so a strictly nearer later note wins and a tie keeps the earlier.
        if (result.note < 0 || d < best) {
            result.note = static_cast<int>(i);
            best = d;
        }
    }
    if (result.note < 0) return result;
    Note& n = notes_[static_cast<std::size_t>(result.note)];
    const Judgment j = judgeOffset(t - n.hitMs);
    // result already names the nearest note here, so a fresh TapResult is returned to report that
    // nothing was judged. The combo is left alone.
    if (j == Judgment::None) return TapResult{};
    n.judgment = j;
    score_ += points(j);
    // Any judged tap extends the combo, a Good one included.
    ++combo_;
    result.judgment = j;
    result.offsetMs = t - n.hitMs;
    return result;
}

int Chart::sweepMisses(double t) {
    int missed = 0;
    for (Note& n : notes_) {
        // Strictly greater, to match the inclusive limit in judgeOffset(): at exactly 220 ms late
        // the note can still be tapped as Good.
        if (n.judgment == Judgment::None && t - n.hitMs > kGoodMs) {
            n.judgment = Judgment::Miss;
            ++missed;
        }
    }
    // One sweep can mark several notes, and a single miss is enough to end the combo.
    if (missed) combo_ = 0;
    return missed;
}

bool Chart::allJudged() const {
    // True for an empty chart as well.
    return std::all_of(notes_.begin(), notes_.end(), [](const Note& n) { return n.judgment != Judgment::None; });
}

int Chart::count(Judgment j) const {
    return static_cast<int>(std::count_if(notes_.begin(), notes_.end(), [j](const Note& n) { return n.judgment == j; }));
}

int Chart::accuracy() const {
    if (notes_.empty()) return 0;
    // Adding 0.5 before floor() rounds halves up: 190 points over 26 notes is 7.3 and gives 7.
    return static_cast<int>(std::floor(static_cast<double>(score_) / (static_cast<double>(notes_.size()) * 100.0) * 100.0 + 0.5));
}

int stars(int accuracy) { return accuracy >= 85 ? 3 : accuracy >= 60 ? 2 : accuracy >= 35 ? 1 : 0; }

std::optional<double> notePosition(double remainingMs, double travelMs) {
    // The travelMs check must come before the division below.
    if (remainingMs < -kDrawBeforeMs || remainingMs > travelMs || travelMs <= 0) return std::nullopt;
    // The position grows past the hit line until the cap holds it at the bottom: with 1400 ms of
    // travel, a note 260 ms past would be at 1.09 and stays at 1.0.
    return std::min(1.0, (1.0 - remainingMs / travelMs) * 0.92);
}

}  // namespace quorvy::rhythm
