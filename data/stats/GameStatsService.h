#pragma once
// Results per profile: best scores per game and variant, a history row for every player
// of every finished round, and at most one saved unfinished game per game. Reads never
// fail towards screens (they log and return empty results); writes of best scores and
// saved games pass failures on.

#include "app/container/service_container.h"
#include "data/DatabaseService.h"
#include "data/stats/stats_rules.h"

#include <QJsonValue>
#include <QString>
#include <optional>

namespace quorvy {

class GameStatsService {
public:
    static constexpr const char* serviceName = "GameStatsService";
    using Dependencies = DependsOn<DatabaseService>;
    explicit GameStatsService(std::shared_ptr<DatabaseService> db) : db_(std::move(db)) {}

    /// What one round adds to a profile's best for a variant.
    struct Result {
        std::string gameId;
        std::string variant;
        double score = 0;
        std::int64_t timeMs = 0;
    };

    /// Updates (or creates) the best record and returns it; failures reach the caller.
    stats::BestRecord recordResult(std::int64_t profileId, const Result& result, bool higherIsBetter = true);
    /// Adds one history row; a failure is logged and not passed on.
    /// Adds one gamePlays row; false (and logged) when the write failed.
    bool recordPlay(const stats::Play& play);

    std::vector<stats::BestRecord> getStatsForGame(std::int64_t profileId, const std::string& gameId);
    std::vector<stats::BestRecord> getStatsForProfile(std::int64_t profileId);
    std::optional<double> getBestScore(std::int64_t profileId, const std::string& gameId, const std::string& variant);
    std::map<std::string, stats::Progress> getProgressForProfile(std::int64_t profileId);
    std::vector<stats::Play> getHistoryForProfile(std::int64_t profileId, std::size_t limit = 100);
    std::vector<stats::Play> getHistoryForGame(const std::string& gameId, std::size_t limit = 100);
    std::vector<stats::LeaderboardEntry> getLeaderboard(const std::string& gameId,
                                                        const std::optional<std::string>& variant = std::nullopt);
    /// Distinct variant keys of the game's history, in plain text order.
    std::vector<std::string> getVariantsForGame(const std::string& gameId);

    /// Keeps one saved game per profile and game (the latest); failures reach the caller.
    void saveGameState(std::int64_t profileId, const std::string& gameId, const QJsonValue& state);
    /// The saved state, or none (also when the stored text does not parse).
    std::optional<QJsonValue> loadGameState(std::int64_t profileId, const std::string& gameId);
    void clearGameState(std::int64_t profileId, const std::string& gameId);
    /// The games the profile has a saved record for, with when each was saved (never fails:
    /// a failed read is logged and gives none).
    std::vector<std::pair<std::string, std::int64_t>> savedGames(std::int64_t profileId);

    /// How many reads have failed so far (each was logged and gave nothing): a screen compares
    /// it before and after loading to log its own failure text.
    std::uint64_t readFailures() const { return readFailures_; }

private:
    std::vector<stats::Play> queryPlays(const QString& where, const std::function<void(SqliteStatement&)>& bind);
    std::vector<stats::BestRecord> queryBest(const QString& where, const std::function<void(SqliteStatement&)>& bind);

    std::shared_ptr<DatabaseService> db_;
    std::uint64_t readFailures_ = 0;
};

}  // namespace quorvy
