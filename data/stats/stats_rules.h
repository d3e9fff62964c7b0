#pragma once
// What the results tables add up to: the best-score rule, per-game progress and the
// device leaderboards. Plain C++ over plain records, so it is tested without a database.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvy::stats {

/// One history row (one player of one finished round).
struct Play {
    std::int64_t id = 0;
    std::optional<std::int64_t> profileId;  ///< none for a guest typed at set-up
    std::string playerName;
    std::string avatarKey;
    std::string gameId;
    std::string variant;
    std::string difficulty;  ///< easy, medium, hard, expert or none
    double score = 0;
    std::string outcome;     ///< win, lose, draw or complete
    bool isWinner = false;
    std::int64_t playedAt = 0;
    std::int64_t timeMs = 0;
    std::string sessionId;
};

/// Best score and counters of one profile in one game variant.
struct BestRecord {
    std::int64_t id = 0;
    std::int64_t profileId = 0;
    std::string gameId;
    std::string variant;
    double bestScore = 0;
    std::int64_t timesPlayed = 0;
    std::int64_t lastPlayedAt = 0;
    std::int64_t totalTimeMs = 0;
};

/// Derived per game: played or cleared, with counters.
struct Progress {
    std::string gameId;
    std::string status;  ///< played or cleared
    std::int64_t timesPlayed = 0;
    double bestScore = 0;
    std::int64_t lastPlayedAt = 0;
};

/// One player of a device leaderboard.
struct LeaderboardEntry {
    std::optional<std::int64_t> profileId;
    std::string playerName;
    std::string avatarKey;
    double bestScore = 0;
    std::int64_t wins = 0;
    std::int64_t plays = 0;
    std::int64_t lastPlayedAt = 0;
};

/// The best to keep after a new score: the larger when higher is better; when lower is
/// better, the smaller — a missing record means no best yet, and a stored 0 is kept like any other.
double nextBest(std::optional<double> previous, double score, bool higherIsBetter);

/// Folds a profile's plays into progress per game; a won or completed hard/expert round clears a game.
std::map<std::string, Progress> foldProgress(const std::vector<Play>& plays);

/// Groups plays by player (profile, or guest name ignoring case) and ranks them by best
/// score, then wins; ties keep the order in which players first appeared.
std::vector<LeaderboardEntry> buildLeaderboard(const std::vector<Play>& plays);

/// Newest first (stable for equal times), cut to `limit`.
std::vector<Play> newestFirst(std::vector<Play> plays, std::size_t limit);

}  // namespace quorvy::stats
