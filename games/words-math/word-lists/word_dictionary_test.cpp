// The shared dictionary, Anagram Attack's lists, the scrambled rounds and the list checker.
#include "games/words-math/word-lists/word_categories.h"
#include "games/words-math/word-lists/word_checks.h"
#include "games/words-math/word-lists/word_lists.h"
#include "games/words-math/word-lists/word_rounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace quorvy;
using namespace quorvy::words;

// The report is the failure message, so a failing run names each problem it found.
TEST(WordDictionary, CheckerFindsNoProblemAndTheLaddersHangTogether) {
    const WordListCheck c = checkWordLists();
    EXPECT_TRUE(c.problems.empty()) << c.report;
    // The two ladder lists may grow or shrink within a range, while the five-letter list and the
    // racks are pinned to exact counts. Adding a word to one of those means changing its number
    // here.
    EXPECT_GE(threeLetterWords().size(), 240u);
    EXPECT_LE(threeLetterWords().size(), 275u);
    EXPECT_GE(fourLetterWords().size(), 510u);
    EXPECT_LE(fourLetterWords().size(), 560u);
    EXPECT_EQ(fiveLetterWords().size(), 274u);
    EXPECT_EQ(rackWords(6).size(), 40u);
    EXPECT_EQ(rackWords(7).size(), 36u);
    // Every level of Word Ladder must find a start with a target at its par on most draws.
    for (const auto* f : {&c.three, &c.four}) {
        EXPECT_GE(static_cast<double>(f->largestGroup), kLadderGroupShare * static_cast<double>(f->words));
        // Tighter than the checker, which is content with half the largest group. With a group of
        // 250, the checker complains below 125 partners and this line below 250.
        for (const auto& [d, count] : f->withPartnerAt) EXPECT_GE(count, f->largestGroup) << "distance " << d;
    }
    // These two texts come from the ladder part and the rack part, which shows that both reached
    // the report.
    EXPECT_NE(c.report.find("largest group: "), std::string::npos);
    EXPECT_NE(c.report.find("garden: "), std::string::npos);
}

TEST(WordDictionary, CheckerReportsBadSpelling) {
    // One word can break several rules: Dog has a capital and also sorts before cat, since
    // upper-case letters compare lower. The test therefore looks for texts and does not count the
    // problems.
    const auto problems = listProblems("test", {"cat", "Dog", "cat", "ab", "bee", "ant"}, 3, true);
    const auto has = [&](const std::string& text) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("\"Dog\" is not lower-case"));
    EXPECT_TRUE(has("\"cat\" is listed twice"));
    EXPECT_TRUE(has("\"ab\" has the wrong length"));
    EXPECT_TRUE(has("\"ant\" is out of alphabetical order"));
    EXPECT_TRUE(listProblems("ok", {"ant", "bee", "cat"}, 3, true).empty());
}

TEST(WordDictionary, HoldsTheWordsTheGamesQuote) {
    for (const char* w : {"act", "add", "aim", "air", "ant", "ape", "arm", "art", "ate", "axe", "wig", "win", "yes", "yet",
                          "zip", "zoo", "but", "her", "was", "egg", "elf", "end", "ice", "ill", "key", "off", "use"})
        EXPECT_TRUE(isShortWord(w)) << w;
    for (const char* w : {"back", "bake", "bald", "ball", "band", "bang", "bank", "yarn", "year", "yell", "zero", "zone",
                          "zoom", "than", "that", "them", "what", "when", "with", "cozy", "desk", "each", "fern", "help",
                          "high", "huge", "knee", "lion", "neck", "once", "open", "ruby", "soup", "tree"})
        EXPECT_TRUE(isShortWord(w)) << w;
    // Five-letter words are looked up in the word book, because isShortWord() turns them down, as
    // the zebra line below shows.
    for (const char* w : {"about", "actor", "alarm", "alert", "angel", "anger", "apple", "arrow", "aster", "baker", "wrote",
                          "yards", "years", "zebra", "beads", "boats", "cards", "stars", "trees"})
        EXPECT_TRUE(inWordBook(w)) << w;
    EXPECT_FALSE(isShortWord("cats!"));
    EXPECT_FALSE(isShortWord("zebra"));  // five letters are never ladder words
    EXPECT_FALSE(isShortWord(""));
}

