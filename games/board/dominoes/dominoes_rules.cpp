/*
 * Runs a dominoes round on a plain Game value: deal builds it, and playTile, drawTile and passTurn
 * change it for the seat in current. The matching rule lives in endsFor, which playTile, canDraw,
 * canPass and choices all go through. A seat with nothing that fits draws, keeping the turn, until
 * something fits or the boneyard is empty, and then passes. Refused actions leave the game as it
 * was. computerChoice reads a line and a hand and hands back a pick without touching the game.
 */
#include "games/board/dominoes/dominoes_rules.h"

#include <algorithm>

namespace quorvy::dominoes {

std::optional<Level> parseLevel(std::string_view text) {
    if (text == "easy") return Level::Easy;
    if (text == "medium") return Level::Medium;
    if (text == "hard") return Level::Hard;
    return std::nullopt;
}

std::string_view levelId(Level level) {
    switch (level) {
        case Level::Easy: return "easy";
        case Level::Medium: return "medium";
        case Level::Hard: return "hard";
    }
    // Each enumerator returns above, so this covers a Level holding some other value.
    return "easy";
}

std::vector<Tile> fullSet() {
    std::vector<Tile> out;
    // Starting b at a yields 7 tiles for a = 0, 6 for a = 1 and so on down to 1: 28 in all.
    for (int a = 0; a <= 6; ++a)
        for (int b = a; b <= 6; ++b) out.push_back({a, b});
    return out;
}

int handSize(int players) { return players <= 2 ? 7 : 5; }

Game deal(int players, const Random& random) {
    // With the count held to 2 to 4, the largest deal takes 4 × 5 = 20 of the 28 tiles, so the
    // iterator steps below stay inside the set.
    players = std::clamp(players, kMinPlayers, kMaxPlayers);
    std::vector<Tile> set = fullSet();
    for (int i = static_cast<int>(set.size()) - 1; i > 0; --i) {
        const int j = randomInt(random, 0, i);
        std::swap(set[static_cast<std::size_t>(i)], set[static_cast<std::size_t>(j)]);
    }
    Game game;
    const int n = handSize(players);
    auto it = set.begin();
    for (int p = 0; p < players; ++p) {
        game.hands.emplace_back(it, it + n);
        it += n;
    }
    game.boneyard.assign(it, set.end());
    game.current = starter(game.hands);
    return game;
}

int starter(const std::vector<Hand>& hands) {
    // The starting -1 lies below real values, so even 0-0 registers as a double and doubleSeat
    // stays -1 just when no hand has one. The strict comparisons below keep the earlier seat on
    // ties.
    int bestDouble = -1, doubleSeat = -1, bestPips = -1, pipSeat = 0;
    for (int seat = 0; seat < static_cast<int>(hands.size()); ++seat) {
        for (const Tile& t : hands[static_cast<std::size_t>(seat)]) {
            if (t.isDouble() && t.a > bestDouble) {
                bestDouble = t.a;
                doubleSeat = seat;
            }
            if (t.pips() > bestPips) {
                bestPips = t.pips();
                pipSeat = seat;
            }
        }
    }
    return doubleSeat >= 0 ? doubleSeat : pipSeat;
}

std::vector<End> endsFor(const Line& line, const Tile& tile) {
    // An empty line has -1 at both ends, which no dealt tile shows, so the first tile needs its
    // own answer. Naming one end also keeps choices from listing each opening tile twice.
    if (line.empty()) return {End::Right};
    std::vector<End> out;
    if (tile.shows(line.left)) out.push_back(End::Left);
    if (tile.shows(line.right)) out.push_back(End::Right);
    return out;
}

bool fitsAnywhere(const Line& line, const Hand& hand) {
    return std::any_of(hand.begin(), hand.end(), [&line](const Tile& t) { return !endsFor(line, t).empty(); });
}

void place(Line& line, Tile tile, End end) {
    if (line.empty()) {
        line.tiles.push_back(tile);
        // The first tile sets both ends as it lies, whatever end says: 2-5 gives left 2 and right
        // 5.
        line.left = tile.a;
        line.right = tile.b;
        return;
    }
    if (end == End::Left) {
        // Its second half touches the old left end; its first half becomes the new end.
        Tile turned = tile.b == line.left ? tile : Tile{tile.b, tile.a};
        line.tiles.insert(line.tiles.begin(), turned);
        line.left = turned.a;
    } else {
        Tile turned = tile.a == line.right ? tile : Tile{tile.b, tile.a};
        line.tiles.push_back(turned);
        line.right = turned.b;
    }
}

int pipTotal(const Hand& hand) {
    int total = 0;
    for (const Tile& t : hand) total += t.pips();
    return total;
}

namespace {
const Hand& handOf(const Game& g) { return g.hands[static_cast<std::size_t>(g.current)]; }
// The remainder wraps the turn: with three seats, seat 2 is followed by seat 0.
void advance(Game& g) { g.current = (g.current + 1) % static_cast<int>(g.hands.size()); }
}  // namespace

bool canDraw(const Game& game) {
    return !game.winner && !fitsAnywhere(game.line, handOf(game)) && !game.boneyard.empty();
}

// Differs from canDraw only in the boneyard test, so the two are never true together; both are
// false while a tile fits or once there is a winner.
bool canPass(const Game& game) {
    return !game.winner && !fitsAnywhere(game.line, handOf(game)) && game.boneyard.empty();
}

After playTile(Game& game, int index, End end) {
    if (game.winner) return After::Invalid;
    Hand& hand = game.hands[static_cast<std::size_t>(game.current)];
    if (index < 0 || index >= static_cast<int>(hand.size())) return After::Invalid;
    const Tile tile = hand[static_cast<std::size_t>(index)];
    const std::vector<End> ends = endsFor(game.line, tile);
    // place does not check the fit itself, so a wrong end has to be turned away here, before the
    // line or the hand changes.
    if (std::find(ends.begin(), ends.end(), end) == ends.end()) return After::Invalid;
    place(game.line, tile, end);
    hand.erase(hand.begin() + index);
    // A blocked game needs passes in a row, so a play starts the count again. drawTile needs no
    // reset, because passing starts only once the boneyard is empty.
    game.passes = 0;
    if (hand.empty()) {
        game.winner = game.current;
        return After::Won;
    }
    advance(game);
    return After::Next;
}

bool drawTile(Game& game) {
    if (!canDraw(game)) return false;
    game.hands[static_cast<std::size_t>(game.current)].push_back(game.boneyard.front());
    game.boneyard.erase(game.boneyard.begin());
    return true;
}

After passTurn(Game& game) {
    if (!canPass(game)) return After::Invalid;
    ++game.passes;
    // With three hands, the third pass in a row ends the game; the first two just move the turn
    // on.
    if (game.passes >= static_cast<int>(game.hands.size())) {
        int best = 0;
        for (int seat = 1; seat < static_cast<int>(game.hands.size()); ++seat) {
            if (pipTotal(game.hands[static_cast<std::size_t>(seat)]) < pipTotal(game.hands[static_cast<std::size_t>(best)])) best = seat;
        }
        game.winner = best;
        game.blocked = true;
        return After::Blocked;
    }
    advance(game);
    return After::Next;
}

int pointsFor(const Game& game, int winner) {
    int points = 0;
    for (int seat = 0; seat < static_cast<int>(game.hands.size()); ++seat) {
        if (seat != winner) points += pipTotal(game.hands[static_cast<std::size_t>(seat)]);
    }
    return points;
}

std::vector<Choice> choices(const Line& line, const Hand& hand) {
    std::vector<Choice> out;
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        // A tile that fits both ends gives two entries with the same index, left first.
        for (End e : endsFor(line, hand[static_cast<std::size_t>(i)])) out.push_back({i, e});
    }
    return out;
}

