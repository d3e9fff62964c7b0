// Two program clients (each with its own REST client, realtime channel, presence, challenge
// list and online game controller) play a Tic Tac Toe match through the real server.

#include "app/services/MessageService.h"
#include "online/AjaxService.h"
#include "online/PresenceService.h"
#include "online/RealtimeService.h"
#include "online/matches/ChallengeService.h"
#include "online/matches/OnlineGameController.h"
#include "online/matches/OnlineGameService.h"
#include "online/tests/server_process.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace quorvy::testing {
namespace {

// Two accounts are registered over plain HTTP on a freshly started server process, each token goes
// to its own Client, and one Qt event loop drives both. Both channels must be live and both
// rosters full before Ada posts the challenge. The session id that Bo's acceptance returns is what
// the two controllers then follow, and the moves alternate between them until X wins. The waits
// pump the event loop for at most ten seconds, so that replies and socket messages of both clients
// are handled in between.
QJsonObject call(const QString& base, const QByteArray& method, const QString& path, const QJsonObject& body,
                 const QString& token = {}) {
    // The manager lives for one request. It is the parent of the reply, so the early return on a
    // timeout frees the reply too.
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(base + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QNetworkReply* reply = network.sendCustomRequest(request, method, QJsonDocument(body).toJson());
    // A timeout and a body that is not a JSON object both give an empty object, and the HTTP
    // status is not looked at. Callers notice a failure by a field that is missing.
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000)) return {};
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    return answer;
}

// The order is fixed: registering makes the server issue a code, takeCode picks it up by address,
// and verifying trades it for the token. The register answer is dropped, so a failure shows up as
// an empty token, which the test asserts against.
QString signUp(ServerProcess& server, const QString& name, const QString& email) {
    const QString base = server.baseUrl();
    call(base, "POST", "/auth/register", {{"displayName", name}, {"email", email}, {"password", "password1"}, {"avatarKey", "owl"}});
    const QString code = server.takeCode(email);
    return call(base, "POST", "/auth/verify-email", {{"email", email}, {"code", code}}).value("accessToken").toString();
}

/// One program's online services with a fixed access token.
struct Client {
    Client(const QString& base, const QString& token) {
        // The token callback ignores its argument, and the second callback returns a finished
        // future with an empty string, so the token passed in is the one this client keeps.
        RealtimeCredentials credentials{[token](const QString&) { return token; },
                                        [] { return QtFuture::makeReadyFuture(QString()); }};
        // Swapping the first four characters turns "http:" into "ws:" and would turn "https:" into
        // "wss:". The replacement works on a copy because replace() changes the string in place.
        realtime = std::make_shared<RealtimeService>(credentials, messages, QString(base).replace(0, 4, "ws") + "/realtime");
        ajax = std::make_shared<AjaxService>(messages, base);
        ajax->setAuthTokenBridge({[token] { return token; }, [] { return QtFuture::makeReadyFuture(QString()); }});
        // From here on the services are handed realtime and ajax, so both must be built first;
        // earlier the pointers would still be null.
        games = std::make_shared<OnlineGameService>(realtime, ajax);
        presence = std::make_shared<PresenceService>(realtime);
        challenges = std::make_shared<ChallengeService>(ajax, realtime);
    }
    // Initialised in the class, so it already exists when the constructor body passes it on.
    std::shared_ptr<MessageService> messages = std::make_shared<MessageService>(true);
    std::shared_ptr<RealtimeService> realtime;
    std::shared_ptr<AjaxService> ajax;
    std::shared_ptr<OnlineGameService> games;
    std::shared_ptr<PresenceService> presence;
    std::shared_ptr<ChallengeService> challenges;
    std::unique_ptr<OnlineGameController> controller;

    // Called once the session id is known. The route comes last, so the game id and the services
    // are in place when the controller learns what to follow.
    void follow(const QString& roomId, const QString& sessionId) {
        controller = std::make_unique<OnlineGameController>();
        controller->setGameId("tic-tac-toe");
        controller->setServices({games, realtime, presence});
        controller->setRoute(roomId, sessionId);
    }
};

// Spins the event loop instead of blocking on the future, because the network reply that finishes
// it is delivered through that loop.
template <class T>
T await(QFuture<T> future) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 10000));
    return future.result();
}

