// The join and room screens in the real window against the real server and its realtime
// hub: a guest joins an account's room by its invite code and sees the room go live.

#include "app/core/Fonts.h"
#include "app/icons/SvgImageProvider.h"
#include "host/QmlWarningMonitor.h"
#include "online/rooms/tests/room_test_support.h"
#include "online/tests/server_process.h"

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
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply* reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson());
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000)) return {};
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
}

QQuickItem* findIn(QQuickItem* item, const char* name) {
    if (item->objectName() == QLatin1String(name)) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* hit = findIn(child, name)) return hit;
    return nullptr;
}

TEST(RoomScreensServer, AGuestJoinsByInviteAndTheRoomGoesLiveWithBothPlayers) {
    if (ServerProcess::binary().isEmpty()) GTEST_SKIP() << "this build has no server";
    ServerProcess server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString base = server.baseUrl();

    // Ada makes a room on her own device.
    call(base, "POST", "/auth/register", {{"displayName", "Ada"}, {"email", "ada@example.com"}, {"password", "password1"}, {"avatarKey", "owl"}});
    const QString code = server.takeCode("ada@example.com");
    ASSERT_EQ(code.size(), 6);
    const QString token = call(base, "POST", "/auth/verify-email", {{"email", "ada@example.com"}, {"code", code}}).value("accessToken").toString();
    ASSERT_FALSE(token.isEmpty());
    const QJsonObject room = call(base, "POST", "/rooms",
                                  {{"name", "Ada's den"}, {"iconKey", "puzzle"}, {"accentColor", "#14b8a6"},
                                   {"settings", QJsonObject{{"allowGuestChallenges", true}}}},
                                  token);
    const QString invite = room.value("code").toString();
    ASSERT_FALSE(invite.isEmpty());

    // This device has no account: it joins by the invite as a guest.
    QmlWarningMonitor::install();
    loadFonts();
    QmlWarningMonitor::clear();
    QTemporaryDir dir;
    StartOptions options;
    options.dataDir = dir.path();
    options.profileName = "Pixel";
    AppConfig config;
    config.apiBaseUrl = base;
    config.realtimeBaseUrl = QString(base).replace(0, 4, "ws") + "/realtime";
    config.onlineEnabled = true;
    config.shareBaseUrl = "https://play.example";
    auto context = std::make_unique<AppContext>(options, config);
    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImageProvider("svg", new SvgImageProvider);
    engine->load(QUrl("qrc:/Quorvy/Main.qml"));
    ASSERT_FALSE(engine->rootObjects().isEmpty());
    auto* window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
    window->resize(1280, 900);
    window->show();
    context->initApp();
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->appStore()->authStatus() == "anonymous"; }, 5000));

    context->router()->navigate("/join/" + invite);
    ASSERT_TRUE(QTest::qWaitFor([&] { QQuickItem* b = findIn(window->contentItem(), "guestJoinButton"); return b && b->isVisible(); }, 5000));
    findIn(window->contentItem(), "guestJoinButton")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->router()->path() == "/rooms/" + room.value("id").toString(); }, 10000));
    EXPECT_EQ(context->appStore()->authStatus(), "guest");

    // Live, with Ada (offline) and the guest (online) in the roster.
    ASSERT_TRUE(QTest::qWaitFor([&] {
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
        QTest::qWait(500);
        window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/room-real-server.png");
    }

    // Ada removes the guest: the screen says so at once.
    const QString guestMember = [&] {
        for (const QVariant& m : roomController->property("members").toList())
            if (m.toMap().value("displayName") == "Pixel") return m.toMap().value("memberId").toString();
        return QString();
    }();
    call(base, "DELETE", "/rooms/" + room.value("id").toString() + "/members/" + guestMember, {}, token);
    ASSERT_TRUE(QTest::qWaitFor([&] { return roomController->property("banner").toString() == "evicted"; }, 10000));
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    engine.reset();
    context.reset();
}

}  // namespace
}  // namespace quorvy::testing
