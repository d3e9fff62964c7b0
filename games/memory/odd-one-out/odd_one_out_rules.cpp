/*
 * Builds odd-one-out puzzles and runs the race over them. A puzzle is one base tile copied over
 * the grid with a single changed tile, drawn again while the two would look alike. Run keeps the
 * current puzzle, the countdown and the feedback mark. Its advance method replays whatever fell
 * due up to a given time, and tap calls it first so that a pick is judged against the state at
 * that moment. Time and randomness come from the caller, so a race can be replayed.
 */
#include "games/memory/odd-one-out/odd_one_out_rules.h"

#include <algorithm>
#include <cmath>

namespace quorvy::oddoneout {

// The table is static, so pointers to its levels stay valid and can be compared. The first entry
// is also the fallback for unknown ids.
const std::array<Level, 3>& levels() {
    static const std::array<Level, 3> table{{
        {"easy", "Easy", "3\u00d73 \u00b7 clear differences", 3, 55, 0.4, 60},
        {"medium", "Medium", "4\u00d74 \u00b7 subtle differences", 4, 32, 0.25, 38},
        {"hard", "Hard", "5\u00d75 \u00b7 tiny differences", 5, 16, 0.16, 24},
    }};
    return table;
}

const Level& levelFor(std::string_view id) {
    for (const Level& level : levels())
        if (id == level.id) return level;
    return levels()[0];
}

const std::array<const char*, 10>& shapeNames() {
    static const std::array<const char*, 10> names{"circle", "square",  "triangle", "star",  "heart",
                                                   "diamond", "hexagon", "pentagon", "cross", "drop"};
    return names;
}

// None of the ten shapes maps to itself, so a shape change always passes the looksAlike test.
std::string changedShape(std::string_view shape) {
    static const std::pair<const char*, const char*> table[] = {
        {"circle", "hexagon"}, {"hexagon", "pentagon"}, {"pentagon", "hexagon"}, {"square", "cross"},
        {"cross", "square"},   {"triangle", "drop"},    {"drop", "triangle"},    {"star", "cross"},
        {"heart", "drop"},     {"diamond", "triangle"},
    };
    for (const auto& [from, to] : table)
        if (shape == from) return to;
    return std::string(shape);
}

double symmetryTurn(std::string_view shape) {
    // The outlines in their 48 × 48 box, turned about its centre. The hexagon is not quite
    // regular, but a sixth of a turn moves its corners by about a pixel: it looks the same.
    static const std::pair<const char*, double> table[] = {
        {"circle", 0},    {"square", 90},    {"cross", 90},  {"hexagon", 60}, {"diamond", 180},
        {"triangle", 120}, {"pentagon", 72}, {"star", 72},   {"heart", 360},  {"drop", 360},
    };
    for (const auto& [name, turn] : table)
        if (shape == name) return turn;
    return 360;
}

const char* variationName(Variation variation) {
    switch (variation) {
        case Variation::Color: return "color";
        case Variation::Shape: return "shape";
        case Variation::Size: return "size";
        case Variation::Rotation: return "rotation";
    }
    // Reached only by a value outside the enumerators.
    return "color";
}

bool looksAlike(const Tile& a, const Tile& b) {
    if (a.shape != b.shape || (a.hue - b.hue) % 360 != 0 || a.saturation != b.saturation ||
        std::abs(a.lightness - b.lightness) > 0.01 || std::abs(a.scale - b.scale) > 0.005)
        return false;
    const double period = symmetryTurn(a.shape);
    // The circle's period is 0; leaving here keeps it out of the fmod below, which would yield
    // NaN.
    if (period <= 0) return true;
    double off = std::fmod(std::abs(a.rotation - b.rotation), period);
    // The distance to the nearest multiple of the period, from either side. A hexagon (period 60)
    // turned by 59.6 is 0.4 off and looks the same; turned by 24 it does not.
    off = std::min(off, period - off);
    return off < 1.0;
}

namespace {

// The order and number of random calls decide which puzzle a seed gives, so moving or adding a
// draw changes seeded puzzles.
Puzzle drawPuzzle(const Level& level, const Random& random) {
    Puzzle p;
    p.variation = static_cast<Variation>(randomIndex(random, 4));
    Tile base;
    base.shape = shapeNames()[static_cast<std::size_t>(randomIndex(random, 10))];
    base.hue = randomInt(random, 0, 359);
    base.saturation = randomInt(random, 55, 85);
    base.lightness = randomInt(random, 42, 62);
    base.rotation = p.variation == Variation::Rotation ? randomInt(random, 0, 45) : 0;
    Tile odd = base;
    const int sign = random() < 0.5 ? 1 : -1;
    switch (p.variation) {
        case Variation::Color:
            // The remainder of a negative number is negative in C++, hence the added 360. On easy,
            // hue 350 + 55 wraps to 45 and 20 - 55 to 325.
            if (random() < 0.5) odd.hue = ((base.hue + sign * level.colorChange) % 360 + 360) % 360;
            else odd.lightness = std::clamp(base.lightness + sign * level.colorChange / 2.0, 22.0, 78.0);
            break;
        case Variation::Shape: odd.shape = changedShape(base.shape); break;
        case Variation::Size: odd.scale = 1 + sign * level.sizeChange; break;
        // This can hit a symmetry: easy's 60 degrees leave a hexagon looking unturned, which
        // makePuzzle rejects.
        case Variation::Rotation: odd.rotation = base.rotation + sign * level.tiltChange; break;
    }
    const int cells = level.grid * level.grid;
    p.odd = randomIndex(random, cells);
    p.tiles.assign(static_cast<std::size_t>(cells), base);
    p.tiles[static_cast<std::size_t>(p.odd)] = odd;
    return p;
}

}  // namespace

Puzzle makePuzzle(const Level& level, const Random& random) {
    // A turned circle, or a hexagon turned by a sixth, has no odd one to find: draw again.
    for (int attempt = 0; attempt < 64; ++attempt) {
        Puzzle p = drawPuzzle(level, random);
        // Any tile but the odd one shows the base, so tile 0 serves unless it is the odd one.
        const Tile& base = p.tiles[p.odd == 0 ? 1 : 0];
        if (!looksAlike(base, p.tiles[static_cast<std::size_t>(p.odd)])) return p;
    }
    // Unreachable in practice (an invisible draw is about one in twenty); a size change is never invisible.
    Puzzle p = drawPuzzle(level, random);
    p.variation = Variation::Size;
    // Starting from a base tile discards whatever change the draw made, leaving size as the only
    // difference.
    Tile odd = p.tiles[static_cast<std::size_t>(p.odd == 0 ? 1 : 0)];
    odd.rotation = 0;
    for (Tile& t : p.tiles) t.rotation = 0;
    odd.scale = 1 - level.sizeChange;
    p.tiles[static_cast<std::size_t>(p.odd)] = odd;
    return p;
}

// The first star and the win share kWinSolved, so a won race has at least one star.
int stars(int solved) { return solved >= 15 ? 3 : solved >= 10 ? 2 : solved >= kWinSolved ? 1 : 0; }

const char* endTitle(int solved) {
    return solved >= 15 ? "Hawk eyes!" : solved >= kWinSolved ? "Well spotted!" : "Keep training!";
}

// The level is kept by pointer and must outlive the race. feedbackUntil_ needs no reset, as it is
// read only while a mark is set.
void Run::start(const Level& level, sprint::Ms now, const Random& random) {
    level_ = &level;
    countdown_.start(sprint::kSprintSeconds, now);
    started_ = true;
    over_ = false;
    solved = wrongTaps = penaltySeconds = 0;
    mark_ = Mark::None;
    marked_ = -1;
    serial_ = 1;
    puzzle_ = makePuzzle(level, random);
}

// Merges two timelines, the end of the feedback and the next countdown tick, always handling the
// earlier one. With feedback ending at 1260, ticks due at 2000 and 3000 and now at 2500, the
// feedback ends first, then one tick follows.
std::vector<Event> Run::advance(sprint::Ms now, const Random& random) {
    std::vector<Event> events;
    while (started_ && !over_) {
        const bool feedback = mark_ != Mark::None;
        const sprint::Ms tickAt = countdown_.nextTickAt;
        // On a tie the tick goes first, so a last tick at that moment ends the race instead of
        // bringing a new grid.
        if (feedback && feedbackUntil_ < tickAt) {
            // The tick is later still, so nothing else can be due.
            if (feedbackUntil_ > now) break;
            if (mark_ == Mark::Right) {
                puzzle_ = makePuzzle(*level_, random);
                ++serial_;
                events.push_back(Event::NewPuzzle);
            } else {
                events.push_back(Event::FeedbackOver);
            }
            mark_ = Mark::None;
            marked_ = -1;
            continue;
        }
        if (tickAt > now) break;
        countdown_.tick();
        events.push_back(Event::Tick);
        if (!countdown_.running()) {
            // The last grid stays as it is, without its marks.
            over_ = true;
            mark_ = Mark::None;
            marked_ = -1;
            events.push_back(Event::TimeUp);
        }
    }
    return events;
}

Tap Run::tap(int index, sprint::Ms now, const Random& random, std::vector<Event>& happened) {
    const int serial = serial_;
    happened = advance(now, random);
    // The mark alone is not enough: if the pause after a right pick ran out during advance, the
    // mark is gone but the tap was aimed at the old grid. The changed serial gives that away.
    // After a wrong pick the grid stays, so such a tap counts.
    if (!started_ || over_ || mark_ != Mark::None || serial != serial_) return Tap::Ignored;
    if (index < 0 || index >= static_cast<int>(puzzle_.tiles.size())) return Tap::Ignored;
    marked_ = index;
    if (index == puzzle_.odd) {
        ++solved;
        mark_ = Mark::Right;
        feedbackUntil_ = now + kRightPauseMs;
        return Tap::Right;
    }
    ++wrongTaps;
    penaltySeconds += kPenaltySeconds;
    // The penalty comes straight off the countdown, while penaltySeconds only keeps the total: two
    // wrong taps make 6.
    countdown_.cut(kPenaltySeconds);
    mark_ = Mark::Wrong;
    feedbackUntil_ = now + kWrongPauseMs;
    return Tap::Wrong;
}

}  // namespace quorvy::oddoneout
