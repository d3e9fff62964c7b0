// The three-pile trick: the pile helpers, and that every item of a 21- or 27-item set is
// revealed after the spectator's honest picks, whatever the piles look like on the way.
#include "framework/trick/trick_kit.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace quorvy::trick;

namespace {

// Comparing ids alone keeps the order checks below short, and a failed comparison prints readable
// names instead of whole items.
std::vector<std::string> ids(const Items& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.id);
    return out;
}

// Picks, for each round, the pile that holds `secret`; in the final check picks `finalPile`.
std::optional<Item> performHonestly(const Items& items, bool confirm, const std::string& secret, int finalPile = 0) {
    // Plays one performance to the end as a truthful spectator would and returns what was
    // revealed. The piles change from round to round, so the pile holding the secret is looked up
    // again before each pick instead of being worked out in advance.
    Performance p(confirm);
    p.begin(items);
    EXPECT_TRUE(p.beginPicks());
    // A performance takes at most four picks, so six turns are enough. The bound keeps a
    // performance that never reaches Reveal from hanging the test, and the phase check after the
    // loop then reports it.
    for (int guard = 0; guard < 6 && p.phase() != Phase::Reveal; ++guard) {
        const int pile = p.phase() == Phase::Confirm ? finalPile : pileOf(p.piles(), secret);
        // pileOf gives -1 when the secret is in no pile. This has to be an EXPECT because ASSERT
        // macros return without a value and so do not compile in a function that returns one.
        EXPECT_GE(pile, 0);
        p.choosePile(pile);
    }
    EXPECT_EQ(p.phase(), Phase::Reveal);
    return p.revealed();
}

}  // namespace

