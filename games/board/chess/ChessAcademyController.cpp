/*
 * Runs a session of chess puzzles as a small state machine between a menu phase and a playing
 * phase. start() fixes the level and loadPuzzle() builds a puzzle on a worker, then showPuzzle()
 * wraps it in play_. Each tap goes through play_, whose TapResult is turned by handle() into
 * messages, sounds and a delayed next step, until solve() counts the puzzle and loads another. Two
 * flags gate input: loading_ while a puzzle is built and blocked_ while a delayed step is pending.
 * State changes are announced through the single changed signal.
 */
#include "games/board/chess/ChessAcademyController.h"

#include "app/core/Log.h"

#include <cmath>

namespace quorvy {

using namespace chess;
using namespace chess::academy;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Boxes the square numbers one by one in the given order, so QML receives a plain list; an empty
// vector gives an empty list.
QVariantList squares(const std::vector<Square>& list) {
    QVariantList out;
    for (Square s : list) out << s;
    return out;
}

// What a background build hands back.
struct Built {
    Puzzle puzzle;
    PickReport report;
};

}  // namespace

ChessAcademyController::ChessAcademyController(QObject* parent) : GameController(parent) {
    connect(this, &GameController::sessionChanged, this, &ChessAcademyController::changed);
    // bestText() depends on the track and the progress, so every changed signal also has to
    // refresh it; without this link it would go stale after a track switch.
    connect(this, &ChessAcademyController::changed, this, &GameController::bestTextChanged);
}

// An unknown id, the current track or a call outside the menu is ignored. The level choice and the
// visit's progress belong to one track, so both are dropped here; a kept visitProgress_ would
// count as progress on the new track.
void ChessAcademyController::setTrack(const QString& id) {
    const auto t = parseTrack(id.toStdString());
    if (!t || *t == track_ || !inPhase(QLatin1String("menu"))) return;
    track_ = *t;
    pick_.reset();
    visitProgress_ = 0;
    levelSolved_ = 0;
    sessionSolved_ = 0;
    emit changed();
}

void ChessAcademyController::setLevel(int level) {
    // Out-of-range levels are ignored rather than clamped, so the previous choice stays.
    if (!inPhase(QLatin1String("menu")) || level < 1 || level > highestSelectable(trackInfo(), progress())) return;
    pick_ = level;
    emit changed();
}

// The user's pick wins, otherwise the unlocked level is used. The clamp runs on every read because
// the limit depends on the track and its progress; it needs highest to be at least 1. With a pick
// of 5 and a highest level of 3, the result is 3.
int ChessAcademyController::currentLevel() const {
    const int highest = highestSelectable(trackInfo(), progress());
    return std::clamp(pick_.value_or(unlocked()), 1, highest);
}

int ChessAcademyController::progress() const {
    const auto best = bestFor(text(trackInfo().progressKey));
    // The best score is rounded, not truncated, so a stored 2.9999 reads as 3. Taking the larger
    // of it and visitProgress_ lets a level cleared in this visit count even if the stored score
    // is behind.
    const int stored = best ? static_cast<int>(std::lround(*best)) : 0;
    return std::clamp(std::max(stored, visitProgress_), 0, LevelsPerTrack);
}

// The property is declared CONSTANT, so the result must not depend on controller state.
QVariantList ChessAcademyController::tracks() const {
    QVariantList out;
    for (Track t : {Track::Basics, Track::Tactics}) {
        const TrackInfo& info = chess::academy::trackInfo(t);
        out << QVariantMap{{QStringLiteral("id"), text(info.id)},
                           {QStringLiteral("label"), text(info.label)},
                           {QStringLiteral("description"), text(info.description)}};
    }
    return out;
}

QVariantList ChessAcademyController::levels() const {
    QVariantList out;
    const int p = progress();
    const int highest = highestSelectable(trackInfo(), p);
    for (const LevelInfo& l : trackLevels(track_)) {
        out << QVariantMap{{QStringLiteral("number"), l.number},
                           {QStringLiteral("name"), text(l.name)},
                           {QStringLiteral("blurb"), text(l.blurb)},
                           {QStringLiteral("marker"), qs(levelMarker(trackInfo(), l.number, p))},
                           {QStringLiteral("locked"), l.number > highest},
                           {QStringLiteral("cleared"), l.number < unlocked()}};
    }
    return out;
}

QString ChessAcademyController::startLabel() const {
    return QStringLiteral("Start Level %1: %2").arg(currentLevel()).arg(levelName());
}

