#pragma once
// Issue reports: POST /issues from anyone (an account token ties the report to
// the account; without one it is anonymous, as guests send it) and GET /issues
// listing the caller's own reports. Every field is checked here, whatever the
// client did; bodies are size-capped and posts are rate-limited per address and
// per account.

#include "server/core/text.h"
#include "server/auth/account_services.h"
#include "server/core/config.h"
#include "server/http/router.h"

#include <cstddef>
#include <optional>
#include <string>

namespace quorvy::server {

/// Limits of the report endpoints.
struct IssueSettings {
    RateRule rate{10, 20};            ///< reports per window per account : per client address
    int anonymousPerWindow = 500;     ///< reports without an account from all addresses together
    std::size_t maxBodyBytes = 16 * 1024;
    std::size_t listLimit = 100;      ///< newest reports listed
};

/// The statuses a report moves through (set by the makers; new reports are "new").
inline constexpr const char* kIssueStatuses[] = {"new", "triaged", "resolved", "wontFix"};

/// A checked report, ready to store.
struct IssueDraft {
    std::string category;
    std::string title;        ///< trimmed
    std::string description;  ///< trimmed
    std::optional<std::string> gameId, sessionId, roomId;
    std::string clientContextJson;  ///< only the known context fields, re-serialised
};

/// Checks a POST /issues body; throws ApiError 400 VALIDATION_ERROR with per-field messages.
IssueDraft checkIssueBody(const nlohmann::json& body);

void addIssueRoutes(Router& router, AccountServices& s, IssueSettings settings = {});

}  // namespace quorvy::server
