// Sokoban rules: the level list, the parser with its significant spaces, moves, pushes and
// undo, scoring, the completed-levels record, and every level solved by breadth-first search
// against its par.

#include "games/puzzles/sokoban/level_progress.h"
#include "games/puzzles/sokoban/sokoban_rules.h"

#include <gtest/gtest.h>

#include <set>

using namespace quorvy;
using namespace quorvy::sokoban;

namespace {

// Uses EXPECT because the ASSERT macros need a function returning void. A failure is recorded and
// the test carries on with whatever parse produced.
Parsed parsed(std::vector<std::string_view> rows) {
    Parsed p = parse(rows);
    EXPECT_EQ(p.error, "");
    return p;
}

// format returns owning strings while levels hold views; converting the drawn rows gives EXPECT_EQ
// two vectors of the same type.
std::vector<std::string> asStrings(const std::vector<std::string_view>& rows) { return {rows.begin(), rows.end()}; }

}  // namespace

TEST(SokobanLevels, PacksHoldSixNamedLevelsEachWithTheirDescriptions) {
    ASSERT_EQ(packs().size(), 3u);
    const std::pair<const char*, const char*> expected[] = {
        {"easy", "6 starter levels"}, {"medium", "6 tricky levels"}, {"hard", "6 brain benders"}};
    // Declared outside the pack loop, so a name used in two different packs fails too.
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < packs().size(); ++i) {
        const Pack& pack = packs()[i];
        EXPECT_EQ(pack.id, expected[i].first);
        EXPECT_EQ(description(pack), expected[i].second);
        // Compares addresses: findPack must return the entry in the shared table, not an equal
        // copy.
        EXPECT_EQ(findPack(pack.id), &pack);
        ASSERT_EQ(pack.levels.size(), 6u);
        for (const Level& level : pack.levels) {
            EXPECT_TRUE(names.insert(level.name).second) << "duplicate name " << level.name;
            EXPECT_GT(level.par, 0) << level.name;
        }
    }
    EXPECT_EQ(findPack("expert"), nullptr);
    // Pins the level that the parser test below fetches by the same indexes.
    EXPECT_EQ(packs()[2].levels[4].name, "Tight Squeeze");
    EXPECT_EQ(packs()[2].levels[4].par, 41);
}

// Every level as a careful editor would check it: it parses, rows are rectangular as drawn,
// the warehouse is closed (the player can never reach the grid edge), it does not start solved,
// writing it back gives the same rows, and its breadth-first optimum equals its par.
TEST(SokobanLevels, EveryLevelIsWellFormedAndItsOptimumIsItsPar) {
    for (const Pack& pack : packs()) {
        for (const Level& level : pack.levels) {
            SCOPED_TRACE(std::string(pack.id) + " " + std::string(level.name));
            const Parsed p = parse(level.rows);
            // ASSERT leaves the whole test, so a level that fails to parse also ends the check of
            // the levels after it. The EXPECT lines let the loop go on.
            ASSERT_EQ(p.error, "");
            // parse pads short rows without complaint, so the shape has to be checked on the rows
            // as drawn.
            for (std::string_view row : level.rows) EXPECT_EQ(static_cast<int>(row.size()), p.warehouse.width);
            EXPECT_EQ(format(p.warehouse, p.start), asStrings(level.rows));
            EXPECT_FALSE(isSolved(p.warehouse, p.start));
            // The fill ignores boxes, so it also covers cells the player could reach only after
            // pushing some away.
            const std::vector<bool> inside = insideCells(p.warehouse, p.start.player);
            for (int cell = 0; cell < p.warehouse.cellCount(); ++cell) {
                const int r = cell / p.warehouse.width, c = cell % p.warehouse.width;
                const bool edge = r == 0 || c == 0 || r == p.warehouse.height - 1 || c == p.warehouse.width - 1;
                if (edge) {
                    EXPECT_FALSE(inside[static_cast<std::size_t>(cell)]) << "the player can reach the edge at " << cell;
                }
            }
            // A box outside the filled area could not be reached by the player, so the level could
            // not be solved.
            for (int box : p.start.boxes) EXPECT_TRUE(inside[static_cast<std::size_t>(box)]) << "box outside at " << box;
            // Runs with the default limit of 5'000'000 positions; a level needing more would fail
            // here just like one with no solution.
            const auto optimum = optimalMoves(p);
            ASSERT_TRUE(optimum.has_value()) << "unsolvable";
            EXPECT_EQ(*optimum, level.par);
        }
    }
}

