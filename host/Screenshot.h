#pragma once
// Renders the window offscreen once start-up has settled and writes it as a PNG.

#include <QObject>
#include <QString>

class QQuickWindow;

namespace quorvy {

class AppContext;

class ScreenshotTaker : public QObject {
    Q_OBJECT
public:
    ScreenshotTaker(QQuickWindow* window, AppContext* context, QString route, QString file, int settleMs,
                    QObject* parent = nullptr);
    /// Starts waiting for the settled screen; the application exits with the result.
    void start();

private:
    void capture();

    QQuickWindow* window_;
    AppContext* context_;
    QString route_;
    QString file_;
    int settleMs_;
};

}  // namespace quorvy
