// Coach checks: points and move texts, grading rules, every explanation branch, threats,
// check advice, hints, the feed and take-backs.

#include "games/board/chess/chess_coach_feed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quorvy::chess {
namespace {

// A FEN that fails to parse is reported but doesn't abort; the default Position spares the caller
// an empty optional.
Position fen(const char* text) {
    const FenResult r = parseFen(text);
    EXPECT_TRUE(r) << text << ": " << r.error;
    return r.position.value_or(Position{});
}

// Finds the move by its UCI text in the generated list, so the promotion letter tells c7c8q from
// other promotions on the same squares. When nothing matches, the failure is recorded and a move
// from square 0 to itself is returned.
Move legal(const Position& pos, const std::string& uciText) {
    for (Move m : legalMoves(pos)) {
        if (toUci(m) == uciText) return m;
    }
    ADD_FAILURE() << "no legal move " << uciText;
    return Move(0, 0);
}

// Amounts are rounded to a tenth, with a half going up: 104 centipawns gives "1 point" and 105
// gives "1.1 points". A zero decimal is dropped, and the singular is kept for a rounded value of
// exactly 1.
TEST(ChessCoach, PointsTextHasOneDecimalAndRightNumber) {
    const std::pair<int, const char*> cases[] = {
        {100, "1 point"},     {320, "3.2 points"}, {330 - 320, "0.1 points"}, {500 - 330, "1.7 points"},
        {500 - 320, "1.8 points"}, {900, "9 points"}, {800, "8 points"}, {0, "0 points"}, {104, "1 point"},
        {105, "1.1 points"},
    };
    for (const auto& [cp, text] : cases) EXPECT_EQ(formatPoints(cp), text) << cp;
}

TEST(ChessCoach, DescribeMoveTable) {
    struct Case {
        const char* fen;
        const char* move;
        const char* text;
    };
    // In the en passant case the text names d6, where the capturing pawn lands, though the pawn it
    // takes stands on d5. The two promotion cases share one position to tell a push to c8 from a
    // capture on d8.
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1f3", "knight to f3"},
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "pawn takes the pawn on d5"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "pawn takes the pawn on d6"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "castling kingside"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", "castling queenside"},
        {"3rk3/2P5/8/8/8/8/8/4K3 w - - 0 1", "c7c8q", "pawn to c8 and promotes to a queen"},
        {"3rk3/2P5/8/8/8/8/8/4K3 w - - 0 1", "c7d8n", "pawn takes the rook on d8 and promotes to a knight"},
    };
    for (const Case& c : cases) {
        const Position p = fen(c.fen);
        EXPECT_EQ(describeMove(p, legal(p, c.move)), c.text);
    }
    // A default Position has no piece on e2, so the text falls back to the two squares.
    EXPECT_EQ(describeMove(Position{}, Move(*parseSquare("e2"), *parseSquare("e4"))), "e2 to e4");
}

TEST(ChessCoach, QualityRules) {
    struct Case {
        bool mates;
        int score;
        int delta;
        Quality quality;
    };
    // Mate comes before delta: a score of -100,000 is a blunder even with delta 0. At the ordinary
    // score of 50 delta decides, and the limits 25, 80, 180 and 420 still belong to the better
    // grade; each is paired with the value one past it.
    const Case cases[] = {
        {true, 100'001, 1, Quality::Brilliant},   {false, -100'000, 0, Quality::Blunder},
        {false, 100'001, 0, Quality::Brilliant},  {false, 50, 25, Quality::Best},
        {false, 50, 26, Quality::Good},           {false, 50, 80, Quality::Good},
        {false, 50, 81, Quality::Okay},           {false, 50, 180, Quality::Okay},
        {false, 50, 181, Quality::Mistake},       {false, 50, 420, Quality::Mistake},
        {false, 50, 421, Quality::Blunder},
    };
    for (const Case& c : cases) EXPECT_EQ(gradeQuality(c.mates, c.score, c.delta), c.quality) << c.score << " " << c.delta;
}

TEST(ChessCoach, GradingMatesAndBlunders) {
    // Two mates are available; each one is brilliant.
    const Position twoMates = fen("6k1/5ppp/8/8/8/8/5PPP/R2R2K1 w - - 0 1");
    for (const char* mv : {"a1a8", "d1d8"}) {
        const auto g = gradeMove(twoMates, legal(twoMates, mv));
        ASSERT_TRUE(g);
        EXPECT_EQ(g->quality, Quality::Brilliant) << mv;
        EXPECT_EQ(g->explanation, "Checkmate — the enemy king has no escape, no block and no rescue!");
    }
    // The bishop wanders off and lets Rd1 mate.
    const Position p = fen("3r2k1/5ppp/8/8/8/8/5PPP/2B3K1 w - - 0 1");
    const auto g = gradeMove(p, legal(p, "c1a3"));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->quality, Quality::Blunder);
    // The exact mate score shifts with the depth left in the search, so the check accepts anything
    // at or below -90,000.
    EXPECT_LE(g->score, -MateThreshold);
    EXPECT_NE(g->explanation.find("It lets the opponent play rook to d1 — checkmate!"), std::string::npos)
        << g->explanation;
    const CoachMessage m = gradeMessage(p, legal(p, "c1a3"), *g, seededRandom(4));
    EXPECT_EQ(m.tone, Tone::Danger);
    EXPECT_EQ(m.quality, Quality::Blunder);
    EXPECT_EQ(m.body.rfind("You played bishop to a3. It lets the opponent play", 0), 0u) << m.body;
    const std::string undoHint = " Tap Undo to take it back and try a better idea!";
    // Must hold before the next line: with a shorter body the unsigned subtraction would wrap and
    // substr would throw.
    ASSERT_GT(m.body.size(), undoHint.size());
    EXPECT_EQ(m.body.substr(m.body.size() - undoHint.size()), undoHint);
    const auto& titles = qualityTitles(Quality::Blunder);
    EXPECT_NE(std::find(titles.begin(), titles.end(), m.title), titles.end());
    EXPECT_FALSE(gradeMove(p, Move(*parseSquare("c1"), *parseSquare("c8"))));  // not a legal move
}

