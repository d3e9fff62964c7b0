// The online Memory Match rule set: a deck dealt from the seed with the local game's themes,
// turns that pass on a miss, and a redaction that hides every card not yet shown.
#include "games/memory/memory-match/memory_match_themes.h"
#include "online/rules/rule_sets.h"
#include "online/rules/rules_json.h"
#include "online/rules/seeded_chance.h"

#include <algorithm>

namespace quorvy::online {

namespace {

namespace mm = quorvy::memorymatch;
using namespace detail;

// Deals pairs of cards into a JSON record, turns them face up one move at a time and scores the
// pairs found. Operations on an existing game decode the record with readState, work on that copy
// and encode the result with writeState, so no game data is kept between calls. A turn spans two
// moves: the first leaves one card in flipped, the second compares the two and either scores or
// passes the turn. redactFor blanks symbols, and readState accepts blanked records, so the same
// move code runs on full and redacted states.
constexpr std::string_view kNoSuchCard = "That card does not exist.";
constexpr std::string_view kAlreadyMatched = "That card has already been matched.";
constexpr std::string_view kAlreadyFaceUp = "That card is already face up.";
// Kept apart from the deck offset because both shuffles in createInitialState use the same seed;
// changing either value can change the deal that a given seed produces.
constexpr std::uint32_t kThemeShuffleOffset = 1000;
constexpr std::uint32_t kDeckShuffleOffset = 0;

struct Card {
    std::optional<Json> symbol;  // none once redacted
    bool matched = false;
    std::optional<std::string> matchedBy;
};

// Between moves, cards holds exactly two entries per pair and a card's id is its index; readState
// refuses a record that breaks this.
struct State {
    TurnFields turn;
    std::vector<Card> cards;
    std::string gridId;
    std::string theme;
    // At most one id between moves; the second is only there while applyMove compares the two.
    std::vector<int> flipped;
    std::optional<std::vector<int>> lastMismatch;
    std::map<std::string, int> scores;
    std::map<std::string, int> attempts;
    int matchedCount = 0;
    int pairCount = 0;
    std::vector<std::string> left;

