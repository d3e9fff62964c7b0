// The online game controller against a scripted realtime server and a scripted REST server:
// loading and joining, version ordering, optimistic moves confirmed and rolled back, stale
// moves, the resync flag on a hand-set clock, load errors, clock skew, game over and the
// rematch's route change.

#include "app/services/MessageService.h"
#include "online/AjaxService.h"
#include "online/PresenceService.h"
#include "online/RealtimeService.h"
#include "online/matches/OnlineGameController.h"
#include "online/matches/OnlineGameService.h"
#include "online/matches/match_json.h"
#include "online/matches/tests/match_test_support.h"
#include "online/rules/rule_sets.h"
#include "online/tests/fake_http_server.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSignalSpy>

namespace quorvy::testing {
namespace {

using online::Json;

// One controller, playing as m-0 in room-1, runs on the real services while the test scripts both
// the REST answers and the channel messages. open() builds it, lets it load whatever sessionAnswer
// holds and plays the server's part up to the join; deliver() then pushes single messages and
// waits for the changed signal. A case that needs another starting position must set sessionAnswer
// before open(). Cases that open repeatedly first destroy the controller and wait for the channel
// to close. Controllers made by open() read their time from nowMs, which moves when a case changes
// it.
QStringList g_log;
QtMessageHandler g_previous = nullptr;
// Keeps a copy of the message and passes it on, so the normal output still appears. The null check
// matters because g_previous is assigned only after qInstallMessageHandler has returned, and a
// message may arrive in between.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_log << message;
    if (g_previous) g_previous(type, context, message);
}

// Seat order is turn order: m-0 moves first and plays X, so after an even number of moves an
// unfinished game waits for m-0.
const std::vector<std::string> kPlayers{"m-0", "m-1"};

/// Tic Tac Toe after the given cells were played in turn, as the server would send it.
QJsonObject ticTacToe(const std::vector<int>& cells) {
    // Boards come from the real rules, so they can be compared whole with what the controller
    // holds. With {4, 0}, X is on 4, O is on 0 and m-0 is to move.
    const auto& rules = online::ticTacToeRuleSet();
    Json state = *rules.createInitialState(kPlayers, "standard", "");
    for (int cell : cells) {
        // The state itself names the mover, which is why a plain list of cells is enough. The
        // dereference needs a game still in progress: {0, 3, 1, 4, 2} is won by its fifth cell,
        // and the loop ends there without asking again.
        const auto mover = *rules.currentPlayerId(state);
        state = rules.applyMove(state, mover, Json{{"index", cell}}, 0);
    }
    return matchjson::fromRules(state);
}

// currentPlayerId is the first seat whatever the version is, so it can disagree with the board. At
// version 1 with {4} played it still names m-0, yet the controller refuses m-0's move, because the
// board decides once there is one.
QJsonObject session(const QString& id, int version, const QString& game = "tic-tac-toe",
                    QJsonArray order = {"m-0", "m-1"}) {
    return {{"sessionId", id}, {"gameId", game}, {"variant", "standard"}, {"playerOrder", order},
            {"phase", "active"}, {"stateVersion", version}, {"currentPlayerId", order.first()}};
}

class OnlineGameControllerTest : public ::testing::Test {
protected:
    // Installed once for the whole suite; SetUp empties the log so that each test starts with its
    // own lines.
    static void SetUpTestSuite() { g_previous = qInstallMessageHandler(collect); }
    static void TearDownTestSuite() { qInstallMessageHandler(g_previous); }

    void SetUp() override {
        g_log.clear();
        // Every connection is the same member, however often a case reconnects.
        server.authAnswer = [](const QJsonObject&, int) { return QJsonObject{{"ok", true}, {"memberId", "m-0"}}; };
        // The handler calls answer() when a request arrives, so a case can replace sessionAnswer
        // at any time before its controller loads.
        http = std::make_unique<FakeHttpServer>([this](const FakeRequest& request) { return answer(request); });
        RealtimeCredentials credentials{[](const QString&) { return QStringLiteral("tok"); },
                                        [] { return QtFuture::makeReadyFuture(QString()); }};
        // With ManualTimers a reconnect waits until the test calls fireReconnect(), so a case can
        // look at the state in between.
        realtime = std::make_shared<RealtimeService>(credentials, messages, server.url(),
                                                     RealtimeEnvironment{timers, [] { return 0.0; }});
        ajax = std::make_shared<AjaxService>(messages, http->baseUrl());
        games = std::make_shared<OnlineGameService>(realtime, ajax);
        presence = std::make_shared<PresenceService>(realtime);
    }

