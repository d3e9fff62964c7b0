/*
 * Tests the router against a real AppStore, whose merge() plays the part of start-up and of the
 * profile screens. Store changes reach the router through signals, so a merge can redirect it
 * without any call to navigate. The cases cover guards, history, signals and entry state, and a
 * last test checks that the store signals only real changes, which the signal counts rely on.
 */
#include "app/routing/Router.h"
#include "app/store/AppStore.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace quorvy;

namespace {

QVariantMap profile(int id, const QString& name) {
    return {{"id", id}, {"name", name}, {"avatarKey", "cat"}, {"ageGroup", "kid"}, {"createdAt", 1}};
}

// The store is declared before the router because the router keeps a pointer to it; members are
// destroyed in reverse order, so the store outlives the router.
struct RouterFixture : ::testing::Test {
    AppStore store{false};
    Router router{&store, "/"};
    // Finishes start-up. An invalid QVariant for active, written {} by the callers, means that no
    // profile is chosen.
    void initialise(QVariantList profiles, QVariant active) {
        store.merge({{"initialized", true}, {"profiles", profiles}, {"activeProfile", active}});
    }
};

}  // namespace

TEST_F(RouterFixture, GuardRedirectsReplaceTheEntry) {
    struct Case { QVariantList profiles; QVariant active; QString target; QString lands; };
    const QVariantMap anna = profile(1, "Anna");
    // Without an active profile the target depends on whether any profile exists: /welcome to
    // create the first, /profiles to pick one. The profile guard comes before the game guard.
    const std::vector<Case> cases{
        {{}, {}, "/stats", "/welcome"},
        {{anna}, {}, "/stats", "/profiles"},
        {{anna}, anna, "/stats", "/stats"},
        {{anna}, anna, "/game/not-a-game", "/"},
        {{anna}, anna, "/game/chess", "/game/chess"},
        {{anna}, anna, "/welcome", "/"},
        {{}, {}, "/game/chess", "/welcome"},
    };
    for (const auto& c : cases) {
        AppStore s{false};
        Router r{&s, "/profiles"};
        s.merge({{"initialized", true}, {"profiles", c.profiles}, {"activeProfile", c.active}});
        // Read after the merge, whose signals may already have redirected the start entry.
        // Redirects replace, so the size is 1 here and must be 2 after the navigation.
        const qsizetype before = r.history().size();
        r.navigate(c.target);
        EXPECT_EQ(r.path(), c.lands) << c.target.toStdString();
        EXPECT_EQ(r.history().size(), before + 1) << "the redirect replaced the new entry";
        // For /stats landing on /welcome the history must not contain /stats; otherwise going back
        // would only trigger the same redirect again.
        EXPECT_FALSE(r.history().contains(c.target) && c.lands != c.target) << "the back button must not return there";
    }
}

TEST_F(RouterFixture, WaitsForStartUpBeforeGuarding) {
    // The constructor matches the path but does not guard it. The merge then triggers the
    // redirect, which overwrites the only entry, so the history still has one.
    Router r{&store, "/stats"};
    EXPECT_EQ(r.path(), "/stats");
    initialise({}, {});
    EXPECT_EQ(r.path(), "/welcome");
    EXPECT_EQ(r.history(), QStringList{"/welcome"});
}

TEST_F(RouterFixture, LosingTheActiveProfileLeavesTheShell) {
    const QVariantMap anna = profile(1, "Anna");
    initialise({anna}, anna);
    router.navigate("/game/chess");
    // Anna is still in the list of profiles, so the way out is /profiles and not /welcome.
    store.merge({{"activeProfile", QVariant()}});
    EXPECT_EQ(router.path(), "/profiles");
}

