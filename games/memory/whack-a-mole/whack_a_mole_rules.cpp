/*
 * Holds the rules of a whacking round without any timer or display of its own. Each step call
 * clears expired holes and may place one new target; hit scores a press and marks the hole
 * whacked, and clearWhacked empties that hole later. The level table sets the board size, the pace
 * and the cap on targets. Time and random numbers are passed in by the caller, so a round can be
 * replayed exactly.
 */
#include "games/memory/whack-a-mole/whack_a_mole_rules.h"

#include "games/memory/timing-kit/timeline.h"

#include <algorithm>
#include <cmath>

namespace quorvy::whack {

namespace {
constexpr Level kLevels[] = {
    {"easy", "Easy", "9 holes · gentle pace", 9, 1000, 650, 1500, 1000, 2},
    {"medium", "Medium", "9 holes · quick pace", 9, 800, 480, 1150, 750, 3},
    {"hard", "Hard", "12 holes · frantic!", 12, 650, 360, 950, 550, 4},
};
}

std::span<const Level> levels() { return kLevels; }

// An unknown id falls back to the first row, so easy has to stay first in the table.
const Level& level(std::string_view id) {
    for (const Level& l : kLevels)
        if (l.id == id) return l;
    return kLevels[0];
}

int points(Kind kind) {
    switch (kind) {
        case Kind::Mole: return 10;
        case Kind::Gold: return 30;
        case Kind::Bomb: return -20;
        default: return 0;
    }
}

Kind drawKind(double r) { return r < 0.12 ? Kind::Bomb : r < 0.24 ? Kind::Gold : Kind::Mole; }

double spawnInterval(const Level& level, double elapsedMs) {
    return timing::lerp(level.intervalStart, level.intervalEnd, elapsedMs / kRoundMs);
}

double targetLife(const Level& level, double elapsedMs) {
    return timing::lerp(level.lifeStart, level.lifeEnd, elapsedMs / kRoundMs);
}

// Only the address of the level is kept, so the level must outlive the round.
Round::Round(const Level& level, double startMs)
    : level_(&level), holes_(static_cast<std::size_t>(level.holes)), start_(startMs), nextSpawn_(startMs + kFirstSpawnMs) {}

int Round::up() const {
    return static_cast<int>(std::count_if(holes_.begin(), holes_.end(), [](const Hole& h) { return h.kind != Kind::None && !h.whacked; }));
}

void Round::step(double now, const Random& random) {
    if (!level_) return;
    const double elapsed = now - start_;
    bool spawn = false;
    Kind kind = Kind::None;
    double life = 0, pick = 0;
    if (now >= nextSpawn_) {
        // The next time counts from now, so a late turn shifts later spawns instead of bunching
        // them. It moves on before the cap is checked, so a spawn lost there is not retried on the
        // next turn.
        nextSpawn_ = now + spawnInterval(*level_, elapsed);
        spawn = true;
        kind = drawKind(random());
        life = targetLife(*level_, elapsed);
        pick = random();
    }
    // Expiry runs before the count and the search below, so a hole freed on this turn can be
    // filled on the same turn.
    for (Hole& h : holes_)
        if (h.kind != Kind::None && now >= h.expiresAt) h = Hole{Kind::None, false, 0, h.spawnKey};
    if (!spawn || up() >= level_->maxUp) return;
    std::vector<int> empty;
    for (std::size_t i = 0; i < holes_.size(); ++i)
        if (holes_[i].kind == Kind::None) empty.push_back(static_cast<int>(i));
    if (empty.empty()) return;
    // The pick must be below 1: with 9 empty holes, 0.99 gives floor(8.91) = 8, the last entry.
    const int index = empty[static_cast<std::size_t>(std::floor(pick * static_cast<double>(empty.size())))];
    holes_[static_cast<std::size_t>(index)] = Hole{kind, false, now + life, ++keys_};
}

HitResult Round::hit(int index) {
    if (index < 0 || index >= static_cast<int>(holes_.size())) return {};
    Hole& h = holes_[static_cast<std::size_t>(index)];
    if (h.kind == Kind::None || h.whacked) return {};
    h.whacked = true;
    if (h.kind != Kind::Bomb) ++whacked_;
    score_ = std::max(0, score_ + points(h.kind));
    return {true, h.kind};
}

void Round::clearWhacked(int index, int spawnKey) {
    if (index < 0 || index >= static_cast<int>(holes_.size())) return;
    Hole& h = holes_[static_cast<std::size_t>(index)];
    // The key check keeps a delayed call from emptying a hole that a newer target has taken since.
    if (h.whacked && h.spawnKey == spawnKey) h = Hole{Kind::None, false, 0, h.spawnKey};
}

int stars(int score) { return score >= 320 ? 3 : score >= 200 ? 2 : score >= 90 ? 1 : 0; }

}  // namespace quorvy::whack
