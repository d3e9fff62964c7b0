#pragma once
// A whole server without sockets for request-level tests: temporary storage,
// a hand-driven clock, caught mail, the test Google key set and a small room
// directory.

#include "server/app/application.h"
#include "server/tests/test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace quorvy::server::testing {

inline constexpr const char* kGoogleClient = "123-web.apps.googleusercontent.com";

/// Rooms known to the tests, by invite code.
class FakeRooms final : public RoomDirectory {
public:
    std::map<std::string, RoomRef> byCode;
    std::vector<std::string> gone;  ///< room ids the guest no longer belongs to
    std::vector<std::pair<std::string, std::string>> transfers;  ///< (guest, user)

    std::optional<RoomRef> findByCode(Connection&, const std::string& code) override
    {
        const auto it = byCode.find(code);
        if (it == byCode.end()) return std::nullopt;
        return it->second;
    }
    std::vector<nlohmann::json> guestRoomSummaries(Connection&, const std::string&,
                                                   const std::vector<std::string>& roomIds) override
    {
        std::vector<nlohmann::json> out;
        for (const auto& id : roomIds) {
            if (std::find(gone.begin(), gone.end(), id) != gone.end()) continue;
            out.push_back({{"id", id}, {"name", "Room " + id}, {"code", "C" + id}, {"iconKey", "dice"},
                           {"accentColor", "#6366f1"}, {"isLocked", false}, {"memberCount", 2}, {"role", "member"}});
        }
        return out;
    }
    void transferGuestToUser(Connection&, const std::string& guestId, const std::string& userId) override
    {
        transfers.emplace_back(guestId, userId);
    }
    RoomImpact impactOfDeletingUser(Connection&, const std::string&) override { return {}; }
    int removeUser(Connection&, const std::string&) override { return 0; }
};

/// The answer of one request, parsed.
struct Answer {
    int status = 0;
    nlohmann::json body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string code() const { return body.is_object() && body.contains("status") ? body["status"].get<std::string>() : ""; }
    std::string message() const { return body.is_object() && body.contains("message") ? body["message"].get<std::string>() : ""; }
};

/// An Application on temporary storage, with helpers for the common steps.
class ApiFixture : public ::testing::Test {
protected:
    ApiFixture();
    /// With realRooms the server keeps its own room directory (rooms stays null) and reports room
    /// changes to events.
    ApiFixture(bool realRooms, std::shared_ptr<RoomEvents> events);

    Answer call(const std::string& method, const std::string& path, const nlohmann::json& body = nullptr,
                const std::string& token = "", const std::string& client = "10.0.0.1");
    /// Signs up and returns the verification code from the mail.
    std::string signUp(const std::string& email, const std::string& password = "password1",
                       const std::string& name = "Sam");
    /// Signs up, verifies and returns the session answer.
    nlohmann::json signedInAccount(const std::string& email, const std::string& password = "password1");
    /// The code in the next mail to that address ("" when none arrives).
    std::string nextCode(const std::string& email);
    std::string googleToken(const std::string& subject, const std::string& email,
                            const std::optional<std::string>& nonce = std::nullopt);
    /// A Google sign-in body: a token with a nonce of its own, and that nonce.
    nlohmann::json googleBody(const std::string& subject, const std::string& email);

    TempDir dir;
    ManualClock clock;
    MailCatcher* mail = nullptr;
    FakeRooms* rooms = nullptr;
    std::unique_ptr<Application> app;
};

}  // namespace quorvy::server::testing
