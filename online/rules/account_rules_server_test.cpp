// The server checks requests with the same rules and messages as the program's forms.
// (The server adds limits of its own, such as a longest password; those inputs are not here.)

#include "online/rules/account_rules.h"
#include "server/auth/validation.h"

#include <gtest/gtest.h>

namespace quorvy::account {
namespace {

TEST(AccountRulesAgreeWithServer, SameMessageForEveryInput) {
    const char* const emails[] = {"", "  ", "sam", "sam@example", "sam@example.c", "@example.com", "sam@.com",
                                  "sam@@example.com", "s am@example.com", "sam@example.com", " sam@example.com ",
                                  "a.b+c@mail.example.org"};
    for (const char* e : emails) EXPECT_EQ(checkEmail(e), server::checkEmail(e)) << "email \"" << e << "\"";
    const char* const passwords[] = {"", "1234567", "12345678", "        ", "long enough password"};
    for (const char* p : passwords) EXPECT_EQ(checkPassword(p), server::checkPassword(p)) << "password \"" << p << "\"";
    const char* const names[] = {"", "   ", "S", " S ", "Sam", "abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwxy",
                                 "Zoë"};
    for (const char* n : names) EXPECT_EQ(checkDisplayName(n), server::checkDisplayName(n)) << "name \"" << n << "\"";
    const char* const codes[] = {"", "12345", "123456", " 123456 ", "1234567"};
    for (const char* c : codes) EXPECT_EQ(checkCode(c), server::checkCode(c)) << "code \"" << c << "\"";
}

}  // namespace
}  // namespace quorvy::account
