/*
 * Holds the table of time controls and the clock arithmetic that works on plain records. A record
 * stores only a control id, so the functions look the control up again through findTimeControl,
 * and an unknown id behaves as untimed. Nothing counts down here: remaining time is derived from
 * the stored value, the start of the turn and the caller's nowMs. A game begins with
 * newClockRecord, passes through afterMove for each move, and ends on time with flagColor once
 * hasExpired is true. The updating functions return changed copies and leave their input alone.
 */
#include "games/board/chess/time_control.h"

#include <algorithm>
#include <cstdio>

namespace quorvy::chess {
namespace {

constexpr std::int64_t Second = 1000;
constexpr std::int64_t Minute = 60 * Second;

std::vector<TimeControl> buildControls() {
    using K = TimeControlKind;
    return {
        {"none", K::None, 0, 0, 0, "Casual", "No timer", "Think as long as you like"},
        {"bullet-1-0", K::Fischer, 1 * Minute, 0, 0, "Bullet", "1 + 0", "1 minute each"},
        {"bullet-2-1", K::Fischer, 2 * Minute, 1 * Second, 0, "Bullet", "2 + 1", "2 min + 1s per move"},
        {"blitz-3-0", K::Fischer, 3 * Minute, 0, 0, "Blitz", "3 + 0", "3 minutes each"},
        {"blitz-3-2", K::Fischer, 3 * Minute, 2 * Second, 0, "Blitz", "3 + 2", "3 min + 2s per move"},
        {"blitz-5-0", K::Fischer, 5 * Minute, 0, 0, "Blitz", "5 + 0", "5 minutes each"},
        {"blitz-5-3", K::Fischer, 5 * Minute, 3 * Second, 0, "Blitz", "5 + 3", "5 min + 3s per move"},
        {"rapid-10-0", K::Fischer, 10 * Minute, 0, 0, "Rapid", "10 + 0", "10 minutes each"},
        {"rapid-10-5", K::Fischer, 10 * Minute, 5 * Second, 0, "Rapid", "10 + 5", "10 min + 5s per move"},
        {"rapid-15-10", K::Fischer, 15 * Minute, 10 * Second, 0, "Rapid", "15 + 10", "15 min + 10s per move"},
        {"rapid-25-10", K::Fischer, 25 * Minute, 10 * Second, 0, "Rapid", "25 + 10", "25 min + 10s per move"},
        {"classical-60-0", K::Fischer, 60 * Minute, 0, 0, "Classical", "60 + 0", "1 hour each"},
        {"classical-90-30", K::Fischer, 90 * Minute, 30 * Second, 0, "Classical", "90 + 30",
         "FIDE: 90 min + 30s per move"},
        {"per-move-10", K::PerMove, 0, 0, 10 * Second, "Per move", "10s / move", "10 seconds for every move"},
        {"per-move-30", K::PerMove, 0, 0, 30 * Second, "Per move", "30s / move", "30 seconds for every move"},
        {"per-move-60", K::PerMove, 0, 0, 60 * Second, "Per move", "60s / move", "1 minute for every move"},
    };
}

}  // namespace

const std::vector<TimeControl>& timeControls() {
    // Built on the first call and never changed afterwards, so references from findTimeControl and
    // the pointers held by groups stay valid until the program shuts down.
    static const std::vector<TimeControl> controls = buildControls();
    return controls;
}

const TimeControl& findTimeControl(std::string_view id) {
    const auto& all = timeControls();
    const auto it = std::find_if(all.begin(), all.end(), [id](const TimeControl& tc) { return tc.id == id; });
    // The fallback is whatever stands first in the table, so the untimed entry has to stay at the
    // front.
    return it == all.end() ? all.front() : *it;
}

std::string displayCategory(const TimeControl& tc) { return tc.category.empty() ? "Custom" : tc.category; }
std::string displayLabel(const TimeControl& tc) { return tc.label.empty() ? "Custom" : tc.label; }
std::string displayDetail(const TimeControl& tc) { return tc.detail.empty() ? "Custom time control" : tc.detail; }

std::vector<TimeControlGroup> timeControlGroups() {
    std::vector<TimeControlGroup> groups;
    for (const TimeControl& tc : timeControls()) {
        const std::string category = displayCategory(tc);
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const TimeControlGroup& g) { return g.category == category; });
        if (it == groups.end()) {
            groups.push_back({category, category + " time controls", {}});
            // push_back may reallocate and invalidate the iterator, so it is taken again from the
            // new last element.
            it = groups.end() - 1;
        }
        it->controls.push_back(&tc);
    }
    return groups;
}