QStringList ChessAcademyController::howToPlay() const {
    if (track_ == Track::Basics)
        return {QStringLiteral("Brand new to chess? This track starts at the very beginning — naming squares like e4 and b7."),
                QStringLiteral("Learn how every piece moves, what blocks it, and which moves are illegal and why."),
                QStringLiteral("Master the special rules too: pawn pushes, promotion, castling and en passant."),
                QStringLiteral("Every wrong answer is explained.")};
    return {QStringLiteral("Climb 12 levels — from spotting free pieces all the way to deep checkmates."),
            QStringLiteral("Solve puzzles about attacking, defending, trades, forks, pins, skewers and more."),
            QStringLiteral("Wrong moves are explained and reset so you can retry. Clear a level to unlock the next!"),
            QStringLiteral("Your progress is saved to your profile — come back anytime and continue the journey.")};
}

// Empty until something beyond level 1 is unlocked, so a newcomer sees no "0 levels cleared" line.
QString ChessAcademyController::bestText() const {
    if (unlocked() <= 1) return {};
    return QStringLiteral("%1: %2 of %3 levels cleared").arg(text(trackInfo().label)).arg(progress()).arg(LevelsPerTrack);
}

QString ChessAcademyController::puzzleTitle() const { return play_ ? qs(play_->puzzle().title) : QString(); }
QString ChessAcademyController::goal() const { return play_ ? qs(play_->puzzle().goal) : QString(); }
QString ChessAcademyController::kind() const { return play_ ? text(acceptanceId(play_->puzzle().kind)) : QString(); }
QString ChessAcademyController::theme() const { return play_ ? text(themeInfo(play_->puzzle().theme).id) : QString(); }

// Always 64 entries, indexed by square number, with an empty string for an empty square. With no
// puzzle loaded, every entry is empty.
QStringList ChessAcademyController::board() const {
    QStringList out;
    for (Square s = 0; s < 64; ++s) {
        const Piece p = play_ ? play_->position().pieceAt(s) : Piece{};
        out << (p.isEmpty() ? QString() : QString(QChar(pieceLetter(p))));
    }
    return out;
}

int ChessAcademyController::selected() const { return play_ ? play_->selected() : NoSquare; }
QVariantList ChessAcademyController::targets() const { return play_ ? squares(play_->targets()) : QVariantList{}; }

// Keeps the targets on which a piece stands in the current position, so the result is a subset of
// targets().
QVariantList ChessAcademyController::captureTargets() const {
    QVariantList out;
    if (!play_) return out;
    for (Square s : play_->targets()) {
        if (!play_->position().pieceAt(s).isEmpty()) out << s;
    }
    return out;
}

QVariantList ChessAcademyController::stars() const { return play_ ? squares(play_->stars()) : QVariantList{}; }
QVariantList ChessAcademyController::picks() const { return play_ ? squares(play_->picks()) : QVariantList{}; }
QVariantList ChessAcademyController::goals() const { return play_ ? squares(play_->goalSquares()) : QVariantList{}; }
QVariantList ChessAcademyController::tempting() const { return play_ ? squares(play_->temptingSquares()) : QVariantList{}; }
QVariantList ChessAcademyController::hintMarks() const { return squares(hintMarks_); }

// Holds the from square and then the to square, or nothing before the first move.
QVariantList ChessAcademyController::lastMove() const {
    if (!play_ || !play_->lastMove()) return {};
    return {play_->lastMove()->from(), play_->lastMove()->to()};
}

int ChessAcademyController::checkSquare() const {
    if (!play_ || !inCheck(play_->position())) return NoSquare;
    return kingSquare(play_->position(), Color::White);
}

QVariantList ChessAcademyController::coachMessages() const {
    QVariantList out;
    for (const CoachMessage& m : feed_.messages())
        out << QVariantMap{{QStringLiteral("id"), m.id},
                           {QStringLiteral("tone"), text(toneId(m.tone))},
                           {QStringLiteral("icon"), text(toneIcon(m.tone))},
                           {QStringLiteral("title"), qs(m.title)},
                           {QStringLiteral("body"), qs(m.body)}};
    return out;
}

