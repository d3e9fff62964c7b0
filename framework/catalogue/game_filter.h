#pragma once
// The home screen's filter: category, "New to me" and the search text.

#include "framework/catalogue/catalogue.h"

#include <set>
#include <string>
#include <vector>

namespace quorvy {

/// What the user chose on the home screen.
struct GameFilter {
    std::string category = "all";  ///< a category key, or "all"
    bool newOnly = false;          ///< "New to me": only games without progress
    std::string search;            ///< matched against name, tagline, category label and skills
    bool isActive() const { return category != "all" || newOnly; }
};

/// The ids of the games that pass the filter, in catalogue order. `played` holds the
/// ids with a progress entry for the active profile.
std::vector<std::string> filterGames(const GameFilter& filter, const std::set<std::string>& played);

/// The text shown when nothing passes the filter.
std::string emptyFilterText(const GameFilter& filter);

}  // namespace quorvy
