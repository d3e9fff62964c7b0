/*
 * Turns engine scores and board queries into grades, explanations, threat lists, check advice and
 * hints. Grading scores the legal moves at depth 2, measures how far the played move falls short
 * of the best one, maps that to a quality and then has the explanation written for it. The text is
 * built by comparing the position before a move with the one after it, so each helper must be
 * given the right one of the two. Nothing is kept between calls.
 */
#include "games/board/chess/chess_coach.h"

#include "games/board/chess/chess_attacks.h"

#include <algorithm>
#include <cstdio>

namespace quorvy::chess {
namespace {

std::string name(PieceType t) { return std::string(pieceName(t)); }

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

// Plays the move on a new position and asks for its status, so m has to be legal in pos.
bool givesMate(const Position& pos, Move m) { return status(applyMove(pos, m)) == Status::Checkmate; }

// What the opponent's strongest one-ply reply does to the user after a weak move.
std::optional<std::string> replySentence(const Position& before, Move played) {
    // The opponent is to move in this position, so replies and their scores are seen from the
    // opponent's side. No replies means the game is over and there is nothing to say.
    const Position after = applyMove(before, played);
    const MoveList replies = legalMoves(after);
    if (replies.empty()) return std::nullopt;
    Move reply = replies[0];
    int best = -ScoreInfinity;
    for (Move r : replies) {
        const int s = scoreMove(after, r, 1);
        // The strict comparison keeps the first of several equally scored replies, so the sentence
        // is the same each time.
        if (s > best) {
            best = s;
            reply = r;
        }
    }
    const std::string replyText = describeMove(after, reply);
    if (givesMate(after, reply)) return "It lets the opponent play " + replyText + " — checkmate!";
    const std::string generic = "The opponent can answer with " + replyText + " and come out ahead.";
    // The captured piece may stand on another square than reply.to(), as in en passant, so the
    // lost piece is looked up on the square capturedSquare returns.
    const Square taken = capturedSquare(after, reply);
    if (taken == NoSquare) return generic;

    const PieceType lost = after.pieceAt(taken).type();
    const int v = pieceValue(lost);
    const std::string attacker = name(after.pieceAt(reply.from()).type());
    // A capture away from the square just moved to costs a different piece, one the move left
    // hanging; the cases below concern the moved piece itself.
    if (reply.to() != played.to()) {
        return "It leaves your " + name(lost) + " on " + squareName(taken) + " unprotected — the enemy " + attacker +
               " can grab it (" + formatPoints(v) + " gone).";
    }
    const Square won = capturedSquare(before, played);
    if (won == NoSquare) {
        // Asked after the move, with the mover's own colour as attacker: could the user take back
        // on that square? The answer decides between "the trade favors the opponent" and "for
        // free".
        const bool defended = isSquareAttacked(after, played.to(), before.sideToMove());
        return "It moves your " + name(lost) + " (" + formatPoints(v) + ") to " + squareName(played.to()) +
               ", where the enemy " + attacker + " can capture it" +
               (defended ? " — and the trade favors the opponent" : " for free") + ".";
    }
    const PieceType gained = before.pieceAt(won).type();
    const int t = pieceValue(gained);
    // A recapture that costs no more than was won is not a losing trade; say it plainly instead.
    if (v <= t) return generic;
    // Reached only when v is greater than t, so the difference is positive: losing 500 after
    // winning 320 reads as a loss of 1.8 points.
    return "You win the " + name(gained) + " (" + formatPoints(t) + "), but it was protected — the " + attacker +
           " recaptures your " + name(lost) + " (" + formatPoints(v) + "), so the trade loses " +
           formatPoints(v - t) + ".";
}

}  // namespace

// The order of the tests matters. A mating move is brilliant whatever its numbers, and a score at
// or below -MateThreshold is a blunder even with a delta of 0, when no better move existed. After
// that the limits are inclusive: 80 is still Good, 81 is Okay, 420 is a Mistake and 421 a Blunder.
Quality gradeQuality(bool mates, int score, int delta) {
    if (mates) return Quality::Brilliant;
    if (score <= -MateThreshold) return Quality::Blunder;
    if (delta <= 25) return score >= MateThreshold ? Quality::Brilliant : Quality::Best;
    if (delta <= 80) return Quality::Good;
    if (delta <= 180) return Quality::Okay;
    if (delta <= 420) return Quality::Mistake;
    return Quality::Blunder;
}

std::string_view qualityId(Quality q) {
    switch (q) {
        case Quality::Brilliant: return "brilliant";
        case Quality::Best: return "best";
        case Quality::Good: return "good";
        case Quality::Okay: return "okay";
        case Quality::Mistake: return "mistake";
        default: return "blunder";
    }
}

std::string formatPoints(int centipawns) {
    // Widened before negating, because the smallest int has no positive counterpart in int.
    const long long magnitude = centipawns < 0 ? -static_cast<long long>(centipawns) : centipawns;
    const long long tenths = (magnitude + 5) / 10;  // nearest tenth of a point
    char buf[40];
    // The sign is dropped when the value rounds to zero, so -4 gives "0 points" and not "-0
    // points". The unit depends on the rounded value too: 95 becomes 10 tenths and reads "1
    // point", while 94 reads "0.9 points".
    const char* sign = centipawns < 0 && tenths ? "-" : "";
    const char* unit = tenths == 10 ? "point" : "points";
    if (tenths % 10) std::snprintf(buf, sizeof buf, "%s%lld.%lld %s", sign, tenths / 10, tenths % 10, unit);
    else std::snprintf(buf, sizeof buf, "%s%lld %s", sign, tenths / 10, unit);
    return buf;
}

// Reads the moving and captured pieces from pos, so pos must be the position before the move.
// Castling is handled ahead of the piece wording, and column 6 as the king's destination means
// kingside.
std::string describeMove(const Position& pos, Move move) {
    const Piece piece = pos.pieceAt(move.from());
    if (piece.isEmpty()) return squareName(move.from()) + " to " + squareName(move.to());
    if (move.isCastle()) return colOf(move.to()) == 6 ? "castling kingside" : "castling queenside";
    std::string text = name(piece.type());
    const Square taken = capturedSquare(pos, move);
    if (taken != NoSquare) text += " takes the " + name(pos.pieceAt(taken).type()) + " on ";
    else text += " to ";
    text += squareName(move.to());
    if (move.isPromotion()) text += " and promotes to a " + name(move.promotion());
    return text;
}

std::optional<MoveGrade> gradeMove(const Position& pos, Move move, const CancelFlag* cancel) {
    const std::vector<ScoredMove> scored = scoreMoves(pos, 2, cancel);
    // A cancelled run is dropped before its scores are looked at, so no grade rests on an
    // unfinished list.
    if (cancel && cancel->load()) return std::nullopt;
    const auto played = std::find_if(scored.begin(), scored.end(), [move](const ScoredMove& s) { return s.move == move; });
    // Finding the move also proves the list is not empty, which makes dereferencing best below
    // valid.
    if (played == scored.end()) return std::nullopt;
    // max_element returns the first of equal maxima. As played comes from the same list, delta is
    // never negative and is 0 for any move that ties with the best. For example, a best score of
    // 120 and a played score of 30 give a delta of 90, graded Okay unless the move mates.
    const auto best = std::max_element(scored.begin(), scored.end(),
                                       [](const ScoredMove& a, const ScoredMove& b) { return a.score < b.score; });
    MoveGrade g;
    g.score = played->score;
    g.bestScore = best->score;
    g.bestMove = best->move;
    g.delta = g.bestScore - g.score;
    g.quality = gradeQuality(givesMate(pos, move), g.score, g.delta);
    g.explanation = explainMove(pos, move, g.quality, g.bestScore, g.bestMove);
    return g;
}

std::string explainMove(const Position& pos, Move move, Quality quality, int bestScore, Move bestMove) {
    const Position after = applyMove(pos, move);
    const Status st = status(after);
    if (st == Status::Checkmate) return "Checkmate — the enemy king has no escape, no block and no rescue!";

    std::vector<std::string> sentences;
    // Praise returns early and never mentions a better move, even when bestMove differs from the
    // one played.
    if (quality == Quality::Brilliant || quality == Quality::Best || quality == Quality::Good) {
        const Square taken = capturedSquare(pos, move);
        if (taken != NoSquare) {
            sentences.push_back("You won the " + name(pos.pieceAt(taken).type()) + " on " + squareName(taken) + ".");
        }
        if (st == Status::Check) sentences.emplace_back("And it puts the enemy king in check!");
        if (move.isCastle()) {
            sentences.emplace_back(
                "Castling tucks your king away safely and wakes up your rook — a classic smart move.");
        }
        if (sentences.empty()) sentences.emplace_back("It keeps your pieces active and your king safe.");
        return join(sentences, " ");
    }
    // An Okay move skips the opponent's reply and goes straight to the stronger idea.
    if (quality == Quality::Mistake || quality == Quality::Blunder) {
        if (auto s = replySentence(pos, move)) sentences.push_back(*s);
    }
    // A blunder can also be the best move, when every choice loses; then no alternative is
    // offered.
    if (bestMove != move) {
        const std::string bestText = describeMove(pos, bestMove);
        if (bestScore >= MateThreshold) {
            sentences.push_back("Even better: " + bestText + " leads straight to checkmate!");
        } else if (!pos.pieceAt(bestMove.to()).isEmpty()) {
            sentences.push_back("A stronger idea was " + bestText + ", winning the " +
                                name(pos.pieceAt(bestMove.to()).type()) + ".");
        } else {
            sentences.push_back("A stronger idea was " + bestText + ".");
        }
    }
    // Still empty when the best move was played and no reply sentence was produced.
    if (sentences.empty()) sentences.emplace_back("It slightly loosens your position — keep an eye on undefended pieces.");
    return join(sentences, " ");
}

// Collects attackers for each piece except the king, picks the cheapest, and drops the piece if it
// is defended and that attacker is worth at least as much. A defended piece worth 320 is skipped
// when a 500 attacker eyes it but listed when a 100 one does; an undefended piece is listed
// whatever attacks it.
std::vector<Threat> threatenedPieces(const Position& pos, Color color) {
    std::vector<Threat> threats;
    const Color them = opposite(color);
    for (Bitboard b = pos.pieces(color) & ~pos.pieces(PieceType::King); b;) {
        const Square s = popLsb(b);
        const Bitboard attackers = attackersTo(pos, s, them);
        if (!attackers) continue;
        Square cheapest = NoSquare;
        for (Bitboard a = attackers; a;) {
            const Square from = popLsb(a);
            // Squares come out in ascending order and only a lower value replaces the choice, so
            // among equal attackers the lowest square is named.
            if (cheapest == NoSquare ||
                attackerValue(pos.pieceAt(from).type()) < attackerValue(pos.pieceAt(cheapest).type())) {
                cheapest = from;
            }
        }
        const PieceType piece = pos.pieceAt(s).type();
        const bool defended = attackersTo(pos, s, color) != 0;
        if (defended && attackerValue(pos.pieceAt(cheapest).type()) >= pieceValue(piece)) continue;
        threats.push_back({s, piece, cheapest, pos.pieceAt(cheapest).type()});
    }
    // Stable, so pieces of equal value keep their ascending square order.
    std::stable_sort(threats.begin(), threats.end(),
                     [](const Threat& a, const Threat& b) { return pieceValue(a.piece) > pieceValue(b.piece); });
    return threats;
}

// Sorts the legal replies into three kinds and quotes the first found of each. A side in check
// with no legal move gets the checkmate sentence instead.
std::string checkAdvice(const Position& pos) {
    const Color us = pos.sideToMove();
    const Square king = kingSquare(pos, us);
    if (king == NoSquare || !inCheck(pos)) return {};
    const std::vector<Square> attackers = attackerSquares(pos, king, opposite(us));
    std::vector<std::string> named;
    for (Square s : attackers) named.push_back(name(pos.pieceAt(s).type()) + " on " + squareName(s));
    const std::string attackersText = join(named, " and the ");

    std::optional<Move> capture, block, kingMove;
    for (Move m : legalMoves(pos)) {
        const Square taken = capturedSquare(pos, m);
        // Captures of a checking piece are tested first, so a king that takes its attacker counts
        // as a capture. The inner test is nested so that a second such capture does not fall
        // through and get filed as a king move or a block.
        if (taken != NoSquare && std::find(attackers.begin(), attackers.end(), taken) != attackers.end()) {
            if (!capture) capture = m;
        } else if (m.from() == king) {
            // Includes king moves that capture some piece other than the attacker.
            if (!kingMove) kingMove = m;
        } else if (!block) {
            // A legal answer to check that neither takes the attacker nor moves the king can only
            // interpose.
            block = m;
        }
    }
    std::vector<std::string> options;
    if (capture) options.push_back("capture the attacker (" + describeMove(pos, *capture) + ")");
    if (block) options.push_back("block the check (" + describeMove(pos, *block) + ")");
    if (kingMove) options.push_back("move your king to safety (for example " + squareName(kingMove->to()) + ")");
    if (options.empty()) return "The " + attackersText + " attacks your king and there is no escape — that is checkmate.";
    return "The " + attackersText + " is attacking your king! Remember the three escapes: you can " +
           join(options, ", or ") + ".";
}

std::optional<Hint> findHint(const Position& pos, const Random& random, const CancelFlag* cancel) {
    const std::vector<ScoredMove> scored = scoreMoves(pos, 2, cancel);
    // Past this point scored has at least one entry, so top is not empty and randomIndex gets a
    // size of at least 1.
    if (scored.empty() || (cancel && cancel->load())) return std::nullopt;
    int best = -ScoreInfinity;
    for (const ScoredMove& s : scored) best = std::max(best, s.score);
    std::vector<Move> top;
    for (const ScoredMove& s : scored) {
        // Only exact ties with the best score qualify, so the random choice never costs strength
        // at this depth.
        if (s.score == best) top.push_back(s.move);
    }
    Hint hint;
    hint.move = top[static_cast<std::size_t>(randomIndex(random, static_cast<int>(top.size())))];
    const Status st = status(applyMove(pos, hint.move));
    // Read from pos, before the move, since afterwards the hinted piece stands there. Mate
    // outranks a capture as the reason, and a capture outranks a plain check.
    const Piece target = pos.pieceAt(hint.move.to());
    if (st == Status::Checkmate) hint.reason = "it is checkmate!";
    else if (!target.isEmpty()) hint.reason = "it wins the " + name(target.type()) + " on " + squareName(hint.move.to()) + ".";
    else if (st == Status::Check) hint.reason = "it puts the enemy king in check.";
    else hint.reason = "it builds a stronger position.";
    return hint;
}

}  // namespace quorvy::chess
