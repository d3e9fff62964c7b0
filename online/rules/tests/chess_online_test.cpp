// Chess online: move reading, refusals in their order, the first state, promotion choice,
// checkmate, the online draws in their order, the clock and time-out claims.
#include "games/board/chess/chess_fen.h"
#include "games/board/chess/chess_rules.h"
#include "online/rules/tests/online_rules_test_support.h"

#include <gtest/gtest.h>

namespace quorvy::online {
namespace {

namespace ch = quorvy::chess;
using testing::playAll;
using testing::rulesOf;
using testing::startGame;

// Drives the chess rule set through its JSON interface and compares the fields of the states it
// returns. Squares are numbered row by row from a8 = 0 to h1 = 63, so e2 is 52 and e4 is 36, and a
// move is a pair of such numbers with an optional promotion letter. Games begin either from the
// first state or from a FEN position written over one, and moves are then applied in turn with a
// time in milliseconds. White sits in seat 0 as player "w" and black in seat 1 as player "b".
const RuleSet& chess() { return rulesOf("chess"); }
Json mv(int from, int to) { return Json{{"from", from}, {"to", to}}; }
Json mv(int from, int to, const char* promotion) { return Json{{"from", from}, {"to", to}, {"promotion", promotion}}; }

// A game state (white player "w", black "b") standing on a FEN position, seen once.
Json stateAt(const std::string& fen, const std::string& variant = "standard") {
    // Starting from a real first state keeps the fields a FEN does not describe, such as the clock
    // and the player ids, at their opening values.
    Json s = startGame("chess", {"w", "b"}, variant);
    const auto parsed = ch::parseFen(fen);
    // A mistyped position throws here, so the test fails with the parser's message and not on a
    // later comparison.
    if (!parsed) throw std::runtime_error("bad fen " + fen + ": " + parsed.error);
    const ch::Position& pos = *parsed.position;
    for (int sq = 0; sq < 64; ++sq) {
        const ch::Piece p = pos.pieceAt(sq);
        s["board"][sq] = p.isEmpty() ? Json(nullptr)
                                     : Json{{"type", std::string(1, ch::typeLetter(p.type()))},
                                            {"color", std::string(ch::colorId(p.color()))}};
    }
    const bool white = pos.sideToMove() == ch::Color::White;
    s["turn"] = white ? "w" : "b";
    // The side to move is held twice, as a colour and as a seat, and the two must agree.
    s["turnIndex"] = white ? 0 : 1;
    s["castling"] = {{"wk", pos.hasCastlingRight(ch::WhiteKingSide)}, {"wq", pos.hasCastlingRight(ch::WhiteQueenSide)},
                     {"bk", pos.hasCastlingRight(ch::BlackKingSide)}, {"bq", pos.hasCastlingRight(ch::BlackQueenSide)}};
    s["epTarget"] = pos.epSquare() == ch::NoSquare ? Json(nullptr) : Json(pos.epSquare());
    // Replaces the count of the start position, so repetitions are counted from the FEN position
    // onward.
    s["positionCounts"] = Json{{ch::positionKey(pos), 1}};
    s["halfmoveClock"] = parsed.halfmoveClock;
    return s;
}

TEST(ChessOnline, ParseMoveReadsSquaresAndPromotion) {
    // The second value is the cleaned move, or none for a refusal. A whole floating 52.0 is
    // accepted, a null promotion is dropped from the result, and promotion letters must be lower
    // case, so "Q" is refused where "q" passes. A move onto its own square is already refused at
    // this stage.
    const std::vector<std::pair<Json, std::optional<Json>>> cases = {
        {mv(52, 36), mv(52, 36)},
        {Json{{"from", 52.0}, {"to", 36}}, mv(52, 36)},
        {mv(8, 0, "q"), mv(8, 0, "q")},
        {mv(8, 0, "n"), mv(8, 0, "n")},
        {Json{{"from", 8}, {"to", 0}, {"promotion", nullptr}}, mv(8, 0)},
        {mv(8, 0, "k"), std::nullopt},
        {mv(8, 0, "Q"), std::nullopt},
        {Json{{"from", 8}, {"to", 0}, {"promotion", 4}}, std::nullopt},
        {mv(12, 12), std::nullopt},
        {mv(64, 0), std::nullopt},
        {mv(-1, 0), std::nullopt},
        {Json{{"from", 52}}, std::nullopt},
        {Json{{"from", "e2"}, {"to", "e4"}}, std::nullopt},
        {Json{{"from", 52.5}, {"to", 36}}, std::nullopt},
        {Json::array({52, 36}), std::nullopt},
    };
    for (const auto& [raw, parsed] : cases) {
        SCOPED_TRACE(raw.dump());
        EXPECT_EQ(chess().parseMove(raw), parsed);
    }
}

TEST(ChessOnline, TheFirstStateIsTheStartPosition) {
    const Json s = startGame("chess", {"w", "b"});
    EXPECT_EQ(s["board"][0], (Json{{"type", "r"}, {"color", "b"}}));
    EXPECT_EQ(s["board"][60], (Json{{"type", "k"}, {"color", "w"}}));
    EXPECT_TRUE(s["board"][36].is_null());
    EXPECT_EQ(s["turn"], "w");
    EXPECT_EQ(s["castling"], (Json{{"wk", true}, {"wq", true}, {"bk", true}, {"bq", true}}));
    EXPECT_TRUE(s["epTarget"].is_null());
    // The key joins the board from a8 to h1, the side to move, the castling rights and the en
    // passant square. The start position counts as seen once before any move, which is why two
    // returns to it make three.
    EXPECT_EQ(s["positionCounts"], (Json{{"rnbqkbnrpppppppp--------------------------------PPPPPPPPRNBQKBNR|w|KQkq|-", 1}}));
    EXPECT_EQ(s["status"], "playing");
    EXPECT_TRUE(s["drawReason"].is_null());
    EXPECT_TRUE(s["lastMove"].is_null());
    EXPECT_EQ(s["capturedPieces"], Json::array());
    EXPECT_EQ(s["halfmoveClock"], 0);
    EXPECT_EQ(s["clock"], (Json{{"control", "none"}, {"remainingMs", {{"w", 0}, {"b", 0}}}, {"turnStartedAt", nullptr}, {"flaggedColor", nullptr}}));
    const Json timed = startGame("chess", {"w", "b"}, "standard:blitz-3-2");
    EXPECT_EQ(timed["clock"]["control"], "blitz-3-2");
    // Three minutes are 180000 ms for each side; the 2 in the name is the increment in seconds and
    // is not credited before a move.
    EXPECT_EQ(timed["clock"]["remainingMs"], (Json{{"w", 180000}, {"b", 180000}}));
    // An unknown time control falls back to an untimed game and does not stop the game from being
    // created.
    EXPECT_EQ(startGame("chess", {"w", "b"}, "standard:unknown")["clock"]["control"], "none");
}

TEST(ChessOnline, RefusalsComeInTheirOrder) {
    const Json start = startGame("chess", {"w", "b"});
    // The shortest mate: f2f3, e7e5, g2g4, d8h4.
    const Json mated = playAll(chess(), start, {mv(53, 45), mv(12, 28), mv(54, 38), mv(3, 39)});
    ASSERT_TRUE(chess().isComplete(mated));
    struct Case {
        std::string name;
        Json state;
        std::string player;
        Json move;
        std::string reason;
    };
    // Some cases break two rules at once to pin the order. An empty square chosen out of turn
    // reports the turn, and a move after mate reports the finished game.
    const std::vector<Case> cases = {
        {"e2e4", start, "w", mv(52, 36), ""},
        {"black first", start, "b", mv(12, 28), "It is not your turn."},
        {"empty square", start, "w", mv(36, 28), "There is no piece on that square."},
        {"black pawn", start, "w", mv(12, 28), "That piece is not yours to move."},
        {"pawn three squares", start, "w", mv(52, 28), "That move is not legal."},
        {"empty square out of turn", start, "b", mv(36, 28), "It is not your turn."},
        {"after mate", mated, "w", mv(52, 36), "This game has already finished."},
        {"same squares", start, "w", mv(52, 52), "That move could not be read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Validation v = chess().validateMove(c.state, c.player, c.move);
        // An empty reason stands for an accepted move, so one field gives both expectations.
        EXPECT_EQ(v.ok, c.reason.empty());
        EXPECT_EQ(v.reason, c.reason);
    }
}

TEST(ChessOnline, AMoveUpdatesEveryField) {
    Json s = chess().applyMove(startGame("chess", {"w", "b"}), "w", mv(52, 36), 0);  // e2e4
    EXPECT_TRUE(s["board"][52].is_null());
    EXPECT_EQ(s["board"][36], (Json{{"type", "p"}, {"color", "w"}}));
    EXPECT_EQ(s["turn"], "b");
    EXPECT_EQ(s["turnIndex"], 1);
    EXPECT_EQ(s["moveCount"], 1);
    // The target is e3, the square the pawn passed over. It is recorded although no black pawn
    // stands ready to capture there.
    EXPECT_EQ(s["epTarget"], 44);
    EXPECT_EQ(s["halfmoveClock"], 0);
    EXPECT_EQ(s["lastMove"], (Json{{"from", 52}, {"to", 36}, {"promotion", nullptr}, {"isEnPassant", false}, {"isCastle", false}}));
    // The start position and the one after e2e4 have one entry each.
    EXPECT_EQ(s["positionCounts"].size(), 2u);
    s = chess().applyMove(s, "b", mv(1, 18), 0);  // Nc6: a quiet move counts towards fifty
    EXPECT_EQ(s["halfmoveClock"], 1);
    // The en passant chance lasts for one reply, so black's knight move clears it.
    EXPECT_TRUE(s["epTarget"].is_null());
    EXPECT_EQ(chess().currentPlayerId(s), "w");
}

TEST(ChessOnline, PromotionBecomesAQueenUnlessAnotherPieceIsAsked) {
    // A white pawn on a7 (square 8) has an empty a8 (square 0) in front of it.
    const Json s = stateAt("8/P6k/8/8/8/8/8/K7 w - - 0 1");
    const std::vector<std::pair<Json, std::string>> cases = {
        {mv(8, 0), "q"}, {mv(8, 0, "q"), "q"}, {mv(8, 0, "r"), "r"}, {mv(8, 0, "b"), "b"}, {mv(8, 0, "n"), "n"}};
    for (const auto& [move, piece] : cases) {
        SCOPED_TRACE(move.dump());
        const Json after = chess().applyMove(s, "w", move, 0);
        EXPECT_EQ(after["board"][0], (Json{{"type", piece}, {"color", "w"}}));
        // The last move names the piece actually placed, also when the request left it out and a
        // queen was chosen.
        EXPECT_EQ(after["lastMove"]["promotion"], piece);
    }
    // A requested piece on an ordinary move is ignored.
    const Json start = startGame("chess", {"w", "b"});
    EXPECT_EQ(chess().applyMove(start, "w", mv(52, 36, "n"), 0)["board"][36], (Json{{"type", "p"}, {"color", "w"}}));
}

TEST(ChessOnline, CastlingAndEnPassantAreFlaggedInTheLastMove) {
    // Castling is sent as the king's own two-square move, e1 to g1; the rule set moves the rook
    // from h1 (63) to f1 (61).
    const Json castled = chess().applyMove(stateAt("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"), "w", mv(60, 62), 0);
    EXPECT_EQ(castled["lastMove"]["isCastle"], true);
    EXPECT_EQ(castled["board"][61], (Json{{"type", "r"}, {"color", "w"}}));
    // Moving the king costs white both rights, while black's stay as they were.
    EXPECT_EQ(castled["castling"], (Json{{"wk", false}, {"wq", false}, {"bk", true}, {"bq", true}}));
    // White pawn e5, black just played d7d5: exd6 takes the pawn on d5.
    const Json ep = chess().applyMove(stateAt("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1"), "w", mv(28, 19), 0);
    EXPECT_EQ(ep["lastMove"]["isEnPassant"], true);
    // The captured pawn stood on d5 (27), beside the start square and not on the target d6 (19),
    // so its square has to be emptied separately.
    EXPECT_TRUE(ep["board"][27].is_null());
    EXPECT_EQ(ep["capturedPieces"], Json({"p"}));
    EXPECT_EQ(ep["halfmoveClock"], 0);
}

TEST(ChessOnline, CheckmateWinsForTheMover) {
    const Json s = playAll(chess(), startGame("chess", {"w", "b"}), {mv(53, 45), mv(12, 28), mv(54, 38), mv(3, 39)});
    EXPECT_TRUE(s["isComplete"].get<bool>());
    EXPECT_EQ(s["status"], "checkmate");
    EXPECT_EQ(s["winnerPlayerId"], "b");
    EXPECT_FALSE(s["isDraw"].get<bool>());
    EXPECT_TRUE(s["drawReason"].is_null());
    // A finished game has no player to move, even though black's mating move would otherwise pass
    // the turn to white.
    EXPECT_EQ(chess().currentPlayerId(s), std::nullopt);
    EXPECT_EQ(chess().outcome(s).scores, (std::map<std::string, int>{{"w", 0}, {"b", 3}}));
}

TEST(ChessOnline, DrawsEndTheGameWithTheirReason) {
    struct Case {
        std::string name;
        Json state;
        std::vector<Json> moves;
        std::string reason;
        std::string status;
    };
    const Json start = startGame("chess", {"w", "b"});
    // Both knights go out and back in four half-moves, which restores the start position with
    // white to move.
    const std::vector<Json> knights = {mv(62, 45), mv(6, 21), mv(45, 62), mv(21, 6)};
    std::vector<Json> twice = knights;
    // Two round trips, eight half-moves, bring the start position's count from 1 to 3.
    twice.insert(twice.end(), knights.begin(), knights.end());
    Json nearFifty = start;
    // One quiet knight move takes the counter from 99 to 100 half-moves, which is fifty moves by
    // each side.
    nearFifty["halfmoveClock"] = 99;
    Json fiftyAtThirdRepetition = start;
    // 92 plus the eight knight moves reaches 100 on the same half-move as the third repetition, so
    // both reasons hold together.
    fiftyAtThirdRepetition["halfmoveClock"] = 92;
    // Apart from stalemate, these draws leave the status at "playing", so the end of a game has to
    // be read from isComplete and not from the status.
    const std::vector<Case> cases = {
        {"stalemate", stateAt("7k/4Q3/6K1/8/8/8/8/8 w - - 0 1"), {mv(12, 13)}, "stalemate", "stalemate"},
        {"bishop takes the last knight", stateAt("4k3/8/8/8/8/8/3n4/2B1K3 w - - 0 1"), {mv(58, 51)}, "insufficientMaterial", "playing"},
        // The start position is seen for the third time after the knights' second round trip.
        {"threefold", start, twice, "threefold", "playing"},
        {"fifty moves", nearFifty, {mv(62, 45)}, "fiftyMove", "playing"},
        // When several reasons hold, the first in order names the draw.
        {"stalemate with a lone bishop left", stateAt("k7/2K5/8/8/8/8/5B2/8 w - - 0 1"), {mv(53, 44)}, "stalemate", "stalemate"},
        {"third repetition on the hundredth half-move", fiftyAtThirdRepetition, twice, "threefold", "playing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json s = playAll(chess(), c.state, c.moves);
        EXPECT_TRUE(s["isComplete"].get<bool>());
        EXPECT_TRUE(s["isDraw"].get<bool>());
        EXPECT_TRUE(s["winnerPlayerId"].is_null());
        EXPECT_EQ(s["drawReason"], c.reason);
        EXPECT_EQ(s["status"], c.status);
        EXPECT_EQ(chess().outcome(s).scores, (std::map<std::string, int>{{"w", 1}, {"b", 1}}));
    }
    // One move short of the third repetition the game goes on.
    const Json almost = playAll(chess(), start, std::vector<Json>(twice.begin(), twice.end() - 1));
    EXPECT_FALSE(chess().isComplete(almost));
    // After seven of the eight half-moves the last knight is still out, so the start position has
    // been seen twice.
    EXPECT_EQ(almost["positionCounts"]["rnbqkbnrpppppppp--------------------------------PPPPPPPPRNBQKBNR|w|KQkq|-"], 2);
}

TEST(ChessOnline, TheClockIsSwitchedAtTheTimeOfEachMove) {
    Json s = startGame("chess", {"w", "b"}, "standard:blitz-3-2");
    s = chess().applyMove(s, "w", mv(52, 36), 1000);  // the first move uses no time
    // Nothing is deducted for the first move, but the increment is still added: 180000 + 2000 =
    // 182000.
    EXPECT_EQ(s["clock"]["remainingMs"], (Json{{"w", 182000}, {"b", 180000}}));
    EXPECT_EQ(s["clock"]["turnStartedAt"], 1000);
    s = chess().applyMove(s, "b", mv(12, 28), 11000);  // black thought for 10 s
    // Black used 11000 - 1000 = 10000 ms and gains the increment: 180000 - 10000 + 2000 = 172000.
    // White's time is untouched.
    EXPECT_EQ(s["clock"]["remainingMs"], (Json{{"w", 182000}, {"b", 172000}}));
    EXPECT_EQ(s["clock"]["turnStartedAt"], 11000);
    // Untimed games never touch the clock.
    const Json untimed = chess().applyMove(startGame("chess", {"w", "b"}), "w", mv(52, 36), 5000);
    EXPECT_TRUE(untimed["clock"]["turnStartedAt"].is_null());
}

TEST(ChessOnline, ClaimExpiry) {
    Json timed = chess().applyMove(startGame("chess", {"w", "b"}, "standard:per-move-10"), "w", mv(52, 36), 0);
    // Black must move within 10 s of white's move.
    EXPECT_EQ(chess().claimExpiry(timed, 9999), std::nullopt);
    // The limit itself counts as expired: at 9999 ms black can still move, at 10000 ms the claim
    // succeeds.
    const auto flagged = chess().claimExpiry(timed, 10000);
    ASSERT_TRUE(flagged);
    EXPECT_TRUE((*flagged)["isComplete"].get<bool>());
    EXPECT_EQ((*flagged)["winnerPlayerId"], "w");
    EXPECT_EQ((*flagged)["clock"]["flaggedColor"], "b");
    EXPECT_EQ((*flagged)["clock"]["remainingMs"]["b"], 0);
    // Clearing the start time stops the clock, so no further time is counted after the flag.
    EXPECT_TRUE((*flagged)["clock"]["turnStartedAt"].is_null());
    EXPECT_EQ(chess().claimExpiry(*flagged, 99999), std::nullopt);  // a finished game stays as it ended
    EXPECT_EQ(chess().validateMove(*flagged, "b", mv(12, 28)).reason, "This game has already finished.");

    // Before the first move the clock does not run; untimed games never expire.
    EXPECT_EQ(chess().claimExpiry(startGame("chess", {"w", "b"}, "standard:bullet-1-0"), 1'000'000'000), std::nullopt);
    EXPECT_EQ(chess().claimExpiry(chess().applyMove(startGame("chess", {"w", "b"}), "w", mv(52, 36), 0), 1'000'000'000),
              std::nullopt);

    // Black runs out against a lone king and bishop: white cannot mate, so it is a draw.
    Json bare = stateAt("4k3/8/8/8/8/8/3r4/2B1K3 b - - 0 1", "standard:per-move-10");
    // The built state has not had a first move, so its clock is not running; without a start time
    // the claim would return none.
    bare["clock"]["turnStartedAt"] = 0;
    const auto drawn = chess().claimExpiry(bare, 10000);
    ASSERT_TRUE(drawn);
    EXPECT_TRUE((*drawn)["isDraw"].get<bool>());
    EXPECT_TRUE((*drawn)["winnerPlayerId"].is_null());
    // The material of the side that still has time decides. White holds only a bishop beside the
    // king, so black's rook does not matter.
    EXPECT_EQ((*drawn)["drawReason"], "timeoutVsInsufficientMaterial");
    EXPECT_EQ(chess().outcome(*drawn).scores, (std::map<std::string, int>{{"w", 1}, {"b", 1}}));
}

TEST(ChessOnline, ResigningGivesTheOtherPlayerTheWin) {
    // White resigns before any move has been made, so the win does not depend on the position or
    // on the move count.
    const Json s = chess().resign(startGame("chess", {"w", "b"}), "w");
    EXPECT_TRUE(chess().isComplete(s));
    EXPECT_EQ(chess().outcome(s).winnerPlayerId, "b");
}

}  // namespace
}  // namespace quorvy::online
