#pragma once
// One running program per data folder. The first instance holds a lock file in the folder
// for its whole run (a crashed owner's lock is taken over) and listens on a local socket
// private to the user; a second start on the same folder asks that instance to bring its
// window forward and exits, so two processes never share the database or race on one
// refresh token.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace quorvy {

class DataFolderLock : public QObject {
    Q_OBJECT
public:
    explicit DataFolderLock(const QString& dataDir, QObject* parent = nullptr);
    ~DataFolderLock() override;

    /// True when this process now owns the folder.
    bool tryLock();
    /// The process holding the folder after a failed tryLock (0 when unknown).
    qint64 ownerPid() const { return ownerPid_; }
    QString lockFilePath() const { return path_; }
    /// The text a second start prints.
    QString busyText() const;

    /// Owner side: emits showRequested when another start asks for the window.
    void listen();
    /// Second start: asks the owner to show its window; true when it answered.
    bool askOwnerToShow(int timeoutMs = 1500) const;

    /// The socket name of a data folder (same for every spelling of the same folder).
    static QString channelName(const QString& dataDir);

signals:
    void showRequested();

private:
    QString dir_;
    QString path_;
    QLockFile lock_;
    qint64 ownerPid_ = 0;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace quorvy
