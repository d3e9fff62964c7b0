#pragma once
// Small helpers for the online rule-set tests: look a rule set up, start a game, and play a list
// of moves by whoever is to move, failing the test on the first refused move.
#include "online/rules/online_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvy::online::testing {

inline const RuleSet& rulesOf(std::string_view gameId) {
    const RuleSet* r = findRuleSet(gameId);
    if (!r) throw std::runtime_error("no rule set for " + std::string(gameId));
    return *r;
}

inline Json startGame(std::string_view gameId, const std::vector<std::string>& players, std::string_view variant = {},
                      std::string_view seed = "seed") {
    const RuleSet& r = rulesOf(gameId);
    auto s = r.createInitialState(players, variant.empty() ? r.defaultVariant() : variant, seed);
    if (!s) throw std::runtime_error("could not start " + std::string(gameId));
    return *s;
}

/// Plays the moves in order, each by the player to move; stops (with a failure) at a refusal.
inline Json playAll(const RuleSet& r, Json state, const std::vector<Json>& moves, std::int64_t nowMs = 0) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const auto mover = r.currentPlayerId(state);
        if (!mover) {
            ADD_FAILURE() << "no player to move before move " << i << ": " << moves[i].dump();
            return state;
        }
        const Validation v = r.validateMove(state, *mover, moves[i]);
        if (!v.ok) {
            ADD_FAILURE() << "move " << i << " " << moves[i].dump() << " refused: " << v.reason;
            return state;
        }
        state = r.applyMove(state, *mover, moves[i], nowMs);
    }
    return state;
}

}  // namespace quorvy::online::testing
