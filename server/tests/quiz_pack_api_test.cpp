// Quiz packs: signed-in players get a random selection of a pack; the packs come from the
// server's pack file and only a newer revision replaces a stored one.

#include "server/quiz/quiz_packs.h"
#include "server/storage/migrations.h"
#include "server/tests/api_fixture.h"

#include <fstream>
#include <set>

namespace quorvy::server::testing {
namespace {

using QuizPackApiTest = ApiFixture;

// Joins the values as they are, without URL encoding, so a test can pass text that is already
// escaped or not valid. An empty count leaves the parameter out, which is how the server's default
// is tested.
std::string query(const std::string& gameId, const std::string& category, const std::string& difficulty,
                  const std::string& count = "")
{
    std::string q = "/quiz/pack?gameId=" + gameId + "&category=" + category + "&difficulty=" + difficulty;
    return count.empty() ? q : q + "&count=" + count;
}

// A pack file with one valid pack: packFile(2, 250) has revision 2 and the ids q0 to q249. Each
// question has four different choices with the answer among them, so tests can spoil single
// fields.
nlohmann::json packFile(int revision, int questions, const std::string& prefix = "q")
{
    // Starts as an array so that zero questions would give [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < questions; ++i) {
        list.push_back({{"questionId", prefix + std::to_string(i)}, {"prompt", "Question " + std::to_string(i)},
                        {"choices", {"right", "w1", "w2", "w3"}}, {"answer", "right"}});
    }
    return {{"packs", {{{"gameId", "gk-quiz"}, {"category", "science"}, {"difficulty", "easy"}, {"revision", revision},
                        {"questions", list}}}}};
}

TEST_F(QuizPackApiTest, SignedInPlayersGetAShuffledSelectionOfTheBuiltInPacks)
{
    const std::string token = signedInAccount("sam@example.com")["accessToken"];
    const Answer a = call("GET", query("gk-quiz", "science", "easy", "5"), nullptr, token);
    ASSERT_EQ(a.status, 200) << a.body.dump();
    EXPECT_EQ(a.body["revision"], 1);
    ASSERT_EQ(a.body["questions"].size(), 5u);
    // A set drops repeated ids, so a size of 5 below means that no question was picked twice.
    std::set<std::string> ids;
    for (const auto& q : a.body["questions"]) {
        ids.insert(q["questionId"].get<std::string>());
        EXPECT_FALSE(q["prompt"].get<std::string>().empty());
        EXPECT_EQ(q["choices"].size(), 4u);
        EXPECT_NE(std::find(q["choices"].begin(), q["choices"].end(), q["answer"]), q["choices"].end());
    }
    EXPECT_EQ(ids.size(), 5u);

    // Every pack the games ask for is there: flags carry their flag, emoji puzzles their emoji.
    for (const auto& [game, category, difficulty] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"gk-quiz", "world-culture", "hard"}, {"flags-quiz", "asia", "flags"}, {"flags-quiz", "africa-oceania", "capitals"},
             {"emoji-puzzle", "puzzles", "medium"}}) {
        // A pack may hold fewer than the 60 questions asked for; the request still succeeds, and
        // 10 is the least accepted here.
        const Answer p = call("GET", query(game, category, difficulty, "60"), nullptr, token);
        ASSERT_EQ(p.status, 200) << game << " " << category << " " << difficulty;
        EXPECT_GE(p.body["questions"].size(), 10u);
        if (difficulty == "flags" || game == "emoji-puzzle") {
            EXPECT_TRUE(p.body["questions"][0].contains("display"));
        }
    }
}

TEST_F(QuizPackApiTest, RequestsAreCheckedAndNeedAnAccount)
{
    // The same query that succeeds with a token below, so the 401 can only come from the missing
    // account.
    EXPECT_EQ(call("GET", query("gk-quiz", "science", "easy")).status, 401);
    const std::string token = signedInAccount("sam@example.com")["accessToken"];
    struct Case {
        std::string path;
        int status;
    };
    // Well-formed values that match no pack give 404; missing, empty, wrongly spelled or overlong
    // ones give 400. The last count does not fit in 32 bits and must be refused like "ten",
    // neither wrapped nor capped.
    for (const Case& c : std::vector<Case>{{query("gk-quiz", "science", "easy"), 200},
                                           {query("gk-quiz", "science", "impossible"), 404},
                                           {query("chess", "science", "easy"), 404},
                                           {"/quiz/pack?category=science&difficulty=easy", 400},
                                           {query("gk-quiz", "", "easy"), 400},
                                           {query("GK-QUIZ", "science", "easy"), 400},
                                           {query("gk-quiz", "sci%27%3B--", "easy"), 400},
                                           {query("gk-quiz", std::string(60, 'a'), "easy"), 400},
                                           {query("gk-quiz", "science", "easy", "0"), 400},
                                           {query("gk-quiz", "science", "easy", "-3"), 400},
                                           {query("gk-quiz", "science", "easy", "ten"), 400},
                                           {query("gk-quiz", "science", "easy", "99999999999"), 400}}) {
        const Answer a = call("GET", c.path, nullptr, token);
        EXPECT_EQ(a.status, c.status) << c.path << " " << a.body.dump();
        if (a.status >= 400) {
            EXPECT_FALSE(a.message().empty()) << c.path;
        }
    }
}

