// The online chess rule set: the chess kernel's legal moves, status, position key and material
// tests, the shared clock arithmetic, and the online-only draws (repetition, fifty moves, dead
// positions) and time-out claims.
#include "games/board/chess/chess_rules.h"
#include "games/board/chess/time_control.h"
#include "online/rules/rule_sets.h"
#include "online/rules/rules_json.h"

#include <climits>

namespace quorvy::online {

namespace {

namespace ch = quorvy::chess;
using namespace detail;

// Each call parses the JSON state into State, lets the chess kernel judge or change it, and writes
// JSON back, so the rule object keeps no game data between calls. readState refuses a state with
// any required field absent or malformed, and writeState produces the same keys it demands.
// validateMove and applyMove share readRequest and the kernel's legal move search, which is why
// applyMove can rely on results that validation has just proved present. A move can end the game
// by checkmate or a draw, while running out of time ends it through claimExpiry.
constexpr std::string_view kNoPiece = "There is no piece on that square.";
constexpr std::string_view kNotYourPiece = "That piece is not yours to move.";
constexpr std::string_view kIllegal = "That move is not legal.";
// Counted in halfmoves, one per player's move: fifty moves by each side make 100.
constexpr int kFiftyMoveHalfmoves = 100;
constexpr int kRepetitions = 3;

// Squares are board indexes from 0 to 63. This is a record of the move just played; legality is
// worked out from the position, including its en passant square, and not from here.
struct LastMove {
    int from = 0;
    int to = 0;
    ch::PieceType promotion = ch::PieceType::None;
    bool isEnPassant = false;
    bool isCastle = false;
};

// The parsed form of one game. Seat 0 of turn is white, so turn.turnIndex and the side to move in
// pos describe the same fact and have to change together.
struct State {
    TurnFields turn;
    ch::ClockRecord clock;
    ch::Position pos;
    int moveCount = 0;
    int halfmoveClock = 0;
    // How often each position has occurred, by the kernel's position key. The starting position is
    // entered with 1, so a count of 3 means the third occurrence.
    std::map<std::string, int> positionCounts;
    std::optional<LastMove> lastMove;
    std::vector<std::string> capturedPieces;
    // Describes the board after the last move. A win on time completes the game through turn and
    // leaves this text as it was.
    std::string status = "playing";
    std::optional<std::string> drawReason;
};

std::optional<ch::Color> readColor(const std::string& id) {
    if (id == "w") return ch::Color::White;
    if (id == "b") return ch::Color::Black;
    return std::nullopt;
}

// Reads the clock or fails as a whole. Zero remaining time is accepted, negative time is not, and
// turnStartedAt and flaggedColor must be present but may be null.
std::optional<ch::ClockRecord> readClock(const Json& j) {
    const auto control = readString(j, "control");
    const Json* remaining = member(j, "remainingMs");
    const Json* started = member(j, "turnStartedAt");
    const auto flagged = readOptionalString(j, "flaggedColor");
    if (!control || !remaining || !started || !flagged) return std::nullopt;
    const ch::TimeControl& tc = ch::findTimeControl(*control);
    // The lookup hands back a control in any case, so comparing ids is what detects a name it does
    // not know.
    if (tc.id != *control) return std::nullopt;
    const auto wMs = readInt64(*remaining, "w");
    const auto bMs = readInt64(*remaining, "b");
    if (!wMs || !bMs || *wMs < 0 || *bMs < 0) return std::nullopt;
    ch::ClockRecord c;
    c.controlId = tc.id;
    c.remainingMs = {*wMs, *bMs};
    if (!started->is_null()) {
        const auto at = readInteger(*started);
        if (!at) return std::nullopt;
        c.turnStartedAt = *at;
    }
    // Two levels of optional: the outer one is empty when the field could not be read, the inner
    // one when it holds null, meaning no colour has been flagged.
    if (*flagged) {
        const auto color = readColor(**flagged);
        if (!color) return std::nullopt;
        c.flaggedColor = *color;
    }
    return c;
}

// Writes all four keys that readClock requires, with null standing for an absent value, because
// leaving a key out would make the state unreadable.
Json writeClock(const ch::ClockRecord& c) {
    return {{"control", c.controlId},
            {"remainingMs", {{"w", c.remainingMs.white}, {"b", c.remainingMs.black}}},
            {"turnStartedAt", c.turnStartedAt ? Json(*c.turnStartedAt) : Json(nullptr)},
            {"flaggedColor", c.flaggedColor ? Json(std::string(ch::colorId(*c.flaggedColor))) : Json(nullptr)}};
}

// Builds the position piece by piece: 64 cells in square order, then side to move, castling rights
// and en passant square. Any bad part rejects the whole position.
std::optional<ch::Position> readPosition(const Json& j) {
    const Json* board = member(j, "board");
    const auto turn = readString(j, "turn");
    const Json* castling = member(j, "castling");
    const Json* ep = member(j, "epTarget");
    if (!board || !board->is_array() || board->size() != 64 || !turn || !castling || !ep) return std::nullopt;
    ch::Position pos;
    for (int sq = 0; sq < 64; ++sq) {
        const Json& cell = (*board)[static_cast<std::size_t>(sq)];
        if (cell.is_null()) continue;
        const auto type = readString(cell, "type");
        const auto color = readString(cell, "color");
        if (!type || type->size() != 1 || !color) return std::nullopt;
        const auto t = ch::typeFromLetter((*type)[0]);
        const auto c = readColor(*color);
        // The letter must come back unchanged from typeLetter, so just the spelling that
        // writePosition uses is accepted, even if typeFromLetter is more lenient.
        if (!t || *t == ch::PieceType::None || !c || ch::typeLetter(*t) != (*type)[0]) return std::nullopt;
        pos.setPiece(sq, ch::Piece(*c, *t));
    }
    const auto side = readColor(*turn);
    if (!side) return std::nullopt;
    pos.setSideToMove(*side);
    // Each right is one bit, and all four flags must be present. With wk and bq true, the result
    // is WhiteKingSide | BlackQueenSide.
    std::uint8_t rights = 0;
    const std::pair<const char*, ch::CastlingRight> names[] = {
        {"wk", ch::WhiteKingSide}, {"wq", ch::WhiteQueenSide}, {"bk", ch::BlackKingSide}, {"bq", ch::BlackQueenSide}};
    for (const auto& [name, bit] : names) {
        const auto held = readBool(*castling, name);
        if (!held) return std::nullopt;
        if (*held) rights |= bit;
    }
    pos.setCastlingRights(rights);
    if (!ep->is_null()) {
        const auto sq = readInt(j, "epTarget", 0, 63);
        if (!sq) return std::nullopt;
        pos.setEpSquare(*sq);
    }
    // A result here is an objection to the position. The test comes last because it needs the
    // pieces, side, rights and en passant square together.
    if (ch::validatePosition(pos)) return std::nullopt;
    return pos;
}

// Adds its keys straight to the caller's object, so board, turn, castling and epTarget sit beside
// the clock and the counters, where readPosition looks for them.
void writePosition(Json& j, const ch::Position& pos) {
    Json board = Json::array();
    for (int sq = 0; sq < 64; ++sq) {
        const ch::Piece p = pos.pieceAt(sq);
        if (p.isEmpty()) board.push_back(nullptr);
        else board.push_back({{"type", std::string(1, ch::typeLetter(p.type()))}, {"color", std::string(ch::colorId(p.color()))}});
    }
    j["board"] = std::move(board);
    j["turn"] = std::string(ch::colorId(pos.sideToMove()));
    j["castling"] = {{"wk", pos.hasCastlingRight(ch::WhiteKingSide)},
                     {"wq", pos.hasCastlingRight(ch::WhiteQueenSide)},
                     {"bk", pos.hasCastlingRight(ch::BlackKingSide)},
                     {"bq", pos.hasCastlingRight(ch::BlackQueenSide)}};
    j["epTarget"] = pos.epSquare() == ch::NoSquare ? Json(nullptr) : Json(pos.epSquare());
}

// Gathers every field first and tests them together, so nothing is dereferenced before it is known
// to exist. An empty result makes validateMove reject, and claimExpiry return nothing.
std::optional<State> readState(const Json& j) {
    State s;
    auto turn = readTurnFields(j, 2, 2);
    const Json* clock = member(j, "clock");
    auto pos = readPosition(j);
    // The upper limit of INT_MAX - 1 on both counters leaves room for the one increment that
    // applyMove makes, which therefore cannot overflow.
    const auto moveCount = readInt(j, "moveCount", 0, INT_MAX - 1);
    const auto halfmoves = readInt(j, "halfmoveClock", 0, INT_MAX - 1);
    const Json* counts = member(j, "positionCounts");
    const Json* last = member(j, "lastMove");
    auto captured = readStringList(j, "capturedPieces");
    auto status = readString(j, "status");
    const auto drawReason = readOptionalString(j, "drawReason");
    if (!turn || !clock || !pos || !moveCount || !halfmoves || !counts || !counts->is_object() || !last || !captured ||
        !status || !drawReason)
        return std::nullopt;
    auto c = readClock(*clock);
    if (!c) return std::nullopt;
    // Seat 0 plays white: the seat to move and the colour to move always agree.
    if ((turn->turnIndex == 0) != (pos->sideToMove() == ch::Color::White)) return std::nullopt;
    for (const auto& [key, n] : counts->items()) {
        const auto times = readInteger(n);
        if (!times || *times < 1 || *times > INT_MAX) return std::nullopt;
        s.positionCounts[key] = static_cast<int>(*times);
    }
    if (!last->is_null()) {
        const auto from = readInt(*last, "from", 0, 63);
        const auto to = readInt(*last, "to", 0, 63);
        const auto promotion = readOptionalString(*last, "promotion");
        const auto ep = readBool(*last, "isEnPassant");
        const auto castle = readBool(*last, "isCastle");
        if (!from || !to || !promotion || !ep || !castle) return std::nullopt;
        LastMove m{*from, *to, ch::PieceType::None, *ep, *castle};
        if (*promotion) {
            // The letter is looked up only when the text is exactly one character long; an empty
            // or longer text is a read failure, not a move without promotion.
            const auto t = (*promotion)->size() == 1 ? ch::typeFromLetter((**promotion)[0]) : std::nullopt;
            if (!t) return std::nullopt;
            m.promotion = *t;
        }
        s.lastMove = m;
    }
    s.turn = std::move(*turn);
    s.clock = *c;
    s.pos = *pos;
    s.moveCount = *moveCount;
    s.halfmoveClock = *halfmoves;
    s.capturedPieces = std::move(*captured);
    s.status = std::move(*status);
    // Copies the inner optional: the outer level only reported whether the field was readable, and
    // a null reason stays empty.
    s.drawReason = *drawReason;
    return s;
}

// The reverse of readState. Empty values are written as null instead of being skipped, since
// readState treats a missing lastMove or drawReason as an error.
Json writeState(const State& s) {
    Json j = Json::object();
    j["clock"] = writeClock(s.clock);
    writePosition(j, s.pos);
    writeTurnFields(j, s.turn);
    j["moveCount"] = s.moveCount;
    j["halfmoveClock"] = s.halfmoveClock;
    j["positionCounts"] = s.positionCounts;
    if (s.lastMove) {
        const LastMove& m = *s.lastMove;
        j["lastMove"] = {{"from", m.from},
                         {"to", m.to},
                         {"promotion", m.promotion == ch::PieceType::None ? Json(nullptr)
                                                                           : Json(std::string(1, ch::typeLetter(m.promotion)))},
                         {"isEnPassant", m.isEnPassant},
                         {"isCastle", m.isCastle}};
    } else {
        j["lastMove"] = nullptr;
    }
    j["capturedPieces"] = s.capturedPieces;
    j["status"] = s.status;
    j["drawReason"] = textOrNull(s.drawReason);
    return j;
}

// What a player asks for, before it is matched to a legal move; range checks have been made, chess
// rules have not.
struct Request {
    int from = 0;
    int to = 0;
    ch::PieceType promotion = ch::PieceType::None;
};

// Accepts two different squares from 0 to 63. A missing promotion and a null one both mean none;
// otherwise it must be q, r, b or n, so a king or pawn is refused here.
std::optional<Request> readRequest(const Json& raw) {
    if (!raw.is_object()) return std::nullopt;
    const auto from = readInt(raw, "from", 0, 63);
    const auto to = readInt(raw, "to", 0, 63);
    if (!from || !to || *from == *to) return std::nullopt;
    Request r{*from, *to, ch::PieceType::None};
    if (const Json* p = member(raw, "promotion"); p && !p->is_null()) {
        if (!p->is_string()) return std::nullopt;
        const std::string letter = p->get<std::string>();
        if (letter == "q") r.promotion = ch::PieceType::Queen;
        else if (letter == "r") r.promotion = ch::PieceType::Rook;
        else if (letter == "b") r.promotion = ch::PieceType::Bishop;
        else if (letter == "n") r.promotion = ch::PieceType::Knight;
        else return std::nullopt;
    }
    return r;
}

// Passes this file's readState and writeState to the shared two-player base as template arguments,
// so the base works on the same State type and JSON form.
class ChessRules final : public TwoPlayerRules<State, readState, writeState> {
public:
    std::string_view gameId() const override { return "chess"; }
    int minPlayers() const override { return 2; }
    int maxPlayers() const override { return 2; }
    const std::vector<std::string>& variants() const override {
        static const std::vector<std::string> v = ch::chessVariants();
        return v;
    }
    std::string_view defaultVariant() const override { return "standard"; }

