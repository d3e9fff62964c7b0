// Quiz packs on the program's side against a scripted server and a fake clock: when a pack is
// fetched, kept, merged and trimmed, and that every failure ends in stored questions or none.

#include "online/QuizContentService.h"
#include "online/IdentityStore.h"
#include "online/tests/fake_http_server.h"
#include "online/tests/test_support.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <set>

namespace quorvy::testing {
namespace {

const QByteArray kSession =
    R"({"accessToken":"qa_1","refreshToken":"qr_2","expiresIn":900,
        "account":{"id":"u_1","email":"sam@example.com","displayName":"Sam","avatarKey":"fox","authProviders":["password"]}})";

// In milliseconds, like the test clock. The 64-bit type matters: 60 days is 5,184,000,000 ms, more
// than a 32-bit integer holds.
constexpr qint64 kDay = 24LL * 3600 * 1000;

// The prompt is built from the id and the choices are the same throughout, so two questions have
// different prompts exactly when their ids differ.
QByteArray packAnswer(double revision, const QStringList& ids)
{
    QJsonArray questions;
    for (const QString& id : ids) {
        questions.append(QJsonObject{{"questionId", id}, {"prompt", "Prompt " + id},
                                     {"choices", QJsonArray{"right", "w1", "w2", "w3"}}, {"answer", "right"}});
    }
    return QJsonDocument(QJsonObject{{"revision", revision}, {"questions", questions}}).toJson();
}

// The range is half open: ids(3, 9) gives the six ids q3 to q8.
QStringList ids(int from, int to)
{
    QStringList out;
    for (int i = from; i < to; ++i) out << QStringLiteral("q%1").arg(i);
    return out;
}

// The service reads the clock and the online flag through lambdas that capture this fixture, so a
// test moves time or cuts the connection by changing a member between two calls.
class QuizContentTest : public ::testing::Test {
protected:
    std::shared_ptr<MessageService> messages = std::make_shared<MessageService>(true);
    std::shared_ptr<DatabaseService> db = std::make_shared<DatabaseService>(messages);
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
    qint64 now = 1'800'000'000'000;
    bool online = true;
    std::shared_ptr<AjaxService> ajax;
    std::shared_ptr<AuthService> auth;

    /// A service on the server, signed in when asked.
    std::unique_ptr<QuizContentService> service(const FakeHttpServer& server, bool signedIn)
    {
        ajax = std::make_shared<AjaxService>(messages, server.baseUrl());
        auth = std::make_shared<AuthService>(ajax, db, secrets);
        if (signedIn) {
            // The refresh token is stored before silentRefresh runs, so there is one to exchange.
            // The scripted answer then supplies the access token qa_1.
            IdentityStore(db, secrets).merge(IdentityChanges().withRefreshToken(QStringLiteral("qr_1")));
            auto f = auth->silentRefresh();
            EXPECT_TRUE(waitFor(f));
            EXPECT_TRUE(auth->isAuthenticated());
        }
        auto s = std::make_unique<QuizContentService>(ajax, auth, db);
        s->setClock([this] { return now; });
        s->setRandom(seededRandom(7));
        s->setOnlineCheck([this] { return online; });
        return s;
    }

    /// Asks for questions and waits for the answer.
    std::vector<quiz::QuizQuestion> ask(QuizContentService& s, int count, const std::string& category = "science")
    {
        // The optional tells "not answered yet" from "answered with no questions", which several
        // tests expect as a proper result.
        std::optional<std::vector<quiz::QuizQuestion>> got;
        s.getQuestions({"gk-quiz", category, "easy", count}, [&](std::vector<quiz::QuizQuestion> q) { got = std::move(q); },
                       [](std::string) { ADD_FAILURE() << "packs never fail towards the quiz"; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 5000));
        return got.value_or(std::vector<quiz::QuizQuestion>{});
    }

    // Matches the start of the path because the query string follows it. The sign-in refresh goes
    // to another path and is not counted.
    static int packRequests(const FakeHttpServer& server)
    {
        int n = 0;
        for (const auto& r : server.requests()) n += r.path.startsWith("/quiz/pack") ? 1 : 0;
        return n;
    }
};

