#pragma once

#include "app/core/AppConfig.h"

#include <QString>

namespace quorvy {
class ServiceContainer;

/// Registers the sixteen services, in dependency order, once per container. The local
/// database lives in `dataDir`; with no folder it is kept in memory (and so are the
/// online credentials). The REST client talks to `config.apiBaseUrl`.
void registerServices(ServiceContainer& container, const QString& dataDir = {},
                      const AppConfig& config = AppConfig::build());

/// The full names of the sixteen services in registration order.
const char* const* serviceNames(int* count);
}  // namespace quorvy
