/*
 * Records completed levels as one sorted index list per pack and computes the score relative to
 * par. markCompleted is where indexes are inserted, also when mergeFrom folds in another record,
 * so isCompleted can rely on the order for its binary search.
 */
#include "games/puzzles/sokoban/level_progress.h"

#include <algorithm>

namespace quorvy::levels {

const std::vector<int>& Progress::completed(std::string_view pack) const {
    // The static empty vector gives an unknown pack something to refer to, and the lookup adds no
    // entry to packs_.
    static const std::vector<int> none;
    const auto it = packs_.find(pack);
    return it == packs_.end() ? none : it->second;
}

bool Progress::isCompleted(std::string_view pack, int index) const {
    const std::vector<int>& done = completed(pack);
    return std::binary_search(done.begin(), done.end(), index);
}

bool Progress::markCompleted(std::string_view pack, int index) {
    if (index < 0) return false;
    auto it = packs_.find(pack);
    if (it == packs_.end()) it = packs_.emplace(std::string(pack), std::vector<int>{}).first;
    std::vector<int>& done = it->second;
    // Finds either the duplicate or the insertion point that keeps the order: 2 goes before the 4
    // in {0, 4}.
    const auto at = std::lower_bound(done.begin(), done.end(), index);
    if (at != done.end() && *at == index) return false;
    done.insert(at, index);
    return true;
}

void Progress::mergeFrom(const Progress& other) {
    for (const auto& [pack, done] : other.packs_)
        for (int index : done) markCompleted(pack, index);
}

std::vector<std::string> Progress::packs() const {
    std::vector<std::string> out;
    for (const auto& [pack, done] : packs_)
        if (!done.empty()) out.push_back(pack);
    return out;
}

std::string variantKey(std::string_view pack, int index) {
    return std::string(pack) + "-" + std::to_string(index + 1);
}

int parScore(int scale, int floor, int par, int moves) {
    const long long m = std::max(moves, par);
    // Neither par nor moves is positive, so the division below would have no valid divisor.
    if (m <= 0) return scale;
    // floor(scale·par/m + ½) in whole numbers, so no binary fraction decides a half.
    const long long rounded = (2LL * scale * par + m) / (2 * m);
    return static_cast<int>(std::max<long long>(floor, rounded));
}

}  // namespace quorvy::levels