    bool hasLeft(const std::string& id) const { return std::find(left.begin(), left.end(), id) != left.end(); }
};

Json symbolJson(const mm::Symbol& s) {
    Json j{{"key", s.key}, {"display", s.display}};
    if (!s.shape.empty()) j["shape"] = s.shape;
    if (!s.color.empty()) j["color"] = s.color;
    return j;
}

// Wants a count from 0 to 1048576 for each listed player and fails as a whole if one is absent;
// keys of anyone else are dropped.
std::optional<std::map<std::string, int>> readCounts(const Json& j, std::string_view key, const std::vector<std::string>& ids) {
    const Json* v = member(j, key);
    if (!v || !v->is_object()) return std::nullopt;
    std::map<std::string, int> out;
    for (const auto& id : ids) {
        const auto n = readInt(*v, id, 0, 1 << 20);
        if (!n) return std::nullopt;
        out[id] = *n;
    }
    return out;
}

// Decodes and checks in one pass, returning none at the first fault, so the code after it can
// index cards and seats without testing the ranges again.
std::optional<State> readState(const Json& j) {
    State s;
    auto turn = readTurnFields(j, 2, 4);
    const Json* cards = member(j, "cards");
    auto gridId = readString(j, "gridId");
    auto theme = readString(j, "theme");
    const auto matchedCount = readInt(j, "matchedCount", 0, 1 << 20);
    const auto pairCount = readInt(j, "pairCount", 1, 1 << 20);
    // The key must be present even when its value is null: member gives a null pointer only when
    // the key is absent.
    const Json* mismatch = member(j, "lastMismatch");
    if (!turn || !cards || !cards->is_array() || !gridId || !theme || !matchedCount || !pairCount || !mismatch)
        return std::nullopt;
    s.turn = std::move(*turn);
    const int n = static_cast<int>(cards->size());
    // With 8 pairs there must be 16 cards; matchedCount counts pairs, not cards, so it may reach 8
    // but not 16.
    if (n != 2 * *pairCount || *matchedCount > *pairCount) return std::nullopt;
    for (int k = 0; k < n; ++k) {
        const Json& c = (*cards)[static_cast<std::size_t>(k)];
        // Equal bounds force the id to match the position: the third card must carry id 2.
        const auto id = readInt(c, "id", k, k);
        const Json* symbol = member(c, "symbol");
        const auto matched = readBool(c, "matched");
        const auto matchedBy = readOptionalString(c, "matchedBy");
        if (!id || !symbol || !matched || !matchedBy) return std::nullopt;
        Card card;
        // A null symbol is legal and marks a redacted card; otherwise key must be a string,
        // because applyMove compares cards by it.
        if (!symbol->is_null()) {
            if (!readString(*symbol, "key")) return std::nullopt;
            card.symbol = *symbol;
        }
        card.matched = *matched;
        card.matchedBy = *matchedBy;
        s.cards.push_back(std::move(card));
    }
    auto flipped = readIntList(j, "flipped", 0, n - 1);
    if (!flipped || flipped->size() > 1) return std::nullopt;
    s.flipped = std::move(*flipped);
    if (!mismatch->is_null()) {
        auto ids = readIntList(j, "lastMismatch", 0, n - 1);
        if (!ids || ids->size() != 2) return std::nullopt;
        s.lastMismatch = std::move(*ids);
    }
    auto scores = readCounts(j, "scores", s.turn.playerIds);
    auto attempts = readCounts(j, "attempts", s.turn.playerIds);
    if (!scores || !attempts) return std::nullopt;
    s.scores = std::move(*scores);
    s.attempts = std::move(*attempts);
    s.gridId = std::move(*gridId);
    s.theme = std::move(*theme);
    s.matchedCount = *matchedCount;
    s.pairCount = *pairCount;
    if (member(j, "leftPlayerIds")) {
        auto left = readStringList(j, "leftPlayerIds");
        if (!left) return std::nullopt;
        for (const auto& id : *left)
            if (seatOf(s.turn.playerIds, id) < 0) return std::nullopt;
        s.left = std::move(*left);
    }
    return s;
}

Json writeState(const State& s) {
    Json j = Json::object();
    Json cards = Json::array();
    for (std::size_t k = 0; k < s.cards.size(); ++k) {
        const Card& c = s.cards[k];
        cards.push_back({{"id", static_cast<int>(k)},
                         {"symbol", c.symbol ? *c.symbol : Json(nullptr)},
                         {"matched", c.matched},
                         {"matchedBy", textOrNull(c.matchedBy)}});
    }
    j["cards"] = std::move(cards);
    j["gridId"] = s.gridId;
    j["theme"] = s.theme;
    writeTurnFields(j, s.turn);
    j["flipped"] = s.flipped;
    j["lastMismatch"] = s.lastMismatch ? Json(*s.lastMismatch) : Json(nullptr);
    j["scores"] = s.scores;
    j["attempts"] = s.attempts;
    j["matchedCount"] = s.matchedCount;
    j["pairCount"] = s.pairCount;
    if (!s.left.empty()) j["leftPlayerIds"] = s.left;
    return j;
}

// The next seat after the current one, going round, that has not left (the current one when none).
int nextActiveSeat(const State& s) {
    const int n = static_cast<int>(s.turn.playerIds.size());
    // Going up to n steps tests the current seat last. With three seats, turnIndex 2 and seat 0
    // gone, the first step lands on 0 and the second returns 1.
    for (int step = 1; step <= n; ++step) {
        const int seat = (s.turn.turnIndex + step) % n;
        if (!s.hasLeft(s.turn.playerIds[static_cast<std::size_t>(seat)])) return seat;
    }
    return s.turn.turnIndex;
}

// The single top scorer among the players still in the game, else a draw.
void decideWinner(State& s) {
    std::optional<std::string> best;
    int bestScore = -1;
    bool tie = false;
    for (const auto& id : s.turn.playerIds) {
        if (s.hasLeft(id)) continue;
        const int score = s.scores[id];
        if (score > bestScore) {
            best = id;
            bestScore = score;
            // A new high score cancels an earlier tie: 2, 2, 4 gives the third player the win,
            // while 2, 4, 4 ends as a draw.
            tie = false;
        } else if (score == bestScore) {
            tie = true;
        }
    }
    s.turn.winnerPlayerId = tie ? std::nullopt : best;
    s.turn.isDraw = tie || !best;
    s.turn.isComplete = true;
}

std::vector<std::string> buildVariants() {
    std::vector<std::string> v;
    for (const auto& g : mm::grids())
        for (const auto& t : mm::themes()) v.push_back(g.id + ":" + t.id);
    return v;
}

class MemoryMatchRules final : public TurnRules<State, readState, writeState> {
public:
    std::string_view gameId() const override { return "memory-match"; }
    int minPlayers() const override { return 2; }
    int maxPlayers() const override { return 4; }
    const std::vector<std::string>& variants() const override {
        static const std::vector<std::string> v = buildVariants();
        return v;
    }
    std::string_view defaultVariant() const override { return "4x4:animals"; }

