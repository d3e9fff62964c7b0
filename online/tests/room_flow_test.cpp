// Two real installations of the program in one room on the real quorvy-server, through
// the real protocol: an account creates a room, a guest joins by its invite code, both
// go live and see each other online; a second window of the guest takes the socket over;
// the admin blocks the guest, whose channel is closed with the server's message and who
// cannot come back; a second account joins by the code and leaves.

#include "app/services/register_services.h"
#include "online/AuthService.h"
#include "online/GuestIdentityService.h"
#include "online/PresenceService.h"
#include "online/RealtimeService.h"
#include "online/RoomService.h"
#include "online/tests/server_process.h"
#include "online/tests/test_support.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace quorvy::testing {
namespace {

QStringList g_log;
QtMessageHandler g_previous = nullptr;
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_log << message;
    if (g_previous) g_previous(type, context, message);
}

QString realtimeUrl(const QString& baseUrl) {
    QString url = baseUrl;
    url.replace(0, 4, QStringLiteral("ws"));  // http:// -> ws://
    return url + QStringLiteral("/realtime");
}

bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 15000); }

/// One installation of the program with its own services and credentials.
struct Install {
    ServiceContainer services;

    explicit Install(const QString& baseUrl) {
        AppConfig config;
        config.apiBaseUrl = baseUrl;
        config.realtimeBaseUrl = realtimeUrl(baseUrl);
        config.shareBaseUrl = QStringLiteral("https://play.example");
        config.onlineEnabled = true;
        registerServices(services, {}, config);
        // The container makes services on first use. The roster must listen before the channel goes
        // live, as the room screen's does: made later, it would miss a roomState already read (under
        // load authResult and roomState arrive in one read) and stay empty.
        presence();
    }
    ~Install() { services.clearInstances(); }

    std::shared_ptr<AuthService> auth() { return services.get<AuthService>("AuthService"); }
    std::shared_ptr<GuestIdentityService> guest() { return services.get<GuestIdentityService>("GuestIdentityService"); }
    std::shared_ptr<RoomService> rooms() { return services.get<RoomService>("RoomService"); }
    std::shared_ptr<RealtimeService> realtime() { return services.get<RealtimeService>("RealtimeService"); }
    std::shared_ptr<PresenceService> presence() { return services.get<PresenceService>("PresenceService"); }
    std::shared_ptr<MessageService> messages() { return services.get<MessageService>("MessageService"); }

    /// The roster as "name+" (online) or "name-" (offline), in its order.
    QStringList roster() {
        QStringList out;
        for (const auto& m : presence()->roster()) out << m.displayName + (m.isOnline ? "+" : "-");
        return out;
    }
};

class RoomFlowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (ServerProcess::binary().isEmpty()) return;
        server = new ServerProcess;
        if (!server->start()) startError = server->error();
        g_previous = qInstallMessageHandler(collect);
    }
    static void TearDownTestSuite() {
        qInstallMessageHandler(g_previous);
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (!server) GTEST_SKIP() << "quorvy-server is not built in this build";
        ASSERT_TRUE(startError.isEmpty()) << startError.toStdString();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        g_log.clear();
    }

    void signUp(Install& install, const QString& email, const QString& name) {
        auto registered = install.auth()->registerAccount(name, email, QStringLiteral("password1"), QStringLiteral("owl"));
        ASSERT_TRUE(waitFor(registered));
        ASSERT_EQ(endingOf(registered), Ending::Value);
        const QString code = server->takeCode(email);
        ASSERT_EQ(code.size(), 6);
        auto verified = install.auth()->verifyEmail(email, code);
        ASSERT_TRUE(waitFor(verified));
        ASSERT_EQ(endingOf(verified), Ending::Value);
    }

    /// Joins by the invite code as a guest (the join screen's steps); the guest's member record.
    QJsonObject joinAsGuest(Install& install, const QString& code, const QString& name) {
        auto session = install.guest()->createGuestSession(code, name, QStringLiteral("cat"));
        EXPECT_TRUE(waitFor(session));
        if (endingOf(session) != Ending::Value) return {};
        const QString token = session.result().value("token").toString();
        const QString roomId = session.result().value("room").toObject().value("id").toString();
        auto joined = install.rooms()->joinByCode(
            code, RoomService::guestJoinBody(name, QStringLiteral("cat"), install.guest()->getClientKey(), false), token);
        EXPECT_TRUE(waitFor(joined));
        if (endingOf(joined) != Ending::Value) {
            ADD_FAILURE() << "join failed: " << apiErrorOf(joined)->message().toStdString();
            return {};
        }
        EXPECT_EQ(joined.result().status, "joined");
        EXPECT_EQ(joined.result().roomId(), roomId);
        return QJsonObject{{"roomId", roomId}, {"token", token}};
    }

    static inline ServerProcess* server = nullptr;
    static inline QString startError;
};

