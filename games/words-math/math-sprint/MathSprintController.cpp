/*
 * Runs a timed arithmetic quiz for one player, or for two who take turns on one device. start()
 * leads to beginSprint(), after which two scheduled steps drive play: countdown_ ticks the clock,
 * and advance_ moves on after an answer has been shown. When time runs out, sprintOver() either
 * hands over to the second player, whose ready() begins another sprint, or calls finish(). sprint_
 * holds the running tally of the current turn, while scores_ keeps the finished turns of a
 * two-player game.
 */
#include "games/words-math/math-sprint/MathSprintController.h"

#include <algorithm>

namespace quorvy {

using namespace math_sprint;

namespace {

QVariantMap option(const char* id, const char* label, const char* description) {
    return {{QStringLiteral("id"), QString::fromUtf8(id)},
            {QStringLiteral("label"), QString::fromUtf8(label)},
            {QStringLiteral("description"), QString::fromUtf8(description)}};
}

}  // namespace

MathSprintController::MathSprintController(QObject* parent) : GameController(parent) {
    // Properties such as scoredPlayers() and winnerIndex() depend on the phase, so a phase change
    // must refresh them as well.
    connect(this, &GameController::phaseChanged, this, &MathSprintController::changed);
}

void MathSprintController::setDifficulty(const QString& id) {
    // The id is parsed before comparing, so ids that parse to the current difficulty emit nothing.
    const auto next = parseDifficulty(id.toStdString());
    if (next == difficulty_) return;
    difficulty_ = next;
    emit changed();
    // The best score is looked up by difficulty, so its text changes with it.
    emit bestTextChanged();
}

QVariantList MathSprintController::difficultyOptions() const {
    return {option("easy", "Easy", "+ and \u2212 up to 20"), option("medium", "Medium", "+ \u2212 \u00d7 up to 100"),
            option("hard", "Hard", "all four operations")};
}

void MathSprintController::setMode(const QString& id) {
    // An id other than "multi" selects solo.
    const bool next = id == QLatin1String("multi");
    if (next == twoPlayer_) return;
    twoPlayer_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList MathSprintController::modeOptions() const {
    return {option("solo", "Solo", "60-second sprint"), option("multi", "2 Players", "One sprint each, top score wins")};
}

void MathSprintController::setPlayers(const QVariantList& players) {
    if (players == players_) return;
    players_ = players.mid(0, 2);
    emit changed();
}

QStringList MathSprintController::choices() const {
    QStringList out;
    for (int c : question_.choices) out << QString::number(c);
    return out;
}

QVariantList MathSprintController::scoredPlayers() const {
    QVariantList out;
    for (int i = 0; i < players_.size() && i < 2; ++i) {
        QVariantMap p = players_[i].toMap();
        // The active player's points are still in sprint_ while playing and reach scores_ only
        // when the turn ends, so the live value is used until then.
        p[QStringLiteral("score")] = i == active_ && inPhase(QLatin1String("playing")) ? sprint_.score : scores_[i];
        out << p;
    }
    return out;
}

int MathSprintController::winnerIndex() const {
    if (!twoPlayer_ || !inPhase(QLatin1String("over"))) return -1;
    // An empty result, a tie, becomes −1, the same value as for no winner yet.
    return twoPlayerWinner(scores_[0], scores_[1]).value_or(-1);
}

QString MathSprintController::handoffScoreText() const {
    return QStringLiteral("%1 scored %2!").arg(playerName(players_, 0)).arg(scores_[0]);
}

QString MathSprintController::handoffPassText() const {
    return QStringLiteral("Pass the device to %1").arg(playerName(players_, 1));
}

QString MathSprintController::bestText() const {
    if (twoPlayer_) return {};
    const auto best = bestFor(difficulty());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(difficulty()).arg(*best);
}

void MathSprintController::start() {
    if (!canStart()) return;
    resetRound();
    active_ = 0;
    // Both scores are cleared so that a rematch does not show the second player's old result
    // during the first turn.
    scores_[0] = scores_[1] = 0;
    if (session()) session()->markStart(difficulty());
    beginSprint();
}

// Sets up one turn, for the first player from start() and for the second from ready(). Steps left
// from an earlier turn are dropped first, since an old tick would shorten this one and an old
// advance would skip a question.
void MathSprintController::beginSprint() {
    dropStep(advance_);
    dropStep(countdown_);
    deck_.clear();
    sprint_ = {};
    picked_.clear();
    remaining_ = kSprintSeconds;
    // The question, clock and tally are ready before the phase changes, because that change makes
    // views read them.
    question_ = deck_.next(difficulty_, random());
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    // The handle is kept so that sprintOver() can stop the countdown.
    countdown_ = every(tickMs_, [this] { tick(); });
    emit changed();
}

void MathSprintController::tick() {
    if (!inPhase(QLatin1String("playing"))) return;
    remaining_ = std::max(0, remaining_ - 1);
    // Sent before the end check, so the display gets the zero before the phase moves on.
    emit changed();
    if (remaining_ == 0) sprintOver();
}

void MathSprintController::pick(const QString& choice) {
    // While an answer is being revealed further picks are refused, so one question cannot be
    // scored twice.
    if (!inPhase(QLatin1String("playing")) || revealed()) return;
    bool ok = false;
    const int value = choice.toInt(&ok);
    // The text must be a number and one of the choices offered; anything else is dropped without
    // counting as a wrong answer.
    if (!ok || std::find(question_.choices.begin(), question_.choices.end(), value) == question_.choices.end()) return;
    picked_ = choice;
    const bool right = value == question_.answer;
    sprint_.answer(right);
    playSfx(right ? QStringLiteral("match") : QStringLiteral("wrong"));
    // Right and wrong answers have their own pause. The clock keeps running during it, so the
    // reveal uses up sprint time.
    advance_ = after(right ? kRightPauseMs : kWrongPauseMs, [this] { nextQuestion(); });
    emit changed();
}

void MathSprintController::pickIndex(int index) {
    // Also turns away positions beyond the choices of the current question, so the index below is
    // in range.
    if (index < 0 || index >= static_cast<int>(question_.choices.size())) return;
    pick(QString::number(question_.choices[static_cast<std::size_t>(index)]));
}

void MathSprintController::nextQuestion() {
    if (!inPhase(QLatin1String("playing"))) return;
    question_ = deck_.next(difficulty_, random());
    // Clearing the pick together with the new question ends the reveal and opens it to answers.
    picked_.clear();
    emit changed();
}

void MathSprintController::sprintOver() {
    // Time is up, also in the middle of a reveal: the sprint ends with what it earned.
    dropStep(countdown_);
    // A pending advance would otherwise still fire after the sprint had ended.
    dropStep(advance_);
    if (twoPlayer_) {
        scores_[active_] = sprint_.score;
        // Only the first turn stops at the handoff; after the second, both scores are stored and
        // the game goes on to finish().
        if (active_ == 0) {
            setPhase(QStringLiteral("handoff"));
            playSfx(QStringLiteral("success"));
            emit changed();
            return;
        }
    }
    finish();
}

void MathSprintController::ready() {
    // Works only from the handoff, so a second press cannot restart the turn that has begun.
    if (!inPhase(QLatin1String("handoff"))) return;
    active_ = 1;
    beginSprint();
}

// Ends the game in one of two ways. Two players get a win or a draw from comparing scores_, and
// return before anything is recorded. A solo sprint is judged against kWinScore, recorded under
// its difficulty and given its stat rows.
void MathSprintController::finish() {
    RoundEnd end;
    const int last = sprint_.score;
    end.sound = last >= kWinScore ? QStringLiteral("win") : QStringLiteral("lose");
    if (twoPlayer_) {
        const auto winner = twoPlayerWinner(scores_[0], scores_[1]);
        end.outcome = winner ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = winner ? QStringLiteral("%1 wins!").arg(playerName(players_, *winner)) : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("%1 vs %2").arg(scores_[0]).arg(scores_[1]);
        finishRound(std::move(end));
        emit changed();
        return;
    }
    end.score = last;
    end.outcome = last >= kWinScore ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(endTitle(last));
    end.subtitle = QStringLiteral("%1 correct \u00b7 %2 missed").arg(sprint_.correct).arg(sprint_.wrong);
    end.stars = stars(last);
    // Recorded before the stats are built, because the Best row below depends on end.hasBest.
    recordScore(end, difficulty(), QStringLiteral("Failed to record math sprint result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), last),
                 RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Correct"), sprint_.correct),
                 RoundEnd::stat(QStringLiteral("close"), QStringLiteral("Missed"), sprint_.wrong)};
    // The larger value is shown, so a sprint that beats the stored best appears as the best
    // itself.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), std::max(end.best, end.score));
    finishRound(std::move(end));
    emit changed();
}

void MathSprintController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
