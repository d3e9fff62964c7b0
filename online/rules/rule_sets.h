#pragma once
// The five online rule sets, one per file; the registry in online_rules.cpp lists them in order.
#include "online/rules/online_rules.h"

namespace quorvy::online {

const RuleSet& ticTacToeRuleSet();
const RuleSet& connectFourRuleSet();
const RuleSet& memoryMatchRuleSet();
const RuleSet& ludoRuleSet();
const RuleSet& chessRuleSet();

}  // namespace quorvy::online
