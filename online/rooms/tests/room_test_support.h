#pragma once
// The program's context (no window) against a scripted server, signed in, as a guest or
// anonymous; and a scripted realtime channel for the room screen.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/services/MessageService.h"
#include "app/store/AppStore.h"
#include "online/AccountActions.h"
#include "online/AuthService.h"
#include "online/GuestIdentityService.h"
#include "online/rooms/RoomChannel.h"
#include "online/tests/fake_http_server.h"
#include "online/tests/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace quorvy::testing {

inline QByteArray json(const QJsonValue& v) {
    return v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                       : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
}
inline QJsonObject bodyOf(const FakeRequest& r) { return QJsonDocument::fromJson(r.body).object(); }
inline FakeResponse answer(int status, const QJsonValue& v) { return FakeResponse{status, json(v)}; }
inline FakeResponse failure(int status, const QString& message) {
    return answer(status, QJsonObject{{"status", "NOT_ALLOWED"}, {"message", message}});
}

/// The signed-in account of the tests.
inline const QJsonObject kAccount{{"id", "u_1"}, {"email", "sam@example.com"}, {"displayName", "Sam"},
                                  {"avatarKey", "fox"}, {"authProviders", QJsonArray{"password"}}};

/// Holds and releases of every scripted channel (a channel dies with its screen).
struct ChannelLog {
    int acquired = 0, released = 0;
};
inline ChannelLog& channelLog() {
    static ChannelLog log;
    return log;
}

/// A scripted channel: the test sets what the room screen would hear live.
class ScriptedChannel : public RoomChannel {
public:
    QString roomId;
    int acquired = 0, released = 0;
    QString stateValue = QStringLiteral("connecting");
    QString member;
    QString reason;
    QJsonObject room;
    QVariantList members;

    void acquire(const QString& id) override {
        roomId = id;
        ++acquired;
        ++channelLog().acquired;
    }
    void release() override {
        ++released;
        ++channelLog().released;
    }
    ~ScriptedChannel() override {
        if (lastChannelSlot() == this) lastChannelSlot() = nullptr;
    }
    static ScriptedChannel*& lastChannelSlot() {
        static ScriptedChannel* channel = nullptr;
        return channel;
    }
    QString state() const override { return stateValue; }
    QString memberId() const override { return member; }
    QString evictionReason() const override { return reason; }
    QJsonObject liveRoom() const override { return room; }
    QVariantList roster() const override { return members; }
    void update() { emit changed(); }
};

/// The last channel a room screen took; owned by that screen.
inline ScriptedChannel*& lastChannel() { return ScriptedChannel::lastChannelSlot(); }
inline void installScriptedChannels() {
    RoomChannel::setFactory([] {
        auto c = std::make_unique<ScriptedChannel>();
        lastChannel() = c.get();
        return c;
    });
}

/// A member record as the roster holds it.
inline QVariantMap rosterMember(const QString& id, const QString& name, bool online, const QString& role = "member",
                                bool guest = false, const QVariant& lastSeen = QVariant(), int plays = 0, int wins = 0) {
    return {{"memberId", id}, {"displayName", name}, {"avatarKey", "owl"}, {"role", role}, {"isGuest", guest},
            {"isOnline", online}, {"lastSeenAt", lastSeen}, {"plays", plays}, {"wins", wins}};
}

/// The program against the scripted server, with a profile "Sam", settled as anonymous.
struct OnlineApp {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;

    explicit OnlineApp(const FakeHttpServer& server, const QString& profile = "Sam", const QString& shareBase = "https://play.example") {
        StartOptions options;
        options.dataDir = dir.path();
        options.profileName = profile;
        AppConfig config;
        config.apiBaseUrl = server.baseUrl();
        config.onlineEnabled = true;
        config.shareBaseUrl = shareBase;
        context = std::make_unique<AppContext>(options, config);
        context->initApp();
        (void)QTest::qWaitFor([&] { return store()->authStatus() != QLatin1String("unknown"); }, 5000);
    }
    ~OnlineApp() { context.reset(); }

    AppStore* store() const { return context->appStore(); }
    Router* router() const { return context->router(); }
    std::shared_ptr<AuthService> auth() { return context->services().get<AuthService>("AuthService"); }
    std::shared_ptr<GuestIdentityService> guest() { return context->services().get<GuestIdentityService>("GuestIdentityService"); }

    /// Signs in through the scripted /auth/login (which must answer with a session).
    bool signIn() {
        auto f = auth()->login("sam@example.com", "password1");
        if (!waitFor(f) || endingOf(f) != Ending::Value) return false;
        context->accounts()->markAuthenticated(f.result());
        return store()->authStatus() == QLatin1String("authenticated");
    }
    /// A guest holding a token for this room.
    void beGuest(const QString& roomId, const QString& name = "Pixel") {
        guest()->setRoomToken(roomId, "qg_" + roomId);
        context->accounts()->markGuest({{"guestId", "g_1"}, {"displayName", name}, {"avatarKey", "robot"}},
                                       QVariantList{QVariantMap{{"id", roomId}, {"name", "Guest room"}, {"code", "GUESTCODE"},
                                                                {"iconKey", "star"}, {"accentColor", "#ec4899"}, {"isLocked", false},
                                                                {"memberCount", 3}, {"role", "member"}}});
    }
    /// Toast texts shown so far, oldest first.
    QStringList toasts() {
        QStringList out;
        MessageService* m = context->messages();
        for (int i = 0; i < m->rowCount(); ++i) out << m->data(m->index(i), MessageService::MessageRole).toString();
        return out;
    }
};

/// The session answer of /auth/login.
inline FakeResponse sessionAnswer() {
    return answer(200, QJsonObject{{"accessToken", "qa_1"}, {"refreshToken", "qr_1"}, {"expiresIn", 900}, {"account", kAccount}});
}

}  // namespace quorvy::testing
