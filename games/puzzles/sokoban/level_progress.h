#pragma once
// What the level games (Sokoban, Rush Hour) share without any UI: which levels of each pack
// a profile has completed, the variant key of a level and the par score.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::levels {

/// The completed levels of one profile: for each pack id the ascending, distinct 0-based
/// indexes. A pack that is missing reads as empty.
class Progress {
public:
    /// The completed indexes of `pack`, ascending.
    const std::vector<int>& completed(std::string_view pack) const;
    bool isCompleted(std::string_view pack, int index) const;
    /// Marks one level; false when it already was.
    bool markCompleted(std::string_view pack, int index);
    /// Adds everything `other` has completed (completed levels stay completed).
    void mergeFrom(const Progress& other);
    /// Pack ids that have at least one completed level, in id order.
    std::vector<std::string> packs() const;
    bool empty() const { return packs_.empty(); }
    bool operator==(const Progress&) const = default;

private:
    std::map<std::string, std::vector<int>, std::less<>> packs_;
};

/// "{pack}-{levelNumber}" with the level number counted from 1, e.g. "hard-5".
std::string variantKey(std::string_view pack, int index);

/// round(scale × par / max(moves, par)) with halves rounded up, never below `floor`:
/// `scale` at or under par, falling as the moves grow.
int parScore(int scale, int floor, int par, int moves);

}  // namespace quorvy::levels