    // Reduces a raw move to its known fields, dropping the rest. For example
    // {"from":12,"to":28,"promotion":null} becomes {"from":12,"to":28}.
    std::optional<Json> parseMove(const Json& raw) const override {
        const auto r = readRequest(raw);
        if (!r) return std::nullopt;
        Json m{{"from", r->from}, {"to", r->to}};
        if (r->promotion != ch::PieceType::None) m["promotion"] = std::string(1, ch::typeLetter(r->promotion));
        return m;
    }

    // The first id gets seat 0 and so plays white. The variant selects the time control, and the
    // unnamed last argument is unused because chess needs no chance.
    std::optional<Json> createInitialState(const std::vector<std::string>& playerIds, std::string_view variant,
                                           std::string_view) const override {
        if (!validPlayerIds(playerIds, 2, 2)) return std::nullopt;
        State s;
        s.turn.playerIds = playerIds;
        s.clock = ch::newClockRecord(ch::findTimeControl(ch::controlIdFromVariant(variant)));
        s.pos = ch::startPosition();
        s.positionCounts[ch::positionKey(s.pos)] = 1;
        return writeState(s);
    }

    // The order of the tests decides which message a player sees: unreadable state, then the
    // shared turn checks, then the move's form, its piece, the piece's colour and last its
    // legality.
    Validation validateMove(const Json& state, std::string_view playerId, const Json& move) const override {
        const auto s = readState(state);
        if (!s) return Validation::reject(kStateUnreadable);
        if (auto r = commonRejection(s->turn, playerId)) return *r;
        const auto r = readRequest(move);
        if (!r) return Validation::reject(kMoveUnreadable);
        const ch::Piece piece = s->pos.pieceAt(r->from);
        if (piece.isEmpty()) return Validation::reject(kNoPiece);
        if (piece.color() != s->pos.sideToMove()) return Validation::reject(kNotYourPiece);
        if (!ch::findLegalMove(s->pos, r->from, r->to, r->promotion)) return Validation::reject(kIllegal);
        return Validation::accept();
    }

