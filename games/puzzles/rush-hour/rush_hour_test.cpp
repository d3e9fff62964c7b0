// Rush Hour rules: the level list, the vehicle list reader, slides and their move count, the
// exit, scoring, colours, and every level solved by breadth-first search against its par.

#include "games/puzzles/rush-hour/rush_hour_rules.h"

#include <gtest/gtest.h>

#include <set>

using namespace quorvy::rushhour;

namespace {

// The check inside is non-fatal: a refused list fails the test, and the caller still gets whatever
// vehicles came back.
std::vector<Vehicle> lot(std::string_view text) {
    Parsed p = parseVehicles(text);
    EXPECT_EQ(p.error, "") << text;
    return p.vehicles;
}

}  // namespace

TEST(RushHourLevels, PacksOfFiveFiveAndFourWithTheirDescriptions) {
    const std::tuple<const char*, const char*, std::size_t> expected[] = {
        {"easy", "5 warm-up jams", 5}, {"medium", "5 busy lots", 5}, {"hard", "4 full gridlocks", 4}};
    // Has to be fatal, because the loop indexes the three rows of `expected` by pack number and a
    // fourth pack would read past them.
    ASSERT_EQ(packs().size(), 3u);
    // One set for all packs, so a level name repeated in another pack fails as well; 5 + 5 + 4
    // distinct names leave 14 in it.
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < packs().size(); ++i) {
        const Pack& pack = packs()[i];
        EXPECT_EQ(pack.id, std::get<0>(expected[i]));
        EXPECT_EQ(description(pack), std::get<1>(expected[i]));
        EXPECT_EQ(pack.levels.size(), std::get<2>(expected[i]));
        // Compares addresses: findPack must hand out the pack inside packs(), not a copy, which is
        // also why `pack` is bound by reference.
        EXPECT_EQ(findPack(pack.id), &pack);
        for (const Level& level : pack.levels) EXPECT_TRUE(names.insert(level.name).second) << level.name;
    }
    EXPECT_EQ(names.size(), 14u);
}

// Every jam: it reads (inside the lot, no overlaps, the red car on the exit row and not out
// yet), writes back to the same text, and its breadth-first optimum equals its par.
TEST(RushHourLevels, EveryLevelIsValidAndItsOptimumIsItsPar) {
    for (const Pack& pack : packs()) {
        for (const Level& level : pack.levels) {
            SCOPED_TRACE(std::string(pack.id) + " " + std::string(level.name));
            const Parsed p = parseVehicles(level.vehicles);
            ASSERT_EQ(p.error, "");
            EXPECT_GE(p.vehicles.size(), 2u);
            EXPECT_EQ(formatVehicles(p.vehicles), level.vehicles);
            const auto optimum = optimalMoves(p.vehicles);
            ASSERT_TRUE(optimum.has_value()) << "the red car can never escape";
            EXPECT_EQ(*optimum, level.par);
        }
    }
}

// The solver's route, slid one cell at a time through the game, frees the red car with the
// game's own move count equal to par.
TEST(RushHourLevels, TheSolverRouteSlidCellByCellCountsPar) {
    for (const Pack& pack : packs()) {
        for (const Level& level : pack.levels) {
            SCOPED_TRACE(std::string(level.name));
            const Parsed p = parseVehicles(level.vehicles);
            const auto route = solve(p.vehicles);
            ASSERT_TRUE(route.has_value());
            Game game = startGame(p.vehicles);
            for (const SolutionMove& m : *route) {
                // Checked before each move, so a route that goes on after the red car is out fails
                // too.
                ASSERT_FALSE(isSolved(game.vehicles));
                ASSERT_TRUE(game.select(m.vehicle));
                // A route move carries a signed cell count, while the game slides one cell per
                // call: cells = -3 becomes three slides of -1. They still count as one move, being
                // consecutive slides of one vehicle.
                for (int k = 0; k < std::abs(m.cells); ++k) ASSERT_TRUE(game.slideSelected(m.cells > 0 ? 1 : -1));
            }
            EXPECT_TRUE(isSolved(game.vehicles));
            EXPECT_EQ(game.moves, level.par);
        }
    }
}

TEST(RushHourReader, RejectsListsThatAreNotALot) {
    // The number in a message depends on the check: an entry that does not read is counted from 1,
    // while a vehicle that reads but breaks a rule is named by its index from 0. The second entry
    // is "vehicle 2" without its direction, but "vehicle 1" when 4 cells long.
    const std::pair<const char*, const char*> bad[] = {
        {"", "vehicle 1 is not row,col,len,dir"},
        {"2,0,2,h · 1,3,2", "vehicle 2 is not row,col,len,dir"},
        {"2,0,2,h · 1,3,2,x", "vehicle 2 is not row,col,len,dir"},
        {"2,0,2,h · 1,3,4,v", "vehicle 1 is neither 2 nor 3 cells long"},
        {"2,0,2,h · 4,3,3,v", "vehicle 1 leaves the lot"},
        {"2,0,2,h · 2,-1,2,h", "vehicle 1 leaves the lot"},
        {"2,0,2,h · 1,1,2,v", "vehicle 1 overlaps vehicle 0"},
        {"1,0,2,h · 3,3,2,v", "the red car must be a horizontal car on row 2"},
        {"2,0,2,v", "the red car must be a horizontal car on row 2"},
        {"2,4,2,h", "the red car starts at the exit"},
    };
    for (const auto& [text, error] : bad) EXPECT_EQ(parseVehicles(text).error, error) << text;
}

