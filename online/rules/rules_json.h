#pragma once
// Careful readers for the JSON records of the online rule sets. Moves come from untrusted
// input and stored states may be damaged, so nothing here throws: a value of the wrong kind
// reads as none and the caller refuses the record.

#include "online/rules/online_rules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::online::detail {

/// The member of an object, or nullptr (also when `obj` is not an object).
const Json* member(const Json& obj, std::string_view key);

/// A whole number: an integer, or a finite floating value without a fraction (2.0 counts,
/// 2.5 does not), within ±2^53.
std::optional<std::int64_t> readInteger(const Json& v);
/// The member as a whole number (see readInteger).
std::optional<std::int64_t> readInt64(const Json& obj, std::string_view key);
/// The member as a whole number in [lo, hi].
std::optional<int> readInt(const Json& obj, std::string_view key, int lo, int hi);
std::optional<bool> readBool(const Json& obj, std::string_view key);
std::optional<std::string> readString(const Json& obj, std::string_view key);
/// A member that is a text or null: outer none when it is missing or of another kind.
std::optional<std::optional<std::string>> readOptionalString(const Json& obj, std::string_view key);
/// A list of texts (none when any entry is not a text).
std::optional<std::vector<std::string>> readStringList(const Json& obj, std::string_view key);
/// A list of whole numbers in [lo, hi].
std::optional<std::vector<int>> readIntList(const Json& obj, std::string_view key, int lo, int hi);

/// null for none, else the text.
Json textOrNull(const std::optional<std::string>& text);

/// The fields every turn-based state carries.
struct TurnFields {
    std::vector<std::string> playerIds;
    int turnIndex = 0;
    std::optional<std::string> winnerPlayerId;
    bool isDraw = false;
    bool isComplete = false;
};

/// Reads playerIds, turnIndex (a valid seat), winnerPlayerId, isDraw and isComplete.
std::optional<TurnFields> readTurnFields(const Json& state, int minPlayers, int maxPlayers);
/// Writes the same fields into `out`.
void writeTurnFields(Json& out, const TurnFields& f);

/// True for a usable list of player ids: count in range, none empty, none repeated.
bool validPlayerIds(const std::vector<std::string>& ids, int minPlayers, int maxPlayers);
/// The seat of a player, or -1.
int seatOf(const std::vector<std::string>& ids, std::string_view playerId);

/// Two-player scores: 1 each for a draw, else 3 for the winner and 0 for the other.
std::map<std::string, int> twoPlayerScores(const TurnFields& f);

/// The common rejections: a complete game, then a player other than the one to move.
std::optional<Validation> commonRejection(const TurnFields& f, std::string_view playerId);

/// Completes a two-player game after `playerId` resigned: the other player wins.
void resignTwoPlayer(TurnFields& f, std::string_view playerId);

/// After a two-player move: a win makes the mover the winner, else a draw ends the game
/// level, else the turn passes to the other player.
void finishTwoPlayerMove(TurnFields& f, bool won, bool drawn, std::string_view mover);

/// What every turn-based rule set answers the same way from its state's `turn` fields.
/// Read and Write are the rule set's own state reader and writer.
template <class State, std::optional<State> (*Read)(const Json&), Json (*Write)(const State&)>
class TurnRules : public RuleSet {
public:
    std::optional<std::string> currentPlayerId(const Json& state) const override {
        const auto s = Read(state);
        if (!s || s->turn.isComplete) return std::nullopt;
        return s->turn.playerIds[static_cast<std::size_t>(s->turn.turnIndex)];
    }
};

/// A two-player game on top: 3/1/0 scores, and resigning hands the other player the win.
template <class State, std::optional<State> (*Read)(const Json&), Json (*Write)(const State&)>
class TwoPlayerRules : public TurnRules<State, Read, Write> {
public:
    Outcome outcome(const Json& state) const override {
        const auto s = Read(state);
        if (!s) return {};
        return {s->turn.winnerPlayerId, s->turn.isDraw, twoPlayerScores(s->turn)};
    }

    Json resign(const Json& state, std::string_view playerId) const override {
        auto s = Read(state);
        if (!s || s->turn.isComplete || seatOf(s->turn.playerIds, playerId) < 0) return state;
        resignTwoPlayer(s->turn, playerId);
        return Write(*s);
    }
};

}  // namespace quorvy::online::detail
