/*
 * Runs a rule-guessing game on top of GameController: the pattern functions decide, and this class
 * turns their results into phases, sounds, signals and lists for the view. start() fills run_ and
 * enters the "playing" phase, pick() and next() advance it, and finish() turns its score into a
 * round result. The list getters keep no copies but rebuild their answer from run_ on each call,
 * so a change to run_ has to be followed by changed() for a view to stay current.
 */
#include "games/puzzles/pattern-cracker/PatternCrackerController.h"

namespace quorvy {

namespace {
// Linear search by name; an unknown name gives an empty string.
QString colourValueOf(const std::string& name) {
    for (const auto& c : pattern::colours())
        if (c.name == name) return GameController::text(c.value);
    return {};
}
}  // namespace

PatternCrackerController::PatternCrackerController(QObject* parent) : GameController(parent) {
    // Phase changes made by the base class also count as changes here, so bindings on changed()
    // refresh without listening to both signals.
    connect(this, &GameController::phaseChanged, this, &PatternCrackerController::changed);
}

// Works only in the menu, so the difficulty cannot move during a run and finish() records the
// score under the one the run started with. The best text depends on the difficulty, hence the
// second signal.
void PatternCrackerController::setDifficulty(const QString& id) {
    const auto next = pattern::parseDifficulty(id.toStdString());
    if (next == difficulty_ || !inPhase(QLatin1String("menu"))) return;
    difficulty_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList PatternCrackerController::examples() const {
    QVariantList out;
    for (const auto& [in, result] : run_.current.examples)
        out << QVariantMap{{QStringLiteral("input"), in}, {QStringLiteral("output"), QString::number(result)}};
    return out;
}

QVariantList PatternCrackerController::sequence() const {
    QVariantList out;
    // The sequence holds indexes into pattern::colours(), and each must be within that table
    // because it is not checked here.
    for (int c : run_.current.sequence) {
        const auto& colour = pattern::colours()[static_cast<std::size_t>(c)];
        out << QVariantMap{{QStringLiteral("name"), text(colour.name)}, {QStringLiteral("value"), text(colour.value)}};
    }
    return out;
}

QStringList PatternCrackerController::choices() const {
    QStringList out;
    for (const auto& c : run_.current.choices) out << QString::fromStdString(c);
    return out;
}

// Gives one entry per choice so that indexes line up with choices(); in a number round the entries
// are empty strings instead of being left out.
QVariantList PatternCrackerController::choiceColours() const {
    QVariantList out;
    for (const auto& c : run_.current.choices) out << (run_.current.numbers ? QString() : colourValueOf(c));
    return out;
}

QStringList PatternCrackerController::wrongPicks() const {
    QStringList out;
    for (const auto& c : run_.wrongPicks) out << QString::fromStdString(c);
    return out;
}

QString PatternCrackerController::bestText() const {
    const auto best = bestFor(difficulty());
    // No best for this difficulty yet gives an empty text rather than a score of 0.
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(text(pattern::difficultyLabel(difficulty_))).arg(qRound64(*best));
}

void PatternCrackerController::start() {
    resetRound();
    // The new run is in place before the phase changes, so a slot that reacts to the phase reads
    // the new round and not the previous one.
    run_ = pattern::startRun(difficulty_, random());
    if (session()) session()->markStart(difficulty());
    playSfx(QStringLiteral("pop"));
    setPhase(QStringLiteral("playing"));
    emit changed();
}

void PatternCrackerController::pick(const QString& choice) {
    if (!inPhase(QLatin1String("playing"))) return;
    // pattern::pick() updates run_ itself; an ignored pick returns without a sound or signal. Even
    // a lost round stays in "playing", because only next() leads on to finish().
    switch (pattern::pick(run_, choice.toStdString())) {
        case pattern::Pick::Ignored: return;
        case pattern::Pick::Right: playSfx(QStringLiteral("match")); break;
        case pattern::Pick::Wrong:
        case pattern::Pick::Lost: playSfx(QStringLiteral("wrong")); break;
    }
    emit changed();
}

// Out-of-range indexes are dropped; the rest go through pick(), so its phase check applies here
// too.
void PatternCrackerController::pickIndex(int index) {
    const QStringList list = choices();
    if (index >= 0 && index < list.size()) pick(list[index]);
}

void PatternCrackerController::next() {
    // A round must be resolved before it can be left, so repeated calls cannot skip an open one.
    if (!inPhase(QLatin1String("playing")) || !run_.resolved) return;
    // False means there is no further round, and the run ends here instead of showing a new one.
    if (!pattern::nextRound(run_, random())) {
        finish();
        return;
    }
    playSfx(QStringLiteral("flip"));
    emit changed();
}

void PatternCrackerController::finish() {
    const int s = run_.score;
    RoundEnd end;
    end.outcome = pattern::won(s) ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = text(pattern::endTitle(s));
    end.subtitle = QStringLiteral("You cracked %1 of 5 rules").arg(run_.cracked);
    end.score = s;
    end.stars = pattern::stars(s);
    // Must come after the score is set and before the stats are built, since hasBest and best are
    // read from the same record below.
    recordScore(end, difficulty(), QStringLiteral("Failed to record pattern cracker result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), s),
                 RoundEnd::stat(QStringLiteral("brain"), QStringLiteral("Rules cracked"), QStringLiteral("%1/5").arg(run_.cracked))};
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(end.best));
    // The record is moved away here, so nothing may read end after this call.
    finishRound(std::move(end));
    emit changed();
}

void PatternCrackerController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