// Wraps a pack handler with the sign-in answer. The handlers passed in capture test variables by
// reference, so assigning a new status or body changes the next response without restarting the
// server.
FakeHttpServer::Handler serving(std::function<FakeResponse(const FakeRequest&)> packs)
{
    return [packs](const FakeRequest& r) {
        if (r.path == "/auth/refresh") return FakeResponse{200, kSession};
        if (r.path.startsWith("/quiz/pack")) return packs(r);
        return FakeResponse{404, {}};
    };
}

TEST_F(QuizContentTest, FreshnessDecidesBetweenFetchingFirstUsingStoredAndRefreshingBehind)
{
    int status = 200;
    FakeHttpServer server(serving([&](const FakeRequest&) { return FakeResponse{status, packAnswer(1, ids(0, 70))}; }));
    auto s = service(server, true);

    // Missing: fetched before the round, cut to the count, each question once.
    auto first = ask(*s, 10);
    EXPECT_EQ(first.size(), 10u);
    EXPECT_EQ(packRequests(server), 1);
    std::set<std::string> prompts;
    for (const auto& q : first) prompts.insert(q.prompt);
    EXPECT_EQ(prompts.size(), 10u);
    ASSERT_TRUE(s->storedPack("gk-quiz#science#easy").has_value());
    // The whole answer of 70 is stored although the round took 10; later rounds draw on the rest.
    EXPECT_EQ(s->storedPack("gk-quiz#science#easy")->questions.size(), 70u);

    // Fresh: served at once from the table, and refreshed behind the round.
    now += 3 * kDay;
    // The count alone cannot show when the request went out, so the next line waits until the
    // stored pack carries the new clock value.
    EXPECT_EQ(ask(*s, 20).size(), 20u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->storedPack("gk-quiz#science#easy")->fetchedAt == now; }, 5000));
    EXPECT_EQ(packRequests(server), 2);

    // Stale and the server down: the stale pack after the failed fetch.
    now += 8 * kDay;
    // The body still holds valid questions, so the status alone makes this fetch fail. The request
    // count rising to 3 shows that it was tried before the stored pack was used.
    status = 503;
    EXPECT_EQ(ask(*s, 10).size(), 10u);
    EXPECT_EQ(packRequests(server), 3);

    // Signed out (or offline) with a pack two months old: stored questions, nothing fetched.
    now += 60 * kDay;
    // The account stays signed in, so this step exercises the online check. The last successful
    // fetch was 8 + 60 = 68 days ago.
    online = false;
    EXPECT_EQ(ask(*s, 10).size(), 10u);
    EXPECT_EQ(packRequests(server), 3);
    // And nothing stored at all: nothing to offer, so the quiz takes its own bank.
    EXPECT_TRUE(ask(*s, 10, "history").empty());
    EXPECT_EQ(packRequests(server), 3);
}

TEST_F(QuizContentTest, AFetchAsksForAtLeastSixtyAndOneKeyHasOneRefreshAtATime)
{
    QList<FakeRequest> held;
    FakeHttpServer server(serving([&](const FakeRequest&) { return FakeResponse{200, packAnswer(1, ids(0, 100))}; }));
    auto s = service(server, true);
    // Requests for 10 and 40 are raised to 60, while 80 goes out unchanged. Clearing the cache
    // first makes the fetch precede the answer, so the last request on the server is the one to
    // inspect.
    for (const auto& [asked, sent] : std::vector<std::pair<int, QString>>{{10, "60"}, {40, "60"}, {80, "80"}}) {
        s->clearCache();
        ask(*s, asked);
        const QUrlQuery query(QUrl(QString::fromUtf8(server.requests().last().path)).query());
        EXPECT_EQ(query.queryItemValue("count"), sent) << asked;
        EXPECT_EQ(query.queryItemValue("gameId"), "gk-quiz");
        EXPECT_EQ(server.requests().last().headers.value("authorization"), "Bearer qa_1");
    }

    // Two quiz starts at the same moment for one key make one request, and both get questions.
    s->clearCache();
    const int before = packRequests(server);
    std::optional<std::vector<quiz::QuizQuestion>> a;
    std::optional<std::vector<quiz::QuizQuestion>> b;
    s->getQuestions({"gk-quiz", "science", "easy", 10}, [&](auto q) { a = std::move(q); }, [](std::string) {});
    // Called before the event loop runs again, so the first request is still under way. Both
    // callers are served from its 100 questions, cut to their own counts.
    s->getQuestions({"gk-quiz", "science", "easy", 40}, [&](auto q) { b = std::move(q); }, [](std::string) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return a && b; }, 5000));
    EXPECT_EQ(packRequests(server) - before, 1);
    EXPECT_EQ(a->size(), 10u);
    EXPECT_EQ(b->size(), 40u);
}

