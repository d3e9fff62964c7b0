/*
 * Holds the boards, the marble physics and the scoring as functions that keep no round state of
 * their own. A drop starts with newMarble(), is moved by advanceFrame() through small step() calls
 * against the list from pegs(), and ends in slotAt() and points(). Randomness comes in only
 * through the Random argument, so a seeded source replays the same drop for the same frame times.
 */
#include "games/quiz/marble-drop/marble_drop_rules.h"

#include <algorithm>
#include <cmath>

namespace quorvy::marbledrop {

// Built once and never resized, so pointers from findBoard() stay valid while the program runs.
const std::vector<Board>& boards() {
    static const std::vector<Board> all{
        {"easy", "Easy", "5 peg rows · 4 slots", 5, 4},
        {"medium", "Medium", "7 peg rows · 6 slots", 7, 6},
        {"hard", "Hard", "9 peg rows · 8 slots", 9, 8},
    };
    return all;
}

const Board* findBoard(std::string_view id) {
    for (const Board& b : boards())
        if (b.id == id) return &b;
    return nullptr;
}

std::vector<Peg> pegs(const Board& board) {
    std::vector<Peg> out;
    // Fewer than two rows would divide by zero in the spacing below.
    if (board.rows < 2 || board.slotCount < 1) return out;
    const double spacing = 67.0 / (board.rows - 1);
    const double c = 100.0 / (board.slotCount + 1);
    for (int i = 0; i < board.rows; ++i) {
        const double y = 18 + i * spacing;
        const bool even = i % 2 == 0;
        const int count = even ? board.slotCount + 1 : board.slotCount + 2;
        const double x0 = even ? c / 2 : 0;
        for (int k = 0; k < count; ++k) {
            const double x = x0 + k * c;
            // Odd rows begin at x 0 and end at 100, so this removes their two wall pegs.
            if (x <= 2 || x >= 98) continue;
            out.push_back({x, y});
        }
    }
    return out;
}

Marble newMarble(const Random& random) {
    Marble m;
    double r = random();
    // Written as a negated comparison so that NaN is caught too.
    if (!(r >= 0) || r >= 1) r = 0;  // a broken source still starts inside [12, 88)
    m.x = 12 + r * 76;
    m.y = 6;
    return m;
}

void step(Marble& m, const std::vector<Peg>& pegs, double dt, const Random& random) {
    m.vy += kGravity * dt;
    m.x += m.vx * dt;
    m.y += m.vy * dt;
    if (m.x < kMarbleRadius) {
        m.x = kMarbleRadius;
        m.vx = std::abs(m.vx) * 0.6;
    } else if (m.x > 100 - kMarbleRadius) {
        m.x = 100 - kMarbleRadius;
        m.vx = -std::abs(m.vx) * 0.6;
    }
    for (const Peg& p : pegs) {
        const double dx = m.x - p.x, dy = m.y - p.y;
        const double d = std::hypot(dx, dy);
        // A distance of 0 has no direction to push along and would divide by zero.
        if (!(d > 0 && d < kContact)) continue;
        const double nx = dx / d, ny = dy / d;
        m.x = p.x + nx * kContact;
        m.y = p.y + ny * kContact;
        const double vn = m.vx * nx + m.vy * ny;
        // Only an approaching marble bounces. Taking off 1.55 times the normal speed leaves 55% of
        // it reversed: -40 becomes +22.
        if (vn < 0) {
            m.vx -= 1.55 * vn * nx;
            m.vy -= 1.55 * vn * ny;
            m.vx += -7 + 14 * random();
            // Stops a marble from balancing on a peg: sideways speed 0 becomes 5, and -3 becomes
            // -8.
            if (std::abs(m.vx) < 4) m.vx += m.vx < 0 ? -5 : 5;
        }
    }
}

bool advanceFrame(Marble& marble, const std::vector<Peg>& pegs, double elapsed, const Random& random) {
    const double dt = std::clamp(elapsed, 0.0, kMaxFrame) / kStepsPerFrame;
    for (int i = 0; i < kStepsPerFrame && !landed(marble); ++i) step(marble, pegs, dt, random);
    return landed(marble);
}

int slotAt(double x, int slotCount) {
    if (slotCount <= 0) return 0;
    const double raw = std::floor(x / 100 * slotCount);
    // Negative positions and NaN both end up in slot 0.
    if (!(raw >= 0)) return 0;
    return std::min(slotCount - 1, static_cast<int>(raw));
}

int points(int called, int landedSlot) {
    const int off = std::abs(called - landedSlot);
    return off == 0 ? 20 : off == 1 ? 10 : 0;
}

int totalDrops(int players) { return players <= 1 ? kSoloDrops : kDropsPerPlayer * players; }

int soloStars(int score) { return score >= 70 ? 3 : score >= 45 ? 2 : score >= 20 ? 1 : 0; }
bool soloWon(int score) { return score >= 45; }

std::string_view soloTitle(int score) {
    if (score >= 70) return "Marble whisperer!";
    if (score >= 45) return "Great calls!";
    return "Bouncy business!";
}

std::optional<int> winner(const std::vector<int>& scores) {
    if (scores.empty()) return std::nullopt;
    const int top = *std::max_element(scores.begin(), scores.end());
    if (std::count(scores.begin(), scores.end(), top) != 1) return std::nullopt;
    return static_cast<int>(std::find(scores.begin(), scores.end(), top) - scores.begin());
}

}  // namespace quorvy::marbledrop
