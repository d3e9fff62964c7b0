// Snake & Ladder checks: the serpentine numbering, the four boards, planned rolls (walks,
// overshoots, ladders, snakes, no chaining, wins, sixes), the race and its messages, and the
// drawing geometry of ladders and snakes.

#include "games/board/snake-ladder/snake_ladder_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quorvy::snakeladder {
namespace {

// The read position lives behind a shared pointer so that copies of the returned function go on
// from the same place. Running out records a test failure and returns 0.0 instead of reading past
// the list, so a test also notices when the code draws more numbers than it should.
quorvy::Random fixed(std::vector<double> values) {
    auto next = std::make_shared<std::size_t>(0);
    return [values = std::move(values), next]() {
        if (*next >= values.size()) {
            ADD_FAILURE() << "random source asked for more values than expected";
            return 0.0;
        }
        return values[(*next)++];
    };
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(SnakeLadderBoard, SquaresSnakeUpFromTheBottomLeft) {
    // The squares sit where the numbering turns, at the ends of the lower rows and of the top one,
    // plus 55 in the middle: t = 54 is row 5 from the bottom, which runs right to left, so column
    // 9 − 4 = 5 and row 4 from the top.
    struct Case {
        int square;
        Cell cell;
    };
    for (const Case& c : {Case{1, {9, 0}}, Case{10, {9, 9}}, Case{11, {8, 9}}, Case{20, {8, 0}}, Case{21, {7, 0}},
                          Case{55, {4, 5}}, Case{91, {0, 9}}, Case{100, {0, 0}}}) {
        EXPECT_EQ(squareCell(c.square), c.cell) << c.square;
    }
    // Collecting all cells in a set shows that no two squares share one: 100 distinct cells fill
    // the 10 × 10 board.
    std::set<std::pair<int, int>> cells;
    for (int s = kFirstSquare; s <= kLastSquare; ++s) {
        const Cell c = squareCell(s);
        cells.insert({c.row, c.column});
        if (s > kFirstSquare) {
            const Cell p = squareCell(s - 1);
            // Row and column differences add up to 1 only for cells that share an edge, so neither
            // a diagonal step nor a jump at the end of a row would pass.
            EXPECT_EQ(std::abs(p.row - c.row) + std::abs(p.column - c.column), 1) << "square " << s << " touches the one before";
        }
    }
    EXPECT_EQ(cells.size(), 100u);
    EXPECT_DOUBLE_EQ(squareCentre(1).x, 5);
    // y grows downwards: square 1 is in row 9 from the top, so its centre is at 9 × 10 + 5 = 95.
    EXPECT_DOUBLE_EQ(squareCentre(1).y, 95);
    EXPECT_DOUBLE_EQ(squareCentre(100).y, 5);
}

TEST(SnakeLadderBoard, TheFourBoards) {
    // Expected ladder counts by board index; the snakes need no table, as each board has 8.
    const std::size_t ladders[] = {10, 8, 8, 8};
    for (int i = 0; i < kBoardCount; ++i) {
        const Board& b = board(i);
        EXPECT_EQ(b.ladders.size(), ladders[i]) << "board " << i + 1;
        EXPECT_EQ(b.snakes.size(), 8u) << "board " << i + 1;
        // Start squares of ladders and snakes go into one set, where a duplicate would vanish and
        // leave the size short of the sum below. linkAt() would only ever find the first of two
        // links on a square.
        std::set<int> starts;
        for (const Link& l : b.ladders) {
            EXPECT_LT(l.from, l.to) << "ladders go up";
            starts.insert(l.from);
        }
        for (const Link& l : b.snakes) {
            EXPECT_GT(l.from, l.to) << "snakes go down";
            starts.insert(l.from);
        }
        EXPECT_EQ(starts.size(), b.ladders.size() + b.snakes.size()) << "one link per square";
    }
    // Single entries from different places in the tables, to catch a changed number or a board out
    // of order.
    EXPECT_EQ(board(0).ladders.back(), (Link{80, 100}));
    EXPECT_EQ(board(3).snakes.back(), (Link{98, 13}));
    EXPECT_EQ(board(2).ladders[4], (Link{47, 85}));
    EXPECT_EQ(board(1).snakes[0], (Link{27, 5}));
    // Each source holds one value, so a second draw would fail the test. The values cut 0..1 into
    // four equal parts: 0.74 × 4 = 2.96 gives 2 and 0.999 × 4 = 3.996 gives 3, so the last board
    // is reached without running past it.
    EXPECT_EQ(randomBoardIndex(fixed({0.0})), 0);
    EXPECT_EQ(randomBoardIndex(fixed({0.74})), 2);
    EXPECT_EQ(randomBoardIndex(fixed({0.999})), 3);
}

TEST(SnakeLadderRules, RollPlanTable) {
    // One roll and every field of the plan it should give; `board` is the index from 0, one less
    // than the number shown to players.
    struct Case {
        const char* name;
        int board;
        int position;
        int die;
        bool overshoot;
        std::vector<int> walk;
        LinkKind link;
        int end;
        bool wins;
        bool extraTurn;
    };
    // The rows from 30 with a 6 differ only in the board: on index 0 square 36 is a ladder foot
    // and the token goes on to 44, on index 1 it is plain. The turn is kept in both. The two rows
    // from 97 differ only in the die, which decides the extra turn although neither token moves.
    const Case cases[] = {
        {"plain walk", 0, 1, 3, false, {2, 3, 4}, LinkKind::None, 4, false, false},
        {"ladder foot", 0, 1, 1, false, {2}, LinkKind::Ladder, 38, false, false},
        {"snake head", 0, 12, 4, false, {13, 14, 15, 16}, LinkKind::Snake, 6, false, false},
        {"overshoot stays", 0, 97, 4, true, {}, LinkKind::None, 97, false, false},
        {"overshoot with a six still rolls again", 0, 97, 6, true, {}, LinkKind::None, 97, false, true},
        {"exactly 100", 0, 94, 6, false, {95, 96, 97, 98, 99, 100}, LinkKind::None, 100, true, false},
        {"ladder to 100 wins on the spot", 0, 77, 3, false, {78, 79, 80}, LinkKind::Ladder, 100, true, false},
        {"a six with nothing else", 0, 30, 6, false, {31, 32, 33, 34, 35, 36}, LinkKind::Ladder, 44, false, true},
        {"a plain six", 1, 30, 6, false, {31, 32, 33, 34, 35, 36}, LinkKind::None, 36, false, true},
        {"passing over a snake does nothing", 1, 25, 3, false, {26, 27, 28}, LinkKind::None, 28, false, false},
        {"snake from 99", 1, 96, 3, false, {97, 98, 99}, LinkKind::Snake, 41, false, false},
    };
    for (const Case& c : cases) {
        const RollPlan plan = planRoll(board(c.board), c.position, c.die);
        EXPECT_EQ(plan.start, c.position) << c.name;
        EXPECT_EQ(plan.overshoot, c.overshoot) << c.name;
        EXPECT_EQ(plan.walk, c.walk) << c.name;
        EXPECT_EQ(plan.link, c.link) << c.name;
        EXPECT_EQ(plan.end, c.end) << c.name;
        EXPECT_EQ(plan.wins, c.wins) << c.name;
        EXPECT_EQ(plan.extraTurn, c.extraTurn) << c.name;
    }
}

// The fixed boards alone would not settle this, so the test builds a board where a second jump
// would show.
TEST(SnakeLadderRules, ALinkNeverChainsIntoAnother) {
    // A made-up board where the ladder ends on a snake head and the snake ends on a ladder foot.
    const Board chained{{{3, 20}, {5, 40}}, {{20, 5}}};
    // 1 + 2 lands on 3 and climbs to 20. Going on down the snake there would end on 5.
    const RollPlan up = planRoll(chained, 1, 2);
    EXPECT_EQ(up.link, LinkKind::Ladder);
    EXPECT_EQ(up.end, 20);
    // 17 + 3 lands on 20 and slides to 5. Going on up the ladder there would end on 40.
    const RollPlan down = planRoll(chained, 17, 3);
    EXPECT_EQ(down.link, LinkKind::Snake);
    EXPECT_EQ(down.end, 5);
}

// Plays one race on board index 1 from start to win. Each plan is made from the square its player
// stands on, because applyRoll() takes the plan's end as given, and the later checks rely on the
// turns played before them.
TEST(SnakeLadderRules, TheRaceKeepsTheTurnAfterASixAndEndsWithTheWinner) {
    Race race = newRace(3, 1);
    EXPECT_EQ(race.positions, (std::vector<int>{1, 1, 1}));
    applyRoll(race, planRoll(board(race.boardIndex), 1, 6));
    EXPECT_EQ(race.positions[0], 7);
    EXPECT_EQ(race.current, 0) << "a six rolls again";
    // 7 + 2 = 9 has no link on this board, so this is a plain move that ends seat 0's turn.
    applyRoll(race, planRoll(board(race.boardIndex), 7, 2));
    EXPECT_EQ(race.current, 1);
    applyRoll(race, planRoll(board(race.boardIndex), 1, 3));  // ladder 4 → 25
    EXPECT_EQ(race.positions[1], 25);
    EXPECT_EQ(race.current, 2);
    // Seat 2 is the last of three, so the next turn is (2 + 1) % 3 = 0.
    applyRoll(race, planRoll(board(race.boardIndex), 1, 1));
    EXPECT_EQ(race.current, 0) << "round to the first seat";

    // A win on an extra roll after a six.
    race.positions[0] = 88;
    // The walk to 94 passes the snake head on 89 without effect, and the 6 leaves the turn with
    // seat 0 for the winning roll.
    applyRoll(race, planRoll(board(race.boardIndex), 88, 6));
    EXPECT_EQ(race.current, 0);
    // This 6 wins, so it grants no extra turn, and the winner is the seat that was to roll.
    applyRoll(race, planRoll(board(race.boardIndex), 94, 6));
    EXPECT_EQ(race.winner, 0);
    EXPECT_EQ(race.positions[0], 100);
    const std::vector<int> before = race.positions;
    // On its own this plan would be valid and end on 25; it is the recorded winner that makes
    // applyRoll() ignore it.
    applyRoll(race, planRoll(board(race.boardIndex), 1, 3));
    EXPECT_EQ(race.positions, before) << "nothing moves after the winner";

    // One player is raised to the minimum of 2, and with six asked for the board index still
    // wraps: 9 % 4 = 1.
    EXPECT_EQ(newRace(1, 9).positions.size(), 2u);
    EXPECT_EQ(newRace(6, 9).boardIndex, 1);
}

TEST(SnakeLadderRules, MessageTable) {
    // `next` is whoever rolls after this one, so in the rows with a 6 it repeats the player's own
    // name.
    struct Case {
        int board;
        int position;
        int die;
        const char* name;
        const char* next;
        const char* message;
    };
    // The endings cover three forms of the turn label: a plain name, a name ending in s and "You".
    // The last row lands on a ladder foot yet must read as a win, which fixes the order of the
    // tests in rollMessage().
    const Case cases[] = {
        {0, 97, 4, "Mia", "James", "Too far! Mia needs 3 or less. James' turn"},
        {0, 97, 6, "Mia", "Mia", "Too far! Mia needs 3 or less. Extra turn!"},
        {0, 1, 1, "Mia", "You", "🪜 Mia climbed to 38! Your turn"},
        {0, 30, 6, "Mia", "Mia", "🪜 Mia climbed to 44! Extra turn!"},
        {0, 12, 4, "Chris", "Mia", "🐍 Chris slid down to 6! Mia's turn"},
        {1, 30, 6, "Mia", "Mia", "Mia rolled a 6 — extra turn!"},
        {1, 30, 2, "Mia", "Sam", "Sam's turn"},
        {0, 77, 3, "Mia", "Sam", "Mia wins! 🎉"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rollMessage(planRoll(board(c.board), c.position, c.die), c.name, c.next), c.message);
    }
    EXPECT_EQ(startMessage("Mia"), "Mia starts!");
    EXPECT_EQ(seatColour(1), "#3b82f6");
}

TEST(SnakeLadderDrawing, LaddersHaveParallelShortenedRailsAndEnoughRungs) {
    // 2 → 38 on board 1: from (15, 95) to (25, 65), length √(10² + 30²) ≈ 31.6, so 8 rungs.
    const LadderShape long_ = ladderShape({2, 38});
    EXPECT_EQ(long_.rungs.size(), 8u);
    // Each rail is 1.5 from the middle line, so the two are 3.0 apart, and checking both ends
    // shows that they run parallel.
    EXPECT_NEAR(distance(long_.left[0], long_.right[0]), 3.0, 1e-9);
    EXPECT_NEAR(distance(long_.left[1], long_.right[1]), 3.0, 1e-9);
    const double length = distance(squareCentre(2), squareCentre(38));
    // Both ends are cut by 1.2, which makes the rail 2.4 shorter than the distance between the
    // square centres.
    EXPECT_NEAR(distance(long_.left[0], long_.left[1]), length - 2.4, 1e-9);
    // A short ladder still gets three rungs: 7 → 14 is one row up and one square across.
    EXPECT_EQ(ladderShape({7, 14}).rungs.size(), 3u);
}

TEST(SnakeLadderDrawing, SnakesRunFromHeadToTailInSixThinningChunks) {
    // From (35, 5) to (45, 75), about 70.7 long: 0.09 × 70.7 ≈ 6.4 is over the cap, so the
    // amplitude used is the upper limit of 5.5.
    const Link snake{97, 25};
    const SnakeShape even = snakeShape(snake, 0);
    const SnakeShape odd = snakeShape(snake, 1);
    ASSERT_EQ(even.body.size(), static_cast<std::size_t>(kSnakeBodyPoints));
    // The tolerance is needed at the tail, where the sine of a rounded π is tiny but not exactly
    // zero.
    EXPECT_NEAR(distance(even.body.front(), squareCentre(97)), 0, 1e-9);
    EXPECT_NEAR(distance(even.body.back(), squareCentre(25)), 0, 1e-9);
    ASSERT_EQ(even.chunks.size(), static_cast<std::size_t>(kSnakeChunks));
    ASSERT_EQ(even.widths.size(), static_cast<std::size_t>(kSnakeChunks));
    EXPECT_DOUBLE_EQ(even.widths.front(), 3.1);
    EXPECT_DOUBLE_EQ(even.widths.back(), 1.0);
    for (std::size_t k = 1; k < even.chunks.size(); ++k) {
        EXPECT_LT(even.widths[k], even.widths[k - 1]);
        // Consecutive chunks share their joining point, so the body has no gaps.
        EXPECT_NEAR(distance(even.chunks[k].front(), even.chunks[k - 1].back()), 0, 1e-9);
    }
    // The body swings no further than the amplitude (5.5 for a long snake) and to opposite sides
    // for neighbouring snakes.
    const Point a = squareCentre(97);
    const Point b = squareCentre(25);
    // Measures how far the body strays from the straight line. Each body point is compared with
    // the point at the same t, since the wave moves points only along the normal.
    double widest = 0;
    for (std::size_t i = 0; i < even.body.size(); ++i) {
        const double t = static_cast<double>(i) / (kSnakeBodyPoints - 1);
        const Point straight{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        widest = std::max(widest, distance(even.body[i], straight));
        // An even and an odd index swing to opposite sides, so the two offsets cancel out in x.
        EXPECT_NEAR(even.body[i].x - straight.x, -(odd.body[i].x - straight.x), 1e-9);
    }
    EXPECT_LE(widest, 5.5 + 1e-9);
    // The lower bound matters as well: a body drawn as a straight line would pass the check above.
    EXPECT_GT(widest, 2.0);
    EXPECT_NE(even.colour, odd.colour);
    EXPECT_EQ(snakeShape(snake, 8).colour, even.colour) << "eight colour pairs in a cycle";
}

}  // namespace
}  // namespace quorvy::snakeladder