TEST_F(QuizContentTest, OneRevisionCollectsALargerPoolAndANewRevisionReplacesIt)
{
    QByteArray answer = packAnswer(4, ids(0, 5));
    FakeHttpServer server(serving([&](const FakeRequest&) { return FakeResponse{200, answer}; }));
    auto s = service(server, true);
    ask(*s, 10);
    // Collects the stored ids as a set, so order does not matter, and gives an empty set when no
    // pack is stored.
    const auto pool = [&] {
        std::set<QString> out;
        const auto pack = s->storedPack("gk-quiz#science#easy");
        if (pack) for (const auto& q : pack->questions) out.insert(q.questionId);
        return out;
    };
    EXPECT_EQ(pool().size(), 5u);
    // Eight days make the pack stale, so ask() returns after the new fetch and the pool can be
    // checked without a further wait.
    now += 8 * kDay;
    answer = packAnswer(4, ids(3, 9));  // overlaps q3, q4
    ask(*s, 10);
    // Same revision, so the packs are joined: q0 to q4 with q3 to q8 gives q0 to q8, nine
    // questions with the overlap counted once.
    EXPECT_EQ(pool().size(), 9u);
    now += 8 * kDay;
    answer = packAnswer(5, ids(20, 22));
    ask(*s, 10);
    EXPECT_EQ(pool(), (std::set<QString>{"q20", "q21"}));
    // An answer without questions leaves the stored pack as it is.
    now += 8 * kDay;
    answer = R"({"revision": 6, "questions": []})";
    // Asked for 10, the service gives the two it has. The higher revision number does not discard
    // them, because no questions came with it.
    EXPECT_EQ(ask(*s, 10).size(), 2u);
    EXPECT_EQ(pool(), (std::set<QString>{"q20", "q21"}));
}

TEST_F(QuizContentTest, TheSixtyFirstPackPushesOutTheOneFetchedLongestAgo)
{
    FakeHttpServer server(serving([&](const FakeRequest&) { return FakeResponse{200, packAnswer(1, ids(0, 3))}; }));
    auto s = service(server, true);
    // Runs one time more than the limit. The clock moves a second per pack, so no two share a
    // fetch time and the oldest is unambiguous.
    for (int i = 0; i <= QuizContentService::kMaxPacks; ++i) {
        now += 1000;
        ask(*s, 1, "category-" + std::to_string(i));
    }
    EXPECT_FALSE(s->storedPack("gk-quiz#category-0#easy").has_value());
    EXPECT_TRUE(s->storedPack("gk-quiz#category-1#easy").has_value());
    // The index is written out, so this check holds only while kMaxPacks is 60.
    EXPECT_TRUE(s->storedPack("gk-quiz#category-60#easy").has_value());
    EXPECT_EQ(db->connection().scalar(QStringLiteral("SELECT count(*) FROM quizPacks")).toInt(), QuizContentService::kMaxPacks);
}

TEST_F(QuizContentTest, BrokenAnswersAndCorruptRowsNeverReachTheQuiz)
{
    QByteArray answer = "<html>not json</html>";
    FakeHttpServer server(serving([&](const FakeRequest&) { return FakeResponse{200, answer}; }));
    auto s = service(server, true);
    EXPECT_TRUE(ask(*s, 10).empty());
    // Of four entries, the first lacks an id, the second is a number and the third has a choice
    // that is not text. They are dropped one by one, and the well-formed fourth survives.
    answer = R"({"revision": 1, "questions": [{"prompt": "no id"}, 7, {"questionId": "q1", "prompt": "P", "choices": ["a", 3], "answer": "a"},
                                              {"questionId": "q2", "prompt": "Kept", "choices": ["a", "b", "c", "d"], "answer": "a"}]})";
    const auto kept = ask(*s, 10);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].prompt, "Kept");
    // Leaves unclosed JSON in the stored rows. Going offline next keeps a new fetch from replacing
    // it, so the corrupt row itself must yield an empty list.
    db->connection().exec(QStringLiteral("UPDATE quizPacks SET questions = '{broken'"));
    online = false;
    EXPECT_TRUE(ask(*s, 10).empty());
}

}  // namespace
}  // namespace quorvy::testing
