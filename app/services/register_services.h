#pragma once

namespace quorvy {
class ServiceContainer;

/// Registers the sixteen services, in dependency order, once per container.
void registerServices(ServiceContainer& container);

/// The full names of the sixteen services in registration order.
const char* const* serviceNames(int* count);
}  // namespace quorvy
