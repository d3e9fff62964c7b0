#pragma once
// Face-Name Recall without any UI: the difficulties, the 50 names, the cartoon face
// features, building the friends (no two alike), the quiz order, the name choices and the score.

#include "framework/random/random_source.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::facename {

struct DifficultyOption {
    std::string_view id;
    std::string_view label;
    std::string_view description;
    int friends = 0;
    int studySeconds = 0;
};
const std::array<DifficultyOption, 3>& difficultyOptions();
/// Unknown ids fall back to easy.
const DifficultyOption& findDifficulty(std::string_view id);

const std::array<std::string_view, 50>& names();
const std::array<std::string_view, 5>& skins();
const std::array<std::string_view, 6>& hairColours();
const std::array<std::string_view, 4>& hairStyles();   ///< short, long, curly, spiky
const std::array<std::string_view, 4>& accessories();  ///< none, glasses, bow, cap
const std::array<std::string_view, 8>& backgrounds();

/// A face as indices into the feature lists; the background comes from its position.
struct Face {
    int skin = 0, hairColour = 0, hairStyle = 0, accessory = 0, background = 0;
    /// How many of the four drawn features differ from `other`'s.
    int differences(const Face& other) const;
    /// True when at least one difference shows at a glance: another hair style or accessory,
    /// skin two or more shades apart, or another hair colour (near-black and dark brown
    /// count as one).
    bool clearlyDiffers(const Face& other) const;
};

struct Pair {
    std::string name;
    Face face;
};

inline constexpr int kMaxDraws = 500;

/// `count` friends: the first names of a shuffle, and faces drawn feature by feature. A face
/// too close to an earlier one is drawn again (at most 500 draws in all): it must differ in
/// at least two features, one of them clearly (see Face::clearlyDiffers), so two friends
/// never differ only by near shades of skin or hair; once the draws run out, the first
/// feature set no friend has yet is taken.
std::vector<Pair> buildPairs(int count, const Random& random);

/// Every pair index once, shuffled.
std::vector<int> quizOrder(int count, const Random& random);

/// The four names offered for pair `index`: its name, up to three other friends of this
/// game, topped up with names not in the game; shuffled.
std::vector<std::string> choicesFor(const std::vector<Pair>& pairs, int index, const Random& random);

inline int score(int correct) { return 10 * correct; }
/// All right 3, one miss 2, at least half 1, else 0.
int stars(int correct, int total);
/// At least half named right.
inline bool won(int correct, int total) { return 2 * correct >= total; }
std::string_view endTitle(int correct, int total);

}  // namespace quorvy::facename
