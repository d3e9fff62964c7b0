// The online Ludo rule set: the local game's tokens, legal moves and captures, dice from the
// seed, extra turns for a 6, a capture or reaching home, and places in finishing order.
#include "games/board/ludo/ludo_rules.h"
#include "online/rules/rule_sets.h"
#include "online/rules/rules_json.h"
#include "online/rules/seeded_chance.h"

#include <algorithm>
#include <climits>

namespace quorvy::online {

namespace {

namespace lu = quorvy::ludo;
using namespace detail;

// A turn has two steps, a roll and then a token move, and the stored die tells which is due: empty
// means roll, a number means move. Rolling takes the next value from the seed, and passes the turn
// at once if the number cannot be used. Moving a token clears the die, records a finisher, and
// then completes the game, keeps the turn or passes it on. Leaving goes through resign, which
// shares completeIfDone and passTurn with the normal moves, so finished and departed seats are
// skipped in both cases.
constexpr std::string_view kAlreadyRolled = "You have already rolled — move a token.";
constexpr std::string_view kRollFirst = "Roll the die before moving.";
constexpr std::string_view kTokenCannotMove = "That token cannot make this move.";
// The third 6 in a row is forfeited, so a stored count is never more than 2, the limit that
// readState enforces.
constexpr int kSixesLoseTurn = 3;

// seats runs parallel to turn.playerIds: the tokens at an index belong to the player at the same
// index.
struct State {
    TurnFields turn;
    lu::Seats seats;
    // Holds a value only between a roll and the token move that uses it.
    std::optional<int> die;
    // The number of the next roll. With the seed it fixes the result, so it must advance on every
    // roll or the same number would come up again.
    int rollCursor = 0;
    int consecutiveSixes = 0;
    bool lastCaptured = false;
    // Ids in the order the players brought all tokens home; the front one is the winner when the
    // game completes.
    std::vector<std::string> finishedOrder;
    std::optional<std::string> seed;  // none in the copy players see
    std::vector<std::string> left;

