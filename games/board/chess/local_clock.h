#pragma once
// The clock of a local chess game: the screen calls tick() every 100 ms and onMove() after
// each move, always with the current wall-clock time, and reads the values to draw them.

#include "games/board/chess/chess_position.h"
#include "games/board/chess/time_control.h"

#include <cstdint>
#include <optional>

namespace quorvy::chess {

/// Remaining time of both sides of a local game and which one is running.
class LocalClock {
public:
    /// Starts with the given values (starting values, or saved ones on resume) and `active`
    /// running; an untimed control never runs.
    void start(const TimeControl& control, ClockValues values, Color active, std::int64_t nowMs);

    /// Charges the active side for the time since the last tick; returns the side that just
    /// ran out (the clock then stops).
    std::optional<Color> tick(std::int64_t nowMs);

    /// After a move that did not end the game: charges the mover first; true when that emptied
    /// its clock (the mover lost on time and the clock stops). Otherwise a fischer control adds
    /// the increment to the mover, a per-move control refills the side now to move, and the
    /// other side becomes active.
    bool onMove(Color mover, std::int64_t nowMs);

    /// Stops the clock (game over, leaving the screen, saving).
    void stop() { running_ = false; }

    /// True while a timed game's clock runs.
    bool running() const { return running_; }
    /// The side whose time is running (or would run).
    Color active() const { return active_; }
    /// The control the clock was started with.
    const TimeControl& control() const { return findTimeControl(controlId_); }
    /// Remaining time of both sides (what a saved game stores).
    ClockValues values() const { return values_; }
    /// Remaining time of one side.
    std::int64_t remaining(Color c) const { return values_.of(c); }
    /// True when a timed side has 10 000 ms or less.
    bool isLow(Color c) const { return control().kind != TimeControlKind::None && values_.of(c) <= LowTimeMs; }

private:
    std::string controlId_ = "none";
    ClockValues values_;
    Color active_ = Color::White;
    bool running_ = false;
    std::int64_t lastTickMs_ = 0;
};

/// Who wins when `flagged` runs out of time: the other side if it still has mating material,
/// otherwise nobody (a draw).
std::optional<Color> winnerOnTime(const Position& pos, Color flagged);

}  // namespace quorvy::chess
