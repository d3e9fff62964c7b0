#pragma once
// Decisions of the sign-in and account screens that need no Qt: where a refused sign-in
// leads, which return paths are followed, when a deletion is confirmed, the deletion
// sentences, and what the header's identity chip and menu show.

#include <optional>
#include <string>
#include <string_view>

namespace quorvy::account {

/// "room" for exactly one, else "rooms".
std::string roomsWord(int count);

/// What deleting the account removes, as one sentence:
/// "1 room you created will be deleted, and you will leave 2 rooms you joined.";
/// "You are not a member of any rooms." when both counts are 0.
std::string impactSentence(int ownedRoomCount, int joinedRoomCount);

/// The toast after a deletion: "Account deleted. {n} {rooms} removed." or
/// "Your account has been deleted." when no room went with it.
std::string deletedToast(int deletedRoomCount);

/// True when the typed confirmation, trimmed and in upper case, is "DELETE".
bool deletionConfirmed(std::string_view typed);

/// True when a refused sign-in means the address still needs verifying: status FORBIDDEN
/// and a message containing "verif" in any letter case.
bool asksForVerification(std::string_view statusFlag, std::string_view message);

/// `from` when it is a path inside the program ("/rooms/42?x=1"), else nothing. Refused:
/// empty texts, anything not starting with one "/", "//host" and "/\host" (they name
/// another site), backslashes and control characters.
std::optional<std::string> inAppPath(std::string_view from);

/// Where sign-in goes on success: the in-app `from`, else "/".
std::string afterSignInPath(std::string_view from);

/// The identity shown on the header's chip and in the menu's online section.
struct IdentityInput {
    bool onlineAvailable = false;
    std::string authStatus;  ///< unknown, anonymous, guest, authenticated
    std::optional<std::string> profileName, profileAvatar;
    std::optional<std::string> accountName, accountAvatar, accountEmail;
    std::optional<std::string> guestName, guestAvatar;
};

struct IdentityView {
    std::string chipName;          ///< profile's, else account's or guest's, else "Guest"
    std::string chipAvatar;        ///< likewise, else "cat"
    bool signedInBadge = false;    ///< the globe "Signed in" on the avatar
    bool guestTag = false;         ///< the "Guest" tag after the name
    /// The menu's online section: "" (online off), "signedOut", "account" or "guest".
    std::string onlineSection;
    std::string identityName;      ///< the online identity's own name and avatar
    std::string identityAvatar;
    std::string identityDetail;    ///< the e-mail, or "Guest — not saved across devices"
};

IdentityView identityView(const IdentityInput& in);

}  // namespace quorvy::account
