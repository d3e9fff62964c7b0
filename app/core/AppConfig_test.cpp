/*
 * Checks the normalisation rules with a table of raw settings, then checks the configuration
 * compiled into the test itself. The table rows go through AppConfig::normalise directly, so they
 * do not depend on the build macros.
 */
#include "app/core/AppConfig.h"

#include <gtest/gtest.h>

using namespace quorvy;

TEST(AppConfig, NormalisesTheBuildSettings) {
    struct Case {
        RawConfig raw;
        QString api, realtime, share;
        bool enabled, available;
    };
    // The "yes" row has an API address but stays off; the row after it is switched on yet
    // unavailable, having no API address. In the localhost row the derived share origin keeps port
    // 8787.
    const std::vector<Case> cases{
        {{}, "", "", "", false, false},
        {{" https://api.example.org/v1// ", "https://rt.example.org/", "", "", "TRUE", ""},
         "https://api.example.org/v1", "wss://rt.example.org", "https://api.example.org", true, true},
        {{"https://api.example.org", "http://rt.example.org", "", "", "yes", "https://play.example.org/"},
         "https://api.example.org", "ws://rt.example.org", "https://play.example.org", false, false},
        {{"", "wss://rt.example.org", "", "", "true", ""}, "", "wss://rt.example.org", "", true, false},
        {{"http://localhost:8787", "ftp://odd", "", "", " true ", ""},
         "http://localhost:8787", "ftp://odd", "http://localhost:8787", true, true},
    };
    for (const auto& c : cases) {
        const AppConfig cfg = AppConfig::normalise(c.raw);
        EXPECT_EQ(cfg.apiBaseUrl, c.api);
        EXPECT_EQ(cfg.realtimeBaseUrl, c.realtime);
        EXPECT_EQ(cfg.shareBaseUrl, c.share);
        EXPECT_EQ(cfg.onlineEnabled, c.enabled) << c.raw.onlineEnabled.toStdString();
        EXPECT_EQ(cfg.onlineAvailable(), c.available);
    }
}

// Holds only while the build settings leave the switch off or the API address empty.
TEST(AppConfig, DefaultBuildIsOffline) {
    EXPECT_FALSE(AppConfig::build().onlineAvailable());
}
