#pragma once
// Input rules shared with the client's account and join screens, with the
// same messages, plus the server's own limits (lengths, allowed characters).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvy::server {

/// The eight avatar keys.
const std::vector<std::string>& avatarKeys();

/// Trimmed, ASCII-lower-cased e-mail address: the form stored and compared.
std::string normaliseEmail(std::string_view raw);

/// Each check returns the user-facing message, or nothing when the value is fine.
std::optional<std::string> checkEmail(std::string_view raw);
std::optional<std::string> checkPassword(std::string_view raw);
std::optional<std::string> checkDisplayName(std::string_view raw);
std::optional<std::string> checkCode(std::string_view raw);
std::optional<std::string> checkAvatarKey(std::string_view raw);
std::optional<std::string> checkClientKey(std::string_view raw);

/// Collects field messages and turns them into one 400 VALIDATION_ERROR.
class FieldErrors {
public:
    /// Records the message for the field when there is one.
    void check(const std::string& field, std::optional<std::string> message);
    /// Throws ApiError 400 VALIDATION_ERROR (message = the first problem, "fields" = all) when any was recorded.
    void throwIfAny() const;

private:
    std::vector<std::pair<std::string, std::string>> errors_;
};

}  // namespace quorvy::server
