/*
 * Runs a table of command lines through parseHostOptions and compares the parsed fields, or the
 * error text and exit code for those that must be refused.
 */
#include "host/HostOptions.h"

#include <gtest/gtest.h>

using namespace quorvy;

TEST(HostOptions, ParsesTheCommandLine) {
    struct Case { QStringList args; bool ok; QString route, file, theme, profile; QSize size; QStringList links; };
    // The first argument of each row is the program name, which the parser skips. Rows that must
    // fail leave the remaining columns empty, since the loop does not look at them.
    const std::vector<Case> cases{
        {{"quorvy"}, true, "", "", "", "", {1280, 900}, {}},
        {{"quorvy", "--screenshot", "/game/chess", "out.png", "--size", "360x640", "--theme", "dark", "--profile", "Maya"},
         true, "/game/chess", "out.png", "dark", "Maya", {360, 640}, {}},
        {{"quorvy", "https://play.example.org/join/ABC"}, true, "", "", "", "", {1280, 900}, {"https://play.example.org/join/ABC"}},
        {{"quorvy", "--screenshot", "/"}, false, {}, {}, {}, {}, {}, {}},
        {{"quorvy", "--size", "big"}, false, {}, {}, {}, {}, {}, {}},
        {{"quorvy", "--theme", "purple"}, false, {}, {}, {}, {}, {}, {}},
        {{"quorvy", "--bogus"}, false, {}, {}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        QString error;
        int code = 0;
        auto o = parseHostOptions(c.args, &error, &code);
        // ASSERT ends the whole test here, because the checks below would otherwise read an empty
        // optional.
        ASSERT_EQ(o.has_value(), c.ok) << c.args.join(' ').toStdString() << ": " << error.toStdString();
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty());
            // The code starts at 0 above, so 2 proves that the parser set it.
            EXPECT_EQ(code, 2);
            continue;
        }
        EXPECT_EQ(o->screenshotRoute, c.route);
        EXPECT_EQ(o->screenshotFile, c.file);
        EXPECT_EQ(o->start.theme, c.theme);
        EXPECT_EQ(o->start.profileName, c.profile);
        EXPECT_EQ(o->size, c.size);
        EXPECT_EQ(o->start.deepLinks, c.links);
        // The screenshot route must also become the start path, or the picture would show another
        // screen.
        if (!c.route.isEmpty()) {
            EXPECT_EQ(o->start.initialPath, c.route);
        }
    }
}
