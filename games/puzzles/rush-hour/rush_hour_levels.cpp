// The hand-made jams: five easy, five medium and four hard. Each vehicle is row,col,len,dir
// of its top-left cell; the first one is always the red car on the exit row.

#include "games/puzzles/rush-hour/rush_hour_rules.h"

namespace quorvy::rushhour {

// Order matters here: callers address packs and levels by position, so moving an entry changes
// which jam an index opens, and a vehicle's place in the text becomes its index in play.
const std::array<Pack, 3>& packs() {
    // Built once on the first call and kept, so pointers into it stay valid. In the first jam the
    // vertical car blocks column 3 of the exit row; sliding it up one row and the red car right
    // four cells takes 2 moves, its par.
    static const std::array<Pack, 3> all{{
        {"easy", "Easy", "warm-up jams", {
            {"One in the Way", 2, "2,0,2,h · 1,3,2,v"},
            {"Tall Truck", 2, "2,1,2,h · 0,4,3,v · 4,0,2,h"},
            {"Double Trouble", 3, "2,0,2,h · 2,2,2,v · 2,5,3,v"},
            {"Up and Over", 3, "2,0,2,h · 1,2,2,v · 2,4,2,v"},
            {"Blocked Escape", 2, "2,0,2,h · 2,3,2,v · 4,2,2,h"},
        }},
        {"medium", "Medium", "busy lots", {
            {"Chain Reaction", 4, "2,0,2,h · 0,2,3,v · 5,1,2,h · 2,4,2,v · 0,4,2,v"},
            {"Traffic Jam", 3, "2,1,2,h · 1,3,2,v · 0,1,3,h · 1,4,3,v"},
            {"Side Street", 3, "2,0,2,h · 2,2,2,v · 4,1,2,h · 0,3,2,v · 2,5,3,v · 0,0,2,h"},
            {"Middle Start", 2, "2,3,2,h · 1,5,2,v · 3,4,2,v · 5,2,3,h · 0,0,2,h · 3,0,2,h"},
            {"Gatekeeper", 4, "2,0,2,h · 1,2,3,v · 5,1,2,h · 0,3,2,v · 2,4,2,v · 0,4,2,h"},
        }},
        {"hard", "Hard", "full gridlocks", {
            {"Gridlock", 5, "2,0,2,h · 0,2,2,v · 2,2,2,v · 4,1,2,h · 3,4,2,v · 1,3,2,v · 2,5,3,v"},
            {"Rush Rush", 4, "2,1,2,h · 0,3,3,v · 3,2,3,h · 1,4,2,v · 0,5,2,v · 5,4,2,h · 4,0,2,v"},
            {"Deep Parking", 2, "2,2,2,h · 2,4,2,v · 0,5,2,v · 1,1,3,v · 4,4,2,h · 5,0,3,h"},
            {"Full Lot", 5, "2,0,2,h · 0,2,2,v · 2,2,2,v · 4,1,2,h · 3,4,2,v · 1,3,2,v · 2,5,3,v · 0,0,2,v"},
        }},
    }};
    return all;
}

// The noun is copied into a std::string so that + can join it.
std::string description(const Pack& pack) { return std::to_string(pack.levels.size()) + " " + std::string(pack.noun); }

}  // namespace quorvy::rushhour
