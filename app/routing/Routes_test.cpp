/*
 * Checks the route table through matchRoute, with online routes both available and not, and the
 * splitting and rejoining of targets by Location. Everything tested is a pure function, so the
 * cases are independent of each other.
 */
#include "app/routing/Routes.h"

#include <gtest/gtest.h>

using namespace quorvy;

TEST(Routes, MatchesTheTableWithOnlineRoutesOnlyWhenOnline) {
    // An empty name marks a path that must match nothing; needsProfile is not checked for such
    // rows.
    struct Case { const char* path; bool online; const char* name; bool needsProfile; };
    const Case cases[] = {
        {"/", false, "home", true},
        {"/stats", false, "stats", true},
        {"/welcome", false, "welcome", false},
        {"/profiles", false, "profiles", false},
        {"/game/chess", false, "game", true},
        {"/game/unknown-id", false, "game", true},  // the game host decides, not the table
        {"/join/ABC123", false, "", false},
        {"/signin", false, "", false},
        {"/rooms/42", false, "", false},
        {"/join/ABC123", true, "join", false},
        {"/signin", true, "signin", false},
        {"/rooms", true, "rooms", true},
        {"/rooms/42", true, "room", true},
        {"/nowhere", true, "", false},
        {"/game", false, "", false},
        {"/game/chess/extra", false, "", false},
    };
    for (const auto& c : cases) {
        auto m = matchRoute(QString::fromLatin1(c.path), c.online);
        if (*c.name == '\0') {
            EXPECT_FALSE(m.has_value()) << c.path << " online=" << c.online;
            continue;
        }
        // Must be an ASSERT, because the lines below dereference the optional. A failure ends the
        // whole test, so later rows are not tried.
        ASSERT_TRUE(m.has_value()) << c.path;
        EXPECT_EQ(m->name, QString::fromLatin1(c.name)) << c.path;
        EXPECT_EQ(m->needsProfile, c.needsProfile) << c.path;
    }
    EXPECT_EQ(matchRoute("/game/tic-tac-toe", false)->params.value("gameId").toString(), "tic-tac-toe");
    // The encoded space shows that parameters arrive decoded.
    EXPECT_EQ(matchRoute("/join/AB%20C", true)->params.value("roomCode").toString(), "AB C");
}

TEST(Routes, LocationSplitsPathQueryAndFragment) {
    const Location l = Location::parse("/join/ABC123?x=1#y");
    EXPECT_EQ(l.path, "/join/ABC123");
    EXPECT_EQ(l.query, "x=1");
    EXPECT_EQ(l.fragment, "y");
    EXPECT_EQ(l.toString(), "/join/ABC123?x=1#y");
    // A target without a path, whether empty or just a query, means the home path.
    EXPECT_EQ(Location::parse("").path, "/");
    EXPECT_EQ(Location::parse("?a=b").path, "/");
}
