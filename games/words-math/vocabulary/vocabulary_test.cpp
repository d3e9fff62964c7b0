/*
 * Checks the vocabulary rules from both sides: the shipped banks and many seeded rounds must come
 * through the checkers with no problems, while small faulty banks and an altered round must be
 * reported. The second half gives the first its worth, since a checker that never complained would
 * pass any content. The helpers search the problem lines and print them when an expectation fails.
 * Other tests pin the opening rows of the banks, the variant keys and the end titles.
 */
#include "games/words-math/vocabulary/vocabulary_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace quorvy;
using namespace quorvy::vocabulary;
using ::testing::HasSubstr;

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

// Looks for a part of a line, so a test can name just the piece of the message it cares about;
// false for an empty list.
bool mentions(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

}  // namespace

TEST(VocabularyContent, ShippedBanksPassTheChecker) {
    const auto problems = checkShippedBanks();
    EXPECT_TRUE(problems.empty()) << joined(problems);
    // Counted from the banks themselves: 2 kinds by 3 levels by 30 pairs gives 180.
    int total = 0;
    for (auto kind : {Kind::Synonym, Kind::Antonym})
        for (auto d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
            EXPECT_EQ(bank(kind, d).size(), 30u);
            total += static_cast<int>(bank(kind, d).size());
        }
    EXPECT_EQ(total, 180);
}

// Pins the first six pairs of each bank, in order, so reordering or replacing those rows must be
// matched here.
TEST(VocabularyContent, TheQuotedRowsOpenEachBank) {
    struct Row {
        Kind kind;
        Difficulty d;
        std::vector<std::pair<std::string, std::string>> first;
    };
    const std::vector<Row> rows = {
        {Kind::Synonym, Difficulty::Easy, {{"big", "large"}, {"small", "tiny"}, {"happy", "glad"}, {"sad", "unhappy"}, {"fast", "quick"}, {"smart", "clever"}}},
        {Kind::Synonym, Difficulty::Medium, {{"brave", "courageous"}, {"honest", "truthful"}, {"ancient", "old"}, {"rapid", "swift"}, {"enormous", "gigantic"}, {"silent", "quiet"}}},
        {Kind::Synonym, Difficulty::Hard, {{"abundant", "plentiful"}, {"candid", "frank"}, {"diligent", "industrious"}, {"eloquent", "articulate"}, {"feasible", "possible"}, {"gallant", "valiant"}}},
        {Kind::Antonym, Difficulty::Easy, {{"hot", "cold"}, {"up", "down"}, {"day", "night"}, {"big", "small"}, {"fast", "slow"}, {"happy", "sad"}}},
        {Kind::Antonym, Difficulty::Medium, {{"accept", "refuse"}, {"ancient", "modern"}, {"arrive", "depart"}, {"attack", "defend"}, {"brave", "cowardly"}, {"cheap", "expensive"}}},
        {Kind::Antonym, Difficulty::Hard, {{"abundant", "scarce"}, {"benefit", "harm"}, {"candid", "evasive"}, {"chaos", "order"}, {"conceal", "reveal"}, {"courteous", "insolent"}}},
    };
    for (const auto& row : rows) {
        const auto& b = bank(row.kind, row.d);
        for (std::size_t i = 0; i < row.first.size(); ++i) {
            EXPECT_EQ(b[i].word, row.first[i].first);
            EXPECT_EQ(b[i].match, row.first[i].second);
        }
    }
    const auto& hard = bank(Kind::Synonym, Difficulty::Hard);
    // Holds the one permitted repeat at exactly two, since checkBanks would not report a third
    // "cautious".
    EXPECT_EQ(std::count_if(hard.begin(), hard.end(), [](const WordPair& p) { return p.match == "cautious"; }), 2);
}

