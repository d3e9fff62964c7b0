#pragma once
// Reading untrusted JSON: a nesting-depth check before parsing (the parser
// itself recurses), then a parse that never throws, and field readers that
// treat a wrong type like a missing value.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvy::server {

/// Deepest array/object nesting in a JSON text (strings skipped), stopping early past limit.
std::size_t jsonNestingDepth(std::string_view text, std::size_t limit);

/// Parses JSON when it nests at most maxDepth levels; nothing on any failure.
std::optional<nlohmann::json> parseJsonLimited(std::string_view text, std::size_t maxDepth);

/// The text of a string field, or "" when absent or not a string.
std::string textField(const nlohmann::json& object, const char* key);

/// The text of a string field, or nothing when absent, null or not a string.
std::optional<std::string> optionalTextField(const nlohmann::json& object, const char* key);

}  // namespace quorvy::server
