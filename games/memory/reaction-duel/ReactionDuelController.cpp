/*
 * Runs a reaction game of five counted rounds, for one player or for two to four on one screen.
 * start() clears the last game and enters startRound(), which shows red and schedules the change
 * to green after a random wait. press() judges each tap by the current roundPhase_ and hands the
 * outcome to showResult(), which pauses and then starts another round or calls finish(). The timer
 * callbacks and press() share roundPhase_, wait_ and the last-result fields, so startRound()
 * resets those fields before a new wait is scheduled. zones() turns the same state into what the
 * screen draws.
 */
#include "games/memory/reaction-duel/ReactionDuelController.h"

#include "app/core/Log.h"

#include <algorithm>
#include <cmath>

namespace quorvy {

namespace {
// Indexed by duel seat, so its length must cover the four-player cap in setParticipants(). Solo
// does not use it; its one zone is keyed to Space.
constexpr const char* kZoneKeys[] = {"A", "L", "V", "M"};
}

ReactionDuelController::ReactionDuelController(QObject* parent) : TimedGameController(parent) {}

void ReactionDuelController::setDifficulty(const QString& id) {
    // An unknown id selects the first level, so level_ is never null. It points into a static
    // table and needs no ownership.
    level_ = &reaction::level(id.toStdString());
    emit bestTextChanged();
    emit changed();
}

void ReactionDuelController::setMode(const QString& id) {
    // Every id other than "multi" means solo. The mode is part of variant(), so the best text has
    // to be read again as well.
    duel_ = id == QLatin1String("multi");
    emit bestTextChanged();
    emit changed();
}

QVariantList ReactionDuelController::modeOptions() const {
    return {QVariantMap{{"id", "solo"}, {"label", "Solo"}, {"description", "beat your reaction time"}},
            QVariantMap{{"id", "multi"}, {"label", "Duel"}, {"description", "2–4 players, same screen"}}};
}

void ReactionDuelController::setParticipants(const QVariantList& players) {
    // Extra players are dropped, which keeps zoneCount() within kZoneKeys.
    participants_ = players.mid(0, 4);
    emit changed();
}

QVariantList ReactionDuelController::players() const {
    QVariantList out;
    for (int i = 0; i < participants_.size(); ++i) {
        QVariantMap p = playerEntry(participants_, i);
        // points_ is sized only in start(), so a player listed before that, or added since, shows
        // 0.
        p.insert("score", i < static_cast<int>(points_.size()) ? points_[static_cast<std::size_t>(i)] : 0);
        out << p;
    }
    return out;
}

QString ReactionDuelController::averageText() const {
    // Penalties are in times_ too: a 345 ms tap and one false start average 672.5, shown as 673
    // ms.
    if (duel_ || times_.empty()) return {};
    return QStringLiteral("%1 ms").arg(reaction::average(times_));
}

QVariantList ReactionDuelController::zones() const {
    QVariantList out;
    const bool result = roundPhase_ == QLatin1String("result");
    if (!duel_) {
        QString title, subtitle, look;
        if (result) {
            title = lastFalseStart_ ? QStringLiteral("Too soon!") : QStringLiteral("%1 ms").arg(lastReaction_);
            subtitle = lastFalseStart_ ? QStringLiteral("+1000 ms penalty") : text(reaction::rating(lastReaction_));
            look = lastFalseStart_ ? QStringLiteral("locked") : QStringLiteral("won");
        } else {
            const bool green = roundPhase_ == QLatin1String("green");
            title = green ? QStringLiteral("TAP NOW!") : QStringLiteral("Wait for green…");
            subtitle = QStringLiteral("Tap anywhere in the arena");
            look = green ? QStringLiteral("green") : QStringLiteral("red");
        }
        out << QVariantMap{{"title", title}, {"subtitle", subtitle}, {"look", look}, {"key", "Space"},
                           {"name", QStringLiteral("Reaction arena")}, {"avatarKey", QString()}};
        return out;
    }
    for (int i = 0; i < zoneCount(); ++i) {
        const QVariantMap p = playerEntry(participants_, i);
        // locked_ is empty until the first round starts, so the size is checked before it is
        // indexed.
        const bool isLocked = i < static_cast<int>(locked_.size()) && locked_[static_cast<std::size_t>(i)];
        QString title, look;
        // Tested ahead of the ordinary result because a voided round has lastWinner_ at -1 and
        // would otherwise tell everybody they missed it.
        if (result && voided_) {
            title = QStringLiteral("Too soon!");
            look = QStringLiteral("locked");
        } else if (result) {
            // The result is tested before the lock, so a player who jumped early reads "Missed it"
            // once somebody else has scored. lastReaction_ belongs to the winner alone.
            title = i == lastWinner_ ? QStringLiteral("%1 ms — point!").arg(lastReaction_) : QStringLiteral("Missed it");
            look = i == lastWinner_ ? QStringLiteral("won") : QStringLiteral("missed");
        } else if (isLocked) {
            title = QStringLiteral("Too soon!");
            look = QStringLiteral("locked");
        } else if (roundPhase_ == QLatin1String("green")) {
            title = QStringLiteral("TAP!");
            look = QStringLiteral("green");
        } else {
            title = QStringLiteral("Wait…");
            look = QStringLiteral("red");
        }
        const QString name = p.value("name").toString();
        out << QVariantMap{{"title", title},
                           {"subtitle", QStringLiteral("%1 · %2 pts").arg(name).arg(i < static_cast<int>(points_.size()) ? points_[static_cast<std::size_t>(i)] : 0)},
                           {"look", look},
                           {"key", QString::fromLatin1(kZoneKeys[i])},
                           {"name", QStringLiteral("%1's tap zone").arg(name)},
                           {"avatarKey", p.value("avatarKey")}};
    }
    return out;
}

// Gives a seat only for a finished duel with a single top score. Points of {3, 0, 2, 0} give 0,
// while {2, 2, 1} give -1 because two players share the top.
int ReactionDuelController::winnerIndex() const {
    if (!duel_ || !inPhase(QLatin1String("over")) || points_.empty()) return -1;
    const int top = *std::max_element(points_.begin(), points_.end());
    if (std::count(points_.begin(), points_.end(), top) != 1) return -1;
    return static_cast<int>(std::find(points_.begin(), points_.end(), top) - points_.begin());
}

QString ReactionDuelController::bestText() const {
    if (duel_) return {};
    const auto best = bestFor(variant());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(difficulty()).arg(std::llround(*best));
}

void ReactionDuelController::start() {
    if (!canStart()) return;
    timedReset();
    times_.clear();
    falseStarts_ = 0;
    round_ = 1;
    // Sized before startRound() so that a winning press can index it by zone. Solo gets one entry
    // that stays 0.
    points_.assign(static_cast<std::size_t>(zoneCount()), 0);
    if (session()) session()->markStart(variant());
    setPhase(QStringLiteral("playing"));
    startRound();
}

void ReactionDuelController::startRound() {
    // Locks last for one round only, so a player who jumped early is back in the next round or in
    // a replay.
    locked_.assign(static_cast<std::size_t>(zoneCount()), false);
    lastWinner_ = -1;
    lastReaction_ = -1;
    lastFalseStart_ = false;
    voided_ = false;
    roundPhase_ = QStringLiteral("red");
    // The id is kept so that a false start can cancel the pending green. The callback zeroes it
    // first, so a nonzero wait_ means green is still to come.
    wait_ = later(reaction::drawWait(random(), *level_), [this] {
        wait_ = 0;
        greenAt_ = stepTime();
        roundPhase_ = QStringLiteral("green");
        sfx(QStringLiteral("pop"));
        emit changed();
    });
    emit changed();
}

void ReactionDuelController::press(int zone) {
    // The press's moment, read before anything else is done with it.
    const double now = monoNow();
    if (!inPhase(QLatin1String("playing")) || zone < 0 || zone >= zoneCount()) return;
    // During the result pause the round is already decided, so a second press can neither score
    // nor add a penalty.
    if (roundPhase_ == QLatin1String("result")) return;
    const auto z = static_cast<std::size_t>(zone);
    if (roundPhase_ == QLatin1String("red")) {
        if (!duel_) {
            // Without this the pending callback would turn the result display green in the middle
            // of its pause.
            if (wait_) dropTimed(wait_);
            wait_ = 0;
            // The penalty stands in for this round's time, and the round counts: five false starts
            // average 1000 ms and score 200.
            times_.push_back(static_cast<int>(reaction::kPenaltyMs));
            ++falseStarts_;
            lastFalseStart_ = true;
            sfx(QStringLiteral("wrong"));
            showResult(true);
            return;
        }
        // A repeated early press must not play the sound or run the check below again.
        if (locked_[z]) return;
        locked_[z] = true;
        sfx(QStringLiteral("wrong"));
        // Once nobody is left to press on green, the round is voided at once. Passing false to
        // showResult() replays it under the same number.
        if (std::all_of(locked_.begin(), locked_.end(), [](bool b) { return b; })) {
            if (wait_) dropTimed(wait_);
            wait_ = 0;
            voided_ = true;
            showResult(false);
            return;
        }
        emit changed();
        return;
    }
    // Green.
    if (duel_ && locked_[z]) return;
    // Rounds to the nearest millisecond, so 345.4 becomes 345 and 345.5 becomes 346. It uses the
    // time read on entry, so the work done since then adds nothing.
    const int reactionMs = static_cast<int>(std::floor(now - greenAt_ + 0.5));
    lastReaction_ = reactionMs;
    if (!duel_) {
        times_.push_back(reactionMs);
    } else {
        lastWinner_ = zone;
        ++points_[z];
    }
    sfx(QStringLiteral("match"));
    showResult(true);
}

void ReactionDuelController::showResult(bool counted) {
    // Set before the pause is scheduled, since this is what makes press() ignore taps until
    // startRound() puts the phase back to red.
    roundPhase_ = QStringLiteral("result");
    later(reaction::kResultMs, [this, counted] {
        // A voided fifth round has counted false, so it skips this test, keeps round_ at 5 and is
        // played again.
        if (counted && round_ == reaction::kRounds) {
            finish();
            return;
        }
        if (counted) ++round_;
        startRound();
    });
    emit changed();
}

void ReactionDuelController::finish() {
    RoundEnd end;
    if (!duel_) {
        const int avg = reaction::average(times_);
        const int score = reaction::soloScore(avg);
        // A score of 700 is an average of 500 ms, the slowest that still rates "Quick fingers!".
        end.outcome = score >= 700 ? QStringLiteral("win") : QStringLiteral("lose");
        end.title = text(reaction::rating(avg));
        end.subtitle = QStringLiteral("Average reaction: %1 ms").arg(avg);
        end.score = score;
        end.stars = reaction::stars(avg);
        // The recorded outcome differs from the one on screen: an average of 929 ms scores 271,
        // which shows as a loss but is recorded as complete. Only a score of 0, from an average of
        // 1200 ms or more, is recorded as a loss.
        if (session()) {
            // Recorded as complete when it scored, else as a loss.
            const QVariantMap r = session()->submitResult({{"variant", variant()}, {"score", score},
                                                           {"outcome", score > 0 ? QStringLiteral("complete") : QStringLiteral("lose")}});
            // A failed save is only logged; the player still gets the end screen, with the score
            // standing in for a missing best.
            if (r.contains("error")) logFailure(QStringLiteral("Failed to record reaction result"), r.value("error").toString());
            end.isNewBest = r.value("isNewBest").toBool();
            end.hasBest = session()->bestFor(variant()).has_value();
            end.best = r.value("best", score).toDouble();
        }
        end.stats << RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), score)
                  << RoundEnd::stat(QStringLiteral("timer"), QStringLiteral("Fastest tap"),
                                    QStringLiteral("%1 ms").arg(times_.empty() ? 0 : *std::min_element(times_.begin(), times_.end())))
                  << RoundEnd::stat(QStringLiteral("alert"), QStringLiteral("False starts"), falseStarts_);
        if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), std::llround(std::max(end.best, end.score)));
    } else {
        // Repeats the search in winnerIndex(), which would return -1 here because the phase is not
        // yet "over".
        const int w = [this] {
            const int top = *std::max_element(points_.begin(), points_.end());
            if (std::count(points_.begin(), points_.end(), top) != 1) return -1;
            return static_cast<int>(std::find(points_.begin(), points_.end(), top) - points_.begin());
        }();
        end.outcome = w >= 0 ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = w >= 0 ? QStringLiteral("%1 wins the duel!").arg(playerName(participants_, w)) : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("Best of 5 on %1 duel").arg(difficulty());
        std::vector<double> scores(points_.begin(), points_.end());
        recordPassAndPlay(variant(), participants_, scores, w >= 0 ? std::optional<int>(w) : std::nullopt,
                          QStringLiteral("Failed to record reaction session"));
    }
    finishTimed(std::move(end));
    emit changed();
}

void ReactionDuelController::toMenu() {
    timedMenu();
    // roundPhase_ belongs to this class, so it is put back here to keep a stale green or result
    // from showing in the menu.
    roundPhase_ = QStringLiteral("red");
    emit changed();
}

}  // namespace quorvy
