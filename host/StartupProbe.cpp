#include "host/StartupProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>
#include <ctime>

namespace quorvy {

namespace {

int countCards(QQuickItem* item) {
    int n = item->objectName().startsWith(QLatin1String("gameCard-")) ? 1 : 0;
    for (QQuickItem* child : item->childItems()) n += countCards(child);
    return n;
}

long peakRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

}  // namespace

StartupProbe::StartupProbe(QQuickWindow* window, int expectedCards, QObject* parent)
    : QObject(parent), window_(window), expected_(expectedCards) {
    // The scene is read while the GUI thread waits for the render thread to take it over,
    // so the cards counted are the ones in the frame being drawn.
    connect(window_, &QQuickWindow::afterSynchronizing, this, [this] {
        if (!cardsInFrame_ && countCards(window_->contentItem()) >= expected_) cardsInFrame_ = true;
    }, Qt::DirectConnection);
    connect(window_, &QQuickWindow::frameSwapped, this, [this] {
        if (cardsInFrame_ && !done_) report();
    }, Qt::QueuedConnection);
}

void StartupProbe::report() {
    done_ = true;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    std::printf("first-frame-monotonic-ns %lld\npeak-rss-kb %ld\ncards %d\n", ns, peakRssKb(), expected_);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

}  // namespace quorvy
