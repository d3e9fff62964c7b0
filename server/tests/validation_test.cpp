// The input rules shared with the client screens, message by message.

#include "server/auth/validation.h"

#include <gtest/gtest.h>

namespace quorvy::server {
namespace {

using Check = std::optional<std::string> (*)(std::string_view);

// One row of the table: check(input) has to give exactly message, where an empty optional means
// the input is accepted. The rule text only labels a failure.
struct Case {
    const char* rule;
    Check check;
    std::string input;
    std::optional<std::string> message;
};

// Compares whole optionals, so a row fails when a message is missing, when one appears for good
// input, and when its wording differs by a single character.
TEST(ValidationTest, MessagesMatchTheScreens)
{
    // Default-constructed, so it holds no message; rows that expect acceptance use it.
    const std::optional<std::string> ok;
    // Limits are tested from both sides where possible: 7 and 8 characters for a password, 24 and
    // 25 for a name, 5, 6 and 7 digits for a code. Name length is taken after trimming, which is
    // why " S " is too short although it has three characters. In "Sa\x07m" the hex escape ends
    // before the m, since m is no hex digit, so the input is S, a, a control character and m. When
    // a rule changes, both its accepted and its rejected neighbours need a look.
    const std::vector<Case> cases = {
        {"email", checkEmail, "", "Email is required"},
        {"email", checkEmail, "  \t ", "Email is required"},
        {"email", checkEmail, "sam", "Enter a valid email address"},
        {"email", checkEmail, "sam@example", "Enter a valid email address"},
        {"email", checkEmail, "sam@example.c", "Enter a valid email address"},
        {"email", checkEmail, "@example.com", "Enter a valid email address"},
        {"email", checkEmail, "sam@@example.com", "Enter a valid email address"},
        {"email", checkEmail, "s am@example.com", "Enter a valid email address"},
        {"email", checkEmail, "sam@.com", "Enter a valid email address"},
        {"email", checkEmail, "sam@example.com\n", ok},  // trimmed first
        {"email", checkEmail, "sam@ex\nample.com", "Enter a valid email address"},
        {"email", checkEmail, "  Sam.Smith+games@example.co.uk ", ok},
        {"email", checkEmail, "sam@a.b.cd", ok},
        {"email", checkEmail, std::string(250, 'a') + "@example.com", "Enter a valid email address"},
        {"password", checkPassword, "", "Password is required"},
        {"password", checkPassword, "1234567", "Password must be at least 8 characters"},
        {"password", checkPassword, "12345678", ok},
        {"password", checkPassword, "        ", ok},  // eight spaces: not trimmed
        {"password", checkPassword, "😀😀😀😀", ok},  // eight UTF-16 units
        {"password", checkPassword, std::string(1025, 'x'), "Password must be 1024 characters or fewer"},
        {"name", checkDisplayName, "   ", "Name is required"},
        {"name", checkDisplayName, " S ", "Name must be at least 2 characters"},
        {"name", checkDisplayName, "Sam", ok},
        {"name", checkDisplayName, std::string(24, 'n'), ok},
        {"name", checkDisplayName, std::string(25, 'n'), "Name must be 24 characters or fewer"},
        {"name", checkDisplayName, "Sa\x07m", "Name can only use letters, numbers, spaces and symbols"},
        // Invisible formatting: bidirectional overrides and isolates, zero-width characters, blank fillers.
        {"name", checkDisplayName, "Sam\u202Egnp.exe", "Name can only use letters, numbers, spaces and symbols"},
        {"name", checkDisplayName, "\u2066Sam\u2069", "Name can only use letters, numbers, spaces and symbols"},
        {"name", checkDisplayName, "Sa\u200Bm", "Name can only use letters, numbers, spaces and symbols"},
        {"name", checkDisplayName, "Sa\u200Dm", "Name can only use letters, numbers, spaces and symbols"},
        {"name", checkDisplayName, "Sa\uFEFFm", "Name can only use letters, numbers, spaces and symbols"},
        {"name", checkDisplayName, "\u3164\u3164", "Name can only use letters, numbers, spaces and symbols"},
        {"name", checkDisplayName, "Sam\U000E0041", "Name can only use letters, numbers, spaces and symbols"},
        {"name", checkDisplayName, "Zoë 山田 🎲", ok},
        {"name", checkDisplayName, "Noor نور", ok},
        {"code", checkCode, "12345", "Enter the 6-digit code"},
        {"code", checkCode, " 123456 ", ok},
        {"code", checkCode, "1234567", "Enter the 6-digit code"},
        {"code", checkCode, "12a456", "Enter the 6-digit code"},
        {"avatar", checkAvatarKey, "robot", ok},
        {"avatar", checkAvatarKey, "dragon", "Choose one of the avatars"},
        {"clientKey", checkClientKey, std::string(64, 'a'), ok},
        {"clientKey", checkClientKey, std::string(64, 'A'), "This device could not be recognised. Please try again."},
        {"clientKey", checkClientKey, std::string(63, 'a'), "This device could not be recognised. Please try again."},
    };
    for (const Case& c : cases) {
        // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the brackets
        // make leading or trailing blanks in the input visible.
        EXPECT_EQ(c.check(c.input), c.message) << c.rule << " [" << c.input << "]";
    }
}

// Spellings that differ only in letter case or in surrounding blanks have to end up as the same
// string, or one mailbox could pass for two.
TEST(ValidationTest, EmailsAreComparedTrimmedAndLowerCased)
{
    EXPECT_EQ(normaliseEmail("  Sam@Example.COM "), "sam@example.com");
}

}  // namespace
}  // namespace quorvy::server
