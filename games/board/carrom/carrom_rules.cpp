/*
 * Simulates carrom shots and turns their outcome into scores, turns and computer aims. A shot
 * starts with launch, which places the striker and sets its velocity; step then advances all
 * pieces by a small time slice and reports which fell into pockets. count gathers those into a
 * tally, and resolve turns the finished tally into points and the next turn. computerAim runs the
 * same physics through simulateShot on copies, so its predictions match what step does to a live
 * board. Nothing is kept between calls: the caller owns the pieces and the tally.
 */
#include "games/board/carrom/carrom_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace quorvy::carrom {

// Matches the exact lower-case ids that difficultyId returns; other text gives nullopt, leaving
// the fallback to the caller.
std::optional<Difficulty> parseDifficulty(std::string_view text) {
    if (text == "easy") return Difficulty::Easy;
    if (text == "medium") return Difficulty::Medium;
    if (text == "hard") return Difficulty::Hard;
    return std::nullopt;
}

std::string_view difficultyId(Difficulty d) {
    switch (d) {
        case Difficulty::Easy: return "easy";
        case Difficulty::Medium: return "medium";
        case Difficulty::Hard: return "hard";
    }
    return "easy";
}

// step compares this with the distance from a piece's centre to the pocket's centre, so a larger
// value makes pocketing easier.
double pocketRadius(Difficulty d) {
    switch (d) {
        case Difficulty::Easy: return 6.2;
        case Difficulty::Medium: return 5.2;
        case Difficulty::Hard: return 4.4;
    }
    return 6.2;
}

Pieces startLayout() {
    Pieces out;
    int id = 0;
    out.push_back({id++, Kind::Queen, Colour::None, 50, 50});
    constexpr double deg = std::numbers::pi / 180.0;
    // Six coins on a ring of 5.9 are also 5.9 from each neighbour, just over the coin diameter of
    // 5.6, so nothing overlaps at the start.
    for (int k = 0; k < 6; ++k) {
        const double a = (30.0 + 60.0 * k) * deg;
        out.push_back({id++, Kind::Coin, k % 2 == 0 ? Colour::Light : Colour::Dark, 50 + 5.9 * std::cos(a), 50 + 5.9 * std::sin(a)});
    }
    // Neighbours here are about 6.1 apart. Colours alternate in both rings, 3 + 6 of each, making
    // 9 light and 9 dark.
    for (int k = 0; k < 12; ++k) {
        const double a = 30.0 * k * deg;
        out.push_back({id++, Kind::Coin, k % 2 == 0 ? Colour::Dark : Colour::Light, 50 + 11.8 * std::cos(a), 50 + 11.8 * std::sin(a)});
    }
    out.push_back({id++, Kind::Striker, Colour::None, 50, kLightBaseline});
    return out;
}

// Searches from the back, where the striker normally is. Gives -1 for a layout without one, which
// callers must check before indexing.
int strikerIndex(const Pieces& pieces) {
    for (int i = static_cast<int>(pieces.size()) - 1; i >= 0; --i) {
        if (pieces[static_cast<std::size_t>(i)].kind == Kind::Striker) return i;
    }
    return -1;
}

double baselineOf(Colour side) { return side == Colour::Dark ? kDarkBaseline : kLightBaseline; }

