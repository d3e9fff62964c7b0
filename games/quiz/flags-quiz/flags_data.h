#pragma once
// Flags & Capitals: the four region packs (countries, their flags and capitals) and the
// built-in question builder over them.

#include "framework/quiz/quiz_question.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvy::flagsquiz {

/// One country: its name, its two-letter region code and its capital.
struct Country {
    std::string_view name;
    std::string_view code;
    std::string_view capital;
};

/// One region pack as the menu shows it.
struct Region {
    std::string_view id;
    std::string_view label;
    std::string_view description;
    std::vector<Country> countries;
};

/// The four packs in menu order.
const std::vector<Region>& regions();

/// The pack with this id, or nullptr.
const Region* findRegion(std::string_view id);

/// The flag emoji of a two-letter region code: its two regional-indicator letters, UTF-8.
std::string flagEmoji(std::string_view code);

/// The kinds of question a type asks: "flags", "capitals" or both for "mixed"; flags are
/// left out when the device cannot draw them. Unknown types ask nothing.
std::vector<std::string> questionKinds(std::string_view type, bool flagsDrawable);

/// Built-in round for a region: `count` questions cycling through the shuffled pack, each
/// with three distractors from the same region. `kinds` holds "flags" and/or "capitals";
/// with both, each question takes one at even odds. Empty for an unknown region or no kind.
std::vector<quiz::QuizQuestion> buildRegionQuestions(std::string_view regionId, const std::vector<std::string>& kinds,
                                                     int count, const Random& random);

/// The question prompts.
inline constexpr std::string_view kFlagPrompt = "Which country does this flag belong to?";
std::string capitalPrompt(std::string_view country);

}  // namespace quorvy::flagsquiz
