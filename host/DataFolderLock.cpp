/*
 * Guards a data folder with a lock file and lets a second start reach the process that holds it.
 * tryLock comes first: on success listen opens a local socket, on failure askOwnerToShow sends a
 * short message to that socket and waits for "ok". Both sides derive the socket name from the
 * folder through channelName, so they meet without exchanging anything else.
 */
#include "host/DataFolderLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace quorvy {

namespace {
const QByteArray kShowMessage = QByteArrayLiteral("show\n");
}

DataFolderLock::DataFolderLock(const QString& dataDir, QObject* parent)
    : QObject(parent), dir_(dataDir), path_(QDir(dataDir).filePath(QStringLiteral("quorvy.lock"))), lock_(path_) {
    // Held for the whole run: never stale by age, only when its process is gone.
    lock_.setStaleLockTime(0);
}

DataFolderLock::~DataFolderLock() {
    // The socket closes while the lock is still held, so the next owner cannot already be
    // listening under the same name.
    if (server_) server_->close();
    lock_.unlock();
}

bool DataFolderLock::tryLock() {
    if (lock_.isLocked()) return true;
    // A timeout of 0 makes this a single try that does not wait for the other process.
    if (lock_.tryLock(0)) return true;
    ownerPid_ = 0;
    QString host, app;
    qint64 pid = 0;
    if (lock_.getLockInfo(&pid, &host, &app)) ownerPid_ = pid;
    return false;
}

QString DataFolderLock::busyText() const {
    QString who = ownerPid_ > 0 ? QStringLiteral("Quorvy (process %1)").arg(ownerPid_) : QStringLiteral("another Quorvy");
    // These errors mean the lock file could not be created or used, so naming another running
    // process would mislead.
    if (lock_.error() == QLockFile::PermissionError || lock_.error() == QLockFile::UnknownError)
        return QStringLiteral("cannot lock the data folder %1 (%2 is not writable)").arg(QDir::toNativeSeparators(dir_),
                                                                                        QDir::toNativeSeparators(path_));
    return QStringLiteral("%1 is already running with the data folder %2; close it first or choose another folder with --data-dir")
        .arg(who, QDir::toNativeSeparators(dir_));
}

QString DataFolderLock::channelName(const QString& dataDir) {
    const QFileInfo info(dataDir);
    // canonicalFilePath is empty for a folder that does not exist, so the absolute path stands in.
    const QString canonical = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    // Hashing keeps the name at 31 characters however long the path is: 7 for the prefix and 24
    // hex digits.
    const QByteArray digest = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    return QStringLiteral("quorvy-") + QString::fromLatin1(digest);
}

void DataFolderLock::listen() {
    // Only the lock holder may go on, because removeServer below would otherwise take the name
    // from a running owner. A repeated call does nothing.
    if (server_ || !lock_.isLocked()) return;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = channelName(dir_);
    // We hold the folder, so a socket left under this name belongs to a crashed run.
    QLocalServer::removeServer(name);
    if (!server_->listen(name)) {
        server_.reset();
        return;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // Reading up to one byte more than the message lets a longer one fail the comparison
            // instead of passing as its prefix.
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Only the one known message; anything else (or more) is dropped.
                const QByteArray message = socket->read(kShowMessage.size() + 1);
                if (message == kShowMessage) {
                    emit showRequested();
                    socket->write("ok\n");
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        }
    });
}

// Uses blocking waits, so it works before an event loop runs. Each of the three waits has its own
// timeout, so the call can take about three times timeoutMs.
bool DataFolderLock::askOwnerToShow(int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(channelName(dir_));
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kShowMessage);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    if (!socket.waitForReadyRead(timeoutMs)) return false;
    return socket.readAll().startsWith("ok");
}

}  // namespace quorvy
