#pragma once
// The fixed list of games the program offers, with what the home screen, the game
// frame and the stats screen show for each. Plain C++: the server shares it.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy {

/// How a game can be played: alone, alone or by two passing the device, or by several.
enum class PlayMode { Solo, SoloTwoPlayer, Multi };

/// The text key of a play mode (`solo`, `solo-2p`, `multi`).
std::string_view playModeKey(PlayMode mode);

/// One game of the catalogue. `icon` always equals `id`.
struct GameEntry {
    std::string id;
    std::string name;
    std::string tagline;
    std::string category;
    std::vector<std::string> skills;
    PlayMode mode;
    int maxPlayers;
    std::string accent;
    std::string module;  ///< Name of the game's screen (its QML file without extension).
    const std::string& icon() const { return id; }
};

/// A category of games with its display label, in filter order.
struct GameCategory {
    std::string key;
    std::string label;
};

/// All 67 games in catalogue order (the order the home screen lists them).
std::span<const GameEntry> gameCatalogue();

/// The entry whose id equals `id` exactly (no case folding), or nullptr.
const GameEntry* findGame(std::string_view id);

/// The ten categories in the order the home screen's filter lists them.
std::span<const GameCategory> gameCategories();

/// The label of a category key ("Casual & Fun" for `casual`), or an empty string.
std::string categoryLabel(std::string_view key);

}  // namespace quorvy
