// Emoji Puzzle: the forty-five puzzles and the round builder.
#include "games/quiz/emoji-puzzle/emoji_puzzle_data.h"

#include <gtest/gtest.h>

#include <set>

using namespace quorvy;
using namespace quorvy::emojipuzzle;

namespace {

// The code points of a UTF-8 text (the content is ours, so it is well formed).
std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
        // else four.
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // Masks off the length bits of the lead byte: three bytes keep the low four bits (0x0F),
        // four bytes the low three (0x07).
        char32_t cp = n == 1 ? b : b & (0xFF >> (n + 1));
        // Each following byte adds six bits. For ⭐, bytes E2 AD 90, cp goes 0x2, 0xAD, 0x2B50.
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

}  // namespace

TEST(EmojiPuzzleContent, FortyFivePuzzlesWithUniqueAnswersAndSingleSpacedEmoji) {
    ASSERT_EQ(packs().size(), 3u);
    std::set<std::string_view> answers, combos;
    for (const Pack& p : packs()) {
        EXPECT_EQ(p.puzzles.size(), 15u) << p.id;
        for (const Puzzle& z : p.puzzles) {
            // insert reports false for a repeat. Two puzzles sharing an answer could put the same
            // wrong choice twice into one question.
            EXPECT_TRUE(answers.insert(z.answer).second) << "repeated answer " << z.answer;
            EXPECT_TRUE(combos.insert(z.emojis).second) << "repeated emoji " << z.emojis;
            const std::string e(z.emojis);
            EXPECT_EQ(e.find("  "), std::string::npos) << e;
            EXPECT_NE(e.front(), ' ');
            EXPECT_NE(e.back(), ' ');
            const auto cps = codePoints(e);
            const int tokens = 1 + static_cast<int>(std::count(cps.begin(), cps.end(), U' '));
            EXPECT_GE(tokens, 2) << e;
            EXPECT_LE(tokens, 4) << e;
            // The bound lets the joiner U+200D and the selector U+FE0F through along with the
            // emoji, but stops ASCII and accented Latin letters.
            for (char32_t cp : cps) EXPECT_TRUE(cp == U' ' || cp >= 0x2000) << e << " holds a plain letter";
        }
    }
    EXPECT_EQ(answers.size(), 45u);
}

TEST(EmojiPuzzleContent, GivenRowsAreKeptAndMoonWalkUsesTheAstronaut) {
    auto find = [](std::string_view answer) -> const Puzzle* {
        for (const Pack& p : packs())
            for (const Puzzle& z : p.puzzles)
                if (z.answer == answer) return &z;
        // Null tells the callers that the answer is gone; they assert on it before reading the
        // puzzle.
        return nullptr;
    };
    const std::pair<const char*, const char*> given[] = {
        {"🐝 🏠", "Beehive"}, {"⭐ 🐟", "Starfish"}, {"🍎 🥧", "Apple pie"}, {"🦁 👑", "The Lion King"},
        {"🐠 🔍", "Finding Nemo"}, {"🌧 🐱 🐶", "Raining cats and dogs"}, {"⏰ 🦅", "Time flies"},
        {"🐘 🏠 🐘", "Elephant in the room"}};
    for (const auto& [emojis, answer] : given) {
        const Puzzle* z = find(answer);
        ASSERT_TRUE(z) << answer;
        EXPECT_EQ(z->emojis, emojis);
    }
    const Puzzle* moon = find("Moon walk");
    ASSERT_TRUE(moon);
    // 🌕 🚶 👨‍🚀: man, zero-width joiner, rocket, as one emoji.
    const auto cps = codePoints(moon->emojis);
    // Spelled out as numbers because the joiner is invisible in the source: losing 0x200D would
    // leave man and rocket as two emoji that look almost right in an editor.
    const std::vector<char32_t> expected{0x1F315, U' ', 0x1F6B6, U' ', 0x1F468, 0x200D, 0x1F680};
    EXPECT_EQ(cps, expected);
}

TEST(EmojiPuzzleBuilder, SoloDrawsTenDifferentPuzzlesWithFourDistinctChoices) {
    // Maps each answer back to its pack, which works because answers are unique across packs.
    std::map<std::string, std::string> packOf;
    for (const Pack& p : packs())
        for (const Puzzle& z : p.puzzles) packOf[std::string(z.answer)] = std::string(p.id);
    // Gathered over all rounds, since a single question may happen to draw its three wrong choices
    // from its own pack.
    bool otherPackDistractor = false;
    for (const Pack& p : packs()) {
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            const auto round = buildQuestions(p.id, 10, seededRandom(seed));
            ASSERT_EQ(round.size(), 10u);
            std::set<std::string> shown;
            for (const auto& q : round) {
                EXPECT_EQ(q.prompt, "What do these emojis say?");
                // The question itself must come from the requested pack, although its wrong
                // choices may come from the others.
                EXPECT_EQ(packOf.at(q.answer), p.id);
                shown.insert(q.answer);
                ASSERT_EQ(q.choices.size(), 4u);
                // A set drops repeats, so a size of four proves the choices distinct; the next
                // check proves the right answer is among them.
                EXPECT_EQ(std::set<std::string>(q.choices.begin(), q.choices.end()).size(), 4u);
                EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1);
                for (const auto& c : q.choices) {
                    ASSERT_TRUE(packOf.count(c)) << c;
                    if (packOf[c] != p.id) otherPackDistractor = true;
                }
            }
            // Ten is below the pack size of 15, so the builder does not wrap round.
            EXPECT_EQ(shown.size(), 10u) << "no puzzle twice in a solo round";
        }
    }
    EXPECT_TRUE(otherPackDistractor);
    const auto forty = buildQuestions("hard", 40, seededRandom(4));
    ASSERT_EQ(forty.size(), 40u);
    std::map<std::string, int> times;
    // 40 is two full passes of 15 plus 10, so ten puzzles appear three times and five twice.
    for (const auto& q : forty) ++times[q.answer];
    for (const auto& [a, n] : times) EXPECT_GE(n, 2) << a;  // 40 over 15: cycled, each twice or three times
    EXPECT_TRUE(buildQuestions("nope", 10, seededRandom(1)).empty());
}
