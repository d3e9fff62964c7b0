// Checkers checks: a table of move-generation positions (forced capture, chains that branch,
// cross their own start square or end on it, men that stop when crowned, blocked pieces), the end
// of a game by having no move, the draw rule, and the computer levels on fixed positions with
// fixed or seeded sources, checked against a plain minimax without pruning.

#include "games/board/checkers/checkers_ai.h"
#include "games/board/checkers/checkers_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace quorvy::checkers {
namespace {

// Eight rows, top row (rank 8) first: r red man, R red king, b black man, B black king, '.' empty.
Board board(const std::vector<std::string>& rows) {
    EXPECT_EQ(rows.size(), 8u);
    Board b{};
    for (int r = 0; r < kSize && r < static_cast<int>(rows.size()); ++r) {
        const std::string& row = rows[static_cast<std::size_t>(r)];
        EXPECT_EQ(row.size(), 8u) << row;
        for (int c = 0; c < kSize && c < static_cast<int>(row.size()); ++c) {
            Square s = Square::Empty;
            switch (row[static_cast<std::size_t>(c)]) {
                case 'r': s = Square::RedMan; break;
                case 'R': s = Square::RedKing; break;
                case 'b': s = Square::BlackMan; break;
                case 'B': s = Square::BlackKing; break;
                default: break;
            }
            if (s != Square::Empty) {
                EXPECT_TRUE(isDark(squareOf(r, c))) << "piece on a light square in row " << r;
            }
            b[static_cast<std::size_t>(squareOf(r, c))] = s;
        }
    }
    return b;
}

const std::vector<std::string> kEmpty(8, "........");

int sq(const std::string& name) { return squareOf(8 - (name[1] - '0'), name[0] - 'a'); }

// "c3-d4" for a step, "c3xe5xc7" for a chain (the landings in order).
std::string text(const Move& m) {
    std::string t = squareName(m.from);
    for (int landing : m.path) t += (m.isCapture() ? "x" : "-") + squareName(landing);
    return t;
}

std::vector<std::string> texts(const std::vector<Move>& moves) {
    std::vector<std::string> out;
    for (const Move& m : moves) out.push_back(text(m));
    return out;
}

Move find(const std::vector<Move>& moves, const std::string& t) {
    for (const Move& m : moves) {
        if (text(m) == t) return m;
    }
    ADD_FAILURE() << "no move " << t;
    return {};
}

Move legal(const Game& game, const std::string& t) { return find(legalMoves(game.board, game.toMove), t); }

Random fixed(std::vector<double> values) {
    auto next = std::make_shared<std::size_t>(0);
    return [values = std::move(values), next]() {
        if (*next >= values.size()) {
            ADD_FAILURE() << "random source asked for more values than expected";
            return 0.0;
        }
        return values[(*next)++];
    };
}

// ---------------------------------------------------------------------------------------------
// Board and names

TEST(CheckersRules, StartBoardNamesAndCounts) {
    const Board b = startBoard();
    EXPECT_EQ(pieceCount(b, Side::Red), 12);
    EXPECT_EQ(pieceCount(b, Side::Black), 12);
    EXPECT_EQ(b[static_cast<std::size_t>(sq("b8"))], Square::BlackMan);
    EXPECT_EQ(b[static_cast<std::size_t>(sq("a1"))], Square::RedMan);
    EXPECT_EQ(b[static_cast<std::size_t>(sq("a3"))], Square::RedMan);
    EXPECT_EQ(b[static_cast<std::size_t>(sq("b4"))], Square::Empty);
    EXPECT_EQ(squareName(0), "a8");
    EXPECT_EQ(squareName(63), "h1");
    EXPECT_EQ(squareName(squareOf(5, 2)), "c3");
    EXPECT_EQ(squareName(64), "");
    EXPECT_EQ(crowningRow(Side::Red), 0);
    EXPECT_EQ(crowningRow(Side::Black), 7);
}

// ---------------------------------------------------------------------------------------------
// Move generation

TEST(CheckersRules, MoveGenerationTable) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Side side;
        std::vector<std::string> moves;
    };
    const std::vector<Case> cases = {
        {"start, red", {".b.b.b.b", "b.b.b.b.", ".b.b.b.b", "........", "........", "r.r.r.r.", ".r.r.r.r", "r.r.r.r."},
         Side::Red, {"a3-b4", "c3-b4", "c3-d4", "e3-d4", "e3-f4", "g3-f4", "g3-h4"}},
        {"start, black", {".b.b.b.b", "b.b.b.b.", ".b.b.b.b", "........", "........", "r.r.r.r.", ".r.r.r.r", "r.r.r.r."},
         Side::Black, {"b6-a5", "b6-c5", "d6-c5", "d6-e5", "f6-e5", "f6-g5", "h6-g5"}},
        // A jump anywhere takes away every step, of every piece.
        {"forced capture is side-wide", {"........", "........", "........", "........", "...b....", "..r...r.", "........", "........"},
         Side::Red, {"c3xe5"}},
        // Chains branch; only complete chains are moves; a shorter chain of another piece stays.
        {"branching chains, longest not required",
         {"........", "........", "........", "..b.b...", "........", "..b.....", ".r...b..", "......r."},
         Side::Red, {"b2xd4xb6", "b2xd4xf6", "g1xe3"}},
        // A man crowned by a jump stops, although a king could jump on over e7.
        {"a man crowned mid-chain stops", {"........", "..b.b...", ".r......", "........", "........", "........", "........", "........"},
         Side::Red, {"b6xd8"}},
        {"a man crowned after two jumps stops", {"........", "....b.b.", "........", "..b.....", ".r......", "........", "........", "........"},
         Side::Red, {"b4xd6xf8"}},
        {"a black man crowned by a jump stops", {"........", "........", "........", "........", "........", "..b.....", "...r.r..", "........"},
         Side::Black, {"c3xe1"}},
        // A king's round trip: the start square counts as empty, so the chain comes back to it,
        // and since no piece is jumped twice it ends there.
        {"a chain ends on its own start square", {"........", "........", ".b.b....", "........", ".b.b....", "..R.....", "........", "........"},
         Side::Red, {"c3xa5xc7xe5xc3", "c3xe5xc7xa5xc3"}},
        // The same round trip crosses its start square and goes on over d2.
        {"a chain crosses its own start square", {"........", "........", ".b.b....", "........", ".b.b....", "..R.....", "...b....", "........"},
         Side::Red, {"c3xa5xc7xe5xc3xe1", "c3xe5xc7xa5xc3xe1", "c3xe1"}},
        {"kings step all four ways", {"........", "........", "........", "........", "...R....", "........", "........", "........"},
         Side::Red, {"d4-c5", "d4-e5", "d4-c3", "d4-e3"}},
        {"men do not jump backwards", {"........", "........", "........", "........", "...r....", "..b.....", "........", "........"},
         Side::Red, {"d4-c5", "d4-e5"}},
        {"kings do", {"........", "........", "........", "........", "...R....", "..b.....", "........", "........"},
         Side::Red, {"d4xb2"}},
        // Own pieces are never jumped; an occupied landing stops a jump.
        {"own pieces and occupied landings block", {"........", "........", "........", "b.......", ".b.r....", "..r.....", "........", "........"},
         Side::Red, {"d4-c5", "d4-e5"}},
        {"a blocked man has no move", {".b......", "r.......", "........", "........", "........", "........", "........", "........"},
         Side::Red, {}},
        {"the blocker still moves", {".b......", "r.......", "........", "........", "........", "........", "........", "........"},
         Side::Black, {"b8-c7"}},
    };
    for (const Case& c : cases) {
        const Board b = board(c.rows);
        const std::vector<Move> moves = legalMoves(b, c.side);
        EXPECT_EQ(texts(moves), c.moves) << c.name;
        EXPECT_EQ(hasCapture(b, c.side), !moves.empty() && moves.front().isCapture()) << c.name;
        for (const Move& m : moves) {
            // Each capture lies between two landings; the move ends on its last landing.
            ASSERT_FALSE(m.path.empty()) << c.name;
            EXPECT_EQ(m.to, m.path.back()) << c.name;
            if (!m.isCapture()) continue;
            ASSERT_EQ(m.captures.size(), m.path.size()) << c.name;
            int at = m.from;
            for (std::size_t i = 0; i < m.path.size(); ++i) {
                const int mid = squareOf((rowOf(at) + rowOf(m.path[i])) / 2, (columnOf(at) + columnOf(m.path[i])) / 2);
                EXPECT_EQ(m.captures[i], mid) << c.name << " " << text(m);
                at = m.path[i];
            }
            std::vector<int> distinct = m.captures;
            std::sort(distinct.begin(), distinct.end());
            EXPECT_EQ(std::adjacent_find(distinct.begin(), distinct.end()), distinct.end()) << "jumped twice: " << text(m);
        }
    }
}

