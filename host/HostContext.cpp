/*
 * Fills in the fixed product settings and checks that key embedded files exist, either directly or
 * on a worker thread with a larger stack. The worker hands back a context or a failure text
 * through locals of the waiting function, which ends the process when no context arrived.
 */
#include "host/HostContext.h"

#include "host/NativeBridge.h"

#include <QFile>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace quorvy {

HostContext buildHostContext() {
    HostContext c;
    c.productName = QStringLiteral("Quorvy");
    c.version = QStringLiteral(QUORVY_VERSION);
    c.identifier = QStringLiteral("com.nemlark.quorvy");
    c.entryPage = QStringLiteral("qrc:/Quorvy/Main.qml");
    c.permittedCommands = NativeBridge::permittedCommands();
    // QFile names embedded files with ":/", while entryPage uses the "qrc:/" form that the QML
    // engine loads.
    for (const char* required : {":/Quorvy/Main.qml", ":/assets/favicon.svg", ":/assets/fonts/Nunito_400Regular.ttf"}) {
        if (!QFile::exists(QString::fromLatin1(required)))
            throw std::runtime_error(std::string("embedded interface file missing: ") + required);
    }
    return c;
}

HostContext buildHostContextOnWorker() {
    std::optional<HostContext> result;
    QString failure;
    QThread* worker = QThread::create([&] {
        // An exception leaving a thread function would terminate the process, so it is carried out
        // as text.
        try {
            result = buildHostContext();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    });
    worker->setStackSize(8u * 1024u * 1024u);
    worker->start();
    if (!worker->isRunning() && !worker->isFinished()) {
        delete worker;
        qFatal("unable to create thread with 8MiB stack");
    }
    // The lambda writes to locals of this function, so the thread must end before they are read or
    // go out of scope.
    worker->wait();
    delete worker;
    if (!result) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.isEmpty() ? QStringLiteral("building the application context failed") : failure));
        std::exit(101);
    }
    return *result;
}

}  // namespace quorvy