TEST(MatchThroughTheServer, TwoProgramClientsPlayTicTacToeToAWin) {
    // A build without the server binary skips the test rather than failing it.
    if (ServerProcess::binary().isEmpty()) GTEST_SKIP() << "this build has no server";
    ServerProcess server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    const QString base = server.baseUrl();
    const QString adaToken = signUp(server, "Ada", "ada@example.com");
    const QString boToken = signUp(server, "Bo", "bo@example.com");
    ASSERT_FALSE(adaToken.isEmpty());
    ASSERT_FALSE(boToken.isEmpty());
    const QJsonObject room = call(base, "POST", "/rooms", {{"name", "Match night"}}, adaToken);
    const QString roomId = room.value("id").toString();
    call(base, "POST", "/rooms/code/" + room.value("code").toString() + "/join", {}, boToken);

    Client ada(base, adaToken), bo(base, boToken);
    auto releaseAda = ada.realtime->acquire(roomId);
    auto releaseBo = bo.realtime->acquire(roomId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ada.realtime->isLive() && bo.realtime->isLive(); }, 10000));
    // A live channel does not yet mean a filled roster, so both sides are also waited on until
    // they list two members.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ada.presence->size() == 2 && bo.presence->size() == 2; }, 10000));

    // Ada posts an open request; Bo sees it on the channel and accepts it.
    const QJsonObject made = await(ada.challenges->create(roomId, {"tic-tac-toe", "classic", {}, 2}));
    const QString challengeId = made.value("challengeId").toString();
    ASSERT_FALSE(challengeId.isEmpty());
    // Ada's REST answer says nothing about when Bo's client hears of the challenge, hence the
    // separate wait on his list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bo.challenges->challenge(challengeId).isEmpty(); }, 10000));
    // Marked before accepting, as the session id is not known until the answer comes. Bo set the
    // mark, so isAutoOpen holds for him and not for Ada.
    bo.challenges->markPendingAcceptance(challengeId);
    const QJsonObject accepted = await(bo.challenges->accept(roomId, challengeId));
    const QString sessionId = accepted.value("sessionId").toString();
    ASSERT_FALSE(sessionId.isEmpty());
    EXPECT_TRUE(bo.challenges->isAutoOpen(sessionId));
    EXPECT_FALSE(ada.challenges->isAutoOpen(sessionId));
    // The accepted challenge leaves the open cards of both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ada.challenges->challenge(challengeId).value("status") == "accepted"; }, 10000));

    ada.follow(roomId, sessionId);
    bo.follow(roomId, sessionId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ada.controller->hasState() && bo.controller->hasState(); }, 10000));
    // The challenger sits first and plays X.
    ASSERT_TRUE(ada.controller->isMyTurn());
    ASSERT_FALSE(bo.controller->isMyTurn());

    // X takes the top row while O plays the middle row's first two cells.
    const int cells[] = {0, 3, 1, 4, 2};
    // Even turns are Ada's, on cells 0, 1 and 2; odd turns are Bo's, on 3 and 4.
    for (int i = 0; i < 5; ++i) {
        Client& mover = i % 2 == 0 ? ada : bo;
        Client& other = i % 2 == 0 ? bo : ada;
        ASSERT_TRUE(QTest::qWaitFor([&] { return mover.controller->isMyTurn(); }, 10000)) << "move " << i;
        // The waiting player cannot move, and nothing is sent for it.
        EXPECT_FALSE(other.controller->sendMove(QJsonObject{{"index", 8}}));
        // Cell 8 stays empty throughout the game, so the turn is the one reason left for refusing
        // it.
        EXPECT_EQ(other.controller->lastError(), "It is not your turn.");
        ASSERT_TRUE(mover.controller->sendMove(QJsonObject{{"index", cells[i]}}));
        // Versions count the moves from 0: after i = 2 both controllers must be at 3. Waiting for
        // both keeps the next round from testing a client that has not caught up.
        ASSERT_TRUE(QTest::qWaitFor([&] { return mover.controller->stateVersion() == i + 1 && other.controller->stateVersion() == i + 1; }, 10000))
            << "move " << i;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return ada.controller->hasGameOver() && bo.controller->hasGameOver(); }, 10000));
    for (Client* c : {&ada, &bo}) {
        EXPECT_EQ(c->controller->gameOver().value("winnerPlayerId").toString(), ada.realtime->currentMemberId());
        EXPECT_FALSE(c->controller->resigned());
        EXPECT_FALSE(c->controller->isMyTurn());
        EXPECT_TRUE(c->controller->state().value("isComplete").toBool());
        EXPECT_FALSE(c->controller->resyncing());
    }
    // A move after the end is refused by the rules before it is sent.
    EXPECT_FALSE(bo.controller->sendMove(QJsonObject{{"index", 8}}));
    // Cell 8 is free and O would be next, so the refusal can only come from the finished game.
    EXPECT_EQ(bo.controller->lastError(), "This game has already finished.");

    // The rematch moves both screens to the new session.
    QString adaTarget, boTarget;
    ada.controller->setNavigator([&](const QString& t, bool) { adaTarget = t; });
    bo.controller->setNavigator([&](const QString& t, bool) { boTarget = t; });
    ASSERT_TRUE(bo.controller->rematch());
    // Bo alone asks for the rematch, yet both navigators must fire, each from its own client's
    // channel.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !adaTarget.isEmpty() && !boTarget.isEmpty(); }, 10000));
    EXPECT_EQ(adaTarget, boTarget);
    EXPECT_TRUE(adaTarget.startsWith("/game/tic-tac-toe?room=" + roomId + "&session=")) << adaTarget.toStdString();
    EXPECT_FALSE(adaTarget.endsWith("=" + sessionId));

    // The controllers go while the channels are still held, because a controller leaves its
    // session over the channel when it is destroyed.
    ada.controller.reset();
    bo.controller.reset();
    releaseAda();
    releaseBo();
}

}  // namespace
}  // namespace quorvy::testing
