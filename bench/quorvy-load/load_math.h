#pragma once
// The load tool's arithmetic, kept apart from its sockets so it can be tested: how clients are
// paired into rooms and rooms shared among their owners, how a socket paces its messages under the
// server's per-socket limit, and the percentiles of the measured round trips.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvy::load {

/// Two clients that play each other in their own room; `owner` is the account that made the room.
struct Pair {
    int first = 0;   ///< client index; this one issues the challenges and asks for the rematches
    int second = 0;  ///< client index
    int room = 0;    ///< room index, one per pair
    int owner = 0;   ///< owner account index
};

/// Pairs clients 0-1, 2-3, ... into one room each; rooms are spread over owners, each owning at
/// most `roomsPerOwner` of them. Nothing when the count is not an even number of at least two, or
/// `roomsPerOwner` is not positive.
std::optional<std::vector<Pair>> pairClients(int clients, int roomsPerOwner);

/// Owner accounts needed for `pairs` rooms at `roomsPerOwner` each.
int ownersNeeded(int pairs, int roomsPerOwner);

/// A token bucket: `ratePerSecond` on average with bursts of `burst`. Times are microseconds of
/// any steady clock; the bucket starts full.
class Pacer {
public:
    Pacer(double ratePerSecond, double burst);
    /// Microseconds to wait from `nowUs` before the next message may go (0: now). Does not take a token.
    std::int64_t waitUs(std::int64_t nowUs);
    /// Takes a token at `nowUs`; call only when waitUs(nowUs) == 0.
    void take(std::int64_t nowUs);

private:
    void refill(std::int64_t nowUs);
    double rate_;
    double burst_;
    double tokens_;
    std::optional<std::int64_t> last_;
};

/// Nearest-rank percentile (0 < p <= 100) of sorted samples; 0 for none.
std::int64_t percentile(const std::vector<std::int64_t>& sorted, double p);

/// The summary line's figures of one run.
struct Summary {
    std::int64_t count = 0;
    double perSecond = 0;
    std::int64_t p50Us = 0;
    std::int64_t p99Us = 0;
    std::int64_t maxUs = 0;
};

/// Sorts the samples in place and summarises them over `seconds` of measuring.
Summary summarise(std::vector<std::int64_t>& samples, double seconds);

/// A Tic Tac Toe board as the state's `board` (9 cells, ' ' empty): the empty cells' indexes.
std::vector<int> emptyCells(const std::string& board);

}  // namespace quorvy::load
