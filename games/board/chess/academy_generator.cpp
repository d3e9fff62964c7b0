/*
 * Builds academy puzzles by placing pieces at random and keeping only the boards that pass the
 * tests of their theme. The basic themes and mate in two produce finished puzzles, while the
 * tactical themes produce candidates that still have to go through checkCandidate. A builder that
 * runs into a bad draw returns nothing, which is an ordinary outcome: pickPuzzleForTheme simply
 * tries again, up to 40 times, mixing in hand-made templates where the theme has them. If the
 * attempts run out or the caller cancels, it hands back a simple star-collecting puzzle, so a
 * caller gets a puzzle in either case. The randomness comes from the Random passed in, and nothing
 * is remembered between calls.
 */
#include "games/board/chess/academy_generator.h"

#include "games/board/chess/chess_attacks.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace quorvy::chess::academy {
namespace {

constexpr Color W = Color::White;
constexpr Color B = Color::Black;

std::string sq(Square s) { return squareName(s); }
std::string name(PieceType t) { return std::string(pieceName(t)); }

// Needs at least one option, because the chosen element is dereferenced without a test. The value
// is returned as a copy, since the list lives no longer than the call.
template <class T>
T pick(const Random& random, std::initializer_list<T> options) {
    return *(options.begin() + randomIndex(random, static_cast<int>(options.size())));
}

// Counts king steps: from e1 to g2 the rows differ by 1 and the columns by 2, so the distance is
// 2. A result of 1 means that the squares touch.
int distance(Square a, Square b) { return std::max(std::abs(rowOf(a) - rowOf(b)), std::abs(colOf(a) - colOf(b))); }

// The first empty square among up to 60 random draws that meets the condition.
Square randomEmpty(const Position& pos, const Random& random, const std::function<bool(Square)>& ok = {}) {
    // Draws may repeat, so NoSquare means only that 60 tries found nothing, not that no square
    // fits. Callers treat it as a failed attempt or leave the piece out.
    for (int i = 0; i < 60; ++i) {
        const Square s = randomIndex(random, 64);
        if (pos.pieceAt(s).isEmpty() && (!ok || ok(s))) return s;
    }
    return NoSquare;
}

// Ranks are counted from white's side: rank 1 is row 7.
int rankOf(Square s) { return 8 - rowOf(s); }

// The white king on ranks 1–3 and the black king on ranks 6–8, more than two squares apart.
bool placeKings(Position& pos, const Random& random) {
    const Square wk = randomEmpty(pos, random, [](Square s) { return rankOf(s) <= 3; });
    if (wk == NoSquare) return false;
    pos.setPiece(wk, {W, PieceType::King});
    // A distance above 2 keeps the kings from touching even after one of them has taken a step.
    const Square bk = randomEmpty(pos, random, [&](Square s) { return rankOf(s) >= 6 && distance(s, wk) > 2; });
    // The white king is already on the board at this point, so after false the caller must throw
    // the position away.
    if (bk == NoSquare) return false;
    pos.setPiece(bk, {B, PieceType::King});
    return true;
}

// Targets of the piece on `from` as the side to move would play it, ignoring kings.
std::vector<Square> targetsFrom(const Position& pos, Square from) {
    std::vector<Square> out;
    for (Move m : candidateMoves(pos, from)) {
        // A promoting pawn has several moves to one square, one for each new piece; the search in
        // the list keeps each target once.
        if (std::find(out.begin(), out.end(), m.to()) == out.end()) out.push_back(m.to());
    }
    return out;
}

// Unlike targetsFrom, this respects pins and checks. It is also used on boards that hold a single
// white piece and no king, where it gives the plain range of that piece.
std::vector<Square> legalTargets(const Position& pos, Square from) {
    std::vector<Square> out;
    for (Move m : legalMovesFrom(pos, from)) {
        if (std::find(out.begin(), out.end(), m.to()) == out.end()) out.push_back(m.to());
    }
    return out;
}

// Squares a piece of the given kind on `s` attacks with the given occupancy.
Bitboard attacksOf(PieceType t, Color c, Square s, Bitboard occupied) {
    // The occupancy matters only for bishop, rook and queen. For a pawn the result is its capture
    // squares, not its forward steps, and the colour is used for the pawn alone.
    switch (t) {
        case PieceType::Pawn: return kAttacks.pawn[static_cast<int>(c)][s];
        case PieceType::Knight: return kAttacks.knight[s];
        case PieceType::Bishop: return bishopAttacks(s, occupied);
        case PieceType::Rook: return rookAttacks(s, occupied);
        case PieceType::Queen: return queenAttacks(s, occupied);
        case PieceType::King: return kAttacks.king[s];
        default: return 0;
    }
}

// Fills in the standard texts of the theme; the builders then replace the ones that should name a
// piece or a square. The board, the solutions and the targets are still empty when it returns.
Puzzle basePuzzle(Theme theme, Acceptance kind) {
    const ThemeInfo& info = themeInfo(theme);
    Puzzle p;
    p.theme = theme;
    p.kind = kind;
    p.title = std::string(info.title);
    p.goal = std::string(info.goal);
    p.intro = std::string(info.intro);
    p.success = std::string(info.success);
    p.missHint = std::string(info.missHint);
    p.source = "generator";
    return p;
}

// Cannot fail, as any of the 64 squares makes a valid question. The success text splits the square
// name by position: "e4" gives file "e" and rank "4". The board itself stays empty.
std::optional<Puzzle> boardCoords(const Random& random) {
    Puzzle p = basePuzzle(Theme::BoardCoords, Acceptance::SquareQuiz);
    const Square s = randomIndex(random, 64);
    const std::string n = sq(s);
    const std::string questions[] = {"Tap the square called " + n + ".", "Where is " + n + "? Tap it on the board.",
                                     "Find " + n + " — remember: letter first, then the rank number."};
    p.question = questions[randomIndex(random, 3)];
    p.title = "Find " + n;
    p.goal = p.question;
    p.success = n + " it is — file " + n.substr(0, 1) + ", rank " + n.substr(1, 1) + ".";
    p.quizAnswer = s;
    p.targets = {s};
    return p;
}

// A pawn never comes up. hanging and badCapture pass false because their white king is already
// placed and a second one would make the position invalid; capture passes false as well.
PieceType randomPiece(const Random& random, bool withKing) {
    return withKing ? pick(random, {PieceType::Knight, PieceType::Bishop, PieceType::Rook, PieceType::Queen, PieceType::King})
                    : pick(random, {PieceType::Knight, PieceType::Bishop, PieceType::Rook, PieceType::Queen});
}

// The piece stands alone on the board, so its legal targets are its full range.
std::optional<Puzzle> pieceReach(const Random& random) {
    Puzzle p = basePuzzle(Theme::PieceReach, Acceptance::ReachQuiz);
    const PieceType t = randomPiece(random, true);
    const Square s = randomIndex(random, 64);
    p.position.setPiece(s, {W, t});
    p.targets = legalTargets(p.position, s);
    const int count = static_cast<int>(p.targets.size());
    // The limits fit ranges on an empty board: a knight in the corner has 2 squares and a rook has
    // 14 from anywhere. A queen has at least 21, so that draw fails and the caller tries again.
    if (count < 2 || count > 14) return std::nullopt;
    p.title = capitalName(t) + " vision";
    p.goal = "Tap all " + std::to_string(count) + " squares the " + name(t) + " on " + sq(s) + " can reach.";
    p.intro = std::string(pieceDescription(t));
    p.success = "All " + std::to_string(count) + " squares — that is the " + name(t) + "'s full range.";
    return p;
}

// Makes the stars by walking: the piece takes up to three random legal steps, and each stop
// becomes a star. The walk itself therefore proves that all of them can be collected. No solution
// is stored, since any route will do.
std::optional<Puzzle> movement(const Random& random) {
    Puzzle p = basePuzzle(Theme::Movement, Acceptance::Stars);
    const PieceType t = randomPiece(random, true);
    Square at = randomIndex(random, 64);
    std::vector<Square> visited{at};
    p.position.setPiece(at, {W, t});
    Position walk = p.position;
    for (int step = 0; step < 3; ++step) {
        std::vector<Square> fresh;
        for (Square s : legalTargets(walk, at)) {
            // The start square counts as visited, so no star lies under the piece and no two stars
            // share a square.
            if (std::find(visited.begin(), visited.end(), s) == visited.end()) fresh.push_back(s);
        }
        if (fresh.empty()) break;
        const Square next = fresh[static_cast<std::size_t>(randomIndex(random, static_cast<int>(fresh.size())))];
        // Moving the piece by hand instead of with applyMove keeps white to move, which the next
        // legalTargets call relies on.
        walk.clearSquare(at);
        walk.setPiece(next, {W, t});
        at = next;
        visited.push_back(next);
        p.stars.push_back(next);
    }
    if (p.stars.size() < 2) return std::nullopt;
    p.title = capitalName(t) + " tour";
    p.goal = "Guide your " + name(t) + " to collect every star.";
    p.intro = std::string(pieceDescription(t));
    return p;
}

// Walks the hunter over an otherwise empty board for three or four steps, puts a black piece on
// each stop, and then replays the captures with all of the pieces in place. The pairs in victims
// are in capture order, and the solutions follow it.
std::optional<Puzzle> capture(const Random& random) {
    Puzzle p = basePuzzle(Theme::Capture, Acceptance::CaptureAll);
    const PieceType t = randomPiece(random, false);
    const Square start = randomIndex(random, 64);
    Position walk;
    walk.setPiece(start, {W, t});
    Square at = start;
    std::vector<Square> path{start};
    std::vector<std::pair<Square, Piece>> victims;
    const int steps = randomInt(random, 3, 4);
    for (int i = 0; i < steps; ++i) {
        std::vector<Square> fresh;
        for (Square s : legalTargets(walk, at)) {
            if (std::find(path.begin(), path.end(), s) == path.end()) fresh.push_back(s);
        }
        // A dead end fails the whole attempt here, whereas movement accepts a shorter walk.
        if (fresh.empty()) return std::nullopt;
        const Square next = fresh[static_cast<std::size_t>(randomIndex(random, static_cast<int>(fresh.size())))];
        PieceType victim = random() < 0.6 ? PieceType::Pawn : pick(random, {PieceType::Knight, PieceType::Bishop});
        // A pawn cannot stand on the first or last rank, so a knight takes its place there.
        if (victim == PieceType::Pawn && (rankOf(next) == 1 || rankOf(next) == 8)) victim = PieceType::Knight;
        victims.emplace_back(next, Piece{B, victim});
        walk.clearSquare(at);
        walk.setPiece(next, {W, t});
        at = next;
        path.push_back(next);
    }
    p.position.setPiece(start, {W, t});
    for (const auto& [s, piece] : victims) p.position.setPiece(s, piece);
    // The captures must be playable one after another with every black piece on the board.
    Position play = p.position;
    Square from = start;
    for (const auto& [s, piece] : victims) {
        const auto m = legalPair(play, from, s);
        // The walk did not see the victims, so a later one can block an earlier step. For a rook
        // walking a1, a8, a4, the piece on a4 stands in the way of a1 to a8, and the attempt is
        // dropped.
        if (!m) return std::nullopt;
        play = applyMove(play, *m);
        // applyMove passes the turn to black; it is handed back so that the hunter can capture
        // again.
        play.setSideToMove(W);
        from = s;
        p.solutions.push_back(*m);
    }
    p.targets.clear();
    p.title = capitalName(t) + " hunt";
    p.goal = "Capture every black piece with your " + name(t) + ".";
    p.intro = std::string(themeInfo(Theme::Capture).intro) + " " + std::string(pieceDescription(t));
    return p;
}

// Compares the range of a sliding piece before and after one blocker is placed on it. For a rook
// on a1 and a blocker on a4, the squares a5 to a8 disappear: they become the distractors, and the
// goal is chosen from what is still reachable.
std::optional<Puzzle> blockedPath(const Random& random) {
    Puzzle p = basePuzzle(Theme::BlockedPath, Acceptance::SingleSquare);
    const PieceType t = pick(random, {PieceType::Bishop, PieceType::Rook, PieceType::Queen});
    const Square s = randomIndex(random, 64);
    p.position.setPiece(s, {W, t});
    const std::vector<Square> open = legalTargets(p.position, s);
    if (open.size() < 6) return std::nullopt;
    const Color blockerColor = random() < 0.5 ? W : B;
    const PieceType blocker = pick(random, {PieceType::Knight, PieceType::Bishop, PieceType::Rook, PieceType::Queen});
    const Square at = open[static_cast<std::size_t>(randomIndex(random, static_cast<int>(open.size())))];
    p.position.setPiece(at, {blockerColor, blocker});
    const std::vector<Square> reach = legalTargets(p.position, s);
    std::vector<Square> cut;
    for (Square o : open) {
        // The blocker's own square is left out: with a white blocker it drops out of the range
        // too, yet it does not lie behind the blocker as the text would claim.
        if (o != at && std::find(reach.begin(), reach.end(), o) == reach.end()) cut.push_back(o);
    }
    if (cut.empty()) return std::nullopt;  // a blocker on the edge blocks nothing
    std::vector<Square> goals;
    for (Square r : reach) {
        // Taking the blocker is legal when it is black, but it is not offered as the goal, so that
        // the task stays a plain move.
        if (r != at) goals.push_back(r);
    }
    if (goals.empty()) return std::nullopt;
    const Square goal = goals[static_cast<std::size_t>(randomIndex(random, static_cast<int>(goals.size())))];
    for (std::size_t i = 0; i < cut.size() && i < 3; ++i)
        p.distractors.push_back({s, cut[i], sq(cut[i]) + " sits behind the " + name(blocker) + " on " + sq(at) +
                                                " — sliding pieces cannot jump over anything."});
    p.intro += blockerColor == W ? " Your own " + name(blocker) + " on " + sq(at) +
                                       " blocks the way — you can never move through or onto a friendly piece."
                                 : " The black " + name(blocker) + " on " + sq(at) +
                                       " stops the line, though you could capture it.";
    p.title = "Blocked path";
    p.goal = "Move your " + name(t) + " to " + sq(goal) + ".";
    // The lookup cannot come back empty, because the goal was taken from the legal targets of this
    // same position.
    p.solutions.push_back(*legalPair(p.position, s, goal));
    p.targets = {goal};
    return p;
}

// Both kings must be on the board, neither may be attacked, and they may not touch. Their presence
// is tested first because the attack and distance tests need real squares.
bool kingsSafe(const Position& pos) {
    const Square wk = kingSquare(pos, W), bk = kingSquare(pos, B);
    return wk != NoSquare && bk != NoSquare && !isSquareAttacked(pos, wk, B) && !isSquareAttacked(pos, bk, W) &&
           distance(wk, bk) > 1;
}

// Sets both kings on the e-file at their home squares and one white pawn on rank 2 to 5, then asks
// either for a diagonal capture or for an advance. The limit of rank 5 keeps the square two steps
// ahead on the board.
std::optional<Puzzle> pawnRules(const Random& random) {
    Puzzle p = basePuzzle(Theme::PawnRules, Acceptance::SingleSquare);
    p.position.setPiece(makeSquare(7, 4), {W, PieceType::King});
    p.position.setPiece(makeSquare(0, 4), {B, PieceType::King});
    const int col = randomIndex(random, 8);
    const bool startRank = random() < 0.45;
    const int rank = startRank ? 2 : randomInt(random, 3, 5);
    const Square pawn = makeSquare(8 - rank, col);
    p.position.setPiece(pawn, {W, PieceType::Pawn});
    // Rows count down from the top in steps of eight squares, so subtracting 8 moves one rank
    // forward: from e2 at 52 to e3 at 44, and a second time to e4 at 36.
    const Square ahead = pawn - 8;
    if (!startRank && random() < 0.55) {
        // On the a- and h-files only one diagonal exists. Without this choice, ahead - 1 from
        // column 0 would land on the h-file of the next row.
        const int side = col == 0 ? 1 : col == 7 ? -1 : (random() < 0.5 ? -1 : 1);
        const Square target = ahead + side;
        p.position.setPiece(target, {B, pick(random, {PieceType::Knight, PieceType::Bishop, PieceType::Pawn})});
        p.position.setPiece(ahead, {B, PieceType::Pawn});
        p.distractors.push_back({pawn, ahead, "A pawn can never capture straight ahead. The black pawn on " + sq(ahead) +
                                                  " blocks you completely — pawns only take diagonally."});
        p.goal = "Capture the black piece on " + sq(target) + " with your pawn.";
        p.targets = {target};
    } else {
        // Only a pawn on rank 2 may be asked for the double step. From higher ranks the goal is
        // one step, and the double step is offered as an illegal distractor instead.
        const bool twoSteps = startRank && random() < 0.6;
        const Square target = twoSteps ? ahead - 8 : ahead;
        p.goal = "Advance your pawn to " + sq(target) + ".";
        p.targets = {target};
        if (!startRank)
            p.distractors.push_back({pawn, ahead - 8,
                                     "The two-square jump is only allowed from the pawn's starting rank. This pawn has "
                                     "already moved, so it steps one square at a time now."});
    }
    const auto solution = legalPair(p.position, pawn, p.targets.front());
    // The random black piece can spoil the board: a bishop on b4 with the pawn on a3 attacks the
    // king on e1, for example.
    if (!solution || !kingsSafe(p.position)) return std::nullopt;
    if (isSquareAttacked(applyMove(p.position, *solution), kingSquare(p.position, B), W)) return std::nullopt;
    p.solutions.push_back(*solution);
    return p;
}

// Puts a white pawn on rank 7 and asks for the last step. In half of the cases the square ahead is
// blocked by a black piece, and the only goal is to capture on a neighbouring square of the last
// rank.
std::optional<Puzzle> promotion(const Random& random) {
    Puzzle p = basePuzzle(Theme::Promotion, Acceptance::SingleSquare);
    const int col = randomIndex(random, 8);
    const Square pawn = makeSquare(1, col);
    const Square home = makeSquare(0, col);
    p.position.setPiece(pawn, {W, PieceType::Pawn});
    Square goal = home;
    if (random() < 0.5) {
        const PieceType blocker = pick(random, {PieceType::Knight, PieceType::Bishop, PieceType::Rook});
        p.position.setPiece(home, {B, blocker});
        // As in pawnRules, the edge files have a single diagonal: a pawn on a7 can only capture on
        // b8.
        const int side = col == 0 ? 1 : col == 7 ? -1 : (random() < 0.5 ? -1 : 1);
        goal = home + side;
        p.position.setPiece(goal, {B, pick(random, {PieceType::Rook, PieceType::Knight, PieceType::Queen})});
        p.distractors.push_back({pawn, home, sq(home) + " is occupied by a black " + name(blocker) +
                                                 " — a pawn cannot move forward onto any piece. Capture diagonally to "
                                                 "promote instead."});
    }
    const Square wk = randomEmpty(p.position, random, [](Square s) { return rankOf(s) <= 3; });
    if (wk == NoSquare) return std::nullopt;
    p.position.setPiece(wk, {W, PieceType::King});
    // The black king keeps more than one square away from the pawn, so it can neither take it nor
    // stand on a square where it promotes.
    const Square bk = randomEmpty(p.position, random, [&](Square s) { return distance(s, wk) > 2 && distance(s, pawn) > 1; });
    if (bk == NoSquare) return std::nullopt;
    p.position.setPiece(bk, {B, PieceType::King});
    if (!kingsSafe(p.position)) return std::nullopt;
    const auto m = findLegalMove(p.position, pawn, goal, PieceType::Queen);
    if (!m) return std::nullopt;
    p.solutions.push_back(*m);
    p.goal = "Promote your pawn on " + sq(pawn) + ".";
    p.targets = {goal};
    return p;
}

// Starts with both castling moves available and then tries to spoil only the side that is not
// asked for, with a white piece in between or a black rook on a crossing file. Either obstacle
// supplies a distractor for the wrong side.
std::optional<Puzzle> castling(const Random& random) {
    Puzzle p = basePuzzle(Theme::Castling, Acceptance::SingleSquare);
    Position& pos = p.position;
    pos.setPiece(SquareE1, {W, PieceType::King});
    pos.setPiece(SquareA1, {W, PieceType::Rook});
    pos.setPiece(SquareH1, {W, PieceType::Rook});
    pos.setCastlingRights(WhiteKingSide | WhiteQueenSide);
    // Columns 2 to 6 are the files c to g, which keeps the black king out of the lines of the two
    // white rooks on a1 and h1.
    const Square bk = makeSquare(0, randomInt(random, 2, 6));
    pos.setPiece(bk, {B, PieceType::King});
    const bool kingside = random() < 0.5;
    const Square goal = kingside ? makeSquare(7, 6) : makeSquare(7, 2);
    const Square other = kingside ? makeSquare(7, 2) : makeSquare(7, 6);
    if (random() < 0.75) {
        const PieceType t = pick(random, {PieceType::Knight, PieceType::Bishop, PieceType::Queen});
        // The blocking piece goes on the side that is not asked for: b1, c1 or d1 when the goal is
        // kingside, f1 or g1 when it is queenside. The path to the goal stays clear.
        const std::vector<int> cols = kingside ? std::vector<int>{1, 2, 3} : std::vector<int>{5, 6};
        const Square s = makeSquare(7, cols[static_cast<std::size_t>(randomIndex(random, static_cast<int>(cols.size())))]);
        pos.setPiece(s, {W, t});
        p.distractors.push_back({SquareE1, other, "You cannot castle that side — your " + name(t) + " on " + sq(s) +
                                                      " still stands between the king and the rook. Every square "
                                                      "between them must be empty."});
    }
    if (random() < 0.45) {
        // Only files the king itself passes or lands on count: c and d for the queenside, f and g
        // for the kingside. The b-file is missing because the king never crosses b1.
        const int col = kingside ? randomInt(random, 2, 3) : randomInt(random, 5, 6);
        const Square r = makeSquare(0, col);
        // The black king may already stand there, and then the rook is left out.
        if (pos.pieceAt(r).isEmpty()) {
            pos.setPiece(r, {B, PieceType::Rook});
            p.distractors.push_back({SquareE1, other, "The black rook on " + std::string(1, static_cast<char>('a' + col)) +
                                                          "8 attacks a square your king would have to cross. You may "
                                                          "never castle out of, through, or into check."});
        }
    }
    // Drops draws such as a white queen on c1 facing a black king on c8.
    if (!kingsSafe(pos)) return std::nullopt;
    const auto m = legalPair(pos, SquareE1, goal);
    if (!m || !m->isCastle()) return std::nullopt;
    p.solutions.push_back(*m);
    p.goal = std::string("Castle ") + (kingside ? "kingside" : "queenside") + " — move your king to " + sq(goal) + ".";
    p.targets = {goal};
    return p;
}

std::optional<Puzzle> enPassant(const Random& random) {
    Puzzle p = basePuzzle(Theme::EnPassant, Acceptance::SingleSquare);
    Position& pos = p.position;
    // The black pawn stays on the files b to g so that it has a neighbour on either side, and the
    // white pawn can then stand on any file.
    const int blackCol = randomInt(random, 1, 6);
    const int whiteCol = blackCol + (random() < 0.5 ? -1 : 1);
    const Square white = makeSquare(3, whiteCol), black = makeSquare(3, blackCol);
    pos.setPiece(white, {W, PieceType::Pawn});
    pos.setPiece(black, {B, PieceType::Pawn});
    const Square target = makeSquare(2, blackCol);
    // No move has been played on this board, so the en passant right must be set by hand. With a
    // black pawn on d5 the square is d6, the one it has just jumped over.
    pos.setEpSquare(target);
    const Square wk = randomEmpty(pos, random, [](Square s) { return rankOf(s) <= 3; });
    if (wk == NoSquare) return std::nullopt;
    pos.setPiece(wk, {W, PieceType::King});
    const Square bk = randomEmpty(pos, random, [&](Square s) {
        // The jumped-over square and the square the pawn started from must be empty, or the
        // two-square move in the goal text could not have happened.
        return rankOf(s) >= 6 && distance(s, wk) > 2 && s != target && s != makeSquare(1, blackCol);
    });
    if (bk == NoSquare) return std::nullopt;
    pos.setPiece(bk, {B, PieceType::King});
    if (random() < 0.5) {
        const Square extra = randomEmpty(pos, random, [&](Square s) {
            // The extra piece also keeps off the square in front of the white pawn, so it does not
            // take away the plain push that serves as the distractor.
            return rankOf(s) >= 6 && s != target && s != makeSquare(1, blackCol) && s != makeSquare(2, whiteCol);
        });
        if (extra != NoSquare) pos.setPiece(extra, {B, pick(random, {PieceType::Knight, PieceType::Bishop, PieceType::Rook})});
    }
    if (!kingsSafe(pos)) return std::nullopt;
    const auto m = legalPair(pos, white, target);
    if (!m || !m->isEnPassant()) return std::nullopt;
    const Square push = makeSquare(2, whiteCol);
    // The push is not certain to be legal: the black king may stand on that square, for instance.
    // The text then would not apply, so the distractor is added only after this test.
    if (legalPair(pos, white, push))
        p.distractors.push_back({white, push, "Pushing past the enemy pawn lets it escape. The en passant capture is only "
                                              "legal right now — next move the chance is gone forever."});
    p.solutions.push_back(*m);
    p.goal = "Black just played a two-square pawn jump to " + sq(black) + ". Capture it en passant on " + sq(target) + ".";
    p.targets = {target};
    return p;
}

// Builds a pin on one file: the white king at the bottom, a knight or bishop above it, and a black
// rook or queen higher up, for example king e1, knight e3 and rook e7. Knights and bishops are
// used because they cannot move along the file, so the pin leaves them no legal move.
std::optional<Puzzle> illegalMove(const Random& random) {
    Puzzle p = basePuzzle(Theme::IllegalMove, Acceptance::Best);
    Position& pos = p.position;
    const int col = randomIndex(random, 8);
    const int kingRank = randomInt(random, 1, 2);
    const Square wk = makeSquare(8 - kingRank, col);
    pos.setPiece(wk, {W, PieceType::King});
    // Each rank range starts just above the piece before it, so the three pieces keep their order
    // on the file. Stopping at rank 7 leaves rank 8 to the black king.
    const int pinnedRank = randomInt(random, kingRank + 1, 5);
    const Square pinned = makeSquare(8 - pinnedRank, col);
    const PieceType pinnedType = pick(random, {PieceType::Knight, PieceType::Bishop});
    pos.setPiece(pinned, {W, pinnedType});
    const int attackerRank = randomInt(random, pinnedRank + 1, 7);
    const Square attacker = makeSquare(8 - attackerRank, col);
    const PieceType attackerType = pick(random, {PieceType::Rook, PieceType::Queen});
    pos.setPiece(attacker, {B, attackerType});
    const Square bk = randomEmpty(pos, random, [&](Square s) { return rankOf(s) == 8 && colOf(s) != col; });
    if (bk == NoSquare) return std::nullopt;
    pos.setPiece(bk, {B, PieceType::King});
    // The helper gives white another piece to move, and staying off the file keeps it from
    // standing between king and attacker.
    const Square extra = randomEmpty(pos, random, [&](Square s) { return colOf(s) != col && rankOf(s) <= 4; });
    if (extra == NoSquare) return std::nullopt;
    pos.setPiece(extra, {W, pick(random, {PieceType::Rook, PieceType::Knight, PieceType::Bishop})});
    if (!kingsSafe(pos)) return std::nullopt;
    if (!legalMovesFrom(pos, pinned).empty()) return std::nullopt;
    const MoveList legal = legalMoves(pos);
    if (legal.empty()) return std::nullopt;
    // Any legal move solves the puzzle, since the task is only to notice which piece cannot move.
    p.solutions.assign(legal.begin(), legal.end());
    const std::string file(1, static_cast<char>('a' + col));
    // targetsFrom ignores the pin, so it lists exactly the moves that look possible. The test
    // above has shown that none of them is legal, so each one can carry the explanation.
    for (Square to : targetsFrom(pos, pinned)) {
        p.distractors.push_back({pinned, to, "Moving the " + name(pinnedType) + " off the " + file +
                                                 "-file would expose your king to the " + name(attackerType) + " on " +
                                                 sq(attacker) + " — that is illegal, so the board will not let you."});
    }
    if (p.distractors.empty()) return std::nullopt;
    p.goal = "Your " + name(pinnedType) + " on " + sq(pinned) + " looks free — but is it? Find a legal move.";
    p.intro += " Notice the black " + name(attackerType) + " on " + sq(attacker) + " staring down the " + file +
               "-file at your king.";
    return p;
}

// ---- random tactical generators -------------------------------------------------------------

Square addWhitePiece(Position& pos, PieceType t, const Random& random) {
    // When no square is found, the board stays as it was and NoSquare is returned.
    const Square s = randomEmpty(pos, random);
    if (s != NoSquare) pos.setPiece(s, {W, t});
    return s;
}

// Empty squares the piece on `from` could move to (pieces of either side ignored as targets).
std::vector<Square> emptyReach(const Position& pos, Square from) {
    std::vector<Square> out;
    const Piece piece = pos.pieceAt(from);
    // The attack set includes the first piece met on each line, so the occupied squares are masked
    // out. For a pawn this would give diagonals, but the callers place only other pieces.
    Bitboard b = attacksOf(piece.type(), piece.color(), from, pos.occupied()) & ~pos.occupied();
    while (b) out.push_back(popLsb(b));
    return out;
}

// An empty list gives NoSquare, so callers can chain it with a list builder and test the result
// once.
Square pickFrom(const std::vector<Square>& squares, const Random& random) {
    return squares.empty() ? NoSquare : squares[static_cast<std::size_t>(randomIndex(random, static_cast<int>(squares.size())))];
}

std::optional<Candidate> hanging(const Random& random) {
    Candidate c;
    c.theme = Theme::Hanging;
    Position& pos = c.position;
    if (!placeKings(pos, random)) return std::nullopt;
    const PieceType t = randomPiece(random, false);
    const Square s = addWhitePiece(pos, t, random);
    if (s == NoSquare) return std::nullopt;
    std::vector<PieceType> prey;
    // The victim is worth at least as much as the hunter. The list cannot be empty, because the
    // hunter's own kind is among the four and equals itself.
    for (PieceType v : {PieceType::Knight, PieceType::Bishop, PieceType::Rook, PieceType::Queen}) {
        if (pieceValue(v) >= pieceValue(t)) prey.push_back(v);
    }
    const PieceType victim = prey[static_cast<std::size_t>(randomIndex(random, static_cast<int>(prey.size())))];
    std::vector<Square> free;
    for (Square r : emptyReach(pos, s)) {
        Position trial = pos;
        trial.setPiece(r, {B, victim});
        // The only other black piece so far is the king, so this keeps the victim away from
        // squares it protects.
        if (attackersTo(trial, r, B) == 0) free.push_back(r);
    }
    const Square v = pickFrom(free, random);
    if (v == NoSquare) return std::nullopt;
    pos.setPiece(v, {B, victim});
    c.intended.push_back({s, v});
    // A second, defended piece as the tempting wrong capture.
    const PieceType second = pick(random, {PieceType::Knight, PieceType::Bishop, PieceType::Rook, PieceType::Queen});
    const Square v2 = pickFrom(emptyReach(pos, s), random);
    // A piece on the top row has no row above it for a guard, so no second piece is set there.
    if (v2 != NoSquare && rowOf(v2) >= 1) {
        pos.setPiece(v2, {B, second});
        std::vector<Square> guards;
        for (int dc : {-1, 1}) {
            const int col = colOf(v2) + dc;
            // The guard goes one row above and one file to the side, the place from which a black
            // pawn protects. The square may be off the board at this point; the column test below
            // comes first and keeps it from being read.
            const Square g = makeSquare(rowOf(v2) - 1, col);
            if (col >= 0 && col < 8 && pos.pieceAt(g).isEmpty()) guards.push_back(g);
        }
        const Square g = pickFrom(guards, random);
        bool kept = false;
        if (g != NoSquare) {
            PieceType guard = pick(random, {PieceType::Pawn, PieceType::Knight, PieceType::Bishop});
            if (guard == PieceType::Pawn && rowOf(g) == 0) guard = PieceType::Bishop;
            pos.setPiece(g, {B, guard});
            const Bitboard defenders = attackersTo(pos, v2, B);
            // A guard does not protect merely by standing there: a knight diagonally next to the
            // piece does not. The pair is kept only if something defends the decoy and the real
            // victim is still undefended.
            if (defenders && attackersTo(pos, v, B) == 0) {
                // The text should name a real defender: the new guard if it is one, otherwise the
                // lowest square in the defender set, which may be the king's.
                const Square d = (defenders & bitOf(g)) ? g : lsb(defenders);
                c.distractors.push_back({s, v2, "The " + name(second) + " on " + sq(v2) + " is defended by the " +
                                                    name(pos.pieceAt(d).type()) + " on " + sq(d) +
                                                    " — you would be recaptured. Find the piece that nothing protects."});
                kept = true;
            } else {
                pos.clearSquare(g);
            }
        }
        // A decoy without a defender would be a second correct capture, so it is taken off again.
        if (!kept) pos.clearSquare(v2);
    }
    if (attackersTo(pos, v, B) != 0) return std::nullopt;
    return c;
}

// Sets a knight or queen, goes through its moves in random order, and tries to place two black
// pieces that it attacks from the new square. The first arrangement that withstands each black
// reply is returned.
std::optional<Candidate> fork(const Random& random) {
    Candidate c;
    c.theme = Theme::Fork;
    Position& pos = c.position;
    if (!placeKings(pos, random)) return std::nullopt;
    const PieceType t = random() < 0.7 ? PieceType::Knight : PieceType::Queen;
    const Square s = addWhitePiece(pos, t, random);
    if (s == NoSquare) return std::nullopt;
    const std::vector<Square> moves = emptyReach(pos, s);
    std::vector<Square> order = moves;
    // Shuffles by swapping each entry, from the last down, with a random one at or before it, so
    // the list order does not favour particular squares.
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i)
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(randomIndex(random, i + 1))]);
    for (Square f : order) {
        Position trial = pos;
        trial.clearSquare(s);
        trial.setPiece(f, {W, t});
        Bitboard hits = attacksOf(t, W, f, trial.occupied()) & ~trial.occupied();
        // Targets that the piece does not already attack from where it stands (that would be no fork).
        hits &= ~attacksOf(t, W, s, pos.occupied());
        std::vector<Square> empties;
        while (hits) empties.push_back(popLsb(hits));
        if (empties.size() < 2) continue;
        const Square a = pickFrom(empties, random);
        Square b = NoSquare;
        // Draws again up to eight times to get a square different from the first; the loop below
        // skips this landing square if that fails.
        for (int tries = 0; tries < 8 && (b == NoSquare || b == a); ++tries) b = pickFrom(empties, random);
        if (b == NoSquare || b == a) continue;
        Position full = pos;
        full.setPiece(a, {B, pick(random, {PieceType::Rook, PieceType::Queen})});
        full.setPiece(b, {B, pick(random, {PieceType::Rook, PieceType::Knight, PieceType::Bishop})});
        if (attackersTo(full, f, B) != 0) continue;  // the fork square must be safe
        // Only a fork that really wins: whatever black answers (a check too), one of the two
        // targets can still be taken for less than it is worth or for free.
        const auto forkMove = legalPair(full, s, f);
        if (!forkMove) continue;
        const Position forked = applyMove(full, *forkMove);
        // Starts as false when black has no legal reply, because the loop would then have nothing
        // to examine and would let mate or stalemate pass as a fork.
        bool wins = !legalMoves(forked).empty();
        for (Move r : legalMoves(forked)) {
            const Position next = applyMove(forked, r);
            bool gain = false;
            for (Square target : {a, b}) {
                // The reply may have moved the target away or put a different piece there; only a
                // black piece still standing on the square counts.
                if (next.pieceAt(target).color() != B || next.pieceAt(target).isEmpty()) continue;
                const auto take = legalPair(next, f, target);
                // This also covers a forking piece that was captured, and a check that must be
                // answered first: the capture is then not legal.
                if (!take) continue;
                const Position taken = applyMove(next, *take);
                // A knight taking a defended rook still gains, as the rook is worth more; a queen
                // taking a defended rook does not, unless the square is no longer attacked.
                if (!isSquareAttacked(taken, target, B) || pieceValue(next.pieceAt(target).type()) > pieceValue(t)) gain = true;
            }
            if (!gain) {
                wins = false;
                break;
            }
        }
        if (!wins) continue;
        c.position = full;
        c.intended.push_back({s, f});
        for (Move m : legalMovesFrom(full, s)) {
            if (!full.pieceAt(m.to()).isEmpty()) {
                c.distractors.push_back({s, m.to(), "Taking one piece straight away wins material, but the fork wins more — "
                                                    "one move that attacks BOTH " + sq(a) + " and " + sq(b) +
                                                    " means black can only rescue one."});
                break;
            }
        }
        return c;
    }
    return std::nullopt;
}

