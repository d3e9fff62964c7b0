/*
 * Keeps a cached copy of the stored identity record and exchanges it with the guest endpoints.
 * Methods that need the record call ensureLoaded() first and change it through write(), which
 * merges into the store and takes the merged result as the new cache. Replies are handled in
 * continuations bound to this object, which update the record before the caller's future resolves.
 * The getters in the header read the cache as it stands and load nothing, so loadIdentity() has to
 * finish before their answers are complete.
 */
#include "online/GuestIdentityService.h"

#include "app/core/Log.h"

#include <QPointer>
#include <QRandomGenerator>
#include <stdexcept>

namespace quorvy {

namespace {

// For the two calls that identify the guest by the client key in the body instead of by a token.
RequestOptions noToken() {
    RequestOptions o;
    o.auth = false;
    return o;
}

// The id decides whether there is a guest: a missing value, a non-object or a non-string id all
// end as an empty id and give nullopt, while a missing name or avatar just stays empty.
std::optional<Guest> guestFrom(const QJsonValue& value) {
    const QJsonObject o = value.toObject();
    Guest g{o.value(QLatin1String("id")).toString(), o.value(QLatin1String("displayName")).toString(),
            o.value(QLatin1String("avatarKey")).toString()};
    if (g.id.isEmpty()) return std::nullopt;
    return g;
}

// Used when the request itself succeeded but the reply lacks a field the session cannot do
// without.
ApiError badAnswer() { return ApiError(ApiError::defaultText(), QStringLiteral("SERVER_ERROR"), 200); }

}  // namespace

QVariantMap Guest::toVariant() const {
    return {{QStringLiteral("guestId"), id}, {QStringLiteral("displayName"), displayName}, {QStringLiteral("avatarKey"), avatarKey}};
}

// db is copied into db_ before it is moved into identity_. This relies on db_ being declared
// first, since members are initialised in declaration order.
GuestIdentityService::GuestIdentityService(std::shared_ptr<DatabaseService> db, std::shared_ptr<AjaxService> ajax,
                                           std::shared_ptr<SecretStore> secrets)
    : db_(db), ajax_(std::move(ajax)), identity_(std::move(db), std::move(secrets)) {
    identity_.load();
    // ajax_ is shared and may outlive this object, so the resolver holds a weak pointer that turns
    // null on destruction.
    QPointer<GuestIdentityService> self(this);
    ajax_->setGuestTokenResolver([self](const QString& roomId) -> QString {
        if (!self) return {};
        try {
            // A failed read is logged and the lookup goes on with what is cached, so the caller
            // gets a token or an empty text, not an exception.
            self->ensureLoaded();
        } catch (const std::exception& e) {
            logFailure(QStringLiteral("Reading the guest identity failed"), QString::fromUtf8(e.what()));
        }
        return self->getRoomToken(roomId);
    });
}

GuestIdentityService::~GuestIdentityService() { ajax_->setGuestTokenResolver({}); }

// The load has finished when the continuation runs, so this read is the complete one and sets
// loaded_. A database failure ends up in the returned future.
QFuture<void> GuestIdentityService::loadIdentity() {
    return identity_.load().then(this, [this] { ensureLoaded(); });
}

// While loaded_ is false, each call reads the record again, so a later call picks up secrets that
// an earlier one missed. If read() throws, the cache stays as it was and the next call tries
// again.
void GuestIdentityService::ensureLoaded() {
    if (loaded_) return;
    current_ = identity_.read();
    // Until the secret store has answered, what was read is not the whole record.
    loaded_ = identity_.load().isFinished();
}

// merge() starts from a fresh read, so its result can replace the whole cache, including fields
// that another user of the record has changed. If it throws, the cache keeps its former content.
void GuestIdentityService::write(const IdentityChanges& changes) {
    current_ = identity_.merge(changes);
    loaded_ = identity_.load().isFinished();
}

QString GuestIdentityService::getClientKey() {
    ensureLoaded();
    if (current_.clientKey.isEmpty()) {
        // The buffer is filled as 32-bit words, so its size must stay a multiple of four: 32 bytes
        // are 8 words.
        QByteArray bytes(32, Qt::Uninitialized);
        QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(bytes.data()),
                                             reinterpret_cast<quint32*>(bytes.data() + bytes.size()));
        write(IdentityChanges().withClientKey(QString::fromLatin1(bytes.toHex())));
    }
    return current_.clientKey;
}

