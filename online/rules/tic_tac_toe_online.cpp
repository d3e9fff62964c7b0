// The online Tic Tac Toe rule set: the local game's board evaluation over a JSON state.
#include "games/board/tic-tac-toe/tic_tac_toe_rules.h"
#include "online/rules/rule_sets.h"
#include "online/rules/rules_json.h"

namespace quorvy::online {

namespace {

namespace ttt = quorvy::tictactoe;
using namespace detail;

// Puts the local game's board logic behind the online rule-set calls, which receive the whole game
// as JSON each time. A call reads the JSON into a State, works on that copy and writes a new
// document, so nothing is remembered between calls. readState refuses a document of the wrong
// shape, which lets the later code index the board directly. TwoPlayerRules takes the same reader
// and writer as template arguments, and one shared instance serves all callers.
constexpr std::string_view kSquareTaken = "That square is already taken.";

struct State {
    TurnFields turn;
    ttt::Board board{};
    int moveCount = 0;
    std::optional<std::vector<int>> winningLine;
};

// Gives either a complete State or nothing; one unreadable member rejects the whole document.
std::optional<State> readState(const Json& j) {
    State s;
    auto turn = readTurnFields(j, 2, 2);
    const Json* board = member(j, "board");
    const auto moveCount = readInt(j, "moveCount", 0, ttt::kCellCount);
    const Json* line = member(j, "winningLine");
    // The null test on board must come before the calls through it. A missing winningLine is
    // refused here, whereas a null one is valid and means that there is no line.
    if (!turn || !board || !board->is_array() || board->size() != ttt::kCellCount || !moveCount || !line) return std::nullopt;
    s.turn = std::move(*turn);
    for (int i = 0; i < ttt::kCellCount; ++i) {
        const Json& cell = (*board)[static_cast<std::size_t>(i)];
        // Leaves the cell as the value-initialised board has it, which stands for empty.
        if (cell.is_null()) continue;
        if (!cell.is_string()) return std::nullopt;
        const auto mark = ttt::parseMark(cell.get<std::string>());
        if (!mark) return std::nullopt;
        s.board[static_cast<std::size_t>(i)] = *mark;
    }
    s.moveCount = *moveCount;
    if (!line->is_null()) {
        auto cells = readIntList(j, "winningLine", 0, ttt::kCellCount - 1);
        if (!cells || cells->size() != 3) return std::nullopt;
        s.winningLine = std::move(*cells);
    }
    return s;
}

Json writeState(const State& s) {
    Json j = Json::object();
    Json board = Json::array();
    // Mirrors readState: an empty cell goes out as null and a mark as its text, so a written state
    // can be read again.
    for (const ttt::Mark m : s.board) board.push_back(m == ttt::Mark::None ? Json(nullptr) : Json(std::string(ttt::markText(m))));
    j["board"] = std::move(board);
    writeTurnFields(j, s.turn);
    j["moveCount"] = s.moveCount;
    j["winningLine"] = s.winningLine ? Json(*s.winningLine) : Json(nullptr);
    return j;
}

class TicTacToeRules final : public TwoPlayerRules<State, readState, writeState> {
public:
    std::string_view gameId() const override { return "tic-tac-toe"; }
    int minPlayers() const override { return 2; }
    int maxPlayers() const override { return 2; }
    const std::vector<std::string>& variants() const override {
        static const std::vector<std::string> v = {"classic"};
        return v;
    }
    std::string_view defaultVariant() const override { return "classic"; }

    std::optional<Json> parseMove(const Json& raw) const override {
        if (!raw.is_object()) return std::nullopt;
        const auto index = readInt(raw, "index", 0, ttt::kCellCount - 1);
        if (!index) return std::nullopt;
        // Builds a fresh object, so extra members of the raw move are dropped. Index 8 passes and
        // 9 does not.
        return Json{{"index", *index}};
    }

    // The variant and the seed are unnamed because the start position depends on neither. The
    // defaults of State give an empty board, no moves and no line.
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
        // Ahead of reading the move, so a player out of turn hears about the turn even when the
        // move is unreadable too.
        if (auto r = commonRejection(s->turn, playerId)) return *r;
        const auto m = parseMove(move);
        if (!m) return Validation::reject(kMoveUnreadable);
        // The index is in range: parseMove limits it to 0 to 8 and readState accepts only a board
        // of nine cells.
        if (s->board[(*m)["index"].get<std::size_t>()] != ttt::Mark::None) return Validation::reject(kSquareTaken);
        return Validation::accept();
    }

    Json applyMove(const Json& state, std::string_view playerId, const Json& move, std::int64_t) const override {
        // Also what makes the two dereferences below valid, since an accepted move implies that
        // both the state and the move can be read.
        if (!validateMove(state, playerId, move).ok) return state;
        State s = *readState(state);
        const int cell = (*parseMove(move))["index"].get<int>();
        s.board = ttt::withMark(s.board, cell, ttt::seatMark(s.turn.turnIndex));
        s.moveCount += 1;
        const ttt::Evaluation e = ttt::evaluate(s.board);
        // The line is read only after a win; for the top row it is stored as 0, 1, 2.
        if (e.status == ttt::Status::Won) s.winningLine = std::vector<int>(e.line->begin(), e.line->end());
        finishTwoPlayerMove(s.turn, e.status == ttt::Status::Won, e.status == ttt::Status::Draw, playerId);
        return writeState(s);
    }
};

}  // namespace

const RuleSet& ticTacToeRuleSet() {
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid and has the same address each time.
    static const TicTacToeRules rules;
    return rules;
}

}  // namespace quorvy::online
