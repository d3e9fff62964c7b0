// quorvy-tools online-chance --seed S [--rolls N] [--variant GRID:THEME]: prints what a seed gives
// the online games (its hash, the first Ludo rolls and the Memory Match deck), so the dice and
// decks of a server's session can be checked against any other build.

#include "online/rules/online_rules.h"
#include "online/rules/seeded_chance.h"
#include "tools/tool_registry.h"

#include <iostream>
#include <string>

namespace {

int runOnlineChance(const quorvy::tools::Args& args) {
    if (!quorvy::tools::hasFlag(args, "--seed")) throw quorvy::tools::UsageError("--seed is required");
    const std::string seed = quorvy::tools::flagValue(args, "--seed");
    const std::string rollsText = quorvy::tools::flagValue(args, "--rolls", "12");
    const std::string variant = quorvy::tools::flagValue(args, "--variant", "4x4:animals");
    int rolls = 0;
    for (char c : rollsText) {
        if (c < '0' || c > '9' || rolls > 100000) throw quorvy::tools::UsageError("--rolls must be a number up to 100000");
        rolls = rolls * 10 + (c - '0');
    }
    std::cout << "seedHash " << quorvy::online::seedHash(seed) << "\n";
    std::cout << "dice";
    for (int k = 0; k < rolls; ++k) std::cout << ' ' << quorvy::online::seededDie(seed, static_cast<std::uint32_t>(k));
    std::cout << "\n";
    const auto state = quorvy::online::findRuleSet("memory-match")->createInitialState({"a", "b"}, variant, seed);
    std::cout << "deck " << (*state)["gridId"].get<std::string>() << ":" << (*state)["theme"].get<std::string>();
    for (const auto& card : (*state)["cards"]) std::cout << ' ' << card["symbol"]["key"].get<std::string>();
    std::cout << "\n";
    return 0;
}

}  // namespace

QUORVY_TOOL("online-chance", "what a seed gives the online games: --seed S [--rolls N] [--variant GRID:THEME]", runOnlineChance);