void ChessAcademyController::start() {
    if (!inPhase(QLatin1String("menu"))) return;
    resetRound();
    // Pins the level for the round. With pick_ unset, currentLevel() follows unlocked(), so
    // clearing a level would move the label and counts on before the next puzzle is loaded.
    pick_ = currentLevel();
    levelSolved_ = 0;
    sessionSolved_ = 0;
    // Kept for recordSolved(), since pick_ may have moved to a later level by the time the session
    // ends.
    startVariant_ = QStringLiteral("academy-%1-l%2").arg(track()).arg(currentLevel());
    if (session()) session()->markStart(startVariant_);
    setPhase(QStringLiteral("playing"));
    loadPuzzle();
    playSfx(QStringLiteral("pop"));
}

// Records the number of puzzles solved under the variant the session started with. An empty
// session leaves no score, and zeroing the count keeps a second call from recording it again.
void ChessAcademyController::recordSolved() {
    if (sessionSolved_ <= 0) return;
    RoundEnd end;
    end.score = sessionSolved_;
    recordScore(end, startVariant_, QStringLiteral("Failed to record a chess academy session"));
    sessionSolved_ = 0;
}

void ChessAcademyController::toMenu() {
    if (inPhase(QLatin1String("menu"))) return;
    // Must come before the menu state is restored by start() or setTrack(), both of which zero the
    // session count. pick_ is left alone, so the menu opens on the last level played.
    recordSolved();
    enterMenu();
    loading_ = false;
    blocked_ = false;
    play_.reset();
    hintMarks_.clear();
    feed_.clear();
    levelSolved_ = 0;
    emit changed();
}

void ChessAcademyController::loadPuzzle() {
    loading_ = true;
    // Dropping the old puzzle before signalling leaves the board empty and canHint() false while
    // the new one is built.
    play_.reset();
    hintMarks_.clear();
    emit changed();
    const LevelInfo level = levelInfo();
    // The factor is 2^53, the range in which a double holds every integer exactly; a draw of 0.5
    // gives 4503599627370496. The draw happens here, and the worker gets copies of the level and
    // seed, so it never touches the controller.
    const auto seed = static_cast<std::uint64_t>(random()() * 9007199254740992.0);
    runInBackground<Built>(
        [level, seed](const std::atomic_bool& cancelled) {
            Built b;
            b.puzzle = pickPuzzle(level, seededRandom(seed), &cancelled, &b.report);
            return b;
        },
        [this, level](Built b) {
            if (b.report.fallback)
                logFailure(QStringLiteral("Chess academy used a fallback puzzle"),
                           QStringLiteral("%1 level %2, theme %3")
                               .arg(text(chess::academy::trackInfo(level.track).id))
                               .arg(level.number)
                               .arg(text(themeInfo(b.report.theme).id)));
            showPuzzle(std::move(b.puzzle));
        });
}

// Installs a puzzle and opens input again; this ends the block that solve() leaves set. The intro
// replaces the feed, so messages about the previous puzzle do not linger.
void ChessAcademyController::showPuzzle(Puzzle puzzle) {
    play_ = std::make_unique<PuzzlePlay>(std::move(puzzle));
    hintMarks_.clear();
    const Puzzle& p = play_->puzzle();
    CoachMessage intro;
    intro.tone = Tone::Info;
    intro.title = p.title;
    intro.body = p.intro + " " + p.goal;
    feed_.replaceWith(intro);
    loading_ = false;
    blocked_ = false;
    emit changed();
}

void ChessAcademyController::post(const CoachMessage& message) { feed_.post(message); }

void ChessAcademyController::tap(int square) {
    if (!inPhase(QLatin1String("playing")) || !play_ || inputBlocked() || !isValidSquare(square)) return;
    focusSquare_ = square;
    const TapResult r = play_->tap(square);
    // Hint marks go once a tap has a result worth reporting; a silent tap with no next step leaves
    // them on the board.
    if (r.message || r.next != Next::Nothing) hintMarks_.clear();
    handle(r);
    emit changed();
}

void ChessAcademyController::handle(const TapResult& r) {
    if (r.message) post(*r.message);
    if (!r.sound.empty()) playSfx(qs(r.sound));
    switch (r.next) {
        case Next::Solved: solve(r.success); break;
        case Next::Reset:
            blocked_ = true;
            // The wrong move stays visible for the delay, with input blocked so that no second
            // move can land on top of the one about to be undone.
            after(delay(1100), [this] {
                if (play_) play_->undoLastMove();
                blocked_ = false;
                emit changed();
            });
            break;
        case Next::BlackReplies:
            blocked_ = true;
            after(delay(800), [this] {
                if (!play_) return;
                // Unblocks before handling the reply, since handle() may block again, for example
                // when the reply leads to Solved. Clearing the flag afterwards would allow taps
                // during the pause before the next puzzle.
                blocked_ = false;
                handle(play_->blackDefends(random()));
                emit changed();
            });
            break;
        case Next::Nothing: break;
    }
}

