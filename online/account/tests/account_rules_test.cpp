// The decisions of the account screens that need no server: the deletion sentences, the
// typed confirmation, the verification redirect, the return path and the identity chip.

#include "online/account/account_screen_rules.h"

#include <gtest/gtest.h>

namespace quorvy::account {
namespace {

// Calls free functions with plain values and compares the answers, so no window, store or server
// is started. Apart from the short toast test, the cases sit in tables that a loop walks with
// EXPECT, so one failing row does not hide the rows after it, and the row's input or label is
// added to the failure message. The tests share no state and can run in any order.
TEST(AccountScreenRules, ImpactSentenceJoinsItsPartsWithTheSingularForOneRoom) {
    struct Case { int owned, joined; const char* sentence; };
    // A part with a zero count is left out, and the rest is not capitalised again: 0 and 3 give
    // "you will leave 3 rooms you joined." with a small y. Each number picks its own singular, so
    // 1 and 2 give "1 room" beside "2 rooms".
    const Case cases[] = {
        {0, 0, "You are not a member of any rooms."},
        {1, 2, "1 room you created will be deleted, and you will leave 2 rooms you joined."},
        {2, 1, "2 rooms you created will be deleted, and you will leave 1 room you joined."},
        {0, 3, "you will leave 3 rooms you joined."},
        {0, 1, "you will leave 1 room you joined."},
        {1, 0, "1 room you created will be deleted."},
        {5, 0, "5 rooms you created will be deleted."},
    };
    for (const Case& c : cases) EXPECT_EQ(impactSentence(c.owned, c.joined), c.sentence) << c.owned << "/" << c.joined;
}

TEST(AccountScreenRules, DeletedToastCountsTheRoomsThatWent) {
    // Zero has a sentence of its own instead of "0 rooms removed".
    EXPECT_EQ(deletedToast(0), "Your account has been deleted.");
    EXPECT_EQ(deletedToast(1), "Account deleted. 1 room removed.");
    EXPECT_EQ(deletedToast(4), "Account deleted. 4 rooms removed.");
}

TEST(AccountScreenRules, DeletionIsConfirmedByTheWordInAnyCaseWithSpacesAround) {
    struct Case { const char* typed; bool confirmed; };
    // The whole trimmed text must be the word, so DELETED and DELETE ME fail. A no-break space is
    // two bytes in UTF-8, which a trim of ASCII spaces would leave in place. Its literal is split
    // before "delete" because d and e are hex digits and would be read into the escape.
    const Case cases[] = {
        {"DELETE", true}, {" delete ", true}, {"Delete\t", true}, {"\n dElEtE", true},
        {"\xC2\xA0" "delete" "\xC2\xA0", true},  // no-break spaces around
        {"", false}, {"DELET", false}, {"DELETED", false}, {"DELETE ME", false}, {"d elete", false}, {"remove", false},
    };
    for (const Case& c : cases) EXPECT_EQ(deletionConfirmed(c.typed), c.confirmed) << '"' << c.typed << '"';
}

TEST(AccountScreenRules, OnlyAForbiddenAnswerAboutVerificationLeadsToTheCodeScreen) {
    struct Case { const char* status; const char* message; bool verify; };
    // Both halves must hold. The status is compared exactly, so lower-case "forbidden" fails,
    // while the message is searched in any case. Searching for "verify" would not be enough:
    // "VERIFICATION" and "Unverified" share only "verif" with it.
    const Case cases[] = {
        {"FORBIDDEN", "Please verify your email address first.", true},
        {"FORBIDDEN", "Email VERIFICATION is still pending", true},
        {"FORBIDDEN", "Unverified", true},
        {"FORBIDDEN", "This account is blocked.", false},
        {"NOT_ALLOWED", "Please verify your email address first.", false},
        {"forbidden", "Please verify your email.", false},
        {"UNAUTHORIZED", "verify", false},
        {"FORBIDDEN", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(asksForVerification(c.status, c.message), c.verify) << c.status << " " << c.message;
}

TEST(AccountScreenRules, OnlyPathsInsideTheProgramAreFollowedAfterSignIn) {
    struct Case { const char* from; const char* target; };
    // A leading slash is not enough, since two slashes name another host. A backslash or a line
    // break anywhere also sends the user to "/". An accepted path keeps its query and fragment
    // unchanged.
    const Case cases[] = {
        {"/rooms", "/rooms"},
        {"/join/ABC123?x=1#y", "/join/ABC123?x=1#y"},
        {"/", "/"},
        {"", "/"},
        {"rooms", "/"},
        {"//evil.example/steal", "/"},
        {"/\\evil.example", "/"},
        {"https://evil.example/", "/"},
        {"javascript:alert(1)", "/"},
        {"/rooms\\..\\x", "/"},
        {"/rooms\n/evil", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(afterSignInPath(c.from), c.target) << c.from;
}

TEST(AccountScreenRules, TheChipFallsBackFromProfileToAccountOrGuestToGuestWithTheCat) {
    IdentityInput signedIn;
    signedIn.onlineAvailable = true;
    signedIn.authStatus = "authenticated";
    signedIn.accountName = "Sam Flow";
    signedIn.accountAvatar = "fox";
    signedIn.accountEmail = "sam@example.com";

    IdentityInput withProfile = signedIn;
    withProfile.profileName = "Mia";
    withProfile.profileAvatar = "owl";

    IdentityInput guest;
    guest.onlineAvailable = true;
    guest.authStatus = "guest";
    guest.guestName = "Kit";
    guest.guestAvatar = "panda";

    IdentityInput nobody;
    nobody.onlineAvailable = true;
    nobody.authStatus = "anonymous";

    IdentityInput signedOutStale = signedIn;  // an account record left behind after signing out
    signedOutStale.authStatus = "anonymous";

    // The status stays "authenticated" here, so this row shows that the online switch outranks it.
    IdentityInput offline = signedIn;
    offline.onlineAvailable = false;

    IdentityInput blankProfile = signedIn;  // a profile without a usable name falls through
    blankProfile.profileName = "  ";

    struct Case { const char* what; IdentityInput in; const char* name; const char* avatar; bool badge, tag; const char* section; };
    const Case cases[] = {
        {"profile wins", withProfile, "Mia", "owl", true, false, "account"},
        {"account", signedIn, "Sam Flow", "fox", true, false, "account"},
        {"guest", guest, "Kit", "panda", false, true, "guest"},
        {"nobody", nobody, "Guest", "cat", false, false, "signedOut"},
        {"signed out", signedOutStale, "Guest", "cat", false, false, "signedOut"},
        {"online off", offline, "Guest", "cat", false, false, ""},
        {"blank profile", blankProfile, "Sam Flow", "fox", true, false, "account"},
    };
    for (const Case& c : cases) {
        const IdentityView v = identityView(c.in);
        EXPECT_EQ(v.chipName, c.name) << c.what;
        EXPECT_EQ(v.chipAvatar, c.avatar) << c.what;
        EXPECT_EQ(v.signedInBadge, c.badge) << c.what;
        EXPECT_EQ(v.guestTag, c.tag) << c.what;
        EXPECT_EQ(v.onlineSection, c.section) << c.what;
    }
    // The chip shows Mia for this same input.
    EXPECT_EQ(identityView(withProfile).identityName, "Sam Flow");  // the menu names the account itself
    EXPECT_EQ(identityView(withProfile).identityDetail, "sam@example.com");
    EXPECT_EQ(identityView(guest).identityDetail, "Guest \xE2\x80\x94 not saved across devices");
}

}  // namespace
}  // namespace quorvy::account
