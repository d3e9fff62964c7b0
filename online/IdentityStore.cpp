/*
 * Joins the two halves of the identity record and takes them apart again. read() combines the
 * database row with the secrets; merge() builds on read(), overlays the fields that are set, then
 * writes the row and after it the secrets. The room tokens travel as a single JSON text under one
 * secret key.
 */
#include "online/IdentityStore.h"

#include "data/DatabaseService.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quorvy {

namespace {
// Stored secrets are found by these names, so changing one would leave saved values unread.
const QString kRefreshToken = QStringLiteral("refreshToken");
const QString kClientKey = QStringLiteral("clientKey");
const QString kGuestTokens = QStringLiteral("guestTokens");

// No tokens give an empty text instead of "{}", because the secret store removes a key that is set
// to an empty value.
QString tokensToText(const QMap<QString, QString>& tokens) {
    if (tokens.isEmpty()) return {};
    QJsonObject o;
    for (auto it = tokens.begin(); it != tokens.end(); ++it) o.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Text that is empty or not a JSON object gives an empty map. Entries with an empty token are
// dropped.
QMap<QString, QString> tokensFromText(const QString& text) {
    QMap<QString, QString> tokens;
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    for (auto it = o.begin(); it != o.end(); ++it)
        if (it.value().isString() && !it.value().toString().isEmpty()) tokens.insert(it.key(), it.value().toString());
    return tokens;
}
}  // namespace

IdentityStore::IdentityStore(std::shared_ptr<DatabaseService> db, std::shared_ptr<SecretStore> secrets)
    : db_(std::move(db)), secrets_(std::move(secrets)) {}

OnlineIdentity IdentityStore::read() const {
    OnlineIdentity identity;
    auto s = db_->prepare(QStringLiteral(
        "SELECT guestId, guestDisplayName, guestAvatarKey FROM onlineIdentity WHERE id = 'identity'"));
    // Without a row the guest fields stay empty, but the secrets are still read.
    if (s.step()) {
        identity.guestId = s.columnText(0);
        identity.guestDisplayName = s.columnText(1);
        identity.guestAvatarKey = s.columnText(2);
    }
    identity.clientKey = secrets_->value(kClientKey);
    identity.refreshToken = secrets_->value(kRefreshToken);
    identity.guestTokens = tokensFromText(secrets_->value(kGuestTokens));
    return identity;
}

// An unset field keeps its stored value; one set to an empty text erases it.
OnlineIdentity IdentityStore::merge(const IdentityChanges& changes) {
    OnlineIdentity next = read();
    if (changes.clientKey) next.clientKey = *changes.clientKey;
    if (changes.guestId) next.guestId = *changes.guestId;
    if (changes.guestDisplayName) next.guestDisplayName = *changes.guestDisplayName;
    if (changes.guestAvatarKey) next.guestAvatarKey = *changes.guestAvatarKey;
    if (changes.refreshToken) next.refreshToken = *changes.refreshToken;
    if (changes.guestTokens) next.guestTokens = *changes.guestTokens;

    // The credential columns stay empty: credentials never reach the database file.
    db_->transaction([&] {
        auto s = db_->prepare(QStringLiteral(
            "INSERT OR REPLACE INTO onlineIdentity (id, clientKey, guestId, guestDisplayName, guestAvatarKey, "
            "refreshToken, guestTokens) VALUES ('identity', NULL, ?, ?, ?, NULL, NULL)"));
        // Empty texts are stored as NULL, so the row has a single form for "none".
        auto bindText = [&](int i, const QString& v) {
            if (v.isEmpty())
                s.bindNull(i);
            else
                s.bind(i, v);
        };
        bindText(1, next.guestId);
        bindText(2, next.guestDisplayName);
        bindText(3, next.guestAvatarKey);
        s.run();
    });
    // Written after the transaction, so a database failure that throws leaves the secrets
    // unchanged.
    secrets_->setValue(kClientKey, next.clientKey);
    secrets_->setValue(kRefreshToken, next.refreshToken);
    secrets_->setValue(kGuestTokens, tokensToText(next.guestTokens));
    return next;
}

}  // namespace quorvy
