// Challenge cards' texts and countdowns on a pinned clock, and the challenge list following
// the realtime channel: replacement, keeping, forgetting, dismissals, pending acceptances
// becoming auto-open sessions, and the REST requests with their answers kept.

#include "app/services/MessageService.h"
#include "online/AjaxService.h"
#include "online/RealtimeService.h"
#include "online/matches/ChallengeService.h"
#include "online/matches/OnlineGameService.h"
#include "online/matches/RoomMatchesController.h"
#include "online/PresenceService.h"
#include "online/matches/challenge_texts.h"
#include "online/matches/tests/match_test_support.h"
#include "online/tests/fake_http_server.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>
#include <QSignalSpy>

namespace quorvy::testing {
namespace {

// The fixed "now" of these tests. The records from challenge() are created one minute before it by
// default and expire 90 seconds after it.
const qint64 kNow = QDateTime::fromString("2027-01-02T12:00:00.000Z", Qt::ISODateWithMs).toMSecsSinceEpoch();

// Writes UTC with milliseconds, the format expiresAt is parsed from, so a test can place an expiry
// to the millisecond.
QString isoAt(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs); }

// Builds a full challenge record. An empty target is written as JSON null, which reads back as an
// empty string and so makes the challenge open to the room. Tests about list order pass their own
// created time; the others can leave the default.
QJsonObject challenge(const QString& id, const QString& from, const QString& target = {}, QJsonArray accepted = {},
                      const QString& status = "open", int required = 2, const QString& created = "2027-01-02T11:59:00.000Z") {
    return {{"challengeId", id}, {"gameId", "tic-tac-toe"}, {"variant", "standard"}, {"fromMemberId", from},
            {"targetMemberId", target.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(target)},
            {"requiredPlayers", required}, {"acceptedMemberIds", accepted}, {"status", status},
            {"createdAt", created}, {"expiresAt", isoAt(kNow + 90'000)}, {"sessionId", QJsonValue::Null}};
}

TEST(ChallengeTexts, WhoLinesForEveryViewer) {
    struct Case {
        QJsonObject challenge;
        QString viewer;
        QString name;
        QString expected;
    };
    // The first two rows pass "Ada" although the viewer is the challenger, so they also show that
    // the name is ignored there. The last two cover an empty name and one made only of spaces.
    const Case cases[] = {
        {challenge("c", "me", "you"), "me", "Ada", "You challenged a player"},
        {challenge("c", "me"), "me", "Ada", "Your open challenge"},
        {challenge("c", "ada", "me"), "me", "Ada", "Ada challenged you"},
        {challenge("c", "ada", "bo"), "me", "Ada", "Ada challenged someone"},
        {challenge("c", "ada"), "me", "Ada", "Ada is looking to play"},
        {challenge("c", "ada"), "me", "", "A player is looking to play"},
        {challenge("c", "ada", "me"), "me", "  ", "A player challenged you"},
    };
    for (const Case& c : cases) EXPECT_EQ(challenges::whoLine(c.challenge, c.viewer, c.name), c.expected);
}

TEST(ChallengeTexts, SeatsCountTheChallengerAndNeverExceedTheSeats) {
    struct Case {
        QJsonArray accepted;
        int required;
        QString expected;
    };
    // The third row is the cap: two accepted plus the challenger make three, but only two seats
    // exist, so it reads "2/2".
    const Case cases[] = {{{}, 2, "1/2"}, {{"b"}, 2, "2/2"}, {{"b", "c"}, 2, "2/2"}, {{"b"}, 4, "2/4"}, {{"b", "c", "d"}, 4, "4/4"}};
    for (const Case& c : cases)
        EXPECT_EQ(challenges::seatsText(challenge("c", "a", {}, c.accepted, "open", c.required)), c.expected);
}

TEST(ChallengeTexts, TimeLeftCountsDownAndHidesOnceExpired) {
    struct Case {
        qint64 left;
        QString expected;
    };
    // The values sit on the edges: 60'000 is the first with minutes, 999 is still live though it
    // reads "0s left", and 0 counts as expired because the expiry must lie strictly after now.
    const Case cases[] = {{600'000, "10m 0s left"}, {125'000, "2m 5s left"}, {60'000, "1m 0s left"},
                          {59'999, "59s left"},     {1'000, "1s left"},       {999, "0s left"},
                          {0, ""},                  {-5'000, ""}};
    QJsonObject c = challenge("c", "a");
    for (const Case& k : cases) {
        c["expiresAt"] = isoAt(kNow + k.left);
        EXPECT_EQ(challenges::timeLeftText(c, kNow), k.expected) << k.left;
        EXPECT_EQ(challenges::isLive(c, kNow), k.left > 0) << k.left;
    }
    // An unparsable time behaves like an expired one: no text and not live.
    c["expiresAt"] = "not a time";
    EXPECT_EQ(challenges::timeLeftText(c, kNow), "");
    EXPECT_FALSE(challenges::isLive(c, kNow));
}

TEST(ChallengeTexts, CardActionsByViewer) {
    struct Case {
        const char* name;
        QJsonObject challenge;
        bool accept;
        QString secondary;
        bool cancel;
        bool waiting;
    };
    // In the "already accepted by me" row the status is still open because three seats are needed,
    // so it shows that having accepted comes before the offer to accept. In "my own, seats filled"
    // the closed status takes the cancel button away.
    const Case cases[] = {
        {"open request of another", challenge("c", "ada"), true, "Dismiss", false, false},
        {"aimed at me", challenge("c", "ada", "me"), true, "Decline", false, false},
        {"aimed at someone else", challenge("c", "ada", "bo"), false, "", false, false},
        {"my own open one", challenge("c", "me"), false, "", true, false},
        {"my own, seats filled", challenge("c", "me", {}, {"bo"}, "accepted"), false, "", false, false},
        {"already accepted by me", challenge("c", "ada", {}, {"me"}, "open", 3), false, "", false, true},
        {"closed", challenge("c", "ada", {}, {}, "accepted"), false, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = challenges::cardActions(c.challenge, "me");
        EXPECT_EQ(a.accept, c.accept);
        EXPECT_EQ(a.secondary, c.secondary);
        EXPECT_EQ(a.cancel, c.cancel);
        EXPECT_EQ(a.waiting, c.waiting);
    }
}

TEST(ChallengeTexts, IncomingNotices) {
    EXPECT_EQ(challenges::noticeLine(challenge("c", "ada", "me"), "Ada", "Chess"), "Ada challenged you to Chess");
    EXPECT_EQ(challenges::noticeLine(challenge("c", "ada"), "", "Ludo"), "A player is looking to play Ludo");
    EXPECT_TRUE(challenges::concernsViewer(challenge("c", "ada", "me"), "me"));
    EXPECT_TRUE(challenges::concernsViewer(challenge("c", "ada"), "me"));
    EXPECT_FALSE(challenges::concernsViewer(challenge("c", "ada", "bo"), "me"));
    EXPECT_FALSE(challenges::concernsViewer(challenge("c", "me"), "me"));
    // A viewer without an id is told about nothing, even for a challenge open to the whole room.
    EXPECT_FALSE(challenges::concernsViewer(challenge("c", "ada"), ""));
}

// Runs a real ChallengeService between two fakes: an HTTP server answering through answer(), and a
// realtime server that pushes messages. The subscription copies the visible ids into seen and
// counts calls in notified, so a test acts, waits for the count to rise and then compares seen.
class ChallengeServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        http = std::make_unique<FakeHttpServer>([this](const FakeRequest& r) { return answer(r); });
        RealtimeCredentials credentials{[](const QString&) { return QStringLiteral("tok"); },
                                        [] { return QtFuture::makeReadyFuture(QString()); }};
        realtime = std::make_shared<RealtimeService>(credentials, messages, server.url(),
                                                     RealtimeEnvironment{timers, [] { return 0.0; }});
        ajax = std::make_shared<AjaxService>(messages, http->baseUrl());
        service = std::make_unique<ChallengeService>(ajax, realtime);
        // Subscribed before the channel is acquired, so list changes are recorded from the start
        // of the connection. The ids keep the service's order, so comparing seen checks the
        // sorting too.
        stop = service->subscribe([this](const std::vector<QJsonObject>& list) {
            QStringList ids;
            for (const auto& c : list) ids << c.value("challengeId").toString();
            seen = ids;
            ++notified;
        });
        release = realtime->acquire("room-1");
        // Messages are pushed over this channel, so no test starts before it is live. The wait
        // runs the event loop, which the connection needs to make progress.
        ASSERT_TRUE(QTest::qWaitFor([&] { return realtime->isLive(); }, 10000));
    }
    void TearDown() override {
        // Unsubscribes before giving up the channel, because going offline empties the list and
        // would otherwise call back into the fixture. Tests that have already released the channel
        // release it a second time here.
        stop();
        release();
    }

    // Logs each request as "METHOD path", then takes the first matching branch, so the order of
    // the branches counts.
    FakeResponse answer(const FakeRequest& r) {
        requests << QString::fromUtf8(r.method + " " + r.path);
        // One open and one declined challenge: a caller gets both records back, while the visible
        // list should show only "a".
        if (r.path == "/rooms/room-1/challenges" && r.method == "GET")
            return {200, QJsonDocument(QJsonArray{challenge("a", "ada"), challenge("b", "bo", {}, {}, "declined")}).toJson()};
        if (r.path == "/rooms/room-1/challenges" && r.method == "POST") {
            if (QJsonDocument::fromJson(r.body).object().value("gameId") == "hangman")
                return {400, R"({"status":"VALIDATION_ERROR","message":"Choose one of the online games"})"};
            // Created one second before kNow, later than the default records. The requested game
            // id is copied in below, so a test can tell that its own request was answered.
            QJsonObject made = challenge("new", "m-0", {}, {}, "open", 2, "2027-01-02T11:59:59.000Z");
            made["gameId"] = QJsonDocument::fromJson(r.body).object().value("gameId");
            return {201, QJsonDocument(made).toJson()};
        }
        // Must stay ahead of the general accept branch, which would otherwise let "x" succeed.
        if (r.path == "/rooms/room-1/challenges/x/accept") return {409, R"({"status":"CONFLICT","message":"Someone just took that seat! Keep an eye out for the next challenge."})"};
        // Answers with challenge "a" and session "s9" whichever id was accepted, so tests of a
        // successful acceptance use "a".
        if (r.path.endsWith("/accept")) {
            QJsonObject c = challenge("a", "ada", {}, {"m-0"}, "accepted");
            c["sessionId"] = "s9";
            return {200, QJsonDocument(c).toJson()};
        }
        if (r.method == "DELETE") return {204, {}};
        // Whatever matched nothing above ends here, including a decline, which is how the tests
        // get the "no longer available" message.
        return {404, R"({"status":"NOT_FOUND","message":"That challenge is no longer available."})"};
    }

    /// Sends a message, then waits for the list to be notified.
    void deliver(const QString& action, const QJsonObject& payload) {
        // Read before sending, so the wait ends only on a notification that comes after the
        // message. A failed ASSERT leaves just this helper; the calling test carries on.
        const int before = notified;
        server.send(0, action, payload);
        ASSERT_TRUE(QTest::qWaitFor([&] { return notified > before; }, 10000)) << action.toStdString();
    }

    template <class T>
    T await(QFuture<T> future) {
        // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void.
        // result() rethrows the exception of a failed future, so a request expected to fail is
        // awaited by hand instead.
        EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 10000));
        return future.result();
    }

    // Members are destroyed in reverse order, so the service goes before the AJAX and realtime
    // objects it was given, and the two fake servers outlive all of them.
    FakeRealtimeServer server;
    std::unique_ptr<FakeHttpServer> http;
    std::shared_ptr<ManualTimers> timers = std::make_shared<ManualTimers>();
    std::shared_ptr<MessageService> messages = std::make_shared<MessageService>(true);
    std::shared_ptr<RealtimeService> realtime;
    std::shared_ptr<AjaxService> ajax;
    std::unique_ptr<ChallengeService> service;
    std::function<void()> stop;
    RealtimeService::Release release;
    QStringList seen;
    QStringList requests;
    int notified = 0;
};

TEST_F(ChallengeServiceTest, FollowsTheChannelNewestFirstWithoutClosedOrDismissedChallenges) {
    deliver("roomState", {{"challenges", QJsonArray{challenge("old", "ada", {}, {}, "open", 2, "2027-01-02T11:00:00.000Z"),
                                                    challenge("mid", "bo", {}, {}, "open", 2, "2027-01-02T11:30:00.000Z"),
                                                    challenge("gone", "bo", {}, {}, "expired")}}});
    // "mid" was created at 11:30 and "old" at 11:00, so the newer comes first although it was sent
    // second. "gone" is expired and does not show.
    EXPECT_EQ(seen, (QStringList{"mid", "old"}));
    deliver("challengeCreated", {{"challenge", challenge("new", "cy", {}, {}, "open", 2, "2027-01-02T11:45:00.000Z")}});
    EXPECT_EQ(seen, (QStringList{"new", "mid", "old"}));
    service->dismiss("mid");
    EXPECT_TRUE(service->isDismissed("mid"));
    // Checked without waiting: a dismissal reaches subscribers during the call itself.
    EXPECT_EQ(seen, (QStringList{"new", "old"}));
    // The update replaces the record with the same id, and its closed status takes it off the
    // visible list.
    deliver("challengeUpdated", {{"challenge", challenge("old", "ada", {}, {}, "declined")}});
    EXPECT_EQ(seen, (QStringList{"new"}));
    deliver("challengeCancelled", {{"challengeId", "new"}});
    EXPECT_TRUE(seen.isEmpty());
    // A room state without "mid" forgets its dismissal; one that still has it keeps it.
    deliver("roomState", {{"challenges", QJsonArray{challenge("mid", "bo")}}});
    // The visible list was empty before this message too, yet deliver returned, so subscribers are
    // also called when the ids they see stay the same.
    EXPECT_TRUE(seen.isEmpty());
    deliver("roomState", {{"challenges", QJsonArray{}}});
    EXPECT_FALSE(service->isDismissed("mid"));
    deliver("challengeCreated", {{"challenge", challenge("late", "ada")}});
    deliver("challengeExpired", {{"challengeId", "late"}});
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(ChallengeServiceTest, GoingOfflineForgetsEverything) {
    deliver("roomState", {{"challenges", QJsonArray{challenge("a", "ada"), challenge("b", "bo")}}});
    service->dismiss("b");
    // Gives up the fixture's hold on the channel, which takes it offline. That must clear the
    // records and the dismissals together; an unknown id then yields an empty object.
    release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return realtime->state() == ConnectionState::Offline; }, 10000));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_FALSE(service->isDismissed("b"));
    EXPECT_TRUE(service->challenge("a").isEmpty());
}

TEST_F(ChallengeServiceTest, ListReplacesAndClearsDismissalsAndAnAcceptanceThatStartsASessionAutoOpensIt) {
    deliver("roomState", {{"challenges", QJsonArray{challenge("a", "ada")}}});
    service->dismiss("a");
    // The REST answer holds "a" and the declined "b". Unlike a room state, which keeps the
    // dismissal of a challenge it still contains, an explicit list clears it, so "a" is visible
    // again.
    const QJsonArray listed = await(service->list("room-1"));
    EXPECT_EQ(listed.size(), 2);
    EXPECT_FALSE(service->isDismissed("a"));
    EXPECT_EQ(seen, QStringList{"a"});

    // The mark links the acceptance to the session: when the answer brings "s9" for a challenge
    // marked as pending, the session becomes auto-open and the mark is used up.
    service->markPendingAcceptance("a");
    const QJsonObject accepted = await(service->accept("room-1", "a"));
    EXPECT_EQ(accepted.value("sessionId").toString(), "s9");
    EXPECT_TRUE(service->isAutoOpen("s9"));
    EXPECT_FALSE(service->isPendingAcceptance("a"));
    EXPECT_EQ(service->challenge("a").value("status").toString(), "accepted");

    // A session on a challenge this player did not accept is not opened by itself.
    deliver("challengeUpdated", {{"challenge", [] { auto c = challenge("z", "ada", {}, {"bo"}, "accepted"); c["sessionId"] = "s10"; return c; }()}});
    // "z" was accepted by "bo" and was not marked as pending here, so its session must not open on
    // this player's screen.
    EXPECT_FALSE(service->isAutoOpen("s10"));
}

TEST_F(ChallengeServiceTest, RequestsGoToTheRoomsChallengeAddressesWithTheirBodies) {
    ChallengeDraft draft{"ludo", "standard", {}, 4};
    const QJsonObject made = await(service->create("room-1", draft));
    EXPECT_EQ(made.value("gameId").toString(), "ludo");
    EXPECT_TRUE(seen.contains("new"));
    // The create call is the latest request at this point, so the last recorded body is the one to
    // compare. The draft's empty target has to arrive as an explicit null, not as a missing key.
    const QJsonObject body = QJsonDocument::fromJson(http->requests().back().body).object();
    EXPECT_EQ(body, (QJsonObject{{"gameId", "ludo"}, {"variant", "standard"}, {"targetMemberId", QJsonValue::Null}, {"requiredPlayers", 4}}));
    EXPECT_EQ((ChallengeDraft{"chess", "standard:none", "m-4", 2}.toJson().value("targetMemberId").toString()), "m-4");

    auto cancel = service->cancel("room-1", "new");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancel.isFinished(); }, 10000));
    // No channel message is sent here: the successful DELETE alone removes the challenge from the
    // list.
    EXPECT_FALSE(seen.contains("new"));

    auto taken = service->accept("room-1", "x");
    ASSERT_TRUE(QTest::qWaitFor([&] { return taken.isFinished(); }, 10000));
    try {
        // Rethrows the exception stored in the failed future, so the next line is reached only if
        // the request wrongly succeeded. The error has to keep both the status and the server's
        // own sentence.
        taken.waitForFinished();
        ADD_FAILURE() << "a taken seat must fail";
    } catch (const ApiError& e) {
        EXPECT_EQ(e.httpStatus(), 409);
        EXPECT_EQ(e.message(), "Someone just took that seat! Keep an eye out for the next challenge.");
    }
    EXPECT_TRUE(requests.contains("POST /rooms/room-1/challenges/x/accept"));
    EXPECT_TRUE(requests.contains("DELETE /rooms/room-1/challenges/new"));
}