    bool hasLeft(const std::string& id) const { return std::find(left.begin(), left.end(), id) != left.end(); }
    // A seat still plays if its tokens are not all home and its player has not left.
    bool seatActive(int seat) const {
        return !lu::hasWon(seats[static_cast<std::size_t>(seat)]) && !hasLeft(turn.playerIds[static_cast<std::size_t>(seat)]);
    }
};

// The seed and leftPlayerIds may be absent, but are checked when present; every other field read
// here is required.
std::optional<State> readState(const Json& j) {
    State s;
    auto turn = readTurnFields(j, lu::kMinPlayers, lu::kMaxPlayers);
    const Json* players = member(j, "players");
    const Json* die = member(j, "die");
    const auto cursor = readInt(j, "rollCursor", 0, INT_MAX - 1);
    const auto sixes = readInt(j, "consecutiveSixes", 0, kSixesLoseTurn - 1);
    const auto captured = readBool(j, "lastCaptured");
    auto finished = readStringList(j, "finishedOrder");
    if (!turn || !players || !players->is_array() || !die || !cursor || !sixes || !captured || !finished) return std::nullopt;
    s.turn = std::move(*turn);
    if (players->size() != s.turn.playerIds.size()) return std::nullopt;
    for (std::size_t seat = 0; seat < players->size(); ++seat) {
        const Json& p = (*players)[seat];
        const auto id = readString(p, "playerId");
        const auto tokens = readIntList(p, "tokens", lu::kBase, lu::kHome);
        // The id must match the turn order seat by seat, otherwise tokens would be credited to the
        // wrong player. The length test also makes the copy below fit.
        if (!id || *id != s.turn.playerIds[seat] || !tokens || tokens->size() != lu::kTokensPerPlayer) return std::nullopt;
        lu::Tokens t{};
        std::copy(tokens->begin(), tokens->end(), t.begin());
        s.seats.push_back(t);
    }
    if (!die->is_null()) {
        const auto d = readInt(j, "die", 1, 6);
        if (!d) return std::nullopt;
        s.die = *d;
    }
    // Each finisher must be one of the players, since these ids later supply the winner.
    for (const auto& id : *finished)
        if (seatOf(s.turn.playerIds, id) < 0) return std::nullopt;
    s.rollCursor = *cursor;
    s.consecutiveSixes = *sixes;
    s.lastCaptured = *captured;
    s.finishedOrder = std::move(*finished);
    // A copy made by redactFor has no seed and must still load, so absence is accepted while a
    // seed that is not a string is an error.
    if (member(j, "seed")) {
        auto seed = readString(j, "seed");
        if (!seed) return std::nullopt;
        s.seed = std::move(*seed);
    }
    if (member(j, "leftPlayerIds")) {
        auto left = readStringList(j, "leftPlayerIds");
        if (!left) return std::nullopt;
        for (const auto& id : *left)
            if (seatOf(s.turn.playerIds, id) < 0) return std::nullopt;
        s.left = std::move(*left);
    }
    return s;
}

// Leaves out the seed and leftPlayerIds when there are none, so a redacted state that is read and
// written again still has no seed.
Json writeState(const State& s) {
    Json j = Json::object();
    Json players = Json::array();
    for (std::size_t seat = 0; seat < s.seats.size(); ++seat)
        players.push_back({{"playerId", s.turn.playerIds[seat]},
                           {"tokens", std::vector<int>(s.seats[seat].begin(), s.seats[seat].end())}});
    j["players"] = std::move(players);
    writeTurnFields(j, s.turn);
    j["die"] = s.die ? Json(*s.die) : Json(nullptr);
    j["rollCursor"] = s.rollCursor;
    j["consecutiveSixes"] = s.consecutiveSixes;
    j["lastCaptured"] = s.lastCaptured;
    j["finishedOrder"] = s.finishedOrder;
    if (s.seed) j["seed"] = *s.seed;
    if (!s.left.empty()) j["leftPlayerIds"] = s.left;
    return j;
}

// The first seat after the current one, going round, that still plays (the current one when none).
void passTurn(State& s) {
    // With nobody gone, the local game's own order applies. It looks at tokens and knows nothing
    // of departed players, hence the loop below for the other case.
    if (s.left.empty()) {
        s.turn.turnIndex = lu::nextSeat(s.seats, s.turn.turnIndex);
        return;
    }
    const int n = static_cast<int>(s.seats.size());
    // The last step comes back to the current seat. With four seats and seat 2 to move, it tries
    // 3, 0, 1 and then 2.
    for (int step = 1; step <= n; ++step) {
        const int seat = (s.turn.turnIndex + step) % n;
        if (s.seatActive(seat)) {
            s.turn.turnIndex = seat;
            return;
        }
    }
}

// Completes the game when at most one player still plays: the first to finish wins; with nobody
// finished, a last player left alone by the others wins; else it is a draw.
bool completeIfDone(State& s) {
    int active = 0;
    std::optional<std::string> lastActive;
    for (int seat = 0; seat < static_cast<int>(s.seats.size()); ++seat)
        if (s.seatActive(seat)) {
            ++active;
            lastActive = s.turn.playerIds[static_cast<std::size_t>(seat)];
        }
    if (active > 1) return false;
    // A finisher takes precedence over a player who is merely still there. If one of three has
    // finished and another leaves, the finisher wins, not the third.
    if (!s.finishedOrder.empty()) s.turn.winnerPlayerId = s.finishedOrder.front();
    else if (!s.left.empty()) s.turn.winnerPlayerId = lastActive;
    // Without a winner from either branch the result is a draw; lastActive is empty when no seat
    // still plays.
    s.turn.isDraw = !s.turn.winnerPlayerId;
    s.turn.isComplete = true;
    s.die.reset();
    return true;
}

// Finds the current seat's legal move for one token. The die must be set before the call, because
// it is dereferenced without a test.
std::optional<lu::Move> legalMoveOf(const State& s, int token) {
    for (const lu::Move& m : lu::legalMoves(s.seats, s.turn.turnIndex, *s.die))
        if (m.token == token) return m;
    return std::nullopt;
}

// Supplies its own outcome, redactFor and resign on top of the shared turn rules, because several
// players can finish or leave before the game is over.
class LudoRules final : public TurnRules<State, readState, writeState> {
public:
    std::string_view gameId() const override { return "ludo"; }
    int minPlayers() const override { return lu::kMinPlayers; }
    int maxPlayers() const override { return lu::kMaxPlayers; }
    const std::vector<std::string>& variants() const override {
        static const std::vector<std::string> v = {"classic"};
        return v;
    }
    std::string_view defaultVariant() const override { return "classic"; }

