// Picture Recall Quiz: the kinds and their plurals, scenes over many seeds, and every
// question answered against the scene it was built from.

#include "games/memory/picture-recall/picture_recall_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace quorvy;
using namespace quorvy::picturerecall;

// Every kind must be in the table, and both hold 37 names. Adding a kind therefore means adding
// its plural here and raising the counts.
TEST(PictureRecall, KindsAndTheirPluralsReadAsEnglish) {
    const std::map<std::string, std::string> expected{
        {"bird", "birds"}, {"butterfly", "butterflies"}, {"rabbit", "rabbits"}, {"cat", "cats"}, {"dog", "dogs"},
        {"duck", "ducks"}, {"tree", "trees"}, {"sunflower", "sunflowers"}, {"mushroom", "mushrooms"}, {"cloud", "clouds"},
        {"balloon", "balloons"}, {"football", "footballs"}, {"car", "cars"}, {"bicycle", "bicycles"}, {"house", "houses"},
        {"boat", "boats"}, {"kite", "kites"}, {"crab", "crabs"}, {"frog", "frogs"}, {"apple", "apples"},
        {"turtle", "turtles"}, {"flamingo", "flamingos"}, {"bee", "bees"}, {"ladybug", "ladybugs"}, {"rainbow", "rainbows"},
        {"tent", "tents"}, {"ferris wheel", "ferris wheels"}, {"slide", "slides"}, {"picnic basket", "picnic baskets"},
        {"ice cream", "ice creams"}, {"circus tent", "circus tents"}, {"scooter", "scooters"}, {"helicopter", "helicopters"},
        {"goose", "geese"}, {"squirrel", "squirrels"}, {"hedgehog", "hedgehogs"}, {"tulip", "tulips"}};
    ASSERT_EQ(kinds().size(), 37u);
    std::set<std::string> glyphs;
    for (const Kind& k : kinds()) {
        glyphs.insert(k.glyph);
        // Checked before at() is used, so a missing name is reported as such instead of as an
        // exception.
        ASSERT_TRUE(expected.count(k.name)) << k.name;
        EXPECT_EQ(plural(k.name), expected.at(k.name));
    }
    // A set drops duplicates, so 37 glyphs in it mean that no two kinds share one.
    EXPECT_EQ(glyphs.size(), 37u);
    // These words are in the irregular table but are not kinds, so the loop above does not reach
    // them.
    for (const auto& [word, many] : std::map<std::string, std::string>{{"mouse", "mice"}, {"sheep", "sheep"}, {"fish", "fish"}})
        EXPECT_EQ(plural(word), many);
}