// Puts a black pawn within reach of the white piece and a second pawn behind it as its guard. Only
// the trap is named and no move is intended, so checkCandidate takes the good moves from its own
// search.
std::optional<Candidate> badCapture(const Random& random) {
    Candidate c;
    c.theme = Theme::BadCapture;
    Position& pos = c.position;
    if (!placeKings(pos, random)) return std::nullopt;
    const PieceType t = randomPiece(random, false);
    const Square s = addWhitePiece(pos, t, random);
    if (s == NoSquare) return std::nullopt;
    std::vector<Square> spots;
    for (Square r : emptyReach(pos, s)) {
        // Rows 2 to 6 leave the guard one row higher on rows 1 to 5, so neither pawn ends up on
        // the first or last rank.
        if (rowOf(r) >= 2 && rowOf(r) <= 6) spots.push_back(r);
    }
    const Square target = pickFrom(spots, random);
    if (target == NoSquare) return std::nullopt;
    pos.setPiece(target, {B, PieceType::Pawn});
    std::vector<Square> guards;
    for (int dc : {-1, 1}) {
        const int col = colOf(target) + dc;
        const Square g = makeSquare(rowOf(target) - 1, col);
        if (col >= 0 && col < 8 && pos.pieceAt(g).isEmpty()) guards.push_back(g);
    }
    const Square g = pickFrom(guards, random);
    if (g == NoSquare) return std::nullopt;
    pos.setPiece(g, {B, PieceType::Pawn});
    c.trap = SquarePair{s, target};
    // The text is made from the piece drawn: for a knight it says that 1 point is won and 3 are
    // lost.
    c.distractors.push_back({s, target, "The pawn on " + sq(g) + " guards " + sq(target) + ". You would win 1 point and lose your " +
                                            name(t) + " — " + wholePoints(t) +
                                            " points. Count the defenders before every capture."});
    return c;
}

