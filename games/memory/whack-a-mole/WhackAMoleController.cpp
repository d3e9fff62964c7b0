/*
 * Runs whacking rounds for one player or for two in turn. beginRound() queues the first loop turn
 * and the whole countdown on the base's timeline; loop() then moves round_ on and queues its own
 * next turn, while hit() applies presses. The last countdown step calls roundOver(), which either
 * pauses at the hand-over until ready() starts the second round, or builds the result and ends the
 * game. The lists and texts are built from this state on request, so changes to it are followed by
 * changed().
 */
#include "games/memory/whack-a-mole/WhackAMoleController.h"

#include <cmath>

namespace quorvy {

WhackAMoleController::WhackAMoleController(QObject* parent) : TimedGameController(parent) {}

void WhackAMoleController::setDifficulty(const QString& id) {
    level_ = &whack::level(id.toStdString());
    // Drops the old board, whose holes and score belong to the previous level.
    round_ = whack::Round();
    emit bestTextChanged();
    emit changed();
}

void WhackAMoleController::setMode(const QString& id) {
    twoPlayer_ = id == QLatin1String("multi");
    emit bestTextChanged();
    emit changed();
}

QVariantList WhackAMoleController::modeOptions() const {
    return {QVariantMap{{"id", "solo"}, {"label", "Solo"}, {"description", "Chase your high score"}},
            QVariantMap{{"id", "multi"}, {"label", "2 Players"}, {"description", "One round each, top score wins"}}};
}

void WhackAMoleController::setParticipants(const QVariantList& players) {
    // Keeps two at most; canStart() wants exactly two in two-player mode.
    participants_ = players.mid(0, 2);
    emit changed();
}

QVariantList WhackAMoleController::players() const {
    QVariantList out;
    for (int i = 0; i < participants_.size(); ++i) {
        QVariantMap p = playerEntry(participants_, i);
        int s = i < static_cast<int>(scores_.size()) ? scores_[static_cast<std::size_t>(i)] : 0;
        // scores_ gets an entry only when a round ends, so the player whose turn is running is
        // shown the live score from round_.
        if (i == active_ && inPhase(QLatin1String("playing"))) s = round_.score();
        p.insert("score", s);
        out << p;
    }
    return out;
}

QString WhackAMoleController::keyFor(int index) const {
    // Laid out like the number pad: 7 8 9 on top of 4 5 6 on top of 1 2 3, and for twelve
    // holes the pad's / * - row above them.
    static const char* const kNine[] = {"7", "8", "9", "4", "5", "6", "1", "2", "3"};
    static const char* const kTwelve[] = {"/", "*", "-", "7", "8", "9", "4", "5", "6", "1", "2", "3"};
    // Hole 0 is "7" on nine holes and "/" on twelve. A level without twelve holes uses kNine, so
    // it may have nine at most.
    if (index < 0 || index >= level_->holes) return {};
    return QString::fromLatin1(level_->holes == 12 ? kTwelve[index] : kNine[index]);
}

QVariantList WhackAMoleController::holeList() const {
    QVariantList out;
    const auto& holes = round_.holes();
    for (int i = 0; i < level_->holes; ++i) {
        // round_ may hold fewer holes than the level, so missing ones are shown as a default Hole.
        const whack::Hole h = i < static_cast<int>(holes.size()) ? holes[static_cast<std::size_t>(i)] : whack::Hole{};
        const QString kind = h.kind == whack::Kind::Mole ? QStringLiteral("mole")
                             : h.kind == whack::Kind::Gold ? QStringLiteral("gold")
                             : h.kind == whack::Kind::Bomb ? QStringLiteral("bomb")
                                                           : QString();
        // A whacked target already reads as an empty hole here, while "kind" still tells what was
        // in it.
        const QString name = h.kind == whack::Kind::None || h.whacked ? QStringLiteral("Empty hole")
                             : h.kind == whack::Kind::Bomb            ? QStringLiteral("Whack the bomb — do not hit!")
                                                                      : QStringLiteral("Whack the mole");
        out << QVariantMap{{"kind", kind}, {"whacked", h.whacked}, {"spawnKey", h.spawnKey}, {"key", keyFor(i)}, {"name", name}};
    }
    return out;
}

int WhackAMoleController::winnerIndex() const {
    // -1 covers solo play, an unfinished game and a tie.
    if (!twoPlayer_ || !inPhase(QLatin1String("over")) || scores_.size() < 2 || scores_[0] == scores_[1]) return -1;
    return scores_[0] > scores_[1] ? 0 : 1;
}

QString WhackAMoleController::handoffScoreText() const {
    return QStringLiteral("%1 scored %2!").arg(playerName(participants_, 0)).arg(scores_.empty() ? 0 : scores_[0]);
}

QString WhackAMoleController::handoffPassText() const {
    return QStringLiteral("Pass the device to %1").arg(playerName(participants_, 1));
}

QString WhackAMoleController::bestText() const {
    if (twoPlayer_) return {};
    const auto best = bestFor(difficulty());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(text(level_->label)).arg(std::llround(*best));
}

void WhackAMoleController::start() {
    if (!canStart()) return;
    // Comes after the canStart() check, so a refused start leaves the current state alone.
    timedReset();
    active_ = 0;
    scores_.clear();
    if (session()) session()->markStart(difficulty());
    beginRound();
}

void WhackAMoleController::beginRound() {
    stopTimed();
    // One origin for all countdown steps, so the seconds cannot drift apart.
    const double start = stepTime();
    round_ = whack::Round(*level_, start);
    remaining_ = 45;
    setPhase(QStringLiteral("playing"));
    sfx(QStringLiteral("pop"));
    later(whack::kLoopMs, [this] { loop(); });
    // Each second is queued up front at its own absolute time: k = 1 leaves 44, and k = 45, at
    // start + 45000, leaves 0 and ends the round.
    for (int k = 1; k <= 45; ++k)
        atTime(start + k * 1000.0, [this, k] {
            remaining_ = 45 - k;
            // roundOver() clears the timeline from inside this step, which also drops the pending
            // loop turn.
            if (remaining_ == 0) roundOver();
            emit changed();
        });
    emit changed();
}

void WhackAMoleController::loop() {
    // The loop reads the clock each time, so a late turn does not change the pace.
    round_.step(monoNow(), random());
    // Counts from this turn's due time, so a late turn does not push back the ones after it.
    // Clearing the timeline is what ends the chain.
    later(whack::kLoopMs, [this] { loop(); });
    emit changed();
}

void WhackAMoleController::hit(int index) {
    // Presses that arrive before the round, at the hand-over or after the end are ignored.
    if (!inPhase(QLatin1String("playing"))) return;
    const whack::HitResult r = round_.hit(index);
    if (!r.hit) return;
    sfx(r.kind == whack::Kind::Bomb ? QStringLiteral("wrong") : QStringLiteral("whack"));
    // Read now and handed on with the index, because by the time the delayed step runs the hole
    // may hold another target; the key tells the two apart.
    const int key = round_.holes()[static_cast<std::size_t>(index)].spawnKey;
    later(whack::kWhackedMs, [this, index, key] {
        round_.clearWhacked(index, key);
        emit changed();
    });
    emit changed();
}

bool WhackAMoleController::hitKey(const QString& key) {
    if (key.isEmpty()) return false;
    for (int i = 0; i < level_->holes; ++i) {
        if (keyFor(i) == key) {
            hit(i);
            // True means that the key belongs to a hole, not that a target was hit.
            return true;
        }
    }
    return false;
}

void WhackAMoleController::roundOver() {
    // The loop stops here: targets still up score nothing.
    stopTimed();
    // stopTimed() leaves round_ alone, so the score can still be read.
    const int score = round_.score();
    if (twoPlayer_ && active_ == 0) {
        // The first player's score waits here through the second round; active_ stays 0 until
        // ready().
        scores_ = {score};
        setPhase(QStringLiteral("handoff"));
        sfx(QStringLiteral("success"));
        emit changed();
        return;
    }
    RoundEnd end;
    if (!twoPlayer_) {
        // 90 points make a win and 320 only change the title: 89 loses with "Sneaky moles!", 90
        // wins with "Great bonking!".
        end.outcome = score >= 90 ? QStringLiteral("win") : QStringLiteral("lose");
        end.title = score >= 320 ? QStringLiteral("Lightning reflexes!") : score >= 90 ? QStringLiteral("Great bonking!") : QStringLiteral("Sneaky moles!");
        end.subtitle = QStringLiteral("You whacked %1 moles").arg(round_.whacked());
        end.score = score;
        end.stars = whack::stars(score);
        recordScore(end, difficulty(), QStringLiteral("Failed to record whack-a-mole result"));
        end.stats << RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), score)
                  << RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Moles whacked"), round_.whacked());
        // Taking the larger value means a best of 120 and a score of 150 show 150.
        if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), std::llround(std::max(end.best, end.score)));
    } else {
        // Leaves just the first player's score, so that after the push there are exactly two
        // entries to compare.
        scores_.resize(1);
        scores_.push_back(score);
        const bool tie = scores_[0] == scores_[1];
        // Also 1 on a tie, but then it is not used.
        const int w = scores_[0] > scores_[1] ? 0 : 1;
        end.outcome = tie ? QStringLiteral("draw") : QStringLiteral("win");
        end.title = tie ? QStringLiteral("It's a tie!") : QStringLiteral("%1 wins!").arg(playerName(participants_, w));
        end.subtitle = QStringLiteral("%1 vs %2").arg(scores_[0]).arg(scores_[1]);
    }
    finishTimed(std::move(end));
    emit changed();
}

void WhackAMoleController::ready() {
    if (!inPhase(QLatin1String("handoff"))) return;
    // Set before the round begins, so that players() gives the live score to the second player.
    // scores_ must not be cleared here, as it holds the first result.
    active_ = 1;
    beginRound();
}

void WhackAMoleController::toMenu() {
    // Leaving mid-round must drop the queued steps, or the countdown would still end a round that
    // was left.
    timedMenu();
    emit changed();
}

}  // namespace quorvy
