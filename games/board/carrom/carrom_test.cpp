// Carrom rules: the physics as a table of small boards, the opening layout, the shot tally and
// its resolution, the slingshot aim, and the computer pocketing an easy coin.

#include "games/board/carrom/carrom_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace quorvy;
using namespace quorvy::carrom;

namespace {

Piece coin(int id, Colour c, double x, double y, double vx = 0, double vy = 0) {
    return {id, Kind::Coin, c, x, y, vx, vy, true};
}
Piece striker(double x, double y, double vx = 0, double vy = 0) { return {99, Kind::Striker, Colour::None, x, y, vx, vy, true}; }

}  // namespace

TEST(CarromRules, TheOpeningLayout) {
    const Pieces p = startLayout();
    ASSERT_EQ(p.size(), 20u);
    int light = 0, dark = 0, queens = 0;
    for (const Piece& piece : p) {
        if (piece.kind == Kind::Queen) ++queens;
        if (piece.colour == Colour::Light) ++light;
        if (piece.colour == Colour::Dark) ++dark;
        const double d = std::hypot(piece.x - 50, piece.y - 50);
        if (piece.kind == Kind::Coin) {
            EXPECT_TRUE(std::abs(d - 5.9) < 1e-9 || std::abs(d - 11.8) < 1e-9);
        }
    }
    EXPECT_EQ(queens, 1);
    EXPECT_EQ(light, 9);
    EXPECT_EQ(dark, 9);
    EXPECT_EQ(p[1].colour, Colour::Light) << "inner ring k = 0 at 30° is light";
    EXPECT_NEAR(p[1].x, 50 + 5.9 * std::cos(std::numbers::pi / 6), 1e-9);
    EXPECT_EQ(p[7].colour, Colour::Dark) << "outer ring k = 0 at 0° is dark";
    EXPECT_NEAR(p[7].x, 61.8, 1e-9);
    EXPECT_EQ(p.back().kind, Kind::Striker);
    EXPECT_EQ(p.back().y, 84);
    // At rest the layout stays exactly where it is (the rings do not touch).
    Pieces still = p;
    for (int i = 0; i < 240; ++i) EXPECT_TRUE(step(still, kStepSeconds, 6.2).empty());
    for (std::size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(still[i].x, p[i].x);
        EXPECT_EQ(still[i].y, p[i].y);
    }
}

