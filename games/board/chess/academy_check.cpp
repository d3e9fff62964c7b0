/*
 * Turns a raw candidate position into a playable puzzle or into a reason for refusing it.
 * checkCandidate works on its own copy: it mirrors board, move pairs and texts together, adds
 * noise pieces, tests the kings, and only then scores the legal moves, so the search judges the
 * board the player will see. The scores give the solution list, which is compared with the
 * intended moves and the trap. Except for the check and mate-in-one themes, a search one ply
 * deeper then tests the list again. The helpers keep no state between calls.
 */
#include "games/board/chess/academy_check.h"

#include "games/board/chess/chess_attacks.h"

#include <algorithm>
#include <cctype>

namespace quorvy::chess::academy {

std::string_view acceptanceId(Acceptance a) {
    switch (a) {
        case Acceptance::SquareQuiz: return "square-quiz";
        case Acceptance::ReachQuiz: return "reach-quiz";
        case Acceptance::Stars: return "stars";
        case Acceptance::CaptureAll: return "capture-all";
        case Acceptance::AnyLegal: return "any-legal";
        case Acceptance::Best: return "best";
        case Acceptance::SingleSquare: return "single-square";
        case Acceptance::MateLine: return "mate-line";
    }
    return "best";
}

int checkDepth(Theme theme) {
    switch (theme) {
        case Theme::Pin:
        case Theme::Skewer:
        case Theme::Discovered:
        case Theme::Deflection: return 3;
        default: return 2;
    }
}

// Works together with the 35-point solution window in checkCandidate: scores between the window
// and this margin get the candidate rejected. With a best score of 500 and a margin of 90, 465 and
// up are solutions, 410 to 464 reject, and 409 or less is harmless.
int uniquenessMargin(Theme theme) {
    switch (theme) {
        case Theme::Defend: return 70;
        case Theme::BadCapture: return 0;
        default: return 90;
    }
}

// The castling rights are left out because a king on e1 lands on d1 in the mirror, where they no
// longer fit. An unset en passant square stays unset, since mirrorSquare passes NoSquare through.
Position mirrorPosition(const Position& pos) {
    Position out;
    for (Square s = 0; s < 64; ++s) out.setPiece(mirrorSquare(s), pos.pieceAt(s));
    out.setSideToMove(pos.sideToMove());
    out.setEpSquare(mirrorSquare(pos.epSquare()));
    return out;
}

// Changes a letter a–h only when it starts a word and is followed by a lone rank digit or by
// "-file". So "e4" becomes "d4" ('h' - 'e' is 3, 'a' + 3 is 'd'), while the article in "a rook"
// and run-together text such as "e4e5" stay as they are.
std::string mirrorText(std::string_view text) {
    std::string out(text);
    auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (c < 'a' || c > 'h') continue;
        if (i > 0 && isWord(out[i - 1])) continue;
        const char next = i + 1 < out.size() ? out[i + 1] : '\0';
        const bool square = next >= '1' && next <= '8' && (i + 2 >= out.size() || !isWord(out[i + 2]));
        const bool file = next == '-' && out.compare(i + 1, 5, "-file") == 0;
        if (square || file) out[i] = static_cast<char>('a' + ('h' - c));
    }
    return out;
}

std::optional<Move> legalPair(const Position& pos, Square from, Square to) {
    return findLegalMove(pos, from, to, PieceType::Queen);
}

// After applyMove the opponent is to move, so inCheck asks about the opponent's king.
bool givesCheck(const Position& pos, Move m) { return inCheck(applyMove(pos, m)); }

bool givesMate(const Position& pos, Move m) { return status(applyMove(pos, m)) == Status::Checkmate; }

