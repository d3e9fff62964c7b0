#pragma once
// Owner of the local database. Not built yet: this minimal service opens nothing and
// stores nothing; until the local store lands, settings and profiles live in memory
// for one run only (see SettingsService and ProfileService).

#include "app/container/service_container.h"
#include "app/services/MessageService.h"

namespace quorvy {

class DatabaseService {
public:
    static constexpr const char* serviceName = "DatabaseService";
    using Dependencies = DependsOn<MessageService>;
    explicit DatabaseService(std::shared_ptr<MessageService> messages) : messages_(std::move(messages)) {}

    /// False until the local store exists: nothing written now outlives the run.
    bool isPersistent() const { return false; }

private:
    std::shared_ptr<MessageService> messages_;
};

}  // namespace quorvy
