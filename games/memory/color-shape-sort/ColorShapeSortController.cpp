/*
 * Runs timed sorting sprints for one or two players and turns their events into phases, sounds and
 * property signals. The repeating pulse and send() both move sprint_ forward and pass what
 * happened to take(), which ends the sprint once its clock is over. A solo game then goes to
 * finish(). With two players the first score is stored and the "handoff" phase waits for ready(),
 * which starts the second sprint; finish() then compares both scores.
 */
#include "games/memory/color-shape-sort/ColorShapeSortController.h"

#include <algorithm>

namespace quorvy {

using namespace colorshape;

ColorShapeSortController::ColorShapeSortController(QObject* parent) : GameController(parent) {
    // winnerIndex and scoredPlayers depend on the phase but notify through changed, so a phase
    // change has to raise it too.
    connect(this, &GameController::phaseChanged, this, &ColorShapeSortController::changed);
}

void ColorShapeSortController::setDifficulty(const QString& id) {
    const Level& next = levelFor(id.toStdString());
    // Levels are compared and kept by address, so levelFor must return entries of the lasting
    // table that level_ first points into.
    if (&next == level_) return;
    level_ = &next;
    emit changed();
    emit bestTextChanged();
}

void ColorShapeSortController::setMode(const QString& id) {
    // Any id other than "multi" means solo.
    const bool next = id == QLatin1String("multi");
    if (next == twoPlayer_) return;
    twoPlayer_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList ColorShapeSortController::modeOptions() const {
    return {QVariantMap{{QStringLiteral("id"), QStringLiteral("solo")}, {QStringLiteral("label"), QStringLiteral("Solo")},
                        {QStringLiteral("description"), QStringLiteral("60-second sort rush")}},
            QVariantMap{{QStringLiteral("id"), QStringLiteral("multi")}, {QStringLiteral("label"), QStringLiteral("2 Players")},
                        {QStringLiteral("description"), QStringLiteral("One rush each, top score wins")}}};
}

void ColorShapeSortController::setPlayers(const QVariantList& players) {
    // Keeps at most two players; a shorter list is stored as it is and canStart() then blocks a
    // two-player start.
    const QVariantList next = players.mid(0, 2);
    if (next == players_) return;
    players_ = next;
    emit changed();
}

QVariantMap ColorShapeSortController::token(const Token& t, const QString& prefix) const {
    // The token's colour and shape are used directly as table positions, so their values must
    // match the order and size of those tables.
    const Colour& colour = colours()[static_cast<std::size_t>(t.colour)];
    const Shape& shape = shapes()[static_cast<std::size_t>(t.shape)];
    const QString words = QStringLiteral("%1 %2").arg(QString::fromLatin1(colour.name), QString::fromLatin1(shape.name));
    return {{QStringLiteral("color"), QString::fromLatin1(colour.hex)},
            {QStringLiteral("colorName"), QString::fromLatin1(colour.name)},
            {QStringLiteral("shape"), QString::fromLatin1(shape.name)},
            {QStringLiteral("outline"), QString::fromLatin1(shape.outline)},
            {QStringLiteral("name"), prefix.isEmpty() ? words : prefix + words}};
}

QVariantMap ColorShapeSortController::leftBin() const { return token(sprint_.bins().left, QStringLiteral("Left bin: ")); }
QVariantMap ColorShapeSortController::rightBin() const { return token(sprint_.bins().right, QStringLiteral("Right bin: ")); }
QVariantMap ColorShapeSortController::item() const { return token(sprint_.item(), QString()); }

QString ColorShapeSortController::feedback() const {
    switch (sprint_.clock().feedback()) {
        case sprint::Feedback::Correct: return QStringLiteral("correct");
        case sprint::Feedback::Wrong: return QStringLiteral("wrong");
        case sprint::Feedback::None: break;
    }
    return {};
}

QString ColorShapeSortController::answerSide() const {
    // The namespace is spelled out because the member rightBin() would otherwise hide the rule
    // function of the same name.
    return colorshape::rightBin(sprint_.bins(), sprint_.item(), sprint_.rule()) == Side::Left ? QStringLiteral("left") : QStringLiteral("right");
}

double ColorShapeSortController::barLeft() const {
    return inPhase(QLatin1String("playing")) ? sprint_.clock().barLeft(now()) : 0;
}

QVariantList ColorShapeSortController::scoredPlayers() const {
    QVariantList out;
    for (int i = 0; i < players_.size() && i < 2; ++i) {
        QVariantMap p = players_[i].toMap();
        // The running score is shown for the active player during a sprint; otherwise the stored
        // one is. In the second sprint, player 1 therefore keeps the first result while player 2's
        // number climbs.
        p[QStringLiteral("score")] = i == active_ && inPhase(QLatin1String("playing")) ? score() : scores_[i];
        out << p;
    }
    return out;
}

int ColorShapeSortController::winnerIndex() const {
    if (!twoPlayer_ || !inPhase(QLatin1String("over"))) return -1;
    // A tie has no winner and gives -1, the same as a game that isn't over.
    return twoPlayerWinner(scores_[0], scores_[1]).value_or(-1);
}

QString ColorShapeSortController::handoffScoreText() const {
    return QStringLiteral("%1 scored %2!").arg(playerName(players_, 0)).arg(scores_[0]);
}

QString ColorShapeSortController::handoffPassText() const {
    return QStringLiteral("Pass the device to %1").arg(playerName(players_, 1));
}

QString ColorShapeSortController::bestText() const {
    // Two-player games record no score in finish(), so there is no best to show.
    if (twoPlayer_) return {};
    const auto best = bestFor(difficulty());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(QString::fromLatin1(level_->label)).arg(*best);
}

void ColorShapeSortController::start() {
    if (!canStart()) return;
    resetRound();
    active_ = 0;
    scores_[0] = scores_[1] = 0;
    if (session()) session()->markStart(difficulty());
    beginSprint();
}

void ColorShapeSortController::beginSprint() {
    // The second sprint comes through here as well; an older pulse left running would tick beside
    // the new one.
    dropStep(pulse_);
    sentTo_.clear();
    sprint_.start(*level_, now(), random());
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    // At 40 ms this runs about 25 times a second, which keeps the bar moving smoothly.
    pulse_ = every(kPulseMs, [this] { pulse(); });
    emit binsChanged();
    emit changed();
    emit barChanged();
}

// Turns the events of one step into sounds and signals. A plain Tick still emits changed, since
// the remaining seconds are read through it, but leaves sentTo_ alone. The end of the sprint is
// tested last and can change the phase, so callers must check the phase again before acting on an
// answer.
void ColorShapeSortController::take(const std::vector<sprint::Event>& events, bool flipped) {
    bool any = false;
    for (sprint::Event e : events) {
        if (e == sprint::Event::TimedOut) playSfx(QStringLiteral("wrong"));
        if (e != sprint::Event::Tick) sentTo_.clear();
        any = true;
    }
    if (flipped) playSfx(QStringLiteral("tick"));
    if (any) emit changed();
    if (sprint_.clock().over()) sprintOver();
}

void ColorShapeSortController::pulse() {
    if (!inPhase(QLatin1String("playing"))) return;
    bool flipped = false;
    const auto events = sprint_.advance(now(), random(), &flipped);
    take(events, flipped);
    // The bar shrinks between events too, so it is signalled on every pulse that gets this far.
    emit barChanged();
}

void ColorShapeSortController::send(bool right) {
    if (!inPhase(QLatin1String("playing"))) return;
    std::vector<sprint::Event> happened;
    bool flipped = false;
    const Answer result = sprint_.send(right ? Side::Right : Side::Left, now(), random(), happened, &flipped);
    take(happened, flipped);
    // take() may just have ended the sprint; without the second phase check an answer would be
    // marked and sounded after it was over.
    if (result == Answer::Ignored || !inPhase(QLatin1String("playing"))) return;
    // Set after take(), which clears sentTo_ for any event other than a Tick.
    sentTo_ = right ? QStringLiteral("right") : QStringLiteral("left");
    playSfx(result == Answer::Right ? QStringLiteral("match") : QStringLiteral("wrong"));
    emit changed();
    emit barChanged();
}

void ColorShapeSortController::sprintOver() {
    dropStep(pulse_);
    sentTo_.clear();
    if (twoPlayer_) {
        // Stored before the phase changes, because scoredPlayers() switches to scores_ as soon as
        // the phase is no longer "playing".
        scores_[active_] = score();
        if (active_ == 0) {
            setPhase(QStringLiteral("handoff"));
            playSfx(QStringLiteral("success"));
            emit changed();
            emit barChanged();
            return;
        }
    }
    finish();
}

void ColorShapeSortController::ready() {
    // Ignored outside the handoff, so a repeated press can't restart the second sprint.
    if (!inPhase(QLatin1String("handoff"))) return;
    active_ = 1;
    beginSprint();
}

void ColorShapeSortController::finish() {
    RoundEnd end;
    const int last = score();
    end.sound = last >= kWinScore ? QStringLiteral("win") : QStringLiteral("lose");
    if (twoPlayer_) {
        const auto winner = twoPlayerWinner(scores_[0], scores_[1]);
        // An empty winner means equal scores; otherwise it is the position in players_ used for
        // the name.
        end.outcome = winner ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = winner ? QStringLiteral("%1 wins!").arg(playerName(players_, *winner)) : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("%1 vs %2").arg(scores_[0]).arg(scores_[1]);
        finishRound(std::move(end));
        emit changed();
        emit barChanged();
        return;
    }
    end.score = last;
    end.outcome = last >= kWinScore ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(endTitle(last));
    end.subtitle = QStringLiteral("%1 sorted right \u00b7 %2 slipped").arg(correct()).arg(wrong());
    end.stars = stars(last);
    // Needs end.score set, and must come before the stats: hasBest and best are read below and
    // nothing else here fills them.
    recordScore(end, difficulty(), QStringLiteral("Failed to record color-shape-sort result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), last),
                 RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Correct"), correct()),
                 RoundEnd::stat(QStringLiteral("close"), QStringLiteral("Missed"), wrong())};
    // The larger value is shown, so with a best of 30 and a new score of 42 the row reads 42.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), std::max(end.best, end.score));
    finishRound(std::move(end));
    emit changed();
    emit barChanged();
}

void ColorShapeSortController::toMenu() {
    enterMenu();
    sentTo_.clear();
    emit changed();
}

}  // namespace quorvy
