// Challenge cards' texts and countdowns on a pinned clock, and the challenge list following
// the realtime channel: replacement, keeping, forgetting, dismissals, pending acceptances
// becoming auto-open sessions, and the REST requests with their answers kept.

#include "app/services/MessageService.h"
#include "online/AjaxService.h"
#include "online/RealtimeService.h"
#include "online/matches/ChallengeService.h"
#include "online/matches/challenge_texts.h"
#include "online/matches/tests/match_test_support.h"
#include "online/tests/fake_http_server.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonArray>

namespace quorvy::testing {
namespace {

const qint64 kNow = QDateTime::fromString("2027-01-02T12:00:00.000Z", Qt::ISODateWithMs).toMSecsSinceEpoch();

QString isoAt(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs); }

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
    const Case cases[] = {{{}, 2, "1/2"}, {{"b"}, 2, "2/2"}, {{"b", "c"}, 2, "2/2"}, {{"b"}, 4, "2/4"}, {{"b", "c", "d"}, 4, "4/4"}};
    for (const Case& c : cases)
        EXPECT_EQ(challenges::seatsText(challenge("c", "a", {}, c.accepted, "open", c.required)), c.expected);
}

TEST(ChallengeTexts, TimeLeftCountsDownAndHidesOnceExpired) {
    struct Case {
        qint64 left;
        QString expected;
    };
    const Case cases[] = {{600'000, "10m 0s left"}, {125'000, "2m 5s left"}, {60'000, "1m 0s left"},
                          {59'999, "59s left"},     {1'000, "1s left"},       {999, "0s left"},
                          {0, ""},                  {-5'000, ""}};
    QJsonObject c = challenge("c", "a");
    for (const Case& k : cases) {
        c["expiresAt"] = isoAt(kNow + k.left);
        EXPECT_EQ(challenges::timeLeftText(c, kNow), k.expected) << k.left;
        EXPECT_EQ(challenges::isLive(c, kNow), k.left > 0) << k.left;
    }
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
    EXPECT_FALSE(challenges::concernsViewer(challenge("c", "ada"), ""));
}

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
        stop = service->subscribe([this](const std::vector<QJsonObject>& list) {
            QStringList ids;
            for (const auto& c : list) ids << c.value("challengeId").toString();
            seen = ids;
            ++notified;
        });
        release = realtime->acquire("room-1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return realtime->isLive(); }, 10000));
    }
    void TearDown() override {
        stop();
        release();
    }

    FakeResponse answer(const FakeRequest& r) {
        requests << QString::fromUtf8(r.method + " " + r.path);
        if (r.path == "/rooms/room-1/challenges" && r.method == "GET")
            return {200, QJsonDocument(QJsonArray{challenge("a", "ada"), challenge("b", "bo", {}, {}, "declined")}).toJson()};
        if (r.path == "/rooms/room-1/challenges" && r.method == "POST") {
            QJsonObject made = challenge("new", "m-0", {}, {}, "open", 2, "2027-01-02T11:59:59.000Z");
            made["gameId"] = QJsonDocument::fromJson(r.body).object().value("gameId");
            return {201, QJsonDocument(made).toJson()};
        }
        if (r.path == "/rooms/room-1/challenges/x/accept") return {409, R"({"status":"CONFLICT","message":"Someone just took that seat! Keep an eye out for the next challenge."})"};
        if (r.path.endsWith("/accept")) {
            QJsonObject c = challenge("a", "ada", {}, {"m-0"}, "accepted");
            c["sessionId"] = "s9";
            return {200, QJsonDocument(c).toJson()};
        }
        if (r.method == "DELETE") return {204, {}};
        return {404, R"({"status":"NOT_FOUND","message":"That challenge is no longer available."})"};
    }

    /// Sends a message, then waits for the list to be notified.
    void deliver(const QString& action, const QJsonObject& payload) {
        const int before = notified;
        server.send(0, action, payload);
        ASSERT_TRUE(QTest::qWaitFor([&] { return notified > before; }, 10000)) << action.toStdString();
    }

    template <class T>
    T await(QFuture<T> future) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 10000));
        return future.result();
    }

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
    EXPECT_EQ(seen, (QStringList{"mid", "old"}));
    deliver("challengeCreated", {{"challenge", challenge("new", "cy", {}, {}, "open", 2, "2027-01-02T11:45:00.000Z")}});
    EXPECT_EQ(seen, (QStringList{"new", "mid", "old"}));
    service->dismiss("mid");
    EXPECT_TRUE(service->isDismissed("mid"));
    EXPECT_EQ(seen, (QStringList{"new", "old"}));
    deliver("challengeUpdated", {{"challenge", challenge("old", "ada", {}, {}, "declined")}});
    EXPECT_EQ(seen, (QStringList{"new"}));
    deliver("challengeCancelled", {{"challengeId", "new"}});
    EXPECT_TRUE(seen.isEmpty());
    // A room state without "mid" forgets its dismissal; one that still has it keeps it.
    deliver("roomState", {{"challenges", QJsonArray{challenge("mid", "bo")}}});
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
    release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return realtime->state() == ConnectionState::Offline; }, 10000));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_FALSE(service->isDismissed("b"));
    EXPECT_TRUE(service->challenge("a").isEmpty());
}

