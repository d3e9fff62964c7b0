/*
 * Reduces history rows to a best score, progress per game, a ranked board or a short recent list.
 * The functions share no state and do not call each other. Both grouping functions create a record
 * from a key's first play and merge later plays into it.
 */
#include "data/stats/stats_rules.h"

#include <algorithm>
#include <cctype>

namespace quorvy::stats {

double nextBest(std::optional<double> previous, double score, bool higherIsBetter) {
    if (!previous) return score;
    return higherIsBetter ? std::max(*previous, score) : std::min(*previous, score);
}

std::map<std::string, Progress> foldProgress(const std::vector<Play>& plays) {
    std::map<std::string, Progress> out;
    for (const auto& p : plays) {
        const bool clearing = (p.difficulty == "hard" || p.difficulty == "expert") &&
                              (p.outcome == "win" || p.outcome == "complete");
        auto it = out.find(p.gameId);
        if (it == out.end()) {
            // The first play seeds the score instead of 0, so scores of -5 and -3 give a best of
            // -3.
            out[p.gameId] = Progress{p.gameId, clearing ? "cleared" : "played", 1, p.score, p.playedAt};
            continue;
        }
        Progress& g = it->second;
        ++g.timesPlayed;
        g.bestScore = std::max(g.bestScore, p.score);
        g.lastPlayedAt = std::max(g.lastPlayedAt, p.playedAt);
        // Status is only ever raised here, so a later lost or easy round leaves a cleared game
        // cleared, whatever the order of plays.
        if (clearing) g.status = "cleared";
    }
    return out;
}

std::vector<LeaderboardEntry> buildLeaderboard(const std::vector<Play>& plays) {
    std::vector<LeaderboardEntry> entries;
    std::map<std::string, std::size_t> index;  // player key → position of first appearance
    for (const auto& p : plays) {
        std::string key;
        if (p.profileId) {
            // The prefixes keep profile 1 ("p:1") apart from a guest named "1" ("g:1").
            key = "p:" + std::to_string(*p.profileId);
        } else {
            key = "g:" + p.playerName;
            std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        }
        auto it = index.find(key);
        if (it == index.end()) {
            index[key] = entries.size();
            entries.push_back({p.profileId, p.playerName, p.avatarKey, p.score, p.isWinner ? 1 : 0, 1, p.playedAt});
            continue;
        }
        LeaderboardEntry& e = entries[it->second];
        // With equal times the later row in the input supplies the name and avatar.
        if (p.playedAt >= e.lastPlayedAt) {
            e.playerName = p.playerName;
            e.avatarKey = p.avatarKey;
            e.lastPlayedAt = p.playedAt;
        }
        e.bestScore = std::max(e.bestScore, p.score);
        e.wins += p.isWinner ? 1 : 0;
        ++e.plays;
    }
    // Sorting comes last because it makes the positions in index stale; it must be stable to keep
    // first-appearance order on ties.
    std::stable_sort(entries.begin(), entries.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        if (a.bestScore != b.bestScore) return a.bestScore > b.bestScore;
        return a.wins > b.wins;
    });
    return entries;
}

std::vector<Play> newestFirst(std::vector<Play> plays, std::size_t limit) {
    std::stable_sort(plays.begin(), plays.end(), [](const Play& a, const Play& b) { return a.playedAt > b.playedAt; });
    // The check matters: resize() to a larger limit would append blank plays.
    if (plays.size() > limit) plays.resize(limit);
    return plays;
}

}  // namespace quorvy::stats
