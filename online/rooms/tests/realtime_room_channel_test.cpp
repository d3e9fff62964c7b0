// The program's room channel over the real realtime channel and presence, against a
// small WebSocket server on loopback: what the room screen sees of the live room.

#include "app/services/MessageService.h"
#include "online/rooms/RealtimeRoomChannel.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>

namespace quorvy::testing {
namespace {

/// Accepts one socket, answers auth, and lets the test push messages.
struct LoopbackRealtime {
    QWebSocketServer server{QStringLiteral("rooms"), QWebSocketServer::NonSecureMode};
    // Null until a client connects. send() goes straight through it, so a test has to see the
    // channel "live" before it pushes anything.
    QWebSocket* peer = nullptr;
    QStringList actions;
    LoopbackRealtime() {
        // Port 0 lets the system pick a free port, so parallel runs do not collide. url() reads
        // the chosen port back, which is why it has to be called after the server listens.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QWebSocketServer::newConnection, [this] {
            peer = server.nextPendingConnection();
            QObject::connect(peer, &QWebSocket::textMessageReceived, [this](const QString& text) {
                const QJsonObject m = QJsonDocument::fromJson(text.toUtf8()).object();
                actions << m.value("action").toString();
                // Answering auth from inside the receive handler is what lets the channel reach
                // "live" without help from the test. The "m1" given here is the id the channel
                // later reports as its own.
                if (m.value("action") == QLatin1String("auth")) send("authResult", QJsonObject{{"ok", true}, {"memberId", "m1"}});
            });
        });
    }
    QString url() const { return QStringLiteral("ws://127.0.0.1:%1/realtime").arg(server.serverPort()); }
    // Wraps the payload in the {action, payload} envelope that the constructor's handler also
    // reads from.
    void send(const QString& action, const QJsonObject& payload) {
        peer->sendTextMessage(QString::fromUtf8(QJsonDocument(QJsonObject{{"action", action}, {"payload", payload}}).toJson()));
    }
};

// lastSeenAt is an explicit JSON null, not a missing key: the member has never been seen.
QJsonObject member(const QString& id, const QString& name, bool online, const QString& role = "member") {
    return {{"memberId", id}, {"displayName", name}, {"avatarKey", "cat"}, {"role", role}, {"isGuest", false},
            {"isOnline", online}, {"lastSeenAt", QJsonValue()}, {"plays", 0}, {"wins", 0}};
}