std::vector<int> step(Pieces& pieces, double dt, double pocketR) {
    // Speed falls to 45% per second whatever dt is; at 1/120 s each step keeps about 99.3%.
    const double decay = std::pow(0.45, dt);
    // 1. Motion and friction.
    for (Piece& p : pieces) {
        if (!p.inPlay) continue;
        // A full-power striker moves 150 / 120 = 1.25 units a step, well under the 6.4 at which it
        // touches a coin, so it can't jump over one. A much larger dt would lose that.
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.vx *= decay;
        p.vy *= decay;
        // Decay alone never reaches zero. This cutoff gives the exact zeros that moving() and
        // allStill test for.
        if (p.vx * p.vx + p.vy * p.vy < 1.2 * 1.2) p.vx = p.vy = 0;
    }
    // 2. Cushions.
    for (Piece& p : pieces) {
        if (!p.inPlay) continue;
        const double r = p.radius();
        // The position is always brought back inside, but the velocity turns only if it still
        // points outward. Otherwise a piece already on its way back would be sent into the cushion
        // again. A bounce keeps 80%: -50 becomes 40.
        if (p.x < r) {
            p.x = r;
            if (p.vx < 0) p.vx = -p.vx * 0.8;
        } else if (p.x > kBoard - r) {
            p.x = kBoard - r;
            if (p.vx > 0) p.vx = -p.vx * 0.8;
        }
        if (p.y < r) {
            p.y = r;
            if (p.vy < 0) p.vy = -p.vy * 0.8;
        } else if (p.y > kBoard - r) {
            p.y = kBoard - r;
            if (p.vy > 0) p.vy = -p.vy * 0.8;
        }
    }
    // 3. Pair collisions in list order: push apart, then an impulse with restitution 0.94.
    const std::size_t n = pieces.size();
    // Each pair is handled once, and later pairs see the positions and speeds already changed
    // here, so the order of the list affects the result.
    for (std::size_t i = 0; i < n; ++i) {
        Piece& a = pieces[i];
        if (!a.inPlay) continue;
        for (std::size_t j = i + 1; j < n; ++j) {
            Piece& b = pieces[j];
            if (!b.inPlay) continue;
            const double sum = a.radius() + b.radius();
            const double dx = b.x - a.x, dy = b.y - a.y;
            if (std::abs(dx) >= sum || std::abs(dy) >= sum) continue;
            const double d2 = dx * dx + dy * dy;
            // Coinciding centres have no direction to push along and would divide by zero, so that
            // pair is left alone.
            if (d2 >= sum * sum || d2 == 0) continue;
            const double d = std::sqrt(d2);
            const double nx = dx / d, ny = dy / d;
            const double m1 = a.mass(), m2 = b.mass();
            // Removes 40% of the overlap, at most 0.5 a step, so pieces ease apart over several
            // steps. The lighter piece moves further: of a striker and coin, the coin takes 1.6 /
            // 2.6 of the push.
            const double push = std::min(0.5, 0.4 * (sum - d));
            a.x -= nx * push * m2 / (m1 + m2);
            a.y -= ny * push * m2 / (m1 + m2);
            b.x += nx * push * m1 / (m1 + m2);
            b.y += ny * push * m1 / (m1 + m2);
            const double g = (b.vx - a.vx) * nx + (b.vy - a.vy) * ny;
            // Negative means the pieces are closing. A pair still overlapping but already
            // separating gets no second kick.
            if (g < 0) {
                // 1.94 is 1 plus the restitution. A striker at 100 hitting a still coin head-on
                // gets 194 / 1.625 ≈ 119.4: the coin leaves at 119.4 and the striker keeps about
                // 25.4, a difference of 94.
                const double impulse = -1.94 * g / (1 / m1 + 1 / m2);
                a.vx -= impulse / m1 * nx;
                a.vy -= impulse / m1 * ny;
                b.vx += impulse / m2 * nx;
                b.vy += impulse / m2 * ny;
            }
        }
    }
    // 4. Pockets.
    std::vector<int> pocketed;
    const double r2 = pocketR * pocketR;
    for (std::size_t i = 0; i < n; ++i) {
        Piece& p = pieces[i];
        if (!p.inPlay) continue;
        for (const auto& pocket : kPockets) {
            const double dx = p.x - pocket[0], dy = p.y - pocket[1];
            if (dx * dx + dy * dy <= r2) {
                // The piece stays in the list, so the returned indices remain valid. Being out of
                // play keeps it from being reported again in later steps.
                p.inPlay = false;
                p.vx = p.vy = 0;
                pocketed.push_back(static_cast<int>(i));
                break;
            }
        }
    }
    return pocketed;
}

bool allStill(const Pieces& pieces) {
    return std::none_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.inPlay && p.moving(); });
}

bool boardCleared(const Pieces& pieces) {
    return std::none_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.inPlay && p.kind != Kind::Striker; });
}

void count(Tally& tally, const Piece& piece, Colour shooter) {
    switch (piece.kind) {
        case Kind::Striker: tally.foul = true; break;
        case Kind::Queen: tally.queen = true; break;
        case Kind::Coin: (piece.colour == shooter ? tally.own : tally.opponent) += 1; break;
    }
}

void placeStriker(Pieces& pieces, Colour side, double x) {
    const int s = strikerIndex(pieces);
    if (s < 0) return;
    Piece& st = pieces[static_cast<std::size_t>(s)];
    st.inPlay = true;
    st.x = std::clamp(x, kBaselineMin, kBaselineMax);
    st.y = baselineOf(side);
    st.vx = st.vy = 0;
}

void launch(Pieces& pieces, Colour side, const Shot& shot) {
    placeStriker(pieces, side, shot.x);
    const int s = strikerIndex(pieces);
    if (s < 0) return;
    const double power = std::clamp(shot.power, kMinPower, kMaxPower);
    pieces[static_cast<std::size_t>(s)].vx = std::cos(shot.angle) * power;
    pieces[static_cast<std::size_t>(s)].vy = std::sin(shot.angle) * power;
}

// The striker starts from shot.x whatever its place in the given pieces. The time limit bounds the
// loop at about 960 steps by default if something keeps rolling.
Simulation simulateShot(const Pieces& pieces, const Shot& shot, double pocketR, Colour side, double maxSeconds) {
    Simulation sim{pieces, {}, 0};
    launch(sim.pieces, side, shot);
    while (sim.seconds < maxSeconds) {
        for (int i : step(sim.pieces, kStepSeconds, pocketR)) count(sim.tally, sim.pieces[static_cast<std::size_t>(i)], side);
        sim.seconds += kStepSeconds;
        if (allStill(sim.pieces)) break;
    }
    return sim;
}

