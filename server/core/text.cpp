/*
 * Handles text at the byte level: strict UTF-8 scanning, trimming, measuring and cutting in UTF-16
 * units, percent, hex and base64url coding, and UTC time stamps. The UTF-8 functions all step
 * through nextCodePoint, which leaves the position alone when it fails, so each caller decides
 * what a malformed byte means. Validation and decoding reject it, trimming keeps it as content,
 * the length counts it as one unit, truncation stops there and the character checks skip it. The
 * decoders return nothing on bad input rather than a partial result. No state is shared apart from
 * constant tables.
 */
#include "server/core/text.h"

#include <ctime>

#include <cstdio>

#include <array>
#include <utility>

namespace quorvy::server {

namespace {

// Decodes one character at text[i]; advances i. Returns false on malformed input.
bool nextCodePoint(std::string_view text, std::size_t& i, char32_t& out)
{
    // char may be signed, so bytes go through unsigned char before they are compared and masked.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        out = b0;
        i += 1;
        return true;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes. It catches overlong forms: C0 80 would
    // decode to 0, below the 0x80 required of two bytes.
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        // A continuation byte in lead position (80 to BF), or F8 and above, which start no UTF-8
        // character.
        return false;
    }
    // The character is cut off by the end of the text; this also keeps the loop below within
    // bounds.
    if (i + len > text.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits. E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Also rejects values past the end of Unicode and the surrogates, which UTF-8 may not encode.
    // out and i change only after this check.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out = cp;
    i += len;
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A character's position is its 6-bit value; base64UrlDecode builds its reverse table from this
// string.
constexpr char kBase64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

}  // namespace

bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    char32_t cp = 0;
    while (i < text.size()) {
        if (!nextCodePoint(text, i, cp)) return false;
    }
    return true;
}

std::optional<std::vector<char32_t>> decodeUtf8(std::string_view text)
{
    std::vector<char32_t> out;
    // Enough for any input, since each code point takes at least one byte.
    out.reserve(text.size());
    std::size_t i = 0;
    char32_t cp = 0;
    while (i < text.size()) {
        if (!nextCodePoint(text, i, cp)) return std::nullopt;
        out.push_back(cp);
    }
    return out;
}

bool isUnicodeSpace(char32_t c)
{
    switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        // The run of typographic spaces from U+2000 to U+200A. The zero-width space U+200B lies
        // just outside and is not trimmed.
        return c >= 0x2000 && c <= 0x200A;
    }
}

std::string trimText(std::string_view text)
{
    // Walk character by character so that a multi-byte space is removed whole.
    std::size_t begin = 0;
    std::size_t end = text.size();
    std::size_t i = 0;
    char32_t cp = 0;
    bool seenContent = false;
    while (i < text.size()) {
        // Remembered so that a malformed byte can be stepped over by exactly one.
        const std::size_t at = i;
        if (!nextCodePoint(text, i, cp)) {
            i = at + 1;  // malformed byte: content, never trimmed
            cp = 0xFFFD;
        }
        if (isUnicodeSpace(cp)) {
            // begin moves only before the first content and end only on content, so inner spaces
            // stay. For "  a b " begin stops at 2 and end at 5, which leaves "a b".
            if (!seenContent) begin = i;
        } else {
            seenContent = true;
            end = i;
        }
    }
    if (!seenContent) return {};
    return std::string(text.substr(begin, end - begin));
}

