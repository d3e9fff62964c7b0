// The join and room screens in the real window against the real server and its realtime
// hub: a guest joins an account's room by its invite code and sees the room go live; an
// admin with the room open sees a name reclaim request arrive and settles it.

#include "app/core/Fonts.h"
#include "app/icons/SvgImageProvider.h"
#include "host/QmlWarningMonitor.h"
#include "online/rooms/tests/room_test_support.h"
#include "online/tests/server_process.h"

#include "online/AuthService.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvy::testing {
namespace {

/// One JSON request to the server outside the program (the room's owner on another device).
QJsonObject call(const QString& base, const QByteArray& method, const QString& path, const QJsonObject& body, const QString& token = {}) {
    // Blocks its caller by spinning the event loop, so a program window open in the same test
    // keeps handling its own events meanwhile. The HTTP status is not looked at: a refusal comes
    // back as whatever JSON object the server sent, and a missing field then reads as an empty
    // string, which is what the tests assert on.
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    // A custom request takes the method as text, so the same code serves POST and DELETE. The body
    // is sent in either case; an empty one goes out as an empty JSON object.
    QNetworkReply* reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson());
    // After ten seconds without an answer the caller gets an empty object, the same as for an
    // answer that is not a JSON object.
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000)) return {};
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
}

// Searches depth first through the visual tree, the starting item included, and returns the first
// match or null. Hidden items match too, so callers that need something on screen test isVisible
// themselves.
QQuickItem* findIn(QQuickItem* item, const char* name) {
    if (item->objectName() == QLatin1String(name)) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* hit = findIn(child, name)) return hit;
    return nullptr;
}

/// The program, online against the test's server, in a window on a fresh data folder, started and
/// signed out.
struct ProgramWindow {
    // Member order matters: destruction runs in reverse, so the engine and its QML objects go
    // first, then the context, and the data folder last.
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Owned by the engine as a root object; the pointer dangles once the engine is reset.
    QQuickWindow* window = nullptr;

    // Returns void because the ASSERT macros need it. A failed assertion leaves only this method,
    // so tests wrap the call in ASSERT_NO_FATAL_FAILURE to stop there as well.
    void open(const QString& base, const QString& profile) {
        QmlWarningMonitor::install();
        loadFonts();
        // Drops what was collected up to this point, so the warnings check that ends a test covers
        // this window's load and run.
        QmlWarningMonitor::clear();
        StartOptions options;
        options.dataDir = dir.path();
        options.profileName = profile;
        AppConfig config;
        config.apiBaseUrl = base;
        // Swaps the first four characters, "http", for "ws": an http base becomes ws, and an https
        // base becomes wss because its "s" stays. The base must therefore start with "http". The
        // copy is needed because replace edits the string in place.
        config.realtimeBaseUrl = QString(base).replace(0, 4, "ws") + "/realtime";
        config.onlineEnabled = true;
        // A fixed value unlike the server's own address, so the share link check can tell which of
        // the two the link was built from.
        config.shareBaseUrl = "https://play.example";
        context = std::make_unique<AppContext>(options, config);
        engine = std::make_unique<QQmlApplicationEngine>();
        // The engine takes ownership of the provider. It is registered before the load so that
        // images in the first screen can already resolve through it.
        engine->addImageProvider("svg", new SvgImageProvider);
        engine->load(QUrl("qrc:/Quorvy/Main.qml"));
        ASSERT_FALSE(engine->rootObjects().isEmpty());
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        window->resize(1280, 900);
        window->show();
        context->initApp();
        // Start-up finishes asynchronously. Waiting for the signed-out state keeps a test from
        // navigating or signing in while it is still under way.
        ASSERT_TRUE(QTest::qWaitFor([&] { return context->appStore()->authStatus() == "anonymous"; }, 5000));
    }
};

