/*
 * Computes everything about a race that needs no timers or screen: the fixed boards, the outcome
 * of a roll, the turn order, the texts and the shapes to draw. A roll goes through two stages:
 * planRoll() works out the whole result without touching the race, then applyRoll() commits that
 * result, so a caller can animate the plan in between. rollMessage() reads the same plan. The
 * drawing half turns squares into points through squareCell() and squareCentre(), and both link
 * shapes are built on the Frame between two squares. The only stored state is constant tables; the
 * race itself belongs to the caller.
 */
#include "games/board/snake-ladder/snake_ladder_rules.h"

#include "framework/session/session_rules.h"

#include <algorithm>
#include <cmath>

namespace quorvy::snakeladder {

namespace {

// Built once on the first call and kept for the life of the program, so the references board()
// hands out stay valid. Each entry lists ladders first, then snakes. Within a board no square
// starts two links, which lets linkAt() stop at its first match.
const std::array<Board, kBoardCount>& boards() {
    static const std::array<Board, kBoardCount> all = {{
        {{{2, 38}, {7, 14}, {8, 31}, {15, 26}, {21, 42}, {28, 84}, {36, 44}, {51, 67}, {71, 91}, {80, 100}},
         {{16, 6}, {47, 26}, {49, 11}, {56, 33}, {62, 19}, {87, 24}, {93, 73}, {97, 25}}},
        {{{4, 25}, {13, 46}, {33, 49}, {42, 63}, {50, 69}, {62, 81}, {74, 92}, {82, 98}},
         {{27, 5}, {40, 3}, {43, 18}, {54, 31}, {66, 45}, {76, 58}, {89, 53}, {99, 41}}},
        {{{3, 22}, {6, 17}, {20, 41}, {35, 57}, {47, 85}, {60, 79}, {66, 87}, {72, 94}},
         {{26, 10}, {39, 15}, {52, 28}, {61, 34}, {78, 48}, {83, 59}, {91, 70}, {96, 27}}},
        {{{9, 27}, {18, 37}, {25, 54}, {38, 59}, {44, 77}, {65, 86}, {68, 90}, {79, 99}},
         {{17, 4}, {34, 12}, {48, 29}, {53, 32}, {63, 50}, {88, 67}, {95, 51}, {98, 13}}},
    }};
    return all;
}

}  // namespace

// The remainder is taken twice because % keeps the sign in C++: −1 gives −1, then 3, while 9 gives
// 1.
const Board& board(int index) { return boards()[static_cast<std::size_t>(((index % kBoardCount) + kBoardCount) % kBoardCount)]; }

int randomBoardIndex(const quorvy::Random& random) { return quorvy::randomIndex(random, kBoardCount); }

Cell squareCell(int square) {
    // Squares outside 1..100 are pulled to the nearest end, then counted from 0 so that division
    // gives the row and the remainder the place in it.
    const int t = std::clamp(square, kFirstSquare, kLastSquare) - 1;
    const int fromBottom = t / kSide;
    // Rows counted from the bottom run left to right when even and right to left when odd. Square
    // 11 has t = 10, row 1 from the bottom and remainder 0, so it lands in column 9, right above
    // square 10.
    const int column = fromBottom % 2 == 0 ? t % kSide : kSide - 1 - t % kSide;
    return {kSide - 1 - fromBottom, column};
}

// Matches only the square a link starts from, so standing on a ladder's top or a snake's tail
// finds nothing. No match returns the default hit, with kind None.
LinkHit linkAt(const Board& b, int square) {
    for (const Link& l : b.ladders) {
        if (l.from == square) return {LinkKind::Ladder, l};
    }
    for (const Link& l : b.snakes) {
        if (l.from == square) return {LinkKind::Snake, l};
    }
    return {};
}

// Reads no race state and changes none; the caller passes the position and later hands the plan to
// applyRoll(). The end starts out as the current position, which is what an overshoot leaves in
// place.
RollPlan planRoll(const Board& b, int position, int die) {
    RollPlan plan;
    plan.start = position;
    plan.die = die;
    plan.end = position;
    const int target = position + die;
    // Strictly greater, so an exact landing on 100 is a normal walk: 94 with a 6 arrives, 97 with
    // a 4 would make 101 and stays.
    if (target > kLastSquare) {
        plan.overshoot = true;
    } else {
        // Starts one past the current square, so the walk holds exactly `die` squares and leaves
        // out the one the token stands on.
        for (int s = position + 1; s <= target; ++s) plan.walk.push_back(s);
        plan.end = target;
        // Only the square the walk ends on counts, and only once: a link's far end never
        // leads on into another link.
        const LinkHit hit = linkAt(b, target);
        if (hit.kind != LinkKind::None) {
            plan.link = hit.kind;
            plan.end = hit.link.to;
        }
    }
    // Tested on the final square after any link, so 77 with a 3 walks to 80, climbs to 100 and
    // wins.
    plan.wins = plan.end >= kLastSquare;
    // An overshoot with a 6 also keeps the turn, since only the die and the win count here.
    plan.extraTurn = die == kSix && !plan.wins;
    return plan;
}

Race newRace(int players, int boardIndex) {
    Race race;
    race.boardIndex = ((boardIndex % kBoardCount) + kBoardCount) % kBoardCount;
    // Seat numbers are indexes into this list, so its size is also the number of players in the
    // turn order.
    race.positions.assign(static_cast<std::size_t>(std::clamp(players, kMinPlayers, kMaxPlayers)), kFirstSquare);
    return race;
}

void applyRoll(Race& race, const RollPlan& plan) {
    // Once there is a winner further plans are ignored, which keeps the final squares as they
    // were.
    if (race.winner || race.positions.empty()) return;
    // The end is taken from the plan unchecked, so the plan must have been made from the current
    // player's own position.
    race.positions[static_cast<std::size_t>(race.current)] = plan.end;
    if (plan.wins) {
        // Returns before the turn moves on, so `current` still names the winner.
        race.winner = race.current;
        return;
    }
    if (!plan.extraTurn) race.current = (race.current + 1) % static_cast<int>(race.positions.size());
}

// The order of the tests matters: a ladder to 100 must read as a win and not a climb, and an
// overshoot or link with a 6 must be told before the plain six.
std::string rollMessage(const RollPlan& plan, std::string_view name, std::string_view nextName) {
    const std::string who(name);
    if (plan.wins) return who + " wins! 🎉";
    // Testing the die alone is enough, because a winning 6 has already returned above.
    const std::string next = plan.die == kSix ? std::string("Extra turn!") : quorvy::turnLabel(nextName);
    if (plan.overshoot) {
        return "Too far! " + who + " needs " + std::to_string(kLastSquare - plan.start) + " or less. " + next;
    }
    if (plan.link == LinkKind::Ladder) return "🪜 " + who + " climbed to " + std::to_string(plan.end) + "! " + next;
    if (plan.link == LinkKind::Snake) return "🐍 " + who + " slid down to " + std::to_string(plan.end) + "! " + next;
    if (plan.die == kSix) return who + " rolled a 6 — extra turn!";
    return quorvy::turnLabel(nextName);
}

std::string startMessage(std::string_view name) { return std::string(name) + " starts!"; }

std::string_view seatColour(int seat) {
    static constexpr std::string_view kColours[] = {"#ef4444", "#3b82f6", "#22c55e", "#eab308"};
    return kColours[((seat % kMaxPlayers) + kMaxPlayers) % kMaxPlayers];
}

// ---------------------------------------------------------------------------------------------
// Drawing

Point squareCentre(int square) {
    const Cell c = squareCell(square);
    return {c.column * 10.0 + 5.0, c.row * 10.0 + 5.0};
}

namespace {

constexpr double kPi = 3.14159265358979323846;

Point along(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
Point offset(Point p, Point n, double by) { return {p.x + n.x * by, p.y + n.y * by}; }

// The line between two squares as a small coordinate system: positions are given by a distance
// along `unit` and a distance sideways along `normal`.
struct Frame {
    Point start;
    Point end;
    Point unit;    // from start to end
    Point normal;  // unit turned a quarter to the left
    double length = 0;
};

Frame frameOf(const Link& link) {
    Frame f;
    f.start = squareCentre(link.from);
    f.end = squareCentre(link.to);
    const double dx = f.end.x - f.start.x;
    const double dy = f.end.y - f.start.y;
    f.length = std::hypot(dx, dy);
    // A link whose two ends share a square has no direction; the fixed one avoids dividing by
    // zero.
    if (f.length > 0) f.unit = {dx / f.length, dy / f.length};
    else f.unit = {0, -1};
    f.normal = {-f.unit.y, f.unit.x};
    return f;
}

// Body and accent colours of the snakes, taken in turn.
constexpr std::array<std::array<std::string_view, 2>, 8> kSnakeColours = {{
    {"#16a34a", "#bbf7d0"},
    {"#dc2626", "#fecaca"},
    {"#7c3aed", "#ddd6fe"},
    {"#ea580c", "#fed7aa"},
    {"#0891b2", "#a5f3fc"},
    {"#db2777", "#fbcfe8"},
    {"#ca8a04", "#fef08a"},
    {"#4b5563", "#e5e7eb"},
}};

}  // namespace

LadderShape ladderShape(const Link& ladder) {
    const Frame f = frameOf(ladder);
    const Point a = offset(f.start, f.unit, 1.2);
    // The negative distance moves back from the far end, so both ends are shortened towards the
    // middle.
    const Point b = offset(f.end, f.unit, -1.2);
    LadderShape shape;
    shape.left = {offset(a, f.normal, 1.5), offset(b, f.normal, 1.5)};
    shape.right = {offset(a, f.normal, -1.5), offset(b, f.normal, -1.5)};
    // 2 → 38 is about 31.6 long, 31.6 / 4 = 7.9, which rounds to 8 rungs; 7 → 14 is 10 long and is
    // raised to the minimum of 3.
    const int rungs = std::max(3, static_cast<int>(std::lround(f.length / 4.0)));
    for (int k = 0; k < rungs; ++k) {
        // The half puts each rung in the middle of its share of the rail, leaving half a gap at
        // both ends.
        const double t = (k + 0.5) / rungs;
        shape.rungs.push_back({along(shape.left[0], shape.left[1], t), along(shape.right[0], shape.right[1], t)});
    }
    return shape;
}

SnakeShape snakeShape(const Link& snake, int index) {
    const Frame f = frameOf(snake);
    // For 97 → 25, about 70.7 long, this gives 3.2 waves, and the amplitude of 6.4 is capped at
    // 5.5.
    const double waves = std::max(1.5, std::min(3.5, f.length / 22.0));
    const double amplitude = std::max(2.6, std::min(5.5, 0.09 * f.length));
    const double side = index % 2 == 0 ? 1.0 : -1.0;
    SnakeShape shape;
    for (int i = 0; i < kSnakeBodyPoints; ++i) {
        const double t = static_cast<double>(i) / (kSnakeBodyPoints - 1);
        // The swing grows from nothing at the head and dies away again at the tail, so both
        // ends sit on their squares.
        const double envelope = std::sin(kPi * t);
        const double wave = side * amplitude * envelope * std::sin(2.0 * kPi * waves * t);
        shape.body.push_back(offset(along(f.start, f.end, t), f.normal, wave));
    }
    for (int k = 0; k < kSnakeChunks; ++k) {
        // Rounding 26 gaps into six gives the cuts 0, 4, 9, 13, 17, 22 and 26. A chunk includes
        // its last point, which is also the first of the next, so the pieces join up.
        const int first = static_cast<int>(std::lround(static_cast<double>(k) * (kSnakeBodyPoints - 1) / kSnakeChunks));
        const int last = static_cast<int>(std::lround(static_cast<double>(k + 1) * (kSnakeBodyPoints - 1) / kSnakeChunks));
        shape.chunks.emplace_back(shape.body.begin() + first, shape.body.begin() + last + 1);
        shape.widths.push_back(3.1 - (3.1 - 1.0) * k / (kSnakeChunks - 1));
    }
    shape.head = shape.body.front();
    // The head looks away from the body; eyes sit either side of that line, the tongue ahead.
    Point look = {shape.body[0].x - shape.body[1].x, shape.body[0].y - shape.body[1].y};
    const double lookLength = std::hypot(look.x, look.y);
    // Falls back to the direction away from the tail if the first two body points coincide.
    look = lookLength > 0 ? Point{look.x / lookLength, look.y / lookLength} : Point{-f.unit.x, -f.unit.y};
    const Point across{-look.y, look.x};
    const Point eyeBase = offset(shape.head, look, 0.9);
    shape.eyes = {offset(eyeBase, across, 1.1), offset(eyeBase, across, -1.1)};
    // Starts at the rim of the head, 2.6 from its centre; the fork is then 4.2 out and the tips
    // 5.1, each 0.8 to the side.
    const Point tongueBase = offset(shape.head, look, shape.headRadius);
    shape.tongueFork = offset(tongueBase, look, 1.6);
    const Point tip = offset(shape.tongueFork, look, 0.9);
    shape.tongue = {tongueBase, offset(tip, across, 0.8), offset(tip, across, -0.8)};
    const auto& colours = kSnakeColours[static_cast<std::size_t>(((index % 8) + 8) % 8)];
    shape.colour = colours[0];
    shape.accent = colours[1];
    return shape;
}

}  // namespace quorvy::snakeladder