TEST_F(RoomFlowTest, AnAccountAndAGuestMeetGoLiveTakeOverGetBlockedAndLeave) {
    // The admin: an account that creates a room.
    Install ada(server->baseUrl());
    ASSERT_NO_FATAL_FAILURE(signUp(ada, QStringLiteral("ada.rooms@example.com"), QStringLiteral("Ada")));
    RoomDraft draft;
    draft.name = QStringLiteral("  Friday games ");
    auto created = ada.rooms()->createRoom(draft);
    ASSERT_TRUE(waitFor(created));
    ASSERT_EQ(endingOf(created), Ending::Value) << apiErrorOf(created)->message().toStdString();
    const QJsonObject room = created.result();
    const QString roomId = room.value("id").toString();
    const QString code = room.value("code").toString();
    ASSERT_FALSE(roomId.isEmpty());
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(room.value("name").toString(), "Friday games");
    EXPECT_EQ(ada.rooms()->shareLink(code), "https://play.example/join/" + code);

    auto adaRelease = ada.realtime()->acquire(roomId);
    ASSERT_TRUE(eventually([&] { return ada.realtime()->isLive(); })) << ada.realtime()->stateName().toStdString();
    const QString adaMember = ada.realtime()->currentMemberId();
    ASSERT_FALSE(adaMember.isEmpty());
    ASSERT_TRUE(eventually([&] { return ada.roster() == QStringList{"Ada+"}; })) << ada.roster().join(",").toStdString();
    EXPECT_EQ(ada.realtime()->roomState().value("room").toObject().value("id").toString(), roomId);

    // The guest previews the invite without a token, then joins by the code.
    Install gus(server->baseUrl());
    auto preview = gus.rooms()->previewByCode(code);
    ASSERT_TRUE(waitFor(preview));
    ASSERT_EQ(endingOf(preview), Ending::Value);
    EXPECT_EQ(preview.result().value("name").toString(), "Friday games");
    EXPECT_EQ(preview.result().value("memberCount").toInt(), 1);
    const QJsonObject gusJoin = joinAsGuest(gus, code, QStringLiteral("Gus"));
    ASSERT_EQ(gusJoin.value("roomId").toString(), roomId);
    // The admin hears of the new member at once (not online yet: no socket).
    ASSERT_TRUE(eventually([&] { return ada.roster() == QStringList{"Ada+", "Gus-"}; })) << ada.roster().join(",").toStdString();

    auto gusRelease = gus.realtime()->acquire(roomId);
    ASSERT_TRUE(eventually([&] { return gus.realtime()->isLive(); })) << gus.realtime()->stateName().toStdString();
    const QString gusMember = gus.realtime()->currentMemberId();
    ASSERT_FALSE(gusMember.isEmpty());
    EXPECT_NE(gusMember, adaMember);
    // Each sees the other online.
    ASSERT_TRUE(eventually([&] { return ada.roster() == QStringList{"Ada+", "Gus+"}; })) << ada.roster().join(",").toStdString();
    ASSERT_TRUE(eventually([&] { return gus.roster() == QStringList{"Ada+", "Gus+"}; })) << gus.roster().join(",").toStdString();
    const RosterMember* adaSeenByGus = gus.presence()->member(adaMember);
    ASSERT_TRUE(adaSeenByGus);
    EXPECT_TRUE(adaSeenByGus->isAdmin());
    EXPECT_TRUE(gus.presence()->member(gusMember)->isGuest);

    // A guest token is good for its own room only, and never for the account endpoints.
    RequestOptions asGuest;
    asGuest.token = gusJoin.value("token").toString();
    auto mine = gus.services.get<AjaxService>("AjaxService")->get(QStringLiteral("/rooms"), asGuest);
    ASSERT_TRUE(waitFor(mine));
    EXPECT_EQ(endingOf(mine), Ending::Error);

    // A second window of the guest takes the room over; the first is told and stays closed.
    auto gusWindow2 = std::make_shared<RealtimeService>(gus.auth(), gus.guest(), gus.messages(), realtimeUrl(server->baseUrl()));
    PresenceService window2Presence(gusWindow2);
    auto window2Release = gusWindow2->acquire(roomId);
    ASSERT_TRUE(eventually([&] { return gus.realtime()->state() == ConnectionState::TakenOver; }))
        << gus.realtime()->stateName().toStdString();
    ASSERT_TRUE(eventually([&] { return gusWindow2->isLive(); })) << gusWindow2->stateName().toStdString();
    EXPECT_EQ(gusWindow2->currentMemberId(), gusMember);
    EXPECT_EQ(gus.realtime()->label(), "Opened in another tab");
    // The guest is still online for the admin (the new window holds the room).
    EXPECT_TRUE(eventually([&] { return ada.roster() == QStringList{"Ada+", "Gus+"}; })) << ada.roster().join(",").toStdString();

    // The admin blocks the guest: the live window is closed with the server's message.
    auto blocked = ada.rooms()->blockMember(roomId, gusMember);
    ASSERT_TRUE(waitFor(blocked));
    ASSERT_EQ(endingOf(blocked), Ending::Value) << apiErrorOf(blocked)->message().toStdString();
    ASSERT_TRUE(eventually([&] { return gusWindow2->state() == ConnectionState::Evicted; }))
        << gusWindow2->stateName().toStdString();
    EXPECT_FALSE(gusWindow2->evictionReason().isEmpty());
    EXPECT_EQ(gusWindow2->label(), "No longer in this room");
    ASSERT_TRUE(eventually([&] { return ada.roster() == QStringList{"Ada+"}; })) << ada.roster().join(",").toStdString();
    auto blocks = ada.rooms()->listBlocks(roomId);
    ASSERT_TRUE(waitFor(blocks));
    ASSERT_EQ(endingOf(blocks), Ending::Value);
    ASSERT_EQ(blocks.result().size(), 1);
    EXPECT_EQ(blocks.result().at(0).toObject().value("displayNameAtBlock").toString(), "Gus");

    // Blocked: the room refuses the guest's requests and its channel.
    auto again = gus.rooms()->getRoom(roomId);
    ASSERT_TRUE(waitFor(again));
    EXPECT_EQ(endingOf(again), Ending::Error);
    g_log.clear();
    window2Release();
    auto retry = gusWindow2->acquire(roomId);
    ASSERT_TRUE(eventually([&] {
        return gusWindow2->state() == ConnectionState::Offline &&
               std::any_of(g_log.begin(), g_log.end(), [](const QString& l) { return l.contains("Realtime auth failed"); });
    })) << gusWindow2->stateName().toStdString();
    retry();

    // A second account joins by the code (an empty body), is seen online, then leaves: its
    // channel ends and the admin's roster drops it.
    Install bea(server->baseUrl());
    ASSERT_NO_FATAL_FAILURE(signUp(bea, QStringLiteral("bea.rooms@example.com"), QStringLiteral("Bea")));
    auto beaJoin = bea.rooms()->joinByCode(code);
    ASSERT_TRUE(waitFor(beaJoin));
    ASSERT_EQ(endingOf(beaJoin), Ending::Value) << apiErrorOf(beaJoin)->message().toStdString();
    EXPECT_EQ(beaJoin.result().status, "joined");
    EXPECT_EQ(beaJoin.result().roomId(), roomId);
    auto beaRelease = bea.realtime()->acquire(roomId);
    ASSERT_TRUE(eventually([&] { return bea.realtime()->isLive(); }));
    ASSERT_TRUE(eventually([&] { return ada.roster() == QStringList{"Ada+", "Bea+"}; })) << ada.roster().join(",").toStdString();
    EXPECT_TRUE(eventually([&] { return bea.roster() == QStringList{"Ada+", "Bea+"}; })) << bea.roster().join(",").toStdString();
    auto left = bea.rooms()->leaveRoom(roomId);
    ASSERT_TRUE(waitFor(left));
    ASSERT_EQ(endingOf(left), Ending::Value) << apiErrorOf(left)->message().toStdString();
    ASSERT_TRUE(eventually([&] { return bea.realtime()->state() == ConnectionState::Evicted; }))
        << bea.realtime()->stateName().toStdString();
    EXPECT_EQ(bea.realtime()->label(), "No longer in this room");
    ASSERT_TRUE(eventually([&] { return ada.roster() == QStringList{"Ada+"}; })) << ada.roster().join(",").toStdString();
    beaRelease();
    auto rooms = bea.rooms()->listRooms();
    ASSERT_TRUE(waitFor(rooms));
    ASSERT_EQ(endingOf(rooms), Ending::Value);
    EXPECT_TRUE(rooms.result().isEmpty()) << "the room is still listed after leaving";

    // The admin's channel stayed live through all of it.
    EXPECT_TRUE(ada.realtime()->isLive());
    // No token ever showed up in a log line.
    for (const QString& line : g_log) {
        EXPECT_FALSE(line.contains(gusJoin.value("token").toString())) << line.toStdString();
        EXPECT_FALSE(line.contains(ada.auth()->getAccessToken())) << line.toStdString();
    }
    gusRelease();
    adaRelease();
    EXPECT_EQ(ada.realtime()->state(), ConnectionState::Offline);
    EXPECT_EQ(ada.presence()->size(), 0);
}