TEST(CheckersRules, TapsPlayTheFirstMoveEndingOnTheTarget) {
    const Board b = board({"........", "........", ".b.b....", "........", ".b.b....", "..R.....", "...b....", "........"});
    const std::vector<Move> legalNow = legalMoves(b, Side::Red);
    EXPECT_EQ(movesFrom(legalNow, sq("c3")).size(), 3u);
    EXPECT_TRUE(movesFrom(legalNow, sq("b4")).empty());
    const auto tapped = firstMoveTo(legalNow, sq("c3"), sq("e1"));
    ASSERT_TRUE(tapped);
    EXPECT_EQ(text(*tapped), "c3xa5xc7xe5xc3xe1");
    EXPECT_FALSE(firstMoveTo(legalNow, sq("c3"), sq("e5")));
}

TEST(CheckersRules, ApplyingAMoveRemovesTheCapturesAndCrowns) {
    const Board b = board({"........", "....b.b.", "........", "..b.....", ".r......", "........", "........", "........"});
    const Move m = find(legalMoves(b, Side::Red), "b4xd6xf8");
    const Board after = applyMove(b, m);
    EXPECT_EQ(after[static_cast<std::size_t>(sq("f8"))], Square::RedKing);
    EXPECT_EQ(after[static_cast<std::size_t>(sq("b4"))], Square::Empty);
    EXPECT_EQ(after[static_cast<std::size_t>(sq("c5"))], Square::Empty);
    EXPECT_EQ(after[static_cast<std::size_t>(sq("e7"))], Square::Empty);
    EXPECT_EQ(after[static_cast<std::size_t>(sq("g7"))], Square::BlackMan);
    EXPECT_EQ(pieceCount(after, Side::Black), 1);

    // A round trip back to the start square: the king ends where it began, four pieces gone.
    const Board loop = board({"........", "........", ".b.b....", "........", ".b.b....", "..R.....", "........", "........"});
    const Board looped = applyMove(loop, find(legalMoves(loop, Side::Red), "c3xa5xc7xe5xc3"));
    EXPECT_EQ(looped[static_cast<std::size_t>(sq("c3"))], Square::RedKing);
    EXPECT_EQ(pieceCount(looped, Side::Black), 0);

    // A black man crowns on row 7; a king moving on its far row stays a king.
    const Board black = board({"........", "........", "........", "........", "........", "........", ".b......", "........"});
    EXPECT_EQ(applyMove(black, find(legalMoves(black, Side::Black), "b2-a1"))[static_cast<std::size_t>(sq("a1"))], Square::BlackKing);
}

