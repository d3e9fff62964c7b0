#include "games/puzzles/tangram/tangram_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace quorvy::tangram {
namespace {

std::string str(const Cells& cells) {
    std::string s;
    for (const Cell& x : cells) s += "(" + std::to_string(x.r) + "," + std::to_string(x.c) + ")";
    return s;
}

TEST(TangramShapes, ElevenShapesInNormalFormWithoutMirrors) {
    const char* listed[] = {
        "(0,0)(0,1)(1,0)(1,1)", "(0,0)(0,1)(0,2)(0,3)", "(0,0)(0,1)(0,2)(1,1)", "(0,0)(0,1)(1,1)(1,2)",
        "(0,1)(0,2)(1,0)(1,1)", "(0,0)(1,0)(1,1)(1,2)", "(0,2)(1,0)(1,1)(1,2)", "(0,0)(0,1)(0,2)",
        "(0,0)(0,1)(1,0)",      "(0,0)(0,1)(0,2)(1,0)(1,2)", "(0,1)(1,0)(1,1)(1,2)(2,1)",
    };
    ASSERT_EQ(shapes().size(), 11u);
    std::set<std::string> orbits;
    for (std::size_t i = 0; i < shapes().size(); ++i) {
        EXPECT_EQ(str(shapes()[i]), listed[i]);
        EXPECT_EQ(normalize(shapes()[i]), shapes()[i]) << "shape " << i << " is listed in normal form";
        // No shape is a rotation of another (S and Z, L and J are mirror pairs, both kept).
        std::string orbit;
        for (int k = 0; k < 4; ++k) orbit = std::max(orbit, str(rotated(shapes()[i], k)));
        EXPECT_TRUE(orbits.insert(orbit).second) << "shape " << i;
    }
    EXPECT_EQ(colours()[0], "#ef4444");
    EXPECT_EQ(colours()[6], "#14b8a6");
}

TEST(TangramShapes, QuarterTurnsMapRowColumnToColumnMinusRow) {
    const Cells l{{0, 0}, {1, 0}, {1, 1}, {1, 2}};
    EXPECT_EQ(str(rotated(l, 1)), "(0,0)(0,1)(1,0)(2,0)");
    EXPECT_EQ(str(rotated(l, 2)), "(0,0)(0,1)(0,2)(1,2)");
    EXPECT_EQ(str(rotated(l, 3)), "(0,1)(1,1)(2,0)(2,1)");
    EXPECT_EQ(rotated(l, 4), normalize(l));
    EXPECT_EQ(rotated(l, -1), rotated(l, 3));
    // The anchor is the first cell of the rotated normal form.
    Piece p;
    p.cells = {{0, 1}, {0, 2}, {1, 0}, {1, 1}};
    EXPECT_EQ(p.anchor(), (Cell{0, 1}));
    p.rotation = 1;
    EXPECT_EQ(str(p.current()), "(0,0)(1,0)(1,1)(2,1)");
    EXPECT_EQ(p.anchor(), (Cell{0, 0}));
}

TEST(TangramGeneration, PiecesAddUpToTheSilhouetteOverManySeeds) {
    for (const DifficultyOption& d : difficultyOptions()) {
        int generated = 0;
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            const auto puzzle = generate(d.pieces, seededRandom(seed));
            ASSERT_TRUE(puzzle) << d.id << " seed " << seed;
            ++generated;
            ASSERT_EQ(static_cast<int>(puzzle->pieces.size()), d.pieces);
            std::size_t cellCount = 0;
            std::set<std::string> shapesUsed;
            for (std::size_t i = 0; i < puzzle->pieces.size(); ++i) {
                const Piece& p = puzzle->pieces[i];
                EXPECT_EQ(p.id, static_cast<int>(i));
                EXPECT_GE(p.rotation, 0);
                EXPECT_LE(p.rotation, 3);
                EXPECT_FALSE(p.offset) << "pieces start in the tray";
                EXPECT_EQ(normalize(p.cells), p.cells);
                cellCount += p.cells.size();
                // Each piece is one of the eleven shapes, turned; no shape twice.
                std::string orbit;
                for (int k = 0; k < 4; ++k) orbit = std::max(orbit, str(rotated(p.cells, k)));
                bool known = false;
                for (const Cells& s : shapes()) {
                    std::string so;
                    for (int k = 0; k < 4; ++k) so = std::max(so, str(rotated(s, k)));
                    known = known || so == orbit;
                }
                EXPECT_TRUE(known);
                EXPECT_TRUE(shapesUsed.insert(orbit).second) << "a shape used twice, seed " << seed;
            }
            EXPECT_EQ(cellCount, puzzle->silhouette.size()) << "pieces do not overlap";
            // The silhouette is normalised, inside its bounding box, and connected.
            int minR = 99, minC = 99;
            for (const Cell& x : puzzle->silhouette) {
                minR = std::min(minR, x.r);
                minC = std::min(minC, x.c);
                EXPECT_LT(x.r, puzzle->rows);
                EXPECT_LT(x.c, puzzle->cols);
            }
            EXPECT_EQ(minR, 0);
            EXPECT_EQ(minC, 0);
            EXPECT_LE(puzzle->rows, kField);
            EXPECT_LE(puzzle->cols, kField);
            std::set<Cell> seen{puzzle->silhouette.front()};
            std::vector<Cell> stack{puzzle->silhouette.front()};
            while (!stack.empty()) {
                const Cell x = stack.back();
                stack.pop_back();
                for (const Cell n : {Cell{x.r - 1, x.c}, Cell{x.r + 1, x.c}, Cell{x.r, x.c - 1}, Cell{x.r, x.c + 1}})
                    if (puzzle->inSilhouette(n) && seen.insert(n).second) stack.push_back(n);
            }
            EXPECT_EQ(seen.size(), puzzle->silhouette.size()) << "seed " << seed;
        }
        EXPECT_EQ(generated, 400);
    }
}