/// Ada signs up (with the mailed code) and makes a room that lets guests challenge; her token.
QString adaWithARoom(ServerProcess& server, QJsonObject& room) {
    const QString base = server.baseUrl();
    call(base, "POST", "/auth/register", {{"displayName", "Ada"}, {"email", "ada@example.com"}, {"password", "password1"}, {"avatarKey", "owl"}});
    const QString code = server.takeCode("ada@example.com");
    // EXPECT rather than ASSERT, since this function returns a value. If sign-up goes wrong the
    // token comes back empty and the calling test stops on that.
    EXPECT_EQ(code.size(), 6);
    const QString token = call(base, "POST", "/auth/verify-email", {{"email", "ada@example.com"}, {"code", code}}).value("accessToken").toString();
    // Hands the server's whole answer to the caller, who reads the room's "id" for paths and its
    // "code" for invites. The guest challenge setting is what the first test's canChallenge check
    // rests on.
    room = call(base, "POST", "/rooms",
                {{"name", "Ada's den"}, {"iconKey", "puzzle"}, {"accentColor", "#14b8a6"},
                 {"settings", QJsonObject{{"allowGuestChallenges", true}}}},
                token);
    return token;
}

TEST(RoomScreensServer, AGuestJoinsByInviteAndTheRoomGoesLiveWithBothPlayers) {
    if (ServerProcess::binary().isEmpty()) GTEST_SKIP() << "this build has no server";
    ServerProcess server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString base = server.baseUrl();

    // Ada makes a room on her own device.
    QJsonObject room;
    const QString token = adaWithARoom(server, room);
    ASSERT_FALSE(token.isEmpty());
    const QString invite = room.value("code").toString();
    ASSERT_FALSE(invite.isEmpty());

    // This device has no account: it joins by the invite as a guest.
    ProgramWindow program;
    ASSERT_NO_FATAL_FAILURE(program.open(base, "Pixel"));
    // References, not copies: the resets at the end must empty the window's own members.
    auto& context = program.context;
    auto& engine = program.engine;
    QQuickWindow* window = program.window;

    context->router()->navigate("/join/" + invite);
    // The button appears some time after navigating, so each poll searches the tree afresh and
    // accepts null until then.
    ASSERT_TRUE(QTest::qWaitFor([&] { QQuickItem* b = findIn(window->contentItem(), "guestJoinButton"); return b && b->isVisible(); }, 5000));
    // The key press goes to the item with active focus, so focus has to be set before Return is
    // sent.
    findIn(window->contentItem(), "guestJoinButton")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    // The page was opened with the invite code, while the path ends in the room's id, so reaching
    // it shows that the join was answered and the program moved on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->router()->path() == "/rooms/" + room.value("id").toString(); }, 10000));
    EXPECT_EQ(context->appStore()->authStatus(), "guest");

    // Live, with Ada (offline) and the guest (online) in the roster.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The controller is a plain QObject child of the screen, not a visual item, so it is
        // sought among children() and known by its properties. On other children an unknown
        // property reads as an invalid variant, which gives an empty string and no match.
        QQuickItem* screen = findIn(window->contentItem(), "roomScreen");
        if (!screen) return false;
        for (QObject* child : screen->children())
            if (child->property("connectionLabel").toString() == "Live" && child->property("members").toList().size() == 2) return true;
        return false;
    }, 10000));
    QQuickItem* screen = findIn(window->contentItem(), "roomScreen");
    QObject* roomController = nullptr;
    for (QObject* child : screen->children())
        if (child->property("connectionLabel").isValid()) roomController = child;
    ASSERT_TRUE(roomController);
    QStringList names;
    for (const QVariant& m : roomController->property("members").toList()) names << m.toMap().value("displayName").toString();
    EXPECT_EQ(names, (QStringList{"Pixel", "Ada"}));  // online first
    EXPECT_FALSE(roomController->property("isAdmin").toBool());
    EXPECT_TRUE(roomController->property("canChallenge").toBool());
    EXPECT_EQ(roomController->property("shareLink").toString(), "https://play.example/join/" + invite);
    if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) {
        // Gives the screen half a second to settle before the picture is taken. The variable's
        // value is the folder the picture is saved in.
        QTest::qWait(500);
        window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/room-real-server.png");
    }

    // Ada removes the guest: the screen says so at once.
    const QString guestMember = [&] {
        for (const QVariant& m : roomController->property("members").toList())
            if (m.toMap().value("displayName") == "Pixel") return m.toMap().value("memberId").toString();
        return QString();
    }();
    // The answer is ignored, because the proof is the banner in the window. The notice may arrive
    // while this call is still waiting; the wait below tests its condition first, so that is no
    // problem.
    call(base, "DELETE", "/rooms/" + room.value("id").toString() + "/members/" + guestMember, {}, token);
    ASSERT_TRUE(QTest::qWaitFor([&] { return roomController->property("banner").toString() == "evicted"; }, 10000));
    // Joined into one string so that a failure prints the warnings themselves.
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    // The engine goes before the context so that no QML object outlives what it is bound to. The
    // window and controller pointers must not be used after this.
    engine.reset();
    context.reset();
}