    // The controller's callbacks use nowMs and navigations, which are declared after it and would
    // therefore be destroyed before it. Resetting it here ends it while they and the services
    // still exist.
    void TearDown() override { controller.reset(); }

    // One path is known; other requests get a JSON 404, in the shape of a server error.
    FakeResponse answer(const FakeRequest& request) {
        if (request.path == "/rooms/room-1/sessions/s1") return sessionAnswer;
        return {404, R"({"status":"NOT_FOUND","message":"Not here."})"};
    }

    /// A controller following room-1/s1, with its session loaded and its join sent.
    void open(const QString& game = "tic-tac-toe") {
        controller = std::make_unique<OnlineGameController>();
        // Set before the route, because loading already compares the server's time with this
        // clock.
        controller->setClock([this] { return nowMs; });
        controller->setNavigator([this](const QString& target, bool replace) { navigations << target + (replace ? " (replace)" : ""); });
        controller->setGameId(game);
        controller->setServices({games, realtime, presence});
        // The number of connections so far is the index of the next one. After two earlier opens
        // peer is 2, and the wait below is for a third connection. It has to be read before
        // setRoute, which starts the connection.
        peer = server.count();
        controller->setRoute("room-1", "s1");
        ASSERT_TRUE(server.waitForPeers(peer + 1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return realtime->isLive(); }, 10000));
        // The join goes out once a room state has arrived, so this message has to come before the
        // wait for joinSession. Its members also supply the names that the seats and the
        // resignation lines use.
        server.send(peer, "roomState", QJsonObject{{"room", QJsonObject{{"id", "room-1"}}},
                                                {"members", QJsonArray{member("m-0", "Ada"), member("m-1", "Bo")}},
                                                {"challenges", QJsonArray{}}, {"activeSessions", QJsonArray{}}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sentWith(server, peer, "joinSession").empty(); }, 10000));
        // Either outcome ends the wait, since the load error cases never get a state.
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->hasState() || !controller->loadError().isEmpty(); }, 10000));
    }

    static QJsonObject member(const QString& id, const QString& name) {
        return {{"memberId", id}, {"displayName", name}, {"avatarKey", "fox"}, {"role", "member"}, {"isOnline", true}};
    }

    // Prepares the answer and nothing more, so it must run before open(). A serverNow of 0 leaves
    // the field out, and then the load carries no server time.
    void loadAt(const QJsonObject& state, int version, qint64 serverNow = 0) {
        QJsonObject body{{"session", session("s1", version)}, {"state", state}};
        if (serverNow) body.insert("serverNow", double(serverNow));
        sessionAnswer = {200, QJsonDocument(body).toJson()};
    }

    /// Sends a message and waits until the controller has seen it.
    void deliver(const QString& action, const QJsonObject& payload) {
        // The spy is attached before sending, so a quick answer cannot slip past it.
        QSignalSpy spy(controller.get(), &OnlineGameController::changed);
        server.send(peer, action, payload);
        // wait() reports signals that arrive while it runs; the count covers one that was already
        // recorded.
        ASSERT_TRUE(spy.wait(10000) || spy.count() > 0) << action.toStdString();
    }

    /// Sends a message the controller ignores (nothing changes), followed by a marker it does
    /// handle, so the test knows the first one was read.
    void deliverIgnored(const QString& action, const QJsonObject& payload) {
        // Messages on one connection are read in order, so once the marker has been handled the
        // first message has been too. The marker repeats the current player and so alters nothing
        // the caller compares.
        server.send(peer, action, payload);
        deliver("turnChanged", {{"sessionId", "s1"}, {"currentPlayerId", controller->currentPlayerId()}});
    }

    // The current player is looked up from the board's turnIndex, where 1 gives m-1. The version
    // is separate from the number of moves, which lets a case pair a three-move board with version
    // 7.
    QJsonObject stateUpdate(const QJsonObject& state, int version) {
        return {{"sessionId", "s1"}, {"state", state}, {"stateVersion", version},
                {"currentPlayerId", state.value("playerIds").toArray().at(state.value("turnIndex").toInt())}};
    }

    // Reads the latest opened connection alone, so moves from earlier rounds of a loop do not
    // count.
    std::vector<QJsonObject> moves() const { return sentWith(server, peer, "move"); }

    // Declared first and thus destroyed last, after the services that connect to it.
    FakeRealtimeServer server;
    std::unique_ptr<FakeHttpServer> http;
    std::shared_ptr<ManualTimers> timers = std::make_shared<ManualTimers>();
    std::shared_ptr<MessageService> messages = std::make_shared<MessageService>(true);
    std::shared_ptr<RealtimeService> realtime;
    std::shared_ptr<AjaxService> ajax;
    std::shared_ptr<OnlineGameService> games;
    std::shared_ptr<PresenceService> presence;
    std::unique_ptr<OnlineGameController> controller;
    // The default is a new game at version 0 with an empty board, where m-0 is to move.
    FakeResponse sessionAnswer{200, QJsonDocument(QJsonObject{{"session", session("s1", 0)}, {"state", ticTacToe({})}}).toJson()};
    qint64 nowMs = 1'000'000;
    int peer = 0;  // the connection of the controller opened last
    QStringList navigations;
};

