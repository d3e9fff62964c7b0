#pragma once
// Where the online identity's credentials (refresh token, guest client key, guest room
// tokens) are kept at rest: the operating system's secret store, never the database.
// Values are read once (load) and then served from memory; writes go to memory at once
// and to the secret store in the background, in order.

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QString>
#include <memory>

namespace quorvy {

/// A small key → secret text store.
class SecretStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// Reads what is stored; resolves when values can be read (also when the store turned
    /// out to be unavailable). Calling it again returns the first load.
    virtual QFuture<void> load() = 0;
    /// The secret, or an empty text.
    virtual QString value(const QString& key) const = 0;
    /// Stores (or with an empty value removes) one secret.
    virtual void setValue(const QString& key, const QString& value) = 0;
    /// True when secrets outlive this run.
    virtual bool isPersistent() const = 0;
};

/// Keeps secrets in memory for this run only: tests, and machines without a secret store.
class MemorySecretStore : public SecretStore {
    Q_OBJECT
public:
    using SecretStore::SecretStore;
    QFuture<void> load() override;
    QString value(const QString& key) const override { return values_.value(key); }
    void setValue(const QString& key, const QString& value) override;
    bool isPersistent() const override { return false; }

private:
    QHash<QString, QString> values_;
};

/// The operating system's secret store through QtKeychain (Secret Service or KWallet on
/// Linux, Credential Manager on Windows, Keychain on macOS). All secrets of one data
/// folder are one entry. When no secret store answers, secrets stay in memory for this
/// run and the log says so; they are never written anywhere in clear.
class KeychainSecretStore : public SecretStore {
    Q_OBJECT
public:
    /// `entryKey` names this data folder's entry under the service "Quorvy".
    explicit KeychainSecretStore(QString entryKey, QObject* parent = nullptr);
    ~KeychainSecretStore() override;
    QFuture<void> load() override;
    QString value(const QString& key) const override { return values_.value(key); }
    void setValue(const QString& key, const QString& value) override;
    bool isPersistent() const override { return available_; }

private:
    void loaded(int error, const QByteArray& data);
    void unavailable(const QString& why);
    void writeNext();

    QString entryKey_;
    QHash<QString, QString> values_;
    std::unique_ptr<QPromise<void>> loading_;
    QFuture<void> loadFuture_;
    bool started_ = false;
    bool available_ = false;
    bool writing_ = false;
    bool dirty_ = false;
};

/// The secret store for a data folder: the system one, or memory for an in-memory database.
std::shared_ptr<SecretStore> makeSecretStore(const QString& databaseFile);

}  // namespace quorvy
