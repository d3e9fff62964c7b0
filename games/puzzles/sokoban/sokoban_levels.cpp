// The hand-made warehouses, six per pack. Rows are kept exactly as drawn: the spaces at the
// start and end of a row (Tight Squeeze, Star Line) place its walls and must not be trimmed.

#include "games/puzzles/sokoban/sokoban_rules.h"

namespace quorvy::sokoban {

// The table is built on the first call and the same object is returned afterwards. That is why
// findPack can hand out a pointer into it and callers can keep references to packs and levels.
const std::array<Pack, 3>& packs() {
    // Each par is the length of a shortest solution, counting steps and pushes alike, so a change
    // to a row means working out its par again. In Both Sides the player pushes left, steps back
    // right and pushes right, which makes 3. The views point at string literals, which live as
    // long as the program.
    static const std::array<Pack, 3> all{{
        {"easy", "Easy", "starter levels", {
            {"First Push", 1, {"#####", "#@$.#", "#####"}},
            {"Short Walk", 2, {"######", "#@ $.#", "######"}},
            {"Both Sides", 3, {"#######", "#.$@$.#", "#######"}},
            {"Corner Turn", 6, {"######", "#.  @#", "# $  #", "#    #", "######"}},
            {"Up and Down", 3, {"#####", "#.  #", "#$  #", "#@  #", "#$  #", "#.  #", "#####"}},
            {"Around the Bend", 3, {"######", "#    #", "# $@ #", "# .  #", "######"}},
        }},
        {"medium", "Medium", "tricky levels", {
            {"Zigzag", 7, {"#######", "#     #", "# $   #", "# # . #", "#@    #", "#######"}},
            {"Two Rooms", 15, {"#######", "#  #  #", "#@$   #", "#  #$ #", "# .  .#", "#######"}},
            {"Long Way", 9, {"########", "#      #", "# ###  #", "# #. $ #", "#      #", "#@     #", "########"}},
            {"Pillars", 9, {"#######", "#  @  #", "# $ $ #", "#  #  #", "# . . #", "#######"}},
            {"Wall Trick", 2, {"#######", "#  @  #", "# $#  #", "# .   #", "#######"}},
            {"Cross Paths", 13, {"#######", "#   . #", "# $$# #", "# .   #", "#@    #", "#######"}},
        }},
        {"hard", "Hard", "brain benders", {
            {"Triple Drop", 13, {"########", "#      #", "# $$$  #", "# ...  #", "#  @   #", "########"}},
            {"Scattered", 15, {"########", "#. #   #", "#  $ $ #", "#  #.  #", "# @  $.#", "########"}},
            {"Three Lanes", 16, {"#########", "#   @   #", "# $ $ $ #", "#       #", "# . . . #", "#########"}},
            {"Microban Twist", 16, {"######", "#    #", "# #@ #", "# $* #", "# .* #", "#    #", "######"}},
            {"Tight Squeeze", 41, {"  ####   ", "###  ####", "#     $ #", "# #  #$ #", "# . .#@ #", "#########"}},
            {"Star Line", 23, {"########", "#      #", "# .**$@#", "#      #", "#####  #", "    ####"}},
        }},
    }};
    return all;
}

// The count comes from the list itself, so adding a level changes the text without further edits:
// six levels with the noun "starter levels" read "6 starter levels".
std::string description(const Pack& pack) { return std::to_string(pack.levels.size()) + " " + std::string(pack.noun); }

}  // namespace quorvy::sokoban
