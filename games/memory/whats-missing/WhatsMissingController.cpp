/*
 * Drives a five-round memory game through its phases and exposes each state to the view. start
 * resets the counters and beginRound builds a round and starts the look countdown; studyFinished
 * opens the quiz, and pick shows the answer and schedules either the next round or finish. The
 * phase decides which grid is shown and whether a pick counts. Options can change only in the
 * menu, so a running game keeps its difficulty and theme.
 */
#include "games/memory/whats-missing/WhatsMissingController.h"

#include <cmath>

namespace quorvy {

using namespace whatsmissing;

namespace {
QStringList toList(const std::vector<std::string>& items) {
    QStringList out;
    for (const std::string& s : items) out << QString::fromStdString(s);
    return out;
}
}  // namespace

WhatsMissingController::WhatsMissingController(QObject* parent)
    : SceneGameController(parent), difficulty_(&difficultyById("easy")), theme_(&themeById("animals")) {
    // Values such as grid depend on the phase but notify through changed, so each phase change has
    // to be passed on.
    connect(this, &GameController::phaseChanged, this, &SceneGameController::changed);
}

void WhatsMissingController::setDifficulty(const QString& id) {
    const Difficulty* next = &difficultyById(id.toStdString());
    // Comparing addresses is enough because the lookup returns entries of one static table. An
    // unknown id arrives here as easy.
    if (next == difficulty_ || !inPhase(QLatin1String("menu"))) return;
    difficulty_ = next;
    emit changed();
    emit bestTextChanged();
}

void WhatsMissingController::setTheme(const QString& id) {
    const Theme* next = &themeById(id.toStdString());
    if (next == theme_ || !inPhase(QLatin1String("menu"))) return;
    theme_ = next;
    emit changed();
}

QStringList WhatsMissingController::grid() const {
    // The full grid is shown only while memorizing; after that the reshuffled one without the
    // missing item takes its place.
    return toList(inPhase(QLatin1String("memorize")) ? data_.items : data_.remaining);
}
QStringList WhatsMissingController::choices() const { return toList(data_.choices); }
QString WhatsMissingController::missingItem() const { return QString::fromStdString(data_.missingItem); }

QString WhatsMissingController::bestText() const {
    const auto best = bestFor(difficulty());
    return best ? QStringLiteral("Best on %1: %2 points").arg(text(difficulty_->label)).arg(std::llround(*best)) : QString();
}

void WhatsMissingController::start() {
    resetRound();
    correct_ = 0;
    round_ = 1;
    if (session()) session()->markStart(difficulty());
    playSfx(QStringLiteral("pop"));
    beginRound();
}

void WhatsMissingController::beginRound() {
    data_ = buildRound(*theme_, *difficulty_, random());
    // The previous pick and focus are cleared so that nothing from the last round shows in the new
    // one.
    picked_.clear();
    setFocusIndex(-1);
    beginStudy(difficulty_->lookSeconds);
    emit changed();
}

void WhatsMissingController::studyFinished() {
    setPhase(QStringLiteral("quiz"));
    emit changed();
}

void WhatsMissingController::pick(const QString& choice) {
    // Leaving the quiz phase below makes a second pick in the same round return here, so correct_
    // grows by at most one per round.
    if (!inPhase(QLatin1String("quiz")) || !choices().contains(choice)) return;
    picked_ = choice;
    const bool right = choice == missingItem();
    if (right) ++correct_;
    playSfx(right ? QStringLiteral("match") : QStringLiteral("wrong"));
    setPhase(QStringLiteral("reveal"));
    setFocusIndex(-1);
    // The pause is a pending step, so leaving for the menu has to drop it or a new round would
    // begin there. round_ is raised only here, so it still names the answered round during the
    // reveal.
    after(revealMs_, [this] {
        if (round_ >= kRounds) {
            finish();
            return;
        }
        ++round_;
        beginRound();
    });
    emit changed();
}

void WhatsMissingController::pickNumber(int n) {
    if (n >= 1 && n <= static_cast<int>(data_.choices.size())) pick(QString::fromStdString(data_.choices[static_cast<size_t>(n - 1)]));
}

void WhatsMissingController::activateFocus() {
    // A focus index of -1 means no choice is focused. Index 0 becomes number 1, since pickNumber
    // counts from 1.
    if (focusIndex() >= 0) pickNumber(focusIndex() + 1);
}

std::vector<std::pair<double, double>> WhatsMissingController::focusPoints() const {
    // The choices sit in a row.
    std::vector<std::pair<double, double>> points;
    for (size_t i = 0; i < data_.choices.size(); ++i) points.emplace_back(static_cast<double>(i), 0.0);
    return points;
}

void WhatsMissingController::finish() {
    RoundEnd end;
    // Four right answers are enough to win: 4 gives 400 points and two stars.
    end.outcome = correct_ >= 4 ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(title(correct_));
    end.subtitle = QStringLiteral("You spotted %1 of 5 missing items").arg(correct_);
    end.score = score(correct_);
    end.stars = stars(correct_);
    // The score is recorded before the stats are built, because the Best entry reads hasBest and
    // best from end.
    recordScore(end, difficulty(), QStringLiteral("Failed to record whats-missing result"));
    end.stats = {RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Correct answers"), QStringLiteral("%1/5").arg(correct_)),
                 RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score)};
    // Taking the larger value keeps the shown best from falling below the score just reached.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    finishRound(std::move(end));
    emit changed();
}

}  // namespace quorvy