// Requires at least one check from a square black does not attack, and collects up to two checks
// from attacked squares as wrong answers. The first of these becomes the trap, which
// checkCandidate accepts only if it costs enough.
std::optional<Candidate> giveCheck(const Random& random) {
    Candidate c;
    c.theme = Theme::GiveCheck;
    Position& pos = c.position;
    if (!placeKings(pos, random)) return std::nullopt;
    const PieceType t = pick(random, {PieceType::Rook, PieceType::Queen, PieceType::Bishop, PieceType::Knight});
    const Square s = addWhitePiece(pos, t, random);
    if (s == NoSquare) return std::nullopt;
    bool safe = false;
    int unsafe = 0;
    for (Move m : legalMovesFrom(pos, s)) {
        const Position after = applyMove(pos, m);
        if (!inCheck(after)) continue;
        if (!isSquareAttacked(after, m.to(), B)) {
            safe = true;
        } else if (unsafe < 2) {
            c.distractors.push_back({s, m.to(), "That is check, but " + sq(m.to()) + " is attacked — black just captures your " +
                                                    name(t) + " and you have given away " + wholePoints(t) +
                                                    " points for nothing."});
            if (unsafe == 0) c.trap = SquarePair{s, m.to()};
            ++unsafe;
        }
    }
    if (!safe) return std::nullopt;
    return c;
}

