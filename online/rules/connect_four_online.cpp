// The online Connect Four rule set: the local game's drop and win scan over a JSON state.
#include "games/board/connect-four/connect_four_rules.h"
#include "online/rules/rule_sets.h"
#include "online/rules/rules_json.h"

namespace quorvy::online {

namespace {

namespace c4 = quorvy::connectfour;
using namespace detail;

// Every operation starts from the JSON state: readState turns it into a board, the local game's
// functions examine or extend that board, and writeState turns it back. A move is just a column,
// and the row is derived from the discs already there. validateMove must accept a move before
// applyMove uses its column and landing row, and finishTwoPlayerMove then settles the turn or the
// result.
constexpr std::string_view kColumnFull = "That column is full.";

// winningLine is set by the move that wins and is otherwise empty; lastDrop is empty until the
// first disc falls.
struct State {
    TurnFields turn;
    c4::Board board{};
    int moveCount = 0;
    std::optional<c4::Drop> lastDrop;
    std::optional<std::vector<int>> winningLine;
};

// Rejects the whole state if one field is missing or malformed. Null is valid for an empty cell,
// for lastDrop and for winningLine, but those keys must exist.
std::optional<State> readState(const Json& j) {
    State s;
    auto turn = readTurnFields(j, 2, 2);
    const Json* board = member(j, "board");
    // Each move fills one cell, so the count cannot exceed the number of cells.
    const auto moveCount = readInt(j, "moveCount", 0, c4::kCellCount);
    const Json* drop = member(j, "lastDrop");
    const Json* line = member(j, "winningLine");
    if (!turn || !board || !board->is_array() || board->size() != c4::kCellCount || !moveCount || !drop || !line)
        return std::nullopt;
    s.turn = std::move(*turn);
    for (int i = 0; i < c4::kCellCount; ++i) {
        const Json& cell = (*board)[static_cast<std::size_t>(i)];
        if (cell.is_null()) continue;
        if (!cell.is_string()) return std::nullopt;
        const auto disc = c4::parseDisc(cell.get<std::string>());
        if (!disc) return std::nullopt;
        s.board[static_cast<std::size_t>(i)] = *disc;
    }
    s.moveCount = *moveCount;
    if (!drop->is_null()) {
        const auto row = readInt(*drop, "row", 0, c4::kRows - 1);
        const auto column = readInt(*drop, "column", 0, c4::kColumns - 1);
        if (!row || !column) return std::nullopt;
        s.lastDrop = c4::Drop{*row, *column};
    }
    if (!line->is_null()) {
        // A line has exactly four cell indexes, each within the board; any other length makes the
        // state unreadable.
        auto cells = readIntList(j, "winningLine", 0, c4::kCellCount - 1);
        if (!cells || cells->size() != 4) return std::nullopt;
        s.winningLine = std::move(*cells);
    }
    return s;
}

// Writes null for whatever is absent, so the result contains every key that readState insists on.
Json writeState(const State& s) {
    Json j = Json::object();
    Json board = Json::array();
    for (const c4::Disc d : s.board) board.push_back(d == c4::Disc::None ? Json(nullptr) : Json(std::string(c4::discText(d))));
    j["board"] = std::move(board);
    writeTurnFields(j, s.turn);
    j["moveCount"] = s.moveCount;
    j["lastDrop"] = s.lastDrop ? Json{{"row", s.lastDrop->row}, {"column", s.lastDrop->column}} : Json(nullptr);
    j["winningLine"] = s.winningLine ? Json(*s.winningLine) : Json(nullptr);
    return j;
}

class ConnectFourRules final : public TwoPlayerRules<State, readState, writeState> {
public:
    std::string_view gameId() const override { return "connect-four"; }
    int minPlayers() const override { return 2; }
    int maxPlayers() const override { return 2; }
    const std::vector<std::string>& variants() const override {
        static const std::vector<std::string> v = {"classic"};
        return v;
    }
    std::string_view defaultVariant() const override { return "classic"; }

    // Keeps the column alone and drops other fields. validateMove and applyMove both go through
    // it, so they see the same range-checked number.
    std::optional<Json> parseMove(const Json& raw) const override {
        if (!raw.is_object()) return std::nullopt;
        const auto column = readInt(raw, "column", 0, c4::kColumns - 1);
        if (!column) return std::nullopt;
        return Json{{"column", *column}};
    }

    // The two unnamed arguments, variant and seed, are unused: there is one variant and no chance
    // in the game.
    std::optional<Json> createInitialState(const std::vector<std::string>& playerIds, std::string_view,
                                           std::string_view) const override {
        if (!validPlayerIds(playerIds, 2, 2)) return std::nullopt;
        State s;
        s.turn.playerIds = playerIds;
        return writeState(s);
    }

    Validation validateMove(const Json& state, std::string_view playerId, const Json& move) const override {
        const auto s = readState(state);
        if (!s) return Validation::reject(kStateUnreadable);
        if (auto r = commonRejection(s->turn, playerId)) return *r;
        const auto m = parseMove(move);
        if (!m) return Validation::reject(kMoveUnreadable);
        // parseMove has already limited the column to the board, so this test deals with fullness
        // alone.
        if (c4::isColumnFull(s->board, (*m)["column"].get<int>())) return Validation::reject(kColumnFull);
        return Validation::accept();
    }

    // Returns the given state unchanged when the move is refused. The time argument is unused, as
    // this game has no clock.
    Json applyMove(const Json& state, std::string_view playerId, const Json& move, std::int64_t) const override {
        if (!validateMove(state, playerId, move).ok) return state;
        State s = *readState(state);
        const int column = (*parseMove(move))["column"].get<int>();
        // Validation refused full columns, so a free row exists and the optional holds a value.
        const int row = *c4::landingRow(s.board, column);
        // The disc follows from the seat, so it must be placed before finishTwoPlayerMove below
        // updates the turn fields.
        s.board[static_cast<std::size_t>(c4::cellOf(row, column))] = c4::seatDisc(s.turn.turnIndex);
        s.lastDrop = c4::Drop{row, column};
        s.moveCount += 1;
        const c4::Evaluation e = c4::evaluate(s.board);
        // The line is read only after a win, the case in which the evaluation is expected to carry
        // one.
        if (e.status == c4::Status::Won) s.winningLine = std::vector<int>(e.line->begin(), e.line->end());
        finishTwoPlayerMove(s.turn, e.status == c4::Status::Won, e.status == c4::Status::Draw, playerId);
        return writeState(s);
    }
};

}  // namespace

// One shared object, built on first use; it can serve all games because the board travels in the
// JSON state.
const RuleSet& connectFourRuleSet() {
    static const ConnectFourRules rules;
    return rules;
}

}  // namespace quorvy::online