// Matches the exact text of visible items only. A parent is tested before its children, so a
// control with a matching text of its own is returned ahead of the label inside it, which matters
// when the result is given focus.
QQuickItem* findText(QQuickItem* item, const QString& text) {
    if (item->isVisible() && item->property("text").toString() == text) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* hit = findText(child, text)) return hit;
    return nullptr;
}

TEST(RoomScreensServer, TheAdminSeesANameReclaimRequestArriveLiveAndApprovesIt) {
    if (ServerProcess::binary().isEmpty()) GTEST_SKIP() << "this build has no server";
    ServerProcess server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString base = server.baseUrl();

    // Ada's account and room; Bob joins it as a guest.
    QJsonObject room;
    const QString adaToken = adaWithARoom(server, room);
    ASSERT_FALSE(adaToken.isEmpty());
    const QString roomId = room.value("id").toString();
    const QString invite = room.value("code").toString();
    ASSERT_FALSE(invite.isEmpty());
    // Joins in two steps: a guest token for the name, then the join itself, made with that token.
    // The client key stands for the device, so the same name with another key character is another
    // device. Returns the token and the member id; the id is empty if the join failed.
    const auto joinAsGuest = [&](const QString& name, char key, bool reclaim) {
        const QString clientKey(64, QLatin1Char(key));
        const QString guestToken = call(base, "POST", "/auth/guest", {{"roomCode", invite}, {"displayName", name}, {"avatarKey", "cat"}, {"clientKey", clientKey}})
                                       .value("token").toString();
        const QJsonObject joined = call(base, "POST", "/rooms/code/" + invite + "/join",
                                        {{"displayName", name}, {"avatarKey", "cat"}, {"clientKey", clientKey}, {"confirmNameReclaim", reclaim}},
                                        guestToken);
        return std::pair{guestToken, joined.value("member").toObject().value("memberId").toString()};
    };
    const auto [bobToken, bobId] = joinAsGuest("Bob", 'b', false);
    ASSERT_FALSE(bobId.isEmpty());

    // This device is Ada's, with the room open and live.
    ProgramWindow program;
    ASSERT_NO_FATAL_FAILURE(program.open(base, "Ada"));
    auto& context = program.context;
    auto& engine = program.engine;
    QQuickWindow* window = program.window;
    // Signs in through the service instead of the login form. The result is a future that finishes
    // while the event loop runs.
    auto signedIn = context->services().get<AuthService>("AuthService")->login("ada@example.com", "password1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return signedIn.isFinished(); }, 10000));
    // A cancelled future has no result to read, so this must hold before result() is called below.
    ASSERT_FALSE(signedIn.isCanceled());
    context->accounts()->markAuthenticated(signedIn.result());
    context->router()->navigate("/rooms/" + roomId);
    QObject* roomController = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem* screen = findIn(window->contentItem(), "roomScreen");
        if (!screen) return false;
        // The controller is kept only once the room is live with Ada and Bob both listed; until
        // then the pointer stays null and the wait goes on.
        for (QObject* child : screen->children())
            if (child->property("connectionLabel").toString() == "Live" && child->property("members").toList().size() == 2) roomController = child;
        return roomController != nullptr;
    }, 10000));
    EXPECT_TRUE(roomController->property("isAdmin").toBool());
    // An empty list at the start means the request seen later must have arrived while the page was
    // open.
    EXPECT_TRUE(roomController->property("reclaims").toList().isEmpty());

    // Bob, on another device, asks for his name back: the open page shows it without being opened again.
    const auto [claimToken, claimId] = joinAsGuest("Bob", 'd', true);
    ASSERT_FALSE(claimId.isEmpty());
    // The claimant's token says who is asking; the member id in the body says whose name is
    // wanted.
    const QJsonObject request = call(base, "POST", "/rooms/" + roomId + "/reclaim", {{"memberId", bobId}}, claimToken);
    ASSERT_EQ(request.value("status").toString(), "pending");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem* panel = findIn(window->contentItem(), "reclaimPanel");
        return panel && panel->isVisible() && findText(panel, "Bob 2 wants to reclaim “Bob”") && findText(panel, "Expires in 2 days");
    }, 10000));
    if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) {
        QTest::qWait(300);
        window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/room-reclaim-live.png");
    }

    // Approve by keyboard: the row goes and the requester holds the name.
    QQuickItem* approve = findText(findIn(window->contentItem(), "reclaimPanel"), "Approve");
    ASSERT_TRUE(approve);
    approve->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    // Approval folds the old member into the claimant: Ada, "Bob" and "Bob 2" become two members,
    // and the claimant's own id now carries "Bob". Pairing id with name tells this apart from the
    // old Bob simply staying.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (!roomController->property("reclaims").toList().isEmpty()) return false;
        QStringList names;
        for (const QVariant& m : roomController->property("members").toList())
            names << m.toMap().value("memberId").toString() + "=" + m.toMap().value("displayName").toString();
        return names.contains(claimId + "=Bob") && names.size() == 2;
    }, 10000));
    // The panel stays in the tree when there is nothing to settle and is merely hidden, so it is
    // still found here.
    EXPECT_FALSE(findIn(window->contentItem(), "reclaimPanel")->isVisible());
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    engine.reset();
    context.reset();
}

