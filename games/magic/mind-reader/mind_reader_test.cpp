// The Mind Reader and Mind Reader 27 packs: a checker over every pack, the fallback pack, and
// the trick revealing every item of every pack.
#include "games/magic/mind-reader-27/mind_reader_27_packs.h"
#include "games/magic/mind-reader/mind_reader_packs.h"

#include <gtest/gtest.h>

#include <set>

using namespace quorvy;

namespace {

// Checks one pack's size, its unique ids and labels, and its id pattern. A failed ASSERT leaves
// just this helper, so the calling test carries on with its next step.
void checkPack(const std::string& pack, const trick::Items& items, int count) {
    ASSERT_EQ(static_cast<int>(items.size()), count) << pack;
    std::set<std::string> ids, labels;
    for (int i = 0; i < count; ++i) {
        const trick::Item& item = items[static_cast<std::size_t>(i)];
        EXPECT_TRUE(ids.insert(item.id).second) << pack << " repeats id " << item.id;
        EXPECT_TRUE(labels.insert(item.label).second) << pack << " repeats label " << item.label;
        EXPECT_FALSE(item.display.empty()) << item.id;
        EXPECT_FALSE(item.label.empty()) << item.id;
        // The number pack counts from 1 without the pack name (n1, n2), while the others count
        // from 0 after it (animals-0).
        EXPECT_EQ(item.id, pack == "numbers" ? "n" + std::to_string(i + 1) : pack + "-" + std::to_string(i));
        // Sizes are in bytes: "⚽" takes three in UTF-8, while a plain letter takes one and would
        // fail.
        if (pack == "numbers") EXPECT_EQ(item.display, std::to_string(i + 1));
        else EXPECT_GE(item.display.size(), 3u) << item.id << " should be an emoji";
    }
}

// Performs the trick for one secret and returns the id it reveals, or "" when nothing was
// revealed, which then fails the caller's comparison.
std::string revealFor(const trick::Items& items, bool confirm, const std::string& secret) {
    trick::Performance p(confirm);
    p.begin(items);
    p.beginPicks();
    // Picks follow the secret, but the confirmation round takes pile 1 wherever the secret lies,
    // so the result must not depend on that last choice.
    while (p.phase() == trick::Phase::Pick || p.phase() == trick::Phase::Confirm)
        p.choosePile(p.phase() == trick::Phase::Confirm ? 1 : trick::pileOf(p.piles(), secret));
    return p.revealed() ? p.revealed()->id : "";
}

}  // namespace

TEST(MindReaderPacks, EveryPackIsCompleteAndEveryItemIsRead) {
    ASSERT_EQ(mindreader::packs().size(), 6u);
    for (const auto& pack : mindreader::packs()) {
        const trick::Items items = mindreader::packItems(pack.id);
        checkPack(pack.id, items, 21);
        // Every item takes a turn as the secret, so two items that the picks can't tell apart
        // would show up as a wrong id.
        for (const auto& item : items) EXPECT_EQ(revealFor(items, false, item.id), item.id) << item.id;
    }
    ASSERT_EQ(mindreader27::packs().size(), 4u);
    for (const auto& pack : mindreader27::packs()) {
        const trick::Items items = mindreader27::packItems(pack.id);
        checkPack(pack.id, items, 27);
        // Passing true adds the confirmation round, as the 27-item controller does.
        for (const auto& item : items) EXPECT_EQ(revealFor(items, true, item.id), item.id) << item.id;
    }
}

// Ids decide which item is meant, not pictures: two packs may share a display while their ids
// differ through the pack name.
TEST(MindReaderPacks, UnknownPacksFallBackAndSharedDisplaysStayDistinctItems) {
    EXPECT_EQ(mindreader::packId("dinosaurs"), "numbers");
    EXPECT_EQ(mindreader::packItems("dinosaurs"), trick::numberedItems(21));
    EXPECT_EQ(mindreader27::packId("animals"), "numbers") << "a 21-item pack is not a 27-item pack";
    EXPECT_EQ(mindreader27::packItems("sports")[0], (trick::Item{"sports-0", "Football", "⚽"}));
    EXPECT_EQ(mindreader::packItems("flags")[0], (trick::Item{"flags-0", "India", "🇮🇳"}));
    const auto zodiac = mindreader::packItems("zodiac");
    const auto emojis = mindreader::packItems("emojis");
    EXPECT_EQ(zodiac[14].display, emojis[20].display);  // the star
    EXPECT_NE(zodiac[14].id, emojis[20].id);
    EXPECT_EQ(zodiac[19].display, emojis[19].display);  // the rainbow
    EXPECT_NE(zodiac[19].id, emojis[19].id);
}
