#pragma once
// The home screen's "Continue playing" row: a profile's unfinished saved games first
// (newest first), then the games it played most recently, each game once.

#include <cstdint>
#include <string>
#include <vector>

namespace quorvy {

/// One entry of the row: a game and why it is there.
struct ContinueEntry {
    std::string gameId;
    bool saved = false;       ///< an unfinished game waits to be resumed
    std::int64_t when = 0;    ///< when it was saved or last played (ms since the epoch)
};

/// A saved record or a played round, as the row reads them.
struct GameMoment {
    std::string gameId;
    std::int64_t when = 0;
};

/// Games whose saved record is an unfinished game that can be resumed (other games keep
/// level progress in the same table, which is not a game to continue).
bool savesUnfinishedGames(const std::string& gameId);

/// At most `limit` entries: saved unfinished games newest first, then recently played games
/// newest first; a game appears once, and ids not in the catalogue are left out.
std::vector<ContinueEntry> continuePlaying(const std::vector<GameMoment>& saved, const std::vector<GameMoment>& played,
                                           std::size_t limit);

}  // namespace quorvy
