/*
 * Runs a round for the view: start takes a scrambled board from the rules, press flips lights
 * until none is lit, and finish then scores the round and hands the result to the session. Most
 * properties share the signal changed, which is emitted once the fields are set, so the view
 * doesn't read a half-updated round. The clock reports through its own signal. A session is
 * optional: without one the round plays on, but silently and unrecorded.
 */
#include "games/puzzles/lights-out/LightsOutController.h"

#include "framework/session/GameSession.h"
#include "framework/widgets/WidgetLogic.h"
#include "framework/session/session_rules.h"

#include <QRandomGenerator>

#include <algorithm>

namespace quorvy {

namespace {
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

LightsOutController::LightsOutController(QObject* parent) : QObject(parent) {
    random_ = [] { return QRandomGenerator::global()->generateDouble(); };
    // Ticks bypass changed, so a passing second doesn't make the view read the whole board again.
    connect(&ticks_, &TickCounter::countChanged, this, &LightsOutController::elapsedChanged);
}

void LightsOutController::setSession(GameSession* session) {
    if (session_ == session) return;
    // Drops every connection from the old session to this object; otherwise its best scores would
    // still trigger updates here.
    if (session_) disconnect(session_, nullptr, this, nullptr);
    session_ = session;
    if (session_) connect(session_, &GameSession::bestScoresChanged, this, &LightsOutController::changed);
    emit sessionChanged();
    emit changed();
}

QString LightsOutController::sizeId() const { return qs(option_->id); }

void LightsOutController::setSizeId(const QString& id) {
    // findSize returns addresses inside a static table, so comparing pointers is enough to spot
    // the same size, and option_ stays valid after the call.
    const auto* option = lightsout::findSize(id.toStdString());
    // The size is chosen in the menu; a board in play keeps its own.
    if (!option || option == option_ || phase_ == QLatin1String("playing")) return;
    option_ = option;
    emit changed();
}

QVariantList LightsOutController::sizeOptions() const {
    QVariantList out;
    for (const auto& o : lightsout::sizeOptions())
        out << QVariantMap{{QStringLiteral("id"), qs(o.id)}, {QStringLiteral("label"), qs(o.label)},
                           {QStringLiteral("description"), qs(o.description)}};
    return out;
}

QVariantList LightsOutController::lights() const {
    QVariantList out;
    for (auto on : board_.lights) out << (on != 0);
    return out;
}

QString LightsOutController::timeText() const { return QString::fromStdString(clockText(elapsed())); }

QString LightsOutController::bestText() const {
    const auto best = session_ ? session_->bestFor(variant()) : std::nullopt;
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(qs(option_->label)).arg(qRound64(*best));
}

QString LightsOutController::overTitle() const {
    return moves_ <= option_->par ? QStringLiteral("Perfect blackout!") : QStringLiteral("All lights out!");
}

QString LightsOutController::overSubtitle() const {
    return QStringLiteral("Solved in %1 moves (par %2)").arg(moves_).arg(option_->par);
}

QVariantList LightsOutController::overStats() const {
    auto row = [](const char* icon, const char* label, const QString& value) {
        return QVariantMap{{QStringLiteral("icon"), QString::fromLatin1(icon)}, {QStringLiteral("label"), QString::fromLatin1(label)},
                           {QStringLiteral("value"), value}};
    };
    QVariantList out{row("star", "Score", QString::number(score_)), row("refresh", "Moves", QString::number(moves_)),
                     row("timer", "Time", timeText())};
    if (hasBest_) out << row("trophy", "Best", QString::number(qRound64(best_)));
    return out;
}

void LightsOutController::start() {
    // The par doubles as the number of cells the scramble presses, so replaying those presses
    // normally takes par moves.
    const auto made = lightsout::scramble(option_->size, option_->par, random_);
    board_ = made.board;
    scramble_ = made.presses;
    moves_ = 0;
    score_ = stars_ = 0;
    isNewBest_ = hasBest_ = false;
    // On 5 × 5 this is 25 / 2 = 12, row 2 and column 2.
    focusCell_ = board_.cellCount() / 2;  // the centre, where the eye starts
    // Stopping and resetting first lets a restart in the middle of a round count from zero again.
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

void LightsOutController::press(int cell) {
    // The phase is tested first because the rules' press already changes the board. It returns 0
    // for a cell outside the board, which then costs no move.
    if (phase_ != QLatin1String("playing") || lightsout::press(board_, cell) == 0) return;
    ++moves_;
    focusCell_ = cell;
    if (session_) session_->playSfx(QStringLiteral("click"));
    if (board_.isDark()) {
        // finish emits changed itself, hence the return.
        finish();
        return;
    }
    emit changed();
}

void LightsOutController::finish() {
    // The clock stops before elapsed() is read, so the time shown afterwards is the time that was
    // scored.
    ticks_.setRunning(false);
    score_ = lightsout::score(option_->size, option_->par, moves_, elapsed());
    stars_ = lightsout::stars(option_->par, moves_);
    phase_ = QStringLiteral("over");
    if (session_) {
        session_->playSfx(QStringLiteral("win"));
        // This is the only place that records a score, so a round left through toMenu leaves no
        // result. Without a session hasBest_ keeps the false set by start, and overStats omits its
        // fourth row.
        const RecordedScore recorded = session_->recordScore(variant(), score_, QStringLiteral("Failed to record Lights Out result"));
        isNewBest_ = recorded.isNewBest;
        hasBest_ = recorded.hasBest;
        best_ = recorded.best;
    }
    emit changed();
}

void LightsOutController::toMenu() {
    // The board and the move count stay as they were; leaving the playing phase is what makes
    // press ignore further calls.
    ticks_.setRunning(false);
    phase_ = QStringLiteral("menu");
    emit changed();
}

void LightsOutController::moveFocus(const QString& direction) {
    const int n = std::max(1, board_.size);
    focusCell_ = WidgetLogic::stepFocus(focusCell_, n, n, direction);
    emit changed();
}

}  // namespace quorvy