// Leaves blocked_ set on return; showPuzzle() clears it when the next puzzle arrives. levelSolved_
// counts towards the current level and restarts when it is cleared, while sessionSolved_ runs on
// across levels.
void ChessAcademyController::solve(const std::string& successText) {
    blocked_ = true;
    ++sessionSolved_;
    ++levelSolved_;
    playSfx(QStringLiteral("win"));
    const LevelInfo& level = levelInfo();
    const QString success = qs(successText);
    const QString label = text(trackInfo().label);
    if (levelSolved_ >= level.toClear) {
        levelSolved_ = 0;
        const int current = progress();
        const int reached = progressAfterClear(trackInfo(), level.number, current);
        // Replaying a level that does not raise the progress records nothing.
        if (reached > current) {
            visitProgress_ = reached;
            RoundEnd end;
            end.score = reached;
            recordScore(end, text(trackInfo().progressKey), QStringLiteral("Failed to record chess academy progress"));
        }
        CoachMessage m;
        m.tone = Tone::Praise;
        const bool last = level.number == LevelsPerTrack;
        // The last level repeats itself; otherwise clearing level 4 leads to level 5.
        const int next = last ? level.number : level.number + 1;
        const QString nextName = text(chess::academy::levelInfo(track_, next).name);
        if (last) {
            m.title = (label + QStringLiteral(" complete! 👑")).toStdString();
            m.body = (success + QStringLiteral(" You have conquered every level of ") + label +
                      (track_ == Track::Basics
                           ? QStringLiteral(" — you now know every rule of chess. Time to move on to the Tactics Academy!")
                           : QStringLiteral(" — keep replaying the Grandmaster Trial to stay sharp!")))
                         .toStdString();
        } else {
            m.title = QStringLiteral("Level %1 cleared! 🎓").arg(level.number).toStdString();
            m.body = (freeBrowse() ? QStringLiteral("%1 Up next: %2. Get ready…").arg(success, nextName)
                                   : QStringLiteral("%1 You unlocked Level %2: %3. Get ready…").arg(success).arg(next).arg(nextName))
                         .toStdString();
        }
        post(m);
        after(delay(2200), [this, next] {
            // Set only after the pause, so the level label stays on the cleared level while its
            // message is read.
            pick_ = next;
            loadPuzzle();
        });
    } else {
        CoachMessage m;
        m.tone = Tone::Praise;
        m.title = "Solved! 🌟";
        m.body = QStringLiteral("%1 %2 more to clear Level %3. Next challenge coming up…")
                     .arg(success)
                     .arg(level.toClear - levelSolved_)
                     .arg(level.number)
                     .toStdString();
        post(m);
        after(delay(1800), [this] { loadPuzzle(); });
    }
    emit changed();
}

// Moves one step and wraps at the edges. Adding 7 steps back without a negative operand: row 0
// going up gives 7, whereas (0 - 1) % 8 would be -1 in C++. An unknown direction leaves the square
// as it is.
void ChessAcademyController::moveFocus(const QString& direction) {
    int row = rowOf(focusSquare_), col = colOf(focusSquare_);
    if (direction == QLatin1String("up")) row = (row + 7) % 8;
    else if (direction == QLatin1String("down")) row = (row + 1) % 8;
    else if (direction == QLatin1String("left")) col = (col + 7) % 8;
    else if (direction == QLatin1String("right")) col = (col + 1) % 8;
    focusSquare_ = makeSquare(row, col);
    emit changed();
}

void ChessAcademyController::hint() {
    if (!canHint()) return;
    const PuzzleHint h = play_->hint(random());
    // Replaces earlier marks instead of adding to them.
    hintMarks_ = h.marks;
    post(h.message);
    playSfx(QStringLiteral("click"));
    emit changed();
}

void ChessAcademyController::resetPuzzle() {
    if (!canHint()) return;
    // A copy, because play_ owns the puzzle and is about to be replaced. The fresh PuzzlePlay
    // starts without the moves made so far, while the coach feed keeps its messages.
    Puzzle p = play_->puzzle();
    play_ = std::make_unique<PuzzlePlay>(std::move(p));
    hintMarks_.clear();
    playSfx(QStringLiteral("click"));
    emit changed();
}

}  // namespace quorvy
