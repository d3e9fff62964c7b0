// GameSession against a real local store in a temporary folder.

#include "app/core/AppContext.h"
#include "app/store/AppStore.h"
#include "data/stats/GameStatsService.h"
#include "data/stats/StatsQueries.h"
#include "framework/session/GameSession.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvy;

namespace {

// Members are destroyed in reverse order: the session goes first, then the context, and the
// temporary folder last, once its user is gone. The session is also constructed before SetUp
// creates the context, so its constructor cannot connect to this context's store.
struct SessionFixture : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    GameSession session;

    void SetUp() override {
        StartOptions options;
        options.dataDir = dir.path();
        options.profileName = "Maya";
        context = std::make_unique<AppContext>(options);
        context->initApp();
        // Comes after initApp because setGame reads the bests at once, which needs the context and
        // its active profile.
        session.setGame({{"id", "sudoku"}, {"name", "Sudoku"}});
    }
    std::shared_ptr<GameStatsService> stats() { return context->services().get<GameStatsService>("GameStatsService"); }
    qint64 profileId() { return context->appStore()->activeProfile().toMap().value("id").toLongLong(); }
};

}  // namespace

// The steps run in order against one store, so each expectation depends on the earlier rows of the
// same variant. For "time", 40 is stored first, 35 replaces it because lower is better, and 45
// leaves 35 in place.
TEST_F(SessionFixture, SubmitResultBestsAndNewBestFlags) {
    // `best` and `isNew` are the values expected back from submitResult after the step, not
    // inputs.
    struct Step { const char* variant; double score; bool higher; double best; bool isNew; };
    const Step steps[] = {
        {"9x9-easy", 0, true, 0, false},   // first score 0: no new best
        {"9x9-hard", 5, true, 5, true},    // first score 5: new best
        {"9x9-hard", 4, true, 5, false},
        {"9x9-hard", 9, true, 9, true},
        {"time", 40, false, 40, true},
        {"time", 35, false, 35, true},     // lower is better
        {"time", 45, false, 35, false},
    };
    for (const auto& s : steps) {
        session.markStart(s.variant);
        const QVariantMap r = session.submitResult({{"variant", s.variant}, {"score", s.score}, {"higherIsBetter", s.higher}});
        EXPECT_EQ(r.value("best").toDouble(), s.best) << s.variant << " " << s.score;
        EXPECT_EQ(r.value("isNewBest").toBool(), s.isNew) << s.variant << " " << s.score;
        // A failed write also returns isNewBest false, so this check separates "not a new best"
        // from "not stored".
        EXPECT_FALSE(r.contains("error"));
    }
    EXPECT_EQ(session.bestScores().value("9x9-hard").toDouble(), 9);
    const auto plays = stats()->getHistoryForProfile(profileId());
    // Seven steps give seven rows: history keeps the rounds that did not improve a best too.
    ASSERT_EQ(plays.size(), 7u);
    EXPECT_EQ(plays.front().difficulty, "none") << "newest first: the last 'time' row";
    EXPECT_EQ(plays.front().outcome, "complete");
    EXPECT_TRUE(plays.front().isWinner);
    EXPECT_NE(plays[0].sessionId, plays[1].sessionId);
}

TEST_F(SessionFixture, WithoutProfileNothingIsWritten) {
    // Clears the profile after SetUp. submitResult asks the store for the profile at each call, so
    // the change takes effect without setting the game again.
    context->appStore()->merge({{"activeProfile", QVariant()}});
    const QVariantMap r = session.submitResult({{"variant", "9x9-hard"}, {"score", 12}});
    // With nothing stored, the submitted score comes back as the best.
    EXPECT_EQ(r.value("best").toDouble(), 12);
    EXPECT_FALSE(r.value("isNewBest").toBool());
    // Queried by game rather than by profile, so a row written without any profile would show up
    // too.
    EXPECT_TRUE(stats()->getHistoryForGame("sudoku").empty());
}

