#pragma once
// Builds the academy's puzzles: the procedural basics generators, the random tactical
// generators, mate in two, the hand-made templates through the check, and the fallbacks.
// No Qt; pickPuzzle() is cancellable and meant for a worker thread.

#include "games/board/chess/academy_check.h"
#include "games/board/chess/academy_templates.h"

#include <optional>
#include <string>

namespace quorvy::chess::academy {

/// True for the themes built by a procedural basics generator (no check needed).
bool hasProceduralGenerator(Theme theme);
/// True for the themes with a random tactical generator (hanging, fork, bad-capture,
/// give-check, skewer, mate-in-one).
bool hasRandomGenerator(Theme theme);

/// One procedural basics puzzle of the theme; nothing when this build failed (try again).
std::optional<Puzzle> generateBasics(Theme theme, const Random& random);

/// One random tactical position of the theme, not yet checked; nothing when this build failed.
std::optional<Candidate> generateTactical(Theme theme, const Random& random);

/// One mate-in-two puzzle; `withPawn` allows the black pawn on rank 4 (levels with noise).
std::optional<Puzzle> generateMateInTwo(bool withPawn, const Random& random);

/// The "Queen tour" puzzle given when even the movement fallback fails.
Puzzle queenTour();

/// What pickPuzzle did, for logs, tools and benchmarks.
struct PickReport {
    Theme theme = Theme::Movement;
    int attempts = 0;       // attempts used (0..40)
    bool fallback = false;  // every attempt failed: a movement or "Queen tour" puzzle was given
    bool cancelled = false;
};

/// A puzzle for one level: a theme drawn uniformly from the level's, then up to 40 attempts
/// (the level's noise for the first 20, none after), then the fallbacks. A cancelled pick
/// returns the "Queen tour" with report.cancelled set.
Puzzle pickPuzzle(const LevelInfo& level, const Random& random, const CancelFlag* cancel = nullptr,
                  PickReport* report = nullptr);

/// The same for one given theme (tools and tests).
Puzzle pickPuzzleForTheme(Theme theme, int noiseMin, int noiseMax, const Random& random,
                          const CancelFlag* cancel = nullptr, PickReport* report = nullptr);

}  // namespace quorvy::chess::academy
