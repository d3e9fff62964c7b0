// Category Blitz: the answer lists' checker, the letter draw, answer matching and party scoring.
#include "games/words-math/category-blitz/category_blitz_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace quorvy;
using namespace quorvy::blitz;

// The sorting, duplicate and normal-form checks together guard the lookup of typed answers, so a
// new answer has to go in at its sorted place and in lower case.
TEST(CategoryBlitz, ListsAreSortedLowerCaseWithoutDuplicates) {
    const auto& all = categories();
    ASSERT_EQ(all.size(), 8u);
    const char* ids[] = {"animals", "foods", "names", "places", "jobs", "sports", "house", "produce"};
    std::size_t total = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Category& c = all[i];
        EXPECT_STREQ(c.id, ids[i]);
        EXPECT_TRUE(std::is_sorted(c.answers.begin(), c.answers.end())) << c.id << " (matching searches a sorted list)";
        // Comparing neighbours finds every duplicate only because the list is sorted, so this
        // check leans on the one before it.
        EXPECT_EQ(std::adjacent_find(c.answers.begin(), c.answers.end()), c.answers.end()) << c.id << " has a duplicate";
        for (std::string_view a : c.answers) {
            // This has to stop the test, because front() on an empty view is undefined.
            ASSERT_FALSE(a.empty()) << c.id;
            EXPECT_TRUE(a.front() >= 'a' && a.front() <= 'z') << c.id << ": " << a;
            // These two are the only answers allowed to hold a space; another two-word answer must
            // be added here as well.
            const bool twoWords = a == "ice cream" || a == "ping pong";
            for (char ch : a) EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (twoWords && ch == ' ')) << c.id << ": " << a;
            // Typed text is normalised before it is compared, so an answer that normalising would
            // change could never be matched.
            EXPECT_EQ(normalise(a), a) << "every answer is already in its normal form";
        }
        total += c.answers.size();
    }
    // The sum over all eight lists, so adding or removing a single answer means changing this
    // number too.
    EXPECT_EQ(total, 806u);
    EXPECT_EQ(categoryIndex("sports"), 5);
    EXPECT_EQ(categoryIndex("nope"), 0);
}

TEST(CategoryBlitz, OnlyTheKnownThinLettersHaveFewerThanTwoAnswers) {
    // Every drawable letter has two answers or more in each list, except these.
    const std::pair<const char*, std::string_view> thin[] = {{"animals", "n"}, {"foods", "a"},    {"names", ""},
                                                             {"places", ""},   {"jobs", "ko"},    {"sports", "aejno"},
                                                             {"house", "aegjno"}, {"produce", "defhjnw"}};
    // The letters are collected in the order of kLetters, so each expected string must be in
    // alphabetical order. An empty string means that all 19 letters have two answers or more in
    // that list.
    for (const auto& [id, letters] : thin) {
        std::string few;
        for (char l : kLetters)
            if (answersStartingWith(categoryIndex(id), l) < 2) few.push_back(l);
        EXPECT_EQ(few, letters) << id;
    }
}

TEST(CategoryBlitz, DrawnLettersHaveTwoAnswersInEveryChosenCategory) {
    // One seeded source feeds all 1200 rounds (three sizes, 400 each), so a failure comes back on
    // every run.
    const Random random = seededRandom(3);
    std::set<char> letters;
    for (int k : {4, 5, 6}) {
        for (int i = 0; i < 400; ++i) {
            const Round r = drawRound(k, random);
            ASSERT_EQ(r.categoryIds.size(), static_cast<std::size_t>(k));
            // A set drops repeats, so a category drawn twice would make it smaller than k.
            EXPECT_EQ(std::set<int>(r.categoryIds.begin(), r.categoryIds.end()).size(), static_cast<std::size_t>(k)) << "no category twice";
            EXPECT_NE(kLetters.find(r.letter), std::string_view::npos) << r.letter;
            // The fallback round with the letter b meets this as well, since b is not among the
            // thin letters of any list.
            for (int c : r.categoryIds) EXPECT_GE(answersStartingWith(c, r.letter), 2) << categories()[static_cast<std::size_t>(c)].id << " " << r.letter;
            letters.insert(r.letter);
        }
    }
    // A draw that kept falling back to b would pass the checks above but leave just one letter in
    // this set.
    EXPECT_GT(letters.size(), 10u) << "many letters come up";
}

