#pragma once
// Marble Drop: the peg boards, the marble's physics (plain 2-D steps in a 100 × 100 board,
// y downward), landing, points, turns and the end-of-round figures.

#include "framework/random/random_source.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quorvy::marbledrop {

struct Board {
    std::string_view id;
    std::string_view label;
    std::string_view description;
    int rows = 0;
    int slotCount = 0;
};

const std::vector<Board>& boards();
const Board* findBoard(std::string_view id);

inline constexpr double kPegRadius = 1.7;
inline constexpr double kMarbleRadius = 2.7;
inline constexpr double kContact = kPegRadius + kMarbleRadius;  // 4.4
inline constexpr double kGravity = 240;
inline constexpr double kSlotTop = 93;
inline constexpr double kLandingLine = 97;  // the marble lands when its bottom reaches this
inline constexpr double kMaxFrame = 0.032;  // seconds one frame may advance at most
inline constexpr int kStepsPerFrame = 4;

struct Peg {
    double x = 0;
    double y = 0;
};

/// The pegs of a board, row by row: even rows S + 1 pegs from c / 2, odd rows S + 2 from 0,
/// c = 100 / (S + 1) apart, rows 67 / (R − 1) apart from y 18; pegs at the walls left out.
std::vector<Peg> pegs(const Board& board);

struct Marble {
    double x = 50;
    double y = 6;
    double vx = 0;
    double vy = 0;
};

/// A fresh marble at rest at the top, x uniform in [12, 88).
Marble newMarble(const Random& random);

/// One physics step over `dt` seconds: gravity, walls, then each peg in order.
void step(Marble& marble, const std::vector<Peg>& pegs, double dt, const Random& random);

/// Whether the marble has reached the slots.
inline bool landed(const Marble& m) { return m.y + kMarbleRadius >= kLandingLine; }

/// One display frame: `elapsed` seconds since the last one, capped at 32 ms, run as four
/// equal steps; stops early once landed. Returns whether the marble has landed.
bool advanceFrame(Marble& marble, const std::vector<Peg>& pegs, double elapsed, const Random& random);

/// The slot under x: floor(x / 100 × slots), kept within 0 … slots − 1.
int slotAt(double x, int slotCount);

/// 20 for the called slot, 10 for one off, else 0.
int points(int called, int landedSlot);

inline constexpr int kSoloDrops = 5;
inline constexpr int kDropsPerPlayer = 3;
/// Drops in a round: 5 solo, 3 per player in pass-and-play.
int totalDrops(int players);
/// Who drops on turn `turn` (0-based): turn mod players.
inline int activePlayer(int turn, int players) { return players > 0 ? turn % players : 0; }

/// Solo stars: 3 from 70, 2 from 45, 1 from 20.
int soloStars(int score);
bool soloWon(int score);
/// "Marble whisperer!", "Great calls!" or "Bouncy business!".
std::string_view soloTitle(int score);
/// The single top scorer, or none when shared.
std::optional<int> winner(const std::vector<int>& scores);

}  // namespace quorvy::marbledrop
