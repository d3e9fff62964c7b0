/*
 * Checks the game rules without any UI. The random parts are run over many fixed seeds, so a
 * failure can be repeated, and are tested for properties such as distinct names or enough
 * difference between faces instead of exact results. The tables, thresholds and titles are
 * compared with literal values. One test feeds in a constant random source to force the path taken
 * when the face draws run out.
 */
#include "games/memory/face-name/face_name_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace quorvy::facename {
namespace {

TEST(FaceNameRules, DifficultiesNamesAndFeatureLists) {
    // The description repeats both numbers as text, so each row pins the text and the values
    // together.
    const std::tuple<const char*, int, int, const char*> expected[] = {
        {"easy", 4, 15, "4 friends · 15s study"}, {"medium", 6, 20, "6 friends · 20s study"}, {"hard", 8, 25, "8 friends · 25s study"}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& o = difficultyOptions()[i];
        EXPECT_EQ(o.id, std::get<0>(expected[i]));
        EXPECT_EQ(o.friends, std::get<1>(expected[i]));
        EXPECT_EQ(o.studySeconds, std::get<2>(expected[i]));
        EXPECT_EQ(o.description, std::get<3>(expected[i]));
    }
    EXPECT_EQ(findDifficulty("expert").id, "easy");
    // The names: 50 different first names, capitalised letters only.
    std::set<std::string_view> distinct(names().begin(), names().end());
    EXPECT_EQ(distinct.size(), 50u);
    for (auto n : names()) {
        ASSERT_GE(n.size(), 2u);
        // The cast is needed because the character functions are undefined for negative char
        // values.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(n[0]))) << n;
        // This also rules out spaces, hyphens and accented letters.
        EXPECT_TRUE(std::all_of(n.begin() + 1, n.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); })) << n;
    }
    EXPECT_EQ(names().front(), "Aarav");
    EXPECT_EQ(names().back(), "Gia");
    // Colour lists hold distinct #rrggbb values.
    auto checkColours = [](const auto& list) {
        // A repeated colour would make the set smaller than the list.
        std::set<std::string_view> seen(list.begin(), list.end());
        EXPECT_EQ(seen.size(), list.size());
        for (auto c : list) EXPECT_TRUE(c.size() == 7 && c[0] == '#') << c;
    };
    checkColours(skins());
    checkColours(hairColours());
    checkColours(backgrounds());
}

// Over many games of every size: distinct names from the list, faces that differ in at least
// two features from every other face, and backgrounds by position.
TEST(FaceNameRules, FriendsHaveDistinctNamesAndFacesThatDifferClearly) {
    for (const auto& o : difficultyOptions()) {
        // 2000 seeds for each of three sizes make 6000 games. The seed is printed when a face
        // check fails.
        for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
            const auto pairs = buildPairs(o.friends, seededRandom(seed));
            ASSERT_EQ(static_cast<int>(pairs.size()), o.friends);
            std::set<std::string> seen;
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                ASSERT_TRUE(std::find(names().begin(), names().end(), pairs[i].name) != names().end());
                ASSERT_TRUE(seen.insert(pairs[i].name).second);
                // A game has at most 8 friends here, so each of them gets a background of its own.
                ASSERT_EQ(pairs[i].face.background, static_cast<int>(i % 8));
                // Comparing only with earlier friends visits each couple once, 28 of them in a
                // game of 8.
                for (std::size_t j = 0; j < i; ++j) {
                    // Holds as long as the draws suffice, because the fallback in buildPairs
                    // promises just one difference.
                    ASSERT_GE(pairs[i].face.differences(pairs[j].face), 2) << seed;
                    ASSERT_TRUE(pairs[i].face.clearlyDiffers(pairs[j].face)) << seed;
                }
            }
        }
    }
}