// Adds the controller on top of the service fixture, with the clock, navigation and toasts
// replaced by members that the tests set or read. The viewer is "m-0", and "bo" is the other
// member of the room.
class RoomMatchesTest : public ChallengeServiceTest {
protected:
    void SetUp() override {
        ChallengeServiceTest::SetUp();
        games = std::make_shared<OnlineGameService>(realtime, ajax);
        presence = std::make_shared<PresenceService>(realtime);
        // Sent after the presence service exists so that it receives the members; their display
        // names end up in the card and notice texts.
        deliver("roomState", {{"members", QJsonArray{QJsonObject{{"memberId", "m-0"}, {"displayName", "Me"}},
                                                     QJsonObject{{"memberId", "bo"}, {"displayName", "Bo"}}}},
                              {"challenges", QJsonArray{}}, {"activeSessions", QJsonArray{}}});
        matches = std::make_unique<RoomMatchesController>();
        // Reads the member at each call, so a test moves time by changing clock and then calling
        // tick().
        matches->setClock([this] { return clock; });
        matches->setNavigator([this](const QString& t) { navigations << t; });
        matches->setToaster([this](const QString& type, const QString& text) { toasts << type + ": " + text; });
        // The fixture's unique_ptr owns the service, so this shared pointer gets a deleter that
        // does nothing; a normal one would delete the service twice.
        matches->setServices({std::shared_ptr<ChallengeService>(service.get(), [](ChallengeService*) {}), games, realtime, presence});
        matches->setRoomId("room-1");
        ASSERT_EQ(matches->viewerId(), "m-0");
    }
    void TearDown() override {
        // The controller goes first, while the service it only borrows is still alive and before
        // the channel is released.
        matches.reset();
        ChallengeServiceTest::TearDown();
    }
    // Other answers (the challenge or session list) can signal a change first, so wait for the
    // message itself: a handler subscribed after the controller's runs once the controller has
    // seen it.
    void send(const QString& action, const QJsonObject& payload) {
        // Hides the fixture's list of the same name inside this function.
        bool seen = false;
        const auto unsubscribe = realtime->on(action, [&](const QJsonValue&) { seen = true; });
        server.send(0, action, payload);
        const bool arrived = QTest::qWaitFor([&] { return seen; }, 10000);
        // Done before the ASSERT, which returns on failure and would leave a handler holding a
        // reference to the local flag.
        unsubscribe();
        ASSERT_TRUE(arrived) << action.toStdString();
    }
    QStringList noticeLines() const {
        QStringList out;
        for (const auto& n : matches->notices()) out << n.toMap().value("line").toString();
        return out;
    }
    // Other changes (the session list) may be signalled first: wait for the notices themselves.
    QStringList noticesBecome(const QStringList& lines) const {
        (void)QTest::qWaitFor([&] { return noticeLines() == lines; }, 5000);
        // Read again instead of returning the expected lines, so after a timeout the caller's
        // comparison prints what was really there.
        return noticeLines();
    }
    // An index past the end gives an empty map, so a missing card fails the comparison and does
    // not crash the test.
    QVariantMap card(int i) const { return matches->cards().value(i).toMap(); }