TEST(CategoryBlitz, NormalisingAndMatching) {
    // The categories are deliberately not in table order, so a position in the round and an index
    // into the table differ: position 0 is sports, which is index 5.
    const Round p{'p', {categoryIndex("sports"), categoryIndex("animals"), categoryIndex("produce")}};
    struct Case {
        const char* text;
        int category;  // index into p.categoryIds' categories
        bool valid;
    };
    const Case cases[] = {
        {"Ping   Pong", 0, true},      // capitals and a run of spaces
        {"  polo\t", 0, true},         // trimmed
        {"PANDA", 1, true},
        {"pingpong", 0, false},        // not one of the answers
        {"panda", 0, false},           // an answer of another category
        {"bear", 1, false},            // a wrong first letter
        {"", 1, false},
        {"   ", 1, false},
        {"p", 1, false},
        {"peach pie", 2, false},
        {"pear", 2, true},
    };
    // Case holds a position in the round, while isValid wants the table index, hence the step
    // through categoryIds.
    for (const Case& c : cases) EXPECT_EQ(isValid(p, p.categoryIds[static_cast<std::size_t>(c.category)], c.text), c.valid) << c.text;
    EXPECT_EQ(normalise("  Ice \t  CREAM \n"), "ice cream");
    EXPECT_EQ(normalise("a  b   c"), "a b c");
}

TEST(CategoryBlitz, PartyScoringWithTheUniqueBonus) {
    const Round b{'b', {categoryIndex("animals"), categoryIndex("foods")}};
    // Two players answer bear, a third bison: 10, 10 and 15 for animals.
    const auto s = score(b, {{"bear", "bread"}, {" Bear", "bagel"}, {"bison", "BREAD"}});
    // The result is indexed by player, then by the category's position in the round, so s[2][0] is
    // the third player's animal.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0][0].points, 10);
    EXPECT_EQ(s[1][0].points, 10);
    // 10 for a valid answer plus 5 because nobody else said bison. " Bear" and "bear" are equal
    // once normalised, so those two stay at 10.
    EXPECT_EQ(s[2][0].points, 15);
    EXPECT_TRUE(s[2][0].unique);
    EXPECT_FALSE(s[0][0].unique) << "a duplicate answer loses its bonus";
    // Foods: bread twice (one in capitals), bagel alone.
    EXPECT_EQ(s[0][1].points, 10);
    EXPECT_EQ(s[1][1].points, 15);
    EXPECT_EQ(s[2][1].points, 10);
    EXPECT_EQ(total(s[0]), 20);
    // 10 for the shared bear and 15 for bagel make 25; the third player gets there the other way
    // round, with 15 for bison and 10 for bread.
    EXPECT_EQ(total(s[1]), 25);
    EXPECT_EQ(total(s[2]), 25);

    // An invalid answer scores nothing and never makes another's answer lose its bonus unless equal.
    const auto t = score(b, {{"bat", ""}, {"cat", "butter"}});
    EXPECT_EQ(t[0][0].points, 15);
    // The letter is b, so cat fails on its first letter, whether or not it is in the list.
    EXPECT_EQ(t[1][0].points, 0);
    EXPECT_FALSE(t[1][0].valid);
    EXPECT_EQ(t[0][1].points, 0);
    EXPECT_EQ(t[1][1].points, 15);

    // Solo: a unique answer gets no bonus.
    const auto solo = score(b, {{"bear", "bacon"}});
    // The bonus needs more than one player; with a single row each valid answer stays at 10.
    EXPECT_EQ(solo[0][0].points, 10);
    EXPECT_EQ(solo[0][1].points, 10);
    EXPECT_EQ(validCount(solo[0]), 2);
}

TEST(CategoryBlitz, StarsAndTheWinLine) {
    struct Case {
        int valid, count, stars;
        bool win;
    };
    // With 5 categories the lines are ceil(3.75) = 4 for two stars and ceil(2.5) = 3 for one. In
    // every row the game is won exactly when it earns at least one star.
    const Case cases[] = {{4, 4, 3, true},  {3, 4, 2, true},  {2, 4, 1, true},  {1, 4, 0, false}, {0, 4, 0, false},
                          {5, 5, 3, true},  {4, 5, 2, true},  {3, 5, 1, true},  {2, 5, 0, false},  // half of 5 rounds up
                          {6, 6, 3, true},  {5, 6, 2, true},  {4, 6, 1, true},  {3, 6, 1, true},  {2, 6, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(stars(c.valid, c.count), c.stars) << c.valid << "/" << c.count;
        EXPECT_EQ(soloWin(c.valid, c.count), c.win) << c.valid << "/" << c.count;
    }
    EXPECT_EQ(option(parseDifficulty("hard")).seconds, 60);
    EXPECT_EQ(option(parseDifficulty("???")).categories, 4);
}
