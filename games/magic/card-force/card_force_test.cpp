// Card Force: the decks, the custom deck's problem line and its items, and the trick finding
// every card of every deck.
#include "games/magic/card-force/card_force_decks.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace quorvy;
using namespace quorvy::cardforce;

// Checks the built-in decks item by item, then performs the trick once for each item as the
// secret. Later checks index into the lists, which is why the size checks are ASSERTs.
TEST(CardForceDecks, BuiltInDecksAndDefaultsAreComplete) {
    for (const std::string deck : {"cards", "mystic"}) {
        const trick::Items items = deckItems(deck);
        ASSERT_EQ(items.size(), 21u) << deck;
        std::set<std::string> labels, ids;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // Ids carry the position counted from 0, so reordering a deck's data changes which
            // item an id names.
            EXPECT_EQ(items[i].id, deck + "-" + std::to_string(i));
            EXPECT_TRUE(labels.insert(items[i].label).second) << items[i].label;
            EXPECT_FALSE(items[i].display.empty());
        }
        for (const auto& secret : items) {
            // With no confirmation round, three choices must settle the item; three piles over
            // three rounds give 3 × 3 × 3 = 27 outcomes, enough for 21 items.
            trick::Performance p(false);
            p.begin(items);
            p.beginPicks();
            // The pile is looked up again before each choice, because the secret may lie in a
            // different pile after the last one.
            for (int r = 0; r < 3; ++r) p.choosePile(trick::pileOf(p.piles(), secret.id));
            // Stops here when nothing was revealed, since the next line dereferences the result.
            ASSERT_TRUE(p.revealed());
            EXPECT_EQ(p.revealed()->id, secret.id);
        }
    }
    EXPECT_EQ(deckItems("cards")[0], (trick::Item{"cards-0", "Ace of Spades", "A♠️"}));
    EXPECT_EQ(deckItems("tarot"), deckItems("cards"));
    EXPECT_EQ(deckId("tarot"), "cards");
    // The custom deck is a known id, so it must come back unchanged although deckItems has no
    // items of its own for it.
    EXPECT_EQ(deckId("custom"), "custom");
    ASSERT_EQ(customDefaults().size(), 21u);
    EXPECT_EQ(customProblem(customDefaults()), "") << "the defaults make a deck";
}

// Each case edits a fresh copy of the defaults, so cases can't affect one another. The expected
// text also fixes the order of the checks: with one text empty and two alike, the count of filled
// items is reported and the repeat is not.
TEST(CardForceDecks, CustomProblems) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> edit;
        std::string problem;
    };
    const Case cases[] = {
        {"defaults", [](auto&) {}, ""},
        {"two cleared", [](auto& t) { t[3] = ""; t[20] = "   "; }, "Fill all items (19/21)"},
        {"all cleared", [](auto& t) { for (auto& s : t) s = ""; }, "Fill all items (0/21)"},
        {"same ignoring case and spaces", [](auto& t) { t[0] = "Cat"; t[5] = "  cat "; }, "Items must all be different"},
        {"an empty one wins over a repeat", [](auto& t) { t[0] = "Cat"; t[5] = "cat"; t[7] = ""; }, "Fill all items (20/21)"},
        {"different words", [](auto& t) { t[0] = "Cat"; t[5] = "Cats"; }, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts = customDefaults();
        c.edit(texts);
        EXPECT_EQ(customProblem(texts), c.problem) << c.what;
    }
    // An empty vector must be reported as 0 filled and never indexed.
    EXPECT_EQ(customProblem({}), "Fill all items (0/21)");
}

// Trimming must cut the ends and keep inner spaces, and the id must keep the position in the list.
TEST(CardForceDecks, CustomItemsAreTrimmed) {
    std::vector<std::string> texts = customDefaults();
    texts[2] = "  Pizza slice ";
    const trick::Items items = customItems(texts);
    ASSERT_EQ(items.size(), 21u);
    EXPECT_EQ(items[2], (trick::Item{"custom-2", "Pizza slice", "Pizza slice"}));
    EXPECT_EQ(items[0].display, "🐶");
    EXPECT_EQ(trimmed("\t a b \n"), "a b");
    EXPECT_EQ(trimmed("   "), "");
}
