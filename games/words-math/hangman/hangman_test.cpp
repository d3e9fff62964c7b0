/*
 * Checks the rules without a window or a controller. The round tests play fixed words letter by
 * letter and look at both the returned result and the counters. The others compare scores, words
 * and drawing parts with worked values. The word tests run over the real category lists, so
 * editing those lists can make them fail.
 */
#include "games/words-math/hangman/hangman_rules.h"
#include "games/words-math/word-lists/word_categories.h"

#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::hangman;

TEST(HangmanRound, RepeatedLettersRevealEverywhereAndAWinNeedsFewerGuessesThanLetters) {
    Round r("kangaroo");
    EXPECT_EQ(r.guess('a'), GuessResult::Hit);
    // One guess uncovers both a's, at the second and fifth letters.
    EXPECT_EQ(r.masked(), "_a__a___");
    for (char c : std::string("kngr")) EXPECT_EQ(r.guess(c), GuessResult::Hit);
    EXPECT_EQ(r.guess('o'), GuessResult::Won);
    EXPECT_TRUE(r.won());
    // The distinct letters are k, a, n, g, r and o. The count is checked before the extra 'z',
    // which is ignored and would not be stored either.
    EXPECT_EQ(r.guessed().size(), 6u);  // 8 letters, 6 guesses
    EXPECT_EQ(r.guess('z'), GuessResult::Ignored) << "no guesses after the end";
    EXPECT_EQ(r.wrong(), 0);
}

TEST(HangmanRound, RepeatedGuessAndNonLettersChangeNothing) {
    Round r("tiger");
    EXPECT_EQ(r.guess('T'), GuessResult::Hit);  // capitals count as lower case
    // 'T' was stored as 't', so the lower-case letter counts as a repeat.
    EXPECT_EQ(r.guess('t'), GuessResult::Ignored);
    EXPECT_EQ(r.guess('x'), GuessResult::Miss);
    EXPECT_EQ(r.guess('x'), GuessResult::Ignored) << "a repeated miss costs no second life";
    EXPECT_EQ(r.guess('1'), GuessResult::Ignored);
    EXPECT_EQ(r.guess(' '), GuessResult::Ignored);
    EXPECT_EQ(r.wrong(), 1);
}

TEST(HangmanRound, TheSixthMissEndsTheGameEvenWithOneLetterLeft) {
    Round r("cat");
    EXPECT_EQ(r.guess('c'), GuessResult::Hit);
    EXPECT_EQ(r.guess('a'), GuessResult::Hit);
    for (char c : std::string("bdefg")) EXPECT_EQ(r.guess(c), GuessResult::Miss);
    EXPECT_EQ(r.wrong(), 5);
    // Five misses leave one life, and the round stays open until the sixth.
    EXPECT_FALSE(r.over());
    EXPECT_EQ(r.guess('h'), GuessResult::Lost);
    EXPECT_TRUE(r.lost());
    EXPECT_EQ(r.guess('t'), GuessResult::Ignored) << "the missing letter no longer counts";
    EXPECT_FALSE(r.won());

    // The same word and misses in another order: five misses first, then the three hits. Hits cost
    // no life, so the round can still be won.
    Round last("cat");
    for (char c : std::string("bdefg")) last.guess(c);
    last.guess('c');
    last.guess('a');
    EXPECT_EQ(last.guess('t'), GuessResult::Won) << "a hit on the last life still wins";
    EXPECT_EQ(stars(true, last.wrong()), 1);
}

TEST(HangmanScoring, ScoreAndStarTables) {
    struct Row {
        int length, wrong, score, stars;
    };
    // The rows cover each star level. Examples: 14 letters with 3 misses give 20 + 112 − 15 = 117,
    // and 3 letters with 5 misses give 20 + 24 − 25 = 19.
    for (const Row& r : {Row{5, 2, 50, 2}, Row{5, 0, 60, 3}, Row{3, 5, 19, 1}, Row{3, 1, 39, 2},
                         Row{14, 3, 117, 1}, Row{3, 3, 29, 1}}) {
        EXPECT_EQ(winScore(r.length, r.wrong), r.score);
        EXPECT_EQ(stars(true, r.wrong), r.stars);
    }
    // The formula gives 20 + 8 − 25 = 3 here, so the floor applies.
    EXPECT_EQ(winScore(1, 5), 10) << "never below 10";
    EXPECT_EQ(stars(false, 0), 0);
    EXPECT_EQ(stars(false, 6), 0);
}

TEST(HangmanWords, SecretWordIsTrimmedLowerCasedAndChecked) {
    EXPECT_EQ(secretWord("  Rocket "), "rocket");
    EXPECT_EQ(secretWord("abc"), "abc");
    // Fourteen letters is the longest word accepted.
    EXPECT_EQ(secretWord("ABCDEFGHIJKLMN"), "abcdefghijklmn");
    // Refused in turn for 2 letters, 15 letters, an inner space, an accented letter, digits, no
    // text, only spaces and a hyphen.
    for (const char* bad : {"ab", "abcdefghijklmno", "ice cream", "caf\xc3\xa9", "r2d2", "", "   ", "well-known"})
        EXPECT_EQ(secretWord(bad), std::nullopt) << bad;
}

TEST(HangmanWords, EveryCategoryHasWordsInEveryBandAndDrawsStayInTheBand) {
    for (const auto& category : words::wordCategories()) {
        for (const auto& band : lengthBands()) {
            const auto candidates = candidateWords(category.id, band.id);
            ASSERT_FALSE(candidates.empty());
            for (const auto& w : candidates) {
                // candidateWords() falls back to the whole category when a band is empty, so a
                // non-empty list proves little; the length checks are what expose a band without
                // words of its own.
                EXPECT_GE(static_cast<int>(w.size()), band.min) << w;
                EXPECT_LE(static_cast<int>(w.size()), band.max) << w;
            }
            // A fixed seed makes the twenty draws the same on each run.
            const auto random = seededRandom(7);
            for (int i = 0; i < 20; ++i) {
                const auto w = drawWord(category.id, band.id, random);
                EXPECT_NE(std::find(candidates.begin(), candidates.end(), w), candidates.end());
            }
        }
    }
    EXPECT_EQ(soloVariant("food", "medium"), "food-medium");
    // Both ids are unknown and fall back separately.
    EXPECT_EQ(soloVariant("planets", "giant"), "animals-easy");
    EXPECT_EQ(candidateWords("animals", "hard").size(), 6u);  // elephant … crocodile
}

TEST(HangmanDrawing, PartsAppearOnePerMiss) {
    EXPECT_EQ(gallowsStrokes().size(), 4u);
    EXPECT_FALSE(showsHead(0));
    EXPECT_TRUE(showsHead(1));
    // The expected counts for 0 to 6 misses are 0, 0, 1, 2, 3, 4, 5, since the first miss adds
    // only the head.
    for (int wrong = 0; wrong <= 6; ++wrong) EXPECT_EQ(bodyStrokes(wrong).size(), static_cast<std::size_t>(std::max(0, wrong - 1)));
    EXPECT_EQ(bodyStrokes(2)[0].y2, 92);
    EXPECT_FALSE(frowns(5));
    EXPECT_TRUE(frowns(6));
    EXPECT_EQ(drawingLabel(3), "3 of 6 wrong guesses");
}