    std::shared_ptr<OnlineGameService> games;
    std::shared_ptr<PresenceService> presence;
    std::unique_ptr<RoomMatchesController> matches;
    qint64 clock = kNow;
    QStringList navigations, toasts;
};

TEST_F(RoomMatchesTest, IncomingNoticesComeAndGo) {
    // Of these four only "t", aimed at the viewer, and "o", open to the room, raise a notice. "x"
    // is aimed at someone else and "mine" is the viewer's own.
    send("challengeCreated", {{"challenge", challenge("t", "bo", "m-0")}});
    send("challengeCreated", {{"challenge", challenge("o", "bo")}});
    send("challengeCreated", {{"challenge", challenge("x", "bo", "cy")}});
    send("challengeCreated", {{"challenge", challenge("mine", "m-0")}});
    EXPECT_EQ(noticesBecome({"Bo challenged you to Tic Tac Toe", "Bo is looking to play Tic Tac Toe"}),
              (QStringList{"Bo challenged you to Tic Tac Toe", "Bo is looking to play Tic Tac Toe"}));
    EXPECT_TRUE(matches->notices().at(0).toMap().value("targeted").toBool());
    // The same challenge again replaces its notice.
    send("challengeCreated", {{"challenge", challenge("o", "bo")}});
    EXPECT_EQ(noticeLines().size(), 2);
    send("challengeUpdated", {{"challenge", challenge("t", "bo", "m-0", {}, "declined")}});
    EXPECT_EQ(noticesBecome({"Bo is looking to play Tic Tac Toe"}), QStringList{"Bo is looking to play Tic Tac Toe"});
    matches->noticeDismiss("o");
    EXPECT_TRUE(noticeLines().isEmpty());
    // Dismissing the notice is passed on to the service, which is what keeps the repeated
    // announcement below silent.
    EXPECT_TRUE(service->isDismissed("o"));
    // A dismissed challenge announced again raises no notice.
    send("challengeCreated", {{"challenge", challenge("o", "bo")}});
    EXPECT_TRUE(noticeLines().isEmpty());
}

