// The command-line helpers every quorvy-tools command reads its flags with.

#include "tools/tool_registry.h"

#include <gtest/gtest.h>

using namespace quorvy::tools;

TEST(ToolFlags, ValuesDefaultsAndMissingValues) {
    struct Case {
        Args args;
        std::string expected;   // the value of --fen with the fallback "start"
        bool usageError;
    };
    const Case cases[] = {
        {{"--fen", "8/8/8 w", "--depth", "2"}, "8/8/8 w", false},
        {{"--depth", "2"}, "start", false},
        {{}, "start", false},
        {{"--fen"}, "", true},                          // the flag is last
        {{"--fen", "--depth", "2"}, "", true},          // the next word is another flag
        {{"--depth", "2", "--fen"}, "", true},
        {{"--fen", "-1"}, "-1", false},                 // a negative number is a value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        if (c.usageError) {
            EXPECT_THROW(flagValue(c.args, "--fen", "start"), UsageError);
        } else {
            EXPECT_EQ(flagValue(c.args, "--fen", "start"), c.expected);
        }
    }
    EXPECT_TRUE(hasFlag({"--divide"}, "--divide"));
    EXPECT_FALSE(hasFlag({"--depth", "2"}, "--divide"));
}
