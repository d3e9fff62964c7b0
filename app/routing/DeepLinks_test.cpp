/*
 * Tests the way of a link from the host to the screen: deepLinkPath checks a URL and reduces it to
 * an in-app path, and DeepLinkHandler passes such paths from the bridge to the router. The bridge
 * answers commands later, through the event loop, so the tests wait for those answers, while
 * emitted events take effect within the call. The last test checks which commands the bridge
 * accepts.
 */
#include "app/routing/DeepLinks.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "host/NativeBridge.h"
#include "tests/support/wait_checks.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvy;

namespace {

// Collects Qt log messages for as long as it lives and then restores the earlier handler. The list
// is static because the handler is a plain function, so each new capture empties it first and two
// captures must not overlap.
struct LogCapture {
    static inline QStringList lines;
    static void handler(QtMsgType, const QMessageLogContext&, const QString& msg) { lines << msg; }
    QtMessageHandler previous;
    LogCapture() { lines.clear(); previous = qInstallMessageHandler(handler); }
    ~LogCapture() { qInstallMessageHandler(previous); }
    bool saw(const QString& text) const {
        for (const auto& l : lines)
            if (l.contains(text)) return true;
        return false;
    }
};

}  // namespace

TEST(DeepLinks, MapsUrlsToInAppPaths) {
    struct Case { QString url; QString share; std::optional<QString> path; QString log; };
    // An origin is scheme, host and port together: http instead of https or port 8443 is already a
    // different one. Upper case in the host and a trailing slash on the share URL make no
    // difference. With an empty share URL any origin passes, but a bare path is still no valid
    // URL.
    const std::vector<Case> cases{
        {"https://play.example.org/join/ABC123?x=1#y", "https://play.example.org", "/join/ABC123?x=1#y", ""},
        {"https://PLAY.example.org/join/ABC123", "https://play.example.org/", "/join/ABC123", ""},
        {"https://evil.example.com/join/ABC123", "https://play.example.org",
         std::nullopt, "Deep link: ignoring URL from an unexpected origin"},
        {"http://play.example.org/join/ABC123", "https://play.example.org",
         std::nullopt, "Deep link: ignoring URL from an unexpected origin"},
        {"https://play.example.org:8443/join/A", "https://play.example.org",
         std::nullopt, "Deep link: ignoring URL from an unexpected origin"},
        {"not a url", "https://play.example.org", std::nullopt, "Deep link: received an invalid URL"},
        {"/join/ABC123", "", std::nullopt, "Deep link: received an invalid URL"},
        {"https://anywhere.example/join/X", "", "/join/X", ""},
        {"https://play.example.org/join/X", "::not a url::", std::nullopt, "Deep link: share base URL is not a valid URL"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(deepLinkPath(c.url, c.share), c.path) << c.url.toStdString();
        // An empty log text means the case expects no particular message; it does not check that
        // nothing was logged.
        if (!c.log.isEmpty()) {
            EXPECT_TRUE(log.saw(c.log)) << c.url.toStdString();
        }
    }
    // The unusable entry is skipped and does not end the search.
    EXPECT_EQ(firstDeepLinkPath({"junk", "https://a.example/join/Q"}, ""), QString("/join/Q"));
    EXPECT_EQ(firstDeepLinkPath({}, ""), std::nullopt);
}

TEST(DeepLinks, StartUpLinkIsRoutedAndLaterEventsToo) {
    // This store is never marked as initialized, so the router's guards stay out of the way and
    // /stats is reached without a profile.
    AppStore store{false};
    Router router{&store, "/"};
    NativeBridge bridge({"https://play.example.org/stats"});
    DeepLinkHandler handler(&bridge, &router, "https://play.example.org");
    handler.start();
    EXPECT_EQ(router.path(), "/") << "the answer never arrives inside the call";
    ASSERT_EVENTUALLY_EQ(router.path(), QString("/stats"), 1000);
    // The two entries are the initial / and the pushed /stats.
    EXPECT_EQ(router.history().size(), 2) << "a deep link is a new history entry";
    // The first URL has a foreign origin, so the second one is used. No waiting is needed here, as
    // the event is handled inside emitEvent.
    bridge.emitEvent("deep-link://new-url", QStringList{"https://elsewhere.example/x", "https://play.example.org/welcome"});
    EXPECT_EQ(router.path(), "/welcome");
    handler.cancel();
    bridge.emitEvent("deep-link://new-url", QStringList{"https://play.example.org/stats"});
    EXPECT_EQ(router.path(), "/welcome") << "a cancelled handler ignores later links";
}

TEST(NativeBridge, PermitsOnlyItsCommands) {
    NativeBridge bridge;
    struct Case { QString command; bool ok; QString error; };
    const std::vector<Case> cases{
        {"plugin:google-signin|sign_in", false, "Google Sign-In is only available on Android"},
        {"plugin:google-signin|sign_out", false, "Google Sign-In is only available on Android"},
        {"plugin:deep-link|get_current", true, ""},
        {"plugin:shell|execute", false, NativeBridge::refusedText("plugin:shell|execute")},
        {"plugin:fs|read_file", false, NativeBridge::refusedText("plugin:fs|read_file")},
    };
    for (const auto& c : cases) {
        // Stays empty until the callback runs, which separates no answer yet from an answer that
        // reports failure.
        std::optional<CommandResult> got;
        bridge.invoke(c.command, {{"payload", QVariantMap{{"nonce", "x"}}}}, [&](const CommandResult& r) { got = r; });
        ASSERT_EVENTUALLY(got.has_value(), 1000);
        EXPECT_EQ(got->ok, c.ok) << c.command.toStdString();
        EXPECT_EQ(got->error, c.error) << c.command.toStdString();
    }
    std::optional<CommandResult> current;
    bridge.invoke("plugin:deep-link|get_current", {}, [&](const CommandResult& r) { current = r; });
    ASSERT_EVENTUALLY(current.has_value(), 1000);
    // Having no links is reported as an invalid QVariant and not as an empty list.
    EXPECT_FALSE(current->value.isValid()) << "no start-up links: none";
}