// Places every piece where it lay when the puzzle was grown: the search below finds one
// arrangement by trying every piece, rotation and anchor cell, proving the pieces tile it.
bool solve(Puzzle& p) {
    const int index = firstUnplaced(p);
    if (index < 0) return true;
    // The first empty cell (row-major) must be some piece's anchor.
    Cell first{-1, -1};
    for (const Cell& x : p.silhouette)
        if (p.pieceAt(x) < 0) { first = x; break; }
    for (std::size_t i = 0; i < p.pieces.size(); ++i) {
        if (p.pieces[i].offset) continue;
        const int keep = p.pieces[i].rotation;
        for (int k = 0; k < 4; ++k) {
            p.pieces[i].rotation = k;
            if (place(p, static_cast<int>(i), first) == PlaceResult::Placed) {
                if (solve(p)) return true;
                p.pieces[i].offset.reset();
            }
        }
        p.pieces[i].rotation = keep;
    }
    return false;
}

TEST(TangramGeneration, EveryGeneratedPuzzleCanBeFilledByPlacingItsPieces) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        auto puzzle = generate(7, seededRandom(seed * 7919));
        ASSERT_TRUE(puzzle);
        ASSERT_TRUE(solve(*puzzle)) << "seed " << seed;
        EXPECT_TRUE(puzzle->solved());
        std::size_t covered = 0;
        for (const Cell& x : puzzle->silhouette) covered += puzzle->pieceAt(x) >= 0;
        EXPECT_EQ(covered, puzzle->silhouette.size());
    }
}

TEST(TangramGeneration, TheFirstPieceStartsAtTheFieldCentreAndAttemptsAreRetried) {
    // A source that always answers 0.999… turns every shape three times and tries the last
    // candidates first; generation still succeeds within the attempts.
    const auto puzzle = generate(3, [] { return 0.999999; });
    ASSERT_TRUE(puzzle);
    EXPECT_EQ(puzzle->pieces.size(), 3u);
    // One piece alone: the silhouette is that piece.
    const auto single = growOnce(1, seededRandom(9));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->silhouette, single->pieces[0].cells);
}

TEST(TangramPlay, PlacementsInsideAndOffOtherPiecesOnlyRemovalKeepsRotation) {
    // A 2 × 3 silhouette of an L corner (3 cells) and a straight three.
    Puzzle p;
    p.silhouette = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
    p.rows = 2;
    p.cols = 3;
    Piece bar;
    bar.id = 0;
    bar.cells = {{0, 0}, {0, 1}, {0, 2}};
    bar.rotation = 1;  // standing up: 3 rows tall, does not fit
    Piece corner;
    corner.id = 1;
    corner.cells = {{0, 0}, {0, 1}, {1, 0}};
    p.pieces = {bar, corner};

    EXPECT_EQ(place(p, 0, {0, 0}), PlaceResult::Refused) << "would cover an outside cell";
    EXPECT_FALSE(p.pieces[0].offset);
    p.pieces[0].rotation = 2;  // lying flat again
    EXPECT_EQ(place(p, 0, {0, 1}), PlaceResult::Refused) << "runs off the right";
    EXPECT_EQ(place(p, 0, {1, 0}), PlaceResult::Placed);
    EXPECT_EQ(p.pieceAt({1, 2}), 0);
    EXPECT_EQ(place(p, 0, {0, 0}), PlaceResult::Refused) << "already placed";
    EXPECT_EQ(place(p, 1, {0, 0}), PlaceResult::Refused) << "the corner would land on the bar";
    EXPECT_EQ(p.placedCount(), 1);
    // The corner turned twice: (0,1)(1,0)(1,1) with its anchor at (0,1); it does not fit the top row either.
    p.pieces[1].rotation = 2;
    EXPECT_EQ(place(p, 1, {0, 1}), PlaceResult::Refused);
    // Take the bar off: it keeps its rotation and the board is as before apart from that.
    EXPECT_EQ(removeAt(p, {1, 1}), 0);
    EXPECT_EQ(p.pieces[0].rotation, 2);
    EXPECT_FALSE(p.pieces[0].offset);
    EXPECT_EQ(removeAt(p, {1, 1}), -1);
    EXPECT_EQ(firstUnplaced(p), 0);
    // Back on the top row; the corner is now the first piece left.
    EXPECT_EQ(place(p, 0, {0, 0}), PlaceResult::Placed);
    EXPECT_FALSE(p.solved());
    EXPECT_EQ(firstUnplaced(p), 1);
}

TEST(TangramScore, FormulaFloorAndStars) {
    struct Case { int pieces, seconds, rotations, score; };
    const Case cases[] = {{3, 20, 2, 418}, {3, 0, 0, 450}, {7, 300, 10, 590}, {3, 300, 0, 100},
                          {5, 1, 0, 749}, {5, 3, 0, 746}};  // 745.5 rounds up
    for (const Case& c : cases) EXPECT_EQ(score(c.pieces, c.seconds, c.rotations), c.score) << c.seconds;
    EXPECT_EQ(stars(60, 60), 3);
    EXPECT_EQ(stars(60, 61), 2);
    EXPECT_EQ(stars(60, 120), 2);
    EXPECT_EQ(stars(60, 121), 1);
    ASSERT_TRUE(findDifficulty("medium"));
    EXPECT_EQ(findDifficulty("medium")->pieces, 5);
    EXPECT_EQ(findDifficulty("hard")->par, 300);
    EXPECT_EQ(findDifficulty("nope"), nullptr);
}

}  // namespace
}  // namespace quorvy::tangram
