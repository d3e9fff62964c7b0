/*
 * Exercises the real registrations in containers without a data folder, so no database file is
 * involved. The tests check that names resolve to shared instances, that profile names follow one
 * comparison rule, and that configured addresses reach the services using them. Each test builds
 * its own container, which keeps profiles made in one test out of the others.
 */
#include "app/container/service_container.h"
#include "app/services/MessageService.h"
#include "app/services/register_services.h"
#include "online/IssueReportService.h"
#include "data/ProfileService.h"
#include "data/SettingsService.h"
#include "online/OnlineServices.h"

#include <gtest/gtest.h>

using namespace quorvy;

TEST(RegisteredServices, SixteenSingletonsResolveWithSharedDependencies) {
    ServiceContainer c;
    registerServices(c);
    registerServices(c);  // a second call does nothing
    int count = 0;
    const char* const* names = serviceNames(&count);
    ASSERT_EQ(count, 16);
    std::vector<std::string> all(names, names + count);
    // Checking one name at a time makes a failure say which registration is missing, before the
    // whole list is resolved at once.
    for (const auto& n : all) EXPECT_TRUE(c.has(n)) << n;
    auto record = c.resolve(all);
    EXPECT_EQ(record.size(), 16u);
    for (const char* shortName : {"$message", "$db", "$settings", "$profile", "$stats", "$audio", "$analytics", "$ajax",
                                  "$auth", "$guest", "$room", "$realtime", "$presence", "$challenge", "$onlineGame",
                                  "$quizContent"})
        EXPECT_TRUE(record.contains(shortName)) << shortName;
    // Equal pointers show that the record and a direct lookup hand out the same instance, not two
    // equal ones.
    EXPECT_EQ(record.get<MessageService>("$message"), c.get<MessageService>("MessageService"));
    // Resolving also accepts names without the "Service" ending; the results are still filed under
    // the "$" names.
    auto byShortLookup = c.resolve({"Settings", "Profile"});
    EXPECT_EQ(byShortLookup.get<SettingsService>("$settings"), record.get<SettingsService>("$settings"));
    EXPECT_EQ(byShortLookup.get<ProfileService>("$profile"), record.get<ProfileService>("$profile"));
}

TEST(Profiles, NamesAreNormalisedAndUniqueIgnoringCase) {
    ServiceContainer c;
    registerServices(c);
    auto profiles = c.get<ProfileService>("ProfileService");
    // Outer blanks go and inner runs shrink to one space, while the letter case is kept for
    // display.
    const Profile anna = profiles->createProfile("  Anna   Lee ", "fox", "kid");
    EXPECT_EQ(anna.name, "Anna Lee");
    EXPECT_THROW(profiles->createProfile("anna lee", "cat", "adult"), DuplicateProfileNameError);
    // Passing the profile's own id leaves it out of the comparison, so a profile may change just
    // the case of its name.
    EXPECT_TRUE(profiles->isNameAvailable("ANNA LEE", anna.id));
    // A tab counts as a blank like any other, so this is the same name as "Anna Lee".
    EXPECT_FALSE(profiles->isNameAvailable("ANNA\tLEE"));
    EXPECT_EQ(profiles->findByName(" anna  lee")->id, anna.id);
    // The rejected duplicate used up no id: the next profile gets the one right after Anna's.
    EXPECT_EQ(profiles->createProfile("Ben", "owl", "teen").id, anna.id + 1);
}

TEST(RegisteredServices, OnlineServicesTakeTheirAddressesFromTheBuildSettings) {
    ServiceContainer c;
    AppConfig config;
    config.apiBaseUrl = "https://api.example";
    config.realtimeBaseUrl = "wss://live.example/realtime";
    config.shareBaseUrl = "https://play.example";
    config.onlineEnabled = true;
    registerServices(c, {}, config);
    auto realtime = c.get<RealtimeService>("RealtimeService");
    ASSERT_TRUE(realtime);
    EXPECT_EQ(realtime->realtimeBaseUrl(), "wss://live.example/realtime");
    ASSERT_TRUE(c.get<RoomService>("RoomService"));
    EXPECT_EQ(c.get<RoomService>("RoomService")->shareLink("ABC123"), "https://play.example/join/ABC123");
    EXPECT_TRUE(c.get<PresenceService>("PresenceService"));
    {
        // Issue reports name the room whose channel is held, in the channel's own state.
        auto holding = realtime->acquire("room-7");
        // The snapshot comes from the probe that was set when this container made its
        // RealtimeService, so the service has to be resolved first.
        const RealtimeSnapshot snapshot = IssueReportService::realtimeSnapshot();
        EXPECT_EQ(snapshot.roomId, "room-7");
        EXPECT_EQ(snapshot.connectionState, realtime->stateName());
        holding();
    }
    // Signed out, with no realtime address: acquiring leaves the channel offline.
    ServiceContainer local;
    // An explicit empty configuration is passed because leaving the argument out would use the
    // build's own settings.
    registerServices(local, {}, AppConfig{});
    auto closed = local.get<RealtimeService>("RealtimeService");
    auto release = closed->acquire("room-1");
    EXPECT_EQ(closed->state(), ConnectionState::Offline);
    release();
}
