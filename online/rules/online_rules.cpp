// The registry of online rule sets and the members every rule set shares.
#include "online/rules/online_rules.h"

#include "online/rules/rule_sets.h"
#include "online/rules/rules_json.h"

#include <algorithm>

namespace quorvy::online {

// Holds the fixed list of games that can be played online, finds one by its id with a linear
// search, and gives RuleSet the answers that do not depend on the game.
bool RuleSet::isVariant(std::string_view key) const {
    const auto& all = variants();
    return std::find(all.begin(), all.end(), key) != all.end();
}

bool RuleSet::isComplete(const Json& state) const {
    // A record without a boolean isComplete counts as unfinished.
    return detail::readBool(state, "isComplete").value_or(false);
}

// A rule set that does not override this has no time limit to claim.
std::optional<Json> RuleSet::claimExpiry(const Json&, std::int64_t) const { return std::nullopt; }

const std::vector<const RuleSet*>& ruleSets() {
    static const std::vector<const RuleSet*> all = {&ticTacToeRuleSet(), &connectFourRuleSet(), &memoryMatchRuleSet(),
                                                    &ludoRuleSet(), &chessRuleSet()};
    return all;
}

const RuleSet* findRuleSet(std::string_view gameId) {
    for (const RuleSet* r : ruleSets())
        if (r->gameId() == gameId) return r;
    return nullptr;
}

}  // namespace quorvy::online
