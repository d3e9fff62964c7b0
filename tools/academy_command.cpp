// quorvy-tools academy: the chess academy's puzzle builder from the command line.
//   --check-templates                 every hand-made template through the check at noise 0, both
//                                     mirror orientations: "pass" or the reason it fails
//   --level L --track T [--count N] [--seed S] [--quiet]
//                                     N puzzles of one level: FEN, solutions, theme and the time
//                                     each took; a summary with the 99th percentile and the
//                                     fallback rate goes last

#include "games/board/chess/academy_generator.h"
#include "tools/tool_registry.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace quorvy::chess;
using namespace quorvy::chess::academy;

// Accepts the text only if stoi consumed all of it: "3x" yields 3 with used = 1 against a size of
// 2, so it is refused. Text without a number and values outside int make stoi throw, and both end
// in the same UsageError. Negative numbers pass, so callers check their own ranges.
int parseNumber(const std::string& text, const char* flag) {
    try {
        std::size_t used = 0;
        const int n = std::stoi(text, &used);
        if (used == text.size()) return n;
    } catch (const std::exception&) {
    }
    throw quorvy::tools::UsageError(std::string(flag) + " needs a whole number");
}

// Returns 1 only if some template fails in both orientations; one that passes a single way is
// counted in the summary but leaves the result at 0. hasFlag4 adds depth 4 scores to the
// orientations that passed and does not change the verdict.
int checkTemplates(bool hasFlag4) {
    int failed = 0, oneSided = 0;
    const auto templates = allTemplates();
    for (int i = 0; i < static_cast<int>(templates.size()); ++i) {
        const Candidate c = templateCandidate(i);
        std::string line = "template " + std::to_string(i + 1) + " " + std::string(themeInfo(c.theme).id) + ":";
        int passes = 0;
        for (bool mirror : {false, true}) {
            CheckOptions options;
            options.mirror = mirror;
            // A new source with seed 1 for each check gives every template and orientation the
            // same random start, whatever ran before it.
            const CheckResult r = checkCandidate(c, options, quorvy::seededRandom(1));
            line += mirror ? "  mirrored " : "  as written ";
            if (r && hasFlag4) {
                const auto scored = scoreMoves(r.puzzle->position, 4);
                // Both start below real scores, so a side without any move prints -ScoreInfinity.
                int bestSolution = -ScoreInfinity, bestOther = -ScoreInfinity;
                for (const ScoredMove& s : scored) {
                    const bool solution = std::find(r.puzzle->solutions.begin(), r.puzzle->solutions.end(), s.move) != r.puzzle->solutions.end();
                    (solution ? bestSolution : bestOther) = std::max(solution ? bestSolution : bestOther, s.score);
                }
                line += "[depth 4: solution " + std::to_string(bestSolution) + ", other " + std::to_string(bestOther) + "] ";
            }
            // r.puzzle is read only after r tests true; a failed check is described by r.reason
            // instead.
            if (r) {
                ++passes;
                line += "pass (";
                for (std::size_t k = 0; k < r.puzzle->solutions.size(); ++k)
                    line += (k ? " " : "") + toUci(r.puzzle->solutions[k]);
                line += ")";
            } else {
                line += "FAIL: " + r.reason;
            }
        }
        if (passes == 0) ++failed;
        if (passes == 1) ++oneSided;
        std::cout << line << "\n";
    }
    std::cout << templates.size() << " templates, " << failed << " failing in both orientations, " << oneSided
              << " passing in one only\n";
    return failed == 0 ? 0 : 1;
}

