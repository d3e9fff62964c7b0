#pragma once
// Odd One Out: levels, the ten shapes and their shape-change table, building a puzzle whose
// odd tile really looks different, the run of one 60-second race (feedback, penalties, the
// countdown read off one millisecond clock), stars and titles. No Qt here.

#include "framework/random/random_source.h"
#include "games/memory/stroop/item_sprint.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::oddoneout {

struct Level {
    const char* id;
    const char* label;
    const char* description;
    int grid;            ///< tiles per side
    int colorChange;     ///< hue degrees, or twice the lightness points
    double sizeChange;   ///< scale 1 ± this
    int tiltChange;      ///< degrees
};

/// Easy, Medium and Hard in menu order.
const std::array<Level, 3>& levels();
/// The level with this id; anything unknown is easy.
const Level& levelFor(std::string_view id);

/// circle, square, triangle, star, heart, diamond, hexagon, pentagon, cross, drop.
const std::array<const char*, 10>& shapeNames();
/// The shape an odd tile of a shape change shows instead of `shape`.
std::string changedShape(std::string_view shape);
/// The turn (degrees) after which the shape looks the same again: 0 for the circle (any
/// turn), 360 for shapes without a turn symmetry.
double symmetryTurn(std::string_view shape);

enum class Variation { Color, Shape, Size, Rotation };
const char* variationName(Variation variation);

struct Tile {
    std::string shape;
    int hue = 0;            ///< 0–359
    int saturation = 0;     ///< %
    double lightness = 0;   ///< %
    double scale = 1;
    double rotation = 0;    ///< degrees
    bool operator==(const Tile&) const = default;
};

struct Puzzle {
    std::vector<Tile> tiles;
    int odd = 0;
    Variation variation = Variation::Color;
};

/// True when two tiles would be drawn alike: the same shape in the same colour and size,
/// turned by a multiple of the shape's symmetry (within a degree).
bool looksAlike(const Tile& a, const Tile& b);
/// A fresh puzzle; a draw whose odd tile would look like the others is drawn again.
Puzzle makePuzzle(const Level& level, const Random& random);

/// 15 → 3, 10 → 2, 5 → 1, else 0.
int stars(int solved);
inline constexpr int kWinSolved = 5;
/// "Hawk eyes!", "Well spotted!" or "Keep training!".
const char* endTitle(int solved);

inline constexpr int kRightPauseMs = 260;
inline constexpr int kWrongPauseMs = 350;
inline constexpr int kPenaltySeconds = 3;

enum class Tap { Ignored, Right, Wrong };
enum class Mark { None, Right, Wrong };

/// What time did, in order.
enum class Event { Tick, NewPuzzle, FeedbackOver, TimeUp };

/// One 60-second race.
class Run {
public:
    void start(const Level& level, sprint::Ms now, const Random& random);
    std::vector<Event> advance(sprint::Ms now, const Random& random);
    /// A tap on tile `index` at `now`; ignored while feedback shows, after the end, off the
    /// grid, and when the puzzle it was meant for was replaced before `now`.
    Tap tap(int index, sprint::Ms now, const Random& random, std::vector<Event>& happened);

    const Level& level() const { return *level_; }
    const Puzzle& puzzle() const { return puzzle_; }
    int puzzleSerial() const { return serial_; }
    bool over() const { return over_; }
    bool started() const { return started_; }
    Mark mark() const { return mark_; }
    int markedTile() const { return marked_; }
    int remaining() const { return countdown_.remaining; }

    int solved = 0;
    int wrongTaps = 0;
    int penaltySeconds = 0;

private:
    const Level* level_ = &levels()[0];
    Puzzle puzzle_;
    sprint::Countdown countdown_;
    bool started_ = false;
    bool over_ = false;
    Mark mark_ = Mark::None;
    int marked_ = -1;
    sprint::Ms feedbackUntil_ = 0;
    int serial_ = 0;
};

}  // namespace quorvy::oddoneout
