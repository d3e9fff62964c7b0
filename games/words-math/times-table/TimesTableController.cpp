/*
 * Runs a round of multiplication questions from the menu to the result. start() clears the counts
 * and shows a question; pick() or, in a quiz, timeUp() settles it and schedules advance(), which
 * shows the next one or ends the quiz after the last. A question counts as settled once picked_ or
 * timedOut_ is set, and revealed() reads both, so it is counted only once. Practice has no clock
 * and runs on until finishPractice().
 */
#include "games/words-math/times-table/TimesTableController.h"

#include <algorithm>

namespace quorvy {

using namespace times_table;

TimesTableController::TimesTableController(QObject* parent) : GameController(parent) {
    // Most properties notify through changed(), so a phase change is passed on to refresh their
    // bindings too.
    connect(this, &GameController::phaseChanged, this, &TimesTableController::changed);
}

QVariantList TimesTableController::tables() const {
    QVariantList out;
    for (int t : tables_) out << t;
    return out;
}

void TimesTableController::toggleTable(int table) {
    // The picker reads tables_ for each question, so the choice is fixed once a round has left the
    // menu.
    if (!inPhase(QLatin1String("menu"))) return;
    // The qualifier is needed: inside this method the plain name would find the member, not the
    // rule function.
    tables_ = times_table::toggleTable(tables_, table);
    emit changed();
}

bool TimesTableController::isChosen(int table) const {
    return std::find(tables_.begin(), tables_.end(), table) != tables_.end();
}

void TimesTableController::setMode(const QString& id) {
    const Mode next = parseMode(id.toStdString());
    if (next == mode_) return;
    mode_ = next;
    emit changed();
    // The best text depends on the mode (practice shows none), and it has its own signal.
    emit bestTextChanged();
}

QVariantList TimesTableController::modeOptions() const {
    auto entry = [](const char* id, const char* label, const char* description) {
        return QVariantMap{{QStringLiteral("id"), QString::fromUtf8(id)},
                           {QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("description"), QString::fromUtf8(description)}};
    };
    return {entry("practice", "Practice", "no timer, learn calmly"), entry("quiz", "Quiz", "12 timed questions")};
}

QString TimesTableController::questionText() const {
    return QStringLiteral("%1 \u00d7 %2").arg(question_.a).arg(question_.b);
}

QStringList TimesTableController::choices() const {
    QStringList out;
    for (int c : question_.choices) out << QString::number(c);
    return out;
}

QString TimesTableController::bestText() const {
    if (!quiz()) return {};
    const auto best = bestFor(QStringLiteral("quiz"));
    return best ? QStringLiteral("Best quiz score: %1").arg(*best) : QString();
}

void TimesTableController::start() {
    resetRound();
    picker_.reset();
    // The counts and the number are set before showQuestion(), which does not touch them;
    // advance() raises the number from the second question on.
    correct_ = attempted_ = 0;
    number_ = 1;
    if (session()) session()->markStart(mode());
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    showQuestion();
}

void TimesTableController::showQuestion() {
    question_ = picker_.next(tables_, random());
    // Clearing both fields makes revealed() false again, which reopens the question for pick() and
    // timeUp().
    picked_.clear();
    timedOut_ = false;
    // An earlier question's clock must not run on into this one. The new clock reads questionMs()
    // here, so a changed duration takes effect from the next question.
    dropStep(clock_);
    if (quiz()) clock_ = after(questionMs(), [this] { timeUp(); });
    emit changed();
    emit questionShown();
}

void TimesTableController::pick(const QString& choice) {
    if (!inPhase(QLatin1String("playing")) || revealed()) return;
    bool ok = false;
    const int value = choice.toInt(&ok);
    // Text that is not a number, or a number that is not among the choices, is ignored and does
    // not count as an attempt.
    if (!ok || std::find(question_.choices.begin(), question_.choices.end(), value) == question_.choices.end()) return;
    // Without this the clock could outlive the answer pause and time out the following question.
    dropStep(clock_);
    picked_ = choice;
    ++attempted_;
    const bool right = value == question_.answer;
    if (right) ++correct_;
    playSfx(right ? QStringLiteral("match") : QStringLiteral("wrong"));
    // A pauseMs_ of 0 or more replaces both pauses; at -1 a right answer waits 400 ms and a wrong
    // one 1100 ms.
    after(pauseMs_ >= 0 ? pauseMs_ : (right ? kRightPauseMs : kWrongPauseMs), [this] { advance(); });
    emit changed();
}

void TimesTableController::pickIndex(int index) {
    // Also covers the time before the first question, when there are no choices. The guards on
    // phase and repeated answers are left to pick().
    if (index < 0 || index >= static_cast<int>(question_.choices.size())) return;
    pick(QString::number(question_.choices[static_cast<std::size_t>(index)]));
}

void TimesTableController::timeUp() {
    if (!inPhase(QLatin1String("playing")) || revealed()) return;
    timedOut_ = true;
    // A timeout counts as attempted but not correct, and picked_ stays empty.
    ++attempted_;
    playSfx(QStringLiteral("wrong"));
    after(pauseMs_ >= 0 ? pauseMs_ : kWrongPauseMs, [this] { advance(); });
    emit changed();
}

void TimesTableController::advance() {
    // Practice can be finished while an answer pause is still running, so the phase is checked
    // again here.
    if (!inPhase(QLatin1String("playing"))) return;
    // number_ is still the question just settled: at 11 a quiz goes on to question 12, at 12 it
    // ends.
    if (quiz() && number_ >= kQuizLength) {
        finish();
        return;
    }
    ++number_;
    showQuestion();
}

void TimesTableController::finishPractice() {
    if (!inPhase(QLatin1String("playing")) || quiz()) return;
    finish();
}

void TimesTableController::finish() {
    RoundEnd end;
    end.title = QString::fromUtf8(endTitle(mode_, correct_));
    end.outcome = won(mode_, correct_) ? QStringLiteral("win") : QStringLiteral("lose");
    end.stats = {RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Correct"), correct_),
                 RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Attempted"), attempted_)};
    if (quiz()) {
        end.subtitle = QStringLiteral("%1 of 12 correct").arg(correct_);
        end.score = quizScore(correct_);
        end.stars = quizStars(correct_);
        // Must come before the best score is read from end. The larger of best and score is then
        // shown, so a new record of 80 over an old 70 appears as 80.
        recordScore(end, QStringLiteral("quiz"), QStringLiteral("Failed to record times-table result"));
        if (end.hasBest)
            end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), std::max(end.best, end.score));
    } else {
        end.subtitle = QStringLiteral("%1 of %2 correct").arg(correct_).arg(attempted_);
        end.sound = QStringLiteral("success");
    }
    finishRound(std::move(end));
    emit changed();
}

void TimesTableController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