TEST(WordDictionary, RackWordsStayOutOfTheBookAndJourneyHidesNothingLong) {
    for (int size : {6, 7})
        for (const auto& w : rackWords(size)) EXPECT_FALSE(inWordBook(w)) << w;
    // With a minimum of 4 this rack hides nothing, so the lowest count in a report for 4 letters
    // and more can be 0. The checker's minimum of two words covers the six-letter racks only.
    EXPECT_TRUE(hiddenWords("journey", 4).empty());
    EXPECT_FALSE(hiddenWords("journey", 3).empty());
    // A doubled letter may be used twice, a single one only once.
    EXPECT_TRUE(canMake("tree", "letter"));
    // The rack letter has two e's, so the third e fails. Likewise rabbit has a single t, which
    // rules out batt, and letter has no i for tilt.
    EXPECT_FALSE(canMake("eeee", "letter"));
    EXPECT_TRUE(canMake("bat", "rabbit"));
    EXPECT_TRUE(canMake("tab", "rabbit"));
    EXPECT_FALSE(canMake("batt", "rabbit"));
    EXPECT_FALSE(canMake("tilt", "letter"));
}

TEST(WordRounds, ScrambleNeverGivesBackAWordWithTwoDistinctLetters) {
    // Repeated letters and palindromes are the hard cases, since a shuffle or a reversal can
    // easily give the same word again. Every category word is tried as well.
    std::vector<std::string> words = {"egg", "add", "off", "too", "see", "aab", "abba", "bob"};
    for (const auto& c : wordCategories()) words.insert(words.end(), c.words.begin(), c.words.end());
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        const Random random = seededRandom(seed);
        for (const auto& w : words) {
            const auto s = scramble(w, random);
            const std::string text(s.begin(), s.end());
            std::string sortedWord = w, sortedText = text;
            std::sort(sortedWord.begin(), sortedWord.end());
            std::sort(sortedText.begin(), sortedText.end());
            // Equal sorted letters prove that none was lost, added or swapped for another.
            ASSERT_EQ(sortedWord, sortedText) << w;
            ASSERT_NE(text, w) << "seed " << seed;
        }
    }
    // A source that always returns 0.99 leaves every shuffle as it was: the reversal is used.
    const Random stuck = [] { return 0.999; };
    const auto egg = scramble("egg", stuck);
    EXPECT_EQ(std::string(egg.begin(), egg.end()), "gge");
    // Reversing bob gives bob again, so the reversal alone is not enough and scramble() has to
    // change the word once more.
    const auto bob = scramble("bob", stuck);
    EXPECT_EQ(std::string(bob.begin(), bob.end()), "obb") << "a palindrome still changes";
    // Three equal letters have only one arrangement, so scramble() must return it and not keep
    // trying for a different one.
    const auto same = scramble("aaa", seededRandom(3));
    EXPECT_EQ(std::string(same.begin(), same.end()), "aaa");
}

TEST(WordRounds, RoundsHoldEveryBandWordOnceWithPointsAndStars) {
    const auto rounds = buildRounds("school", "hard", seededRandom(5));
    // The school category has 13 words of seven letters or more. Thirteen rounds with 13 different
    // words mean that none is missing or repeated.
    ASSERT_EQ(rounds.size(), 13u);
    std::set<std::string> seen;
    for (const auto& r : rounds) {
        EXPECT_GE(r.word.size(), 7u);
        EXPECT_EQ(r.category, "School");
        EXPECT_EQ(r.scrambled.size(), r.word.size());
        seen.insert(r.word);
    }
    EXPECT_EQ(seen.size(), 13u);
    // Both ids are unknown, so the lookups fall back to animals and easy, which has 20 words of 3
    // or 4 letters.
    EXPECT_EQ(buildRounds("planets", "extreme", seededRandom(1)).front().category, "Animals");
    EXPECT_EQ(buildRounds("planets", "extreme", seededRandom(1)).size(), 20u);
    // The three values fit 10 points plus 5 per letter: ten letters give 10 + 50 = 60.
    EXPECT_EQ(pointsForWord("strawberry"), 60);
    EXPECT_EQ(pointsForWord("cat"), 25);
    EXPECT_EQ(pointsForWord("dolphin"), 45);
    // The pairs sit on both sides of each threshold: 2, 5 and 8 solved words give one, two and
    // three stars.
    const std::pair<int, int> stars[] = {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {7, 2}, {8, 3}, {20, 3}};
    for (const auto& [solved, expected] : stars) EXPECT_EQ(starsForRun(solved), expected) << solved;
    const std::vector<int> items = {1, 2, 3, 4, 5};
    const auto mixed = shuffled(items, seededRandom(2));
    // Compares contents without order, because a fair shuffle may also return the items as they
    // were.
    EXPECT_EQ(std::multiset<int>(mixed.begin(), mixed.end()), std::multiset<int>(items.begin(), items.end()));
}