    // A refused move returns the given state unchanged. On success the draws are settled here as
    // well, without either player having to claim them.
    Json applyMove(const Json& state, std::string_view playerId, const Json& move, std::int64_t nowMs) const override {
        if (!validateMove(state, playerId, move).ok) return state;
        // These dereferences hold because validateMove has just succeeded with the same state and
        // move, through the same functions.
        State s = *readState(state);
        const Request r = *readRequest(move);
        const ch::Move m = *ch::findLegalMove(s.pos, r.from, r.to, r.promotion);
        // The mover, the captured square and the pawn test must be read before s.pos is replaced
        // below; afterwards the other side is to move and the captured piece is gone.
        const ch::Color mover = s.pos.sideToMove();
        // In an en passant capture the taken pawn does not stand on the destination square, so
        // looking there alone would miss it.
        const ch::Square capturedAt = ch::capturedSquare(s.pos, m);
        const bool pawnMove = s.pos.pieceAt(m.from()).type() == ch::PieceType::Pawn;
        if (capturedAt != ch::NoSquare) s.capturedPieces.emplace_back(1, ch::typeLetter(s.pos.pieceAt(capturedAt).type()));
        // A pawn move or a capture cannot be undone, so it restarts the count: from 42, a quiet
        // knight move gives 43 and a pawn move gives 0.
        s.halfmoveClock = (pawnMove || capturedAt != ch::NoSquare) ? 0 : s.halfmoveClock + 1;
        s.pos = ch::applyMove(s.pos, m);
        // A new key starts at zero in the map, so the first visit yields 1. The key is taken after
        // the move, matching how the starting position was counted.
        const int seen = ++s.positionCounts[ch::positionKey(s.pos)];
        s.lastMove = LastMove{m.from(), m.to(), m.promotion(), m.isEnPassant(), m.isCastle()};
        const ch::Status status = ch::status(s.pos);
        s.status = std::string(ch::statusId(status));
        s.clock = ch::afterMove(s.clock, mover, nowMs);
        // Swaps 0 and 1. It happens even when the game ends, because the position has changed
        // sides too and readState rejects a state where the two disagree.
        s.turn.turnIndex = 1 - s.turn.turnIndex;
        s.moveCount += 1;
        // Tested before any draw, so a mate delivered on the hundredth halfmove without a capture
        // or pawn move still wins.
        if (status == ch::Status::Checkmate) {
            s.turn.winnerPlayerId = std::string(playerId);
            s.turn.isComplete = true;
            return writeState(s);
        }
        // The first matching reason is recorded. If a position occurs for the third time just as
        // the halfmove clock reaches 100, the reason is threefold.
        if (status == ch::Status::Stalemate) s.drawReason = "stalemate";
        else if (ch::hasInsufficientMaterial(s.pos)) s.drawReason = "insufficientMaterial";
        else if (seen >= kRepetitions) s.drawReason = "threefold";
        else if (s.halfmoveClock >= kFiftyMoveHalfmoves) s.drawReason = "fiftyMove";
        if (s.drawReason) {
            s.turn.isDraw = true;
            s.turn.isComplete = true;
        }
        return writeState(s);
    }

