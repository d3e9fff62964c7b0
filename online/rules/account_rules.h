#pragma once
// Input rules of the account and join forms, with the messages the forms show.
// Plain C++ so the server can check requests with exactly the same rules.
// Lengths count UTF-16 code units, as the forms' text fields count characters.

#include <optional>
#include <string>
#include <string_view>

namespace quorvy::account {

/// The text with leading and trailing Unicode white space removed (UTF-8 in and out).
std::string trimText(std::string_view utf8);

/// The number of UTF-16 code units of a UTF-8 text (invalid bytes count one each).
std::size_t utf16Length(std::string_view utf8);

/// "Email is required" / "Enter a valid email address", or nothing when the address is fine.
std::optional<std::string> checkEmail(std::string_view utf8);

/// "Password is required" / "Password must be at least 8 characters"; not trimmed.
std::optional<std::string> checkPassword(std::string_view utf8);

/// "Name is required" / "Name must be at least 2 characters" / "Name must be 24 characters or fewer".
std::optional<std::string> checkDisplayName(std::string_view utf8);

/// "Enter the 6-digit code" unless the trimmed code is exactly six characters long.
std::optional<std::string> checkCode(std::string_view utf8);

}  // namespace quorvy::account