// Places the black king last, unlike the other tactical builders: for each move of the white piece
// it looks for a square where the king would be in check with a rook or queen directly behind it.
std::optional<Candidate> skewer(const Random& random) {
    Candidate c;
    c.theme = Theme::Skewer;
    Position& pos = c.position;
    const Square wk = randomEmpty(pos, random, [](Square s) { return rankOf(s) <= 2; });
    if (wk == NoSquare) return std::nullopt;
    pos.setPiece(wk, {W, PieceType::King});
    const PieceType t = pick(random, {PieceType::Rook, PieceType::Bishop, PieceType::Queen});
    const Square s = addWhitePiece(pos, t, random);
    if (s == NoSquare) return std::nullopt;
    std::vector<Square> reach = emptyReach(pos, s);
    for (int i = static_cast<int>(reach.size()) - 1; i > 0; --i)
        std::swap(reach[static_cast<std::size_t>(i)], reach[static_cast<std::size_t>(randomIndex(random, i + 1))]);
    for (Square to : reach) {
        Position moved = pos;
        moved.clearSquare(s);
        moved.setPiece(to, {W, t});
        Bitboard hits = attacksOf(t, W, to, moved.occupied()) & ~moved.occupied();
        std::vector<Square> kings;
        while (hits) kings.push_back(popLsb(hits));
        const Square a = pickFrom(kings, random);
        if (a == NoSquare || distance(a, wk) <= 2) continue;
        // The signs give the step from the checking piece to the king, and one more step gives the
        // square behind. From e2 to e6 the row step is -1 and the column step 0, so the prize
        // stands on e7.
        const int dr = (rowOf(a) > rowOf(to)) - (rowOf(a) < rowOf(to));
        const int dc = (colOf(a) > colOf(to)) - (colOf(a) < colOf(to));
        const int br = rowOf(a) + dr, bc = colOf(a) + dc;
        if (br < 0 || br > 7 || bc < 0 || bc > 7) continue;
        const Square behind = makeSquare(br, bc);
        // The start square still holds the white piece in the full position, so the prize cannot
        // be put there.
        if (!pos.pieceAt(behind).isEmpty() || behind == s) continue;
        Position full = pos;
        full.setPiece(a, {B, PieceType::King});
        full.setPiece(behind, {B, pick(random, {PieceType::Queen, PieceType::Rook})});
        const auto m = legalPair(full, s, to);
        if (!m) continue;
        const Position after = applyMove(full, *m);
        // The move must give check, and the checking piece must not be open to capture, not even
        // by the king it checks.
        if (!inCheck(after) || isSquareAttacked(after, to, B)) continue;
        // Only a skewer that really wins: whatever black answers, the piece behind falls for
        // less than it is worth (a king standing next to it would otherwise just take back).
        bool wins = true;
        for (Move r : legalMoves(after)) {
            Position next = applyMove(after, r);
            const auto take = legalPair(next, to, behind);
            // Fails when a reply blocks the line or moves the prize away, because the capture is
            // then no longer legal.
            if (!take) {
                wins = false;
                break;
            }
            const Position taken = applyMove(next, *take);
            // Being retaken is acceptable only when the prize is worth more: a rook taking a queen
            // next to the king still wins, a queen taking a rook there does not.
            if (isSquareAttacked(taken, behind, B) && pieceValue(full.pieceAt(behind).type()) <= pieceValue(t)) {
                wins = false;
                break;
            }
        }
        if (!wins) continue;
        c.position = full;
        c.intended.push_back({s, to});
        // The natural wrong idea: attack the prize head-on without a check.
        for (Move q : legalMovesFrom(full, s)) {
            const Position a2 = applyMove(full, q);
            if (!inCheck(a2) && (attacksOf(t, W, q.to(), a2.occupied()) & bitOf(behind))) {
                c.distractors.push_back({s, q.to(), "You cannot capture the king — instead, check it along the line so it must "
                                                    "step aside and the piece behind it is left hanging."});
                break;
            }
        }
        return c;
    }
    return std::nullopt;
}