TEST_F(SessionFixture, SubmitSessionRowsShareOneIdAndOnlyProfileWinnersGetBests) {
    const QVariant me = profileId();
    // Leaves out "outcome", so submitSession has to derive it from winnerIndex. An empty QVariant
    // as id stands for a guest.
    auto person = [](QVariant id, const char* name, double score) {
        return QVariantMap{{"profileId", id}, {"playerName", name}, {"avatarKey", "fox"}, {"score", score}};
    };
    // A guest wins: history for both, no best for anyone.
    session.submitSession({{"variant", "2p"}, {"winnerIndex", 1}, {"timeMs", 1200},
                           {"participants", QVariantList{person(me, "Maya", 0), person(QVariant(), "Sam", 1)}}});
    // A draw: everyone gets draw unless they carry their own outcome.
    QVariantMap own = person(QVariant(), "Sam", 2);
    // Without this entry Sam would get "draw", so the later "Sam:complete" shows that a supplied
    // outcome survives.
    own.insert("outcome", "complete");
    session.submitSession({{"variant", "2p"}, {"timeMs", 900},
                           {"participants", QVariantList{person(me, "Maya", 2), own}}});
    // The profile wins: a best is written.
    session.submitSession({{"variant", "2p"}, {"winnerIndex", 0}, {"timeMs", 800},
                           {"participants", QVariantList{person(me, "Maya", 3), person(QVariant(), "Sam", 0)}}});

    auto plays = stats()->getHistoryForGame("sudoku");
    // Three rounds with two participants each make six rows, grouped under three session ids
    // below.
    ASSERT_EQ(plays.size(), 6u);
    std::map<std::string, int> perSession;
    for (const auto& p : plays) ++perSession[p.sessionId];
    EXPECT_EQ(perSession.size(), 3u);
    for (const auto& [id, n] : perSession) EXPECT_EQ(n, 2) << id;

    // A multiset compares the rows regardless of the order in which the query returns them. The
    // "*" marks isWinner, so "Sam:complete" without it shows that a supplied outcome does not make
    // a winner.
    std::multiset<std::string> outcomes;
    for (const auto& p : plays) outcomes.insert(p.playerName + ":" + p.outcome + (p.isWinner ? "*" : ""));
    EXPECT_EQ(outcomes, (std::multiset<std::string>{"Maya:lose", "Sam:win*", "Maya:draw", "Sam:complete",
                                                     "Maya:win*", "Sam:lose"}));
    // Only the third round was won by a participant with a profile, so its score of 3 is the
    // stored best.
    EXPECT_EQ(stats()->getBestScore(profileId(), "sudoku", "2p"), std::optional<double>(3));
    EXPECT_TRUE(session.bestScores().isEmpty()) << "submitSession leaves the cached bests alone";
}

TEST_F(SessionFixture, SavedGamesRoundTripAndBadTextIsNone) {
    auto s = stats();
    s->saveGameState(profileId(), "sudoku", QJsonObject{{"cells", "123"}});
    // A second save for the same profile and game has to replace the first, so the load below
    // expects 456.
    s->saveGameState(profileId(), "sudoku", QJsonObject{{"cells", "456"}});
    auto loaded = s->loadGameState(profileId(), "sudoku");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->toObject().value("cells").toString(), "456");
    // Writes straight to the table because saveGameState is given a JSON object here and could not
    // produce malformed text.
    context->services().get<DatabaseService>("DatabaseService")->connection()
        .exec("UPDATE gameState SET savedState = '{not json'");
    EXPECT_FALSE(s->loadGameState(profileId(), "sudoku").has_value());
    s->clearGameState(profileId(), "sudoku");
    EXPECT_FALSE(s->loadGameState(profileId(), "sudoku").has_value());
    EXPECT_EQ(StatsQueries().variantsForGame("nothing").size(), 0);
}
