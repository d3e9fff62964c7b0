/*
 * Checks the pairing, pacing, percentile and board arithmetic with fixed inputs and made-up clock
 * values, so nothing here sleeps or opens a socket. The pacer tests hand in their own microsecond
 * times and follow the tool's order: ask waitUs, and take only when it says 0.
 */
#include "bench/quorvy-load/load_math.h"

#include <gtest/gtest.h>

#include <set>

namespace quorvy::load {
namespace {

TEST(LoadPairing, EveryClientPlaysOnceInItsOwnRoomAndOwnersStayUnderTheirRoomLimit)
{
    for (const int clients : {2, 10, 100, 1000}) {
        for (const int perOwner : {1, 7, 50}) {
            const auto pairs = pairClients(clients, perOwner);
            ASSERT_TRUE(pairs) << clients;
            ASSERT_EQ(pairs->size(), static_cast<std::size_t>(clients / 2));
            std::set<int> seen, rooms;
            // Sized by ownersNeeded while the indexes come from pairClients, so the bound check
            // below fails if the two functions round differently.
            std::vector<int> roomsOfOwner(static_cast<std::size_t>(ownersNeeded(clients / 2, perOwner)), 0);
            for (const Pair& p : *pairs) {
                EXPECT_NE(p.first, p.second);
                EXPECT_TRUE(seen.insert(p.first).second);
                EXPECT_TRUE(seen.insert(p.second).second);
                EXPECT_TRUE(rooms.insert(p.room).second);
                ASSERT_GE(p.owner, 0);
                ASSERT_LT(p.owner, static_cast<int>(roomsOfOwner.size())) << clients << " " << perOwner;
                ++roomsOfOwner[static_cast<std::size_t>(p.owner)];
            }
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(clients));
            // With as many distinct indexes as clients, a lowest of 0 and a highest of clients - 1
            // prove that no index was left out.
            EXPECT_EQ(*seen.begin(), 0);
            EXPECT_EQ(*seen.rbegin(), clients - 1);
            for (const int n : roomsOfOwner) {
                // No owner may be left without a room, since an account would then be signed up
                // for nothing.
                EXPECT_GE(n, 1);
                EXPECT_LE(n, perOwner);
            }
        }
    }
}

TEST(LoadPairing, OddOrTooFewClientsAndNoRoomsPerOwnerAreRefused)
{
    EXPECT_FALSE(pairClients(0, 50));
    EXPECT_FALSE(pairClients(1, 50));
    EXPECT_FALSE(pairClients(7, 50));
    // -2 is even, so only the minimum of two refuses it.
    EXPECT_FALSE(pairClients(-2, 50));
    EXPECT_FALSE(pairClients(4, 0));
    EXPECT_EQ(ownersNeeded(500, 50), 10);
    EXPECT_EQ(ownersNeeded(501, 50), 11);
    EXPECT_EQ(ownersNeeded(1, 50), 1);
    EXPECT_EQ(ownersNeeded(0, 50), 0);
}

TEST(LoadPercentile, NearestRankOfSortedSamples)
{
    struct Case {
        std::vector<std::int64_t> sorted;
        double p;
        std::int64_t expected;
    };
    std::vector<std::int64_t> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i * 10);
    const std::vector<Case> cases = {
        {{}, 50, 0},
        {{7}, 50, 7},
        {{7}, 99, 7},
        {{1, 2}, 50, 1},
        {{1, 2}, 51, 2},
        {{1, 2, 3, 4}, 50, 2},
        {{1, 2, 3, 4}, 99, 4},
        {hundred, 50, 500},
        {hundred, 99, 990},
        {hundred, 100, 1000},
        {hundred, 1, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(percentile(c.sorted, c.p), c.expected) << c.sorted.size() << " p" << c.p;
}

TEST(LoadPercentile, SummarySortsAndCountsPerSecond)
{
    std::vector<std::int64_t> samples = {900, 100, 500, 300, 700, 200, 400, 600, 800, 1000};
    const Summary s = summarise(samples, 2.0);
    EXPECT_EQ(s.count, 10);
    EXPECT_DOUBLE_EQ(s.perSecond, 5.0);
    EXPECT_EQ(s.p50Us, 500);
    // Rank ceil(0.99 * 10) = 10 is the last of ten samples, so p99 equals the maximum here.
    EXPECT_EQ(s.p99Us, 1000);
    EXPECT_EQ(s.maxUs, 1000);
    std::vector<std::int64_t> none;
    // No samples over zero seconds must give 0, not a division by zero.
    EXPECT_EQ(summarise(none, 0).perSecond, 0);
}

TEST(LoadPacer, BurstThenTheAverageRate)
{
    Pacer pacer(10, 3);  // 10 a second, bursts of 3
    const std::int64_t t0 = 5'000'000;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(pacer.waitUs(t0), 0) << i;
        pacer.take(t0);
    }
    // The bucket is empty: the next token comes 100 ms later.
    EXPECT_EQ(pacer.waitUs(t0), 100'000);
    // 40 ms at 10 a second earns 0.4 of a token; the missing 0.6 takes 60 ms.
    EXPECT_EQ(pacer.waitUs(t0 + 40'000), 60'000);
    ASSERT_EQ(pacer.waitUs(t0 + 100'000), 0);
    pacer.take(t0 + 100'000);
    EXPECT_GT(pacer.waitUs(t0 + 100'000), 0);
    // A long pause refills only up to the burst.
    const std::int64_t later = t0 + 60'000'000;
    int sent = 0;
    // The pause is worth 600 tokens, of which the cap keeps 3. The limit of 10 ends the loop even
    // if the cap fails.
    while (pacer.waitUs(later) == 0 && sent < 10) {
        pacer.take(later);
        ++sent;
    }
    EXPECT_EQ(sent, 3);
}

TEST(LoadPacer, NoRateNeverWaitsAndAClockGoingBackDoesNotMint)
{
    Pacer unpaced(0, 1);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(unpaced.waitUs(0), 0);
        unpaced.take(0);
    }
    Pacer pacer(1, 1);
    ASSERT_EQ(pacer.waitUs(10'000'000), 0);
    pacer.take(10'000'000);
    // The earlier time must not become the new reference: counted from 9 s, the next call at 10.5
    // s would earn 1.5 tokens instead of 0.5.
    EXPECT_GT(pacer.waitUs(9'000'000), 0);
    EXPECT_GT(pacer.waitUs(10'500'000), 0);
}

TEST(LoadBoard, EmptyCellsOfABoard)
{
    EXPECT_EQ(emptyCells("         "), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(emptyCells("XO X O  X"), (std::vector<int>{2, 4, 6, 7}));
    EXPECT_TRUE(emptyCells("XOXOXOOXO").empty());
}

}  // namespace
}  // namespace quorvy::load