std::size_t utf16Length(std::string_view text)
{
    std::size_t units = 0;
    std::size_t i = 0;
    char32_t cp = 0;
    while (i < text.size()) {
        const std::size_t at = i;
        if (!nextCodePoint(text, i, cp)) {
            i = at + 1;
            ++units;
            continue;
        }
        // Code points from 0x10000 up take a surrogate pair in UTF-16: U+1F600 is four bytes here
        // but two units.
        units += cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::string truncateUtf16(std::string_view text, std::size_t maxUnits)
{
    std::size_t units = 0;
    std::size_t i = 0;
    char32_t cp = 0;
    while (i < text.size()) {
        const std::size_t at = i;
        // Everything from the first malformed byte on is dropped, even when the limit isn't
        // reached.
        if (!nextCodePoint(text, i, cp)) return std::string(text.substr(0, at));
        const std::size_t width = cp >= 0x10000 ? 2 : 1;
        // Cuts before a character that doesn't fit whole, so a pair is never split. With maxUnits
        // 2, "a" followed by U+1F600 gives "a", since 1 + 2 is over the limit.
        if (units + width > maxUnits) return std::string(text.substr(0, at));
        units += width;
    }
    return std::string(text);
}

bool hasControlCharacters(std::string_view text)
{
    std::size_t i = 0;
    char32_t cp = 0;
    while (i < text.size()) {
        const std::size_t at = i;
        if (!nextCodePoint(text, i, cp)) {
            i = at + 1;
            continue;
        }
        // Covers tab and line breaks as well, then DEL with the C1 controls, and the Unicode line
        // and paragraph separators.
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) return true;
    }
    return false;
}

bool hasFormatCharacters(std::string_view text)
{
    // Unicode general category Cf (format), plus fillers that render as nothing.
    static constexpr std::pair<char32_t, char32_t> ranges[] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
        {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x180E, 0x180E},   {0x200B, 0x200F},
        {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0x3164, 0x3164},   {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F},
        {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    };
    std::size_t i = 0;
    char32_t cp = 0;
    while (i < text.size()) {
        const std::size_t at = i;
        if (!nextCodePoint(text, i, cp)) {
            i = at + 1;
            continue;
        }
        // Both ends of a range are included, so a single character is listed with low equal to
        // high.
        for (const auto& [low, high] : ranges) {
            if (cp >= low && cp <= high) return true;
        }
    }
    return false;
}

std::string toLowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        // Bytes of multi-byte characters are outside A to Z, so UTF-8 text stays intact and
        // accented letters keep their case.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::optional<std::string> percentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            // Copied as it is, including "+", which is not turned into a space.
            out.push_back(text[i]);
            continue;
        }
        // Two digits must follow the percent sign: "%4" fails because 0 + 2 reaches its size of 2,
        // while "%41" passes and gives "A".
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexValue(text[i + 1]);
        const int lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // The result may be any byte, zero or broken UTF-8 included, so callers that need text
        // have to check it afterwards.
        out.push_back(static_cast<char>(hi * 16 + lo));
        // Skips the two digits; the loop's own step moves past the percent sign.
        i += 2;
    }
    return out;
}

std::string hexEncode(const unsigned char* data, std::size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // High half first: 0x3F becomes "3f".
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 0x0F]);
    }
    return out;
}

std::optional<std::vector<unsigned char>> hexDecode(std::string_view text)
{
    // Two digits make a byte, so an odd length is malformed. It also means text[i + 1] below is
    // always in range. Empty text gives an empty vector, not a failure.
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = hexValue(text[i]);
        const int lo = hexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return out;
}

std::string base64UrlEncode(const unsigned char* data, std::size_t size)
{
    std::string out;
    // The exact unpadded length, rounded up: 32 bytes give (128 + 2) / 3 = 43 characters.
    out.reserve((size * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        // Three bytes form one 24-bit number, which is read out as four 6-bit values from the top.
        const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out.push_back(kBase64Url[(v >> 18) & 63]);
        out.push_back(kBase64Url[(v >> 12) & 63]);
        out.push_back(kBase64Url[(v >> 6) & 63]);
        out.push_back(kBase64Url[v & 63]);
    }
    const std::size_t rest = size - i;
    // One leftover byte needs two characters and two need three; the unused low bits are zero and
    // no "=" is added.
    if (rest == 1) {
        const std::uint32_t v = std::uint32_t{data[i]} << 16;
        out.push_back(kBase64Url[(v >> 18) & 63]);
        out.push_back(kBase64Url[(v >> 12) & 63]);
    } else if (rest == 2) {
        const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8);
        out.push_back(kBase64Url[(v >> 18) & 63]);
        out.push_back(kBase64Url[(v >> 12) & 63]);
        out.push_back(kBase64Url[(v >> 6) & 63]);
    }
    return out;
}

std::optional<std::string> base64UrlDecode(std::string_view text)
{
    // Built once, on the first call. The value -1 marks characters outside the alphabet, which
    // include the "+" and "/" of ordinary base64.
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t{};
        t.fill(-1);
        for (int k = 0; k < 64; ++k) t[static_cast<unsigned char>(kBase64Url[k])] = k;
        return t;
    }();
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // A single character beyond the groups of four holds six bits, too few for a byte, so no
    // encoder produces that length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const int v = table[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        // Old bits run off the top of the 32-bit buffer unnoticed; at most six are still waiting
        // when a new character arrives.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Takes the oldest eight waiting bits. After two characters 12 bits are held, so one
            // byte goes out and 4 stay; bits left at the end are dropped.
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

std::string isoTime(std::int64_t ms)
{
    std::int64_t seconds = ms / 1000;
    std::int64_t millis = ms % 1000;
    // Division rounds toward zero, so times before 1970 leave a negative remainder. For -1 ms this
    // turns second 0 and -1 ms into second -1 and 999 ms.
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // Converts to UTC, as the "Z" in the format promises, and fills the local tm instead of the
    // static one gmtime shares between callers.
    gmtime_r(&t, &tm);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis));
    return buffer;
}

}  // namespace quorvy::server
