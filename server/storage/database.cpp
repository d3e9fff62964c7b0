/*
 * Reads a result cell as the type the caller wants, converting between integer and text where they
 * differ; a column index out of range throws.
 */
#include "server/storage/database.h"

namespace quorvy::server {

std::int64_t SqlRow::integer(std::size_t i) const
{
    const SqlValue& v = values_.at(i);
    if (const auto* n = std::get_if<std::int64_t>(&v)) return *n;
    if (const auto* s = std::get_if<std::string>(&v)) {
        try {
            // Parses a leading number: "12ab" gives 12, while "abc" throws and yields 0.
            return std::stoll(*s);
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

std::string SqlRow::text(std::size_t i) const
{
    const SqlValue& v = values_.at(i);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    return {};
}

std::optional<std::string> SqlRow::optionalText(std::size_t i) const
{
    if (isNull(i)) return std::nullopt;
    return text(i);
}

}  // namespace quorvy::server