TEST(RushHourSlides, OnlyIntoAnEmptyCellInsideTheLot) {
    // The truck covers columns 3 to 5 of row 0, the red car 2,0 and 2,1, the upright car 1,3 and
    // 2,3. One slide right puts the red car on 2,1 and 2,2, directly against the upright one.
    std::vector<Vehicle> vs = lot("2,0,2,h · 1,3,2,v · 0,3,3,h");
    EXPECT_FALSE(slide(vs, 0, -1)) << "the red car at the left edge";
    EXPECT_TRUE(slide(vs, 0, 1));
    EXPECT_FALSE(slide(vs, 0, 1)) << "the vertical car at 1,3 covers 2,3";
    EXPECT_FALSE(slide(vs, 1, -1)) << "the truck on row 0 is above it";
    EXPECT_EQ(vs[1].row, 1);
    // From row 1 three slides down reach row 4; with length 2 the car then covers rows 4 and 5,
    // the last one.
    EXPECT_TRUE(slide(vs, 1, 1));
    EXPECT_TRUE(slide(vs, 1, 1));
    EXPECT_TRUE(slide(vs, 1, 1));
    EXPECT_FALSE(slide(vs, 1, 1)) << "the bottom edge";
    EXPECT_FALSE(slide(vs, 2, 1)) << "the right edge";
    EXPECT_FALSE(slide(vs, 5, 1));
    EXPECT_FALSE(slide(vs, 0, 2)) << "one cell at a time";
    const auto cells = occupancy(vs);
    EXPECT_EQ(cells[2 * kSize + 1], 0);
    EXPECT_EQ(cells[5 * kSize + 3], 1);
    EXPECT_EQ(cells[0 * kSize + 5], 2);
    EXPECT_EQ(cells[0], -1);
}

TEST(RushHourSlides, TheRedCarStopsAtTheExitAndNeverLeavesTheLot) {
    Game game = startGame(lot("2,0,2,h · 1,3,2,v"));
    EXPECT_EQ(game.selected, 0);
    EXPECT_TRUE(game.select(1));
    // Moving up from row 1 to row 0 takes the car off 2,3 and opens the exit row.
    EXPECT_TRUE(game.slideSelected(-1));
    EXPECT_TRUE(game.select(0));
    // Four slides bring the red car from column 0 to 4, covering columns 4 and 5. They add one
    // move to the one spent on the other car, which makes 2.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(game.slideSelected(1));
    EXPECT_TRUE(isSolved(game.vehicles));
    EXPECT_EQ(game.vehicles[0].col, 4);
    EXPECT_FALSE(game.slideSelected(1)) << "not even the red car leaves";
    EXPECT_EQ(game.moves, 2);
}

TEST(RushHourSlides, ConsecutiveSlidesOfOneVehicleCountOnce) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> slides;  // vehicle, delta
        int moves;
    };
    // Vehicles 1 and 2 are free to go up and down; the red car has room to the right.
    const Case cases[] = {
        {"red car three cells", {{0, 1}, {0, 1}, {0, 1}}, 1},
        {"A, B, A", {{1, 1}, {2, 1}, {1, -1}}, 3},
        {"back and forth of one vehicle", {{1, 1}, {1, -1}, {1, 1}}, 1},
        {"blocked slides count nothing", {{0, -1}, {0, -1}}, 0},
        {"a blocked slide of another vehicle keeps the chain", {{1, -1}, {0, -1}, {1, -1}}, 1},
    };
    for (const Case& c : cases) {
        Game game = startGame(lot("2,0,2,h · 3,4,2,v · 3,5,2,v"));
        for (const auto& [vehicle, delta] : c.slides) {
            // The results are left unchecked because some cases hold blocked slides. In the last
            // case a refused red-car slide falls between two slides of vehicle 1 and the count
            // stays 1, so selecting another vehicle does not by itself start a new move.
            game.select(vehicle);
            game.slideSelected(delta);
        }
        EXPECT_EQ(game.moves, c.moves) << c.what;
    }
    // Selecting without sliding costs nothing.
    Game game = startGame(lot("2,0,2,h · 3,4,2,v"));
    EXPECT_TRUE(game.select(1));
    EXPECT_TRUE(game.select(0));
    EXPECT_FALSE(game.select(2));
    EXPECT_FALSE(game.select(-1));
    EXPECT_EQ(game.selected, 0);
    EXPECT_EQ(game.moves, 0);
}

TEST(RushHourScore, ScoresStarsAndColours) {
    struct Case {
        int par, moves, score, stars;
    };
    // The expected scores fit 350 * par / moves, rounded and held between 50 and 350: 2/6 gives
    // 116.7, so 117, and 2/50 gives 14, raised to 50. Two stars end after 5 moves for par 2 and
    // after 8 for par 5, so both sides of each limit are listed.
    const Case cases[] = {{2, 2, 350, 3}, {2, 1, 350, 3}, {2, 3, 233, 2}, {2, 5, 140, 2},
                          {2, 6, 117, 1}, {5, 8, 219, 2}, {5, 9, 194, 1}, {2, 50, 50, 1}, {4, 28, 50, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(score(c.par, c.moves), c.score) << c.par << "/" << c.moves;
        EXPECT_EQ(stars(c.par, c.moves), c.stars) << c.par << "/" << c.moves;
    }
    EXPECT_EQ(vehicleColour(1), "#3b82f6");
    EXPECT_EQ(vehicleColour(7), "#ec4899");
    EXPECT_EQ(vehicleColour(9), "#84cc16");
    EXPECT_EQ(vehicleColour(10), "#dc2626");
    EXPECT_EQ(vehicleColour(12), "#22c55e");
}
