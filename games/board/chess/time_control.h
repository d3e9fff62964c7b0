#pragma once
// Chess clocks shared by the local screen, rooms and the server: the fixed list of time
// controls, the clock record an online game carries and its arithmetic, variant keys and
// the text of a remaining time.

#include "games/board/chess/chess_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::chess {

/// How a control runs: untimed, base time plus increment, or a fixed time for every move.
enum class TimeControlKind { None, Fischer, PerMove };

/// One time control; display texts may be empty (they then read "Custom").
struct TimeControl {
    std::string id;
    TimeControlKind kind = TimeControlKind::None;
    std::int64_t baseMs = 0;
    std::int64_t incrementMs = 0;
    std::int64_t perMoveMs = 0;
    std::string category;
    std::string label;
    std::string detail;
};

/// The sixteen controls in their fixed order; the first, `none`, is the default.
const std::vector<TimeControl>& timeControls();

/// The control with this id, or `none` for an unknown id.
const TimeControl& findTimeControl(std::string_view id);

/// Display texts with the fallbacks for a control without them.
std::string displayCategory(const TimeControl& tc);
std::string displayLabel(const TimeControl& tc);
std::string displayDetail(const TimeControl& tc);

/// One group of the picker: a category, its radio group name and its controls in list order.
struct TimeControlGroup {
    std::string category;
    std::string groupName;  // "{category} time controls"
    std::vector<const TimeControl*> controls;
};

/// The picker's groups, categories in the order they first occur.
std::vector<TimeControlGroup> timeControlGroups();

/// Remaining milliseconds per colour.
struct ClockValues {
    std::int64_t white = 0;
    std::int64_t black = 0;

    std::int64_t& of(Color c) { return c == Color::White ? white : black; }
    std::int64_t of(Color c) const { return c == Color::White ? white : black; }
    friend bool operator==(const ClockValues&, const ClockValues&) = default;
};

/// Starting values: the base time (fischer), the per-move time (per-move), or 0 (none).
ClockValues startingValues(const TimeControl& tc);

/// The clock carried inside an online chess state.
struct ClockRecord {
    std::string controlId = "none";
    ClockValues remainingMs;
    std::optional<std::int64_t> turnStartedAt;  // wall-clock ms; none until the first move
    std::optional<Color> flaggedColor;

    friend bool operator==(const ClockRecord&, const ClockRecord&) = default;
};

/// A new record: starting values, not running yet, nobody flagged.
ClockRecord newClockRecord(const TimeControl& tc);

/// Remaining time of a colour at `nowMs`; only the colour to move loses time, never below 0,
/// and a turn that starts in the future has used nothing.
std::int64_t remainingMs(const ClockRecord& clock, Color c, Color toMove, std::int64_t nowMs);

/// True when the control is timed, nobody is flagged and the colour to move has no time left.
bool hasExpired(const ClockRecord& clock, Color toMove, std::int64_t nowMs);

/// The record after colour `mover` completed a move at `nowMs`: time used is charged, then a
/// per-move control refills the mover and a fischer control adds the increment.
ClockRecord afterMove(const ClockRecord& clock, Color mover, std::int64_t nowMs);

/// The record after colour `c` ran out of time.
ClockRecord flagColor(const ClockRecord& clock, Color c);

/// Variant key of a chess game: `standard`, or `standard:{id}` for a timed control.
std::string variantKey(std::string_view controlId);

/// The sixteen chess variant keys in control order.
std::vector<std::string> chessVariants();

/// The control id of a variant key: the text after the first colon, or `none`.
std::string controlIdFromVariant(std::string_view key);

/// Text of a remaining time: tenths ("19.4", rounded up) under 20 s, else "m:ss" or "h:mm:ss".
std::string formatClock(std::int64_t ms);

/// A side at or below this is shown as low on time.
inline constexpr std::int64_t LowTimeMs = 10'000;

}  // namespace quorvy::chess
