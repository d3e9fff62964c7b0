#pragma once
// Silhouette Guess: the three packs of shadow pictures with their two hints each, the round
// (five shadows per player, hints that lower the prize, turns in pass-and-play) and its scoring.

#include "framework/random/random_source.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::silhouette {

/// One picture: the emoji drawn as a shadow, the answer, and two hints (the second easier).
struct Item {
    std::string_view emoji;
    std::string_view name;
    std::array<std::string_view, 2> hints;
};

struct Pack {
    std::string_view id;
    std::string_view label;
    std::string_view description;
    std::vector<Item> items;
};

const std::vector<Pack>& packs();
const Pack* findPack(std::string_view id);

/// One shadow of a round: the item and its four choices (the answer among them).
struct Question {
    std::string emoji;
    std::string answer;
    std::array<std::string, 2> hints;
    std::vector<std::string> choices;
};

/// `count` shadows cycling through the shuffled pack; the wrong choices are three other
/// items of the same pack. Empty for an unknown pack.
std::vector<Question> buildQuestions(std::string_view packId, int count, const Random& random);

inline constexpr int kShadowsPerPlayer = 5;
inline constexpr int kMaxHints = 2;
/// The prize of a right answer after `hintsUsed` hints: 15, 10, then 5.
int prize(int hintsUsed);

/// A round in play. `players` is 1 in solo.
struct Round {
    std::vector<Question> questions;
    int players = 1;
    int index = 0;
    int hintsUsed = 0;
    std::optional<std::string> picked;
    int score = 0;          // points of all players together (the solo total)
    int correctCount = 0;
    std::vector<int> playerScores;

    const Question* current() const;
    int activePlayer() const { return players > 0 ? index % players : 0; }
    int total() const { return static_cast<int>(questions.size()); }
    bool isLast() const { return index + 1 >= total(); }
};

/// A new round: five shadows for each player.
Round newRound(std::string_view packId, int players, const Random& random);

/// One more hint; false (nothing changes) once answered or after two.
bool revealHint(Round& round);

struct PickResult {
    bool accepted = false;
    bool right = false;
    int points = 0;
};
/// The player's answer; ignored once answered. Right scores the prize, wrong scores 0.
PickResult pick(Round& round, std::string_view choice);

/// To the next shadow (hints and pick cleared); false when that was the last one.
bool advance(Round& round);

/// Solo stars by score out of 75: 3 from 63.75 (85 %), 2 from 41.25 (55 %), 1 from 22.5 (30 %).
int soloStars(int score);
/// Solo is won with at least 3 of 5 right.
bool soloWon(int correct);
/// "Shadow master!", "Sharp eyes!" or "Sneaky shadows!".
std::string_view soloTitle(int score, int correct);
/// The single top scorer, or none when the top score is shared.
std::optional<int> winner(const std::vector<int>& scores);

}  // namespace quorvy::silhouette
