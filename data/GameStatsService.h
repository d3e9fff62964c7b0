#pragma once
// Results, best scores and saved games per profile. Not built yet: this minimal service
// records nothing and reports no results; games open, but nothing they finish is kept.

#include "data/DatabaseService.h"

namespace quorvy {

class GameStatsService {
public:
    static constexpr const char* serviceName = "GameStatsService";
    using Dependencies = DependsOn<DatabaseService>;
    explicit GameStatsService(std::shared_ptr<DatabaseService> db) : db_(std::move(db)) {}

private:
    std::shared_ptr<DatabaseService> db_;
};

}  // namespace quorvy
