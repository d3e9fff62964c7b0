#include "online/SecretStore.h"

#include "app/core/Log.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace quorvy {

namespace {
const QString kService = QStringLiteral("Quorvy");
// A secret store that does not answer (a locked keyring waiting for a prompt nobody sees)
// must not hold up start-up for long.
constexpr int kLoadTimeoutMs = 5000;
constexpr int kFlushTimeoutMs = 3000;

// finish() matters: a promise destroyed unfinished would leave its future cancelled.
QFuture<void> readyFuture() {
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}
}  // namespace

QFuture<void> MemorySecretStore::load() { return readyFuture(); }

void MemorySecretStore::setValue(const QString& key, const QString& value) {
    if (value.isEmpty())
        values_.remove(key);
    else
        values_.insert(key, value);
}

KeychainSecretStore::KeychainSecretStore(QString entryKey, QObject* parent)
    : SecretStore(parent), entryKey_(std::move(entryKey)) {}

KeychainSecretStore::~KeychainSecretStore() {
    // A rotated refresh token that never reached the store would sign the user out at the
    // next start, so the last write is waited for (briefly).
    if (!available_ || (!writing_ && !dirty_)) return;
    // The nested loop lets the keychain callbacks run while the destructor waits. It ends when no
    // write is running or pending, or when the time limit is reached.
    QEventLoop loop;
    QTimer::singleShot(kFlushTimeoutMs, &loop, &QEventLoop::quit);
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!writing_ && !dirty_) loop.quit();
    });
    poll.start(10);
    loop.exec();
}

QFuture<void> KeychainSecretStore::load() {
    if (started_) return loadFuture_;
    started_ = true;
    loading_ = std::make_unique<QPromise<void>>();
    loading_->start();
    loadFuture_ = loading_->future();

    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(entryKey_);
    job->setAutoDelete(true);
    connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job* j) {
        auto* read = static_cast<QKeychain::ReadPasswordJob*>(j);
        // 0 means found, 1 no entry yet, 2 a failure. The data is the stored JSON for 0 and the
        // error text otherwise; an absent entry still counts as a working store.
        loaded(read->error() == QKeychain::NoError ? 0 : read->error() == QKeychain::EntryNotFound ? 1 : 2,
               read->error() == QKeychain::NoError ? read->binaryData() : QByteArray(read->errorString().toUtf8()));
    });
    // loading_ is null once the read has been answered, so the timer then does nothing.
    QTimer::singleShot(kLoadTimeoutMs, this, [this] {
        if (loading_) unavailable(QStringLiteral("the secret store did not answer"));
    });
    job->start();
    return loadFuture_;
}

void KeychainSecretStore::loaded(int error, const QByteArray& data) {
    if (!loading_) return;  // already given up on
    if (error == 2) {
        unavailable(QString::fromUtf8(data));
        return;
    }
    if (error == 0) {
        const QJsonObject stored = QJsonDocument::fromJson(data).object();
        // Values set while loading are newer than the stored ones.
        for (auto it = stored.begin(); it != stored.end(); ++it)
            if (!values_.contains(it.key()) && it.value().isString()) values_.insert(it.key(), it.value().toString());
    }
    available_ = true;
    // Finishing runs the waiting continuations at once, and one of them may drop the last
    // owner of this store: nothing of `this` is touched unless it is still there.
    const QPointer<KeychainSecretStore> self(this);
    const std::unique_ptr<QPromise<void>> loading = std::move(loading_);
    loading->finish();
    if (self) writeNext();
}

void KeychainSecretStore::unavailable(const QString& why) {
    logFailure(QStringLiteral("Secret store unavailable: sign-in secrets are kept in memory for this run only"), why);
    available_ = false;
    // Last: finishing may destroy this store (see loaded()).
    if (const std::unique_ptr<QPromise<void>> loading = std::move(loading_)) loading->finish();
}

void KeychainSecretStore::setValue(const QString& key, const QString& value) {
    // IdentityStore::merge() passes all its secrets each time; this check keeps the unchanged ones
    // from causing a keychain write.
    if (values_.value(key) == value) return;
    if (value.isEmpty())
        values_.remove(key);
    else
        values_.insert(key, value);
    dirty_ = true;
    writeNext();
}

// At most one job runs, so an older state cannot overwrite a newer one. dirty_ is cleared before
// the hash is copied; a change during the job sets it again and the finished handler starts
// another. Three quick changes thus take two jobs: the first saves change one, the second all
// three.
void KeychainSecretStore::writeNext() {
    if (!available_ || writing_ || !dirty_) return;
    writing_ = true;
    dirty_ = false;
    QKeychain::Job* job = nullptr;
    if (values_.isEmpty()) {
        auto* remove = new QKeychain::DeletePasswordJob(kService);
        remove->setKey(entryKey_);
        job = remove;
    } else {
        QJsonObject all;
        for (auto it = values_.begin(); it != values_.end(); ++it) all.insert(it.key(), it.value());
        auto* write = new QKeychain::WritePasswordJob(kService);
        write->setKey(entryKey_);
        write->setBinaryData(QJsonDocument(all).toJson(QJsonDocument::Compact));
        job = write;
    }
    job->setAutoDelete(true);
    connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job* j) {
        writing_ = false;
        // A missing entry is no failure here, since deleting one that is not there already has the
        // wanted result.
        if (j->error() != QKeychain::NoError && j->error() != QKeychain::EntryNotFound)
            logFailure(QStringLiteral("Secret store write failed"), j->errorString());
        writeNext();
    });
    job->start();
}

std::shared_ptr<SecretStore> makeSecretStore(const QString& databaseFile) {
    if (databaseFile.isEmpty()) return std::make_shared<MemorySecretStore>();
    // One entry per data folder, so a second data folder never shares the sign-in.
    const QByteArray path = QFileInfo(databaseFile).absoluteFilePath().toUtf8();
    // The absolute path makes relative and full spellings of a file give the same key. Hashing
    // keeps it short: 9 characters of prefix plus 16 hex digits make 25. A moved database file
    // gets a different key.
    const QString key = QStringLiteral("identity-") +
                        QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16));
    return std::make_shared<KeychainSecretStore>(key);
}

}  // namespace quorvy