    // Rebuilds the move from known fields, so a result sent along with a roll has no effect:
    // {"kind":"roll","die":6} becomes {"kind":"roll"}.
    std::optional<Json> parseMove(const Json& raw) const override {
        if (!raw.is_object()) return std::nullopt;
        const auto kind = readString(raw, "kind");
        if (!kind) return std::nullopt;
        if (*kind == "roll") return Json{{"kind", "roll"}};
        if (*kind != "move") return std::nullopt;
        const auto token = readInt(raw, "tokenIndex", 0, lu::kTokensPerPlayer - 1);
        if (!token) return std::nullopt;
        return Json{{"kind", "move"}, {"tokenIndex", *token}};
    }

    // Every token starts in its base and no die has been rolled. The seed is stored in the state
    // because each later roll is derived from it.
    std::optional<Json> createInitialState(const std::vector<std::string>& playerIds, std::string_view,
                                           std::string_view seed) const override {
        if (!validPlayerIds(playerIds, lu::kMinPlayers, lu::kMaxPlayers)) return std::nullopt;
        State s;
        s.turn.playerIds = playerIds;
        s.seats.assign(playerIds.size(), lu::baseTokens());
        s.seed = std::string(seed);
        return writeState(s);
    }

    // Checks the form of the move first and then whether it fits the current step of the turn.
    Validation validateMove(const Json& state, std::string_view playerId, const Json& move) const override {
        const auto s = readState(state);
        if (!s) return Validation::reject(kStateUnreadable);
        if (auto r = commonRejection(s->turn, playerId)) return *r;
        const auto m = parseMove(move);
        if (!m) return Validation::reject(kMoveUnreadable);
        if ((*m)["kind"] == "roll") {
            if (s->die) return Validation::reject(kAlreadyRolled);
            return Validation::accept();
        }
        // Must come before legalMoveOf, which needs a die.
        if (!s->die) return Validation::reject(kRollFirst);
        if (!legalMoveOf(*s, (*m)["tokenIndex"].get<int>())) return Validation::reject(kTokenCannotMove);
        return Validation::accept();
    }

    // Plays one step, either a roll or a token move. A refused step returns the state unchanged.
    Json applyMove(const Json& state, std::string_view playerId, const Json& move, std::int64_t) const override {
        if (!validateMove(state, playerId, move).ok) return state;
        State s = *readState(state);
        const Json m = *parseMove(move);
        if (m["kind"] == "roll") {
            if (!s.seed) return state;  // the players' copy has no seed: only the server rolls
            // Uses the cursor before it is advanced, so the first roll of a game has number 0.
            const int d = seededDie(*s.seed, static_cast<std::uint32_t>(s.rollCursor));
            s.rollCursor += 1;
            // The run includes this roll: a stored 2 followed by a 6 gives 3 and costs the turn,
            // while any other number resets it to 0.
            const int sixes = d == lu::kSix ? s.consecutiveSixes + 1 : 0;
            s.lastCaptured = false;
            // A third 6 is lost even if a token could move. In both cases the die stays empty, so
            // the next player begins with a roll and no move request is needed to pass.
            if (sixes >= kSixesLoseTurn || lu::legalMoves(s.seats, s.turn.turnIndex, d).empty()) {
                s.die.reset();
                s.consecutiveSixes = 0;
                passTurn(s);
            } else {
                s.die = d;
                s.consecutiveSixes = sixes;
            }
            return writeState(s);
        }

        // Kept in a local because passTurn may change turnIndex before this step is over.
        const int seat = s.turn.turnIndex;
        const lu::Move tokenMove = *legalMoveOf(s, m["tokenIndex"].get<int>());
        const lu::MoveResult result = lu::applyMove(s.seats, seat, tokenMove);
        s.seats = result.seats;
        const std::string mover(playerId);
        // Adds the mover on the move that brings the last token home; the search keeps an id from
        // being listed twice.
        if (lu::hasWon(s.seats[static_cast<std::size_t>(seat)]) &&
            std::find(s.finishedOrder.begin(), s.finishedOrder.end(), mover) == s.finishedOrder.end())
            s.finishedOrder.push_back(mover);
        // Read before the die is cleared below, since the extra turn and the run of sixes both
        // depend on it.
        const bool six = *s.die == lu::kSix;
        const bool captured = !result.captured.empty();
        const bool extraTurn = six || captured || tokenMove.to == lu::kHome;
        s.die.reset();
        // The run continues only through sixes; an extra turn earned by a capture or by reaching
        // home does not extend it.
        if (!six) s.consecutiveSixes = 0;
        s.lastCaptured = captured;
        // Completion is tested after the finisher is recorded, because the winner is taken from
        // finishedOrder, and before a turn is passed in a game that is over.
        if (completeIfDone(s)) return writeState(s);
        // An extra turn is worthless to a player with no tokens left to move, so finishing with a
        // 6 still passes the turn.
        if (!(extraTurn && !lu::hasWon(s.seats[static_cast<std::size_t>(seat)]))) passTurn(s);
        return writeState(s);
    }

