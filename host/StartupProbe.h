#pragma once
// --startup-probe: reports when the first frame of the home screen with every game card
// has been shown (CLOCK_MONOTONIC, so a launcher can subtract its own start time), with
// the peak memory so far, and exits. bench/startup.py drives it.

#include <QObject>
#include <atomic>

class QQuickWindow;

namespace quorvy {

class StartupProbe : public QObject {
    Q_OBJECT
public:
    StartupProbe(QQuickWindow* window, int expectedCards, QObject* parent = nullptr);

private:
    void report();
    QQuickWindow* window_;
    int expected_;
    std::atomic_bool cardsInFrame_{false};
    bool done_ = false;
};

}  // namespace quorvy