// Places the black king on the edge near a corner, where it has few flight squares, adds one to
// three other pieces around a white king in the middle, and then counts what the legal moves
// achieve.
std::optional<Candidate> mateInOne(const Random& random) {
    Candidate c;
    c.theme = Theme::MateInOne;
    Position& pos = c.position;
    const Square bk = makeSquare(random() < 0.5 ? 0 : 7, pick(random, {0, 1, 6, 7}));
    pos.setPiece(bk, {B, PieceType::King});
    const Square wk = randomEmpty(pos, random, [&](Square s) { return rowOf(s) >= 3 && rowOf(s) <= 5 && distance(s, bk) > 2; });
    if (wk == NoSquare) return std::nullopt;
    pos.setPiece(wk, {W, PieceType::King});
    const PieceType heavy = random() < 0.6 ? PieceType::Queen : PieceType::Rook;
    const Square h = randomEmpty(pos, random, [&](Square s) { return distance(s, bk) > 1; });
    if (h == NoSquare) return std::nullopt;
    pos.setPiece(h, {W, heavy});
    // The extra piece is optional, so a failed placement is ignored.
    if (random() < 0.5) addWhitePiece(pos, pick(random, {PieceType::Rook, PieceType::Bishop, PieceType::Knight}), random);
    if (random() < 0.5) {
        // The pawn goes on the square next to the king towards the middle of the board, where it
        // takes away one of the king's own flight squares.
        const int row = rowOf(bk) == 0 ? 1 : 6;
        const Square pawn = makeSquare(row, colOf(bk));
        if (pos.pieceAt(pawn).isEmpty()) pos.setPiece(pawn, {B, PieceType::Pawn});
    }
    int mates = 0, checks = 0;
    for (Move m : legalMoves(pos)) {
        const Position after = applyMove(pos, m);
        if (!inCheck(after)) continue;
        if (status(after) == Status::Checkmate) {
            ++mates;
            continue;
        }
        // Skips rather than stops, because the mates among the remaining moves still have to be
        // counted.
        if (checks >= 2) continue;
        const MoveList replies = legalMoves(after);
        std::string reason = "That is check, but the king still has a way out. Mate means no escape, no block and no capture.";
        if (!replies.empty()) {
            Move escape = replies[0];
            // Prefers a king move as the escape to explain; if there is none, the first reply, a
            // block or a capture, is named with its own piece.
            for (Move r : replies) {
                if (after.pieceAt(r.from()).type() == PieceType::King) {
                    escape = r;
                    break;
                }
            }
            reason = "That is check, but not mate — black escapes with the " + name(after.pieceAt(escape.from()).type()) +
                     " to " + sq(escape.to()) + ". Cover every flight square first.";
        }
        c.distractors.push_back({m.from(), m.to(), reason});
        ++checks;
    }
    // Uses the same limit of two mates as checkCandidate, which counts again because noise pieces
    // can add or remove a mate.
    if (mates < 1 || mates > 2) return std::nullopt;
    return c;
}