std::string capitalName(PieceType t) {
    std::string name(pieceName(t));
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string wholePoints(PieceType t) {
    switch (t) {
        case PieceType::Pawn: return "1";
        case PieceType::Knight:
        case PieceType::Bishop: return "3";
        case PieceType::Rook: return "5";
        case PieceType::Queen: return "9";
        default: return "0";
    }
}

namespace {

CheckResult reject(std::string reason) { return CheckResult{std::nullopt, std::move(reason)}; }

std::string pairText(SquarePair p) { return squareName(p.from) + squareName(p.to); }

SquarePair mirrored(SquarePair p) { return {mirrorSquare(p.from), mirrorSquare(p.to)}; }

// Extra pieces that make a position look less like a textbook diagram.
void addNoise(Position& pos, int count, const Random& random) {
    static const Piece kNoise[] = {
        {Color::White, PieceType::Pawn},   {Color::White, PieceType::Pawn},   {Color::Black, PieceType::Pawn},
        {Color::Black, PieceType::Pawn},   {Color::White, PieceType::Knight}, {Color::Black, PieceType::Knight},
        {Color::White, PieceType::Bishop}, {Color::Black, PieceType::Bishop},
    };
    // The pieces go onto a copy, so a failure halfway leaves the caller's position untouched. Four
    // of the eight table entries are pawns, which makes half of the draws pawns; the 8 in the draw
    // must match the table length.
    Position noisy = pos;
    for (int i = 0; i < count; ++i) {
        const Piece piece = kNoise[randomIndex(random, 8)];
        bool placed = false;
        for (int attempt = 0; attempt < 20 && !placed; ++attempt) {
            const Square s = randomIndex(random, 64);
            if (!noisy.pieceAt(s).isEmpty()) continue;
            if (piece.type() == PieceType::Pawn && (rowOf(s) == 0 || rowOf(s) == 7)) continue;
            noisy.setPiece(s, piece);
            placed = true;
        }
        if (!placed) return;  // the noise is dropped as a whole
    }
    pos = noisy;
}

bool cancelled(const CancelFlag* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

}  // namespace

CheckResult checkCandidate(const Candidate& candidate, const CheckOptions& options, const Random& random,
                           const CancelFlag* cancel) {
    // The argument of value_or is evaluated even when the option is set, so one random number is
    // used up either way.
    const bool mirror = options.mirror.value_or(random() < 0.5);
    Candidate c = candidate;
    c.position.setSideToMove(Color::White);
    if (mirror) {
        c.position = mirrorPosition(c.position);
        for (SquarePair& p : c.intended) p = mirrored(p);
        if (c.trap) c.trap = mirrored(*c.trap);
        // The reasons name squares, so they must turn with the board; otherwise a text would point
        // at the wrong file.
        for (Distractor& d : c.distractors) {
            d.from = mirrorSquare(d.from);
            d.to = mirrorSquare(d.to);
            d.reason = mirrorText(d.reason);
        }
    }
    int noise = 0;
    if (options.noiseMax > 0) {
        const int count = randomInt(random, options.noiseMin, std::max(options.noiseMin, options.noiseMax));
        const Position before = c.position;
        addNoise(c.position, count, random);
        // The count is recorded only if the board really changed, because addNoise gives up as a
        // whole when one piece finds no square. The puzzle then reports 0.
        if (!(c.position == before)) noise = count;
    }

    const Position& pos = c.position;
    const Square whiteKing = kingSquare(pos, Color::White);
    const Square blackKing = kingSquare(pos, Color::Black);
    if (whiteKing == NoSquare || blackKing == NoSquare) return reject("a king is missing");
    if (popCount(pos.pieces(Color::White, PieceType::King)) != 1 || popCount(pos.pieces(Color::Black, PieceType::King)) != 1)
        return reject("more than one king of a colour");
    // White is to move, so an attacked black king could simply be captured; no legal game reaches
    // such a position.
    if (isSquareAttacked(pos, blackKing, Color::White)) return reject("the black king is attacked");

    const ThemeInfo& info = themeInfo(c.theme);
    Puzzle puzzle;
    puzzle.theme = c.theme;
    puzzle.title = std::string(info.title);
    puzzle.goal = std::string(info.goal);
    puzzle.intro = std::string(info.intro);
    puzzle.success = std::string(info.success);
    puzzle.missHint = std::string(info.missHint);
    puzzle.position = pos;
    puzzle.mirrored = mirror;
    puzzle.noise = noise;
    puzzle.source = c.source;

    const MoveList legal = legalMoves(pos);
    // This theme is settled here without any search: the intended moves, the trap and the cancel
    // flag are not looked at. It must come before the test below, which refuses a white king in
    // check, the very thing this theme needs.
    if (c.theme == Theme::CheckEscape) {
        if (!inCheck(pos)) return reject("white is not in check");
        if (legal.empty()) return reject("white has no legal move");
        puzzle.kind = Acceptance::AnyLegal;
        puzzle.solutions.assign(legal.begin(), legal.end());
        // Every legal move escapes, so the only moves worth explaining are the forbidden ones.
        for (const Distractor& d : c.distractors) {
            if (!legalPair(pos, d.from, d.to)) puzzle.distractors.push_back(d);
        }
        return CheckResult{std::move(puzzle), {}};
    }
    if (isSquareAttacked(pos, whiteKing, Color::Black)) return reject("the white king is attacked");
    if (legal.empty()) return reject("white has no legal move");

    puzzle.kind = Acceptance::Best;
    std::vector<ScoredMove> scored;
    scored.reserve(static_cast<std::size_t>(legal.size()));
    const int depth = checkDepth(c.theme);
    for (Move m : legal) {
        if (cancelled(cancel)) return reject("cancelled");
        scored.push_back({m, scoreMove(pos, m, depth, cancel)});
    }
    // Catches a flag raised during the last scoreMove, before any of the scores are used.
    if (cancelled(cancel)) return reject("cancelled");
    int best = -ScoreInfinity;
    for (const ScoredMove& s : scored) best = std::max(best, s.score);
    if (best >= MateThreshold && c.theme != Theme::MateInOne) return reject("white already has a forced mate");

    auto scoreOf = [&](Move m) {
        for (const ScoredMove& s : scored) {
            if (s.move == m) return s.score;
        }
        return -ScoreInfinity;
    };
    // Reads the solution list as it is at the time of the call. After the deeper search has
    // rebuilt the list, the same lambda answers for the narrowed one.
    auto isSolution = [&](Move m) {
        return std::find(puzzle.solutions.begin(), puzzle.solutions.end(), m) != puzzle.solutions.end();
    };

    // Here a solution must be a check as well as a good move. With a best score of 300, a check
    // scoring 220 counts and one scoring 219 does not.
    if (c.theme == Theme::GiveCheck) {
        for (const ScoredMove& s : scored) {
            if (s.score >= best - 80 && givesCheck(pos, s.move)) puzzle.solutions.push_back(s.move);
        }
        if (puzzle.solutions.empty()) return reject("no safe check scores within 80 of the best move");
    } else if (c.theme == Theme::MateInOne) {
        // Mates are recognised by the resulting position, not by the score, and more than two of
        // them make the task too loose.
        for (const ScoredMove& s : scored) {
            if (givesMate(pos, s.move)) puzzle.solutions.push_back(s.move);
        }
        if (puzzle.solutions.empty()) return reject("no move mates");
        if (puzzle.solutions.size() > 2) return reject(std::to_string(puzzle.solutions.size()) + " moves mate");
    } else {
        for (const ScoredMove& s : scored) {
            if (s.score >= best - 35) puzzle.solutions.push_back(s.move);
        }
        const int margin = uniquenessMargin(c.theme);
        // A margin of 0 skips both tests, so a bad-capture puzzle may have many equally good
        // answers; what matters there is avoiding the trap.
        if (margin > 0) {
            if (puzzle.solutions.size() > 6)
                return reject(std::to_string(puzzle.solutions.size()) + " moves score within 35 of the best");
            for (const ScoredMove& s : scored) {
                if (!isSolution(s.move) && s.score >= best - margin)
                    return reject(toUci(s.move) + " comes within " + std::to_string(margin) + " of the best (" +
                                  std::to_string(s.score) + " against " + std::to_string(best) + ")");
            }
        }
    }

    // One intended move among the solutions is enough. An empty list means that the generator
    // leaves the answer to the search, and then nothing is compared.
    if (!c.intended.empty()) {
        bool found = false;
        for (SquarePair p : c.intended) {
            const auto m = legalPair(pos, p.from, p.to);
            if (m && isSolution(*m)) found = true;
        }
        if (!found) {
            std::string bestText;
            for (const ScoredMove& s : scored) {
                if (s.score == best) bestText = toUci(s.move);
            }
            return reject("no intended move is a solution (intended " + pairText(c.intended.front()) + " scores " +
                          [&] {
                              const auto m = legalPair(pos, c.intended.front().from, c.intended.front().to);
                              return m ? std::to_string(scoreOf(*m)) : std::string("illegal");
                          }() +
                          ", best " + bestText + " " + std::to_string(best) + ")");
        }
    }
    // The trap must be playable and must cost at least 180. With a best score of 40, a trap
    // scoring -140 passes and one scoring -139 is refused.
    if (c.trap) {
        const auto m = legalPair(pos, c.trap->from, c.trap->to);
        if (!m) return reject("the trap " + pairText(*c.trap) + " is not legal");
        if (isSolution(*m)) return reject("the trap " + pairText(*c.trap) + " is a solution");
        if (scoreOf(*m) > best - 180)
            return reject("the trap " + pairText(*c.trap) + " loses only " + std::to_string(best - scoreOf(*m)));
        puzzle.trap = *m;
    }
    // A second opinion one ply deeper: the shallow search cannot see the reply to its last
    // capture, nor the gain a fork or a pin only collects on the next move. So a position where
    // another move is clearly better is rejected, and answers that fall clearly behind the best
    // answer are dropped (an intended move must survive). This only ever accepts less.
    if (c.theme != Theme::GiveCheck && c.theme != Theme::MateInOne) {
        // Holds the deeper scores of the current solutions only; the other moves need just their
        // maximum. If the solutions reach 300, another move at 335 is tolerated and one at 336
        // rejects the candidate.
        std::vector<ScoredMove> deeper;
        int bestSolution = -ScoreInfinity, bestOther = -ScoreInfinity;
        Move other{};
        for (Move m : legal) {
            if (cancelled(cancel)) return reject("cancelled");
            const int score = scoreMove(pos, m, depth + 1, cancel);
            if (isSolution(m)) {
                deeper.push_back({m, score});
                bestSolution = std::max(bestSolution, score);
            } else if (score > bestOther) {
                bestOther = score;
                other = m;
            }
        }
        if (cancelled(cancel)) return reject("cancelled");
        if (bestOther > bestSolution + 35)
            return reject("one ply deeper " + toUci(other) + " scores " + std::to_string(bestOther) + " against " +
                          std::to_string(bestSolution));
        // Bad-capture keeps the full first list, since any reasonable move other than the trap
        // should count. The other themes rebuild theirs from the copies in deeper, which is why
        // clearing the list first loses nothing.
        if (c.theme != Theme::BadCapture) {
            puzzle.solutions.clear();
            for (const ScoredMove& s : deeper) {
                if (s.score >= bestSolution - 35) puzzle.solutions.push_back(s.move);
            }
            if (!c.intended.empty()) {
                bool kept = false;
                for (SquarePair p : c.intended) {
                    const auto m = legalPair(pos, p.from, p.to);
                    kept = kept || (m && isSolution(*m));
                }
                if (!kept) return reject("one ply deeper no intended move stays among the best");
            }
            if (puzzle.trap && isSolution(*puzzle.trap)) return reject("the trap is a solution");
        }
    }
    // Runs after the list is final, so a move dropped by the deeper search can still show its
    // explanation. Illegal pairs are left out here, unlike in the check-escape branch, which keeps
    // only those.
    for (const Distractor& d : c.distractors) {
        const auto m = legalPair(pos, d.from, d.to);
        if (m && !isSolution(*m)) puzzle.distractors.push_back(d);
    }
    return CheckResult{std::move(puzzle), {}};
}

}  // namespace quorvy::chess::academy