// Tries 400 seeds on each difficulty, 1200 quizzes in all, and checks the answers against a
// separate count of the scene.
TEST(PictureRecall, EveryQuestionIsAnsweredRightByTheScene) {
    for (const Difficulty& d : difficulties())
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            const Quiz q = buildQuiz(d, seededRandom(seed));
            ASSERT_EQ(q.scene.size(), static_cast<size_t>(d.items));
            ASSERT_EQ(q.questions.size(), static_cast<size_t>(d.questions));
            std::map<std::string, int> count;
            for (const SceneItem& it : q.scene) {
                ++count[it.glyph];
                // Positions come from a random value below 1, so their upper bounds are excluded;
                // the whole-number size can reach 52.
                ASSERT_GE(it.x, 6); ASSERT_LT(it.x, 90);
                ASSERT_GE(it.y, 10); ASSERT_LT(it.y, 82);
                ASSERT_GE(it.size, 34); ASSERT_LE(it.size, 52);
            }
            const size_t k = count.size();
            // The number of distinct glyphs equals the number of kinds drawn, because each kind
            // drawn is placed at least once.
            ASSERT_EQ(k, static_cast<size_t>(d.items == 6 ? 3 : d.items == 9 ? 5 : 6));
            for (const Question& question : q.questions) {
                // The answer must be offered exactly once, and the next check extends that to no
                // choice appearing twice.
                ASSERT_EQ(std::count(question.choices.begin(), question.choices.end(), question.answer), 1);
                ASSERT_EQ(std::set<std::string>(question.choices.begin(), question.choices.end()).size(), question.choices.size());
                const std::string& p = question.prompt;
                // Searching backwards from position 0 can only match at the start, so this tests
                // for a prefix.
                if (p.rfind("How many", 0) == 0) {
                    // Which kind is asked about: the one whose name the prompt holds.
                    int asked = -1;
                    // Only kinds present in the scene are compared, in both wordings. If none
                    // matches, asked stays at -1 and the check below fails.
                    for (const Kind& kind : kinds())
                        if (count.count(kind.glyph) && (p == "How many " + plural(kind.name) + " were in the picture?" || p == "How many " + kind.name + " was in the picture?"))
                            asked = count[kind.glyph];
                    ASSERT_GE(asked, 1) << p;
                    ASSERT_EQ(question.answer, std::to_string(asked)) << p;
                    ASSERT_EQ(question.choices.size(), 4u);
                    // 6 items over 3 kinds and 12 over 6 both place exactly two of each. Only the
                    // medium scene, 9 over 5, has a kind that appears once.
                    if (d.items != 9) {
                        ASSERT_EQ(asked, 2);
                    }
                } else if (p == "Which of these was NOT in the picture?") {
                    // For this question the roles are reversed: the answer is missing from the
                    // scene and the wrong choices are in it.
                    ASSERT_EQ(count.count(question.answer), 0u);
                    for (const std::string& c : question.choices)
                        if (c != question.answer) {
                            ASSERT_EQ(count.count(c), 1u) << "exactly one absent choice";
                        }
                } else {
                    ASSERT_TRUE(p == "Which of these WAS in the picture?" || p == "Pick another thing that WAS in the picture") << p;
                    // On a map, count tells whether the glyph occurs at all, 0 or 1, and not how
                    // often.
                    ASSERT_EQ(count.count(question.answer), 1u);
                    for (const std::string& c : question.choices)
                        if (c != question.answer) {
                            ASSERT_EQ(count.count(c), 0u);
                        }
                }
            }
        }
}

// One of the five kinds in a medium scene appears once. Asking about it gives 1 - 1 = 0 as the
// lowest choice, and the choices are then 0 to 3.
TEST(PictureRecall, CountChoicesOnMediumCanStartAtZero) {
    bool sawOne = false;
    // Whether a question picks that single kind depends on the seed, so seeds are tried until one
    // does.
    for (std::uint64_t seed = 1; seed <= 200 && !sawOne; ++seed) {
        const Quiz q = buildQuiz(difficultyById("medium"), seededRandom(seed));
        for (const Question& question : q.questions)
            if (question.answer == "1") {
                sawOne = true;
                std::set<std::string> c(question.choices.begin(), question.choices.end());
                EXPECT_EQ(c, (std::set<std::string>{"0", "1", "2", "3"}));
                EXPECT_NE(question.prompt.find(" was in the picture?"), std::string::npos);
            }
    }
    // Without this the test would pass even if no seed had reached the checks inside the loop.
    EXPECT_TRUE(sawOne);
}

TEST(PictureRecall, StarsAndTitles) {
    struct Case { int correct, total, stars; const char* title; };
    // With 3 questions the stars go from 2 straight to 0, since one right answer is less than
    // half. With 4, two right answers are exactly half and still earn a star.
    for (const Case c : {Case{3, 3, 3, "Photographic memory!"}, Case{2, 3, 2, "Sharp eyes!"}, Case{1, 3, 0, "Keep practicing!"},
                         Case{4, 4, 3, "Photographic memory!"}, Case{3, 4, 2, "Sharp eyes!"}, Case{2, 4, 1, "Keep practicing!"},
                         Case{1, 4, 0, "Keep practicing!"}, Case{3, 5, 1, "Keep practicing!"}, Case{2, 5, 0, "Keep practicing!"}}) {
        EXPECT_EQ(stars(c.correct, c.total), c.stars) << c.correct << "/" << c.total;
        EXPECT_STREQ(title(c.correct, c.total), c.title);
    }
}
