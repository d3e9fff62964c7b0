#pragma once
// The chess academy's content as data: the two tracks, their 24 levels, the 22 themes with
// their texts, and the piece descriptions. No Qt; shared by the generator, the screen,
// quorvy-tools and the tests.

#include "games/board/chess/chess_types.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quorvy::chess::academy {

/// A puzzle theme; each has its own texts and its own way of being built.
enum class Theme {
    BoardCoords, PieceReach, Movement, BlockedPath, Capture, IllegalMove, PawnRules, Promotion, Castling,
    EnPassant, GiveCheck, CheckEscape, Defend, Hanging, BadCapture, Fork, Pin, Skewer, Discovered,
    Deflection, MateInOne, MateInTwo,
};
inline constexpr int ThemeCount = 22;

struct ThemeInfo {
    Theme theme;
    std::string_view id;  // "board-coords", ...
    std::string_view title;
    std::string_view goal;
    std::string_view success;
    std::string_view missHint;
    std::string_view intro;
};

/// The texts of a theme.
const ThemeInfo& themeInfo(Theme theme);
/// The theme with this id; nothing for anything else.
std::optional<Theme> parseTheme(std::string_view id);
/// Every theme in table order.
std::span<const ThemeInfo> allThemes();

enum class Track { Basics, Tactics };

struct TrackInfo {
    Track track;
    std::string_view id;           // "basics", "tactics"
    std::string_view label;        // "Chess Basics"
    std::string_view description;
    std::string_view progressKey;  // the variant under which the level reached is stored
    bool freeBrowse;               // every level can be picked
};

const TrackInfo& trackInfo(Track track);
std::optional<Track> parseTrack(std::string_view id);

struct LevelInfo {
    Track track;
    int number;  // 1..12
    std::string_view name;
    std::string_view blurb;
    std::vector<Theme> themes;
    int toClear;   // solved puzzles that clear the level
    int noiseMin;  // extra pieces added to checked positions
    int noiseMax;
};

inline constexpr int LevelsPerTrack = 12;

/// The twelve levels of a track, level 1 first.
std::span<const LevelInfo> trackLevels(Track track);
/// One level (1..12); levels out of range are clamped.
const LevelInfo& levelInfo(Track track, int number);

/// The coach's description of a piece type ("The knight jumps in an L shape …").
std::string_view pieceDescription(PieceType type);

}  // namespace quorvy::chess::academy
