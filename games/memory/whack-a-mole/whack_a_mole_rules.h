#pragma once
// Whack-a-Mole: levels, target kinds, the spawning loop with its quickening pace, hits and stars.

#include "framework/random/random_source.h"

#include <span>
#include <string_view>
#include <vector>

namespace quorvy::whack {

struct Level {
    std::string_view id, label, description;
    int holes;
    double intervalStart, intervalEnd;
    double lifeStart, lifeEnd;
    int maxUp;
};

std::span<const Level> levels();
const Level& level(std::string_view id);

enum class Kind { None, Mole, Gold, Bomb };

inline constexpr double kRoundMs = 45000;
inline constexpr double kFirstSpawnMs = 600;
inline constexpr double kLoopMs = 80;
inline constexpr double kWhackedMs = 260;

int points(Kind kind);
/// r < 0.12 bomb, r < 0.24 gold, else mole.
Kind drawKind(double r);

struct Hole {
    Kind kind = Kind::None;
    bool whacked = false;
    double expiresAt = 0;
    int spawnKey = 0;  ///< changes with every appearance
};

/// The spawn interval and life at `elapsed` ms into the round.
double spawnInterval(const Level& level, double elapsedMs);
double targetLife(const Level& level, double elapsedMs);

struct HitResult {
    bool hit = false;
    Kind kind = Kind::None;
};

/// One round on the board.
class Round {
public:
    Round() = default;
    Round(const Level& level, double startMs);

    /// One turn of the game loop at `now`.
    void step(double now, const Random& random);
    /// A press on hole `index` at `now`.
    HitResult hit(int index);
    /// Empties a whacked hole when its target's key still matches.
    void clearWhacked(int index, int spawnKey);

    const std::vector<Hole>& holes() const { return holes_; }
    int score() const { return score_; }
    int whacked() const { return whacked_; }
    int up() const;
    double nextSpawn() const { return nextSpawn_; }
    double start() const { return start_; }

private:
    const Level* level_ = nullptr;
    std::vector<Hole> holes_;
    double start_ = 0;
    double nextSpawn_ = 0;
    int score_ = 0;
    int whacked_ = 0;
    int keys_ = 0;
};

/// Stars: 320 → 3, 200 → 2, 90 → 1.
int stars(int score);

}  // namespace quorvy::whack
