#include "online/rules/account_rules.h"

#include <vector>

namespace quorvy::account {

namespace {

/// One decoded character and where it sits in the UTF-8 text.
struct Char {
    char32_t code;
    std::size_t begin;
    std::size_t end;
};

/// Decodes UTF-8 leniently: a byte that does not start a valid sequence stands for itself.
std::vector<Char> decode(std::string_view s) {
    std::vector<Char> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t code = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len != 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            code = (code << 6) | (c & 0x3F);
        }
        if (!ok) {
            len = 1;
            code = b;
        }
        out.push_back({code, i, i + len});
        i += len;
    }
    return out;
}

/// White space as the forms' trimming and e-mail pattern understand it (Unicode spaces,
/// line breaks, the byte-order mark).
bool isSpace(char32_t c) {
    switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

}  // namespace

std::string trimText(std::string_view utf8) {
    const auto chars = decode(utf8);
    std::size_t first = 0;
    std::size_t last = chars.size();
    while (first < last && isSpace(chars[first].code)) ++first;
    while (last > first && isSpace(chars[last - 1].code)) --last;
    if (first == last) return {};
    return std::string(utf8.substr(chars[first].begin, chars[last - 1].end - chars[first].begin));
}

std::size_t utf16Length(std::string_view utf8) {
    std::size_t n = 0;
    for (const auto& c : decode(utf8)) n += c.code > 0xFFFF ? 2 : 1;
    return n;
}

std::optional<std::string> checkEmail(std::string_view utf8) {
    const std::string email = trimText(utf8);
    if (email.empty()) return "Email is required";
    // One or more characters that are neither white space nor "@", "@", one or more such
    // characters, ".", at least two such characters, end. The domain part may itself
    // hold dots, so any "." with at least one character before and two after will do.
    const auto chars = decode(email);
    std::size_t at = chars.size();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (isSpace(chars[i].code)) return "Enter a valid email address";
        if (chars[i].code == U'@') {
            if (at != chars.size()) return "Enter a valid email address";
            at = i;
        }
    }
    if (at == chars.size() || at == 0) return "Enter a valid email address";
    for (std::size_t i = at + 2; i + 2 < chars.size(); ++i) {
        if (chars[i].code == U'.') return std::nullopt;
    }
    return "Enter a valid email address";
}

std::optional<std::string> checkPassword(std::string_view utf8) {
    if (utf8.empty()) return "Password is required";
    if (utf16Length(utf8) < 8) return "Password must be at least 8 characters";
    return std::nullopt;
}

std::optional<std::string> checkDisplayName(std::string_view utf8) {
    const std::string name = trimText(utf8);
    if (name.empty()) return "Name is required";
    const std::size_t length = utf16Length(name);
    if (length < 2) return "Name must be at least 2 characters";
    if (length > 24) return "Name must be 24 characters or fewer";
    return std::nullopt;
}

std::optional<std::string> checkCode(std::string_view utf8) {
    if (utf16Length(trimText(utf8)) != 6) return "Enter the 6-digit code";
    return std::nullopt;
}

}  // namespace quorvy::account