// Nine items give piles of three, small enough to write out each expected order by hand.
TEST(TrickKit, HelpersSplitDealAndGatherInOrder) {
    const Items nine = numberedItems(9);
    const Piles thirds = splitThirds(nine);
    EXPECT_EQ(ids(thirds[0]), (std::vector<std::string>{"n1", "n2", "n3"}));
    EXPECT_EQ(ids(thirds[2]), (std::vector<std::string>{"n7", "n8", "n9"}));
    const Piles dealt = deal(nine);
    EXPECT_EQ(ids(dealt[0]), (std::vector<std::string>{"n1", "n4", "n7"}));
    EXPECT_EQ(ids(dealt[1]), (std::vector<std::string>{"n2", "n5", "n8"}));
    struct Case {
        int chosen;
        std::vector<std::string> stack;
    };
    // The expected stacks show the rule of gather: the chosen pile always lands on positions 3 to
    // 5, and the other two keep their relative order around it. For chosen 0, pile 1 comes first,
    // then pile 0, then pile 2.
    const Case cases[] = {{0, {"n4", "n5", "n6", "n1", "n2", "n3", "n7", "n8", "n9"}},
                          {1, {"n1", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n9"}},
                          {2, {"n1", "n2", "n3", "n7", "n8", "n9", "n4", "n5", "n6"}}};
    for (const Case& c : cases) EXPECT_EQ(ids(gather(thirds, c.chosen)), c.stack) << c.chosen;
    // Positions count from 0, so 10 has ten items on either side in a set of 21, and 13 has
    // thirteen on either side in a set of 27.
    EXPECT_EQ(middlePosition(21), 10);
    EXPECT_EQ(middlePosition(27), 13);
    const Items n27 = numberedItems(27);
    ASSERT_EQ(n27.size(), 27u);
    // Ids start at 1 while the vector starts at 0, so index 4 holds n5.
    EXPECT_EQ(n27[4], (Item{"n5", "5", "5"}));
}

TEST(TrickKit, EveryItemIsRevealedAfterHonestPicks) {
    for (int count : {21, 27}) {
        for (bool confirm : {false, true}) {
            const Items items = numberedItems(count);
            for (const Item& secret : items) {
                // Without the confirm round performHonestly never uses the final pile, so one
                // value is enough. With it, all three piles are tried, because the last pick must
                // not change the revealed item.
                for (int finalPile : confirm ? std::vector<int>{0, 1, 2} : std::vector<int>{0}) {
                    const auto shown = performHonestly(items, confirm, secret.id, finalPile);
                    // Stops the test before the optional is dereferenced on the next line.
                    ASSERT_TRUE(shown) << count << " " << secret.id;
                    EXPECT_EQ(shown->id, secret.id) << count << " items, confirm " << confirm << ", final pile " << finalPile;
                }
            }
        }
    }
}

// Every sequence of pile choices either fits no item at all (the spectator lied) or fits
// exactly one, and that one is what the trick reveals.
TEST(TrickKit, EverySequenceOfChoicesRevealsTheOnlyItemItFits) {
    for (int count : {21, 27}) {
        for (bool confirm : {false, true}) {
            const Items items = numberedItems(count);
            const int rounds = confirm ? 4 : 3;
            // Three piles per round make 27 sequences for three rounds and 81 with the confirm
            // round.
            int sequences = 1;
            for (int r = 0; r < rounds; ++r) sequences *= 3;
            int fitted = 0;
            for (int s = 0; s < sequences; ++s) {
                std::vector<int> choices;
                // Reads the sequence number as base 3 digits, lowest first, so that each s gives a
                // different list of choices. For s = 5 the digits are 2, 1, 0, and a fourth round
                // adds another 0.
                for (int r = 0, v = s; r < rounds; ++r, v /= 3) choices.push_back(v % 3);
                std::set<std::string> fits;
                // Starts with every item as a candidate. Each pick then removes the items that
                // were not in the chosen pile, which works out the answer independently of the
                // trick's own method.
                for (const Item& i : items) fits.insert(i.id);
                Performance p(confirm);
                p.begin(items);
                p.beginPicks();
                for (int r = 0; r < rounds; ++r) {
                    // The final check holds nothing back: any pile reveals the same item.
                    if (p.phase() == Phase::Pick) {
                        // The chosen pile has to be read before choosePile, which moves the
                        // performance on to its next piles.
                        std::set<std::string> inPile;
                        for (const Item& i : p.piles()[static_cast<std::size_t>(choices[static_cast<std::size_t>(r)])]) inPile.insert(i.id);
                        std::erase_if(fits, [&](const std::string& id) { return !inPile.contains(id); });
                    }
                    p.choosePile(choices[static_cast<std::size_t>(r)]);
                }
                // Checked for the sequences that fit no item as well: the performance cannot
                // notice a false answer and still reveals something.
                ASSERT_EQ(p.phase(), Phase::Reveal);
                ASSERT_TRUE(p.revealed());
                // Three picks are enough to separate all items. With 27 items the candidates
                // shrink from 27 to 9, 3 and 1; with 21 they shrink to 7, then to at most 3, then
                // to at most 1.
                ASSERT_LE(fits.size(), 1u) << count << " sequence " << s;
                if (fits.size() == 1) {
                    ++fitted;
                    EXPECT_EQ(p.revealed()->id, *fits.begin()) << count << " sequence " << s;
                }
            }
            // Every item has its own sequence.
            EXPECT_EQ(fitted, count * (confirm ? 3 : 1)) << count << " confirm " << confirm;
        }
    }
}

// Follows n5 through the helpers without a Performance. It starts at index 4 of the first third,
// and gathering puts nine cards before that pile, so it lands on 9 + 4 = 13. Dealing sends
// position 13 to pile 1 at index 4, and the next gather returns it to 13.
TEST(TrickKit, TwentySevenNumbersBringFiveToTheMiddle) {
    const Items items = numberedItems(27);
    Piles piles = splitThirds(items);
    Items stack;
    for (int round = 0; round < 3; ++round) {
        stack = gather(piles, pileOf(piles, "n5"));
        piles = deal(stack);
    }
    // The stack is the one from the third gather; the deal that follows it in the loop does not
    // alter it.
    EXPECT_EQ(stack[13].id, "n5");
    EXPECT_EQ(performHonestly(items, true, "n5", 2)->label, "5");
}

TEST(TrickKit, PhasesRoundsAndIgnoredPicks) {
    Performance plain(false), confirm(true);
    EXPECT_EQ(plain.totalRounds(), 3);
    EXPECT_EQ(confirm.totalRounds(), 4);
    EXPECT_EQ(confirm.choosePile(0), Step::None) << "nothing to pick in the menu";
    confirm.begin(numberedItems(27));
    EXPECT_EQ(confirm.phase(), Phase::Think);
    EXPECT_EQ(confirm.choosePile(1), Step::None) << "nothing to pick while thinking";
    ASSERT_TRUE(confirm.beginPicks());
    // Picks can begin only once per performance, so the second call is refused.
    EXPECT_FALSE(confirm.beginPicks());
    // Piles outside 0 to 2 must not use up a round, which the unchanged round number below
    // confirms.
    EXPECT_EQ(confirm.choosePile(3), Step::None);
    EXPECT_EQ(confirm.choosePile(-1), Step::None);
    EXPECT_EQ(confirm.round(), 1);
    EXPECT_EQ(confirm.choosePile(0), Step::Flip);
    EXPECT_EQ(confirm.choosePile(0), Step::Flip);
    EXPECT_EQ(confirm.round(), 3);
    // The third pick would end a plain performance; with the confirm round it asks for another
    // flip and leads to round 4.
    EXPECT_EQ(confirm.choosePile(0), Step::Flip);
    EXPECT_EQ(confirm.phase(), Phase::Confirm);
    EXPECT_EQ(confirm.round(), 4);
    EXPECT_EQ(confirm.choosePile(2), Step::Reveal);
    EXPECT_EQ(confirm.choosePile(2), Step::None) << "the reveal takes no more picks";
    confirm.backToMenu();
    EXPECT_EQ(confirm.phase(), Phase::Menu);
    // Going back to the menu also drops the revealed item, so an old answer cannot show up in the
    // next performance.
    EXPECT_FALSE(confirm.revealed());
}
