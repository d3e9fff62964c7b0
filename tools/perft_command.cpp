// quorvy-tools perft [--fen FEN] --depth N [--divide]: counts the leaf nodes of the legal move
// tree, the standard check of a move generator. The count is the last line of the output; the
// speed goes to standard error so scripts can compare stdout directly.

#include "games/board/chess/chess_fen.h"
#include "games/board/chess/chess_movegen.h"
#include "tools/tool_registry.h"

#include <chrono>
#include <iostream>
#include <string>

namespace {

using namespace quorvy::chess;

int runPerft(const quorvy::tools::Args& args) {
    const std::string fen = quorvy::tools::flagValue(args, "--fen", std::string(StartFen));
    const std::string depthText = quorvy::tools::flagValue(args, "--depth", "");
    int depth = -1;
    if (depthText.size() == 1 && depthText[0] >= '0' && depthText[0] <= '9') depth = depthText[0] - '0';
    if (depth < 0) {
        std::cerr << "perft: --depth must be a number from 0 to 9\n";
        return 2;
    }
    const FenResult parsed = parseFen(fen, KingRule::AtMostOne);
    if (!parsed) {
        std::cerr << "perft: bad FEN: " << parsed.error << "\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    std::uint64_t total = 0;
    if (quorvy::tools::hasFlag(args, "--divide")) {
        for (const auto& [move, count] : perftDivide(*parsed.position, depth)) {
            std::cout << toUci(move) << ": " << count << "\n";
            total += count;
        }
        if (depth == 0) total = 1;
    } else {
        total = perft(*parsed.position, depth);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << total << std::endl;
    if (seconds > 0) {
        std::cerr << "perft: " << total << " nodes in " << seconds << " s ("
                  << static_cast<long long>(static_cast<double>(total) / seconds) << " nodes/s)\n";
    }
    return 0;
}

}  // namespace

QUORVY_TOOL("perft", "count legal move tree leaves: --fen FEN --depth N [--divide]", runPerft);
