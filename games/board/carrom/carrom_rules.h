#pragma once
// Carrom: the board and its pieces, the rigid-body step (friction, cushions, pair collisions,
// pockets), whole shots simulated on a copy, the shot tally and its resolution, the slingshot
// aim and the computer's aim by simulating candidate shots. No Qt.

#include "framework/random/random_source.h"

#include <atomic>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvy::carrom {

enum class Kind { Coin, Queen, Striker };
enum class Colour { None, Light, Dark };
enum class Difficulty { Easy, Medium, Hard };

std::optional<Difficulty> parseDifficulty(std::string_view text);
std::string_view difficultyId(Difficulty d);
double pocketRadius(Difficulty d);

inline constexpr double kBoard = 100.0;
inline constexpr double kCoinRadius = 2.8;
inline constexpr double kStrikerRadius = 3.6;
inline constexpr double kLightBaseline = 84.0;
inline constexpr double kDarkBaseline = 16.0;
inline constexpr double kBaselineMin = 26.0;
inline constexpr double kBaselineMax = 74.0;
inline constexpr double kMinPower = 30.0;
inline constexpr double kMaxPower = 150.0;
inline constexpr double kStepSeconds = 1.0 / 120.0;
/// Shot time after which everything is stopped, and the wall-clock limit for an unresolved shot.
inline constexpr double kShotTimeLimit = 10.0;
inline constexpr int kUnresolvedLimitMs = 15000;
/// The pockets' centres, corners in the order top-left, top-right, bottom-left, bottom-right.
inline constexpr double kPockets[4][2] = {{5, 5}, {95, 5}, {5, 95}, {95, 95}};

struct Piece {
    int id = 0;
    Kind kind = Kind::Coin;
    Colour colour = Colour::None;
    double x = 0, y = 0;
    double vx = 0, vy = 0;
    bool inPlay = true;
    double radius() const { return kind == Kind::Striker ? kStrikerRadius : kCoinRadius; }
    double mass() const { return kind == Kind::Striker ? 1.6 : 1.0; }
    bool moving() const { return vx != 0 || vy != 0; }
};
using Pieces = std::vector<Piece>;

/// The queen in the centre, the inner ring of 6 and the outer ring of 12, then the striker at (50, 84).
Pieces startLayout();
/// The striker's index in a layout (the last piece).
int strikerIndex(const Pieces& pieces);
double baselineOf(Colour side);

/// One physics step of `dt` seconds; returns the indices of the pieces pocketed during it.
std::vector<int> step(Pieces& pieces, double dt, double pocketR);
bool allStill(const Pieces& pieces);
/// No coin and no queen is left in play.
bool boardCleared(const Pieces& pieces);

struct Shot {
    double x = 50;
    double angle = 0;
    double power = 100;
};

struct Tally {
    int own = 0;
    int opponent = 0;
    bool queen = false;
    bool foul = false;
};
/// Counts one pocketed piece into the shooter's tally.
void count(Tally& tally, const Piece& piece, Colour shooter);

/// Puts the striker back in play, still, on the side's baseline at x (limited to the baseline).
void placeStriker(Pieces& pieces, Colour side, double x);
/// Places the striker and gives it the shot's velocity (power limited to 30..150).
void launch(Pieces& pieces, Colour side, const Shot& shot);

struct Simulation {
    Pieces pieces;
    Tally tally;
    double seconds = 0;
};
/// The whole shot on a copy at the fixed step, until everything is still or `maxSeconds` pass.
Simulation simulateShot(const Pieces& pieces, const Shot& shot, double pocketR, Colour side, double maxSeconds = 8.0);

/// What a finished shot does to the scores and the turn.
struct Resolution {
    int shooterPoints = 0;  ///< after the shot
    int otherPoints = 0;
    bool foul = false;
    bool shootAgain = false;
};
Resolution resolve(const Tally& tally, int shooterPoints, int otherPoints);

/// The slingshot: the pull from the striker to the pointer gives the shot away from the pull, or
/// none for a pull under 1.5.
struct Aim {
    double angle = 0;
    double power = 0;
};
std::optional<Aim> aimFromPull(double strikerX, double strikerY, double pointerX, double pointerY);
/// The guide's length for a power: 6 + 30 × power / 150.
double guideLength(double power);

/// The computer's shot for `side` by simulating every candidate on a copy.
Shot computerAim(const Pieces& pieces, Colour side, Difficulty difficulty, double pocketR, const Random& random,
                 const std::atomic_bool* cancelled = nullptr);

}  // namespace quorvy::carrom
