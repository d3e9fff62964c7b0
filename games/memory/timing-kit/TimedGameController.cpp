/*
 * Runs a game's timed steps, tones and frame ticks on one millisecond clock, real or fake. later()
 * and atTime() put steps on timeline_; on the real clock rearm() sets the one QTimer for the
 * earliest step, and wake() runs what is due and arms it again. While a step runs, running_ holds
 * its due time, which stepTime() hands to later(). On the fake clock the timer stays off and
 * advance() takes over the part of wake().
 */
#include "games/memory/timing-kit/TimedGameController.h"

#include "audio/synth/tone_synth.h"
#include "framework/session/GameSounds.h"

#include <QElapsedTimer>
#include <cmath>

namespace quorvy {

namespace {

const QElapsedTimer& monotonic() {
    // Started by the first call, so the clock's zero is that moment and readings mean something
    // only against each other.
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

constexpr double kFakeFrameMs = 1000.0 / 60.0;

}  // namespace

TimedGameController::TimedGameController(QObject* parent) : GameController(parent) {
    // Single shot because rearm() works out a new interval after each batch; Qt's default coarse
    // timer may be off by about 5 percent.
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, &TimedGameController::wake);
}

TimedGameController::~TimedGameController() { stopTimed(); }

double TimedGameController::monoNow() const {
    if (fake_) return fakeNow_;
    return static_cast<double>(monotonic().nsecsElapsed()) / 1.0e6;
}

double TimedGameController::stepTime() const { return running_ ? *running_ : monoNow(); }

timing::Timeline::Id TimedGameController::later(double delayMs, std::function<void()> action) {
    return atTime(stepTime() + delayMs, std::move(action));
}

timing::Timeline::Id TimedGameController::atTime(double atMs, std::function<void()> action) {
    const auto id = timeline_.at(atMs, std::move(action));
    // Inside a step there is no need to arm the timer, as wake() does so once after the whole
    // batch.
    if (!running_) rearm();
    return id;
}

void TimedGameController::rearm() {
    if (fake_) return;
    const auto next = timeline_.nextDue();
    if (!next) {
        wake_.stop();
        return;
    }
    // QTimer takes whole milliseconds. Rounding up keeps it from firing before the step is due:
    // 12.3 ms left becomes 13. An overdue step gives 0.
    wake_.start(static_cast<int>(std::max(0.0, std::ceil(*next - monoNow()))));
}

void TimedGameController::wake() {
    const double now = monoNow();
    // A step due at 1000 that wakes at 1007 sees running_ as 1000, so its later(80) lands on 1080,
    // not 1087.
    timeline_.runDue(now, [this](double at) { running_ = at; });
    running_.reset();
    rearm();
}

void TimedGameController::stopTimed() {
    // A step may call this itself, since runDue() has already taken it out of the list.
    timeline_.clear();
    wake_.stop();
    for (auto handle : toneHandles_) GameSounds::cancelTones(handle);
    toneHandles_.clear();
    setFrameLoop(false);
}

void TimedGameController::playTones(const std::vector<Tone>& tones) {
    if (tones.empty()) return;
    // Logged before the fake-clock return, so tests see the tones although none reach the audio
    // output.
    toneLog_.insert(toneLog_.end(), tones.begin(), tones.end());
    if (fake_) return;
    const double now = monoNow();
    std::vector<audio::ToneSpec> specs;
    specs.reserve(tones.size());
    // Absolute times become delays from now: with now at 500, a tone at 750 waits 250 and one at
    // 480 starts at once.
    for (const Tone& t : tones)
        specs.push_back({t.frequency, t.durationMs,
                         audio::waveformFromName(t.waveform.toStdString()).value_or(audio::Waveform::Sine), t.volume,
                         std::max(0.0, t.atMs - now)});
    if (const auto handle = GameSounds::scheduleTones(specs)) {
        // Handles of phrases long over are harmless to cancel; keep the list short anyway.
        if (toneHandles_.size() > 64) toneHandles_.erase(toneHandles_.begin());
        toneHandles_.push_back(handle);
    }
}

void TimedGameController::sfx(const QString& name) {
    soundLog_ << name;
    playSfx(name);
}

void TimedGameController::finishTimed(RoundEnd end) {
    stopTimed();
    // A sound set in `end` wins over the one chosen by outcome, and an empty one is not logged.
    const QString sound = end.sound.value_or(end.outcome == QLatin1String("win")    ? QStringLiteral("win")
                                             : end.outcome == QLatin1String("lose") ? QStringLiteral("lose")
                                             : end.outcome == QLatin1String("draw") ? QStringLiteral("success")
                                                                                    : QString());
    if (!sound.isEmpty()) soundLog_ << sound;
    finishRound(std::move(end));
}

QVariantMap TimedGameController::playerEntry(const QVariantList& players, int index) {
    static const char* const kGuestAvatars[] = {"fox", "owl", "panda", "bunny"};
    QVariantMap p = players.value(index).toMap();
    p.insert(QStringLiteral("name"), playerName(players, index));
    if (p.value(QStringLiteral("avatarKey")).toString().isEmpty())
        p.insert(QStringLiteral("avatarKey"), QString::fromLatin1(kGuestAvatars[((index % 4) + 4) % 4]));
    return p;
}

void TimedGameController::setFrameLoop(bool on) {
    if (frameLoop_ == on) return;
    frameLoop_ = on;
    emit frameLoopChanged();
}

void TimedGameController::frame() {
    if (frameLoop_) onFrame();
}

void TimedGameController::useFakeClock(double startMs) {
    fake_ = true;
    fakeNow_ = startMs;
    wake_.stop();
}

void TimedGameController::advance(double ms) {
    const double end = fakeNow_ + ms;
    double nextFrame = fakeNow_ + kFakeFrameMs;
    for (;;) {
        const auto due = timeline_.nextDue();
        // end + 1 lies past the end and so stands for "nothing to run".
        const double stepAt = due ? *due : end + 1;
        const double frameAt = frameLoop_ ? nextFrame : end + 1;
        const double t = std::min(stepAt, frameAt);
        if (t > end) break;
        // A step placed in the past must not turn the clock back.
        fakeNow_ = std::max(fakeNow_, t);
        // On a tie the frame runs before the step.
        if (frameAt <= stepAt) {
            nextFrame += kFakeFrameMs;
            frame();
        } else {
            timeline_.runDue(fakeNow_, [this](double at) { running_ = at; });
            running_.reset();
        }
    }
    fakeNow_ = end;
}

}  // namespace quorvy