TEST_F(RoomFlowTest, DeletingTheRoomEvictsEveryConnectedMemberWithItsMessage) {
    Install ada(server->baseUrl());
    ASSERT_NO_FATAL_FAILURE(signUp(ada, QStringLiteral("ada.delete@example.com"), QStringLiteral("Ada")));
    RoomDraft draft;
    draft.name = QStringLiteral("Short lived");
    auto created = ada.rooms()->createRoom(draft);
    ASSERT_TRUE(waitFor(created));
    ASSERT_EQ(endingOf(created), Ending::Value);
    const QString roomId = created.result().value("id").toString();
    const QString code = created.result().value("code").toString();

    Install gus(server->baseUrl());
    ASSERT_EQ(joinAsGuest(gus, code, QStringLiteral("Gus")).value("roomId").toString(), roomId);
    auto adaRelease = ada.realtime()->acquire(roomId);
    auto gusRelease = gus.realtime()->acquire(roomId);
    ASSERT_TRUE(eventually([&] { return ada.realtime()->isLive() && gus.realtime()->isLive(); }));

    auto deleted = ada.rooms()->deleteRoom(roomId);
    ASSERT_TRUE(waitFor(deleted));
    ASSERT_EQ(endingOf(deleted), Ending::Value);
    ASSERT_TRUE(eventually([&] {
        return ada.realtime()->state() == ConnectionState::Evicted && gus.realtime()->state() == ConnectionState::Evicted;
    })) << ada.realtime()->stateName().toStdString() << " " << gus.realtime()->stateName().toStdString();
    EXPECT_EQ(gus.realtime()->evictionReason(), "This room was deleted.");
    EXPECT_EQ(ada.realtime()->evictionReason(), "This room was deleted.");
    auto gone = gus.rooms()->previewByCode(code);
    ASSERT_TRUE(waitFor(gone));
    EXPECT_EQ(apiErrorOf(gone)->httpStatus(), 404);
    gusRelease();
    adaRelease();
}

}  // namespace
}  // namespace quorvy::testing