// ---------------------------------------------------------------------------------------------
// Game flow: no move loses, the draw rule

TEST(CheckersRules, ASideWithNoMoveLoses) {
    // After c3-b4 black's only man is blocked by g1: red wins with black still on the board.
    Game blocked = gameFrom(board({"........", "........", "........", "........", "........", "..r.....", ".......b", "......r."}), Side::Red);
    auto next = play(blocked, legal(blocked, "c3-b4"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->status, Status::Won);
    EXPECT_EQ(next->winner, Side::Red);
    EXPECT_EQ(pieceCount(next->board, Side::Black), 1);
    EXPECT_FALSE(play(*next, Move{sq("h2"), sq("g1"), {}, {sq("g1")}})) << "no move after the end";

    // Taking the last piece wins.
    Game last = gameFrom(board({"........", "........", "........", "........", "...b....", "..r.....", "........", "........"}), Side::Red);
    next = play(last, legal(last, "c3xe5"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->winner, Side::Red);

    // A move that is not legal (a step while a jump is forced) is refused.
    Game forced = gameFrom(board({"........", "........", "........", "........", "...b....", "..r...r.", "........", "........"}), Side::Red);
    EXPECT_FALSE(play(forced, Move{sq("g3"), sq("f4"), {}, {sq("f4")}}));
}

TEST(CheckersRules, TheThirdRepetitionDraws) {
    Game game = gameFrom(board({".......B", "........", "........", "........", "........", "........", "........", "R......."}), Side::Red);
    const char* shuffle[] = {"a1-b2", "h8-g7", "b2-a1", "g7-h8"};
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(game.status, Status::Playing) << "move " << i;
        game = *play(game, legal(game, shuffle[i % 4]));
        EXPECT_EQ(game.quietMoves, i + 1);
    }
    EXPECT_EQ(game.status, Status::Draw);
    EXPECT_EQ(game.drawReason, DrawReason::Repetition);
    EXPECT_FALSE(game.winner);
}

TEST(CheckersRules, FortyQuietMovesDrawAndACaptureOrAManMoveResetsTheCount) {
    const Board kings = board({".......B", "........", "........", "........", "........", "........", "...r....", "R......."});
    Game game = gameFrom(kings, Side::Red);
    game.quietMoves = 39;
    // A man moving resets the count and starts a new stretch for repetitions.
    Game manMoved = *play(game, legal(game, "d2-c3"));
    EXPECT_EQ(manMoved.status, Status::Playing);
    EXPECT_EQ(manMoved.quietMoves, 0);
    EXPECT_EQ(manMoved.history.size(), 1u);
    // The 40th king move in a row draws.
    Game kingMoved = *play(game, legal(game, "a1-b2"));
    EXPECT_EQ(kingMoved.status, Status::Draw);
    EXPECT_EQ(kingMoved.drawReason, DrawReason::QuietMoves);

    // A capture resets it too.
    Game capture = gameFrom(board({".......B", "........", "........", "........", "........", "..b.....", ".R......", "........"}), Side::Red);
    capture.quietMoves = 39;
    const Game captured = *play(capture, legal(capture, "b2xd4"));
    EXPECT_EQ(captured.quietMoves, 0);
    EXPECT_EQ(captured.status, Status::Playing);
}

TEST(CheckersRules, ALastMoveThatBlocksTheOpponentWinsRatherThanDraws) {
    Game game = gameFrom(board({"........", "........", "........", "........", "........", "........", ".....R.b", "........"}), Side::Red);
    game.quietMoves = 39;
    const Game next = *play(game, legal(game, "f2-g1"));
    EXPECT_EQ(next.status, Status::Won);
    EXPECT_EQ(next.winner, Side::Red);
}

// ---------------------------------------------------------------------------------------------
// Computer

TEST(CheckersAi, LevelsDepthsAndDelay) {
    for (Level level : {Level::Easy, Level::Medium, Level::Hard}) EXPECT_EQ(parseLevel(levelId(level)), level);
    EXPECT_FALSE(parseLevel("Hard"));
    EXPECT_EQ(levelDepth(Level::Easy), 2);
    EXPECT_EQ(levelDepth(Level::Medium), 4);
    EXPECT_EQ(levelDepth(Level::Hard), 6);
    EXPECT_EQ(thinkingDelayMs(fixed({0.0})), 450);
    EXPECT_EQ(thinkingDelayMs(fixed({0.999999})), 950);
}

TEST(CheckersAi, EvaluationTable) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Side side;
        int score;
    };
    const Case cases[] = {
        {"start", {".b.b.b.b", "b.b.b.b.", ".b.b.b.b", "........", "........", "r.r.r.r.", ".r.r.r.r", "r.r.r.r."}, Side::Red, 0},
        {"a king", {"........", "........", "........", "....R...", "........", "........", "........", "........"}, Side::Red, 170},
        {"a king, other side", {"........", "........", "........", "....R...", "........", "........", "........", "........"}, Side::Black, -170},
        // Red man on row 5 (advance 2) 108; black man on row 5 (advance 5) 120.
        {"advance", {"........", "........", "........", "........", "........", "r.b.....", "........", "........"}, Side::Black, 12},
    };
    for (const Case& c : cases) EXPECT_EQ(evaluate(board(c.rows), c.side), c.score) << c.name;
}

