// Computer opponent checks: evaluation, mate scores, each level's choice on small positions
// with a seeded source, the easy noise band, uniform ties and cancellation.

#include "games/board/chess/chess_engine.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace quorvy::chess {
namespace {

Position fen(const char* text) {
    const FenResult r = parseFen(text);
    EXPECT_TRUE(r) << text << ": " << r.error;
    return r.position.value_or(Position{});
}

TEST(ChessEngine, EvaluationIsMaterialPlusCentre) {
    EXPECT_EQ(evaluate(startPosition(), Color::White), 0);
    struct Case {
        const char* fen;
        int white;
    };
    const Case cases[] = {
        {"4k3/8/8/8/3N4/8/8/4K3 w - - 0 1", 320 + 6 * 3},  // knight on a centre square
        {"4k3/8/8/8/8/8/8/N3K3 w - - 0 1", 320},           // knight in the corner
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 100 + 6 * 1},  // pawn on the second ring
        {"4k3/8/8/8/3Q4/8/8/4K3 w - - 0 1", 900 + 2 * 3},
        {"4k3/8/8/8/8/8/8/3QK3 b - - 0 1", 900},
        {"3qk3/8/8/8/8/2B5/8/4K3 w - - 0 1", 330 + 2 * 2 - 900},
        {"8/8/8/3k4/8/8/8/K7 w - - 0 1", -2 * 3},  // kings carry the centre bonus too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluate(fen(c.fen), Color::White), c.white) << c.fen;
        EXPECT_EQ(evaluate(fen(c.fen), Color::Black), -c.white) << c.fen;
    }
}

TEST(ChessEngine, MateScoresCountDepthAndStalemateIsZero) {
    // Black mates with Ra1: found with 0 plies left at depth 1, with 2 left at depth 3.
    const Position p = fen("r5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1");
    const Move mate = *findLegalMove(p, *parseSquare("a8"), *parseSquare("a1"));
    EXPECT_EQ(scoreMove(p, mate, 1), MateScore);
    EXPECT_EQ(scoreMove(p, mate, 3), MateScore + 2);
    // Qg6 would stalemate the lone king: worth nothing despite a queen up.
    const Position s = fen("7k/8/5K2/8/8/8/8/6Q1 w - - 0 1");
    EXPECT_EQ(scoreMove(s, *findLegalMove(s, *parseSquare("g1"), *parseSquare("g6")), 2), 0);
}

TEST(ChessEngine, EveryLevelTakesMateInOneAndFreeQueen) {
    struct Case {
        const char* fen;
        const char* move;
    };
    const Case cases[] = {
        {"r5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", "a8a1"},
        {"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", "a1a8"},
        {"4k3/8/8/3n4/8/2Q5/8/4K3 b - - 0 1", "d5c3"},
    };
    for (const Case& c : cases) {
        for (Level level : {Level::Easy, Level::Medium, Level::Hard}) {
            for (std::uint64_t seed = 1; seed <= 5; ++seed) {
                const auto m = chooseMove(fen(c.fen), level, seededRandom(seed));
                ASSERT_TRUE(m);
                EXPECT_EQ(toUci(*m), c.move) << c.fen << " " << levelId(level) << " seed " << seed;
            }
        }
    }
}

TEST(ChessEngine, DeeperLevelsSeeFurther) {
    // Qxe4+ wins a pawn at one ply but loses the queen to dxe4: only easy falls for it.
    const Position poisoned = fen("4k3/4q3/8/8/4P3/3P4/8/4K3 b - - 0 1");
    EXPECT_EQ(toUci(*chooseMove(poisoned, Level::Easy, seededRandom(1))), "e7e4");
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        EXPECT_NE(toUci(*chooseMove(poisoned, Level::Medium, seededRandom(seed))), "e7e4");
        EXPECT_NE(toUci(*chooseMove(poisoned, Level::Hard, seededRandom(seed))), "e7e4");
    }
    // The knight fork Nc2+ wins the a1 rook on the third ply: hard finds it.
    const Position fork = fen("4k3/8/8/8/3n4/8/8/R3K3 b - - 0 1");
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        EXPECT_EQ(toUci(*chooseMove(fork, Level::Hard, seededRandom(seed))), "d4c2");
    }
    EXPECT_GE(scoreMove(fork, *findLegalMove(fork, *parseSquare("d4"), *parseSquare("c2")), 3), 300);  // knight for nothing after Nxa1
    EXPECT_LT(scoreMove(fork, *findLegalMove(fork, *parseSquare("d4"), *parseSquare("c2")), 2), 100);
}

TEST(ChessEngine, EasyNoiseStaysUnderOneHundredTwentyCentipawns) {
    const Position p = applyMove(startPosition(), *findLegalMove(startPosition(), *parseSquare("e2"), *parseSquare("e4")));
    std::map<std::string, int> scores;
    int best = -ScoreInfinity;
    for (const ScoredMove& s : scoreMoves(p, 1)) {
        scores[toUci(s.move)] = s.score;
        best = std::max(best, s.score);
    }
    int notBest = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        const std::string chosen = toUci(*chooseMove(p, Level::Easy, seededRandom(seed)));
        EXPECT_GT(scores[chosen], best - 120) << chosen;
        if (scores[chosen] < best) ++notBest;
    }
    EXPECT_GT(notBest, 0);  // the noise really does change the choice sometimes
}

TEST(ChessEngine, TiesArePickedUniformly) {
    // A lone king on d5 keeps the same centre bonus on d4, e4 and e5; nothing else matters.
    const Position p = fen("8/8/8/3k4/8/8/8/K7 b - - 0 1");
    std::set<std::string> best;
    int top = -ScoreInfinity;
    for (const ScoredMove& s : scoreMoves(p, 2)) top = std::max(top, s.score);
    for (const ScoredMove& s : scoreMoves(p, 2)) {
        if (s.score == top) best.insert(toUci(s.move));
    }
    ASSERT_EQ(best, (std::set<std::string>{"d5d4", "d5e4", "d5e5"}));
    std::map<std::string, int> counts;
    const Random random = seededRandom(99);
    for (int i = 0; i < 300; ++i) ++counts[toUci(*chooseMove(p, Level::Medium, random))];
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [move, n] : counts) {
        EXPECT_TRUE(best.count(move)) << move;
        EXPECT_GT(n, 60) << move;  // about 100 each
    }
}

TEST(ChessEngine, NoMoveWhenMatedStalematedOrCancelled) {
    const Position mated = fen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
    EXPECT_FALSE(chooseMove(mated, Level::Hard, seededRandom(1)));
    CancelFlag cancel{true};
    EXPECT_FALSE(chooseMove(startPosition(), Level::Hard, seededRandom(1), &cancel));
}

TEST(ChessEngine, LevelsAndDelay) {
    EXPECT_EQ(levelDepth(Level::Easy), 1);
    EXPECT_EQ(levelDepth(Level::Medium), 2);
    EXPECT_EQ(levelDepth(Level::Hard), 3);
    EXPECT_EQ(parseLevel("hard"), Level::Hard);
    EXPECT_FALSE(parseLevel("Hard"));
    EXPECT_EQ(levelId(Level::Medium), "medium");
    EXPECT_EQ(thinkingDelayMs([] { return 0.0; }), 450);
    EXPECT_EQ(thinkingDelayMs([] { return 0.9999999; }), 950);
    const Random random = seededRandom(3);
    for (int i = 0; i < 100; ++i) {
        const int d = thinkingDelayMs(random);
        EXPECT_GE(d, 450);
        EXPECT_LE(d, 950);
    }
}

}  // namespace
}  // namespace quorvy::chess
