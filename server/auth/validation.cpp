/*
 * Checks account and join input, giving a message for a bad value and nullopt for a good one. A
 * caller passes each result to FieldErrors::check, which drops the empty ones, and then calls
 * throwIfAny once to report all problems together. The checks change nothing they are given: where
 * one trims, it tests a trimmed copy, so the caller has to normalise the value itself before
 * storing it.
 */
#include "server/auth/validation.h"

#include "server/core/text.h"
#include "server/http/api_error.h"

namespace quorvy::server {

namespace {
constexpr std::size_t kMaxEmailLength = 254;
constexpr std::size_t kMaxPasswordLength = 1024;
}  // namespace

const std::vector<std::string>& avatarKeys()
{
    static const std::vector<std::string> keys = {"bunny", "cat", "dog", "fox", "lion", "owl", "panda", "robot"};
    return keys;
}

std::string normaliseEmail(std::string_view raw)
{
    // Only ASCII letters are folded; other letters keep their case, so addresses that differ there
    // stay different.
    return toLowerAscii(trimText(raw));
}

std::optional<std::string> checkEmail(std::string_view raw)
{
    const std::string email = trimText(raw);
    if (email.empty()) return "Email is required";
    const std::string invalid = "Enter a valid email address";
    // The limit counts UTF-8 bytes, not characters, and is tested before the address is decoded.
    if (email.size() > kMaxEmailLength || hasControlCharacters(email)) return invalid;
    const auto codePoints = decodeUtf8(email);
    if (!codePoints) return invalid;
    // One or more characters that are neither white space nor "@", "@", then a domain that
    // has a "." with at least one such character before it and two after it.
    std::size_t at = std::u32string::npos;
    for (std::size_t i = 0; i < codePoints->size(); ++i) {
        const char32_t c = (*codePoints)[i];
        if (isUnicodeSpace(c)) return invalid;
        if (c == U'@') {
            // A second "@" is refused, so the position in at is the only one.
            if (at != std::u32string::npos) return invalid;
            at = i;
        }
    }
    if (at == std::u32string::npos || at == 0) return invalid;
    const std::size_t domainStart = at + 1;
    const std::size_t domainLength = codePoints->size() - domainStart;
    for (std::size_t p = 1; p + 2 < domainLength; ++p) {
        if ((*codePoints)[domainStart + p] == U'.') return std::nullopt;
    }
    return invalid;
}

std::optional<std::string> checkPassword(std::string_view raw)
{
    if (raw.empty()) return "Password is required";
    // Not trimmed, so spaces count. Lengths are in UTF-16 units, where a character beyond U+FFFF
    // counts as two: four such emoji reach the minimum of 8.
    const std::size_t length = utf16Length(raw);
    if (length < 8) return "Password must be at least 8 characters";
    if (length > kMaxPasswordLength) return "Password must be 1024 characters or fewer";
    return std::nullopt;
}

std::optional<std::string> checkDisplayName(std::string_view raw)
{
    const std::string name = trimText(raw);
    if (name.empty()) return "Name is required";
    const std::size_t length = utf16Length(name);
    if (length < 2) return "Name must be at least 2 characters";
    if (length > 24) return "Name must be 24 characters or fewer";
    if (hasControlCharacters(name) || hasFormatCharacters(name) || !isValidUtf8(name)) {
        return "Name can only use letters, numbers, spaces and symbols";
    }
    return std::nullopt;
}

std::optional<std::string> checkCode(std::string_view raw)
{
    const std::string code = trimText(raw);
    if (utf16Length(code) != 6) return "Enter the 6-digit code";
    for (const char c : code) {
        // Only ASCII digits pass, so six digits of another script are refused here although their
        // length fits.
        if (c < '0' || c > '9') return "Enter the 6-digit code";
    }
    return std::nullopt;
}

std::optional<std::string> checkAvatarKey(std::string_view raw)
{
    for (const auto& key : avatarKeys()) {
        if (raw == key) return std::nullopt;
    }
    return "Choose one of the avatars";
}

std::optional<std::string> checkClientKey(std::string_view raw)
{
    bool ok = raw.size() == 64;
    // A key is 64 lower-case hex digits, the text form of 32 bytes; upper-case digits are refused.
    for (const char c : raw) ok = ok && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
    if (!ok) return "This device could not be recognised. Please try again.";
    return std::nullopt;
}

void FieldErrors::check(const std::string& field, std::optional<std::string> message)
{
    if (message) errors_.emplace_back(field, std::move(*message));
}

void FieldErrors::throwIfAny() const
{
    if (errors_.empty()) return;
    nlohmann::json fields = nlohmann::json::object();
    // If a field was recorded twice, its later message wins here, while the main message is still
    // the first one recorded.
    for (const auto& [field, message] : errors_) fields[field] = message;
    throw ApiError(400, "VALIDATION_ERROR", errors_.front().second, {{"fields", fields}});
}

}  // namespace quorvy::server