TEST_F(OnlineGameControllerTest, OpensTheSessionJoinsItAndKnowsWhoseTurnItIs) {
    open();
    EXPECT_TRUE(controller->active());
    EXPECT_EQ(controller->myPlayerId(), "m-0");
    EXPECT_EQ(controller->stateVersion(), 0);
    EXPECT_EQ(controller->currentPlayerId(), "m-0");
    EXPECT_TRUE(controller->isMyTurn());
    EXPECT_EQ(sentWith(server, peer, "joinSession").front().value("sessionId").toString(), "s1");
    // One request is enough: neither the join nor the room state makes the controller load again.
    EXPECT_EQ(http->count("/rooms/room-1/sessions/s1"), 1);
    // Names come from the roster; a seat without a member falls back.
    const QVariantList seats = controller->participants({"Player X", "Player O"});
    ASSERT_EQ(seats.size(), 2);
    EXPECT_EQ(seats[0].toMap().value("name").toString(), "Ada");
    EXPECT_EQ(seats[1].toMap().value("avatarKey").toString(), "fox");
    EXPECT_EQ(controller->resignLabel(), "Resign");
    EXPECT_EQ(controller->resignQuestion(), "Resign this game? Your opponent wins, and the result is recorded.");
}

TEST_F(OnlineGameControllerTest, NotActiveWithoutBothRouteKeysAndHoldsNoChannel) {
    controller = std::make_unique<OnlineGameController>();
    controller->setServices({games, realtime, presence});
    controller->setRoute("room-1", "");
    EXPECT_FALSE(controller->active());
    // Without a session id the controller does not take hold of the room's channel, even though
    // the room is known.
    EXPECT_EQ(realtime->holderCount("room-1"), 0);
    EXPECT_FALSE(controller->sendMove(QJsonObject{{"index", 0}}));
}

