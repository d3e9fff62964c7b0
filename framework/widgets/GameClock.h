#pragma once
// The game clock helpers: a tick counter and a countdown. Controllers own them (from C++
// or QML); each stops with the screen that owns it.

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace quorvy {

/// Adds 1 once per interval while running; stopping keeps the count (a partly elapsed
/// interval is lost) and starting again continues from it.
class TickCounter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit TickCounter(QObject* parent = nullptr);
    bool running() const { return running_; }
    void setRunning(bool running);
    int interval() const { return timer_.interval(); }
    void setInterval(int ms);
    int count() const { return count_; }
    Q_INVOKABLE void reset();
signals:
    void runningChanged();
    void intervalChanged();
    void countChanged();
private:
    QTimer timer_;
    bool running_ = false;
    int count_ = 0;
};

/// Counts whole seconds down to 0 while running; once running at 0 it reports expiry
/// once, on the next turn of the event loop.
class Countdown : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int startSeconds READ startSeconds WRITE setStartSeconds NOTIFY startSecondsChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(int remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(QString text READ text NOTIFY remainingChanged)
public:
    explicit Countdown(QObject* parent = nullptr);
    int startSeconds() const { return start_; }
    void setStartSeconds(int seconds);
    bool running() const { return running_; }
    void setRunning(bool running);
    int remaining() const { return remaining_; }
    /// The remaining time as minutes:seconds.
    QString text() const;
    /// Back to `seconds`, or to the starting value when negative. A running countdown
    /// keeps running (also after it has expired) and can expire again.
    Q_INVOKABLE void reset(int seconds = -1);
    /// For C++ owners: called on expiry in addition to the signal (the latest one set is used).
    void onExpired(std::function<void()> action) { action_ = std::move(action); }
signals:
    void startSecondsChanged();
    void runningChanged();
    void remainingChanged();
    void expired();
private:
    void checkExpiry();
    QTimer timer_;
    int start_ = 0;
    int remaining_ = 0;
    bool running_ = false;
    bool expiryQueued_ = false;
    bool expiredAtZero_ = false;
    std::function<void()> action_;
};

}  // namespace quorvy
