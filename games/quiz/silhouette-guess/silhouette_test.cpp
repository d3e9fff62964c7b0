// Silhouette Guess: the packs and hints, the round with its hints and turns, and the scoring.
#include "games/quiz/silhouette-guess/silhouette_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

using namespace quorvy;
using namespace quorvy::silhouette;

namespace {

// The cast to unsigned char is needed because std::tolower has undefined behaviour for negative
// values, and the bytes of non-ASCII characters can be negative in a plain char.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits the lowered text at every character that is not a letter, so "Alarm Clock" gives "alarm"
// and "clock". The space added at the end flushes the last word, which would otherwise stay in w,
// and the empty check keeps runs of separators from producing empty words.
std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::string w;
    for (char c : lower(s) + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) w += c;
        else if (!w.empty()) out.push_back(std::exchange(w, {}));
    }
    return out;
}

}  // namespace

TEST(SilhouetteContent, FiftyFourItemsWithEmojiAndTwoHintsThatDoNotNameThem) {
    // Expected names by pack id, in the order the packs must list them. An id that is not in this
    // table makes at() throw further down, which fails the test.
    const std::map<std::string_view, std::vector<std::string_view>> names{
        {"animals", {"Elephant", "Giraffe", "Lion", "Penguin", "Butterfly", "Crab", "Octopus", "Owl", "Rabbit", "Snail",
                     "Turtle", "Whale", "Kangaroo", "Flamingo", "Peacock", "Shark", "Camel", "Frog"}},
        {"objects", {"Bicycle", "Airplane", "Helicopter", "Rocket", "Guitar", "Football", "Umbrella", "Scissors", "Bell",
                     "Alarm Clock", "Balloon", "Teddy Bear", "Kite", "Anchor", "Key", "Hammer", "Camera", "Sailboat"}},
        {"tricky", {"Statue of Liberty", "Easter Island Statue", "Castle", "Torii Gate", "Tower", "Lizard", "Scorpion",
                    "Sloth", "Otter", "Hedgehog", "Parrot", "Turkey", "Boomerang", "Telescope", "Microscope", "Banjo",
                    "Ice Skate", "Sled"}}};
    // The three items whose hints come with the game as they are.
    const std::set<std::string_view> givenHints{"Elephant", "Sailboat", "Statue of Liberty"};
    ASSERT_EQ(packs().size(), 3u);
    // Shared by all the packs, so an emoji that appears in two different packs fails just like one
    // repeated inside a pack.
    std::set<std::string_view> emoji;
    for (const Pack& p : packs()) {
        ASSERT_EQ(p.items.size(), 18u) << p.id;
        std::vector<std::string_view> got;
        for (const Item& it : p.items) {
            got.push_back(it.name);
            EXPECT_TRUE(emoji.insert(it.emoji).second) << "emoji used twice: " << it.name;
            EXPECT_EQ(std::string(it.emoji).find(' '), std::string::npos) << it.name;
            // size() counts UTF-8 bytes, not characters: the elephant takes four, and a variation
            // selector after such an emoji adds three, giving seven.
            EXPECT_LE(it.emoji.size(), 8u) << it.name << ": one emoji";
            for (std::string_view h : it.hints) {
                EXPECT_GE(h.size(), 12u) << it.name;
                EXPECT_LE(h.size(), 80u) << it.name;
                // Only the naming check is skipped for these items; the length limits above and
                // the comparison of the two hints below still apply to them.
                if (givenHints.count(it.name)) continue;
                // Whole words are compared, so for "Ice Skate" neither "ice" nor "skate" may
                // appear in a hint, while a longer word such as "skates" would not be caught.
                const auto hintWords = words(h);
                for (const std::string& w : words(it.name))
                    EXPECT_EQ(std::count(hintWords.begin(), hintWords.end(), w), 0) << it.name << ": \"" << h << "\" names it";
            }
            EXPECT_NE(it.hints[0], it.hints[1]);
        }
        // Compares the order as well as the content, so moving an item inside its pack means
        // changing the table above too.
        EXPECT_EQ(got, names.at(p.id));
    }
    const Item& elephant = findPack("animals")->items[0];
    EXPECT_EQ(elephant.emoji, "🐘");
    EXPECT_EQ(elephant.hints[0], "The biggest animal on land");
    EXPECT_EQ(elephant.hints[1], "It has a long trunk and big ears");
}

TEST(SilhouetteRound, QuestionsCycleThePackAndOfferThreeOthersFromIt) {
    for (const Pack& p : packs()) {
        std::set<std::string> packNames;
        for (const Item& it : p.items) packNames.emplace(it.name);
        // Twenty is two more than the eighteen items of a pack, so the list has to wrap round and
        // the repeat can be checked.
        const auto qs = buildQuestions(p.id, 20, seededRandom(11));
        ASSERT_EQ(qs.size(), 20u);
        std::set<std::string> firstEighteen;
        for (std::size_t i = 0; i < qs.size(); ++i) {
            const Question& q = qs[i];
            if (i < 18) firstEighteen.insert(q.answer);
            ASSERT_EQ(q.choices.size(), 4u);
            // A set drops duplicates, so a size of four proves that the choices all differ; the
            // next check then makes sure the answer is one of them.
            EXPECT_EQ(std::set<std::string>(q.choices.begin(), q.choices.end()).size(), 4u);
            EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1);
            for (const auto& c : q.choices) EXPECT_TRUE(packNames.count(c)) << c;
        }
        // Eighteen different answers in the first eighteen questions mean that the whole pack is
        // used up before anything repeats.
        EXPECT_EQ(firstEighteen.size(), 18u);
        // Question 18 starts the second pass, and 18 % 18 is 0, so it must repeat the first
        // answer: the second pass keeps the order of the first.
        EXPECT_EQ(qs[18].answer, qs[0].answer);
    }
    // Five shadows for each of four players make 20, and a solo round has 5.
    EXPECT_EQ(newRound("tricky", 4, seededRandom(2)).total(), 20);
    EXPECT_EQ(newRound("animals", 1, seededRandom(2)).total(), 5);
    EXPECT_TRUE(buildQuestions("nope", 5, seededRandom(1)).empty());
}

