/*
 * Holds the text and choice rules as plain functions without shared state, so they can be called
 * in any order. identityView() picks names and avatars through firstOf(), which skips blank
 * candidates, and afterSignInPath() rests on inAppPath() for its verdict. Letter case is folded
 * byte by byte, which suits the ASCII words compared here.
 */
#include "online/account/account_screen_rules.h"

#include "online/rules/account_rules.h"

#include <cctype>

namespace quorvy::account {

std::string roomsWord(int count) { return count == 1 ? "room" : "rooms"; }

// Negative counts are treated like 0. Each part appears only for a positive count, and ", and "
// only when both do: (1, 2) gives both parts, (3, 0) just "3 rooms you created will be deleted.".
std::string impactSentence(int owned, int joined) {
    if (owned <= 0 && joined <= 0) return "You are not a member of any rooms.";
    std::string out;
    if (owned > 0) out = std::to_string(owned) + " " + roomsWord(owned) + " you created will be deleted";
    if (joined > 0) {
        if (!out.empty()) out += ", and ";
        out += "you will leave " + std::to_string(joined) + " " + roomsWord(joined) + " you joined";
    }
    return out + ".";
}

std::string deletedToast(int deleted) {
    if (deleted <= 0) return "Your account has been deleted.";
    return "Account deleted. " + std::to_string(deleted) + " " + roomsWord(deleted) + " removed.";
}

bool deletionConfirmed(std::string_view typed) {
    std::string t = trimText(typed);
    // The cast to unsigned char is required, as toupper() is undefined for negative values other
    // than EOF.
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t == "DELETE";
}

namespace {
// Tries each start position and leaves the inner loop at the first mismatch. An empty needle
// matches any text.
bool containsNoCase(std::string_view text, std::string_view needle) {
    if (needle.size() > text.size()) return false;
    for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
        bool hit = true;
        for (std::size_t j = 0; j < needle.size() && hit; ++j)
            hit = std::tolower(static_cast<unsigned char>(text[i + j])) == std::tolower(static_cast<unsigned char>(needle[j]));
        if (hit) return true;
    }
    return false;
}
}  // namespace

bool asksForVerification(std::string_view statusFlag, std::string_view message) {
    // The flag must match exactly; "verif" covers "verify", "verified" and "verification".
    return statusFlag == "FORBIDDEN" && containsNoCase(message, "verif");
}

std::optional<std::string> inAppPath(std::string_view from) {
    if (from.empty() || from.front() != '/') return std::nullopt;
    if (from.size() > 1 && (from[1] == '/' || from[1] == '\\')) return std::nullopt;
    // Reading bytes as unsigned lets UTF-8 through: as signed values, bytes from 0x80 up would be
    // negative and fail the c < 0x20 test.
    for (unsigned char c : from)
        if (c == '\\' || c < 0x20 || c == 0x7f) return std::nullopt;
    return std::string(from);
}

std::string afterSignInPath(std::string_view from) { return inAppPath(from).value_or("/"); }

namespace {
// Takes pointers so that no optional is copied. The winner is returned untrimmed; trimming only
// decides whether it is blank.
std::string firstOf(std::initializer_list<const std::optional<std::string>*> options, const char* fallback) {
    for (const auto* o : options)
        if (*o && !trimText(**o).empty()) return **o;
    return fallback;
}
}  // namespace

IdentityView identityView(const IdentityInput& in) {
    IdentityView v;
    const bool account = in.onlineAvailable && in.authStatus == "authenticated";
    const bool guest = in.onlineAvailable && in.authStatus == "guest";
    // A named object, because the references below bind to it.
    const std::optional<std::string> none;
    // Only the identity that is current counts: a signed-out account leaves no name behind.
    const auto& accName = account ? in.accountName : none;
    const auto& accAvatar = account ? in.accountAvatar : none;
    const auto& gName = guest ? in.guestName : none;
    const auto& gAvatar = guest ? in.guestAvatar : none;
    // The local profile wins over the online identity: with profile "Mia" and account "Sam" the
    // chip says "Mia" while identityName is "Sam".
    v.chipName = firstOf({&in.profileName, &accName, &gName}, "Guest");
    v.chipAvatar = firstOf({&in.profileAvatar, &accAvatar, &gAvatar}, "cat");
    v.signedInBadge = account;
    v.guestTag = guest;
    // Both flags above are already false here, since each needs onlineAvailable.
    if (!in.onlineAvailable) return v;
    if (account) {
        v.onlineSection = "account";
        v.identityName = firstOf({&in.accountName}, "Player");
        v.identityAvatar = firstOf({&in.accountAvatar}, "cat");
        v.identityDetail = in.accountEmail.value_or("");
    } else if (guest) {
        v.onlineSection = "guest";
        v.identityName = firstOf({&in.guestName}, "Guest");
        v.identityAvatar = firstOf({&in.guestAvatar}, "cat");
        v.identityDetail = "Guest \xE2\x80\x94 not saved across devices";
    } else {
        // Takes in "unknown", "anonymous" and any other status text.
        v.onlineSection = "signedOut";
    }
    return v;
}

}  // namespace quorvy::account
