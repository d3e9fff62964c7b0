/*
 * Plays a tune by lighting and sounding keys, then checks the player's taps against it note by
 * note. start leads to startLevel, which makes a tune, and playTune, which schedules its notes and
 * then opens the echo phase, the only one in which tap and replay act. A completed tune leads to a
 * longer one after a pause, a mistake costs a heart and repeats the same tune, and the last heart
 * leads to finish. Delayed steps run on the base class's timed callbacks, which playTune clears
 * before scheduling new ones.
 */
#include "games/memory/melody-memory/MelodyMemoryController.h"

namespace quorvy {

namespace {
// Indexed by a key's position in the level, so a level can have at most eight keys.
constexpr const char* kLetters[] = {"A", "S", "D", "F", "G", "H", "J", "K"};
}

MelodyMemoryController::MelodyMemoryController(QObject* parent) : TimedGameController(parent) {}

void MelodyMemoryController::setDifficulty(const QString& id) {
    level_ = &melody::level(id.toStdString());
    emit bestTextChanged();
    emit changed();
}

QVariantList MelodyMemoryController::keyList() const {
    QVariantList out;
    for (std::size_t i = 0; i < level_->keys.size(); ++i) {
        // Two numberings meet here: i is the position within the level, and level_->keys[i] is the
        // index into the full key table. Tunes, taps and lit_ use the position.
        const melody::Key& k = melody::keys()[static_cast<std::size_t>(level_->keys[i])];
        out << QVariantMap{{"label", text(k.label)},
                           {"colour", text(k.colour)},
                           {"name", QStringLiteral("Key %1").arg(text(k.label))},
                           {"number", QString::number(i + 1)},
                           {"letter", QString::fromLatin1(kLetters[i])}};
    }
    return out;
}

QString MelodyMemoryController::bestText() const {
    const auto best = bestFor(difficulty());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(difficulty()).arg(std::llround(*best));
}

void MelodyMemoryController::start() {
    timedReset();
    score_ = 0;
    hearts_ = melody::kHearts;
    replays_ = melody::kReplays;
    completed_ = 0;
    level_number_ = 1;
    if (session()) session()->markStart(difficulty());
    sfx(QStringLiteral("pop"));
    startLevel();
}

void MelodyMemoryController::startLevel() {
    // Level 1 has firstLength notes and each later level one more, so level 4 has three more. The
    // tune is generated anew and not extended from the last one.
    tune_ = melody::generateTune(random(), static_cast<int>(level_->keys.size()), level_->firstLength + level_number_ - 1);
    playTune();
}

void MelodyMemoryController::playTune() {
    // A replay or a retry drops whatever of the last playback was still due.
    stopTimed();
    // The pending unlight went with the other timed steps, so its handle must be cleared or the
    // next tap would try to drop it.
    unlight_ = 0;
    setPhase(QStringLiteral("listen"));
    position_ = 0;
    lit_ = -1;
    const melody::Playback p = melody::playback(tune_, level_->noteMs);
    // One base time for lights, tones and the start of the echo keeps them in step.
    const double base = stepTime();
    std::vector<Tone> tones;
    for (std::size_t i = 0; i < p.notes.size(); ++i) {
        const melody::Note note = p.notes[i];
        atTime(base + note.onMs, [this, note] { lit_ = note.key; emit changed(); });
        atTime(base + note.offMs, [this, note] {
            // Clears the light only if this note still owns it, so a late off step cannot darken
            // another key.
            if (lit_ == note.key) lit_ = -1;
            emit changed();
        });
        const double hz = melody::keys()[static_cast<std::size_t>(level_->keys[static_cast<std::size_t>(note.key)])].hz;
        // The tone lasts 70% of the note length: 350 ms for a 500 ms note.
        tones.push_back({base + note.onMs, hz, 0.7 * level_->noteMs, QStringLiteral("sine"), 0.5});
    }
    playTones(tones);
    atTime(base + p.echoAtMs, [this] {
        lit_ = -1;
        setPhase(QStringLiteral("echo"));
        emit changed();
    });
    emit changed();
}

void MelodyMemoryController::tap(int key) {
    // The phase test also protects position_: after the last note the phase leaves echo, so no
    // further tap can read past the end of the tune.
    if (!inPhase(QLatin1String("echo")) || key < 0 || key >= static_cast<int>(level_->keys.size())) return;
    const double hz = melody::keys()[static_cast<std::size_t>(level_->keys[static_cast<std::size_t>(key)])].hz;
    playTone({monoNow(), hz, melody::kTapToneMs, QStringLiteral("sine"), 0.5});
    lit_ = key;
    // Without this, tapping a key twice quickly would let the first tap's timer darken it too
    // early.
    if (unlight_) dropTimed(unlight_);
    unlight_ = later(melody::kTapToneMs, [this, key] {
        // The timer has fired, so the handle no longer names a pending step.
        unlight_ = 0;
        if (lit_ == key) lit_ = -1;
        emit changed();
    });
    if (key == tune_[static_cast<std::size_t>(position_)]) {
        ++position_;
        if (position_ == static_cast<int>(tune_.size())) {
            // Ten points per note, so a five-note tune adds 50. Earlier mistakes on it do not
            // reduce this.
            score_ += 10 * static_cast<int>(tune_.size());
            ++completed_;
            sfx(QStringLiteral("success"));
            // Leaving echo at once makes taps during the pause before the next level have no
            // effect.
            setPhase(QStringLiteral("listen"));
            later(melody::kNextLevelMs, [this] {
                ++level_number_;
                startLevel();
            });
        }
        emit changed();
        return;
    }
    sfx(QStringLiteral("wrong"));
    --hearts_;
    // The last heart ends the game at once, before any retry is scheduled.
    if (hearts_ <= 0) {
        finish();
        return;
    }
    setPhase(QStringLiteral("listen"));
    position_ = 0;
    // Calls playTune and not startLevel, so the same tune returns at the same length.
    later(melody::kRetryMs, [this] { playTune(); });
    emit changed();
}

void MelodyMemoryController::replay() {
    if (!inPhase(QLatin1String("echo")) || replays_ <= 0) return;
    --replays_;
    // playTune resets position_, so after a replay the echo starts again from the first note, at
    // no cost in hearts.
    playTune();
}

void MelodyMemoryController::finish() {
    lit_ = -1;
    RoundEnd end;
    // Two completed tunes count as a win; six change only the title.
    end.outcome = completed_ >= 2 ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = completed_ >= 6 ? QStringLiteral("Musical genius!") : completed_ >= 2 ? QStringLiteral("Lovely playing!") : QStringLiteral("Tricky tune!");
    end.subtitle = QStringLiteral("You echoed %1 tunes perfectly").arg(completed_);
    end.score = score_;
    end.stars = melody::stars(completed_);
    recordScore(end, difficulty(), QStringLiteral("Failed to record melody result"));
    end.stats << RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), score_)
              << RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Tunes completed"), completed_)
              << RoundEnd::stat(QStringLiteral("sparkles"), QStringLiteral("Longest tune"), QStringLiteral("%1 notes").arg(tune_.size()));
    // Shows this game's score if it is higher than the earlier best.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), std::llround(std::max(end.best, end.score)));
    finishTimed(std::move(end));
    emit changed();
}

void MelodyMemoryController::toMenu() {
    // Clears the light so that no key stays lit after leaving in the middle of a note.
    lit_ = -1;
    timedMenu();
    emit changed();
}

}  // namespace quorvy