TEST_F(RoomMatchesTest, CardsCountDownOnTheClockAndDropOnceExpired) {
    QJsonObject c = challenge("a", "bo");
    // 61'000 ms is 61 whole seconds, shown as "1m 1s left".
    c["expiresAt"] = isoAt(kNow + 61'000);
    send("challengeCreated", {{"challenge", c}});
    ASSERT_EQ(matches->cards().size(), 1);
    EXPECT_EQ(card(0).value("timeLeft").toString(), "1m 1s left");
    EXPECT_EQ(card(0).value("who").toString(), "Bo is looking to play");
    EXPECT_EQ(card(0).value("seats").toString(), "1/2");
    EXPECT_EQ(card(0).value("gameName").toString(), "Tic Tac Toe");
    EXPECT_TRUE(card(0).value("accept").toBool());
    EXPECT_EQ(card(0).value("secondary").toString(), "Dismiss");
    // Leaves 59'000 ms, just under a minute, so the text changes to the form without minutes.
    clock += 2'000;
    matches->tick();
    EXPECT_EQ(card(0).value("timeLeft").toString(), "59s left");
    // Moves the clock exactly to expiresAt. The card has to go at that moment, since a challenge
    // is live only while its expiry lies after now.
    clock += 59'000;
    matches->tick();
    EXPECT_TRUE(matches->cards().isEmpty());
}

TEST_F(RoomMatchesTest, ATakenSeatAndAGoneChallengeSayWhatHappened) {
    send("challengeCreated", {{"challenge", challenge("x", "bo")}});
    matches->accept("x");
    // Read before the event loop runs again, so the answer cannot have arrived and the card must
    // still be busy.
    EXPECT_TRUE(card(0).value("busy").toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 10000));
    EXPECT_EQ(toasts, QStringList{"warning: Someone just took that seat! Keep an eye out for the next challenge."});
    // The refused acceptance must drop its pending mark and free the card so that it can be used
    // again.
    EXPECT_FALSE(service->isPendingAcceptance("x"));
    EXPECT_FALSE(card(0).value("busy").toBool());

    toasts.clear();
    send("challengeCreated", {{"challenge", challenge("gone", "bo", "m-0")}});
    // The notice for "x" is still there, because a lost seat does not remove it.
    ASSERT_EQ(noticeLines().size(), 2);
    // The fake server has no decline route, so this gets the 404. The notice still goes, and the
    // toast is an error, where the 409 above gave a warning.
    matches->noticeDecline("gone");
    EXPECT_EQ(noticesBecome({"Bo is looking to play Tic Tac Toe"}), QStringList{"Bo is looking to play Tic Tac Toe"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts.isEmpty(); }, 10000));
    EXPECT_EQ(toasts, QStringList{"error: That challenge is no longer available."});
}