// The solver's route, played through the game itself, solves each level in par moves and
// not before its last move.
TEST(SokobanLevels, TheSolverRoutePlayedMoveByMoveSolvesInPar) {
    for (const Pack& pack : packs()) {
        for (const Level& level : pack.levels) {
            SCOPED_TRACE(std::string(level.name));
            const Parsed p = parse(level.rows);
            const auto route = solve(p);
            ASSERT_TRUE(route.has_value());
            Game game = startGame(p);
            for (std::size_t i = 0; i < route->size(); ++i) {
                // Checked before each move, the last one included, so only the final move may
                // solve the level.
                ASSERT_FALSE(game.solved()) << "solved early at move " << i;
                // A blocked move would leave the game out of step with the route, and the moves
                // after it would mean nothing.
                ASSERT_NE(game.apply((*route)[i]), MoveResult::Blocked);
            }
            EXPECT_TRUE(game.solved());
            // Without undo, the count is simply the number of route moves applied.
            EXPECT_EQ(game.moves, level.par);
        }
    }
}

TEST(SokobanParser, LeadingAndTrailingSpacesPlaceTheWalls) {
    // Tight Squeeze's first row starts with two spaces and ends with three.
    const Level& squeeze = packs()[2].levels[4];
    const Parsed p = parsed(squeeze.rows);
    EXPECT_EQ(p.warehouse.width, 9);
    EXPECT_EQ(p.warehouse.height, 6);
    // In the top row the cell index equals the column. Two leading spaces put the four wall
    // characters at columns 2 to 5.
    for (int c = 0; c < 9; ++c) EXPECT_EQ(p.warehouse.walls[static_cast<std::size_t>(c)], c >= 2 && c <= 5) << c;
    // Row 4, column 6 in a grid 9 wide, which is cell 42.
    EXPECT_EQ(p.start.player, 4 * 9 + 6);
    const std::vector<bool> inside = insideCells(p.warehouse, p.start.player);
    // Cell 0 is floor to the parser, as no wall is drawn there, but the fill starting at the
    // player does not get to it.
    EXPECT_FALSE(inside[0]);
    EXPECT_TRUE(inside[1 * 9 + 3]) << "the nook under the top wall belongs to the warehouse";

    // Trimmed rows would shift the top wall to the left edge: a different (broken) level.
    std::vector<std::string_view> trimmed(squeeze.rows.begin(), squeeze.rows.end());
    trimmed[0] = "####";
    // Only the top row differs; player, boxes and goals are untouched, so parse reports no error
    // and the damage shows in the walls alone.
    const Parsed t = parse(trimmed);
    EXPECT_TRUE(t.warehouse.walls[0]);
    EXPECT_NE(format(t.warehouse, t.start), asStrings(squeeze.rows));

    // Short rows are padded with floor, and the padding comes back as spaces.
    const Parsed ragged = parsed({"####", "#@$.#", "#####"});
    // The first row has 4 characters and the others 5, so the longest sets the width.
    EXPECT_EQ(ragged.warehouse.width, 5);
    EXPECT_EQ(format(ragged.warehouse, ragged.start), (std::vector<std::string>{"#### ", "#@$.#", "#####"}));
    // Star Line's last row starts with four spaces.
    const Parsed star = parsed(packs()[2].levels[5].rows);
    EXPECT_EQ(format(star.warehouse, star.start).back(), "    ####");
}