TEST(SilhouetteRound, HintsLowerThePrizeAndStopAtTwo) {
    struct Case { int hints; bool right; int points; };
    // The two wrong answers, one after both hints and one after none, show that a miss scores 0
    // however many hints were taken.
    for (const Case c : {Case{0, true, 15}, Case{1, true, 10}, Case{2, true, 5}, Case{2, false, 0}, Case{0, false, 0}}) {
        Round r = newRound("objects", 1, seededRandom(5));
        for (int i = 0; i < c.hints; ++i) EXPECT_TRUE(revealHint(r));
        // The refusal can only be tried after two hints. With fewer, the extra call would succeed
        // and lower the prize that the case expects.
        if (c.hints == 2) {
            EXPECT_FALSE(revealHint(r)) << "never a third hint";
        }
        EXPECT_EQ(r.hintsUsed, c.hints);
        const Question& q = *r.current();
        // For a wrong answer this takes the first choice that differs from the answer; one exists
        // because the four choices are distinct.
        const std::string choice = c.right ? q.answer : *std::find_if(q.choices.begin(), q.choices.end(), [&](auto& x) { return x != q.answer; });
        const PickResult res = pick(r, choice);
        EXPECT_TRUE(res.accepted);
        EXPECT_EQ(res.right, c.right);
        EXPECT_EQ(res.points, c.points);
        EXPECT_EQ(r.score, c.points);
        EXPECT_FALSE(revealHint(r)) << "no hint once answered";
        // The second pick uses the right answer on purpose: if it were accepted, the score would
        // change and the next check would notice, even in the cases that began with a miss.
        EXPECT_FALSE(pick(r, q.answer).accepted) << "a second pick is ignored";
        EXPECT_EQ(r.score, c.points);
        ASSERT_TRUE(advance(r));
        EXPECT_EQ(r.hintsUsed, 0);
        EXPECT_FALSE(r.picked);
    }
}

// Turns follow the shadow index, so with four players seat 1 plays shadows 1, 5, 9, 13 and 17, and
// each seat gets five of the twenty.
TEST(SilhouetteRound, FourPlayersTakeTurnsAndEachScoresTheirOwn) {
    Round r = newRound("animals", 4, seededRandom(8));
    ASSERT_EQ(r.total(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(r.activePlayer(), i % 4);
        const Question& q = *r.current();
        // Seat 3 always misses, seat 1 takes one hint, the others answer at once.
        if (r.activePlayer() == 1) revealHint(r);
        // Seat 3 needs a sure miss: it takes the first choice, or the second when the first
        // happens to be the answer.
        pick(r, r.activePlayer() == 3 ? (q.choices[0] == q.answer ? q.choices[1] : q.choices[0]) : q.answer);
        // Moving on succeeds after shadows 0 to 18 and fails after shadow 19, the last one.
        EXPECT_EQ(advance(r), i < 19);
    }
    // Seats 0 and 2 earn 5 × 15 = 75, seat 1 earns 5 × 10 = 50 after its hints, and seat 3 earns
    // nothing.
    EXPECT_EQ(r.playerScores, (std::vector<int>{75, 50, 75, 0}));
    EXPECT_EQ(winner(r.playerScores), std::nullopt) << "a shared top score is a tie";
    // The result is the index of the winning seat, not its score.
    EXPECT_EQ(winner({75, 50, 60, 0}), 0);
    EXPECT_EQ(winner({}), std::nullopt);
}

TEST(SilhouetteScoring, StarsTitlesAndWinByScoreAndCorrect) {
    struct Case { int score; int correct; int stars; const char* title; bool won; };
    // The title does not follow the stars alone: 41 points with four right and 30 points with two
    // right both give one star, but only the first is "Sharp eyes!". Winning depends on the number
    // of right answers and not on the score, so 25 points with five right is a win while 30 with
    // two right is not.
    const Case cases[] = {
        {75, 5, 3, "Shadow master!", true},   // five right without hints
        {65, 5, 3, "Shadow master!", true},   // just above 63.75
        {60, 4, 2, "Sharp eyes!", true},      // four right, one wrong
        {45, 3, 2, "Sharp eyes!", true},
        {41, 4, 1, "Sharp eyes!", true},      // just below 41.25
        {25, 5, 1, "Sharp eyes!", true},      // five right, all after two hints
        {30, 2, 1, "Sneaky shadows!", false},
        {20, 2, 0, "Sneaky shadows!", false}, // below 22.5
        {0, 0, 0, "Sneaky shadows!", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(soloStars(c.score), c.stars) << c.score;
        EXPECT_EQ(soloTitle(c.score, c.correct), c.title) << c.score;
        EXPECT_EQ(soloWon(c.correct), c.won) << c.correct;
    }
}