TEST(ChessCoach, PraiseExplanations) {
    struct Case {
        const char* fen;
        const char* move;
        const char* text;
    };
    // The knight gives no check from d5 and the rook takes nothing on a8, so the capture and check
    // sentences are each tested alone; the last row earns neither.
    const Case cases[] = {
        {"4k3/8/8/3q4/8/2N5/8/4K3 w - - 0 1", "c3d5", "You won the queen on d5."},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "a1a8", "And it puts the enemy king in check!"},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1",
         "Castling tucks your king away safely and wakes up your rook — a classic smart move."},
        {"4k3/8/8/8/8/8/8/4K1N1 w - - 0 1", "g1f3", "It keeps your pieces active and your king safe."},
    };
    for (const Case& c : cases) {
        const Position p = fen(c.fen);
        const Move m = legal(p, c.move);
        // The played move is passed as the best move too, which leaves no better idea to name. The
        // quality is set by hand, without gradeMove().
        EXPECT_EQ(explainMove(p, m, Quality::Best, 0, m), c.text) << c.move;
    }
    // Capture and check together.
    const Position both = fen("r3k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    EXPECT_EQ(explainMove(both, legal(both, "a1a8"), Quality::Good, 0, Move(0, 0)),
              "You won the rook on a8. And it puts the enemy king in check!");
}

TEST(ChessCoach, WarningExplanations) {
    struct Case {
        const char* fen;
        const char* move;
        const char* text;
    };
    // The loss in a trade is the capturing piece's value minus what it took: queen for pawn is 900
    // - 100 = 800, or 8 points, and bishop for knight is 330 - 320 = 10, or 0.1. Rows three and
    // four differ by the pawn on e4, which could recapture on d5, so "for free" no longer applies.
    const Case cases[] = {
        {"4k3/8/2p5/3p4/8/8/3Q4/4K3 w - - 0 1", "d2d5",
         "You win the pawn (1 point), but it was protected — the pawn recaptures your queen (9 points), so the "
         "trade loses 8 points."},
        {"4k3/8/2p5/3n4/8/8/6B1/4K3 w - - 0 1", "g2d5",
         "You win the knight (3.2 points), but it was protected — the pawn recaptures your bishop (3.3 points), "
         "so the trade loses 0.1 points."},
        {"4k3/8/2p5/8/8/2N5/8/4K3 w - - 0 1", "c3d5",
         "It moves your knight (3.2 points) to d5, where the enemy pawn can capture it for free."},
        {"4k3/8/2p5/8/4P3/2N5/8/4K3 w - - 0 1", "c3d5",
         "It moves your knight (3.2 points) to d5, where the enemy pawn can capture it — and the trade favors the "
         "opponent."},
        {"4k3/3b4/8/8/R7/8/8/4K3 w - - 0 1", "e1e2",
         "It leaves your rook on a4 unprotected — the enemy bishop can grab it (5 points gone)."},
        {"4k3/3b4/8/8/P7/8/8/4K3 w - - 0 1", "e1e2",
         "It leaves your pawn on a4 unprotected — the enemy bishop can grab it (1 point gone)."},
        // Winning more than the recapture costs is no losing trade: the plain sentence instead.
        {"4k3/8/2p5/3q4/8/2N5/8/4K3 w - - 0 1", "c3d5",
         "The opponent can answer with pawn takes the knight on d5 and come out ahead."},
    };
    for (const Case& c : cases) {
        const Position p = fen(c.fen);
        const Move m = legal(p, c.move);
        // Mistake is forced here whatever the move is worth. The last row gains 900 - 320 = 580,
        // so there is no losing trade to describe.
        EXPECT_EQ(explainMove(p, m, Quality::Mistake, 0, m), c.text) << c.fen;
    }
    // The better move is named after the warning.
    const Position p = fen("4k3/3b4/8/8/R7/8/8/4K3 w - - 0 1");
    // As a Mistake this same king move drew the loose rook warning; as Okay it gets the better
    // idea alone, so the quality steers the text.
    EXPECT_EQ(explainMove(p, legal(p, "e1e2"), Quality::Okay, 40, legal(p, "a4d4")), "A stronger idea was rook to d4.");
    const Position q = fen("4k3/8/8/3q4/8/2N5/8/4K3 w - - 0 1");
    EXPECT_EQ(explainMove(q, legal(q, "e1e2"), Quality::Okay, 800, legal(q, "c3d5")),
              "A stronger idea was knight takes the queen on d5, winning the queen.");
    // Position and moves are the same as above; raising the score from 800 to MateScore turns the
    // material wording into the checkmate one.
    EXPECT_EQ(explainMove(q, legal(q, "e1e2"), Quality::Okay, MateScore, legal(q, "c3d5")),
              "Even better: knight takes the queen on d5 leads straight to checkmate!");
    EXPECT_EQ(explainMove(q, legal(q, "e1e2"), Quality::Okay, 0, legal(q, "e1e2")),
              "It slightly loosens your position — keep an eye on undefended pieces.");
}