TEST(CarromRules, PhysicsTable) {
    // Friction: speed falls to 45 % per second.
    {
        Pieces ps{coin(1, Colour::Light, 50, 50, 20, 0)};
        for (int i = 0; i < 120; ++i) step(ps, kStepSeconds, 4.4);
        EXPECT_NEAR(ps[0].vx, 20 * 0.45, 1e-6);
        EXPECT_NEAR(ps[0].x, 50 + 20 * (1 - 0.45) / -std::log(0.45), 0.1);
    }
    // Below 1.2 a piece stops.
    {
        Pieces ps{coin(1, Colour::Light, 50, 50, 1.1, 0)};
        step(ps, kStepSeconds, 4.4);
        EXPECT_EQ(ps[0].vx, 0);
        EXPECT_TRUE(allStill(ps));
    }
    // A cushion puts the piece back at its radius and reflects with 0.8.
    {
        Pieces ps{coin(1, Colour::Light, 2.0, 50, -40, 10)};
        step(ps, kStepSeconds, 4.4);
        EXPECT_EQ(ps[0].x, kCoinRadius);
        const double decayed = 40 * std::pow(0.45, kStepSeconds);
        EXPECT_NEAR(ps[0].vx, 0.8 * decayed, 1e-9);
        EXPECT_NEAR(ps[0].vy, 10 * std::pow(0.45, kStepSeconds), 1e-9) << "the other component keeps its sign";
        Pieces bottom{striker(50, 98, 0, 30)};
        step(bottom, kStepSeconds, 4.4);
        EXPECT_EQ(bottom[0].y, 100 - kStrikerRadius);
        EXPECT_LT(bottom[0].vy, 0);
    }
    // Head-on: the striker hits a resting coin; momentum is kept and the closing speed reverses
    // to 0.94 of itself.
    {
        Pieces ps{striker(40, 50, 60, 0), coin(1, Colour::Dark, 46.3, 50)};
        double vs = 0, vc = 0;
        for (int i = 0; i < 30 && ps[1].vx == 0; ++i) {
            vs = ps[0].vx;
            step(ps, kStepSeconds, 4.4);
        }
        vc = ps[1].vx;
        ASSERT_GT(vc, 0) << "the coin was hit";
        const double decay = std::pow(0.45, kStepSeconds);
        const double approach = vs * decay;  // the striker's speed at the moment of impact
        EXPECT_NEAR(1.6 * ps[0].vx + 1.0 * ps[1].vx, 1.6 * approach, 1e-9) << "momentum conserved";
        EXPECT_NEAR(ps[1].vx - ps[0].vx, 0.94 * approach, 1e-9) << "restitution 0.94";
        EXPECT_GT(ps[1].x - ps[0].x, 0);
    }
    // Overlapping pieces are pushed apart by min(0.5, 0.4 × overlap), shared by mass.
    {
        Pieces ps{coin(1, Colour::Dark, 50, 50), coin(2, Colour::Light, 54, 50)};
        step(ps, kStepSeconds, 4.4);
        const double push = std::min(0.5, 0.4 * (5.6 - 4));
        EXPECT_NEAR(ps[0].x, 50 - push / 2, 1e-12);
        EXPECT_NEAR(ps[1].x, 54 + push / 2, 1e-12);
        EXPECT_EQ(ps[0].vx, 0) << "separating pieces get no impulse";
    }
    // A coin whose centre lies on a pocket's rim is pocketed and reported; just outside it stays.
    {
        const double r = pocketRadius(Difficulty::Hard);
        Pieces ps{coin(1, Colour::Dark, 95 - r / std::sqrt(2.0) + 1e-9, 95 - r / std::sqrt(2.0) + 1e-9),
                  coin(2, Colour::Dark, 5 + std::sqrt(r * r - 9) + 0.02, 8)};
        const auto pocketed = step(ps, kStepSeconds, r);
        ASSERT_EQ(pocketed, std::vector<int>{0});
        EXPECT_FALSE(ps[0].inPlay);
        EXPECT_TRUE(ps[1].inPlay);
        EXPECT_EQ(pocketRadius(Difficulty::Easy), 6.2);
        EXPECT_EQ(pocketRadius(Difficulty::Medium), 5.2);
    }
}

TEST(CarromRules, ShotResolutionTable) {
    struct Case {
        const char* what;
        Tally tally;
        int mine, theirs;
        int mineAfter, theirsAfter;
        bool again;
    };
    const Case cases[] = {
        {"own coin: point and another shot", {1, 0, false, false}, 2, 1, 3, 1, true},
        {"only an opponent coin scores for them and passes", {0, 1, false, false}, 2, 1, 2, 2, false},
        {"queen: 3 points and another shot", {0, 0, true, false}, 0, 0, 3, 0, true},
        {"own coin with a foul: the coin scores, the foul takes a point, the turn passes", {1, 0, false, true}, 2, 0, 2, 0, false},
        {"a foul at 0 stays at 0", {0, 0, false, true}, 0, 4, 0, 4, false},
        {"nothing pocketed passes", {0, 0, false, false}, 5, 5, 5, 5, false},
        {"mixed: own and opponent", {2, 1, false, false}, 0, 0, 2, 1, true},
    };
    for (const Case& c : cases) {
        const Resolution r = resolve(c.tally, c.mine, c.theirs);
        EXPECT_EQ(r.shooterPoints, c.mineAfter) << c.what;
        EXPECT_EQ(r.otherPoints, c.theirsAfter) << c.what;
        EXPECT_EQ(r.shootAgain, c.again) << c.what;
        EXPECT_EQ(r.foul, c.tally.foul) << c.what;
    }
    Tally t;
    count(t, coin(1, Colour::Dark, 0, 0), Colour::Dark);
    count(t, coin(2, Colour::Light, 0, 0), Colour::Dark);
    count(t, Piece{3, Kind::Queen}, Colour::Dark);
    count(t, striker(0, 0), Colour::Dark);
    EXPECT_EQ(t.own, 1);
    EXPECT_EQ(t.opponent, 1);
    EXPECT_TRUE(t.queen);
    EXPECT_TRUE(t.foul);
}