    // Copies cardId alone into a new object, dropping other fields. The upper limit is left to
    // validateMove, which knows the number of cards.
    std::optional<Json> parseMove(const Json& raw) const override {
        if (!raw.is_object()) return std::nullopt;
        const auto id = readInt64(raw, "cardId");
        if (!id || *id < 0) return std::nullopt;
        return Json{{"cardId", *id}};
    }

    std::optional<Json> createInitialState(const std::vector<std::string>& playerIds, std::string_view variant,
                                           std::string_view seed) const override {
        if (!validPlayerIds(playerIds, 2, 4)) return std::nullopt;
        const auto colon = variant.find(':');
        const mm::Grid& grid = mm::gridById(variant.substr(0, colon));
        const mm::Theme& theme = mm::themeById(colon == std::string_view::npos ? std::string_view{} : variant.substr(colon + 1));
        const int pairs = grid.pairs();

        // Copied because the shuffle reorders it and the theme is only borrowed. This first
        // shuffle decides which symbols are in play; the later one decides where their cards lie.
        std::vector<mm::Symbol> pool = theme.symbols;
        seededShuffle(pool, seed, kThemeShuffleOffset);
        std::vector<mm::Symbol> deck;
        for (int p = 0; p < pairs && p < static_cast<int>(pool.size()); ++p) {
            deck.push_back(pool[static_cast<std::size_t>(p)]);
            deck.push_back(pool[static_cast<std::size_t>(p)]);
        }
        seededShuffle(deck, seed, kDeckShuffleOffset);

        State s;
        s.turn.playerIds = playerIds;
        for (const auto& symbol : deck) s.cards.push_back(Card{symbolJson(symbol), false, std::nullopt});
        s.gridId = grid.id;
        s.theme = theme.id;
        for (const auto& id : playerIds) {
            s.scores[id] = 0;
            s.attempts[id] = 0;
        }
        // Counted from the deck rather than the grid, since the theme's symbols can run out first:
        // 18 wanted pairs with 12 symbols give 24 cards and a pairCount of 12, the agreement
        // readState insists on.
        s.pairCount = static_cast<int>(deck.size()) / 2;
        return writeState(s);
    }

    Validation validateMove(const Json& state, std::string_view playerId, const Json& move) const override {
        const auto s = readState(state);
        if (!s) return Validation::reject(kStateUnreadable);
        if (auto r = commonRejection(s->turn, playerId)) return *r;
        const auto m = parseMove(move);
        if (!m) return Validation::reject(kMoveUnreadable);
        const auto id = (*m)["cardId"].get<std::int64_t>();
        // Compared in 64 bits before any narrowing, so a huge cardId is refused here and the later
        // casts to int lose nothing.
        if (id >= static_cast<std::int64_t>(s->cards.size())) return Validation::reject(kNoSuchCard);
        if (s->cards[static_cast<std::size_t>(id)].matched) return Validation::reject(kAlreadyMatched);
        if (std::find(s->flipped.begin(), s->flipped.end(), static_cast<int>(id)) != s->flipped.end())
            return Validation::reject(kAlreadyFaceUp);
        return Validation::accept();
    }