TEST(FaceNameRules, NearShadesAloneDoNotCountAsAClearDifference) {
    // The values are skin, hair colour, hair style, accessory and background, in that order. With
    // all zeros as the base, every non-zero value in a case is a change.
    const Face base{0, 0, 0, 0, 0};
    struct Case {
        Face other;
        bool clear;
    };
    const Case cases[] = {
        {{1, 1, 0, 0, 0}, false},  // one skin shade and near-black → dark brown: two changes, neither visible
        {{1, 0, 0, 0, 0}, false},
        {{2, 0, 0, 0, 0}, true},   // two skin shades apart
        {{0, 2, 0, 0, 0}, true},   // auburn hair
        {{0, 0, 1, 0, 0}, true},   // long hair
        {{0, 0, 0, 3, 0}, true},   // a cap
        {{0, 0, 0, 0, 5}, false},  // the background is not a feature of the face
    };
    // Clearness does not depend on the number of changes: two skin shades alone are clear, while
    // one shade of skin plus one of hair is not.
    for (const Case& c : cases) EXPECT_EQ(base.clearlyDiffers(c.other), c.clear);
}

TEST(FaceNameRules, ABrokenRandomSourceStillGivesDifferentFaces) {
    // Every draw is the same face: the draws run out and unused feature sets are taken.
    const auto pairs = buildPairs(8, [] { return 0.0; });
    ASSERT_EQ(pairs.size(), 8u);
    for (std::size_t i = 0; i < pairs.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) ASSERT_GE(pairs[i].face.differences(pairs[j].face), 1);
}

TEST(FaceNameRules, QuizOrderShowsEveryFaceOnce) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        auto order = quizOrder(8, seededRandom(seed));
        // Sorting takes the random order away, so a missing or doubled index shows up in the
        // comparison.
        std::sort(order.begin(), order.end());
        ASSERT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
}

TEST(FaceNameRules, WrongChoicesAreTheGamesOwnFriends) {
    // Four is the tightest size: all three other friends are needed and no stranger may slip in.
    for (int n : {4, 6, 8}) {
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            const auto random = seededRandom(seed);
            const auto pairs = buildPairs(n, random);
            for (int i = 0; i < n; ++i) {
                const auto choices = choicesFor(pairs, i, random);
                ASSERT_EQ(choices.size(), 4u);
                // Four distinct entries with the answer counted once mean three different wrong
                // names.
                ASSERT_EQ(std::set<std::string>(choices.begin(), choices.end()).size(), 4u);
                ASSERT_EQ(std::count(choices.begin(), choices.end(), pairs[static_cast<std::size_t>(i)].name), 1);
                for (const auto& c : choices)
                    ASSERT_TRUE(std::any_of(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.name == c; })) << c;
            }
        }
    }
    // With fewer than four friends the list is topped up with names not in the game.
    const std::vector<Pair> two{{"Mia", {}}, {"Leo", {1, 1, 1, 1, 1}}};
    const auto choices = choicesFor(two, 0, seededRandom(2));
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(std::set<std::string>(choices.begin(), choices.end()).size(), 4u);
    // Counting both friends once also shows that the top-up did not pick a name already in the
    // game.
    EXPECT_EQ(std::count(choices.begin(), choices.end(), "Mia"), 1);
    EXPECT_EQ(std::count(choices.begin(), choices.end(), "Leo"), 1);
}

TEST(FaceNameRules, ScoreStarsAndTitles) {
    struct Case {
        int correct, total, stars;
        bool won;
        const char* title;
    };
    // Each size is tried around its limits: all right, one miss, exactly half and one below half.
    // With 3 of 4 both the one-miss and the half rule fit, and the higher one has to win.
    const Case cases[] = {
        {8, 8, 3, true, "Everyone remembered!"}, {7, 8, 2, true, "Nice to meet you!"}, {4, 8, 1, true, "Nice to meet you!"},
        {3, 8, 0, false, "So many new faces!"},  {4, 4, 3, true, "Everyone remembered!"}, {3, 4, 2, true, "Nice to meet you!"},
        {2, 4, 1, true, "Nice to meet you!"},    {1, 4, 0, false, "So many new faces!"},   {3, 6, 1, true, "Nice to meet you!"},
        {2, 6, 0, false, "So many new faces!"},  {5, 6, 2, true, "Nice to meet you!"},     {0, 6, 0, false, "So many new faces!"}};
    for (const Case& c : cases) {
        EXPECT_EQ(stars(c.correct, c.total), c.stars) << c.correct << "/" << c.total;
        EXPECT_EQ(won(c.correct, c.total), c.won) << c.correct << "/" << c.total;
        EXPECT_EQ(endTitle(c.correct, c.total), c.title) << c.correct << "/" << c.total;
    }
    EXPECT_EQ(score(7), 70);
}

}  // namespace
}  // namespace quorvy::facename