TEST(SokobanParser, SymbolsAndErrors) {
    // With width 5 the middle row covers cells 5 to 9, so +, * and $ land on 6, 7 and 8. The goals
    // at 6 and 7 match the boxes at 7 and 8 in number, so the level is accepted.
    const Parsed p = parsed({"#####", "#+*$#", "#####"});
    EXPECT_EQ(p.start.player, 6);
    EXPECT_TRUE(p.warehouse.goals[6]);
    EXPECT_EQ(p.start.boxes, (std::vector<int>{7, 8}));
    EXPECT_TRUE(p.warehouse.goals[7]);
    EXPECT_FALSE(p.warehouse.goals[8]);
    EXPECT_TRUE(p.warehouse.walls[0]);

    // The cases follow the order of the checks. "#@$x#" also lacks a goal, yet the unknown
    // character is reported; "#@ .#" has a goal to spare, yet the missing box comes first.
    const std::pair<std::vector<std::string_view>, std::string> bad[] = {
        {{}, "the level has no rows"},
        {{"#@$x#"}, "unknown character 'x' in row 1"},
        {{"# $.#"}, "a level needs exactly one player, found 0"},
        {{"#@@$.#"}, "a level needs exactly one player, found 2"},
        {{"#@ .#"}, "a level needs at least one box"},
        {{"#@$$.#"}, "2 boxes but 1 goals"},
    };
    for (const auto& [rows, error] : bad) EXPECT_EQ(parse(rows).error, error);
}

