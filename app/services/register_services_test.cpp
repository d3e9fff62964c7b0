#include "app/container/service_container.h"
#include "app/services/MessageService.h"
#include "app/services/register_services.h"
#include "data/ProfileService.h"
#include "data/SettingsService.h"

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
    for (const auto& n : all) EXPECT_TRUE(c.has(n)) << n;
    auto record = c.resolve(all);
    EXPECT_EQ(record.size(), 16u);
    for (const char* shortName : {"$message", "$db", "$settings", "$profile", "$stats", "$audio", "$analytics", "$ajax",
                                  "$auth", "$guest", "$room", "$realtime", "$presence", "$challenge", "$onlineGame",
                                  "$quizContent"})
        EXPECT_TRUE(record.contains(shortName)) << shortName;
    EXPECT_EQ(record.get<MessageService>("$message"), c.get<MessageService>("MessageService"));
    auto byShortLookup = c.resolve({"Settings", "Profile"});
    EXPECT_EQ(byShortLookup.get<SettingsService>("$settings"), record.get<SettingsService>("$settings"));
    EXPECT_EQ(byShortLookup.get<ProfileService>("$profile"), record.get<ProfileService>("$profile"));
}

TEST(Profiles, NamesAreNormalisedAndUniqueIgnoringCase) {
    ServiceContainer c;
    registerServices(c);
    auto profiles = c.get<ProfileService>("ProfileService");
    const Profile anna = profiles->createProfile("  Anna   Lee ", "fox", "kid");
    EXPECT_EQ(anna.name, "Anna Lee");
    EXPECT_THROW(profiles->createProfile("anna lee", "cat", "adult"), DuplicateProfileNameError);
    EXPECT_TRUE(profiles->isNameAvailable("ANNA LEE", anna.id));
    EXPECT_FALSE(profiles->isNameAvailable("ANNA\tLEE"));
    EXPECT_EQ(profiles->findByName(" anna  lee")->id, anna.id);
    EXPECT_EQ(profiles->createProfile("Ben", "owl", "teen").id, anna.id + 1);
}