// Looks for the side to move in the given position and stops at the first mating move.
bool hasMateInOne(const Position& pos) {
    for (Move m : legalMoves(pos)) {
        if (givesMate(pos, m)) return true;
    }
    return false;
}

}  // namespace

// The list must match the cases of generateBasics. pickPuzzleForTheme uses no other source for a
// theme named here, so one without a builder would use up its attempts and end in the fallback.
bool hasProceduralGenerator(Theme theme) {
    switch (theme) {
        case Theme::BoardCoords:
        case Theme::PieceReach:
        case Theme::BlockedPath:
        case Theme::PawnRules:
        case Theme::Promotion:
        case Theme::Castling:
        case Theme::EnPassant:
        case Theme::IllegalMove:
        case Theme::Movement:
        case Theme::Capture: return true;
        default: return false;
    }
}

// Must agree with generateTactical. Unlike the themes above, these may also have templates, and
// then both sources are used.
bool hasRandomGenerator(Theme theme) {
    switch (theme) {
        case Theme::Hanging:
        case Theme::Fork:
        case Theme::BadCapture:
        case Theme::GiveCheck:
        case Theme::Skewer:
        case Theme::MateInOne: return true;
        default: return false;
    }
}

std::optional<Puzzle> generateBasics(Theme theme, const Random& random) {
    switch (theme) {
        case Theme::BoardCoords: return boardCoords(random);
        case Theme::PieceReach: return pieceReach(random);
        case Theme::Movement: return movement(random);
        case Theme::Capture: return capture(random);
        case Theme::BlockedPath: return blockedPath(random);
        case Theme::PawnRules: return pawnRules(random);
        case Theme::Promotion: return promotion(random);
        case Theme::Castling: return castling(random);
        case Theme::EnPassant: return enPassant(random);
        case Theme::IllegalMove: return illegalMove(random);
        default: return std::nullopt;
    }
}