TEST(ChessCoach, ThreatsAfterTheComputersMove) {
    // Black's knight jumps to e4 and hits the queen and the rook.
    const Position before = fen("4k3/8/8/6n1/8/8/3Q1R2/4K3 b - - 0 1");
    const auto messages = computerMoveMessages(before, legal(before, "g5e4"));
    // Both pieces are defended, the queen by king and rook and the rook by king and queen, yet
    // they count as threatened because a knight worth 320 could be traded for 900 or 500.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].title, "The computer moved");
    EXPECT_EQ(messages[0].body, "It played knight to e4.");
    EXPECT_EQ(messages[1].tone, Tone::Warn);
    EXPECT_EQ(messages[1].title, "Watch out!");
    EXPECT_EQ(messages[1].body,
              "Your queen on d2 is under attack by the knight on e4 — defend it, move it, or make a bigger threat.");
    EXPECT_EQ(messages[2].body,
              "Your rook on f2 is under attack by the knight on e4 — defend it, move it, or make a bigger threat.");

    // A knight defended by a pawn is no threat to a queen; undefended, it is.
    EXPECT_TRUE(threatenedPieces(fen("4k3/8/8/q7/8/2N5/1P5P/4K3 w - - 0 1"), Color::White).empty());
    // This board lacks just the b2 pawn of the one above. With c3 guarded, taking the knight would
    // cost the queen, 900 for 320; unguarded, the knight is lost for nothing.
    const auto threats = threatenedPieces(fen("4k3/8/8/q7/8/2N5/7P/4K3 w - - 0 1"), Color::White);
    ASSERT_EQ(threats.size(), 1u);
    EXPECT_EQ(squareName(threats[0].square), "c3");
    EXPECT_EQ(squareName(threats[0].attacker), "a5");
    EXPECT_EQ(threats[0].attackerPiece, PieceType::Queen);
}

TEST(ChessCoach, CheckAdviceAndCaptureReport) {
    const Position p = fen("4k3/8/8/8/4r3/2N5/3B4/4K3 w - - 0 1");
    // All three escapes exist here, so each clause appears with one sample move, in the order
    // capture, block, king move.
    EXPECT_EQ(checkAdvice(p),
              "The rook on e4 is attacking your king! Remember the three escapes: you can capture the attacker "
              "(knight takes the rook on e4), or block the check (knight to e2), or move your king to safety (for "
              "example f2).");
    const Position mated = fen("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
    EXPECT_EQ(checkAdvice(mated), "The queen on h4 attacks your king and there is no escape — that is checkmate.");
    EXPECT_EQ(checkAdvice(startPosition()), "");

    // The computer takes a pawn with check: the report names the capture, then the way out.
    const Position before = fen("4k3/8/8/8/7q/8/5P2/4K3 b - - 0 1");
    const auto messages = computerMoveMessages(before, legal(before, "h4f2"));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].body, "It played queen takes the pawn on f2. It captured your pawn!");
    EXPECT_EQ(messages[1].tone, Tone::Danger);
    EXPECT_EQ(messages[1].title, "Check — your king is attacked!");
    // The queen stands next to the king, so there is no square to block on and that clause is
    // missing. The king's example is a square other than the capture on f2.
    EXPECT_EQ(messages[1].body,
              "The queen on f2 is attacking your king! Remember the three escapes: you can capture the attacker "
              "(king takes the queen on f2), or move your king to safety (for example d1).");
}

