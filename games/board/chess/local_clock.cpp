/*
 * Runs a countdown by charging one side for the time between successive calls. tick and onMove
 * share lastTickMs_, so each interval is charged once however the two interleave, and a time that
 * steps backwards charges nothing. start must come first; once a side reaches zero, both calls do
 * nothing until the next start.
 */
#include "games/board/chess/local_clock.h"

#include "games/board/chess/chess_rules.h"

#include <algorithm>

namespace quorvy::chess {

void LocalClock::start(const TimeControl& control, ClockValues values, Color active, std::int64_t nowMs) {
    controlId_ = control.id;
    values_ = values;
    active_ = active;
    lastTickMs_ = nowMs;
    running_ = control.kind != TimeControlKind::None;
}

std::optional<Color> LocalClock::tick(std::int64_t nowMs) {
    if (!running_) return std::nullopt;
    const std::int64_t elapsed = std::max<std::int64_t>(0, nowMs - lastTickMs_);
    lastTickMs_ = nowMs;
    std::int64_t& left = values_.of(active_);
    left = std::max<std::int64_t>(0, left - elapsed);
    if (left > 0) return std::nullopt;
    running_ = false;
    return active_;
}

bool LocalClock::onMove(Color mover, std::int64_t nowMs) {
    if (!running_) return false;
    const std::int64_t elapsed = std::max<std::int64_t>(0, nowMs - lastTickMs_);
    lastTickMs_ = nowMs;
    std::int64_t& left = values_.of(mover);
    left = std::max<std::int64_t>(0, left - elapsed);
    if (left == 0) {
        running_ = false;
        return true;
    }
    // Reached only with time left, so an increment can't revive an emptied clock. With 5,000 ms
    // left, 2,000 used and a 1,000 increment, the mover ends at 4,000.
    const TimeControl& tc = control();
    if (tc.kind == TimeControlKind::Fischer) left += tc.incrementMs;
    if (tc.kind == TimeControlKind::PerMove) values_.of(opposite(mover)) = tc.perMoveMs;
    active_ = opposite(mover);
    return false;
}

std::optional<Color> winnerOnTime(const Position& pos, Color flagged) {
    const Color other = opposite(flagged);
    if (hasMatingMaterial(pos, other)) return other;
    return std::nullopt;
}

}  // namespace quorvy::chess