// The same search without pruning, written over the public game API, to check the pruned one.
int reference(const Game& game, int depth, Side searching) {
    const std::vector<Move> moves = legalMoves(game.board, game.toMove);
    const bool ours = game.toMove == searching;
    if (moves.empty()) return ours ? -(kWinScore + depth) : kWinScore + depth;
    if (game.status == Status::Draw) return 0;
    if (depth == 0) return evaluate(game.board, searching);
    int best = ours ? -1'000'000'000 : 1'000'000'000;
    for (const Move& m : moves) {
        Game child = *play(game, m);
        // play() ends the game when the next side cannot move; the reference looks for that
        // itself one level down, so only the draw is carried over.
        if (child.status == Status::Won) child.status = Status::Playing;
        const int score = reference(child, depth - 1, searching);
        best = ours ? std::max(best, score) : std::min(best, score);
    }
    return best;
}

TEST(CheckersAi, PrunedScoresMatchAPlainMinimax) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const Random random = seededRandom(seed);
        Game game = newGame();
        const int plies = randomInt(random, 4, 30);
        for (int i = 0; i < plies && !game.isOver(); ++i) {
            const std::vector<Move> moves = legalMoves(game.board, game.toMove);
            game = *play(game, moves[static_cast<std::size_t>(randomIndex(random, static_cast<int>(moves.size())))]);
        }
        if (game.isOver()) continue;
        const int depth = 4;
        for (const ScoredMove& s : scoreMoves(game, depth)) {
            EXPECT_EQ(s.score, reference(*play(game, s.move), depth - 1, game.toMove)) << "seed " << seed << " " << text(s.move);
        }
    }
}

