/*
 * Puts a handler in front of Qt's message output that keeps a copy of QML messages above info
 * level and forwards each message to the handler that was there before. The list is shared behind
 * a mutex because Qt may log from more than one thread.
 */
#include "host/QmlWarningMonitor.h"

#include <QMutex>
#include <QtGlobal>

namespace quorvy {

namespace {

QMutex g_mutex;
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

// Category and file are tested first; the text search catches messages that only mention a QML
// location, such as "Main.qml:12".
bool isQmlMessage(const QMessageLogContext& context, const QString& message) {
    const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
    if (category == "qml" || category == "js" || category.startsWith("qt.qml")) return true;
    if (context.file && QByteArray(context.file).endsWith(".qml")) return true;
    return message.contains(QLatin1String("qrc:/")) || message.contains(QLatin1String(".qml:"));
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && isQmlMessage(context, message)) {
        // The lock ends with this block, so the previous handler runs without it and may itself
        // call warnings().
        QMutexLocker lock(&g_mutex);
        g_warnings << message;
    }
    if (g_previous) g_previous(type, context, message);
}

}  // namespace

void QmlWarningMonitor::install() {
    // A second installation would make g_previous point to handler itself, and each message would
    // then recurse without end.
    static bool installed = false;
    if (installed) return;
    installed = true;
    g_previous = qInstallMessageHandler(handler);
}

QStringList QmlWarningMonitor::warnings() {
    QMutexLocker lock(&g_mutex);
    return g_warnings;
}

void QmlWarningMonitor::clear() {
    QMutexLocker lock(&g_mutex);
    g_warnings.clear();
}

}  // namespace quorvy
