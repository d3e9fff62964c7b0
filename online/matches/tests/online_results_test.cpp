// The stats screen's online rows: results as history rows, merging, and room leaderboard rows.

#include "online/matches/online_results.h"

#include <gtest/gtest.h>

#include <QJsonObject>

namespace quorvy::testing {
namespace {

// Builds one result in the JSON form that historyRows reads. The session id, time and players vary
// by test, while room, game, variant and the 61000 ms stay fixed so the expectations can name
// them.
QJsonObject result(const QString& session, const QString& at, QJsonArray participants) {
    return {{"sessionId", session}, {"roomId", "r1"}, {"gameId", "chess"}, {"variant", "standard:blitz-5-0"},
            {"playedAt", at}, {"timeMs", 61000}, {"participants", participants}};
}
// The display name is the user id in capitals, so "u1" plays as "U1". A row's playerName therefore
// shows which participant it was taken from.
QJsonObject participant(const QString& user, const QString& outcome, bool winner, int score = 0) {
    return {{"userId", user}, {"displayName", user.toUpper()}, {"avatarKey", "fox"}, {"score", score},
            {"outcome", outcome}, {"isWinner", winner}};
}

TEST(OnlineResults, EachResultBecomesTheAccountsHistoryRowWithItsOutcome) {
    struct Case {
        QString participantOutcome;
        QString outcome;
    };
    // "loss" is renamed to "lose", and both "abandoned" and the unknown word "odd" fall back to
    // "complete", so an outcome the mapping does not list still gives a row.
    const Case cases[] = {{"win", "win"}, {"loss", "lose"}, {"draw", "draw"}, {"abandoned", "complete"}, {"odd", "complete"}};
    for (const Case& c : cases) {
        // The second player has another name and a score of 0, so a row built from the wrong
        // participant fails on "U2" or 0 even in the case where both players lost.
        const QJsonArray results{result("s1", "2027-01-02T10:00:00.000Z", {participant("u1", c.participantOutcome, c.outcome == "win", 3),
                                                                          participant("u2", "loss", false)})};
        const QVariantList rows = onlineresults::historyRows(results, "u1");
        ASSERT_EQ(rows.size(), 1);
        const QVariantMap r = rows[0].toMap();
        EXPECT_EQ(r.value("outcome").toString(), c.outcome) << c.participantOutcome.toStdString();
        EXPECT_EQ(r.value("id").toString(), "online-s1");
        EXPECT_TRUE(r.value("online").toBool());
        EXPECT_TRUE(r.value("profileId").isNull());
        EXPECT_EQ(r.value("playerName").toString(), "U1");
        EXPECT_EQ(r.value("score").toInt(), 3);
        EXPECT_EQ(r.value("variant").toString(), "standard:blitz-5-0");
        EXPECT_EQ(r.value("difficulty").toString(), "none");
        EXPECT_EQ(r.value("timeMs").toInt(), 61000);
        // The ISO time becomes milliseconds since 1970 in UTC: 1798848000 s for 2027-01-02 plus
        // 36000 s for ten o'clock, times 1000.
        EXPECT_EQ(r.value("playedAt").toLongLong(), 1798884000000LL);
    }
    // Without the account among the players, or without a time, a result is dropped.
    EXPECT_TRUE(onlineresults::historyRows({result("s", "2027-01-02T10:00:00Z", {participant("u2", "win", true)})}, "u1").isEmpty());
    EXPECT_TRUE(onlineresults::historyRows({result("s", "yesterday", {participant("u1", "win", true)})}, "u1").isEmpty());
    // An empty account id must match nobody, even though a participant with an empty userId would
    // compare equal to it.
    EXPECT_TRUE(onlineresults::historyRows({result("s", "2027-01-02T10:00:00Z", {participant("", "win", true)})}, "").isEmpty());
}

TEST(OnlineResults, VariantKeysReadAsTheGamesOwnNamesForTheirChoices) {
    struct Case {
        const char* gameId;
        const char* variant;
        const char* label;
    };
    // For chess, the part after the colon selects the label, and a missing or unknown one reads
    // "No timer". For memory-match both parts show, joined by a middle dot. An empty variant gives
    // an empty label.
    const Case cases[] = {
        {"chess", "standard:blitz-5-0", "5 + 0"},
        {"chess", "standard:classical-90-30", "90 + 30"},
        {"chess", "standard:per-move-10", "10s / move"},
        {"chess", "standard", "No timer"},
        {"chess", "standard:gone-7-7", "No timer"},  // a control this build does not know
        {"memory-match", "6x6:flags", "6 × 6 · Flags"},
        {"memory-match", "4x4:animals", "4 × 4 · Animals"},
        {"tic-tac-toe", "classic", "Classic"},
        {"ludo", "classic", "Classic"},
        {"connect-four", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(onlineresults::variantLabel(c.gameId, c.variant).toStdString(), c.label) << c.gameId << " " << c.variant;
    // Checks that historyRows puts the same label on its rows, so callers need not look it up
    // themselves.
    const QJsonArray results{result("s1", "2027-01-02T10:00:00Z", {participant("u1", "win", true)})};
    EXPECT_EQ(onlineresults::historyRows(results, "u1").value(0).toMap().value("variantLabel").toString(), "5 + 0");
}

TEST(OnlineResults, LocalAndOnlineRowsMergeNewestFirst) {
    const QVariantList local{QVariantMap{{"id", "a"}, {"playedAt", 300}}, QVariantMap{{"id", "b"}, {"playedAt", 100}}};
    // The online rows are deliberately out of order, 200 before 400, so walking two lists as if
    // both were sorted would fail. Rows b and z tie at 100, and the local one must come first.
    const QVariantList online{QVariantMap{{"id", "x"}, {"playedAt", 200}}, QVariantMap{{"id", "y"}, {"playedAt", 400}},
                              QVariantMap{{"id", "z"}, {"playedAt", 100}}};
    QStringList ids;
    for (const auto& r : onlineresults::mergeHistory(local, online)) ids << r.toMap().value("id").toString();
    EXPECT_EQ(ids, (QStringList{"y", "a", "x", "b", "z"}));
}

TEST(OnlineResults, LeaderboardRowsRankMarkTheAccountAndRoundTheWinRate) {
    // The entries are not sorted by win rate: Ivy has the highest and comes last. Ranks must
    // follow the given order, 1 to 4, without sorting again.
    const QJsonArray entries{
        QJsonObject{{"userId", "u2"}, {"displayName", "Mia"}, {"avatarKey", "owl"}, {"plays", 3}, {"wins", 2}, {"winRate", 2.0 / 3}},
        QJsonObject{{"userId", "u1"}, {"displayName", "Sam"}, {"plays", 8}, {"wins", 1}, {"winRate", 0.125}},
        QJsonObject{{"userId", "u3"}, {"displayName", "Leo"}, {"plays", 2}, {"wins", 0}, {"winRate", 0}},
        QJsonObject{{"userId", "u4"}, {"displayName", "Ivy"}, {"plays", 200}, {"wins", 199}, {"winRate", 0.995}}};
    const QVariantList rows = onlineresults::leaderboardRows(entries, "u1");
    ASSERT_EQ(rows.size(), 4);
    // Halves round up: 0.125 is 12.5 and shows as 13%, and 0.995 shows as 100%. Two thirds gives
    // 67%.
    const QStringList rates{"67%", "13%", "0%", "100%"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].toMap().value("rank").toInt(), i + 1);
        EXPECT_EQ(rows[i].toMap().value("winRate").toString(), rates[i]);
        EXPECT_EQ(rows[i].toMap().value("mine").toBool(), i == 1);
    }
    // Sam's entry has no avatarKey, so the row falls back to "cat".
    EXPECT_EQ(rows[1].toMap().value("avatarKey").toString(), "cat");
}

TEST(OnlineResults, TheRoomChooserListsTheFiveOnlineGamesInCatalogueOrder) {
    const QStringList games = onlineresults::onlineGamesInCatalogueOrder();
    // The size together with the five distinct names pins the exact set. Of the order, the first
    // place is what is checked.
    EXPECT_EQ(games.size(), 5);
    EXPECT_EQ(games.first(), "memory-match");
    for (const char* id : {"tic-tac-toe", "connect-four", "ludo", "chess"}) EXPECT_TRUE(games.contains(id)) << id;
}

}  // namespace
}  // namespace quorvy::testing