TEST(ChessCoach, Hints) {
    struct Case {
        const char* fen;
        const char* move;
        const char* body;
    };
    const Case cases[] = {
        {"6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1", "a1a8", "I would play rook to a8 — it is checkmate!"},
        {"4k3/8/8/3q4/8/2N5/8/4K3 w - - 0 1", "c3d5", "I would play knight takes the queen on d5 — it wins the queen on d5."},
    };
    for (const Case& c : cases) {
        const Position p = fen(c.fen);
        // Each position has one move far ahead of the rest, so the seed can't change the answer
        // through a tie.
        const auto hint = findHint(p, seededRandom(1));
        ASSERT_TRUE(hint);
        EXPECT_EQ(toUci(hint->move), c.move);
        const CoachMessage m = hintMessage(p, *hint);
        EXPECT_EQ(m.tone, Tone::Hint);
        EXPECT_EQ(m.title, "Hint 💡");
        EXPECT_EQ(m.body, c.body);
    }
}

TEST(ChessCoach, FeedKeepsTwelveNewestFirst) {
    CoachFeed feed;
    EXPECT_EQ(feed.headerText(), "Ready when you are!");
    for (int i = 0; i < 15; ++i) {
        std::string title = "t";
        title += std::to_string(i);
        // The id of 0 is a placeholder: post() numbers messages itself, so t0 gets 1 and t14 gets
        // 15. Fifteen posts are three over the limit, which drops t0 to t2.
        feed.post({0, Tone::Info, title, "b", std::nullopt});
    }
    ASSERT_EQ(feed.messages().size(), 12u);
    EXPECT_EQ(feed.messages().front().title, "t14");
    EXPECT_EQ(feed.messages().front().id, 15);
    EXPECT_EQ(feed.messages().back().title, "t3");
    feed.post(hintMessage(startPosition(), Hint{legal(startPosition(), "e2e4"), "it builds a stronger position."}));
    // The bulb shows twice because the tone's icon goes before a title that already ends with one.
    EXPECT_EQ(feed.headerText(), "💡 Hint 💡");
    feed.replaceWith(welcomeBackMessage());
    ASSERT_EQ(feed.messages().size(), 1u);
    EXPECT_EQ(feed.headerText(), "💬 Welcome back! 🦉");
    // The hint above took id 16, and replaceWith() goes on counting instead of restarting at 1.
    EXPECT_EQ(feed.messages().front().id, 17);
    feed.clear();
    EXPECT_TRUE(feed.empty());
}

TEST(ChessCoach, UndoHistoryAndFixedTexts) {
    UndoHistory history;
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.pop());
    history.push({startPosition(), {}, {}, std::nullopt});
    const Position after = applyMove(startPosition(), legal(startPosition(), "e2e4"));
    history.push({after, {Piece(Color::Black, PieceType::Pawn)}, {}, legal(startPosition(), "e2e4")});
    EXPECT_EQ(history.pop()->position, after);
    EXPECT_TRUE(history.canUndo());
    EXPECT_EQ(history.pop()->position, startPosition());
    EXPECT_FALSE(history.canUndo());

    // Constant sources near the two ends of [0, 1) pick the first and the last body, so the random
    // choice can be checked without a seed.
    const Random zero = [] { return 0.0; };
    const Random last = [] { return 0.99; };
    EXPECT_EQ(greetingMessage(zero).title, "Hello, I am Coach Olly! 🦉");
    EXPECT_NE(greetingMessage(zero).body, greetingMessage(last).body);
    EXPECT_EQ(undoMessage(last).body, "Rewound! Take a breath, scan the whole board, and try again.");
    EXPECT_EQ(stalemateMessage().title, "Stalemate — a draw!");
    EXPECT_EQ(userMatesMessage().title, "Checkmate — you did it! 🏆");
    EXPECT_EQ(computerMatesMessage().title, "Checkmate — this round goes to the computer");
    EXPECT_EQ(toneIcon(Tone::Danger), "🚨");
    EXPECT_EQ(qualityTitles(Quality::Best).size(), 4u);
}

}  // namespace
}  // namespace quorvy::chess