QFuture<QJsonObject> GuestIdentityService::createGuestSession(const QString& roomCode, const QString& displayName,
                                                              const QString& avatarKey) {
    QString clientKey;
    try {
        clientKey = getClientKey();
    } catch (const std::exception&) {
        // Handed back as a failed future, so callers meet storage and request errors in the same
        // place.
        return QtFuture::makeExceptionalFuture<QJsonObject>(std::current_exception());
    }
    return ajax_
        ->post(QStringLiteral("/auth/guest"),
               QJsonObject{{QStringLiteral("roomCode"), roomCode},
                           {QStringLiteral("displayName"), displayName},
                           {QStringLiteral("avatarKey"), avatarKey},
                           {QStringLiteral("clientKey"), clientKey}},
               noToken())
        .then(this, [this](const QJsonValue& answer) {
            const QJsonObject o = answer.toObject();
            const auto guest = guestFrom(o.value(QLatin1String("guest")));
            const QString roomId = o.value(QLatin1String("room")).toObject().value(QLatin1String("id")).toString();
            const QString token = o.value(QLatin1String("token")).toString();
            // Checked before anything is stored: the throw fails the future and leaves the record
            // untouched.
            if (!guest || roomId.isEmpty() || token.isEmpty()) throw badAnswer();
            // withGuestTokens() replaces the whole map, so the new token is added to a copy of the
            // current one. With {A: t1} held and a reply for room B, {A: t1, B: t2} is written; a
            // second reply for A would replace t1.
            ensureLoaded();
            auto tokens = current_.guestTokens;
            tokens.insert(roomId, token);
            write(IdentityChanges()
                      .withGuest(guest->id, guest->displayName, guest->avatarKey)
                      .withGuestTokens(tokens));
            return o;
        });
}

QFuture<GuestResume> GuestIdentityService::resume() {
    try {
        ensureLoaded();
    } catch (const std::exception&) {
        return QtFuture::makeExceptionalFuture<GuestResume>(std::current_exception());
    }
    // Answered locally in the same form as a server reply, and nothing stored is cleared.
    if (current_.clientKey.isEmpty() || current_.guestId.isEmpty())
        return QtFuture::makeReadyFuture(GuestResume{QStringLiteral("unknown"), std::nullopt, {}});

    return ajax_
        ->post(QStringLiteral("/auth/guest/resume"), QJsonObject{{QStringLiteral("clientKey"), current_.clientKey}},
               noToken())
        .then(this, [this](const QJsonValue& answer) {
            const QJsonObject o = answer.toObject();
            GuestResume result{o.value(QLatin1String("status")).toString(), guestFrom(o.value(QLatin1String("guest"))),
                               o.value(QLatin1String("rooms")).toArray()};
            // An "active" reply without a usable guest matches neither branch and leaves the
            // record as it is.
            if (result.status == QLatin1String("active") && result.guest) {
                // The server hands out fresh tokens and ends the old ones: the map is replaced whole.
                QMap<QString, QString> tokens;
                const QJsonObject given = o.value(QLatin1String("tokens")).toObject();
                for (auto it = given.begin(); it != given.end(); ++it)
                    if (it.value().isString()) tokens.insert(it.key(), it.value().toString());
                write(IdentityChanges()
                          .withGuest(result.guest->id, result.guest->displayName, result.guest->avatarKey)
                          .withGuestTokens(tokens));
            } else if (result.status == QLatin1String("unknown")) {
                clearGuest();
            }
            return result;
        });
}

QFuture<QJsonValue> GuestIdentityService::promote(const QJsonObject& body) {
    return promoteWith(QStringLiteral("/auth/guest/promote"), body);
}

QFuture<QJsonValue> GuestIdentityService::promoteWithGoogle(const QString& idToken) {
    return promoteWith(QStringLiteral("/auth/guest/promote-google"), QJsonObject{{QStringLiteral("idToken"), idToken}});
}

QFuture<QJsonValue> GuestIdentityService::promoteWith(const QString& path, const QJsonObject& body) {
    try {
        ensureLoaded();
    } catch (const std::exception&) {
        return QtFuture::makeExceptionalFuture<QJsonValue>(std::current_exception());
    }
    if (current_.guestTokens.isEmpty())
        return QtFuture::makeExceptionalFuture<QJsonValue>(std::make_exception_ptr(std::runtime_error(kNoGuestText)));
    RequestOptions options;
    // first() needs a map that is not empty, which the check above ensures. QMap is sorted by key,
    // so with rooms "a7" and "b2" the token of "a7" is sent.
    options.token = current_.guestTokens.first();
    return ajax_->post(path, body, options).then(this, [this](const QJsonValue& answer) {
        // Runs only after a successful reply; on failure the tokens stay, so the promotion can be
        // tried again.
        clearGuest();
        return answer;
    });
}

void GuestIdentityService::setRoomToken(const QString& roomId, const QString& token) {
    ensureLoaded();
    auto tokens = current_.guestTokens;
    tokens.insert(roomId, token);
    write(IdentityChanges().withGuestTokens(tokens));
}

void GuestIdentityService::clearRoomToken(const QString& roomId) {
    ensureLoaded();
    auto tokens = current_.guestTokens;
    tokens.remove(roomId);
    write(IdentityChanges().withGuestTokens(tokens));
}

// Empty values erase, whereas unset ones would keep what is stored. The client key is left unset
// here and so survives, ready for the next guest session.
void GuestIdentityService::clearGuest() {
    write(IdentityChanges().withGuest(QString(), QString(), QString()).withGuestTokens(QMap<QString, QString>()));
}

}  // namespace quorvy