    // Finishers score ten points per place from the bottom: with four players 40, 30, 20 and 10.
    // Everyone else scores one point per token home. An unreadable state gives an empty outcome.
    Outcome outcome(const Json& state) const override {
        const auto s = readState(state);
        if (!s) return {};
        Outcome o{s->turn.winnerPlayerId, s->turn.isDraw, {}};
        const int players = static_cast<int>(s->turn.playerIds.size());
        for (std::size_t seat = 0; seat < s->seats.size(); ++seat) {
            const std::string& id = s->turn.playerIds[seat];
            const auto place = std::find(s->finishedOrder.begin(), s->finishedOrder.end(), id);
            if (place != s->finishedOrder.end())
                o.scores[id] = std::max(1, players - static_cast<int>(place - s->finishedOrder.begin())) * 10;
            else
                o.scores[id] = lu::tokensHome(s->seats[seat]);
        }
        return o;
    }

    // The seed would let any player compute every future roll, so it never leaves the server.
    Json redactFor(const Json& state) const override {
        // Works on a copy, so the stored state keeps its seed for later rolls. A value that is not
        // an object is returned as it is.
        Json out = state;
        if (out.is_object()) out.erase("seed");
        return out;
    }

    // Takes a player out at any time, not only on their own turn. An unknown player, one who has
    // already left, a finished game or an unreadable state changes nothing.
    Json resign(const Json& state, std::string_view playerId) const override {
        auto s = readState(state);
        const std::string leaver(playerId);
        if (!s || s->turn.isComplete || seatOf(s->turn.playerIds, leaver) < 0 || s->hasLeft(leaver)) return state;
        // Counts players who have not left, including those who have finished. In a game of three
        // where one has gone this is 2, so the next departure ends it.
        const int inGame = static_cast<int>(s->turn.playerIds.size() - s->left.size());
        if (inGame <= 2) {
            // At most one other player has not left, so the loop finds a single winner.
            for (const auto& id : s->turn.playerIds)
                if (id != leaver && !s->hasLeft(id)) s->turn.winnerPlayerId = id;
            // In a two-player game the departure is not listed, as the winner already tells who
            // stayed.
            if (s->turn.playerIds.size() > 2) s->left.push_back(leaver);
            s->turn.isDraw = false;
            s->turn.isComplete = true;
            s->die.reset();
            return writeState(*s);
        }
        // The leaver must be listed before completeIfDone runs, because seatActive consults this
        // list to count who still plays.
        s->left.push_back(leaver);
        if (completeIfDone(*s)) return writeState(*s);
        // Only the leaver's own turn is abandoned. If someone else is to move, their die and run
        // of sixes stay as they were.
        if (s->turn.playerIds[static_cast<std::size_t>(s->turn.turnIndex)] == leaver) {
            s->die.reset();
            s->consecutiveSixes = 0;
            s->lastCaptured = false;
            passTurn(*s);
        }
        return writeState(*s);
    }
};

}  // namespace

// Built on the first call and shared from then on; it has no state of its own to mix up between
// games.
const RuleSet& ludoRuleSet() {
    static const LudoRules rules;
    return rules;
}

}  // namespace quorvy::online
