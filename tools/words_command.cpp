// quorvy-tools words --check: checks the shared word lists and prints their figures: word
// counts, the connected groups of the ladder lists (largest group, isolated words, how many
// words have a partner exactly 3, 4 or 6 steps away, the longest shortest ladder) and how many
// words each Anagram Attack rack hides per length. Exits 1 when a list has a problem.

#include "games/words-math/word-lists/word_checks.h"
#include "tools/tool_registry.h"

#include <iostream>

namespace {

int runWords(const quorvy::tools::Args& args) {
    if (!quorvy::tools::hasFlag(args, "--check")) {
        std::cerr << "usage: quorvy-tools words --check\n";
        return 2;
    }
    const auto check = quorvy::words::checkWordLists();
    std::cout << check.report;
    return check.problems.empty() ? 0 : 1;
}

}  // namespace

QUORVY_TOOL("words", "--check: checks the shared word lists and prints their figures", runWords);
