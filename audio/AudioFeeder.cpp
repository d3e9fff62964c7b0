#include "audio/AudioFeeder.h"

#include "app/core/Log.h"
#include "audio/SynthSource.h"

namespace quorvy {

namespace {
constexpr int kFeedIntervalMs = 4;
// After this many feeds with nothing to play the feeding pauses; the output then simply runs
// dry until the next sound, and the program does no audio work while quiet.
constexpr int kIdleFeedsBeforePause = 125;
}  // namespace

AudioFeeder::AudioFeeder(std::shared_ptr<SynthSource> source, std::unique_ptr<Output> output)
    : source_(std::move(source)), output_(std::move(output)), timer_(this) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kFeedIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &AudioFeeder::feed);
}

AudioFeeder::~AudioFeeder() {
    timer_.stop();
    output_.reset();
}

void AudioFeeder::kick() {
    if (!output_ || stopped_) return;
    if (!output_->resume()) logFailure(QStringLiteral("AudioContext resume failed"));
    idleFeeds_ = 0;
    feed();  // at once, so the first frames reach the device without waiting for a tick
    if (!timer_.isActive() && !stopped_) timer_.start();
}

void AudioFeeder::feed() {
    if (!output_ || !source_ || output_->stopped()) {
        stopped_ = true;
        timer_.stop();
        return;
    }
    const int bytesPerFrame = output_->bytesPerFrame();
    qint64 room = output_->bytesFree();
    if (bytesPerFrame > 0) room -= room % bytesPerFrame;
    if (room > 0) {
        buffer_.resize(room);
        const qint64 got = source_->read(buffer_.data(), room);
        if (got > 0) output_->write(buffer_.constData(), got);
    }
    if (source_->idle()) {
        if (++idleFeeds_ >= kIdleFeedsBeforePause) timer_.stop();
    } else {
        idleFeeds_ = 0;
    }
}

}  // namespace quorvy