// The result is only a proposal: nothing here has scored the moves, so it must pass checkCandidate
// before it is shown.
std::optional<Candidate> generateTactical(Theme theme, const Random& random) {
    std::optional<Candidate> c;
    switch (theme) {
        case Theme::Hanging: c = hanging(random); break;
        case Theme::Fork: c = fork(random); break;
        case Theme::BadCapture: c = badCapture(random); break;
        case Theme::GiveCheck: c = giveCheck(random); break;
        case Theme::Skewer: c = skewer(random); break;
        case Theme::MateInOne: c = mateInOne(random); break;
        default: return std::nullopt;
    }
    if (c) c->source = "generator";
    return c;
}

// Sets up the ladder mate: with the black king on e8 and rooks on a6 and b5, Rb7 shuts rank 7, and
// Ra8 mates after Kd8 or Kf8. The result is proved here by trying the replies and does not go
// through checkCandidate.
std::optional<Puzzle> generateMateInTwo(bool withPawn, const Random& random) {
    Puzzle p = basePuzzle(Theme::MateInTwo, Acceptance::MateLine);
    Position& pos = p.position;
    const int kingCol = randomInt(random, 2, 5);
    pos.setPiece(makeSquare(0, kingCol), {B, PieceType::King});
    std::vector<int> files;
    for (int f = 0; f < 8; ++f) {
        if (f != kingCol) files.push_back(f);
    }
    const int i = randomIndex(random, static_cast<int>(files.size()));
    const int rookCol = files[static_cast<std::size_t>(i)];
    // Removing the first file before the second draw gives the two heavy pieces different files,
    // and the king's file was never in the list. So neither of them starts with a check along a
    // file.
    files.erase(files.begin() + i);
    const int otherCol = files[static_cast<std::size_t>(randomIndex(random, static_cast<int>(files.size())))];
    pos.setPiece(makeSquare(2, rookCol), {W, PieceType::Rook});
    pos.setPiece(makeSquare(3, otherCol), {W, random() < 0.4 ? PieceType::Queen : PieceType::Rook});
    pos.setPiece(makeSquare(7, 6), {W, PieceType::King});
    pos.setPiece(makeSquare(6, 6), {W, PieceType::Pawn});
    pos.setPiece(makeSquare(6, 7), {W, PieceType::Pawn});
    if (withPawn && random() < 0.6) {
        const Square s = randomEmpty(pos, random, [](Square q) { return rankOf(q) == 4; });
        if (s != NoSquare) pos.setPiece(s, {B, PieceType::Pawn});
    }
    // A mate in one would make the two-move task pointless, so such boards are dropped.
    if (!kingsSafe(pos) || hasMateInOne(pos)) return std::nullopt;
    for (Move m : legalMoves(pos)) {
        const PieceType t = pos.pieceAt(m.from()).type();
        // Only rook and queen moves to rank 7 are tried as the first step. Other ways to mate in
        // two are not searched for and do not become solutions.
        if ((t != PieceType::Rook && t != PieceType::Queen) || rankOf(m.to()) != 7) continue;
        const Position after = applyMove(pos, m);
        const MoveList replies = legalMoves(after);
        if (replies.empty()) continue;  // mate or stalemate at once
        bool forced = true;
        for (Move r : replies) {
            // One reply without a mate after it is enough to refuse this first move.
            if (!hasMateInOne(applyMove(after, r))) {
                forced = false;
                break;
            }
        }
        if (forced) p.solutions.push_back(m);
    }
    if (p.solutions.empty()) return std::nullopt;
    return p;
}

