/*
 * Works out pairings, pacing and percentiles from its arguments alone, with times passed in as
 * microseconds, so tests need no real clock. Only the pacer keeps state between calls; summarise
 * sorts before it asks for percentiles, which index by rank.
 */
#include "bench/quorvy-load/load_math.h"

#include <algorithm>
#include <cmath>

namespace quorvy::load {

std::optional<std::vector<Pair>> pairClients(int clients, int roomsPerOwner)
{
    if (clients < 2 || clients % 2 != 0 || roomsPerOwner <= 0) return std::nullopt;
    std::vector<Pair> pairs;
    pairs.reserve(static_cast<std::size_t>(clients / 2));
    // Integer division hands consecutive rooms to one owner: at 50 each, rooms 0 to 49 go to owner
    // 0 and room 50 to owner 1.
    for (int room = 0; room < clients / 2; ++room) pairs.push_back({2 * room, 2 * room + 1, room, room / roomsPerOwner});
    return pairs;
}

int ownersNeeded(int pairs, int roomsPerOwner)
{
    if (pairs <= 0 || roomsPerOwner <= 0) return 0;
    return (pairs + roomsPerOwner - 1) / roomsPerOwner;
}

// A cap below one could never hold the whole token waitUs asks for, so burst is raised to 1.
Pacer::Pacer(double ratePerSecond, double burst) : rate_(ratePerSecond), burst_(std::max(1.0, burst)), tokens_(burst_) {}

void Pacer::refill(std::int64_t nowUs)
{
    if (last_ && nowUs > *last_) tokens_ = std::min(burst_, tokens_ + static_cast<double>(nowUs - *last_) * rate_ / 1e6);
    // last_ never moves back; otherwise the same stretch of time would be credited twice.
    if (!last_ || nowUs > *last_) last_ = nowUs;
}

std::int64_t Pacer::waitUs(std::int64_t nowUs)
{
    if (rate_ <= 0) return 0;  // unpaced
    refill(nowUs);
    if (tokens_ >= 1.0) return 0;
    // Rounded up so the wait is long enough: an empty bucket at 18 a second waits 55,556 µs.
    return static_cast<std::int64_t>(std::ceil((1.0 - tokens_) * 1e6 / rate_));
}

void Pacer::take(std::int64_t nowUs)
{
    if (rate_ <= 0) return;
    refill(nowUs);
    tokens_ = std::max(0.0, tokens_ - 1.0);
}

std::int64_t percentile(const std::vector<std::int64_t>& sorted, double p)
{
    if (sorted.empty()) return 0;
    const double rank = std::ceil(p / 100.0 * static_cast<double>(sorted.size()));
    const auto index = static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
    return sorted[index];
}

Summary summarise(std::vector<std::int64_t>& samples, double seconds)
{
    std::sort(samples.begin(), samples.end());
    Summary s;
    s.count = static_cast<std::int64_t>(samples.size());
    s.perSecond = seconds > 0 ? static_cast<double>(s.count) / seconds : 0;
    s.p50Us = percentile(samples, 50);
    s.p99Us = percentile(samples, 99);
    s.maxUs = samples.empty() ? 0 : samples.back();
    return s;
}

std::vector<int> emptyCells(const std::string& board)
{
    std::vector<int> cells;
    for (std::size_t i = 0; i < board.size() && i < 9; ++i)
        if (board[i] == ' ') cells.push_back(static_cast<int>(i));
    return cells;
}

}  // namespace quorvy::load
