// Careful JSON readers shared by the online rule sets, and the fields every turn-based state has.
#include "online/rules/rules_json.h"

#include <cmath>
#include <set>

namespace quorvy::online::detail {

namespace {
// Turns JSON into plain values: a reader answers with an empty optional when a key is absent, the
// type is wrong or a number is out of range, rather than throwing. member does the lookup and
// readInteger the number check; the typed readers build on them, and readTurnFields combines those
// into the fields that turn-based games share. The turn helpers after it expect fields checked
// that way and index seats without testing again.
constexpr double kMaxSafe = 9007199254740992.0;  // 2^53: beyond it doubles skip integers
}

// The pointer aims into obj, so it is valid only while obj lives unchanged. A key holding null
// gives a pointer to that null, not nullptr.
const Json* member(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    const auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::optional<std::int64_t> readInteger(const Json& v) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            // Tested while still unsigned: a value above the int64 range would turn negative in
            // the cast and slip past an upper limit.
            if (u > static_cast<std::uint64_t>(kMaxSafe)) return std::nullopt;
            return static_cast<std::int64_t>(u);
        }
        const auto i = v.get<std::int64_t>();
        if (i > static_cast<std::int64_t>(kMaxSafe) || i < -static_cast<std::int64_t>(kMaxSafe)) return std::nullopt;
        return i;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A whole number written as a float is accepted, so 7.0 reads as 7 while 7.5 is refused.
        // The limit is checked before the cast because converting an out-of-range double is
        // undefined.
        if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > kMaxSafe) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

std::optional<std::int64_t> readInt64(const Json& obj, std::string_view key) {
    const Json* v = member(obj, key);
    if (!v) return std::nullopt;
    return readInteger(*v);
}

std::optional<int> readInt(const Json& obj, std::string_view key, int lo, int hi) {
    const Json* v = member(obj, key);
    if (!v) return std::nullopt;
    const auto i = readInteger(*v);
    if (!i || *i < lo || *i > hi) return std::nullopt;
    return static_cast<int>(*i);
}

std::optional<bool> readBool(const Json& obj, std::string_view key) {
    const Json* v = member(obj, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<std::string> readString(const Json& obj, std::string_view key) {
    const Json* v = member(obj, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

// Two layers keep two cases apart: an empty outer optional means missing or of the wrong type, an
// empty inner one means an explicit null.
std::optional<std::optional<std::string>> readOptionalString(const Json& obj, std::string_view key) {
    const Json* v = member(obj, key);
    if (!v) return std::nullopt;
    if (v->is_null()) return std::optional<std::string>{};
    if (!v->is_string()) return std::nullopt;
    return std::optional<std::string>{v->get<std::string>()};
}

std::optional<std::vector<std::string>> readStringList(const Json& obj, std::string_view key) {
    const Json* v = member(obj, key);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const Json& e : *v) {
        if (!e.is_string()) return std::nullopt;
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::optional<std::vector<int>> readIntList(const Json& obj, std::string_view key, int lo, int hi) {
    const Json* v = member(obj, key);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<int> out;
    for (const Json& e : *v) {
        const auto i = readInteger(e);
        if (!i || *i < lo || *i > hi) return std::nullopt;
        out.push_back(static_cast<int>(*i));
    }
    return out;
}

Json textOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

bool validPlayerIds(const std::vector<std::string>& ids, int minPlayers, int maxPlayers) {
    const int n = static_cast<int>(ids.size());
    if (n < minPlayers || n > maxPlayers) return false;
    std::set<std::string> seen;
    // insert reports false in second for an id already in the set, which catches repeats.
    for (const auto& id : ids)
        if (id.empty() || !seen.insert(id).second) return false;
    return true;
}

int seatOf(const std::vector<std::string>& ids, std::string_view playerId) {
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == playerId) return static_cast<int>(i);
    return -1;
}

std::optional<TurnFields> readTurnFields(const Json& state, int minPlayers, int maxPlayers) {
    TurnFields f;
    auto ids = readStringList(state, "playerIds");
    if (!ids || !validPlayerIds(*ids, minPlayers, maxPlayers)) return std::nullopt;
    f.playerIds = std::move(*ids);
    // The upper bound comes from the list just read: three players allow 0 to 2, which lets
    // commonRejection index playerIds directly.
    const auto turn = readInt(state, "turnIndex", 0, static_cast<int>(f.playerIds.size()) - 1);
    const auto winner = readOptionalString(state, "winnerPlayerId");
    const auto draw = readBool(state, "isDraw");
    const auto complete = readBool(state, "isComplete");
    if (!turn || !winner || !draw || !complete) return std::nullopt;
    if (*winner && seatOf(f.playerIds, **winner) < 0) return std::nullopt;
    f.turnIndex = *turn;
    f.winnerPlayerId = *winner;
    f.isDraw = *draw;
    f.isComplete = *complete;
    return f;
}

void writeTurnFields(Json& out, const TurnFields& f) {
    out["playerIds"] = f.playerIds;
    out["turnIndex"] = f.turnIndex;
    out["winnerPlayerId"] = textOrNull(f.winnerPlayerId);
    out["isDraw"] = f.isDraw;
    out["isComplete"] = f.isComplete;
}

// A draw gives each player 1 and a win 3 to 0; an unfinished game has no winner and gives 0 to
// both.
std::map<std::string, int> twoPlayerScores(const TurnFields& f) {
    std::map<std::string, int> scores;
    for (const auto& id : f.playerIds) {
        if (f.isDraw) scores[id] = 1;
        else scores[id] = (f.winnerPlayerId && *f.winnerPlayerId == id) ? 3 : 0;
    }
    return scores;
}

std::optional<Validation> commonRejection(const TurnFields& f, std::string_view playerId) {
    // Tested before the turn, since turnIndex still names a seat after the game has ended.
    if (f.isComplete) return Validation::reject(kGameFinished);
    if (f.playerIds[static_cast<std::size_t>(f.turnIndex)] != playerId) return Validation::reject(kNotYourTurn);
    return std::nullopt;
}

// Expects playerId to be one of the two seats, so that exactly one id differs and wins.
void resignTwoPlayer(TurnFields& f, std::string_view playerId) {
    for (const auto& id : f.playerIds)
        if (id != playerId) f.winnerPlayerId = id;
    f.isDraw = false;
    f.isComplete = true;
}

// won is tested first, so a move reported as both won and drawn counts as a win.
void finishTwoPlayerMove(TurnFields& f, bool won, bool drawn, std::string_view mover) {
    if (won) {
        f.winnerPlayerId = std::string(mover);
        f.isComplete = true;
    } else if (drawn) {
        f.isDraw = true;
        f.isComplete = true;
    } else {
        // Swaps seats 0 and 1, so it fits two players only; a finishing move skips this and leaves
        // turnIndex on the mover.
        f.turnIndex = 1 - f.turnIndex;
    }
}

}  // namespace quorvy::online::detail
