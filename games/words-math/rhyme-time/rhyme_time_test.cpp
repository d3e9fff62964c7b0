/*
 * Checks the rhyme families and the question builder. The content tests run checkFamilies over the
 * families of all three levels, which must give no problems, and over a small broken list, which
 * must give the expected messages. The question tests draw from numbered seeds and look words up
 * with familyOf, so the family a question reports is compared with the one its words are really
 * listed in. One loop plays whole rounds through QuestionDeck; the last test calls makeQuestion
 * directly.
 */
#include "games/words-math/rhyme-time/rhyme_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace quorvy;
using namespace quorvy::rhyme;

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

// Returns the index of the first family that lists the word, or -1 when none does. Taking the
// first hit is enough because the content check reports words listed twice.
int familyOf(const std::vector<RhymeFamily>& level, const std::string& word) {
    for (int f = 0; f < static_cast<int>(level.size()); ++f) {
        const auto& w = level[static_cast<std::size_t>(f)].words;
        if (std::find(w.begin(), w.end(), word) != w.end()) return f;
    }
    return -1;
}

}  // namespace

TEST(RhymeContent, ShippedFamiliesPassTheChecker) {
    int words = 0;
    std::set<std::string> firsts;
    for (auto d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        const auto& level = families(d);
        EXPECT_EQ(level.size(), 12u);
        const auto problems = checkFamilies(level);
        EXPECT_TRUE(problems.empty()) << difficultyId(d) << "\n" << joined(problems);
        for (const auto& f : level) {
            words += static_cast<int>(f.words.size());
            firsts.insert(f.words[0]);
        }
    }
    // The total over all three levels, so adding or removing a word means changing this number
    // too.
    EXPECT_EQ(words, 182);
    EXPECT_TRUE(firsts.contains("cat") && firsts.contains("light") && firsts.contains("giggle"));
}

TEST(RhymeContent, CheckerRejectsBrokenFamilies) {
    // The faults overlap on purpose. "boat" does end in "at", its own family's ending, but the
    // longer "oat" belongs to the next family and wins. "pen" draws two messages: one for not
    // ending in "un" and one for appearing again in the last family.
    const std::vector<RhymeFamily> level = {
        {{"cat", "hat", "boat"}, {"at"}},          // boat sounds like the oat family
        {{"coat", "goat", "float"}, {"oat"}},
        {{"dog", "log"}, {"og"}},                  // too small
        {{"sun", "fun", "Run", "pen"}, {"un"}},    // capital, and pen does not end in un
        {{"pen", "ten", "hen"}, {"en"}},           // pen listed twice across families
    };
    const auto problems = joined(checkFamilies(level));
    EXPECT_NE(problems.find("'boat' sounds like another family's rhyme"), std::string::npos) << problems;
    EXPECT_NE(problems.find("family of 'dog' has fewer than three words"), std::string::npos) << problems;
    EXPECT_NE(problems.find("'Run' is not a lower-case word"), std::string::npos) << problems;
    EXPECT_NE(problems.find("'pen' does not end like its family"), std::string::npos) << problems;
    EXPECT_NE(problems.find("'pen' is listed twice"), std::string::npos) << problems;
    // Guards against false alarms: "cat" shares a family with the faulty "boat" but must not be
    // named itself.
    EXPECT_EQ(problems.find("'cat'"), std::string::npos) << problems;
}

TEST(RhymeQuestions, OverManySeedsOneRhymeAndThreeWordsOfThreeOtherFamilies) {
    for (auto d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        const auto& level = families(d);
        std::map<int, int> familyDraws;
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            const auto random = seededRandom(seed);
            // A new deck for each seed stands for one round, so a prompt word may come back under
            // another seed but not within these ten questions.
            QuestionDeck deck;
            std::set<std::string> words;
            for (int n = 0; n < 10; ++n) {
                const RhymeQuestion q = deck.next(d, random);
                SCOPED_TRACE(q.word);
                ++familyDraws[q.family];
                EXPECT_TRUE(words.insert(q.word).second) << "prompt word asked twice in a round";
                EXPECT_EQ(familyOf(level, q.word), q.family);
                EXPECT_EQ(familyOf(level, q.answer), q.family);
                EXPECT_NE(q.word, q.answer);
                ASSERT_EQ(q.choices.size(), 4u);
                EXPECT_EQ(std::set<std::string>(q.choices.begin(), q.choices.end()).size(), 4u);
                std::set<int> otherFamilies;
                // With the answer skipped, the three remaining choices must fall into three
                // different families; two words from one family would leave the set at 2.
                for (const auto& c : q.choices) {
                    if (c == q.answer) continue;
                    const int f = familyOf(level, c);
                    EXPECT_NE(f, q.family);
                    otherFamilies.insert(f);
                }
                EXPECT_EQ(otherFamilies.size(), 3u);
                const auto quiz = toQuizQuestion(q);
                EXPECT_EQ(quiz.prompt, "Which word rhymes with");
                EXPECT_EQ(quiz.display, q.word);
            }
        }
        // The map gains a key the first time a family is drawn. With 400 rounds of 10 questions,
        // 4000 draws a level, a family that never turns up points to a fault in the draw.
        EXPECT_EQ(familyDraws.size(), 12u);
    }
}

TEST(RhymeQuestions, ThreeWordFamilyStillGivesADifferentAnswer) {
    const auto& hard = families(Difficulty::Hard);
    const int dragon = familyOf(hard, "dragon");
    int seen = 0;
    // Seeds are tried until 20 questions from the family of "dragon" have been seen.
    for (std::uint64_t seed = 1; seed <= 2000 && seen < 20; ++seed) {
        const auto q = makeQuestion(Difficulty::Hard, seededRandom(seed));
        if (q.family != dragon) continue;
        ++seen;
        EXPECT_NE(q.word, q.answer);
    }
    // Proves the loop really tested something: if "dragon" were missing, familyOf would give -1,
    // no question would match and seen would stay 0.
    EXPECT_EQ(seen, 20);
    EXPECT_STREQ(endTitle(10), "Rhyme champion!");
    EXPECT_STREQ(endTitle(5), "Great ear!");
    EXPECT_STREQ(endTitle(4), "Rhymes are sneaky!");
}