TEST_F(OnlineGameControllerTest, StateUpdatesAreOrderedByVersion) {
    struct Case {
        const char* name;
        int incoming;
        bool adopted;
        bool resynced;
    };
    // The controller stands at version 2. Versions 2 and 1 are dropped and 3 is the plain
    // successor. Versions 4 and 7 are adopted as well, but the gap means updates were missed, so
    // they also raise the resync flag.
    const Case cases[] = {
        {"same version", 2, false, false},
        {"older version", 1, false, false},
        {"next version", 3, true, false},
        {"two ahead", 4, true, true},
        {"far ahead", 7, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadAt(ticTacToe({4, 0}), 2);
        open();
        ASSERT_EQ(controller->stateVersion(), 2);
        // A distinct board for each incoming version, so adoption shows in the state.
        const QJsonObject incoming = ticTacToe({4, 0, 8});
        // deliver() waits for a change, which a dropped update does not cause, so those go through
        // the marker instead.
        if (c.adopted) deliver("stateUpdate", stateUpdate(incoming, c.incoming));
        else deliverIgnored("stateUpdate", stateUpdate(incoming, c.incoming));
        EXPECT_EQ(controller->stateVersion(), c.adopted ? c.incoming : 2);
        EXPECT_EQ(controller->state() == incoming, c.adopted);
        EXPECT_EQ(controller->resyncing(), c.resynced);
        // The session record must follow the adopted version too, or it would disagree with the
        // state.
        EXPECT_EQ(controller->session().value("stateVersion").toInt(), c.adopted ? c.incoming : 2);
        controller.reset();
        // The old channel has to be closed before the next open(), which counts on a new
        // connection for its peer index.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !realtime->isLive(); }, 10000));
    }
}

TEST_F(OnlineGameControllerTest, AnOptimisticMoveShowsAtOnceAndIsConfirmedByTheServer) {
    open();
    ASSERT_TRUE(controller->sendMove(QVariantMap{{"index", 4}}));
    // Shown before the server answers, still on the confirmed version.
    EXPECT_EQ(controller->state().value("board").toArray().at(4).toString(), "X");
    EXPECT_EQ(controller->stateVersion(), 0);
    // The turn is read from the optimistic board, so it passes to m-1 at once although version 0
    // is still the confirmed one.
    EXPECT_EQ(controller->currentPlayerId(), "m-1");
    EXPECT_FALSE(controller->isMyTurn());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !moves().empty(); }, 10000));
    const QJsonObject sent = moves().front();
    EXPECT_EQ(sent.value("sessionId").toString(), "s1");
    // The move names the confirmed version it was made on, not a version for the move itself; this
    // is how the server can tell that a move is stale.
    EXPECT_EQ(sent.value("expectedVersion").toInt(), 0);
    EXPECT_EQ(sent.value("move").toObject(), (QJsonObject{{"index", 4}}));
    // A second move before the answer is not sent.
    EXPECT_FALSE(controller->sendMove(QVariantMap{{"index", 5}}));

    // The server's board equals the one already shown, and 1 directly follows 0, so the
    // confirmation raises no resync flag.
    deliver("stateUpdate", stateUpdate(ticTacToe({4}), 1));
    EXPECT_EQ(controller->stateVersion(), 1);
    EXPECT_EQ(controller->state(), ticTacToe({4}));
    EXPECT_FALSE(controller->resyncing());
    EXPECT_TRUE(controller->lastError().isEmpty());
    EXPECT_EQ(moves().size(), 1u);
}

TEST_F(OnlineGameControllerTest, ARejectedMovePutsTheBoardBackWithTheServersReason) {
    open();
    ASSERT_TRUE(controller->sendMove(QVariantMap{{"index", 4}}));
    QSignalSpy rejected(controller.get(), &OnlineGameController::moveRejected);
    // The refusal carries version 0, the one already confirmed. An ordinary update with that
    // version would be dropped, but a refusal must still replace the board, or the X on cell 4
    // would stay.
    deliver("moveRejected", {{"sessionId", "s1"}, {"reason", "Someone else moved first."}, {"state", ticTacToe({})},
                             {"stateVersion", 0}, {"currentPlayerId", "m-0"}});
    EXPECT_EQ(controller->state(), ticTacToe({}));
    EXPECT_EQ(controller->lastError(), "Someone else moved first.");
    EXPECT_TRUE(controller->resyncing());
    EXPECT_EQ(rejected.count(), 1);
    // The board is playable again.
    EXPECT_TRUE(controller->sendMove(QVariantMap{{"index", 0}}));
}

