/*
 * Refuses JSON that nests too deep before parsing it, then reads string fields from the result
 * without throwing. parseJsonLimited runs the depth scan first and hands only text that passes to
 * the parser. The field readers work on the parsed value and also accept one that is not an
 * object.
 */
#include "server/http/json_body.h"

namespace quorvy::server {

// Brackets inside strings don't count, so {"a":"[["} has depth 1. A closer without an opener is
// ignored here and left for the parser to reject.
std::size_t jsonNestingDepth(std::string_view text, std::size_t limit)
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
            if (depth > deepest) deepest = depth;
            // The result is then limit + 1: with limit 2, "[[[" gives 3 and the rest goes unread.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> parseJsonLimited(std::string_view text, std::size_t maxDepth)
{
    if (jsonNestingDepth(text, maxDepth) > maxDepth) return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a syntax error shows up only as a discarded value.
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string textField(const nlohmann::json& object, const char* key)
{
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

std::optional<std::string> optionalTextField(const nlohmann::json& object, const char* key)
{
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace quorvy::server
