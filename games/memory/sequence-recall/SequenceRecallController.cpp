/*
 * Runs a repeat-the-pads game as a chain of timed callbacks. start draws one pad and calls
 * showSequence, which schedules the lights, the tones and the opening of input; press then checks
 * one pad at a time against sequence_. A finished sequence schedules the next show, and a wrong
 * pad goes to slip, which builds the result and ends the round. The phase decides what is
 * accepted, so presses outside "input" have no effect. Solo play keeps extending one sequence,
 * while a duel draws a new one for each turn.
 */
#include "games/memory/sequence-recall/SequenceRecallController.h"

namespace quorvy {

namespace {
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

SequenceRecallController::SequenceRecallController(QObject* parent) : TimedGameController(parent) {}

void SequenceRecallController::setDifficulty(const QString& id) {
    // The lookup falls back to a valid level for unknown ids, so level_ is never null.
    level_ = &sequence::level(id.toStdString());
    emit bestTextChanged();
    emit changed();
}

void SequenceRecallController::setMode(const QString& id) {
    duel_ = id == QLatin1String("multi");
    emit bestTextChanged();
    emit changed();
}

QVariantList SequenceRecallController::modeOptions() const {
    return {QVariantMap{{"id", "solo"}, {"label", "Solo"}, {"description", "How long can you last?"}},
            QVariantMap{{"id", "multi"}, {"label", "2 Players"}, {"description", "First mistake loses"}}};
}

void SequenceRecallController::setParticipants(const QVariantList& players) {
    // Turns alternate modulo 2, so entries after the second are dropped.
    participants_ = players.mid(0, 2);
    emit changed();
}

QVariantList SequenceRecallController::players() const {
    QVariantList out;
    for (int i = 0; i < participants_.size(); ++i) out << playerEntry(participants_, i);
    return out;
}

QVariantList SequenceRecallController::padList() const {
    QVariantList out;
    const auto all = sequence::pads();
    for (int i = 0; i < level_->pads; ++i)
        out << QVariantMap{{"colour", qs(all[i].colour)}, {"lit", qs(all[i].lit)},
                           {"label", QStringLiteral("Pad %1").arg(i + 1)}, {"key", QString::number(i + 1)}};
    return out;
}

QString SequenceRecallController::statusText() const {
    if (inPhase(QLatin1String("showing")) || inPhase(QLatin1String("pause"))) return QStringLiteral("Watch…");
    if (inPhase(QLatin1String("input"))) return QStringLiteral("Your turn");
    if (inPhase(QLatin1String("handoff"))) return QStringLiteral("Get ready…");
    return {};
}

QString SequenceRecallController::handoffText() const {
    // active_ still names the player who has just finished during a handoff; it moves on when the
    // handoff timer fires, so the next player is computed here.
    return QStringLiteral("Pass the device to %1!").arg(playerName(participants_, (active_ + 1) % 2));
}

QString SequenceRecallController::handoffAvatar() const {
    return playerEntry(participants_, (active_ + 1) % 2).value("avatarKey").toString();
}

QString SequenceRecallController::bestText() const {
    // Duels record no score, so there is no best to show.
    if (duel_) return {};
    const auto best = bestFor(difficulty());
    if (!best) return {};
    return QStringLiteral("Best on %1: round %2").arg(qs(level_->label)).arg(std::llround(*best));
}

void SequenceRecallController::start() {
    if (!canStart()) return;
    timedReset();
    round_ = 1;
    active_ = 0;
    lit_ = -1;
    if (session()) session()->markStart(difficulty());
    sequence_ = sequence::randomSequence(random(), *level_, 1);
    showSequence();
}

void SequenceRecallController::showSequence() {
    setPhase(QStringLiteral("showing"));
    lit_ = -1;
    position_ = 0;
    const sequence::Show show = sequence::showSchedule(sequence_, *level_);
    // One base time serves the whole show, so lights, tones and the opening of input keep their
    // distances from each other.
    const double base = stepTime();
    std::vector<Tone> tones;
    for (const auto& step : show.steps) {
        const int pad = step.pad;
        atTime(base + step.onMs, [this, pad] { lit_ = pad; emit changed(); });
        atTime(base + step.offMs, [this, pad] {
            // Clears the light only if it is still this pad's, so a late callback cannot darken
            // another pad.
            if (lit_ == pad) lit_ = -1;
            emit changed();
        });
        tones.push_back({base + step.onMs, sequence::pads()[pad].hz, static_cast<double>(level_->litMs),
                         QStringLiteral("sine"), 0.35});
    }
    // Every tone of the show goes onto the audio clock at once, so the sequence keeps its beat.
    playTones(tones);
    atTime(base + show.inputAtMs, [this] {
        position_ = 0;
        setPhase(QStringLiteral("input"));
        emit changed();
    });
    emit changed();
}

void SequenceRecallController::press(int pad) {
    if (!inPhase(QLatin1String("input")) || pad < 0 || pad >= level_->pads) return;
    lit_ = pad;
    // Drops the timer of the previous press. Without this, pressing the same pad at 0 and 150 ms
    // would darken it at 200 ms, because the check on lit_ cannot tell the two presses apart; now
    // it stays lit until 350 ms.
    if (unlight_) dropTimed(unlight_);
    unlight_ = later(sequence::kPressLitMs, [this, pad] {
        unlight_ = 0;
        if (lit_ == pad) lit_ = -1;
        emit changed();
    });
    // The index stays in range because the press that completes the sequence also leaves the input
    // phase, and the next show sets position_ back to 0.
    if (pad != sequence_[static_cast<std::size_t>(position_)]) {
        sfx(QStringLiteral("wrong"));
        slip();
        return;
    }
    playTone({monoNow(), sequence::pads()[pad].hz, 180, QStringLiteral("sine"), 0.3});
    ++position_;
    if (position_ < static_cast<int>(sequence_.size())) {
        emit changed();
        return;
    }
    sfx(QStringLiteral("success"));
    if (!duel_) {
        ++round_;
        sequence_.push_back(sequence::randomPad(random(), *level_));
        setPhase(QStringLiteral("pause"));
        later(sequence::kNextRoundMs, [this] { showSequence(); });
    } else {
        setPhase(QStringLiteral("handoff"));
        later(sequence::kHandoffMs, [this] {
            active_ = (active_ + 1) % 2;
            // The round grows only when the turn returns to the first player, so both face the
            // same length: round 1 for 0 and 1, then round 2 for 0 and 1.
            if (active_ == 0) ++round_;
            sequence_ = sequence::randomSequence(random(), *level_, round_);
            showSequence();
        });
    }
    emit changed();
}

void SequenceRecallController::slip() {
    lit_ = -1;
    RoundEnd end;
    if (!duel_) {
        // The failed round does not count: a mistake in round 5 gives n = 4, which is enough for
        // "win" and one star. It is also the longest sequence repeated, since round n has n pads.
        const int n = round_ - 1;
        end.outcome = n >= 4 ? QStringLiteral("win") : QStringLiteral("lose");
        end.title = n >= 4 ? QStringLiteral("Great memory!") : QStringLiteral("Nice try!");
        end.subtitle = (n == 1 ? QStringLiteral("You remembered %1 round on %2") : QStringLiteral("You remembered %1 rounds on %2"))
                           .arg(n)
                           .arg(qs(level_->label));
        end.score = n;
        end.stars = sequence::stars(n);
        recordScore(end, difficulty(), QStringLiteral("Failed to record sequence recall result"));
        end.stats << RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Rounds completed"), n)
                  << RoundEnd::stat(QStringLiteral("sparkles"), QStringLiteral("Longest sequence"), n);
        // Takes the larger of the two, so the panel never shows a best below the score just made.
        if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), std::llround(std::max(end.best, end.score)));
    } else {
        // active_ is the player who slipped, so the other one wins.
        const int winner = (active_ + 1) % 2;
        end.outcome = QStringLiteral("win");
        end.title = QStringLiteral("%1 wins!").arg(playerName(participants_, winner));
        end.subtitle = QStringLiteral("%1 slipped on round %2").arg(playerName(participants_, active_)).arg(round_);
        end.stats << RoundEnd::stat(QStringLiteral("crown"), QStringLiteral("Winner"), playerName(participants_, winner));
    }
    finishTimed(std::move(end));
    emit changed();
}

void SequenceRecallController::toMenu() {
    // Leaving drops the pending callbacks that would have darkened the pad, so the light is
    // cleared by hand.
    lit_ = -1;
    timedMenu();
    emit changed();
}

}  // namespace quorvy
