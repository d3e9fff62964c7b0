#pragma once
// The word game screen tests play each solo round in all four looks: light and dark, at
// 1280 × 900 and 360 × 640.

#include "games/words-math/choice-kit/choice_screen_test.h"

namespace quorvy::wordtest {

inline constexpr choicetest::Look kAllLooks[] = {{"light", {1280, 900}, "wide-light"},
                                                 {"dark", {360, 640}, "small-dark"},
                                                 {"dark", {1280, 900}, "wide-dark"},
                                                 {"light", {360, 640}, "small-light"}};

}  // namespace quorvy::wordtest
