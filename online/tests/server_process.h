#pragma once
// The real quorvy-server, started on a free loopback port with a temporary data folder
// (database, key and mail folder) for the length of a test suite.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace quorvy::testing {

class ServerProcess {
public:
    /// The built server program, or an empty text when this build has none.
    static QString binary();

    ServerProcess();
    ~ServerProcess();

    /// Flags added to the server's command line (call before start()).
    void setExtraArguments(const QStringList& arguments) { extraArguments_ = arguments; }
    /// The folder the server's files live under (for files a test hands the server).
    QString folder() const { return dir_.path(); }
    /// Starts the server and waits until it listens; false (with `error()`) when it did not.
    bool start();
    QString baseUrl() const { return baseUrl_; }
    QString error() const { return error_; }
    /// The 6-digit code of the newest mail to this address (waits for it briefly; empty when none came).
    QString takeCode(const QString& email);
    /// Everything the data folder holds as text (database, key, mail), for leak checks.
    QByteArray dataFolderBytes() const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> process_;
    QString baseUrl_;
    QString error_;
    QStringList extraArguments_;
};

}  // namespace quorvy::testing