    // Validates again, so the readState and parseMove results dereferenced below cannot be empty,
    // and a refused move gives back the same record.
    Json applyMove(const Json& state, std::string_view playerId, const Json& move, std::int64_t) const override {
        if (!validateMove(state, playerId, move).ok) return state;
        State s = *readState(state);
        const int id = (*parseMove(move))["cardId"].get<int>();
        const std::string mover(playerId);
        s.flipped.push_back(id);
        if (s.flipped.size() == 1) {
            // Turning the first card of a pair ends the display of the last miss; redactFor then
            // hides those two cards again.
            s.lastMismatch.reset();
            return writeState(s);
        }
        s.attempts[mover] += 1;
        // These references stay valid because cards is not resized below. The two ids differ, as
        // validateMove refuses a card already in flipped.
        Card& a = s.cards[static_cast<std::size_t>(s.flipped[0])];
        Card& b = s.cards[static_cast<std::size_t>(s.flipped[1])];
        // A redacted card has no symbol: the program's preview of a second card is a miss.
        const bool match = a.symbol && b.symbol && (*a.symbol)["key"] == (*b.symbol)["key"];
        if (match) {
            a.matched = b.matched = true;
            a.matchedBy = b.matchedBy = mover;
            // Counts the pair once, not per card. turnIndex is left alone on a match, so the mover
            // goes again.
            s.matchedCount += 1;
            s.scores[mover] += 1;
            s.lastMismatch.reset();
            s.flipped.clear();
            if (s.matchedCount >= s.pairCount) decideWinner(s);
        } else {
            // Copied before the clear, because readState refuses a lastMismatch list that does not
            // hold exactly two ids.
            s.lastMismatch = s.flipped;
            s.flipped.clear();
            s.turn.turnIndex = nextActiveSeat(s);
        }
        return writeState(s);
    }

    Outcome outcome(const Json& state) const override {
        const auto s = readState(state);
        if (!s) return {};
        return {s->turn.winnerPlayerId, s->turn.isDraw, s->scores};
    }

    Json redactFor(const Json& state) const override {
        auto s = readState(state);
        if (!s) {
            // Never pass an unreadable record on: it could carry the deck.
            return Json::object();
        }
        for (std::size_t k = 0; k < s->cards.size(); ++k) {
            const int id = static_cast<int>(k);
            // Matched cards, the card just flipped and the last missed pair stay visible; the
            // others keep their id and place but get a null symbol. A game ended by resignation
            // still hides its unseen cards.
            const bool shown = s->cards[k].matched ||
                               std::find(s->flipped.begin(), s->flipped.end(), id) != s->flipped.end() ||
                               (s->lastMismatch && std::find(s->lastMismatch->begin(), s->lastMismatch->end(), id) !=
                                                       s->lastMismatch->end());
            if (!shown) s->cards[k].symbol.reset();
        }
        return writeState(*s);
    }

    Json resign(const Json& state, std::string_view playerId) const override {
        auto s = readState(state);
        const std::string leaver(playerId);
        if (!s || s->turn.isComplete || seatOf(s->turn.playerIds, leaver) < 0 || s->hasLeft(leaver)) return state;
        // Taken before the leaver is added, so it includes them: with four seats and two already
        // gone it is 2, and this resignation ends the game.
        const int active = static_cast<int>(s->turn.playerIds.size() - s->left.size());
        if (s->turn.playerIds.size() > 2) s->left.push_back(leaver);
        if (active <= 2) {
            // The leaver is excluded by id as well, because a two-player game does not add them to
            // left.
            for (const auto& id : s->turn.playerIds)
                if (id != leaver && !s->hasLeft(id)) s->turn.winnerPlayerId = id;
            s->turn.isDraw = false;
            s->turn.isComplete = true;
            s->flipped.clear();
            return writeState(*s);
        }
        // The face-up card belongs to the player on turn; when someone else leaves, flipped and
        // the turn stay as they are.
        if (s->turn.playerIds[static_cast<std::size_t>(s->turn.turnIndex)] == leaver) {
            s->flipped.clear();
            s->turn.turnIndex = nextActiveSeat(*s);
        }
        return writeState(*s);
    }
};

}  // namespace

const RuleSet& memoryMatchRuleSet() {
    static const MemoryMatchRules rules;
    return rules;
}

}  // namespace quorvy::online