TEST_F(OnlineGameControllerTest, AStaleMoveAdoptsTheNewerStateTheRefusalCarries) {
    loadAt(ticTacToe({4, 0}), 2);
    open();
    // The viewer plays on version 2 while the server has already moved on to 4.
    ASSERT_TRUE(controller->sendMove(QVariantMap{{"index", 1}}));
    // Here the refusal is ahead, at 4 against the confirmed 2, so its board is adopted together
    // with its version instead of going back to the board before the move.
    deliver("moveRejected", {{"sessionId", "s1"}, {"reason", "The game moved on before your move arrived."},
                             {"state", ticTacToe({4, 0, 8, 2})}, {"stateVersion", 4}, {"currentPlayerId", "m-0"}});
    EXPECT_EQ(controller->stateVersion(), 4);
    EXPECT_EQ(controller->state(), ticTacToe({4, 0, 8, 2}));
    EXPECT_EQ(controller->lastError(), "The game moved on before your move arrived.");
    EXPECT_TRUE(controller->resyncing());
}

TEST_F(OnlineGameControllerTest, MovesTheRulesRefuseNeverReachTheServer) {
    struct Case {
        const char* name;
        std::vector<int> played;
        QVariantMap move;
        QString reason;
    };
    // Cell 9 lies outside 0 to 8 and is refused like a move without an index. In the finished case
    // m-0 made the last move, yet the reason given is the finished game and not the turn.
    const Case cases[] = {
        {"not my turn", {4}, {{"index", 0}}, "It is not your turn."},
        {"occupied cell", {4, 0}, {{"index", 4}}, "That square is already taken."},
        {"off the board", {}, {{"index", 9}}, "That move could not be read."},
        {"unreadable", {}, {{"cell", 1}}, "That move could not be read."},
        {"finished", {0, 3, 1, 4, 2}, {{"index", 8}}, "This game has already finished."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadAt(ticTacToe(c.played), int(c.played.size()));
        open();
        // Taken before the attempt, to show that a refused move leaves no trace on the board.
        const QJsonObject before = controller->state();
        EXPECT_FALSE(controller->sendMove(c.move));
        EXPECT_EQ(controller->lastError(), c.reason);
        EXPECT_EQ(controller->state(), before);
        // The preview must give the same verdict and text as sendMove, and it sends nothing
        // either.
        const QVariantMap preview = controller->previewMove(c.move);
        EXPECT_FALSE(preview.value("ok").toBool());
        EXPECT_EQ(preview.value("reason").toString(), c.reason);
        EXPECT_TRUE(moves().empty());
        controller.reset();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !realtime->isLive(); }, 10000));
    }
}

TEST_F(OnlineGameControllerTest, AMoveWhileTheChannelIsDownIsTakenBack) {
    open();
    server.drop(peer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return realtime->state() == ConnectionState::Reconnecting; }, 10000));
    // The move itself is legal, so it is the closed channel that makes sendMove return false. The
    // board must be empty again afterwards, as no answer will come to confirm or refuse the move.
    EXPECT_FALSE(controller->sendMove(QVariantMap{{"index", 4}}));
    EXPECT_EQ(controller->lastError(), "You are offline right now — the move was not sent.");
    EXPECT_EQ(controller->state(), ticTacToe({}));
    EXPECT_EQ(controller->connectionState(), "reconnecting");
    EXPECT_EQ(controller->connectionLabel(), "Reconnecting…");
}

TEST_F(OnlineGameControllerTest, AReconnectionAsksForTheSessionAndRejoinsOnTheNextRoomState) {
    open();
    server.drop(peer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return realtime->state() == ConnectionState::Reconnecting; }, 10000));
    timers->fireReconnect();
    // The new connection has index 1, while peer still points to the dropped one. That is why the
    // rest of this case uses 1 and not deliver().
    ASSERT_TRUE(server.waitForPeers(2));
    // The resync request goes out before any room state has been sent on the new connection; the
    // join waits for that state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentWith(server, 1, "requestResync").empty(); }, 10000));
    EXPECT_EQ(sentWith(server, 1, "requestResync").front().value("sessionId").toString(), "s1");
    server.send(1, "roomState", QJsonObject{{"members", QJsonArray{}}, {"challenges", QJsonArray{}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentWith(server, 1, "joinSession").empty(); }, 10000));
}

