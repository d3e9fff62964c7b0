// Seeded chance for the online games, computed bit for bit the same on every device.
#include "online/rules/seeded_chance.h"

#include <cmath>

namespace quorvy::online {

namespace {

// Turns a seed text and a counter into a repeatable number, keeping no state between calls. The
// text is decoded to UTF-16 units, the units are folded into a 32-bit hash, and the counter shifts
// that hash to a starting value that is mixed into a fraction in [0, 1). Indexes and die rolls
// scale that fraction, so changing a constant or the order of the steps changes the results for
// seeds already in use.
constexpr std::uint32_t rotl(std::uint32_t x, int r) { return (x << r) | (x >> (32 - r)); }
constexpr std::uint32_t mul(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(a) * b);
}

// The seed's UTF-16 code units: UTF-8 decoded, invalid bytes read as U+FFFD, code points above
// U+FFFF as surrogate pairs (so a seed hashes as the same text does in any UTF-16 runtime).
std::vector<std::uint16_t> utf16Units(std::string_view s) {
    std::vector<std::uint16_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t len = 1;
        auto cont = [&](std::size_t k) { return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80; };
        auto bits = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
        if (b0 < 0x80) {
            cp = b0;
        } else if (b0 >= 0xC2 && b0 < 0xE0 && cont(1)) {
            cp = (b0 & 0x1Fu) << 6 | bits(1);
            len = 2;
        } else if (b0 >= 0xE0 && b0 < 0xF0 && cont(1) && cont(2)) {
            const std::uint32_t c = (b0 & 0x0Fu) << 12 | bits(1) << 6 | bits(2);
            // Overlong forms and surrogates are refused and len stays 1, so the bytes after them
            // are read again on their own: ED A0 80 gives three U+FFFD units.
            if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
                cp = c;
                len = 3;
            }
        } else if (b0 >= 0xF0 && b0 < 0xF5 && cont(1) && cont(2) && cont(3)) {
            const std::uint32_t c = (b0 & 0x07u) << 18 | bits(1) << 12 | bits(2) << 6 | bits(3);
            if (c >= 0x10000 && c <= 0x10FFFF) {
                cp = c;
                len = 4;
            }
        }
        // U+1F600 less 0x10000 is 0xF600, which gives the pair D83D DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<std::uint16_t>(cp));
        }
        i += len;
    }
    return out;
}

}  // namespace

std::uint32_t seedHash(std::string_view seed) {
    const std::vector<std::uint16_t> units = utf16Units(seed);
    std::uint32_t h = 1779033703u ^ static_cast<std::uint32_t>(units.size());
    for (const std::uint16_t c : units) {
        h = mul(h ^ c, 3432918353u);
        h = rotl(h, 13);
    }
    h = mul(h ^ (h >> 16), 2246822507u);
    h = mul(h ^ (h >> 13), 3266489909u);
    h ^= h >> 16;
    return h;
}

// Adds k + 1 multiples of the constant to the hash, so the k-th number is reached directly without
// drawing the earlier ones.
double seededRandom(std::string_view seed, std::uint32_t k) {
    std::uint32_t n = seedHash(seed) + mul(k, 2654435769u);
    n += 2654435769u;
    std::uint32_t r = mul(n ^ (n >> 15), n | 1u);
    r ^= r + mul(r ^ (r >> 7), r | 61u);
    return static_cast<double>(r ^ (r >> 14)) / 4294967296.0;
}

int seededIndex(std::string_view seed, std::uint32_t k, int n) {
    if (n <= 0) return 0;
    // The fraction stays below 1, so the floor lies in 0..n-1: 0.5 with n = 6 gives 3, a die roll
    // of 4.
    const double scaled = std::floor(seededRandom(seed, k) * n);
    return static_cast<int>(static_cast<std::int64_t>(scaled) % n);
}

int seededDie(std::string_view seed, std::uint32_t cursor) { return 1 + seededIndex(seed, cursor, 6); }

}  // namespace quorvy::online