TEST_F(RoomMatchesTest, StartedSessionsOpenByThemselvesOnlyForTheAcceptorTheOthersGetTheBanner) {
    // Marks the session as one this player accepted; the sessions below lack the mark.
    service->addAutoOpen("s-auto");
    const auto started = [](const QString& id, QJsonArray order) {
        return QJsonObject{{"session", QJsonObject{{"sessionId", id}, {"gameId", "tic-tac-toe"}, {"playerOrder", order}, {"phase", "active"}}}};
    };
    send("sessionStarted", started("s-auto", {"bo", "m-0"}));
    EXPECT_EQ(navigations, QStringList{"/game/tic-tac-toe?room=room-1&session=s-auto"});
    EXPECT_TRUE(matches->invitation().isEmpty());

    // The viewer is not in playerOrder, so there is no banner, and the session is also absent from
    // the games in progress checked below.
    send("sessionStarted", started("s-other", {"bo", "cy"}));
    EXPECT_TRUE(matches->invitation().isEmpty());

    // The viewer plays here but did not mark the session, so the banner appears and the navigation
    // count stays at 1.
    send("sessionStarted", started("s-new", {"m-0", "bo"}));
    EXPECT_EQ(navigations.size(), 1);
    EXPECT_EQ(matches->invitation().value("title").toString(), "A new Tic Tac Toe game is waiting for you");
    EXPECT_EQ(matches->invitation().value("text").toString(), "Open it when you're ready, or resign if you're done playing.");
    QStringList inProgress;
    for (const auto& g : matches->gamesInProgress()) inProgress << g.toMap().value("sessionId").toString();
    EXPECT_EQ(inProgress, (QStringList{"s-new", "s-auto"}));
    EXPECT_EQ(matches->gamesInProgress().at(0).toMap().value("question").toString(),
              "Resign this Tic Tac Toe game? Your opponent wins, and the result is recorded.");

    // The end of the game removes both the banner and the list entry; "s-auto" is the one left.
    send("gameOver", {{"sessionId", "s-new"}, {"winnerPlayerId", "bo"}});
    EXPECT_TRUE(matches->invitation().isEmpty());
    EXPECT_EQ(matches->gamesInProgress().size(), 1);

    matches->openGame("s-auto", "tic-tac-toe");
    EXPECT_EQ(navigations.last(), "/game/tic-tac-toe?room=room-1&session=s-auto");
}