// Reads and checks all flags before the first puzzle is built, so a bad value stops the run with a
// UsageError and no partial output. Each pass of the loop then times one pick, optionally
// re-scores it and prints it; the summary is worked out from the collected times.
int generateLevel(const quorvy::tools::Args& args) {
    const auto track = parseTrack(quorvy::tools::flagValue(args, "--track", "tactics"));
    if (!track) throw quorvy::tools::UsageError("--track must be basics or tactics");
    const int level = parseNumber(quorvy::tools::flagValue(args, "--level", "1"), "--level");
    if (level < 1 || level > LevelsPerTrack) throw quorvy::tools::UsageError("--level must be 1 to 12");
    const int count = parseNumber(quorvy::tools::flagValue(args, "--count", "10"), "--count");
    if (count < 1) throw quorvy::tools::UsageError("--count must be at least 1");
    const std::string seedText = quorvy::tools::flagValue(args, "--seed", "");
    // The text decides, not the value: --seed 0 is a real seed, and only a missing one draws from
    // random_device. A negative seed wraps on the cast, so -1 becomes 18446744073709551615 in the
    // summary.
    const std::uint64_t seed = seedText.empty() ? std::random_device{}() : static_cast<std::uint64_t>(parseNumber(seedText, "--seed"));
    const bool quiet = quorvy::tools::hasFlag(args, "--quiet");
    // Re-scores every searched puzzle deeper, to see whether its answers still stand out.
    const std::string verifyText = quorvy::tools::flagValue(args, "--verify-depth", "");
    // Zero switches re-scoring off, and the later "> 0" tests treat a negative depth the same way.
    const int verifyDepth = verifyText.empty() ? 0 : parseNumber(verifyText, "--verify-depth");
    int verified = 0, doubtful = 0;
    const LevelInfo& info = levelInfo(*track, level);
    // Created once and handed to every pick. Seeding it inside the loop would start each puzzle
    // from the same random state.
    const quorvy::Random random = quorvy::seededRandom(seed);
    std::vector<double> times;
    int fallbacks = 0;
    for (int i = 0; i < count; ++i) {
        PickReport report;
        const auto started = std::chrono::steady_clock::now();
        const Puzzle p = pickPuzzle(info, random, nullptr, &report);
        // Taken right after the pick, so re-scoring and printing do not count towards the puzzle's
        // time.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        times.push_back(ms);
        if (report.fallback) ++fallbacks;
        if (verifyDepth > 0 && p.kind == Acceptance::Best && p.theme != Theme::IllegalMove && p.theme != Theme::BadCapture &&
            p.theme != Theme::GiveCheck) {
            ++verified;
            const auto scored = scoreMoves(p.position, verifyDepth);
            int bestSolution = -ScoreInfinity, bestOther = -ScoreInfinity;
            std::string other;
            for (const ScoredMove& s : scored) {
                const bool solution = std::find(p.solutions.begin(), p.solutions.end(), s.move) != p.solutions.end();
                if (solution) bestSolution = std::max(bestSolution, s.score);
                else if (s.score > bestOther) {
                    // Score and move change together, so the report names the move that earned
                    // bestOther; on a tie the first one stays.
                    bestOther = s.score;
                    other = toUci(s.move);
                }
            }
            // A tie already counts as doubtful: 120 against 120 is reported, 120 against 119 is
            // not.
            if (bestOther >= bestSolution) {
                ++doubtful;
                std::cout << "DOUBTFUL at depth " << verifyDepth << ": " << themeInfo(p.theme).id << " " << toFen(p.position)
                          << " solution " << bestSolution << ", " << other << " " << bestOther << " (" << p.source << ")\n";
            }
        }
        // Quiet drops only the line per puzzle; DOUBTFUL lines and the summary still appear.
        if (quiet) continue;
        std::string solutions;
        for (Move m : p.solutions) solutions += (solutions.empty() ? "" : " ") + toUci(m);
        char timeText[32];
        std::snprintf(timeText, sizeof timeText, "%.1f ms", ms);
        std::cout << themeInfo(report.theme).id << " | " << acceptanceId(p.kind) << " | " << toFen(p.position) << " | "
                  << (solutions.empty() ? "-" : solutions) << " | " << p.source << (report.fallback ? " (FALLBACK)" : "")
                  << " | " << timeText << "\n";
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // Picks the element at floor(q * n), without interpolation. With 10 times, 0.5 gives index 5,
    // the sixth smallest, and 0.99 gives index 9, the maximum. count is at least 1, so size() - 1
    // cannot wrap.
    const auto at = [&](double q) {
        return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
    };
    char summary[256];
    // The temporary strings last until the call ends, which keeps their c_str() pointers valid.
    // 100.0 forces floating division: 3 fallbacks in 40 print as 7.5%.
    std::snprintf(summary, sizeof summary,
                  "%s level %d (%s): %d puzzles, median %.1f ms, p99 %.1f ms, max %.1f ms, fallbacks %d (%.1f%%), seed %llu",
                  std::string(trackInfo(*track).id).c_str(), level, std::string(info.name).c_str(), count, at(0.5),
                  at(0.99), sorted.back(), fallbacks, 100.0 * fallbacks / count, static_cast<unsigned long long>(seed));
    std::cout << summary << "\n";
    if (verifyDepth > 0) std::cout << verified << " searched puzzles re-scored at depth " << verifyDepth << ", " << doubtful << " doubtful\n";
    return 0;
}

// Every legal move of one template (as written) with its score, best first.
int showTemplate(int number) {
    // Numbers count from 1, as checkTemplates prints them, and are shifted to the index from 0
    // that templateCandidate takes.
    if (number < 1 || number > static_cast<int>(allTemplates().size())) throw quorvy::tools::UsageError("no such template");
    const Candidate c = templateCandidate(number - 1);
    Position pos = c.position;
    std::cout << toFen(pos) << "  depth " << checkDepth(c.theme) << "\n";
    auto scored = scoreMoves(pos, checkDepth(c.theme));
    // std::sort is not stable, so moves with equal scores may appear in any order.
    std::sort(scored.begin(), scored.end(), [](const ScoredMove& a, const ScoredMove& b) { return a.score > b.score; });
    for (const ScoredMove& s : scored) std::cout << "  " << toUci(s.move) << " " << s.score << "\n";
    return 0;
}

// The first matching mode wins: --check-templates goes before --template, and --deeper is read
// only with the former. With neither, a level is generated, by default 10 puzzles of tactics level
// 1.
int runAcademy(const quorvy::tools::Args& args) {
    if (quorvy::tools::hasFlag(args, "--check-templates")) return checkTemplates(quorvy::tools::hasFlag(args, "--deeper"));
    const std::string shown = quorvy::tools::flagValue(args, "--template", "");
    if (!shown.empty()) return showTemplate(parseNumber(shown, "--template"));
    return generateLevel(args);
}

}  // namespace

QUORVY_TOOL("academy",
            "chess academy puzzles: --check-templates | --template N (every move scored) | --level L --track basics|tactics [--count N] [--seed S] [--quiet]",
            runAcademy);
