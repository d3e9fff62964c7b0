#pragma once
// Logo & Brand Quiz: the thirty marks in three packs, each drawn as our own simplified
// vector picture (an SVG fragment inside a 96 × 96 view box), and the built-in round builder.

#include "framework/quiz/quiz_question.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvy::logoquiz {

/// One mark: its key, the brand name offered as a choice, and its drawing. Every drawing
/// starts with the 96 × 96 tile (corner radius 18) in its background colour.
struct Logo {
    std::string_view id;
    std::string_view name;
    std::string_view svg;
};

/// One pack as the menu shows it, with the keys of its ten marks.
struct Pack {
    std::string_view id;
    std::string_view label;
    std::string_view description;
    std::vector<std::string_view> logoIds;
};

/// All thirty marks, easy pack first.
const std::vector<Logo>& logos();
/// The three packs in menu order.
const std::vector<Pack>& packs();
const Logo* findLogo(std::string_view id);
const Pack* findPack(std::string_view id);

/// The whole SVG document of a mark (its fragment in a 96 × 96 view box); empty for an unknown id.
std::string svgDocument(std::string_view id);

inline constexpr std::string_view kPrompt = "Which brand is this?";

/// `count` questions cycling through the shuffled pack; each offers the mark's name and
/// three names drawn from all the other marks (any pack). Empty for an unknown pack.
std::vector<quiz::QuizQuestion> buildQuestions(std::string_view packId, int count, const Random& random);

}  // namespace quorvy::logoquiz