TEST_F(RouterFixture, HistoryBackAndPathSignals) {
    const QVariantMap anna = profile(1, "Anna");
    initialise({anna}, anna);
    // The spies are created after start-up, so signals caused by that merge are not counted.
    QSignalSpy pathSpy(&router, &Router::pathChanged);
    QSignalSpy locationSpy(&router, &Router::locationChanged);
    router.navigate("/game/chess");
    router.navigate("/game/sudoku");
    // Same path with a new query and fragment: locationChanged fires a third time, pathChanged
    // does not.
    router.navigate("/game/sudoku?level=2#top");
    EXPECT_EQ(pathSpy.count(), 2) << "a query or fragment change keeps the scroll position";
    EXPECT_EQ(locationSpy.count(), 3);
    EXPECT_EQ(router.gameId(), "sudoku");
    EXPECT_EQ(router.query(), "level=2");
    EXPECT_TRUE(router.back());
    EXPECT_EQ(router.location(), "/game/sudoku");
    EXPECT_TRUE(router.back());
    // Four entries were on the stack (/, chess, sudoku, sudoku with query), so the third step back
    // reaches the first one and a fourth is refused.
    EXPECT_TRUE(router.back());
    EXPECT_EQ(router.path(), "/");
    EXPECT_FALSE(router.back());
    // Replacing the only entry leaves a history of one, with / gone.
    router.navigate("/stats", true);
    EXPECT_EQ(router.history(), QStringList{"/stats"});
}

TEST_F(RouterFixture, UnknownPathShowsNothing) {
    const QVariantMap anna = profile(1, "Anna");
    initialise({anna}, anna);
    // The guards stop when no route matches, so an unknown path is neither redirected nor
    // rewritten.
    router.navigate("/nowhere");
    EXPECT_EQ(router.routeName(), "");
    EXPECT_EQ(router.path(), "/nowhere");
    router.navigate("/join/ABC123");
    EXPECT_EQ(router.routeName(), "") << "online routes match nothing when online is off";
}

TEST_F(RouterFixture, NavigationStateTravelsWithItsEntryOnly) {
    const QVariantMap anna = profile(1, "Anna");
    initialise({anna}, anna);
    router.navigate("/stats");
    router.navigate("/signin", false, {{"from", "/stats"}});
    EXPECT_EQ(router.state().value("from").toString(), "/stats");
    router.navigate("/verify-email?email=a%40b.io");  // a new entry carries no state of its own
    EXPECT_TRUE(router.state().isEmpty());
    // State is stored in the history entry itself, so removing the top entry brings back the state
    // of the one below.
    ASSERT_TRUE(router.back());
    EXPECT_EQ(router.location(), "/signin");
    EXPECT_EQ(router.state().value("from").toString(), "/stats");
    router.navigate("/", true);  // replacing drops the old entry's state too
    EXPECT_TRUE(router.state().isEmpty());
}

TEST(AppStore, SignalsOnlyRealChanges) {
    AppStore store{false};
    EXPECT_EQ(store.authStatus(), "anonymous");
    EXPECT_EQ(AppStore{true}.authStatus(), "unknown");
    EXPECT_EQ(store.theme(), "light");
    EXPECT_TRUE(store.soundEnabled());
    QSignalSpy theme(&store, &AppStore::themeChanged);
    QSignalSpy active(&store, &AppStore::activeProfileChanged);
    // Merging values equal to the current ones, an unset profile included, must stay silent.
    store.merge({{"theme", "light"}, {"activeProfile", QVariant()}});
    EXPECT_EQ(theme.count(), 0);
    EXPECT_EQ(active.count(), 0);
    store.merge({{"theme", "dark"}, {"activeProfile", QVariantMap{{"id", 1}}}});
    EXPECT_EQ(theme.count(), 1);
    EXPECT_EQ(active.count(), 1);
    // A newly built map with the same content counts as unchanged: profiles are compared by value,
    // so writing the same profile again does not make the router check its guards.
    store.merge({{"activeProfile", QVariantMap{{"id", 1}}}});
    EXPECT_EQ(active.count(), 1);
    EXPECT_TRUE(store.hasActiveProfile());
}
