#include "online/account/tests/account_env.h"

#include <QTest>

namespace quorvy::testing {

namespace {
QtMessageHandler g_previous = nullptr;
bool g_installed = false;
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    capturedLog() << message;
    if (g_previous) g_previous(type, context, message);
}
}  // namespace

QStringList& capturedLog() {
    static QStringList log;
    return log;
}

void startCapturingLog() {
    capturedLog().clear();
    if (!g_installed) {
        g_previous = qInstallMessageHandler(collect);
        g_installed = true;
    }
}

bool settle(AccountForm& form, int ms) {
    // One turn first: a request's continuation is queued even when it failed at once.
    QTest::qWait(1);
    return QTest::qWaitFor([&] { return !form.busy(); }, ms);
}

}  // namespace quorvy::testing
