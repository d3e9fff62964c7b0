/*
 * Runs a four-lane rhythm game for one player, or for two who take turns at the same song.
 * startChart() fixes the song's zero time in start_, builds the notes, and schedules their tones
 * and miss checks from it. Taps, frames and timers then all judge notes through chart_, using the
 * time since start_. When the last note is judged, finishing_ is set and finishChart() follows
 * after a delay. In a duet the first finish leads to a handoff, ready() starts the second turn,
 * and the second finish compares the scores.
 */
#include "games/memory/rhythm-tap/RhythmTapController.h"

namespace quorvy {

RhythmTapController::RhythmTapController(QObject* parent) : TimedGameController(parent) {}

void RhythmTapController::setSong(const QString& id) {
    // song_ points at the entry found in the rules, and variant() includes the song, so the best
    // text changes with it.
    song_ = &rhythm::song(id.toStdString());
    emit bestTextChanged();
    emit changed();
}

void RhythmTapController::setSpeed(const QString& id) {
    speed_ = &rhythm::speed(id.toStdString());
    emit bestTextChanged();
    emit changed();
    emit chartChanged();
}

void RhythmTapController::setMode(const QString& id) {
    duet_ = id == QLatin1String("multi");
    emit bestTextChanged();
    emit changed();
}

QVariantList RhythmTapController::modeOptions() const {
    return {QVariantMap{{"id", "solo"}, {"label", "Solo"}, {"description", "chase full combo"}},
            QVariantMap{{"id", "multi"}, {"label", "2 Players"}, {"description", "same song, one turn each"}}};
}

void RhythmTapController::setParticipants(const QVariantList& players) {
    // A duet has two turns, so later players are dropped.
    participants_ = players.mid(0, 2);
    emit changed();
}

QVariantList RhythmTapController::players() const {
    QVariantList out;
    for (int i = 0; i < participants_.size(); ++i) {
        QVariantMap p = playerEntry(participants_, i);
        // A player who has not finished a turn has no entry in scores_ yet and shows 0.
        p.insert("score", i < static_cast<int>(scores_.size()) ? scores_[static_cast<std::size_t>(i)] : 0);
        out << p;
    }
    return out;
}

QVariantList RhythmTapController::laneList() const {
    // Matched to rhythm::lanes() by index, so there must be a key for each lane.
    static const char* const kKeys[] = {"D", "F", "J", "K"};
    QVariantList out;
    for (std::size_t i = 0; i < rhythm::lanes().size(); ++i)
        out << QVariantMap{{"colour", text(rhythm::lanes()[i].colour)},
                           {"key", QString::fromLatin1(kKeys[i])},
                           {"name", QStringLiteral("Tap lane %1").arg(i + 1)}};
    return out;
}

QVariantList RhythmTapController::noteList() const {
    QVariantList out;
    // Hit times count from the start of the song, not from the clock's zero.
    for (const auto& n : chart_.notes()) out << QVariantMap{{"lane", n.lane}, {"hit", n.hitMs}};
    return out;
}

// Has the same order and length as noteList(), so the two can be paired by index.
QVariantList RhythmTapController::judged() const {
    QVariantList out;
    for (const auto& n : chart_.notes()) out << (n.judgment != rhythm::Judgment::None);
    return out;
}

int RhythmTapController::winnerIndex() const {
    // Both turns must be in before scores are compared; a tie has no winner and gives -1.
    if (!duet_ || !inPhase(QLatin1String("over")) || scores_.size() < 2 || scores_[0] == scores_[1]) return -1;
    return scores_[0] > scores_[1] ? 0 : 1;
}

QString RhythmTapController::handoffScoreText() const {
    return QStringLiteral("%1 scored %2!").arg(playerName(participants_, 0)).arg(scores_.empty() ? 0 : scores_[0]);
}

QString RhythmTapController::handoffPassText() const {
    return QStringLiteral("Same song, same speed — pass the device to %1").arg(playerName(participants_, 1));
}

QString RhythmTapController::variant() const {
    // Joins song id, speed id and, for two players, "-duet", so solo and duet results are kept
    // apart.
    return QStringLiteral("%1-%2%3").arg(song(), speed(), duet_ ? QStringLiteral("-duet") : QString());
}

QString RhythmTapController::bestText() const {
    if (duet_) return {};
    const auto best = bestFor(variant());
    if (!best) return {};
    return QStringLiteral("Best here: %1 points").arg(std::llround(*best));
}

void RhythmTapController::start() {
    if (!canStart()) return;
    timedReset();
    active_ = 0;
    scores_.clear();
    if (session()) session()->markStart(variant());
    startChart();
}

void RhythmTapController::startChart() {
    stopTimed();
    // Rebuilt for each turn, so the second player starts with no notes judged.
    chart_ = rhythm::Chart(rhythm::buildChart(*song_, *speed_));
    finishing_ = false;
    popup_.clear();
    // Read once: the tones, the miss checks and every later judgment are offsets from this moment,
    // so they share one time base.
    start_ = monoNow();
    elapsed_ = 0;
    setPhase(QStringLiteral("playing"));
    sfx(QStringLiteral("pop"));
    // The whole song goes onto the audio clock now: it plays itself on the beat whatever
    // the screen is doing, and Back calls off whatever is still to come.
    std::vector<Tone> tones;
    for (const auto& n : chart_.notes())
        tones.push_back({start_ + n.hitMs, rhythm::lanes()[static_cast<std::size_t>(n.lane)].hz, 160,
                         QStringLiteral("triangle"), 0.35});
    playTones(tones);
    // Misses are also swept on the timeline, so a window that draws no frames still ends the chart.
    for (const auto& n : chart_.notes())
        atTime(start_ + n.hitMs + rhythm::kGoodMs + 0.001, [this] { sweep(monoNow() - start_); });
    // Frames move the display and sweep for misses too, but the timers above already cover each
    // note, so the chart's end does not depend on them.
    setFrameLoop(true);
    emit chartChanged();
    emit changed();
    emit frameChanged();
}

void RhythmTapController::tap(int lane) {
    if (!inPhase(QLatin1String("playing")) || finishing_ || lane < 0 || lane > 3) return;
    const double t = monoNow() - start_;
    // A note already past its window is a miss before this tap is looked at.
    sweep(t);
    // The sweep may have judged the last note and scheduled the finish, in which case this tap is
    // too late.
    if (finishing_) return;
    const rhythm::TapResult r = chart_.tap(lane, t);
    // A tap that matches no note gives no popup, sound or signal.
    if (r.note < 0) return;
    popup_ = text(rhythm::popupWord(r.judgment));
    // Changes even when the word does not, so two equal judgments in a row can still be told
    // apart.
    ++popupSerial_;
    sfx(r.judgment == rhythm::Judgment::Perfect ? QStringLiteral("match") : QStringLiteral("click"));
    if (chart_.allJudged()) {
        // Set before scheduling, so that later taps and sweeps return early and finishChart() is
        // scheduled only once.
        finishing_ = true;
        later(rhythm::kFinishDelayMs, [this] { finishChart(); });
    }
    emit changed();
}

void RhythmTapController::onFrame() {
    // Updated before the sweep, so the position shown and the misses found belong to the same
    // moment.
    elapsed_ = monoNow() - start_;
    sweep(elapsed_);
    emit frameChanged();
}

// Reached from frames, from the per-note timers and from tap(), often for the same note. It
// changes nothing unless the chart reports a miss, so the overlap does no harm.
void RhythmTapController::sweep(double t) {
    if (!inPhase(QLatin1String("playing")) || finishing_) return;
    if (chart_.sweepMisses(t) > 0) {
        popup_ = text(rhythm::popupWord(rhythm::Judgment::Miss));
        ++popupSerial_;
        if (chart_.allJudged()) {
            finishing_ = true;
            // Counted from when the last judgment was due, not from a late frame.
            double last = 0;
            for (const auto& n : chart_.notes()) last = std::max(last, n.hitMs);
            // If a frame comes 500 ms after the last window closed, min() picks the window's end
            // and the finish is not pushed back. If the final miss comes sooner, because the last
            // note was already tapped, t is the smaller and is used.
            atTime(start_ + std::min(t, last + rhythm::kGoodMs + 0.001) + rhythm::kFinishDelayMs, [this] { finishChart(); });
        }
        emit changed();
    }
}

void RhythmTapController::finishChart() {
    stopTimed();
    const int score = chart_.score();
    // The first duet turn only stores its score and waits for ready(); nothing is recorded until
    // both turns are done.
    if (duet_ && active_ == 0) {
        scores_ = {score};
        setPhase(QStringLiteral("handoff"));
        sfx(QStringLiteral("success"));
        emit changed();
        return;
    }
    RoundEnd end;
    if (!duet_) {
        const int acc = chart_.accuracy();
        // From 35 to 84 percent is a win titled "Nice groove!"; the top title starts at 85.
        end.outcome = acc >= 35 ? QStringLiteral("win") : QStringLiteral("lose");
        end.title = acc >= 85 ? QStringLiteral("Rhythm superstar!") : acc >= 35 ? QStringLiteral("Nice groove!") : QStringLiteral("Off the beat!");
        end.subtitle = QStringLiteral("%1% timing accuracy").arg(acc);
        end.score = score;
        end.stars = rhythm::stars(acc);
        recordScore(end, variant(), QStringLiteral("Failed to record rhythm result"));
        const int notes = static_cast<int>(chart_.notes().size());
        end.stats << RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), QStringLiteral("%1 / %2").arg(score).arg(chart_.maximum()))
                  << RoundEnd::stat(QStringLiteral("sparkles"), QStringLiteral("Perfect hits"),
                                    QStringLiteral("%1/%2").arg(chart_.count(rhythm::Judgment::Perfect)).arg(notes))
                  << RoundEnd::stat(QStringLiteral("close"), QStringLiteral("Misses"), chart_.count(rhythm::Judgment::Miss));
        // Takes the larger of the two so that the best shown is never below the score just made.
        if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), std::llround(std::max(end.best, end.score)));
    } else {
        // Keeps only the first player's score, so the list holds exactly two after the push.
        scores_.resize(1);
        scores_.push_back(score);
        const bool tie = scores_[0] == scores_[1];
        // On a tie this comes out as 1, so each use below checks tie first.
        const int w = scores_[0] > scores_[1] ? 0 : 1;
        end.outcome = tie ? QStringLiteral("draw") : QStringLiteral("win");
        end.title = tie ? QStringLiteral("It's a tie!") : QStringLiteral("%1 owns the beat!").arg(playerName(participants_, w));
        end.subtitle = QStringLiteral("%1 vs %2").arg(scores_[0]).arg(scores_[1]);
        recordPassAndPlay(variant(), participants_, {double(scores_[0]), double(scores_[1])}, tie ? std::nullopt : std::optional<int>(w),
                          QStringLiteral("Failed to record rhythm session"));
    }
    finishTimed(std::move(end));
    emit changed();
}

void RhythmTapController::ready() {
    // Only the handoff screen may start the second turn; in any other phase this would restart the
    // chart.
    if (!inPhase(QLatin1String("handoff"))) return;
    // Set before the chart starts, because it is how finishChart() tells the deciding turn from
    // the first.
    active_ = 1;
    startChart();
}

void RhythmTapController::toMenu() {
    timedMenu();
    emit changed();
}

}  // namespace quorvy