TEST(CheckersAi, DeeperLevelsSeeTheTwoForOneShot) {
    // Black gives e5-d4; red must take c3xe5; black takes back two with f6xd4xf2.
    const Game game = gameFrom(board({"........", "......b.", ".....b..", "..b.b...", "........", "..r.r...", ".......r", "r......."}), Side::Black);
    const std::vector<ScoredMove> shallow = scoreMoves(game, levelDepth(Level::Easy));
    const auto shot = std::find_if(shallow.begin(), shallow.end(), [](const ScoredMove& s) { return text(s.move) == "e5-d4"; });
    ASSERT_NE(shot, shallow.end());
    const int bestShallow = std::max_element(shallow.begin(), shallow.end(), [](const ScoredMove& a, const ScoredMove& b) {
                                return a.score < b.score;
                            })->score;
    EXPECT_LT(shot->score, bestShallow) << "two plies only see the man given away";
    for (Level level : {Level::Medium, Level::Hard}) {
        const auto move = chooseMove(game, level, fixed({}));
        ASSERT_TRUE(move);
        EXPECT_EQ(text(*move), "e5-d4") << levelId(level);
    }
}

TEST(CheckersAi, PrefersADrawWhenBehindAndAvoidsItWhenAhead) {
    // Red has two kings, black one: black's g7-h8 repeats the position a third time.
    Game behind = gameFrom(board({".......B", "........", "........", "........", "........", "........", "........", "R.R....."}), Side::Red);
    for (const char* m : {"a1-b2", "h8-g7", "b2-a1", "g7-h8", "a1-b2", "h8-g7", "b2-a1"}) behind = *play(behind, legal(behind, m));
    ASSERT_EQ(behind.toMove, Side::Black);
    ASSERT_EQ(play(behind, legal(behind, "g7-h8"))->status, Status::Draw);
    auto move = chooseMove(behind, Level::Hard, fixed({}));
    ASSERT_TRUE(move);
    EXPECT_EQ(text(*move), "g7-h8");

    // Black has two kings, red one: the repeating move is the one black will not play.
    Game ahead = gameFrom(board({".....B.B", "........", "........", "........", "........", "........", "........", "R......."}), Side::Red);
    for (const char* m : {"a1-b2", "h8-g7", "b2-a1", "g7-h8", "a1-b2", "h8-g7", "b2-a1"}) ahead = *play(ahead, legal(ahead, m));
    ASSERT_EQ(play(ahead, legal(ahead, "g7-h8"))->status, Status::Draw);
    const std::vector<ScoredMove> scored = scoreMoves(ahead, levelDepth(Level::Hard));
    for (const ScoredMove& s : scored) {
        if (text(s.move) == "g7-h8") {
            EXPECT_EQ(s.score, 0);
        }
    }
    move = chooseMove(ahead, Level::Hard, seededRandom(3));
    ASSERT_TRUE(move);
    EXPECT_NE(text(*move), "g7-h8");
}