TEST_F(RoomMatchesTest, ResigningWhileTheChannelIsDownSaysSo) {
    release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !realtime->isLive(); }, 10000));
    // With the channel down the call returns false at once and a toast gives the reason.
    EXPECT_FALSE(matches->resignSession("s1"));
    EXPECT_EQ(toasts, QStringList{"warning: Still connecting to the room. Please try again in a moment."});
}

TEST(RoomMatchesChoices, VariantsTagsAndPlayerCounts) {
    struct Case {
        QString game, variant;
        QStringList tags;
    };
    // Only choices that differ from the default get a tag. No timer, the 4x4 board and the animals
    // theme yield none, so "4x4:emojis" has just its theme.
    const Case cases[] = {
        {"chess", "standard", {}},
        {"chess", "standard:none", {}},
        {"chess", "standard:blitz-5-0", {"5 + 0"}},
        {"memory-match", "4x4:animals", {}},
        {"memory-match", "6x6:flags", {"6 × 6", "Flags"}},
        {"memory-match", "4x4:emojis", {"Emojis"}},
        {"tic-tac-toe", "standard", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RoomMatchesController::variantTags(c.game, c.variant), c.tags) << c.variant.toStdString();
    // The reverse direction: having no timer is written as plain "standard", while a real time
    // control is added after a colon.
    EXPECT_EQ(RoomMatchesController::variantFor("chess", "none"), "standard");
    EXPECT_EQ(RoomMatchesController::variantFor("chess", "rapid-10-5"), "standard:rapid-10-5");
    EXPECT_EQ(RoomMatchesController::variantFor("memory-match", "6x6", "shapes"), "6x6:shapes");
    EXPECT_EQ(RoomMatchesController::variantFor("ludo"), "classic");
    // Has no services and no room, so these choices must not depend on a connection.
    RoomMatchesController m;
    EXPECT_EQ(m.playerChoices("ludo"), (QVariantList{2, 3, 4}));
    EXPECT_EQ(m.playerChoices("tic-tac-toe"), QVariantList{2});
    EXPECT_EQ(m.initialGame(), "tic-tac-toe");
    m.setDefaultGameId("chess");
    EXPECT_EQ(m.initialGame(), "chess");
    // A game that cannot be played online falls back to the first choice and does not keep the
    // earlier "chess".
    m.setDefaultGameId("hangman");
    EXPECT_EQ(m.initialGame(), "tic-tac-toe");
    EXPECT_EQ(m.timeControlGroups().size(), 6);
}

TEST_F(RoomMatchesTest, TheDialogSendsTheChallengeAndShowsAFailureInItself) {
    // Must be listening before the first attempt, so that the count of 0 below proves that a
    // refused challenge is not announced as sent.
    QSignalSpy sent(matches.get(), &RoomMatchesController::challengeSent);
    matches->createChallenge("hangman", "classic", {}, 2);
    EXPECT_TRUE(matches->sending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !matches->sending(); }, 10000));
    // The server's own message is shown in the dialog, which has to happen for the user to correct
    // the choice there.
    EXPECT_EQ(matches->dialogError(), "Choose one of the online games");
    EXPECT_EQ(sent.count(), 0);
    // A targeted challenge always asks for two seats, whatever the dialog held.
    matches->createChallenge("ludo", "classic", "bo", 4);
    ASSERT_TRUE(sent.wait(10000));
    // The error of the first attempt must not outlive a successful one.
    EXPECT_TRUE(matches->dialogError().isEmpty());
    EXPECT_EQ(QJsonDocument::fromJson(http->requests().back().body).object().value("requiredPlayers").toInt(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(http->requests().back().body).object().value("targetMemberId").toString(), "bo");
}

}  // namespace
}  // namespace quorvy::testing
