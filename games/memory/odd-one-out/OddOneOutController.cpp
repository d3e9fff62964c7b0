/*
 * Connects the race rules to the QML screen. The run keeps the puzzle, marks and countdown, while
 * this class hands it the time and the random source and turns the events it returns into signals,
 * sounds and phases. Once started, a repeating pulse advances the run; a tap advances it too
 * before being judged. Both pass their events through the same step, which ends the round when the
 * run is over.
 */
#include "games/memory/odd-one-out/OddOneOutController.h"

#include <QColor>

#include <algorithm>

namespace quorvy {

using namespace oddoneout;

OddOneOutController::OddOneOutController(QObject* parent) : GameController(parent) {
    // Bindings that listen to changed are thereby read again on a phase change too.
    connect(this, &GameController::phaseChanged, this, &OddOneOutController::changed);
}

void OddOneOutController::setDifficulty(const QString& id) {
    const Level& next = levelFor(id.toStdString());
    // Levels live in one static table, so equal addresses mean the same level and no signal is
    // needed.
    if (&next == level_) return;
    level_ = &next;
    emit changed();
    emit bestTextChanged();
}

QVariantList OddOneOutController::tiles() const {
    QVariantList out;
    if (!run_.started()) return out;
    const auto& tiles = run_.puzzle().tiles;
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        const Tile& t = tiles[static_cast<std::size_t>(i)];
        // With no feedback showing, the marked tile is -1, which matches no index.
        const QString mark = run_.markedTile() != i ? QString()
                             : run_.mark() == Mark::Right ? QStringLiteral("right")
                             : run_.mark() == Mark::Wrong ? QStringLiteral("wrong")
                                                          : QString();
        // QColor takes fractions from 0 to 1, so hue 180 becomes 0.5 and lightness 42 becomes
        // 0.42.
        out << QVariantMap{{QStringLiteral("shape"), QString::fromStdString(t.shape)},
                           {QStringLiteral("color"), QColor::fromHslF(t.hue / 360.0, t.saturation / 100.0, t.lightness / 100.0)},
                           {QStringLiteral("scale"), t.scale},
                           {QStringLiteral("rotation"), t.rotation},
                           {QStringLiteral("mark"), mark},
                           {QStringLiteral("name"), QStringLiteral("Tile %1").arg(i + 1)}};
    }
    return out;
}

QString OddOneOutController::bestText() const {
    const auto best = bestFor(difficulty());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 solved").arg(QString::fromLatin1(level_->label)).arg(*best);
}

void OddOneOutController::start() {
    resetRound();
    if (session()) session()->markStart(difficulty());
    run_.start(*level_, now(), random());
    focus_ = 0;
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    // The pulse only decides how often time is looked at. The run works from now(), so a late
    // pulse catches up on what it missed.
    pulse_ = every(kPulseMs, [this] { pulse(); });
    emit tilesChanged();
    emit changed();
    emit focusChanged();
}

void OddOneOutController::take(const std::vector<Event>& events) {
    if (events.empty()) return;
    // A tick alters only the countdown, so the tile list is rebuilt just when a grid or mark
    // changed, and once even if several such events arrive together.
    for (Event e : events)
        if (e != Event::Tick) {
            emit tilesChanged();
            break;
        }
    emit changed();
    if (run_.over()) finish();
}

void OddOneOutController::pulse() {
    if (!inPhase(QLatin1String("playing"))) return;
    take(run_.advance(now(), random()));
}

void OddOneOutController::tap(int index) {
    if (!inPhase(QLatin1String("playing"))) return;
    std::vector<Event> happened;
    // The run first catches up to now, so even an ignored tap can bring events. They go through
    // take before the result is looked at; a tap after time is up ends the round this way.
    const Tap result = run_.tap(index, now(), random(), happened);
    take(happened);
    if (result == Tap::Ignored || !inPhase(QLatin1String("playing"))) return;
    // The ring follows a pointer tap, so the arrow keys carry on from there.
    if (focus_ != index) {
        focus_ = index;
        emit focusChanged();
    }
    playSfx(result == Tap::Right ? QStringLiteral("match") : QStringLiteral("wrong"));
    emit tilesChanged();
    emit changed();
}

void OddOneOutController::moveFocus(const QString& direction) {
    if (!inPhase(QLatin1String("playing"))) return;
    // The size comes from the run, whose grid is on screen, not from the chosen level. On a 4×4
    // grid tile 7 is row 1, column 3: down gives 11, while right is held at the edge and sends no
    // signal.
    const int n = run_.level().grid;
    int row = focus_ / n, col = focus_ % n;
    if (direction == QLatin1String("up")) row = std::max(0, row - 1);
    else if (direction == QLatin1String("down")) row = std::min(n - 1, row + 1);
    else if (direction == QLatin1String("left")) col = std::max(0, col - 1);
    else if (direction == QLatin1String("right")) col = std::min(n - 1, col + 1);
    const int next = row * n + col;
    if (next == focus_) return;
    focus_ = next;
    emit focusChanged();
}

void OddOneOutController::finish() {
    dropStep(pulse_);
    RoundEnd end;
    end.score = run_.solved;
    end.outcome = run_.solved >= kWinSolved ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(endTitle(run_.solved));
    end.subtitle = QStringLiteral("You found %1 odd ones in 60 seconds").arg(run_.solved);
    end.stars = stars(run_.solved);
    recordScore(end, difficulty(), QStringLiteral("Failed to record odd-one-out result"));
    end.stats = {RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Solved"), run_.solved),
                 RoundEnd::stat(QStringLiteral("close"), QStringLiteral("Wrong taps"),
                                QStringLiteral("%1 (\u2212%2s)").arg(run_.wrongTaps).arg(run_.penaltySeconds))};
    // This row must follow recordScore. Taking the larger value lets a new record show at once:
    // best 12 and score 14 give 14.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), std::max(end.best, end.score));
    // The result is moved away here, so nothing may read it afterwards.
    finishRound(std::move(end));
    emit changed();
}

void OddOneOutController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
