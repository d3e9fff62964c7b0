/*
 * Waits for the application store to be initialised and for the settle time to pass, then saves
 * the window as a PNG and ends the application. start() arranges the wait, and capture() does the
 * rest, reporting problems on stderr and through the exit code.
 */
#include "host/Screenshot.h"

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "host/QmlWarningMonitor.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace quorvy {

ScreenshotTaker::ScreenshotTaker(QQuickWindow* window, AppContext* context, QString route, QString file, int settleMs,
                                 QObject* parent)
    : QObject(parent), window_(window), context_(context), route_(std::move(route)), file_(std::move(file)),
      settleMs_(settleMs) {}

void ScreenshotTaker::start() {
    auto settle = [this] { QTimer::singleShot(settleMs_, this, &ScreenshotTaker::capture); };
    // A store that is already initialised starts the timer at once. Otherwise one initialised
    // signal does, and the single-shot connection keeps a repeated signal from causing a second
    // capture.
    if (context_->appStore()->initialized())
        settle();
    else
        connect(context_, &AppContext::initialised, this, settle, Qt::SingleShotConnection);
}

void ScreenshotTaker::capture() {
    int exitCode = 0;
    const QString routeName = context_->router()->routeName();
    if (routeName.isEmpty()) {
        std::fprintf(stderr, "quorvy: the route %s shows nothing (no screen matches %s)\n", qPrintable(route_),
                     qPrintable(context_->router()->location()));
        exitCode = 3;
    }
    // The image is saved even when no screen matched. A failed save replaces 3 with 4.
    const QImage image = window_->grabWindow();
    if (image.isNull() || !image.save(file_, "PNG")) {
        std::fprintf(stderr, "quorvy: could not write the screenshot to %s\n", qPrintable(file_));
        exitCode = 4;
    }
    const QStringList warnings = QmlWarningMonitor::warnings();
    if (!warnings.isEmpty()) {
        std::fprintf(stderr, "quorvy: QML reported %lld warning(s) while rendering %s:\n", static_cast<long long>(warnings.size()),
                     qPrintable(route_));
        for (const auto& w : warnings) std::fprintf(stderr, "  %s\n", qPrintable(w));
        // Warnings give 5 only when nothing failed before, so an unmatched route with warnings
        // still ends with 3.
        exitCode = exitCode ? exitCode : 5;
    }
    if (exitCode == 0)
        std::printf("Wrote %s (%s shows %s)\n", qPrintable(file_), qPrintable(route_),
                    qPrintable(context_->router()->location()));
    QCoreApplication::exit(exitCode);
}

}  // namespace quorvy
