/*
 * Runs the game as a chain of phases. start clears the totals and beginRound deals a round and
 * opens the timed study, after which studyFinished allows picking. toggle then edits the picks in
 * data_ until checkPicks scores them, reveals the answers and, after a pause, deals the next round
 * or calls finish. The rules functions judge a single round, while the totals across rounds are
 * kept here.
 */
#include "games/memory/kims-game/KimsGameController.h"

#include <algorithm>
#include <cmath>

namespace quorvy {

using namespace kimsgame;

KimsGameController::KimsGameController(QObject* parent) : SceneGameController(parent), difficulty_(&difficultyById("easy")) {
    // choices and canCheck depend on the phase but notify through changed, so a phase change has
    // to be passed on or bound views would show old values.
    connect(this, &GameController::phaseChanged, this, &SceneGameController::changed);
}

void KimsGameController::setDifficulty(const QString& id) {
    const Difficulty* next = &difficultyById(id.toStdString());
    // Comparing addresses is enough because the difficulties live in one static list. The choice
    // is fixed outside the menu, since finish works out the item total from the current
    // difficulty.
    if (next == difficulty_ || !inPhase(QLatin1String("menu"))) return;
    difficulty_ = next;
    emit changed();
    emit bestTextChanged();
}

QString KimsGameController::bestText() const {
    const auto best = bestFor(difficulty());
    return best ? QStringLiteral("Best on %1: %2 points").arg(text(difficulty_->label)).arg(std::llround(*best)) : QString();
}

QStringList KimsGameController::tray() const {
    QStringList out;
    for (const std::string& s : data_.tray) out << QString::fromStdString(s);
    return out;
}

QVariantList KimsGameController::choices() const {
    QVariantList out;
    // Until the check, every state stays empty, so the view gets no hint of which choices were on
    // the tray.
    const bool reveal = inPhase(QLatin1String("reveal")) || inPhase(QLatin1String("over"));
    for (int i = 0; i < static_cast<int>(data_.choices.size()); ++i) {
        const std::string& g = data_.choices[static_cast<size_t>(i)];
        const bool picked = data_.picked.count(i) > 0;
        const bool onTray = std::find(data_.tray.begin(), data_.tray.end(), g) != data_.tray.end();
        QString state;
        // An unpicked tray item becomes "missed", and an unpicked extra keeps the empty state.
        if (reveal) state = picked ? (onTray ? QStringLiteral("right") : QStringLiteral("wrong")) : onTray ? QStringLiteral("missed") : QString();
        out << QVariantMap{{QStringLiteral("glyph"), QString::fromStdString(g)}, {QStringLiteral("picked"), picked}, {QStringLiteral("state"), state}};
    }
    return out;
}

void KimsGameController::start() {
    resetRound();
    score_ = right_ = wrong_ = 0;
    round_ = 1;
    if (session()) session()->markStart(difficulty());
    playSfx(QStringLiteral("pop"));
    beginRound();
}

void KimsGameController::beginRound() {
    // Replacing the whole round also empties the picks of the previous one.
    data_ = buildRound(*difficulty_, random());
    setFocusIndex(-1);
    beginStudy(difficulty_->lookSeconds);
    emit changed();
}

void KimsGameController::studyFinished() {
    setPhase(QStringLiteral("recall"));
    emit changed();
}

void KimsGameController::toggle(int index) {
    if (!inPhase(QLatin1String("recall"))) return;
    // The namespace is needed because the member toggle hides the free function. A refused pick
    // plays no sound.
    if (kimsgame::toggle(data_, index)) playSfx(QStringLiteral("click"));
    emit changed();
}

void KimsGameController::checkPicks() {
    // This also stops a second press from scoring the same picks twice, because canCheck needs the
    // recall phase that the first press leaves.
    if (!canCheck()) return;
    const Check c = check(data_);
    score_ += c.points;
    right_ += c.right;
    wrong_ += c.wrong;
    playSfx(c.wrong == 0 ? QStringLiteral("match") : QStringLiteral("wrong"));
    setFocusIndex(-1);
    setPhase(QStringLiteral("reveal"));
    after(revealMs_, [this] {
        // round_ is compared before it is raised, so the third reveal ends the game and the first
        // two deal another round.
        if (round_ >= kRounds) {
            finish();
            return;
        }
        ++round_;
        beginRound();
    });
    emit changed();
}

std::vector<std::pair<double, double>> KimsGameController::focusPoints() const {
    std::vector<std::pair<double, double>> points;
    const int cols = columns();
    // Gives each choice its column and row: with 4 columns, choice 5 lies at (1, 1).
    for (int i = 0; i < static_cast<int>(data_.choices.size()); ++i) points.emplace_back(i % cols, i / cols);
    return points;
}

void KimsGameController::finish() {
    // Tray items over the whole game, 18 on easy. The 3 has to agree with kRounds.
    const int n = 3 * difficulty_->tray;
    RoundEnd end;
    // Doubling right_ avoids rounding when n is odd: of 27 items, 14 win and 13 lose.
    end.outcome = 2 * right_ >= n ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = right_ == n && wrong_ == 0 ? QStringLiteral("Perfect memory!") : QStringLiteral("Tray inspected!");
    end.subtitle = QStringLiteral("You remembered %1 of %2 items").arg(right_).arg(n);
    end.score = score_;
    end.stars = stars(right_, wrong_, n);
    recordScore(end, difficulty(), QStringLiteral("Failed to record kims-game result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                 RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Correct picks"), right_),
                 RoundEnd::stat(QStringLiteral("close"), QStringLiteral("Wrong picks"), wrong_)};
    // Taking the larger value shows the new score when it beats the earlier best.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    // end is moved from here, so nothing may read it afterwards.
    finishRound(std::move(end));
    emit changed();
}

}  // namespace quorvy