    // Ends the game when the side to move has run out of time. Nothing is returned for an
    // unreadable state, a finished game or a clock that has not expired.
    std::optional<Json> claimExpiry(const Json& state, std::int64_t nowMs) const override {
        auto s = readState(state);
        if (!s || s->turn.isComplete) return std::nullopt;
        const ch::Color toMove = s->pos.sideToMove();
        if (!ch::hasExpired(s->clock, toMove, nowMs)) return std::nullopt;
        s->clock = ch::flagColor(s->clock, toMove);
        const ch::Color other = ch::opposite(toMove);
        // Time-out wins only for an opponent who has the material to mate; otherwise the game is a
        // draw, although one side's flag fell.
        if (ch::hasMatingMaterial(s->pos, other)) {
            s->turn.winnerPlayerId = s->turn.playerIds[other == ch::Color::White ? 0 : 1];
        } else {
            s->turn.isDraw = true;
            s->drawReason = "timeoutVsInsufficientMaterial";
        }
        s->turn.isComplete = true;
        return writeState(*s);
    }
};

}  // namespace

// The object is created on the first call, once even if several threads call together, and the
// reference stays valid until the program shuts down.
const RuleSet& chessRuleSet() {
    static const ChessRules rules;
    return rules;
}

}  // namespace quorvy::online