// A fixed board that cannot fail, which makes it the last resort. From d4 the queen reaches the
// stars on d8, h8 and h4 one after another, each in a single straight move.
Puzzle queenTour() {
    Puzzle p = basePuzzle(Theme::Movement, Acceptance::Stars);
    p.position.setPiece(makeSquare(4, 3), {W, PieceType::Queen});
    p.stars = {makeSquare(0, 3), makeSquare(0, 7), makeSquare(4, 7)};
    p.title = "Queen tour";
    p.goal = "Guide your queen to collect every star.";
    p.intro = std::string(pieceDescription(PieceType::Queen));
    p.fallback = true;
    p.source = "fallback";
    return p;
}

// Tries the sources in a fixed order: basic builder, mate in two, random tactics, then templates.
// It does not return empty-handed, so the caller must read the report to learn whether the puzzle
// is the wanted one, a fallback or the result of a cancel.
Puzzle pickPuzzleForTheme(Theme theme, int noiseMin, int noiseMax, const Random& random, const CancelFlag* cancel,
                          PickReport* report) {
    PickReport local;
    // Writing through the reference works whether or not the caller wants a report, and the reset
    // below clears values from an earlier call.
    PickReport& r = report ? *report : local;
    r = PickReport{};
    r.theme = theme;
    auto isCancelled = [&] { return cancel && cancel->load(std::memory_order_relaxed); };
    const std::vector<int> templates = templatesOf(theme);
    for (int attempt = 1; attempt <= 40; ++attempt) {
        if (isCancelled()) {
            r.cancelled = true;
            // Returned at once without further random work. The report says cancelled and not
            // fallback, although the puzzle itself is marked as a fallback.
            return queenTour();
        }
        r.attempts = attempt;
        if (hasProceduralGenerator(theme)) {
            if (auto p = generateBasics(theme, random)) return *p;
            continue;
        }
        CheckOptions options;
        // The second half of the attempts runs without noise, because extra pieces often break the
        // clear gap between moves that the check demands.
        if (attempt <= 20) {
            options.noiseMin = noiseMin;
            options.noiseMax = noiseMax;
        }
        if (theme == Theme::MateInTwo) {
            // The noise setting only decides whether a black pawn may appear, so from attempt 21
            // on there is none.
            if (auto p = generateMateInTwo(options.noiseMax > 0, random)) return *p;
            continue;
        }
        // A theme with both sources uses the generator in about 60 percent of the attempts;
        // without templates it always does.
        if (hasRandomGenerator(theme) && (templates.empty() || random() < 0.6)) {
            // Random candidates fail often, so one attempt tries up to twelve of them.
            for (int i = 0; i < 12; ++i) {
                // Leaves only the inner loop; the flag is then handled at the start of the next
                // attempt, or after the loop if this was the last one.
                if (isCancelled()) break;
                const auto candidate = generateTactical(theme, random);
                if (!candidate) continue;
                if (auto checked = checkCandidate(*candidate, options, random, cancel)) return *checked.puzzle;
            }
            continue;
        }
        if (templates.empty()) continue;
        const int index = templates[static_cast<std::size_t>(randomIndex(random, static_cast<int>(templates.size())))];
        if (auto checked = checkCandidate(templateCandidate(index), options, random, cancel)) return *checked.puzzle;
    }
    // Covers a flag raised during the final attempt, which would otherwise be reported as an
    // ordinary fallback.
    if (isCancelled()) {
        r.cancelled = true;
        return queenTour();
    }
    r.fallback = true;
    // The puzzle now has the movement theme, while the report keeps the theme that was asked for.
    // If the walk fails as well, the fixed tour follows.
    if (auto p = generateBasics(Theme::Movement, random)) {
        p->fallback = true;
        p->source = "fallback";
        return *p;
    }
    return queenTour();
}

// The level must list at least one theme, since an entry is read without a test. The theme is
// drawn once, so all of the attempts are spent on it.
Puzzle pickPuzzle(const LevelInfo& level, const Random& random, const CancelFlag* cancel, PickReport* report) {
    const Theme theme = level.themes[static_cast<std::size_t>(randomIndex(random, static_cast<int>(level.themes.size())))];
    return pickPuzzleForTheme(theme, level.noiseMin, level.noiseMax, random, cancel, report);
}

}  // namespace quorvy::chess::academy
