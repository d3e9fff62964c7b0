/*
 * Builds the list of games to continue from saved and played moments, saved ones first and each
 * group newest first, leaving out games unknown to the catalogue.
 */
#include "framework/catalogue/continue_playing.h"

#include "framework/catalogue/catalogue.h"

#include <algorithm>
#include <set>

namespace quorvy {

bool savesUnfinishedGames(const std::string& gameId) {
    static const std::set<std::string> resumable{"chess", "sudoku", "minesweeper", "nonogram"};
    return resumable.count(gameId) > 0;
}

std::vector<ContinueEntry> continuePlaying(const std::vector<GameMoment>& saved, const std::vector<GameMoment>& played,
                                           std::size_t limit) {
    const auto newestFirst = [](std::vector<GameMoment> list) {
        std::stable_sort(list.begin(), list.end(), [](const GameMoment& a, const GameMoment& b) { return a.when > b.when; });
        return list;
    };
    std::vector<ContinueEntry> out;
    std::set<std::string> seen;
    // The first entry for a game wins. Since saved moments are added before played ones, a game in
    // both lists appears once, marked as saved, even if its play is more recent. Skipped moments
    // do not use up the limit.
    const auto add = [&](const GameMoment& m, bool isSaved) {
        if (out.size() >= limit || seen.count(m.gameId) || !findGame(m.gameId)) return;
        seen.insert(m.gameId);
        out.push_back({m.gameId, isSaved, m.when});
    };
    for (const auto& m : newestFirst(saved))
        if (savesUnfinishedGames(m.gameId)) add(m, true);
    for (const auto& m : newestFirst(played)) add(m, false);
    return out;
}

}  // namespace quorvy