TEST(SokobanMoves, StepsPushesAndBlocks) {
    // A box against another box or a wall cannot move, and costs nothing.
    struct Case {
        const char* what;
        std::vector<std::string_view> rows;
        Direction direction;
        MoveResult result;
        std::vector<std::string> after;
    };
    // In "off a goal" the player starts on the goal as +, so the dot must reappear once the player
    // leaves. The last case has no walls at all, so the grid edge itself has to block.
    const Case cases[] = {
        {"step", {"######", "#@ $.#", "######"}, Direction::Right, MoveResult::Step, {"######", "# @$.#", "######"}},
        {"push onto a goal", {"#####", "#@$.#", "#####"}, Direction::Right, MoveResult::Push, {"#####", "# @*#", "#####"}},
        {"wall", {"#####", "#@$.#", "#####"}, Direction::Up, MoveResult::Blocked, {"#####", "#@$.#", "#####"}},
        {"box into a wall", {"####", "#@$#", "#. #", "####"}, Direction::Right, MoveResult::Blocked, {"####", "#@$#", "#. #", "####"}},
        {"box into a box", {"######", "#@$$.#", "#   .#", "######"}, Direction::Right, MoveResult::Blocked,
         {"######", "#@$$.#", "#   .#", "######"}},
        {"off a goal", {"#####", "#+$ #", "#####"}, Direction::Right, MoveResult::Push, {"#####", "#.@$#", "#####"}},
        {"edge of an open grid", {"@$."}, Direction::Left, MoveResult::Blocked, {"@$."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game game = startGame(parsed(c.rows));
        EXPECT_EQ(game.apply(c.direction), c.result);
        EXPECT_EQ(format(game.warehouse, game.position), c.after);
        // A blocked move must leave both the counter and the history at zero; a step or a push
        // adds one to each.
        const int expectedMoves = c.result == MoveResult::Blocked ? 0 : 1;
        EXPECT_EQ(game.moves, expectedMoves);
        EXPECT_EQ(static_cast<int>(game.history.size()), expectedMoves);
    }
}

TEST(SokobanMoves, UndoRestoresThePositionAndStillCostsAMove) {
    Game game = startGame(parsed({"######", "#@ $.#", "######"}));
    EXPECT_FALSE(game.undo()) << "nothing to take back";
    EXPECT_EQ(game.moves, 0);
    // Copies are kept because apply and undo change game.position in place.
    const Position start = game.position;
    ASSERT_EQ(game.apply(Direction::Right), MoveResult::Step);
    const Position afterStep = game.position;
    ASSERT_EQ(game.apply(Direction::Right), MoveResult::Push);
    EXPECT_TRUE(game.solved());
    EXPECT_TRUE(game.undo());
    // The undone push must bring back the box as well as the player, which comparing whole
    // positions covers.
    EXPECT_EQ(game.position, afterStep);
    EXPECT_FALSE(game.solved());
    // Two moves and one undo make 3; the second undo below makes 4.
    EXPECT_EQ(game.moves, 3);
    EXPECT_TRUE(game.undo());
    EXPECT_EQ(game.position, start);
    EXPECT_EQ(game.moves, 4);
    // The history is empty again, so this undo fails and must not be counted.
    EXPECT_FALSE(game.undo());
    EXPECT_EQ(game.moves, 4);

    // Push then undo: 2 moves.
    Game first = startGame(parsed(packs()[0].levels[0].rows));
    first.apply(Direction::Right);
    first.undo();
    EXPECT_EQ(first.moves, 2);
}

TEST(SokobanScore, ScoresAndStarsAroundPar) {
    struct Case {
        int par, moves, score, stars;
    };
    // Fewer moves than par, as in 5 and 4, still score 400. For par 41 the limit for two stars is
    // (16 × 41 + 9) / 10 = 66, so 67 moves drop to one. With par 2 and 800 moves the quotient is
    // 1, and the lower bound lifts it to 50.
    const Case cases[] = {
        {1, 1, 400, 3},   {1, 2, 200, 2},  {1, 3, 133, 1},  {5, 5, 400, 3},   {5, 4, 400, 3},
        {5, 8, 250, 2},   // ceil(1.6 × 5) is 8
        {5, 9, 222, 1},   {41, 66, 248, 2}, {41, 67, 245, 1}, {3, 24, 50, 1},  {3, 8, 150, 1},
        {16, 30, 213, 1}, {2, 800, 50, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(score(c.par, c.moves), c.score) << c.par << "/" << c.moves;
        EXPECT_EQ(stars(c.par, c.moves), c.stars) << c.par << "/" << c.moves;
    }
    // Halves round up: 400 × 3 / 16 = 75 exactly; 400 × 1 / 3 = 133.3; 400 × 5 / 8 = 250.
    EXPECT_EQ(levels::parScore(400, 50, 1, 16), 50);
    // In whole numbers: (2 × 10 × 1 + 4) / (2 × 4) = 24 / 8 = 3.
    EXPECT_EQ(levels::parScore(10, 0, 1, 4), 3) << "2.5 rounds up";
}

TEST(LevelProgress, KeepsAscendingDistinctIndexesPerPack) {
    levels::Progress p;
    EXPECT_TRUE(p.completed("easy").empty());
    EXPECT_TRUE(p.markCompleted("easy", 4));
    // Marked after 4 but expected before it, which shows that the list is sorted by index and not
    // by time of completion.
    EXPECT_TRUE(p.markCompleted("easy", 0));
    EXPECT_FALSE(p.markCompleted("easy", 4));
    // False here means rejected: a negative index is not stored, as the list checked below
    // confirms.
    EXPECT_FALSE(p.markCompleted("easy", -1));
    EXPECT_TRUE(p.markCompleted("hard", 5));
    EXPECT_EQ(p.completed("easy"), (std::vector<int>{0, 4}));
    EXPECT_TRUE(p.isCompleted("hard", 5));
    EXPECT_FALSE(p.isCompleted("medium", 5));

    // Covers both merge paths: 2 must slot between the existing 0 and 4, and "medium" is a pack
    // that p does not have yet.
    levels::Progress other;
    other.markCompleted("easy", 2);
    other.markCompleted("medium", 1);
    p.mergeFrom(other);
    EXPECT_EQ(p.completed("easy"), (std::vector<int>{0, 2, 4}));
    // The ids come in the map's alphabetical order, not in the menu order easy, medium, hard.
    EXPECT_EQ(p.packs(), (std::vector<std::string>{"easy", "hard", "medium"}));
    // Index 4 is the fifth level, and the key counts from 1.
    EXPECT_EQ(levels::variantKey("hard", 4), "hard-5");
}
