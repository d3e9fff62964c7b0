/*
 * Runs the server as a child process and finds out what a test needs from its output and its
 * files. start() launches it on a port chosen by the system and reads the address from standard
 * output, so baseUrl() is empty until start() has succeeded. Data and mail lie in one temporary
 * folder, where takeCode() and dataFolderBytes() read them. The destructor body stops the process
 * before that folder is removed with the members.
 */
#include "online/tests/server_process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

namespace quorvy::testing {

QString ServerProcess::binary() {
    const QString path = QStringLiteral(QUORVY_SERVER_BINARY);
    return !path.isEmpty() && QFileInfo(path).isExecutable() ? path : QString();
}

ServerProcess::ServerProcess() = default;

// Asks the server to end and gives it five seconds, then kills it. A process that was never
// created needs nothing.
ServerProcess::~ServerProcess() {
    if (!process_) return;
    process_->terminate();
    if (!process_->waitForFinished(5000)) {
        process_->kill();
        process_->waitForFinished(2000);
    }
}

bool ServerProcess::start() {
    process_ = std::make_unique<QProcess>();
    process_->setProgram(binary());
    process_->setWorkingDirectory(dir_.path());
    process_->setArguments({QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--data-dir"),
                            dir_.filePath(QStringLiteral("data")), QStringLiteral("--mail-dir"),
                            dir_.filePath(QStringLiteral("mail")), QStringLiteral("--password-cost"), QStringLiteral("min"),
                            QStringLiteral("--log-level"), QStringLiteral("warn"),
                            // A one-second grace for a re-presented refresh token keeps the tests quick.
                            QStringLiteral("--refresh-grace"), QStringLiteral("1")});
    // Appended last, after the fixed flags.
    process_->setArguments(process_->arguments() + extraArguments_);
    // Keeps standard error out of the text searched for the address; it is read only for the
    // failure message.
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->start();
    if (!process_->waitForStarted(5000)) {
        error_ = process_->errorString();
        return false;
    }
    static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:[0-9]+)"));
    QByteArray seen;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        // Waits in slices of 100 ms, so a server that exits early is noticed below and does not
        // cost the full ten seconds.
        process_->waitForReadyRead(100);
        seen += process_->readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(seen));
        if (match.hasMatch()) {
            baseUrl_ = match.captured(1);
            return true;
        }
        if (process_->state() == QProcess::NotRunning) break;
    }
    error_ = QStringLiteral("the server did not start: ") + QString::fromUtf8(seen + process_->readAllStandardError());
    return false;
}

QString ServerProcess::takeCode(const QString& email) {
    // The word boundaries keep six digits out of a longer number: 1234567 does not match.
    static const QRegularExpression code(QStringLiteral("\\b([0-9]{6})\\b"));
    const QDeadlineTimer deadline(5000);
    do {
        QDir mail(dir_.filePath(QStringLiteral("mail")));
        const auto files = mail.entryInfoList({QStringLiteral("*.eml")}, QDir::Files, QDir::Time);
        for (const QFileInfo& info : files) {
            QFile file(info.filePath());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(file.readAll());
            // The line ends on both sides make the whole address match, so a mail to a longer
            // address that contains this one is passed over.
            if (!text.contains(QStringLiteral("\r\nTo: ") + email + QStringLiteral("\r\n"))) continue;
            // Removed so that a later call for the same address cannot return an old code.
            file.remove();
            // Searches from the blank line that ends the headers, since a header may hold six
            // digits of its own.
            const auto match = code.match(text.mid(text.indexOf(QStringLiteral("\r\n\r\n"))));
            return match.hasMatch() ? match.captured(1) : QString();
        }
        QThread::msleep(20);
    } while (!deadline.hasExpired());
    return {};
}

QByteArray ServerProcess::dataFolderBytes() const {
    QByteArray all;
    QDirIterator it(dir_.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) all += file.readAll();
    }
    return all;
}

}  // namespace quorvy::testing