ClockValues startingValues(const TimeControl& tc) {
    switch (tc.kind) {
        case TimeControlKind::Fischer: return {tc.baseMs, tc.baseMs};
        case TimeControlKind::PerMove: return {tc.perMoveMs, tc.perMoveMs};
        default: return {0, 0};
    }
}

ClockRecord newClockRecord(const TimeControl& tc) {
    ClockRecord r;
    r.controlId = tc.id;
    r.remainingMs = startingValues(tc);
    return r;
}

// Computes without storing, so it can be called at any rate. With 180,000 ms stored and a turn
// started 4,000 ms ago, the side to move has 176,000 and the other side still has its stored
// value.
std::int64_t remainingMs(const ClockRecord& clock, Color c, Color toMove, std::int64_t nowMs) {
    const std::int64_t stored = clock.remainingMs.of(c);
    if (findTimeControl(clock.controlId).kind == TimeControlKind::None || !clock.turnStartedAt || c != toMove) {
        return stored;
    }
    const std::int64_t elapsed = std::max<std::int64_t>(0, nowMs - *clock.turnStartedAt);
    return std::max<std::int64_t>(0, stored - elapsed);
}

bool hasExpired(const ClockRecord& clock, Color toMove, std::int64_t nowMs) {
    // The flag test keeps an already recorded loss on time from being reported again, although the
    // flagged side's value is 0.
    return findTimeControl(clock.controlId).kind != TimeControlKind::None && !clock.flaggedColor &&
           remainingMs(clock, toMove, toMove, nowMs) == 0;
}

// Never sets a flag itself. Ask hasExpired about the old record first, because a refill or
// increment lifts an emptied value above zero. Under "blitz-5-3", a mover with 300,000 ms who used
// 7,000 gets 293,000 + 3,000 = 296,000.
ClockRecord afterMove(const ClockRecord& clock, Color mover, std::int64_t nowMs) {
    const TimeControl& tc = findTimeControl(clock.controlId);
    if (tc.kind == TimeControlKind::None) return clock;
    ClockRecord next = clock;
    const std::int64_t used = clock.turnStartedAt ? std::max<std::int64_t>(0, nowMs - *clock.turnStartedAt) : 0;
    const std::int64_t left = std::max<std::int64_t>(0, clock.remainingMs.of(mover) - used);
    next.remainingMs.of(mover) = tc.kind == TimeControlKind::PerMove ? tc.perMoveMs : left + tc.incrementMs;
    // The same instant ends the mover's turn and starts the opponent's, so no time is lost between
    // them.
    next.turnStartedAt = nowMs;
    return next;
}

ClockRecord flagColor(const ClockRecord& clock, Color c) {
    ClockRecord next = clock;
    next.remainingMs.of(c) = 0;
    // Without a turn start, remainingMs returns the stored values, which freezes the opponent's
    // time as well.
    next.turnStartedAt.reset();
    next.flaggedColor = c;
    return next;
}

// Uses the id of the control that was found, not the argument, so an unknown id gives "standard".
std::string variantKey(std::string_view controlId) {
    const TimeControl& tc = findTimeControl(controlId);
    return tc.kind == TimeControlKind::None ? "standard" : "standard:" + tc.id;
}

std::vector<std::string> chessVariants() {
    std::vector<std::string> keys;
    for (const TimeControl& tc : timeControls()) keys.push_back(variantKey(tc.id));
    return keys;
}

std::string controlIdFromVariant(std::string_view key) {
    const auto colon = key.find(':');
    // The id isn't checked here; findTimeControl later maps an unknown one to the untimed control.
    return colon == std::string_view::npos ? "none" : std::string(key.substr(colon + 1));
}

std::string formatClock(std::int64_t ms) {
    if (ms < 0) ms = 0;
    char buf[32];
    if (ms < 20 * Second) {
        // Adding 99 before dividing rounds up, so "0.0" appears only when no time is left: 101 ms
        // gives 200 / 100 = 2 tenths, "0.2".
        const std::int64_t tenths = (ms + 99) / 100;
        std::snprintf(buf, sizeof buf, "%lld.%lld", static_cast<long long>(tenths / 10),
                      static_cast<long long>(tenths % 10));
        return buf;
    }
    // Whole seconds round down here. 303,000 ms is 303 seconds, so m = 5 and s = 3, printed as
    // "5:03".
    const std::int64_t total = ms / Second;
    const long long h = total / 3600;
    const long long m = (total / 60) % 60;
    const long long s = total % 60;
    if (h > 0) std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, s);
    else std::snprintf(buf, sizeof buf, "%lld:%02lld", m, s);
    return buf;
}

}  // namespace quorvy::chess
