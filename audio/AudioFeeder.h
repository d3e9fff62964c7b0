#pragma once
// Keeps the audio output topped up from the audio thread. The interface thread only places
// tones on the mixer's clock; this feeder alone moves frames to the device, so a busy frame
// on the interface thread can neither starve the output nor shift a scheduled tone.

#include <QObject>
#include <QTimer>
#include <QByteArray>
#include <atomic>
#include <memory>

namespace quorvy {

class SynthSource;

class AudioFeeder : public QObject {
    Q_OBJECT

public:
    /// Where the mixed bytes go: the audio device, or a test's stand-in.
    class Output {
    public:
        virtual ~Output() = default;
        virtual qint64 bytesFree() const = 0;
        virtual void write(const char* data, qint64 size) = 0;
        /// The device went away: nothing more is taken.
        virtual bool stopped() const = 0;
        virtual int bytesPerFrame() const = 0;
        /// Wakes an output the platform suspended; false when that failed.
        virtual bool resume() { return true; }
    };

    /// Create on the thread that will feed (its timer lives there).
    AudioFeeder(std::shared_ptr<SynthSource> source, std::unique_ptr<Output> output);
    ~AudioFeeder() override;

    /// Feeds at once and then every few milliseconds until nothing has played for a while.
    /// Call on the feeder's thread (a queued invocation from elsewhere).
    void kick();
    /// Set once the output has stopped; readable from any thread.
    bool outputStopped() const { return stopped_.load(); }

private:
    void feed();

    std::shared_ptr<SynthSource> source_;
    std::unique_ptr<Output> output_;
    QTimer timer_;
    QByteArray buffer_;
    int idleFeeds_ = 0;
    std::atomic_bool stopped_{false};
};

}  // namespace quorvy
