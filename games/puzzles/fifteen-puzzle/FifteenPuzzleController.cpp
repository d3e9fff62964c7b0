/*
 * Runs a round of the sliding puzzle through its phases and tells the view when to read the state
 * again. Tiles move only through tap; the arrow keys first look up the cell that would slide and
 * then call it. A slide that solves the board leads to finish, which stops the clock, scores the
 * round and records it. The session is optional: without one the game plays in silence and keeps
 * no best scores.
 */
#include "games/puzzles/fifteen-puzzle/FifteenPuzzleController.h"

#include "framework/session/GameSession.h"
#include "framework/widgets/WidgetLogic.h"
#include "framework/session/session_rules.h"

#include <QRandomGenerator>

#include <algorithm>

namespace quorvy {

namespace {
// The length is passed along because a string_view need not end in a null character.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::optional<fifteen::Direction> parseDirection(const QString& d) {
    if (d == QLatin1String("up")) return fifteen::Direction::Up;
    if (d == QLatin1String("down")) return fifteen::Direction::Down;
    if (d == QLatin1String("left")) return fifteen::Direction::Left;
    if (d == QLatin1String("right")) return fifteen::Direction::Right;
    return std::nullopt;
}
}  // namespace

FifteenPuzzleController::FifteenPuzzleController(QObject* parent) : QObject(parent) {
    // The default source; setRandom replaces it, which must happen before start() to affect the
    // scramble.
    random_ = [] { return QRandomGenerator::global()->generateDouble(); };
    // Ticks have their own signal, so a passing second refreshes the time texts without rebuilding
    // the tile list.
    connect(&ticks_, &TickCounter::countChanged, this, &FifteenPuzzleController::elapsedChanged);
}

void FifteenPuzzleController::setSession(GameSession* session) {
    if (session_ == session) return;
    // Without this the old session would go on triggering changed() here after being replaced.
    if (session_) disconnect(session_, nullptr, this, nullptr);
    session_ = session;
    if (session_) connect(session_, &GameSession::bestScoresChanged, this, &FifteenPuzzleController::changed);
    emit sessionChanged();
    emit changed();
}

QString FifteenPuzzleController::sizeId() const { return qs(option_->id); }

void FifteenPuzzleController::setSizeId(const QString& id) {
    // The size is chosen in the menu; a board in play keeps its own.
    const auto* option = fifteen::findSize(id.toStdString());
    // Unknown ids are ignored. Refusing a change in play also keeps finish() scoring with the size
    // and par that the board was made from.
    if (!option || option == option_ || phase_ == QLatin1String("playing")) return;
    option_ = option;
    emit changed();
}

QVariantList FifteenPuzzleController::sizeOptions() const {
    QVariantList out;
    for (const auto& o : fifteen::sizeOptions())
        out << QVariantMap{{QStringLiteral("id"), qs(o.id)}, {QStringLiteral("label"), qs(o.label)},
                           {QStringLiteral("description"), qs(o.description)}};
    return out;
}

QVariantList FifteenPuzzleController::tiles() const {
    QVariantList out;
    for (int v : board_.cells) out << v;
    return out;
}

QString FifteenPuzzleController::timeText() const { return QString::fromStdString(clockText(elapsed())); }

QString FifteenPuzzleController::bestText() const {
    const auto best = session_ ? session_->bestFor(variant()) : std::nullopt;
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(qs(option_->label)).arg(qRound64(*best));
}

QString FifteenPuzzleController::overSubtitle() const {
    return QStringLiteral("%1 solved in %2 moves").arg(qs(option_->label)).arg(moves_);
}

QVariantList FifteenPuzzleController::overStats() const {
    auto row = [](const char* icon, const char* label, const QString& value) {
        return QVariantMap{{QStringLiteral("icon"), QString::fromLatin1(icon)}, {QStringLiteral("label"), QString::fromLatin1(label)},
                           {QStringLiteral("value"), value}};
    };
    QVariantList out{row("star", "Score", QString::number(score_)), row("refresh", "Moves", QString::number(moves_)),
                     row("timer", "Time", timeText())};
    // Present only when the session reported a best for this round.
    if (hasBest_) out << row("trophy", "Best", QString::number(qRound64(best_)));
    return out;
}

void FifteenPuzzleController::start() {
    board_ = fifteen::scramble(option_->size, option_->shuffleSteps, random_);
    moves_ = 0;
    score_ = stars_ = 0;
    isNewBest_ = hasBest_ = false;
    // The focus starts on the gap; max keeps it at a usable index if gap() is negative.
    focusCell_ = std::max(0, board_.gap());
    // The clock is stopped and zeroed first and runs again only once the board and phase are set,
    // so the new round counts from 0.
    ticks_.setRunning(false);
    ticks_.reset();
    phase_ = QStringLiteral("playing");
    if (session_) {
        session_->markStart(variant());
        session_->playSfx(QStringLiteral("pop"));
    }
    ticks_.setRunning(true);
    emit changed();
}

void FifteenPuzzleController::tap(int cell) {
    if (phase_ != QLatin1String("playing") || cell < 0 || cell >= board_.cellCount() || cell == board_.gap()) return;
    // Read before the slide, which moves the gap to the tapped cell.
    const int gap = board_.gap();
    // A tile that cannot slide costs no move and changes no state; the player only hears a tick.
    if (!fifteen::slide(board_, cell)) {
        if (session_) session_->playSfx(QStringLiteral("tick"));
        return;
    }
    ++moves_;
    focusCell_ = gap;  // the focus follows the tile that moved
    if (session_) session_->playSfx(QStringLiteral("slide"));
    if (board_.isSolved()) {
        // finish() emits changed() itself, so the view sees the last move and the result together.
        finish();
        return;
    }
    emit changed();
}

void FifteenPuzzleController::slideToward(const QString& direction) {
    const auto d = parseDirection(direction);
    if (phase_ != QLatin1String("playing") || !d) return;
    // The direction is that of the tile, not of the gap: with the gap at cell 4 of a 3 × 3 board,
    // "down" taps cell 1 above it.
    if (const auto cell = fifteen::tileMovingToward(board_, *d)) tap(*cell);
    else if (session_) session_->playSfx(QStringLiteral("tick"));  // nothing on that side of the gap
}

void FifteenPuzzleController::moveFocus(const QString& direction) {
    const int n = board_.size;
    focusCell_ = WidgetLogic::stepFocus(focusCell_, n, n, direction);
    emit changed();
}

void FifteenPuzzleController::finish() {
    // Stopped before scoring, so the time in the score and the time shown afterwards agree.
    ticks_.setRunning(false);
    score_ = fifteen::score(option_->size, option_->par, moves_, elapsed());
    stars_ = fifteen::stars(option_->par, moves_);
    phase_ = QStringLiteral("over");
    if (session_) {
        session_->playSfx(QStringLiteral("win"));
        const RecordedScore recorded = session_->recordScore(variant(), score_, QStringLiteral("Failed to record 15 Puzzle result"));
        // With no session these keep the false values set by start(), and the result shows no
        // best.
        isNewBest_ = recorded.isNewBest;
        hasBest_ = recorded.hasBest;
        best_ = recorded.best;
    }
    emit changed();
}

void FifteenPuzzleController::toMenu() {
    // Leaving a round this way records nothing.
    ticks_.setRunning(false);
    phase_ = QStringLiteral("menu");
    emit changed();
}

}  // namespace quorvy
