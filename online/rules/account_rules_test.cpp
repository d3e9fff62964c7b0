// The account form rules: every message, in order, for the edge cases the forms meet.

#include "online/rules/account_rules.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorvy::account {
namespace {

// The rules under test share one signature, so a row can carry any of them and the test body needs
// no branch per rule.
struct RuleCase {
    const char* rule;
    std::function<std::optional<std::string>(std::string_view)> check;
    std::string input;
    const char* message;  ///< nullptr: accepted
};

class AccountRulesTest : public ::testing::TestWithParam<RuleCase> {};

// Runs one row: a row with a message expects exactly that text, a row with nullptr expects no
// message at all.
TEST_P(AccountRulesTest, GivesTheFormsMessage) {
    const auto& c = GetParam();
    const auto message = c.check(c.input);
    // value_or makes a wrongly accepted input readable in the failure output. In the other branch
    // *message is evaluated only when the expectation fails, that is, when there is a message to
    // read.
    if (c.message)
        EXPECT_EQ(message.value_or("<accepted>"), c.message) << c.rule << " \"" << c.input << "\"";
    else
        EXPECT_FALSE(message.has_value()) << c.rule << " \"" << c.input << "\" gave " << *message;
}

// Rows sit on both sides of each limit: 7 and 8 units for passwords, 24 and 25 letters for names,
// 5, 6 and 7 digits for codes. Three emoji are 6 units, so adding "a" gives 7 (refused) and "abc"
// gives 9 (accepted). Those letters are separate literals because a, b and c are hex digits and
// would otherwise be read as part of the \x91 escape.
const RuleCase kCases[] = {
    {"email", checkEmail, "", "Email is required"},
    {"email", checkEmail, "  \t ", "Email is required"},
    {"email", checkEmail, "sam", "Enter a valid email address"},
    {"email", checkEmail, "sam@example", "Enter a valid email address"},
    {"email", checkEmail, "sam@example.c", "Enter a valid email address"},
    {"email", checkEmail, "@example.com", "Enter a valid email address"},
    {"email", checkEmail, "sam@.com", "Enter a valid email address"},
    {"email", checkEmail, "sam@@example.com", "Enter a valid email address"},
    {"email", checkEmail, "s am@example.com", "Enter a valid email address"},
    {"email", checkEmail, "sam@exa\u00a0mple.com", "Enter a valid email address"},
    {"email", checkEmail, "sam@example.com", nullptr},
    {"email", checkEmail, "  sam@example.com \n", nullptr},
    {"email", checkEmail, "s.am+x@mail.example.co", nullptr},
    {"email", checkEmail, "sam@a.bc", nullptr},
    {"email", checkEmail, "zoë@exämple.de", nullptr},
    {"password", checkPassword, "", "Password is required"},
    {"password", checkPassword, "1234567", "Password must be at least 8 characters"},
    {"password", checkPassword, "12345678", nullptr},
    {"password", checkPassword, "        ", nullptr},  // eight spaces: passwords are never trimmed
    {"password", checkPassword, "\xF0\x9F\x94\x91\xF0\x9F\x94\x91\xF0\x9F\x94\x91\xF0\x9F\x94\x91", nullptr},  // 4 emoji = 8 units
    {"password", checkPassword, "\xF0\x9F\x94\x91\xF0\x9F\x94\x91\xF0\x9F\x94\x91" "abc", nullptr},
    {"password", checkPassword, "\xF0\x9F\x94\x91\xF0\x9F\x94\x91\xF0\x9F\x94\x91" "a", "Password must be at least 8 characters"},
    {"name", checkDisplayName, "", "Name is required"},
    {"name", checkDisplayName, "   ", "Name is required"},
    {"name", checkDisplayName, " S ", "Name must be at least 2 characters"},
    {"name", checkDisplayName, "Sam", nullptr},
    {"name", checkDisplayName, "  Jo  ", nullptr},
    {"name", checkDisplayName, "abcdefghijklmnopqrstuvwx", nullptr},
    {"name", checkDisplayName, "abcdefghijklmnopqrstuvwxy", "Name must be 24 characters or fewer"},
    {"name", checkDisplayName, "   abcdefghijklmnopqrstuvwx   ", nullptr},
    {"code", checkCode, "", "Enter the 6-digit code"},
    {"code", checkCode, "12345", "Enter the 6-digit code"},
    {"code", checkCode, "1234567", "Enter the 6-digit code"},
    {"code", checkCode, "123456", nullptr},
    {"code", checkCode, " 123456 ", nullptr},
};

// Each row becomes a test of its own, so one failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(Table, AccountRulesTest, ::testing::ValuesIn(kCases));

TEST(AccountRulesText, TrimsUnicodeSpaceAndCountsUtf16Units) {
    // The ideographic space U+3000 and the em space U+2003 must go too, not only ASCII white
    // space.
    EXPECT_EQ(trimText("\u3000 Sam \u2003\n"), "Sam");
    // White space inside the text is kept, both spaces of it.
    EXPECT_EQ(trimText("A  B"), "A  B");
    // Four UTF-8 bytes become a surrogate pair, hence two units and neither four nor one.
    EXPECT_EQ(utf16Length("\xF0\x9F\x98\x80"), 2u);  // one emoji outside the basic plane
    EXPECT_EQ(utf16Length("é"), 1u);
    // Neither byte can occur in valid UTF-8, so each is counted by itself.
    EXPECT_EQ(utf16Length("\xFF\xFE"), 2u);  // invalid bytes still count, never crash
}

}  // namespace
}  // namespace quorvy::account
