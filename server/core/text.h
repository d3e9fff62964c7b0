#pragma once
// Small text helpers for request handling: UTF-8 checks, trimming the way the
// client trims, UTF-16 lengths (the client counts names in UTF-16 units) and
// the encodings used for tokens and hashes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::server {

/// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool isValidUtf8(std::string_view text);

/// Decodes well-formed UTF-8 into code points; returns nothing for malformed input.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text);

/// True for the code points that JavaScript's trim() and \s treat as white space.
bool isUnicodeSpace(char32_t c);

/// Removes leading and trailing white space (Unicode spaces included).
std::string trimText(std::string_view text);

/// Length in UTF-16 code units of a UTF-8 text (malformed bytes count one each).
std::size_t utf16Length(std::string_view text);

/// Cuts a UTF-8 text to at most maxUnits UTF-16 units without splitting a character.
std::string truncateUtf16(std::string_view text, std::size_t maxUnits);

/// True when the text holds a C0/C1 control character, DEL or a line/paragraph separator.
bool hasControlCharacters(std::string_view text);

/// True when the text holds an invisible formatting character: Unicode format characters (bidirectional
/// embeddings, overrides and isolates, zero-width spaces and joiners, the byte-order mark, soft hyphen,
/// tag characters) and the Hangul fillers that show as blank.
bool hasFormatCharacters(std::string_view text);

/// ASCII lower-casing (e-mail addresses are compared this way).
std::string toLowerAscii(std::string_view text);

/// Decodes %XX escapes of one path segment; "+" stays "+". Nothing on a bad escape.
std::optional<std::string> percentDecode(std::string_view text);

/// Lower-case hex of the bytes.
std::string hexEncode(const unsigned char* data, std::size_t size);
inline std::string hexEncode(const std::vector<unsigned char>& bytes) { return hexEncode(bytes.data(), bytes.size()); }

/// Decodes hex (either case); nothing on odd length or a non-hex digit.
std::optional<std::vector<unsigned char>> hexDecode(std::string_view text);

/// Base64url without padding (RFC 4648 section 5).
std::string base64UrlEncode(const unsigned char* data, std::size_t size);
inline std::string base64UrlEncode(std::string_view bytes)
{
    return base64UrlEncode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

/// Decodes base64url with or without padding; nothing on a bad character.
std::optional<std::string> base64UrlDecode(std::string_view text);

/// A time in milliseconds since the epoch as the wire's ISO text in UTC, e.g. "2027-01-02T18:40:00.000Z".
std::string isoTime(std::int64_t ms);

}  // namespace quorvy::server
