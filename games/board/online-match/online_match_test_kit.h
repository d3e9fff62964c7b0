#pragma once
// A scripted online match for the board screens' tests: a fake realtime server and a fake REST
// server on loopback, and the screen's OnlineGameController pointed at them. The viewer is
// member "m-0" ("Ada"); the other seats are "m-1" ("Bo") and "m-2" ("Cy").

#include "app/services/MessageService.h"
#include "online/AjaxService.h"
#include "online/PresenceService.h"
#include "online/RealtimeService.h"
#include "online/matches/OnlineGameController.h"
#include "online/matches/OnlineGameService.h"
#include "online/matches/tests/match_test_support.h"
#include "online/rules/online_rules.h"
#include "online/tests/fake_http_server.h"
#include "tests/support/screen_test_kit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTimer>

#include <map>

namespace quorvy::screentest {

/// A rule-set state as the server sends it.
inline QJsonObject toQt(const online::Json& j) { return QJsonDocument::fromJson(QByteArray::fromStdString(j.dump())).object(); }
inline online::Json fromQt(const QJsonObject& o) { return online::Json::parse(QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString()); }

/// The window's look for a test: its own, or every test in the one that QUORVY_TEST_LOOK names
/// ("dark,360x640"), so the pictures of every state can be taken in each look.
struct Look {
    QString theme;
    QSize size;
};
inline Look look(const QString& theme = {}, QSize size = {1280, 900}) {
    const QString forced = qEnvironmentVariable("QUORVY_TEST_LOOK");
    if (forced.isEmpty()) return {theme, size};
    const QStringList parts = forced.split(',');
    const QStringList wh = parts.value(1).split('x');
    return {parts.value(0), wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : size};
}
/// The picture's name with the look it was taken in.
inline QString lookName(const QString& name) {
    const QString forced = qEnvironmentVariable("QUORVY_TEST_LOOK");
    return forced.isEmpty() ? name : name + "-" + QString(forced).replace(',', '-');
}

class OnlineMatch {
public:
    explicit OnlineMatch(QString gameId) : gameId_(std::move(gameId)) {
        // Like the real server: every connection is answered, then told the room's state.
        server.authAnswer = [this](const QJsonObject&, int peer) {
            QTimer::singleShot(0, &server, [this, peer] { server.send(peer, "roomState", roomState()); });
            return QJsonObject{{"ok", true}, {"memberId", "m-0"}};
        };
        http = std::make_unique<testing::FakeHttpServer>([this](const testing::FakeRequest& request) { return answer(request); });
        RealtimeCredentials credentials{[](const QString&) { return QStringLiteral("tok"); },
                                        [] { return QtFuture::makeReadyFuture(QString()); }};
        realtime = std::make_shared<RealtimeService>(credentials, messages, server.url(),
                                                     RealtimeEnvironment{timers, [] { return 0.0; }});
        ajax = std::make_shared<AjaxService>(messages, http->baseUrl());
        games = std::make_shared<OnlineGameService>(realtime, ajax);
        presence = std::make_shared<PresenceService>(realtime);
    }

    /// What GET /rooms/room-1/sessions/{id} answers.
    void setSession(const QString& id, const QJsonArray& order, const QJsonObject& state, int version = 0) {
        sessions_[id] = QJsonObject{{"session", session(id, order, version)}, {"state", state}};
    }

    QJsonObject session(const QString& id, const QJsonArray& order, int version) const {
        return {{"sessionId", id}, {"gameId", gameId_}, {"variant", "standard"}, {"playerOrder", order},
                {"phase", "active"}, {"stateVersion", version}, {"currentPlayerId", order.first()}};
    }

