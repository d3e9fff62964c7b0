/*
 * Carries one puzzle from the learner's taps to a verdict. tap() answers the quizzes itself; in
 * the other kinds one tap selects a white piece, a later one forms a move, and playMove() judges
 * it by the puzzle's acceptance kind. Results can name a next step, which the caller has to carry
 * out: a reset or Black's reply does not happen by itself. Mate lines run through stage_ 0, 1 and
 * 2, with blackDefends() required between White's two moves. The functions at the end turn stored
 * progress into open levels.
 */
#include "games/board/chess/academy_play.h"

#include <algorithm>

namespace quorvy::chess::academy {
namespace {

CoachMessage message(Tone tone, std::string title, std::string body) {
    CoachMessage m;
    m.tone = tone;
    m.title = std::move(title);
    m.body = std::move(body);
    return m;
}

TapResult reply(Tone tone, std::string title, std::string body, std::string sound, Next next = Next::Nothing) {
    TapResult r;
    r.message = message(tone, std::move(title), std::move(body));
    r.sound = std::move(sound);
    r.next = next;
    return r;
}

TapResult solved(std::string success) {
    TapResult r;
    r.next = Next::Solved;
    r.success = std::move(success);
    return r;
}

bool contains(const std::vector<Square>& v, Square s) { return std::find(v.begin(), v.end(), s) != v.end(); }

bool containsMove(const std::vector<Move>& v, Move m) { return std::find(v.begin(), v.end(), m) != v.end(); }

// The pointer goes into the puzzle's own list and is null when the pair has no entry; the first
// match wins.
const Distractor* distractorFor(const Puzzle& p, Square from, Square to) {
    for (const Distractor& d : p.distractors) {
        if (d.from == from && d.to == to) return &d;
    }
    return nullptr;
}

std::string withHint(const std::string& text, const Puzzle& p) { return text + " " + p.missHint; }

}  // namespace

// Members are initialised in declaration order, so puzzle_ has to be declared before position_ and
// stars_, which copy from it. Those two change during play, while puzzle_ keeps the starting
// state.
PuzzlePlay::PuzzlePlay(Puzzle puzzle) : puzzle_(std::move(puzzle)), position_(puzzle_.position), stars_(puzzle_.stars) {
    position_.setSideToMove(Color::White);
}

// Several moves can share a destination, as promotion choices do, so squares are collected without
// repeats.
std::vector<Square> PuzzlePlay::targets() const {
    std::vector<Square> out;
    if (selected_ == NoSquare) return out;
    for (Move m : legalMovesFrom(position_, selected_)) {
        if (!contains(out, m.to())) out.push_back(m.to());
    }
    return out;
}

// Leaves out distractors that are legal at the moment, since targets() covers those; what remains
// are moves the rules forbid.
std::vector<Square> PuzzlePlay::temptingSquares() const {
    std::vector<Square> out;
    if (selected_ == NoSquare) return out;
    for (const Distractor& d : puzzle_.distractors) {
        if (d.from == selected_ && !legalPair(position_, d.from, d.to) && !contains(out, d.to)) out.push_back(d.to);
    }
    return out;
}

// In a reach quiz the targets are the answers, so marking them would give the puzzle away.
std::vector<Square> PuzzlePlay::goalSquares() const {
    if (puzzle_.kind == Acceptance::SquareQuiz || puzzle_.kind == Acceptance::ReachQuiz) return {};
    return puzzle_.targets;
}

// Hands the turn straight back to White, so a star or capture puzzle can take several moves in a
// row. The en passant square is cleared because it would belong to a black reply that is skipped
// here. The old position is saved first for undoLastMove().
void PuzzlePlay::apply(Move move) {
    beforeLast_ = position_;
    lastMove_ = move;
    position_ = applyMove(position_, move);
    position_.setSideToMove(Color::White);
    position_.setEpSquare(NoSquare);
    selected_ = NoSquare;
}

// Goes back one move at most: the saved position is used up, so a second call leaves the board as
// it is.
void PuzzlePlay::undoLastMove() {
    if (beforeLast_) position_ = *beforeLast_;
    beforeLast_.reset();
    lastMove_.reset();
    selected_ = NoSquare;
    // Stage 2 is kept, so after a failed mating try the learner returns to the position after
    // Black's reply, not to the start.
    if (stage_ == 1) stage_ = 0;
}

TapResult PuzzlePlay::tap(Square square) {
    if (!isValidSquare(square)) return {};
    const Puzzle& p = puzzle_;
    if (p.kind == Acceptance::SquareQuiz) {
        if (p.quizAnswer && square == *p.quizAnswer) return solved(p.success);
        return reply(Tone::Warn, "Not that one",
                     "You tapped " + squareName(square) + ". " + p.missHint +
                         " Remember: the letter is the column, the number is the row.",
                     "tick");
    }
    if (p.kind == Acceptance::ReachQuiz) {
        if (!position_.pieceAt(square).isEmpty()) return {};  // the piece itself
        // A repeated pick must not be stored twice, because the count below subtracts picks from
        // targets: with 8 targets and 3 picks, 5 are left.
        if (contains(picks_, square)) return {};
        if (contains(p.targets, square)) {
            picks_.push_back(square);
            const int left = static_cast<int>(p.targets.size() - picks_.size());
            if (left == 0) return solved(p.success);
            return reply(Tone::Praise, "Correct! ⭐", squareName(square) + " is reachable. " + std::to_string(left) + " to go.",
                         "match");
        }
        return reply(Tone::Warn, "Not reachable",
                     "The piece cannot legally land on " + squareName(square) + ". " + p.missHint, "tick");
    }

    // Every other kind moves pieces: select a white piece, then tap a target.
    const Piece piece = position_.pieceAt(square);
    // Legal moves come before distractors, so a distractor that is legal gets played and judged
    // later, while a forbidden one only shows its reason and drops the selection.
    if (selected_ != NoSquare && square != selected_) {
        if (auto m = legalPair(position_, selected_, square)) return playMove(*m);
        if (const Distractor* d = distractorFor(p, selected_, square)) {
            selected_ = NoSquare;
            return reply(Tone::Warn, "That move is not allowed", withHint(d->reason, p), "tick");
        }
    }
    if (!piece.isEmpty() && piece.color() == Color::White) {
        selected_ = square == selected_ ? NoSquare : square;
        return {};
    }
    selected_ = NoSquare;
    return {};
}

// Solutions are tested first, then distractors, then the trap, so a move listed twice takes the
// earliest verdict. Grading may yield nothing; the solved text then leaves out the bracket.
TapResult PuzzlePlay::judgeBest(const Position& before, Move move) {
    const Puzzle& p = puzzle_;
    const std::optional<MoveGrade> grade = gradeMove(before, move);
    const std::string explanation = grade ? grade->explanation : std::string();
    if (containsMove(p.solutions, move)) {
        std::string text = p.success;
        if (!explanation.empty()) text += " (" + describeMove(before, move) + " — " + explanation + ")";
        return solved(text);
    }
    if (const Distractor* d = distractorFor(p, move.from(), move.to()))
        return reply(Tone::Warn, "Tempting — but no! 🎣", withHint(d->reason, p), "tick", Next::Reset);
    if (p.trap && *p.trap == move)
        return reply(Tone::Warn, "That piece was bait! 🎣",
                     explanation + " " + p.missHint + " Let me reset the board — try a different idea.", "tick", Next::Reset);
    return reply(Tone::Warn, "Good try — not the strongest", withHint(explanation, p), "tick", Next::Reset);
}

TapResult PuzzlePlay::playMove(Move move) {
    const Puzzle& p = puzzle_;
    const Position before = position_;
    // Read from the position before the move, because the piece is gone afterwards. The square can
    // differ from the target: en passant from e5 to d6 takes the pawn on d5.
    const Square captured = capturedSquare(before, move);
    const PieceType capturedType = captured == NoSquare ? PieceType::None : before.pieceAt(captured).type();
    switch (p.kind) {
        case Acceptance::Stars: {
            apply(move);
            // Only the landing square counts; sliding over a star does not collect it.
            const auto it = std::find(stars_.begin(), stars_.end(), move.to());
            if (it != stars_.end()) {
                stars_.erase(it);
                if (stars_.empty()) return solved(p.success);
                return reply(Tone::Praise, "Star collected! ⭐", "Lovely! " + std::to_string(stars_.size()) + " more to go.",
                             "match");
            }
            return reply(Tone::Info, "Legal move!",
                         "Nicely done — now steer toward the star on " + squareName(stars_.front()) + ".", "slide");
        }
        case Acceptance::CaptureAll: {
            apply(move);
            if (capturedType == PieceType::None)
                return reply(Tone::Info, "Line it up", "Good move — now aim your next one at a black piece to capture it.",
                             "slide");
            if (position_.pieces(Color::Black) == 0) return solved(p.success);
            return reply(Tone::Praise, "Captured!",
                         "You took the " + std::string(pieceName(capturedType)) + " on " + squareName(captured) +
                             ". Keep hunting!",
                         "match");
        }
        case Acceptance::AnyLegal: {
            apply(move);
            std::string prefix;
            // Looks up the captured piece's square rather than the target, and comes before the
            // king test, so a king that takes its attacker gets the capture text.
            if (capturedType != PieceType::None && !attackerSquares(before, kingSquare(before, Color::White), Color::Black).empty() &&
                contains(attackerSquares(before, kingSquare(before, Color::White), Color::Black), captured))
                prefix = "You captured the attacker — the boldest escape of all!";
            else if (before.pieceAt(move.from()).type() == PieceType::King)
                prefix = "You stepped your king out of the line of fire.";
            else
                prefix = "You blocked the check with a loyal defender — a perfect shield!";
            return solved(prefix + " " + p.success);
        }
        case Acceptance::Best: {
            TapResult r = judgeBest(before, move);
            apply(move);
            return r;
        }
        case Acceptance::SingleSquare: {
            apply(move);
            if (containsMove(p.solutions, move)) return solved(p.success);
            if (const Distractor* d = distractorFor(p, move.from(), move.to()))
                return reply(Tone::Warn, "Not quite — here is why", withHint(d->reason, p), "tick", Next::Reset);
            return reply(Tone::Warn, "That is legal, but not the goal", withHint(p.goal, p), "tick", Next::Reset);
        }
        case Acceptance::MateLine: {
            if (stage_ == 0) {
                const bool checks = givesCheck(before, move);
                apply(move);
                // Checked against the list, not calculated, so solutions has to hold every first
                // move that should count.
                if (containsMove(p.solutions, move)) {
                    stage_ = 1;
                    return reply(Tone::Praise, "Perfect — the net tightens!",
                                 "Every black reply still loses. Watch the defense, then deliver mate!", "tick",
                                 Next::BlackReplies);
                }
                return reply(Tone::Warn, "Not forcing enough",
                             withHint(checks ? "That gives check, but the king can wriggle free — the mate is not forced."
                                             : "That does not trap the king. Your first move must leave black NO escape plan.",
                                      p),
                             "tick", Next::Reset);
            }
            if (stage_ == 2) {
                // Calculated rather than looked up, because the mating move depends on Black's
                // reply; any mate is accepted.
                const bool mates = givesMate(before, move);
                const std::string text = describeMove(before, move);
                apply(move);
                if (mates) return solved(p.success);
                return reply(Tone::Warn, "The king slips away!", "After " + text + " the king survives. " + p.missHint, "tick",
                             Next::Reset);
            }
            // Stage 1 waits for blackDefends(); a move tried meanwhile is not played.
            return {};
        }
        default: return {};
    }
}

// Does nothing outside stage 1. If no move is chosen, board and stage stay unchanged and the call
// can be repeated.
TapResult PuzzlePlay::blackDefends(const Random& random, const CancelFlag* cancel) {
    if (stage_ != 1) return {};
    Position black = position_;
    black.setSideToMove(Color::Black);
    const auto move = chooseMove(black, Level::Medium, random, cancel);
    if (!move) return {};
    const std::string text = describeMove(black, *move);
    position_ = applyMove(black, *move);
    position_.setSideToMove(Color::White);
    // Without a saved position, undoLastMove() cannot take back White's first move from beneath
    // Black's reply.
    beforeLast_.reset();
    lastMove_ = *move;
    stage_ = 2;
    return reply(Tone::Info, "Black defends", "Black played " + text + ". Now finish it — mate in one!", "slide");
}

// Tries the most specific help first: quiz answers, the next star, the mating move, then a listed
// solution. After that it asks findHint(), and the puzzle's miss hint is the last resort.
PuzzleHint PuzzlePlay::hint(const Random& random, const CancelFlag* cancel) const {
    const Puzzle& p = puzzle_;
    auto make = [](std::string body, std::vector<Square> marks) {
        return PuzzleHint{message(Tone::Hint, "Hint 💡", std::move(body)), std::move(marks)};
    };
    if (p.kind == Acceptance::SquareQuiz && p.quizAnswer) {
        const std::string n = squareName(*p.quizAnswer);
        return make("Start at the bottom edge and find file \"" + n.substr(0, 1) + "\", then count up to rank " + n.substr(1, 1) +
                        ".",
                    {});
    }
    if (p.kind == Acceptance::ReachQuiz) {
        for (Square t : p.targets) {
            if (!contains(picks_, t)) return make("One you have not found yet is " + squareName(t) + ".", {t});
        }
    }
    if (p.kind == Acceptance::Stars && !stars_.empty())
        return make("Head for the star on " + squareName(stars_.front()) + ". Trace the piece's path in your mind first.",
                    {stars_.front()});
    if (p.kind == Acceptance::MateLine && stage_ == 2) {
        for (Move m : legalMoves(position_)) {
            if (givesMate(position_, m))
                return make("Finish with " + describeMove(position_, m) + " — I have marked it on the board.", {m.from(), m.to()});
        }
    }
    // The board may have changed since the start, so solutions that are no longer legal are
    // dropped.
    std::vector<Move> playable;
    for (Move m : p.solutions) {
        if (isLegalMove(position_, m)) playable.push_back(m);
    }
    // A listed first move may still be legal at a later stage of a mate line, where it would
    // mislead.
    if (!playable.empty() && (p.kind != Acceptance::MateLine || stage_ == 0)) {
        const Move m = playable[static_cast<std::size_t>(randomIndex(random, static_cast<int>(playable.size())))];
        return make("Try " + describeMove(position_, m) + " — I have marked it on the board.", {m.from(), m.to()});
    }
    if (const auto h = findHint(position_, random, cancel))
        return make("Try " + describeMove(position_, h->move) + " — " + h->reason, {h->move.from(), h->move.to()});
    return make(p.missHint, {});
}

// Progress 0 opens level 1, 3 opens level 4, and 12 stays at 12.
int unlockedLevel(int progress) { return std::clamp(progress + 1, 1, LevelsPerTrack); }

int highestSelectable(const TrackInfo& track, int progress) {
    return track.freeBrowse ? LevelsPerTrack : unlockedLevel(progress);
}

// Free browsing lets the learner skip ahead, so progress grows by one step at most: clearing level
// 7 with progress 2 gives 3. Without it, the cleared level is itself the new progress.
int progressAfterClear(const TrackInfo& track, int level, int progress) {
    return track.freeBrowse ? std::min(level, progress + 1) : level;
}

// With progress 3, levels 1 to 3 show a tick and 4 its number; level 5 is locked, or shows 5 when
// browsing is free.
std::string levelMarker(const TrackInfo& track, int level, int progress) {
    const int unlocked = unlockedLevel(progress);
    if (!track.freeBrowse && level > unlocked) return "🔒";
    if (level < unlocked) return "✓";
    return std::to_string(level);
}

}  // namespace quorvy::chess::academy