TEST(CarromRules, TheSlingshotAndTheLaunch) {
    EXPECT_FALSE(aimFromPull(50, 84, 50.5, 84.5)) << "a pull under 1.5 clears the aim";
    const auto aim = aimFromPull(50, 84, 50, 94);  // pulled down 10: shoots up with power 55
    ASSERT_TRUE(aim);
    EXPECT_NEAR(aim->angle, -std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(aim->power, 55, 1e-12);
    EXPECT_EQ(aimFromPull(50, 84, 50, 184)->power, 150) << "power is capped";
    EXPECT_EQ(guideLength(150), 36);
    EXPECT_EQ(guideLength(0), 6);
    Pieces ps = startLayout();
    launch(ps, Colour::Dark, {10, std::numbers::pi / 2, 500});
    EXPECT_EQ(ps.back().x, 26) << "the baseline is 26..74";
    EXPECT_EQ(ps.back().y, 16);
    EXPECT_NEAR(ps.back().vy, 150, 1e-9);
    launch(ps, Colour::Light, {90, 0, 5});
    EXPECT_EQ(ps.back().x, 74);
    EXPECT_NEAR(ps.back().vx, 30, 1e-9) << "power at least 30";
}

TEST(CarromRules, ASimulatedShotLeavesTheLiveBoardAlone) {
    const Pieces p = startLayout();
    const Simulation sim = simulateShot(p, {50, -std::numbers::pi / 2, 150}, 6.2, Colour::Light);
    EXPECT_TRUE(allStill(sim.pieces));
    EXPECT_LE(sim.seconds, 8.0 + 1e-9);
    EXPECT_NE(sim.pieces[0].x + sim.pieces[0].y, 100) << "the break moved the pack";
    EXPECT_EQ(p[0].x, 50);
    EXPECT_TRUE(p.back().vx == 0 && p.back().vy == 0);
}

TEST(CarromRules, TheHardComputerPocketsAnEasyCoin) {
    // One dark coin 12 from the bottom-right pocket on the straight line from the end of the dark
    // baseline (74, 16) to that pocket, a light coin far away.
    const double len = std::hypot(21.0, 79.0);
    Pieces ps{coin(0, Colour::Dark, 95 - 21 * 12 / len, 95 - 79 * 12 / len), coin(1, Colour::Light, 20, 40), striker(50, 16)};
    const double r = pocketRadius(Difficulty::Hard);
    const Shot shot = computerAim(ps, Colour::Dark, Difficulty::Hard, r, seededRandom(3));
    EXPECT_GE(shot.x, 26);
    EXPECT_LE(shot.x, 74);
    const Simulation sim = simulateShot(ps, shot, r, Colour::Dark);
    EXPECT_EQ(sim.tally.own, 1);
    EXPECT_FALSE(sim.tally.foul);
    EXPECT_EQ(sim.tally.opponent, 0);
    // Easy and medium pick a shot on the baseline as well.
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium}) {
        const Shot s = computerAim(ps, Colour::Dark, d, pocketRadius(d), seededRandom(4));
        EXPECT_GE(s.x, 26);
        EXPECT_LE(s.x, 74);
        EXPECT_GT(std::sin(s.angle), 0) << "the dark side shoots into the board";
    }
}