TEST(CheckersAi, TopScoresAreTiedAtRandomAndEasyAddsNoise) {
    // A lone black king: every step wins at once, so all four tie and the source picks.
    const Game lone = gameFrom(board({"........", "........", "........", "........", "...B....", "........", "........", "........"}), Side::Black);
    EXPECT_EQ(text(*chooseMove(lone, Level::Hard, fixed({0.0}))), "d4-c5");
    EXPECT_EQ(text(*chooseMove(lone, Level::Hard, fixed({0.5}))), "d4-c3");
    EXPECT_EQ(text(*chooseMove(lone, Level::Hard, fixed({0.99}))), "d4-e3");
    // Easy draws one noise value per move (0..90) before the tie-break.
    EXPECT_EQ(text(*chooseMove(lone, Level::Easy, fixed({0.0, 0.0, 0.999, 0.0}))), "d4-c3");

    // With noise, easy never picks a move more than 90 below the best.
    const Game start = newGame();
    const std::vector<ScoredMove> scored = scoreMoves(start, levelDepth(Level::Easy));
    int best = scored.front().score;
    for (const ScoredMove& s : scored) best = std::max(best, s.score);
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const Move m = *chooseMove(start, Level::Easy, seededRandom(seed));
        const auto it = std::find_if(scored.begin(), scored.end(), [&](const ScoredMove& s) { return s.move == m; });
        ASSERT_NE(it, scored.end());
        EXPECT_GE(it->score, best - kEasyNoise);
    }
}

TEST(CheckersAi, NothingToChooseWhenOverBlockedOrCancelled) {
    Game over = gameFrom(board({".b......", "r.......", "........", "........", "........", "........", "........", "........"}), Side::Red);
    EXPECT_FALSE(chooseMove(over, Level::Hard, fixed({})));
    CancelFlag cancel{true};
    EXPECT_FALSE(chooseMove(newGame(), Level::Hard, fixed({}), &cancel));
}

}  // namespace
}  // namespace quorvy::checkers