// Both updates skip a version, 0 to 2 and then 2 to 4, and each raises the flag. The second comes
// at 1000 ms, so the flag still holds at 2799 ms and is down at 2800, counted from the first. No
// message arrives at the end: the getter compares against the clock when it is asked.
TEST_F(OnlineGameControllerTest, TheResyncFlagStaysFor1800MillisecondsAfterItWasLastRaised) {
    open();
    deliver("stateUpdate", stateUpdate(ticTacToe({4, 0}), 2));
    ASSERT_TRUE(controller->resyncing());
    nowMs += 1000;
    // Raised again: the 1800 ms start over.
    deliver("stateUpdate", stateUpdate(ticTacToe({4, 0, 8, 1}), 4));
    nowMs += 1799;
    EXPECT_TRUE(controller->resyncing());
    nowMs += 1;
    EXPECT_FALSE(controller->resyncing());
}

TEST_F(OnlineGameControllerTest, LoadErrorsShowTheServersTextOrTheDefaultAndAreLogged) {
    struct Case {
        const char* name;
        FakeResponse response;
        QString expected;
    };
    // A message in the server's JSON is shown as it stands. An answer without one gets the default
    // text, and so does a 200 that contains no session, which counts as a failed load.
    const Case cases[] = {
        {"not found", {404, R"({"status":"NOT_FOUND","message":"This game could not be found."})"}, "This game could not be found."},
        {"no session in the answer", {200, R"({"state":null})"}, "Something went wrong. Please try again."},
        {"not JSON", {502, "<html>bad gateway</html>", "text/html"}, "Something went wrong. Please try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the log line of an earlier case would satisfy the check for a later one.
        g_log.clear();
        sessionAnswer = c.response;
        open();
        EXPECT_EQ(controller->loadError(), c.expected);
        EXPECT_FALSE(controller->hasState());
        EXPECT_TRUE(std::any_of(g_log.begin(), g_log.end(), [](const QString& l) { return l.contains("Failed to load online session"); }));
        controller.reset();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !realtime->isLive(); }, 10000));
    }
}

// The controller keeps the difference between the two clocks, not the time it was sent. Loading at
// 1,000,000 with a server time of 1,005,000 gives +5000, so 250 ms later it answers 1,005,250. The
// update then sets the difference to -3000, which gives 997,250.
TEST_F(OnlineGameControllerTest, TheServersClockCorrectsTheLocalSkew) {
    loadAt(ticTacToe({}), 0, nowMs + 5000);
    open();
    EXPECT_EQ(controller->serverNow(), double(nowMs + 5000));
    nowMs += 250;
    EXPECT_EQ(controller->serverNow(), double(nowMs + 5000));
    // A later state message corrects it again.
    QJsonObject update = stateUpdate(ticTacToe({4}), 1);
    update.insert("serverNow", double(nowMs - 3000));
    deliver("stateUpdate", update);
    EXPECT_EQ(controller->serverNow(), double(nowMs - 3000));
}

