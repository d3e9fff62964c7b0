#pragma once
// Seeded chance of the online games: one seed text gives the same numbers on every device,
// so the server and the program agree on every Ludo roll and Memory Match deck. All arithmetic
// is on 32-bit unsigned integers with wrap-around; the seed is read as UTF-16 code units.

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvy::online {

/// A 32-bit hash of the seed text (its UTF-8 bytes are read as UTF-16 code units; invalid
/// bytes count as U+FFFD).
std::uint32_t seedHash(std::string_view seed);

/// The k-th number of the seed's sequence, in [0, 1).
double seededRandom(std::string_view seed, std::uint32_t k);

/// floor(seededRandom(seed, k) × n) mod n, or 0 when n ≤ 0.
int seededIndex(std::string_view seed, std::uint32_t k, int n);

/// Fisher–Yates from the last index down: entry i swaps with seededIndex(seed, offset + i, i + 1).
template <typename T>
void seededShuffle(std::vector<T>& list, std::string_view seed, std::uint32_t offset) {
    for (std::size_t i = list.size(); i-- > 1;) {
        const auto j = static_cast<std::size_t>(seededIndex(seed, offset + static_cast<std::uint32_t>(i),
                                                            static_cast<int>(i + 1)));
        std::swap(list[i], list[j]);
    }
}

/// A die roll 1..6 for the seed at this cursor: 1 + seededIndex(seed, cursor, 6).
int seededDie(std::string_view seed, std::uint32_t cursor);

}  // namespace quorvy::online
