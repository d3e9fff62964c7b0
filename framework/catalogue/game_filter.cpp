/*
 * Selects games by walking the catalogue once and dropping those that fail the category, new-only
 * or search test, so the result keeps catalogue order. The search text is trimmed and lowercased
 * once, then looked for as a substring in lowercased copies of the game's texts.
 */
#include "framework/catalogue/game_filter.h"

#include <algorithm>
#include <cctype>

namespace quorvy {

namespace {

std::string lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, so bytes above 127 must arrive
    // as unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n\f\v");
    if (b == std::string::npos) return {};
    // For "  MEMORY " b is 2 and the last kept position is 7, so 7 - 2 + 1 = 6 characters remain.
    return s.substr(b, s.find_last_not_of(" \t\r\n\f\v") - b + 1);
}

bool matches(const GameEntry& g, const std::string& needle) {
    if (lower(g.name).find(needle) != std::string::npos) return true;
    if (lower(g.tagline).find(needle) != std::string::npos) return true;
    if (lower(categoryLabel(g.category)).find(needle) != std::string::npos) return true;
    return std::any_of(g.skills.begin(), g.skills.end(),
                       [&](const std::string& s) { return lower(s).find(needle) != std::string::npos; });
}

}  // namespace

std::vector<std::string> filterGames(const GameFilter& filter, const std::set<std::string>& played) {
    const std::string needle = lower(trim(filter.search));
    std::vector<std::string> out;
    for (const auto& g : gameCatalogue()) {
        if (filter.category != "all" && g.category != filter.category) continue;
        if (filter.newOnly && played.count(g.id)) continue;
        if (!needle.empty() && !matches(g, needle)) continue;
        out.push_back(g.id);
    }
    return out;
}

std::string emptyFilterText(const GameFilter& filter) {
    const std::string search = trim(filter.search);
    // The search is tested first, so its message wins even when newOnly is also set.
    if (!search.empty()) return "No games match \"" + search + "\". Try another name, category or skill.";
    if (filter.newOnly) return "You've played everything here — amazing! Turn off the filter to replay.";
    return "Games for this category are on the way. Check back soon!";
}

}  // namespace quorvy
