#pragma once
// Color-Shape Sort: levels, colours and shapes, the bins of a sprint, items, the right bin,
// the rule that flips every few items, stars and titles, and the two-player comparison.
// The sprint runs on the shared item clock. No Qt here.

#include "framework/random/random_source.h"
#include "games/memory/stroop/item_sprint.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvy::colorshape {

struct Level {
    const char* id;
    const char* label;
    const char* description;
    int itemMs;
    int minGap;  ///< items between rule changes, inclusive range
    int maxGap;
};

/// Easy, Medium and Hard in menu order.
const std::array<Level, 3>& levels();
/// The level with this id; anything unknown is easy.
const Level& levelFor(std::string_view id);

struct Colour {
    const char* name;  ///< red, blue, green, yellow
    const char* hex;
};
const std::array<Colour, 4>& colours();

struct Shape {
    const char* name;     ///< circle, square, triangle, star
    const char* outline;  ///< filled outline in a 48 × 48 box (M, L, C, Z)
};
const std::array<Shape, 4>& shapes();

struct Token {
    int colour = 0;
    int shape = 0;
    bool operator==(const Token&) const = default;
};

struct Bins {
    Token left;
    Token right;
};

enum class Rule { Color, Shape };
enum class Side { Left, Right };

/// Two different indices of a list of `length`: the first uniform, the second
/// (first + 1 + u) mod length.
std::pair<int, int> distinctPair(int length, const Random& random);
/// A distinct pair of colours and of shapes; left takes the first of each.
Bins makeBins(const Random& random);
/// The colour of one bin and, independently, the shape of one bin.
Token makeItem(const Bins& bins, const Random& random);
/// The bin the item belongs in under `rule`.
Side rightBin(const Bins& bins, const Token& item, Rule rule);

inline constexpr int kWinScore = 70;
/// 260 → 3, 160 → 2, 70 → 1, else 0.
int stars(int score);
/// "Master sorter!", "Nicely sorted!" or "Rule-bending stuff!".
const char* endTitle(int score);
/// The index of the higher score, or none for a tie.
std::optional<int> twoPlayerWinner(int first, int second);

enum class Answer { Ignored, Right, Wrong };

/// One 60-second sprint with its own bins.
class Sprint {
public:
    void start(const Level& level, sprint::Ms now, const Random& random);
    /// Moves time on; `flipped` is set when the rule flipped on the way.
    std::vector<sprint::Event> advance(sprint::Ms now, const Random& random, bool* flipped = nullptr);
    /// Sends the item to `side` at `now`; ignored while feedback shows, after the end, and when
    /// the item it was meant for ran out before `now` (`happened` receives what time did first).
    Answer send(Side side, sprint::Ms now, const Random& random, std::vector<sprint::Event>& happened,
                bool* flipped = nullptr);

    const Level& level() const { return *level_; }
    const Bins& bins() const { return bins_; }
    const Token& item() const { return item_; }
    Rule rule() const { return rule_; }
    bool justSwitched() const { return justSwitched_; }
    int itemsUntilSwitch() const { return untilSwitch_; }
    const sprint::ItemSprint& clock() const { return clock_; }

private:
    bool nextItem(const Random& random);

    const Level* level_ = &levels()[0];
    sprint::ItemSprint clock_;
    Bins bins_;
    Token item_;
    Rule rule_ = Rule::Color;
    bool justSwitched_ = false;
    int untilSwitch_ = 0;
};

}  // namespace quorvy::colorshape
