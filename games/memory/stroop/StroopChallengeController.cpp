/*
 * Turns the Stroop run into properties and signals for the screen. start() begins a run and a
 * repeating pulse; the pulse and each press both move the run's clock on, then hand the resulting
 * events to take(). take() signals the change and calls finish() once the clock is over, which
 * stops the pulse and records the result. Score, item and feedback are read straight from run_, so
 * a getter has nothing to keep in step.
 */
#include "games/memory/stroop/StroopChallengeController.h"

#include <algorithm>

namespace quorvy {

using namespace stroop;

StroopChallengeController::StroopChallengeController(QObject* parent) : GameController(parent) {
    // Bindings on changed also depend on the phase, so a phase change refreshes them too.
    connect(this, &GameController::phaseChanged, this, &StroopChallengeController::changed);
}

void StroopChallengeController::setDifficulty(const QString& id) {
    const Level& next = levelFor(id.toStdString());
    // levelFor() returns a reference into one static table, so equal addresses mean the same
    // level. An unknown id resolves to easy and does nothing when easy is already chosen.
    if (&next == level_) return;
    level_ = &next;
    emit buttonsChanged();
    emit changed();
    emit bestTextChanged();
}

QVariantList StroopChallengeController::difficultyOptions() const { return optionList(levels()); }

QVariantList StroopChallengeController::buttons() const {
    QVariantList out;
    // Once a run has started, the buttons follow its level and not the chosen one, so button
    // indices always match the colours the run accepts. A level picked later shows here after the
    // next start().
    const Level& level = run_.clock().started() ? run_.level() : *level_;
    for (int i = 0; i < level.colours; ++i)
        out << QVariantMap{{QStringLiteral("word"), QString::fromLatin1(colours()[static_cast<std::size_t>(i)].word)},
                           {QStringLiteral("color"), QString::fromLatin1(colours()[static_cast<std::size_t>(i)].hex)}};
    return out;
}

QString StroopChallengeController::word() const {
    return QString::fromLatin1(colours()[static_cast<std::size_t>(run_.item().word)].word);
}

QString StroopChallengeController::inkColor() const {
    return QString::fromLatin1(colours()[static_cast<std::size_t>(run_.item().ink)].hex);
}

QString StroopChallengeController::inkName() const {
    return QString::fromLatin1(colours()[static_cast<std::size_t>(run_.item().ink)].word).toLower();
}

QString StroopChallengeController::ruleText() const {
    return wordRule() ? QStringLiteral("Tap what the WORD SAYS") : QStringLiteral("Tap the INK COLOR");
}

QString StroopChallengeController::feedback() const {
    switch (run_.clock().feedback()) {
        case sprint::Feedback::Correct: return QStringLiteral("correct");
        case sprint::Feedback::Wrong: return QStringLiteral("wrong");
        case sprint::Feedback::None: break;
    }
    return {};
}

int StroopChallengeController::remaining() const {
    // Before the first run the countdown still holds 0, so the full sprint length is shown
    // instead.
    return run_.clock().started() ? run_.clock().remaining() : sprint::kSprintSeconds;
}

double StroopChallengeController::barLeft() const {
    return inPhase(QLatin1String("playing")) ? run_.clock().barLeft(now()) : 0;
}

QString StroopChallengeController::bestText() const {
    const auto best = bestFor(difficulty());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(QString::fromLatin1(level_->label)).arg(*best);
}

void StroopChallengeController::start() {
    resetRound();
    pressed_ = -1;
    if (session()) session()->markStart(difficulty());
    // The run is set up before the phase turns to playing, so whatever reacts to the phase already
    // finds the new item.
    run_.start(*level_, now(), random());
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    pulse_ = every(kPulseMs, [this] { pulse(); });
    emit buttonsChanged();
    emit changed();
    emit barChanged();
}

void StroopChallengeController::take(const std::vector<sprint::Event>& events) {
    bool any = false;
    for (sprint::Event e : events) {
        if (e == sprint::Event::TimedOut) playSfx(QStringLiteral("wrong"));
        // A tick leaves the item alone, so the pressed mark stays. The other events end the
        // feedback or replace the item, and the mark would then point at a stale press.
        if (e != sprint::Event::Tick) pressed_ = -1;
        any = true;
    }
    if (any) emit changed();
    if (run_.clock().over()) finish();
}

void StroopChallengeController::pulse() {
    if (!inPhase(QLatin1String("playing"))) return;
    take(run_.advance(now(), random()));
    emit barChanged();
}

void StroopChallengeController::answer(int index) {
    if (!inPhase(QLatin1String("playing"))) return;
    std::vector<sprint::Event> happened;
    const Answer result = run_.answer(index, now(), random(), happened);
    take(happened);
    // An ignored press returns before pressed_ is touched, so a second tap during feedback keeps
    // the mark of the tap that was scored.
    if (result == Answer::Ignored || !inPhase(QLatin1String("playing"))) return;
    pressed_ = index;
    playSfx(result == Answer::Right ? QStringLiteral("match") : QStringLiteral("wrong"));
    emit changed();
    emit barChanged();
}

void StroopChallengeController::finish() {
    dropStep(pulse_);
    const auto& c = run_.clock();
    RoundEnd end;
    end.score = c.score;
    // The win limit is also the limit for the first star, so 80 points give a win with one star
    // and 79 a loss with none.
    end.outcome = c.score >= kWinScore ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(endTitle(c.score));
    end.subtitle = QStringLiteral("%1 correct \u00b7 %2% accuracy").arg(c.correct).arg(accuracy(c.correct, c.missed));
    end.stars = stars(c.score);
    recordScore(end, difficulty(), QStringLiteral("Failed to record stroop result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), c.score),
                 RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Correct"), c.correct),
                 RoundEnd::stat(QStringLiteral("close"), QStringLiteral("Missed"), c.missed)};
    // Read after recordScore() has been given the round. The larger value is shown, so a score of
    // 122 against a best of 100 reads 122.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), std::max(end.best, end.score));
    pressed_ = -1;
    finishRound(std::move(end));
    emit changed();
    emit barChanged();
}

void StroopChallengeController::toMenu() {
    // run_ keeps its last state here; the next start() resets it.
    enterMenu();
    pressed_ = -1;
    emit changed();
}

}  // namespace quorvy
