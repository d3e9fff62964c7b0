/*
 * Holds the level, colour and shape tables, draws bins and items from the random source it is
 * given, and judges which bin an item belongs in. Sprint joins these to the shared item clock:
 * advance() turns each time-out or finished feedback into a new item, and send() advances first so
 * that a press is judged only against the item it was meant for. start() has to come before both,
 * since it sets the level, bins and rule they use. The bins stay fixed for the whole sprint while
 * the rule and the item change.
 */
#include "games/memory/color-shape-sort/color_shape_sort_rules.h"

namespace quorvy::colorshape {

// The table is static because Sprint keeps a pointer to one of its entries. The first entry
// doubles as the fallback in levelFor().
const std::array<Level, 3>& levels() {
    static const std::array<Level, 3> table{{
        {"easy", "Easy", "rule rarely changes \u00b7 4s", 4000, 7, 9},
        {"medium", "Medium", "rule changes often \u00b7 3s", 3000, 4, 6},
        {"hard", "Hard", "rule flips fast \u00b7 2.2s", 2200, 3, 4},
    }};
    return table;
}

const Level& levelFor(std::string_view id) {
    for (const Level& level : levels())
        if (id == level.id) return level;
    return levels()[0];
}

const std::array<Colour, 4>& colours() {
    static const std::array<Colour, 4> table{{
        {"red", "#ef4444"},
        {"blue", "#3b82f6"},
        {"green", "#22c55e"},
        {"yellow", "#eab308"},
    }};
    return table;
}

const std::array<Shape, 4>& shapes() {
    // The circle and star as everywhere; this game's square runs 8 to 40 and its triangle is
    // a little taller and wider than the shared one.
    static const std::array<Shape, 4> table{{
        {"circle", "M24 6 C33.94 6 42 14.06 42 24 C42 33.94 33.94 42 24 42 C14.06 42 6 33.94 6 24 C6 14.06 14.06 6 24 6 Z"},
        {"square", "M8 8 L40 8 L40 40 L8 40 Z"},
        {"triangle", "M24 6 L44 42 L4 42 Z"},
        {"star", "M24 4 L28.7 17.53 L43 17.9 L31.61 26.47 L35.8 40.1 L24 32 L12.2 40.1 L16.39 26.47 L5 17.9 L19.3 17.53 Z"},
    }};
    return table;
}

// Needs a length of at least 2. The offset runs from 1 to length - 1, so it never comes back round
// to the first index: with length 4, first 3 and a draw of 1, the second is (3 + 1 + 1) % 4 = 1.
std::pair<int, int> distinctPair(int length, const Random& random) {
    const int first = randomIndex(random, length);
    const int second = (first + 1 + randomInt(random, 0, length - 2)) % length;
    return {first, second};
}

Bins makeBins(const Random& random) {
    const auto [c1, c2] = distinctPair(static_cast<int>(colours().size()), random);
    const auto [s1, s2] = distinctPair(static_cast<int>(shapes().size()), random);
    return {{c1, s1}, {c2, s2}};
}

// Of the four equally likely mixes, two match one bin completely and go there under either rule.
// The other two change bins when the rule flips.
Token makeItem(const Bins& bins, const Random& random) {
    Token item;
    item.colour = random() < 0.5 ? bins.left.colour : bins.right.colour;
    item.shape = random() < 0.5 ? bins.left.shape : bins.right.shape;
    return item;
}

// Only the left bin is compared, which is enough because makeItem() takes both parts from the two
// bins.
Side rightBin(const Bins& bins, const Token& item, Rule rule) {
    if (rule == Rule::Color) return item.colour == bins.left.colour ? Side::Left : Side::Right;
    return item.shape == bins.left.shape ? Side::Left : Side::Right;
}

int stars(int score) { return score >= 260 ? 3 : score >= 160 ? 2 : score >= kWinScore ? 1 : 0; }

const char* endTitle(int score) {
    return score >= 260 ? "Master sorter!" : score >= kWinScore ? "Nicely sorted!" : "Rule-bending stuff!";
}

std::optional<int> twoPlayerWinner(int first, int second) {
    if (first == second) return std::nullopt;
    return first > second ? 0 : 1;
}

void Sprint::start(const Level& level, sprint::Ms now, const Random& random) {
    level_ = &level;
    // After the time per item come the feedback pauses in milliseconds, 180 for a right answer and
    // 420 for a wrong one.
    clock_.start({level.itemMs, 180, 420}, now);
    bins_ = makeBins(random);
    rule_ = random() < 0.5 ? Rule::Color : Rule::Shape;
    untilSwitch_ = randomInt(random, level.minGap, level.maxGap);
    justSwitched_ = false;
    item_ = makeItem(bins_, random);
}

bool Sprint::nextItem(const Random& random) {
    bool flipped = false;
    // With a gap of 3 the counter goes 2, 1, 0, so the rule flips as the third new item arrives.
    if (--untilSwitch_ <= 0) {
        untilSwitch_ = randomInt(random, level_->minGap, level_->maxGap);
        rule_ = rule_ == Rule::Color ? Rule::Shape : Rule::Color;
        flipped = true;
    }
    justSwitched_ = flipped;
    item_ = makeItem(bins_, random);
    return flipped;
}

std::vector<sprint::Event> Sprint::advance(sprint::Ms now, const Random& random, bool* flipped) {
    auto events = clock_.advance(now);
    bool any = false;
    // One call can span several items. nextItem() stands left of the || so that it still runs for
    // each of them after a flip has been seen.
    for (sprint::Event e : events)
        if (e == sprint::Event::TimedOut || e == sprint::Event::NextItem) any = nextItem(random) || any;
    if (flipped) *flipped = any;
    return events;
}

Answer Sprint::send(Side side, sprint::Ms now, const Random& random, std::vector<sprint::Event>& happened, bool* flipped) {
    // Taken before time moves on. If an item runs out at 4420 and the press comes at 4421, the
    // serial has changed and the press is ignored instead of hitting the next item.
    const int serial = clock_.itemSerial();
    happened = advance(now, random, flipped);
    if (clock_.itemSerial() != serial || !clock_.awaitingAnswer()) return Answer::Ignored;
    const bool right = side == rightBin(bins_, item_, rule_);
    clock_.answer(right, now);
    return right ? Answer::Right : Answer::Wrong;
}

}  // namespace quorvy::colorshape