TEST_F(ChallengeServiceTest, ListReplacesAndClearsDismissalsAndAnAcceptanceThatStartsASessionAutoOpensIt) {
    deliver("roomState", {{"challenges", QJsonArray{challenge("a", "ada")}}});
    service->dismiss("a");
    const QJsonArray listed = await(service->list("room-1"));
    EXPECT_EQ(listed.size(), 2);
    EXPECT_FALSE(service->isDismissed("a"));
    EXPECT_EQ(seen, QStringList{"a"});

    service->markPendingAcceptance("a");
    const QJsonObject accepted = await(service->accept("room-1", "a"));
    EXPECT_EQ(accepted.value("sessionId").toString(), "s9");
    EXPECT_TRUE(service->isAutoOpen("s9"));
    EXPECT_FALSE(service->isPendingAcceptance("a"));
    EXPECT_EQ(service->challenge("a").value("status").toString(), "accepted");

    // A session on a challenge this player did not accept is not opened by itself.
    deliver("challengeUpdated", {{"challenge", [] { auto c = challenge("z", "ada", {}, {"bo"}, "accepted"); c["sessionId"] = "s10"; return c; }()}});
    EXPECT_FALSE(service->isAutoOpen("s10"));
}

TEST_F(ChallengeServiceTest, RequestsGoToTheRoomsChallengeAddressesWithTheirBodies) {
    ChallengeDraft draft{"ludo", "standard", {}, 4};
    const QJsonObject made = await(service->create("room-1", draft));
    EXPECT_EQ(made.value("gameId").toString(), "ludo");
    EXPECT_TRUE(seen.contains("new"));
    const QJsonObject body = QJsonDocument::fromJson(http->requests().back().body).object();
    EXPECT_EQ(body, (QJsonObject{{"gameId", "ludo"}, {"variant", "standard"}, {"targetMemberId", QJsonValue::Null}, {"requiredPlayers", 4}}));
    EXPECT_EQ((ChallengeDraft{"chess", "standard:none", "m-4", 2}.toJson().value("targetMemberId").toString()), "m-4");

    auto cancel = service->cancel("room-1", "new");
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancel.isFinished(); }, 10000));
    EXPECT_FALSE(seen.contains("new"));

    auto taken = service->accept("room-1", "x");
    ASSERT_TRUE(QTest::qWaitFor([&] { return taken.isFinished(); }, 10000));
    try {
        taken.waitForFinished();
        ADD_FAILURE() << "a taken seat must fail";
    } catch (const ApiError& e) {
        EXPECT_EQ(e.httpStatus(), 409);
        EXPECT_EQ(e.message(), "Someone just took that seat! Keep an eye out for the next challenge.");
    }
    EXPECT_TRUE(requests.contains("POST /rooms/room-1/challenges/x/accept"));
    EXPECT_TRUE(requests.contains("DELETE /rooms/room-1/challenges/new"));
}

}  // namespace
}  // namespace quorvy::testing
