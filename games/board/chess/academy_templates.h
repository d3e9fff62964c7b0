#pragma once
// The hand-made academy positions: 52 templates, each a small textbook position with the
// move a child should find, the tempting wrong move and what the coach says about it.

#include "games/board/chess/academy_check.h"

#include <span>
#include <string_view>
#include <vector>

namespace quorvy::chess::academy {

/// A template as written: pieces as "Qd1 Kg1 Pf2 … ke8 pf7" (upper case white, lower case
/// black), moves as "d1a4".
struct TemplateSpec {
    Theme theme;
    std::string_view pieces;
    std::string_view intended;  // space-separated moves, may be empty
    std::string_view trap;      // one move or empty
    struct Reason {
        std::string_view move;
        std::string_view text;
    };
    std::vector<Reason> distractors;
};

/// Every template in table order.
std::span<const TemplateSpec> allTemplates();
/// Indexes (into allTemplates) of one theme's templates.
std::vector<int> templatesOf(Theme theme);
/// The template as a candidate for the check; its source is "template {index + 1}".
Candidate templateCandidate(int index);
/// Reads a piece list; nothing when a word is not a piece on a square.
std::optional<Position> parsePieces(std::string_view pieces);

}  // namespace quorvy::chess::academy