// Each faulty pair is there to trigger a particular message, and several also affect one another
// through shared meanings, so adding or removing one can change what is reported for the rest.
TEST(VocabularyContent, CheckerRejectsBrokenBanks) {
    const std::vector<WordPair> syn = {
        {"big", "large"}, {"tall", "tall"},                        // its own synonym
        {"small", "tiny"}, {"small", "tiny"},                      // the same pair twice
        {"little", "small"},                                       // "small" offered for small/tiny, and means the same
        {"huge", "gigantic"}, {"giant", "gigantic"},               // a match used twice
        {"Quick", "fast"},                                         // not lower case
        {"enormous", "huge"},                                      // huge ~ gigantic: offered for giant/gigantic
    };
    // "chilly" is harmless beside "cold" within this bank alone; the separate synonym bank below
    // is what makes it wrong.
    const std::vector<WordPair> ant = {{"hot", "cold"}, {"warm", "chilly"}, {"up", "down"}};
    const std::vector<WordPair> synMore = {{"cold", "chilly"}};  // chilly means cold: also right for "hot"
    // The bank that links "cold" to "chilly" comes last, so this also shows that meanings are
    // gathered before checking begins.
    const auto problems = checkBanks({{Kind::Synonym, Difficulty::Easy, &syn},
                                      {Kind::Antonym, Difficulty::Easy, &ant},
                                      {Kind::Synonym, Difficulty::Medium, &synMore}});
    EXPECT_TRUE(mentions(problems, "tall - tall: word is its own match")) << joined(problems);
    EXPECT_TRUE(mentions(problems, "small - tiny: pair listed twice")) << joined(problems);
    // The choice "small" comes from little - small, whose word and match both differ from those of
    // small - tiny.
    EXPECT_TRUE(mentions(problems, "small - tiny: wrong choice 'small' offers the word itself")) << joined(problems);
    EXPECT_TRUE(mentions(problems, "little - small: wrong choice 'tiny' also means the same")) << joined(problems);
    EXPECT_TRUE(mentions(problems, "giant - gigantic: match used twice")) << joined(problems);
    EXPECT_TRUE(mentions(problems, "Quick - fast: not a lower-case word")) << joined(problems);
    // enormous - huge and huge - gigantic form a chain, so "gigantic" is offered for "enormous"
    // and means the same.
    EXPECT_TRUE(mentions(problems, "enormous - huge: wrong choice")) << joined(problems);
    EXPECT_TRUE(mentions(problems, "antonym/easy hot - cold: wrong choice 'chilly' means the same as the answer")) << joined(problems);
    EXPECT_TRUE(mentions(problems, "antonym/easy warm - chilly: wrong choice 'cold' means the same as the answer")) << joined(problems);
    // The sound pair must stay unreported: neither "cold" nor "chilly" is linked to "up" or
    // "down".
    EXPECT_FALSE(mentions(problems, "up - down")) << joined(problems);

    // An antonym choice set against a synonym of the word is also right.
    const std::vector<WordPair> ant2 = {{"big", "small"}, {"large", "little"}, {"fast", "slow"}};
    const std::vector<WordPair> syn2 = {{"big", "large"}};
    // "big" and "large" share a root, so large - little makes "little" an opposite of "big" too.
    // It is not a synonym of "small" here, which is why the message differs from the one for
    // "chilly".
    const auto p2 = checkBanks({{Kind::Antonym, Difficulty::Easy, &ant2}, {Kind::Synonym, Difficulty::Easy, &syn2}});
    EXPECT_TRUE(mentions(p2, "big - small: wrong choice 'little' is also an opposite")) << joined(p2);
}

TEST(VocabularyRounds, RoundsOverManySeedsPassTheRoundCheck) {
    for (auto relation : {Relation::Synonym, Relation::Antonym, Relation::Mixed}) {
        for (auto d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
            // Seeds make a failure repeatable. Three relations, three levels and 200 seeds give
            // 1800 rounds, or 18000 questions.
            for (std::uint64_t seed = 1; seed <= 200; ++seed) {
                const auto round = buildRound(relation, d, seededRandom(seed));
                const auto problems = checkRound(round);
                // ASSERT stops at the first bad round, and the message names the variant and seed
                // needed to rebuild it.
                ASSERT_TRUE(problems.empty()) << variantKey(relation, d) << " seed " << seed << "\n" << joined(problems);
                for (const auto& q : round) {
                    if (relation != Relation::Mixed) {
                        EXPECT_EQ(q.kind, relation == Relation::Synonym ? Kind::Synonym : Kind::Antonym);
                    }
                    // Choices come from the question's own bank only.
                    const auto& own = bank(q.kind, d);
                    for (const auto& c : q.choices)
                        EXPECT_TRUE(std::any_of(own.begin(), own.end(), [&](const WordPair& p) { return p.match == c; })) << c;
                }
            }
        }
    }
}

// Starts from a valid round and spoils the first question, so the prompt and kind stay consistent
// and the fault lies in the choices.
TEST(VocabularyRounds, RoundCheckCatchesAWrongChoiceThatIsAlsoRight) {
    auto round = buildRound(Relation::Synonym, Difficulty::Easy, seededRandom(1));
    auto& q = round[0];
    q.word = "big";
    q.answer = "large";
    // Four distinct choices with the answer once, so the count checks pass and only the meaning
    // check can object to "big".
    q.choices = {"large", "tiny", "glad", "big"};
    EXPECT_THAT(joined(checkRound(round)), HasSubstr("offers the word itself"));
    // Still four entries but only three distinct ones, which a check of the list size alone would
    // miss.
    q.choices = {"large", "large", "glad", "tiny"};
    EXPECT_THAT(joined(checkRound(round)), HasSubstr("not four distinct choices"));
}

// The loop reaches the two pairs that end in "cautious". For each, the other pair has a different
// word, so only the comparison of matches keeps the answer from being offered twice.
TEST(VocabularyRounds, SharedCautiousNeverStandsBesideItself) {
    const auto& hard = bank(Kind::Synonym, Difficulty::Hard);
    for (const auto& p : hard) {
        if (p.match != "cautious") continue;
        const auto options = eligibleDistractors(hard, p);
        EXPECT_EQ(std::count(options.begin(), options.end(), "cautious"), 0);
    }
    EXPECT_EQ(variantKey(parseRelation("mixed"), parseDifficulty("hard")), "mixed-hard");
    // Unknown ids fall back separately, each to its own default.
    EXPECT_EQ(variantKey(parseRelation("?"), parseDifficulty("?")), "synonym-easy");
    EXPECT_STREQ(bannerFor(Kind::Antonym), "OPPOSITE meaning");
    // 10, 5 and 4 sit on the edges of the title bands, where an off-by-one would show.
    EXPECT_STREQ(endTitle(10), "Word master!");
    EXPECT_STREQ(endTitle(5), "Nice vocabulary!");
    EXPECT_STREQ(endTitle(4), "Tricky words!");
}