TEST_F(OnlineGameControllerTest, GameOverKeepsTheNoticeAndTheResignationLine) {
    struct Case {
        const char* name;
        QJsonValue winner;
        QJsonValue resigned;
        bool before;
        QString line;
    };
    // Two fields tell the cases apart. A resigned player together with a winner is a resignation,
    // and one with a null winner left before the start. A null resigned player is an ordinary
    // ending and has no line. The viewer is m-0 and reads "You"; the other name comes from the
    // roster.
    const Case cases[] = {
        {"viewer resigned", "m-1", "m-0", false, "You left the game."},
        {"opponent resigned", "m-0", "m-1", false, "Bo left the game."},
        {"opponent left before the start", QJsonValue::Null, "m-1", true, "Bo left before the game started."},
        {"viewer left before the start", QJsonValue::Null, "m-0", true, "You left before the game started."},
        {"a plain win", "m-0", QJsonValue::Null, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        deliver("gameOver", {{"sessionId", "s1"}, {"state", ticTacToe({4})}, {"stateVersion", 1}, {"winnerPlayerId", c.winner},
                             {"isDraw", false}, {"scores", QJsonObject{}}, {"resignedPlayerId", c.resigned}});
        EXPECT_TRUE(controller->hasGameOver());
        EXPECT_FALSE(controller->isMyTurn());
        // The notice carries a board and a version of its own, and the controller takes over both.
        EXPECT_EQ(controller->stateVersion(), 1);
        EXPECT_EQ(controller->resigned(), c.resigned.isString());
        EXPECT_EQ(controller->resignedBeforeStart(), c.before);
        EXPECT_EQ(controller->resignationLine(), c.line);
        controller.reset();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !realtime->isLive(); }, 10000));
    }
}

TEST_F(OnlineGameControllerTest, ARematchMovesTheScreenToTheNewSessionAndOthersAreIgnored) {
    open();
    deliver("gameOver", {{"sessionId", "s1"}, {"state", ticTacToe({4})}, {"winnerPlayerId", "m-0"}, {"isDraw", false},
                         {"resignedPlayerId", QJsonValue::Null}});
    ASSERT_TRUE(controller->rematch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentWith(server, peer, "rematch").empty(); }, 10000));
    // Sessions of another game, or without the viewer, move nothing.
    server.send(peer, "sessionStarted", QJsonObject{{"session", session("s7", 0, "chess")}, {"state", QJsonObject{}}});
    server.send(peer, "sessionStarted", QJsonObject{{"session", session("s8", 0, "tic-tac-toe", {"m-1", "m-5"})}});
    // The viewer sits second here, so having a seat is what counts, not which one. This message is
    // sent last: when it causes the navigation, the two before it have been read as well, and the
    // list of exactly one entry shows they moved nothing.
    server.send(peer, "sessionStarted", QJsonObject{{"session", session("s2", 0, "tic-tac-toe", {"m-1", "m-0"})},
                                                 {"state", ticTacToe({})}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !navigations.isEmpty(); }, 10000));
    EXPECT_EQ(navigations, QStringList{"/game/tic-tac-toe?room=room-1&session=s2 (replace)"});
}

TEST_F(OnlineGameControllerTest, ThreePlayersLeaveInsteadOfResigningAndLeavingTheScreenLeavesTheSession) {
    QJsonArray order{"m-0", "m-1", "m-2"};
    // open() does not fit this case. It waits for a state or a load error, and a session with a
    // null state brings neither.
    sessionAnswer = {200, QJsonDocument(QJsonObject{{"session", session("s1", 0, "ludo", order)}, {"state", QJsonValue::Null}}).toJson()};
    controller = std::make_unique<OnlineGameController>();
    controller->setGameId("ludo");
    controller->setServices({games, realtime, presence});
    controller->setRoute("room-1", "s1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->playerCount() == 3; }, 10000));
    // With two seats the label was "Resign"; with three the game goes on for the others, so the
    // wording changes to leaving.
    EXPECT_EQ(controller->resignLabel(), "Leave game");
    EXPECT_EQ(controller->resignTitle(), "Leave game");
    EXPECT_EQ(controller->resignConfirm(), "Leave");
    EXPECT_EQ(controller->resignQuestion(),
              "Leave this game? You will be recorded as having left, and the others keep playing.");
    EXPECT_FALSE(controller->hasState());
    // Before any state the session says whose turn it is.
    EXPECT_EQ(controller->currentPlayerId(), "m-0");
    // The channel must be live before the controller is destroyed, or its leaveSession message
    // could not go out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return realtime->isLive(); }, 10000));
    controller.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sentWith(server, peer, "leaveSession").empty(); }, 10000));
    // Destroying the controller also gives up its hold on the room, and it was the only holder.
    EXPECT_EQ(realtime->holderCount("room-1"), 0);
}

}  // namespace
}  // namespace quorvy::testing