double hardScore(const Line& line, const Hand& hand, const Choice& choice) {
    const Tile tile = hand[static_cast<std::size_t>(choice.tile)];
    // The move is tried on a copy, so the options left are judged against the ends as they would
    // be after it.
    Line after = line;
    place(after, tile, choice.end);
    int keepsOptions = 0;
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        if (i == choice.tile) continue;
        const Tile& t = hand[static_cast<std::size_t>(i)];
        if (t.shows(after.left) || t.shows(after.right)) ++keepsOptions;
    }
    // Tiles showing a value, each tile counted once (a double too).
    auto showing = [&hand](int v) {
        return static_cast<int>(std::count_if(hand.begin(), hand.end(), [v](const Tile& t) { return t.shows(v); }));
    };
    // showing counts the played tile as well. Playing 5-6 with two tiles showing 5, one showing 6
    // and two that still fit gives 16.5 + 8 + 0 + 3.6 = 28.1. A double adds its one value's count
    // twice.
    return 1.5 * tile.pips() + 4.0 * keepsOptions + (tile.isDouble() ? 6.0 : 0.0) +
           1.2 * (showing(tile.a) + showing(tile.b));
}

std::optional<Choice> computerChoice(const Line& line, const Hand& hand, Level level, const Random& random) {
    const std::vector<Choice> all = choices(line, hand);
    if (all.empty()) return std::nullopt;
    if (level == Level::Easy) return all[static_cast<std::size_t>(randomIndex(random, static_cast<int>(all.size())))];
    std::size_t best = 0;
    double bestScore = -1e18;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const double s = level == Level::Medium ? hand[static_cast<std::size_t>(all[i].tile)].pips()
                                                : hardScore(line, hand, all[i]);
        // Strictly greater keeps the earliest pair on ties, so at Medium a tile that fits both
        // ends goes to the left.
        if (s > bestScore) {
            bestScore = s;
            best = i;
        }
    }
    return all[best];
}

}  // namespace quorvy::dominoes