Resolution resolve(const Tally& tally, int shooterPoints, int otherPoints) {
    Resolution r;
    r.shooterPoints = shooterPoints + tally.own + (tally.queen ? 3 : 0);
    r.otherPoints = otherPoints + tally.opponent;
    r.foul = tally.foul;
    // The penalty comes after the gains and stops at 0. With 4 points, an own coin, the queen and
    // a foul make 4 + 1 + 3 - 1 = 7, and the foul still ends the turn.
    if (tally.foul) r.shooterPoints = std::max(0, r.shooterPoints - 1);
    r.shootAgain = (tally.own > 0 || tally.queen) && !tally.foul;
    return r;
}

std::optional<Aim> aimFromPull(double strikerX, double strikerY, double pointerX, double pointerY) {
    const double dx = strikerX - pointerX, dy = strikerY - pointerY;
    const double len = std::hypot(dx, dy);
    if (len < 1.5) return std::nullopt;
    // Power reaches 150 at a pull of about 27.3 units. Pulls from 1.5 to about 5.5 give less than
    // kMinPower, which launch would raise to 30, so a caller that wants to refuse weak pulls must
    // check first.
    return Aim{std::atan2(dy, dx), std::min(kMaxPower, 5.5 * len)};
}

double guideLength(double power) { return 6 + 30 * power / kMaxPower; }

// Tries one shot per pocket and power for each target plus one direct shot, simulates them all and
// keeps the best score. On hard that is up to 13 per target, or 130 simulations with a full board.
Shot computerAim(const Pieces& pieces, Colour side, Difficulty difficulty, double pocketR, const Random& random,
                 const std::atomic_bool* cancelled) {
    double noise = 0.03;
    std::vector<double> powers{110};
    if (difficulty == Difficulty::Medium) {
        noise = 0.012;
        powers = {90, 130};
    } else if (difficulty == Difficulty::Hard) {
        noise = 0.003;
        powers = {80, 115, 150};
    }
    std::vector<const Piece*> targets;
    for (const Piece& p : pieces) {
        if (p.inPlay && (p.kind == Kind::Queen || (p.kind == Kind::Coin && p.colour == side))) targets.push_back(&p);
    }
    // With no own coin or queen left, the other side's coins are the targets.
    if (targets.empty()) {
        for (const Piece& p : pieces) {
            if (p.inPlay && p.kind == Kind::Coin) targets.push_back(&p);
        }
    }
    const double baseline = baselineOf(side);
    struct Candidate {
        Shot shot;
        double bonus = 0;
    };
    std::vector<Candidate> candidates;
    for (const Piece* t : targets) {
        for (const auto& pocket : kPockets) {
            const double dx = t->x - pocket[0], dy = t->y - pocket[1];
            const double len = std::hypot(dx, dy);
            if (len == 0) continue;
            // Where the striker's centre must be on contact to drive the target at the pocket: 6.4
            // behind it on the line from the pocket. A coin at (50, 50) and the pocket (5, 5) give
            // about (54.5, 54.5).
            const double gx = t->x + dx / len * (kCoinRadius + kStrikerRadius);
            const double gy = t->y + dy / len * (kCoinRadius + kStrikerRadius);
            const double sx = std::clamp(gx, kBaselineMin, kBaselineMax);
            // With the contact point almost on the striker's start, the angle would mean little.
            if (std::hypot(gx - sx, gy - baseline) < 1) continue;
            const double angle = std::atan2(gy - baseline, gx - sx);
            for (double power : powers) candidates.push_back({{sx, angle, power}, 0});
        }
        const double sx = std::clamp(t->x + (random() * 16.0 - 8.0), kBaselineMin, kBaselineMax);
        candidates.push_back({{sx, std::atan2(t->y - baseline, t->x - sx), 85}, 1});
    }
    // Straight across the board, returned if there are no candidates or the search is cancelled
    // before the first one.
    Shot best{50, side == Colour::Light ? -std::numbers::pi / 2 : std::numbers::pi / 2, 100};
    double bestScore = -std::numeric_limits<double>::infinity();
    for (const Candidate& c : candidates) {
        // Checked between simulations, so a cancel waits for at most the one in progress and
        // returns the best so far.
        if (cancelled && cancelled->load()) break;
        const Simulation sim = simulateShot(pieces, c.shot, pocketR, side);
        // A foul outweighs one own coin: 40 - 45 = -5, worse than a shot that pockets nothing. The
        // small random part varies the choice among near-equal shots.
        const double score = c.bonus + 40.0 * sim.tally.own - 25.0 * sim.tally.opponent + (sim.tally.queen ? 70.0 : 0.0) -
                             (sim.tally.foul ? 45.0 : 0.0) + random() * 2.0;
        if (score > bestScore) {
            bestScore = score;
            best = c.shot;
        }
    }
    // Added after the choice, so the error isn't part of the score. On easy, 0.03 rad is about 2.4
    // units off over a distance of 80.
    best.angle += (random() * 2.0 - 1.0) * noise;
    return best;
}

}  // namespace quorvy::carrom
