#pragma once
// Rhythm Tap: lanes, songs and speeds, the chart built from a song, the timing windows,
// judging a tap against the nearest note, the misses, and the note's place on the track.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quorvy::rhythm {

enum class Judgment { None, Perfect, Great, Good, Miss };

struct Lane {
    std::string_view colour;
    double hz;
};
struct Step {
    int lane;  ///< 0..3
    double beats;
};
struct Song {
    std::string_view id, label, description;
    double bpm;
    std::vector<Step> steps;
};
struct Speed {
    std::string_view id, label, description;
    double tempoFactor;
    double travelMs;
};

std::span<const Lane> lanes();
std::span<const Song> songs();
std::span<const Speed> speeds();
/// Unknown ids fall back to the first entry.
const Song& song(std::string_view id);
const Speed& speed(std::string_view id);

inline constexpr double kLeadInMs = 1800;
inline constexpr double kPerfectMs = 60, kGreatMs = 120, kGoodMs = 220;
inline constexpr double kFinishDelayMs = 600;
inline constexpr double kDrawBeforeMs = 260;

int points(Judgment j);
std::string_view popupWord(Judgment j);
/// The judgment for a tap |offset| ms from its note; None beyond 220 ms (not judged).
Judgment judgeOffset(double offsetMs);

struct Note {
    int lane;
    double hitMs;
    Judgment judgment = Judgment::None;
};

/// beat = 60000 / (bpm × factor); notes from the 1800 ms lead-in on.
std::vector<Note> buildChart(const Song& song, const Speed& speed);

/// What a tap did.
struct TapResult {
    int note = -1;  ///< the note judged, or -1 when the tap was ignored
    Judgment judgment = Judgment::None;
    double offsetMs = 0;  ///< tap time − hit time
};

/// The chart being played: taps, misses, score and combo.
class Chart {
public:
    explicit Chart(std::vector<Note> notes = {}) : notes_(std::move(notes)) {}

    /// A tap in `lane` at `t` ms after the chart's start: judges the nearest un-judged note
    /// of the lane (the earlier on a tie) when within 220 ms; otherwise nothing happens.
    TapResult tap(int lane, double t);
    /// Marks every un-judged note more than 220 ms before `t` a miss; returns how many.
    int sweepMisses(double t);
    bool allJudged() const;

    const std::vector<Note>& notes() const { return notes_; }
    int score() const { return score_; }
    int combo() const { return combo_; }
    int maximum() const { return static_cast<int>(notes_.size()) * 100; }
    int count(Judgment j) const;
    /// round(score / (notes × 100) × 100); 0 for an empty chart.
    int accuracy() const;

private:
    std::vector<Note> notes_;
    int score_ = 0;
    int combo_ = 0;
};

/// Stars from accuracy: 85 → 3, 60 → 2, 35 → 1.
int stars(int accuracy);

/// Where a note with `remainingMs` to go sits on the track, as a fraction of its height
/// (the hit line at 0.92), or nothing when it is not drawn.
std::optional<double> notePosition(double remainingMs, double travelMs);

}  // namespace quorvy::rhythm