    /// Opens the game's route for the session, points its controller at the fake servers and
    /// waits for the room's roster and the session's state (or, with `expectState` false, for the
    /// load error). Null when any step failed.
    OnlineGameController* open(AppWindow& w, const QString& sessionId = QStringLiteral("s1"), bool expectState = true) {
        w.context->router()->navigate(OnlineGameController::gameRoute(gameId_, "room-1", sessionId));
        if (!w.settle()) return nullptr;
        controller = findObject<OnlineGameController>(w);
        if (!controller || !controller->active()) return nullptr;
        controller->setClock([this] { return nowMs; });
        controller->setServices({games, realtime, presence});
        if (!server.waitForPeers(1) || !QTest::qWaitFor([&] { return realtime->isLive(); }, 10000)) return nullptr;
        const auto loaded = [&] { return expectState ? controller->hasState() : !controller->loadError().isEmpty(); };
        if (!QTest::qWaitFor([&] { return loaded() && controller->myPlayerId() == "m-0" && presence->size() == 3; }, 10000))
            return nullptr;
        return controller;
    }

    static QJsonObject roomState() {
        return {{"room", QJsonObject{{"id", "room-1"}}},
                {"members", QJsonArray{member("m-0", "Ada"), member("m-1", "Bo"), member("m-2", "Cy")}},
                {"challenges", QJsonArray{}}, {"activeSessions", QJsonArray{}}};
    }

    /// Sends a message to the screen and waits until its controller has taken it in.
    bool deliver(const QString& action, const QJsonObject& payload) {
        QSignalSpy spy(controller, &OnlineGameController::changed);
        server.send(peer(), action, payload);
        return spy.wait(10000) || spy.count() > 0;
    }

    /// The server's new state for session s1 (or `sessionId`).
    bool update(const QJsonObject& state, int version, const QString& sessionId = QStringLiteral("s1")) {
        const QJsonArray ids = state.value("playerIds").toArray();
        return deliver("stateUpdate", {{"sessionId", sessionId}, {"state", state}, {"stateVersion", version},
                                       {"currentPlayerId", ids.at(state.value("turnIndex").toInt()).toString()}});
    }

    /// The connection opened last (a new session may open a new one).
    int peer() const { return server.count() - 1; }

    /// The payloads the screen sent with this action, in order.
    std::vector<QJsonObject> sent(const QString& action) const {
        std::vector<QJsonObject> out;
        for (const auto& peer : server.peers)
            for (const auto& m : peer->received)
                if (m.value("action").toString() == action) out.push_back(m.value("payload").toObject());
        return out;
    }

    /// Waits until the screen has sent `n` messages with this action.
    bool waitForSent(const QString& action, std::size_t n) {
        return QTest::qWaitFor([&] { return sent(action).size() >= n; }, 10000);
    }

    /// An object of the screen by its name, popups included (they are not in the item tree).
    static QObject* part(AppWindow& w, const char* name) {
        for (QQuickItem* item : w.allItems()) {
            if (item->objectName() == QLatin1String(name)) return item;
            for (QObject* child : item->children())
                if (child->objectName() == QLatin1String(name)) return child;
        }
        return nullptr;
    }

    static QJsonObject member(const QString& id, const QString& name) {
        return {{"memberId", id}, {"displayName", name}, {"avatarKey", "fox"}, {"role", "member"}, {"isOnline", true}};
    }

    testing::FakeRealtimeServer server;
    std::unique_ptr<testing::FakeHttpServer> http;
    std::shared_ptr<testing::ManualTimers> timers = std::make_shared<testing::ManualTimers>();
    std::shared_ptr<MessageService> messages = std::make_shared<MessageService>(true);
    std::shared_ptr<RealtimeService> realtime;
    std::shared_ptr<AjaxService> ajax;
    std::shared_ptr<OnlineGameService> games;
    std::shared_ptr<PresenceService> presence;
    OnlineGameController* controller = nullptr;
    qint64 nowMs = 1'000'000;

private:
    testing::FakeResponse answer(const testing::FakeRequest& request) {
        const QString prefix = QStringLiteral("/rooms/room-1/sessions/");
        const QString path = QString::fromUtf8(request.path);
        if (path.startsWith(prefix)) {
            const auto it = sessions_.find(path.mid(prefix.size()));
            if (it != sessions_.end()) return {200, QJsonDocument(it->second).toJson()};
        }
        return {404, R"({"status":"NOT_FOUND","message":"Not here."})"};
    }

    QString gameId_;
    std::map<QString, QJsonObject> sessions_;
};

}  // namespace quorvy::screentest