TEST(QuizPackSeedTest, OnlyANewerRevisionReplacesAPackAndBadQuestionsAreLeftOut)
{
    TempDir dir;
    const auto database = openFreshDatabase(dir.path(), 2);
    Database& db = *database;
    migrate(db, serverMigrations(), 1);
    // Reads the pack's revision and its number of stored questions. The row is used without a
    // check, so call this only after a seed has stored the pack.
    const auto stored = [&] {
        std::pair<std::int64_t, std::size_t> out;
        db.read([&](Connection& c) {
            const auto row = c.queryOne("SELECT revision, questions FROM quiz_packs WHERE pack_key = 'gk-quiz#science#easy'");
            out = {row->integer(0), nlohmann::json::parse(row->text(1)).size()};
        });
        return out;
    };
    // The return value counts the packs written: 1 for this new pack, 0 below when the stored one
    // is kept.
    EXPECT_EQ(seedQuizPacks(db, packFile(2, 250).dump(), 1), 1);
    EXPECT_EQ(stored(), (std::pair<std::int64_t, std::size_t>{2, 250}));
    EXPECT_EQ(seedQuizPacks(db, packFile(2, 10).dump(), 2), 0);  // same revision: kept
    EXPECT_EQ(seedQuizPacks(db, packFile(1, 10).dump(), 3), 0);  // older: kept
    // Four questions, of which the next lines spoil three: an answer that is no choice, a repeated
    // choice and a repeated id. Only q0 is left, hence {3, 1} below: the pack is still stored,
    // without its bad questions.
    nlohmann::json newer = packFile(3, 4);
    auto& list = newer["packs"][0]["questions"];
    list[1]["answer"] = "not a choice";
    list[2]["choices"] = {"right", "right", "w", "x"};
    list[3]["questionId"] = "q0";  // the same id twice
    EXPECT_EQ(seedQuizPacks(db, newer.dump(), 4), 1);
    EXPECT_EQ(stored(), (std::pair<std::int64_t, std::size_t>{3, 1}));
    // A file that cannot be read as packs at all throws, unlike a single bad question, which is
    // just left out.
    EXPECT_THROW(seedQuizPacks(db, "not json", 5), DatabaseError);
    EXPECT_THROW(seedQuizPacks(db, R"({"packs": 3})", 5), DatabaseError);
}

TEST_F(QuizPackApiTest, AnOperatorsPackFileIsServedAndCountIsCapped)
{
    const std::string file = dir.file("packs.json");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // application is built.
    std::ofstream(file) << packFile(7, 250).dump();
    Config config;
    config.dataDir = dir.file("own");
    config.quizPackFile = file;
    // Must come before the Application is built from this config.
    useFreshDatabase(config);
    ApplicationParts parts;
    // A plain pointer to the fixture's clock, so the new application follows the same time as the
    // test.
    parts.clock = &clock;
    parts.passwordCost = PasswordCost::minimum();
    auto catcher = std::make_unique<MailCatcher>();
    // Taken before the move below, which empties catcher.
    MailCatcher* ownMail = catcher.get();
    parts.mailSender = std::move(catcher);
    app = std::make_unique<Application>(config, std::move(parts));
    // The fixture's mail pointer has to follow the new application, or the sign-in below would
    // look for its mail in the old catcher.
    mail = ownMail;
    const std::string token = signedInAccount("kim@example.com")["accessToken"];
    const Answer capped = call("GET", query("gk-quiz", "science", "easy", "1000"), nullptr, token);
    ASSERT_EQ(capped.status, 200) << capped.body.dump();
    EXPECT_EQ(capped.body["revision"], 7);
    // The pack holds 250 and 1000 are asked for, so the limit decides. A count that is too high is
    // lowered, not refused.
    EXPECT_EQ(capped.body["questions"].size(), static_cast<std::size_t>(kMaxQuizPackCount));
    // Without a count the server picks 60, although the pack has more.
    EXPECT_EQ(call("GET", query("gk-quiz", "science", "easy"), nullptr, token).body["questions"].size(), 60u);
    // An operator's file takes the place of the built-in packs.
    EXPECT_EQ(call("GET", query("flags-quiz", "asia", "flags"), nullptr, token).status, 404);
}

}  // namespace
}  // namespace quorvy::server::testing