TEST(RealtimeRoomChannel, FollowsTheRoomStateUpdatesRosterAndEviction) {
    LoopbackRealtime server;
    auto messages = std::make_shared<MessageService>(true);
    // Both callbacks answer at once, so the channel connects without a sign-in or a token request.
    RealtimeCredentials credentials{[](const QString&) { return QStringLiteral("qa_token"); }, [] {
                                        return QtFuture::makeReadyFuture(QString());
                                    }};
    auto realtime = std::make_shared<RealtimeService>(credentials, messages, server.url());
    auto presence = std::make_shared<PresenceService>(realtime);
    {
        // The inner scope ends the channel's life while the realtime service lives on, so the hold
        // count can be read after the channel's destructor has run.
        RealtimeRoomChannel channel(realtime, presence);
        channel.acquire("r1");
        // The handshake needs the event loop, which has not run since acquire(), so "connecting"
        // is certain to be seen here.
        EXPECT_EQ(channel.state(), "connecting");
        ASSERT_TRUE(QTest::qWaitFor([&] { return channel.state() == "live"; }, 5000));
        EXPECT_EQ(channel.memberId(), "m1");
        // Being live follows from the auth answer alone. The server has sent no roomState yet, so
        // there is no room to show.
        EXPECT_TRUE(channel.liveRoom().isEmpty());

        // The spies start after the channel went live, so they count just what the pushed messages
        // cause: one roomState gives one resynced.
        QSignalSpy changed(&channel, &RoomChannel::changed);
        QSignalSpy resynced(&channel, &RoomChannel::resynced);
        // By name Amy would come before Zed, but Zed is online and Amy is not. Zed at index 0
        // therefore rules out a plain name order.
        server.send("roomState", QJsonObject{{"room", QJsonObject{{"id", "r1"}, {"name", "Den"}, {"memberCount", 2}}},
                                             {"members", QJsonArray{member("m2", "Zed", true), member("m1", "Amy", false, "admin")}},
                                             {"challenges", QJsonArray{}}, {"activeSessions", QJsonArray{}}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return channel.roster().size() == 2; }, 5000));
        EXPECT_GT(changed.size(), 0);
        EXPECT_EQ(resynced.size(), 1);
        EXPECT_EQ(channel.liveRoom().value("name").toString(), "Den");
        // Online first.
        EXPECT_EQ(channel.roster()[0].toMap().value("displayName").toString(), "Zed");

        // The update carries no memberCount. The 2 read below survives because the new fields are
        // merged over the held room instead of replacing it.
        server.send("roomUpdated", QJsonObject{{"room", QJsonObject{{"id", "r1"}, {"name", "Big den"}, {"isLocked", true}}}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return channel.liveRoom().value("name").toString() == "Big den"; }, 5000));
        EXPECT_TRUE(channel.liveRoom().value("isLocked").toBool());
        EXPECT_EQ(channel.liveRoom().value("memberCount").toInt(), 2);  // kept from the room state

        server.send("memberJoined", QJsonObject{{"member", member("m3", "Bo", true)}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return channel.roster().size() == 3; }, 5000));

        // Name reclaim requests as they open and settle, and members who go.
        QSignalSpy reclaims(&channel, &RoomChannel::reclaimChanged);
        QSignalSpy gone(&channel, &RoomChannel::memberGone);
        const QJsonObject request{{"requestId", "rc_1"}, {"status", "pending"}, {"requesterDisplayName", "Bo 2"},
                                  {"targetDisplayName", "Bo"}, {"expiresAt", "2027-01-04T12:00:00Z"},
                                  {"requesterMemberId", "m4"}, {"targetMemberId", "m3"}};
        server.send("reclaimCreated", QJsonObject{{"reclaim", request}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return reclaims.size() == 1; }, 5000));
        // The whole record passes through unchanged, so a listener can rely on the ids and the
        // expiry as well as the status.
        EXPECT_EQ(reclaims[0][0].toJsonObject(), request);
        QJsonObject settled = request;
        settled["status"] = "approved";
        server.send("reclaimUpdated", QJsonObject{{"reclaim", settled}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return reclaims.size() == 2; }, 5000));
        EXPECT_EQ(reclaims[1][0].toJsonObject(), settled);
        // These ids belong to others, since the viewer is m1: each raises memberGone in the order
        // sent, the state stays "live", and the roster drops from 3 to 1.
        server.send("memberRemoved", QJsonObject{{"memberId", "m3"}});
        server.send("memberBlocked", QJsonObject{{"memberId", "m2"}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return gone.size() == 2; }, 5000));
        EXPECT_EQ(gone[0][0].toString(), "m3");
        EXPECT_EQ(gone[1][0].toString(), "m2");
        EXPECT_EQ(channel.state(), "live");
        ASSERT_TRUE(QTest::qWaitFor([&] { return channel.roster().size() == 1; }, 5000));
        // A removal does not bar the id: the same m3 may join again and brings the roster back to
        // 2.
        server.send("memberJoined", QJsonObject{{"member", member("m3", "Bo", true)}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return channel.roster().size() == 2; }, 5000));

        // The same action with the viewer's own id, m1, means eviction, and its message becomes
        // the reason shown.
        server.send("memberRemoved", QJsonObject{{"memberId", "m1"}, {"message", "You were removed from this room."}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return channel.state() == "evicted"; }, 5000));
        EXPECT_EQ(channel.evictionReason(), "You were removed from this room.");
        // Eviction does not let go of the room by itself. The hold stays at 1 until the channel
        // object is destroyed.
        EXPECT_EQ(realtime->holderCount("r1"), 1);
    }
    // The screen has gone: its hold is released.
    EXPECT_EQ(realtime->holderCount("r1"), 0);
}

}  // namespace
}  // namespace quorvy::testing
