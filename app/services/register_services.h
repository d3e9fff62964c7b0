#pragma once

#include <QString>

namespace quorvy {
class ServiceContainer;

/// Registers the sixteen services, in dependency order, once per container. The local
/// database lives in `dataDir`; with no folder it is kept in memory.
void registerServices(ServiceContainer& container, const QString& dataDir = {});

/// The full names of the sixteen services in registration order.
const char* const* serviceNames(int* count);
}  // namespace quorvy