TEST(RoomScreensServer, ARequestersPageShowsItsReclaimUntilTheAdminApprovesItThenTheName) {
    if (ServerProcess::binary().isEmpty()) GTEST_SKIP() << "this build has no server";
    ServerProcess server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString base = server.baseUrl();

    // Ada's room, where Bob joined from his old device.
    QJsonObject room;
    const QString adaToken = adaWithARoom(server, room);
    ASSERT_FALSE(adaToken.isEmpty());
    const QString roomId = room.value("id").toString();
    const QString invite = room.value("code").toString();
    ASSERT_FALSE(invite.isEmpty());
    const QString oldKey(64, QLatin1Char('b'));
    const QString oldToken = call(base, "POST", "/auth/guest", {{"roomCode", invite}, {"displayName", "Bob"}, {"avatarKey", "cat"}, {"clientKey", oldKey}})
                                 .value("token").toString();
    ASSERT_EQ(call(base, "POST", "/rooms/code/" + invite + "/join",
                   {{"displayName", "Bob"}, {"avatarKey", "cat"}, {"clientKey", oldKey}, {"confirmNameReclaim", false}}, oldToken)
                  .value("status").toString(), "joined");

    // This device is Bob's new one: he joins by the invite, finds his name taken and asks for it.
    ProgramWindow program;
    ASSERT_NO_FATAL_FAILURE(program.open(base, "Bob"));
    auto& context = program.context;
    auto& engine = program.engine;
    QQuickWindow* window = program.window;
    context->router()->navigate("/join/" + invite);
    // Waits until the named button is visible and enabled, then presses it by keyboard. It reports
    // a timeout as false, so the assertion around the call shows which button was missing.
    const auto press = [&](const char* name) {
        QQuickItem* b = nullptr;
        if (!QTest::qWaitFor([&] { b = findIn(window->contentItem(), name); return b && b->isVisible() && b->isEnabled(); }, 10000)) return false;
        b->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
        return true;
    };
    ASSERT_TRUE(press("guestJoinButton"));
    // This button is offered after the first press has met the taken name; the wait inside press
    // covers the server's answer in between.
    ASSERT_TRUE(press("requestReclaim"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->router()->path() == "/rooms/" + roomId; }, 10000));

    QObject* roomController = nullptr;
    // Reads the controller when called, not when defined, so it may run only after the pointer is
    // set. Gives an empty string if no member is marked as the viewer.
    const auto myName = [&] {
        for (const QVariant& m : roomController->property("members").toList())
            if (m.toMap().value("isViewer").toBool()) return m.toMap().value("displayName").toString();
        return QString();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QQuickItem* screen = findIn(window->contentItem(), "roomScreen");
        if (!screen) return false;
        // Three members here: Ada, the old device's Bob, and this device as "Bob 2".
        for (QObject* child : screen->children())
            if (child->property("connectionLabel").toString() == "Live" && child->property("members").toList().size() == 3) roomController = child;
        // The order of the tests matters: myName dereferences the controller, so the null check
        // comes first.
        return roomController && myName() == "Bob 2" && findIn(window->contentItem(), "reclaimPanel")->isVisible();
    }, 10000));
    EXPECT_TRUE(findText(findIn(window->contentItem(), "reclaimPanel"), "Bob 2 wants to reclaim “Bob”"));
    EXPECT_FALSE(findText(findIn(window->contentItem(), "reclaimPanel"), "Approve"));  // only the admin settles it

    // Ada approves on her device: this page drops the request and Bob holds his name again.
    const QJsonArray pending = [&] {
        // Done by hand because the server answers with a JSON array here, and call returns
        // objects, which would turn the list into an empty one.
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(base + "/rooms/" + roomId + "/reclaim"));
        request.setRawHeader("Authorization", "Bearer " + adaToken.toUtf8());
        QNetworkReply* reply = network.get(request);
        (void)QTest::qWaitFor([&] { return reply->isFinished(); }, 10000);
        // If the wait above ran out, this yields an empty list, and the size check that follows
        // fails the test.
        const QJsonArray list = QJsonDocument::fromJson(reply->readAll()).array();
        reply->deleteLater();
        return list;
    }();
    ASSERT_EQ(pending.size(), 1);
    // The request was made through the window, so its id is known here only from Ada's list.
    const QString requestId = pending[0].toObject().value("requestId").toString();
    ASSERT_EQ(call(base, "POST", "/rooms/" + roomId + "/reclaim/" + requestId + "/approve", {}, adaToken).value("status").toString(), "approved");
    // The three changes are awaited together, since the request list, the name and the member
    // count need not change at the same moment. The count drops from 3 to 2 as the old Bob goes.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return roomController->property("reclaims").toList().isEmpty() && myName() == "Bob" &&
               roomController->property("members").toList().size() == 2;
    }, 10000));
    EXPECT_FALSE(findIn(window->contentItem(), "reclaimPanel")->isVisible());
    // Taking over the name must not cost the page its connection.
    EXPECT_EQ(roomController->property("connectionLabel").toString(), "Live");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    engine.reset();
    context.reset();
}

}  // namespace
}  // namespace quorvy::testing
