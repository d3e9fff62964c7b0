// Garbage in, rejection out: random and malformed JSON fed to every rule set's parseMove and
// validateMove never crashes and is never accepted; damaged states are refused, not misread.
// Random whole games check the properties every rule set promises: applyMove leaves its input
// unchanged, an accepted move changes the state, and a finished game has nobody to move.
#include "games/board/chess/chess_rules.h"
#include "online/rules/tests/online_rules_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace quorvy::online {
namespace {

using testing::startGame;

// Field names the rule sets read, so random objects often look nearly right.
const std::vector<std::string> kKeys = {"index", "column", "cardId", "kind", "tokenIndex", "from", "to", "promotion",
                                        "roll", "move", "board", "x"};

Json garbage(std::mt19937& rng, int depth) {
    std::uniform_int_distribution<int> pick(0, depth > 0 ? 11 : 8);
    switch (pick(rng)) {
    case 0: return nullptr;
    case 1: return std::uniform_int_distribution<int>(0, 1)(rng) == 1;
    case 2: return std::uniform_int_distribution<int>(-3, 70)(rng);
    case 3: return std::uniform_int_distribution<std::int64_t>(std::numeric_limits<std::int64_t>::min(),
                                                                 std::numeric_limits<std::int64_t>::max())(rng);
    case 4: return std::numeric_limits<std::uint64_t>::max() - std::uniform_int_distribution<std::uint64_t>(0, 5)(rng);
    case 5: return std::uniform_real_distribution<double>(-5, 70)(rng);
    case 6: {
        const double odd[] = {std::nan(""), std::numeric_limits<double>::infinity(), -0.0, 1e300, 3.0, 0.5};
        return odd[std::uniform_int_distribution<int>(0, 5)(rng)];
    }
    case 7: {
        const char* texts[] = {"", "roll", "move", "q", "n", "k", "3", "\xff\xfe", "\xe2\x80"};
        return texts[std::uniform_int_distribution<int>(0, 8)(rng)];
    }
    case 8: return Json::object();
    case 9: {
        Json a = Json::array();
        for (int i = std::uniform_int_distribution<int>(0, 3)(rng); i > 0; --i) a.push_back(garbage(rng, depth - 1));
        return a;
    }
    default: {
        Json o = Json::object();
        for (int i = std::uniform_int_distribution<int>(0, 4)(rng); i > 0; --i)
            o[kKeys[std::uniform_int_distribution<std::size_t>(0, kKeys.size() - 1)(rng)]] = garbage(rng, depth - 1);
        return o;
    }
    }
}

std::vector<std::string> playersFor(const RuleSet& r) {
    std::vector<std::string> ids;
    for (int i = 0; i < r.maxPlayers(); ++i) ids.push_back("p" + std::to_string(i));
    return ids;
}

TEST(OnlineFuzz, GarbageMovesAreRejectedWithoutACrash) {
    std::mt19937 rng(20270102);
    int accepted = 0;
    for (const RuleSet* r : ruleSets()) {
        SCOPED_TRACE(std::string(r->gameId()));
        const Json state = startGame(r->gameId(), playersFor(*r));
        const std::string mover = *r->currentPlayerId(state);
        for (int i = 0; i < 3000; ++i) {
            const Json raw = garbage(rng, 3);
            const auto parsed = r->parseMove(raw);
            const Validation v = r->validateMove(state, mover, raw);
            if (!parsed) {
                EXPECT_FALSE(v.ok) << raw.dump();
                EXPECT_FALSE(v.reason.empty());
                EXPECT_EQ(r->applyMove(state, mover, raw, 0), state) << raw.dump();
            } else {
                // A move that reads is a plain object with only the game's own fields.
                EXPECT_TRUE(parsed->is_object());
                EXPECT_EQ(r->parseMove(*parsed), parsed) << raw.dump();
                accepted += v.ok ? 1 : 0;
            }
        }
    }
    EXPECT_GT(accepted, 0) << "the generator should also hit some real moves";
}

TEST(OnlineFuzz, MalformedJsonTextNeverReachesTheRules) {
    // What the server reads off the wire: texts that do not parse are discarded before the rule
    // sets, and the ones that do parse are refused like any other garbage.
    const std::vector<std::string> texts = {"", "{", "[1,2", "{\"index\":}", "nul", "{\"index\":4}", "{\"cardId\":1e400}",
                                            "{\"from\":52,\"to\":36,\"promotion\":\"q\"}", "\"roll\"", "[]"};
    for (const RuleSet* r : ruleSets()) {
        const Json state = startGame(r->gameId(), playersFor(*r));
        for (const std::string& t : texts) {
            const Json raw = Json::parse(t, nullptr, false);
            if (raw.is_discarded()) continue;
            const Validation v = r->validateMove(state, "p0", raw);
            if (!r->parseMove(raw)) {
                EXPECT_FALSE(v.ok) << r->gameId() << " " << t;
            }
        }
    }
}

TEST(OnlineFuzz, DamagedStatesAreRefusedNotMisread) {
    std::mt19937 rng(7);
    for (const RuleSet* r : ruleSets()) {
        SCOPED_TRACE(std::string(r->gameId()));
        const Json state = startGame(r->gameId(), playersFor(*r));
        std::vector<std::string> fields;
        for (const auto& [key, value] : state.items()) fields.push_back(key);
        for (int i = 0; i < 1500; ++i) {
            Json damaged = state;
            const std::string& field = fields[std::uniform_int_distribution<std::size_t>(0, fields.size() - 1)(rng)];
            if (i % 5 == 0) damaged.erase(field);
            else damaged[field] = garbage(rng, 2);
            // None of these may crash; a state that cannot be read gives nobody the turn.
            const Validation v = r->validateMove(damaged, "p0", Json{{"index", 0}});
            const Json applied = r->applyMove(damaged, "p0", Json{{"kind", "roll"}}, 0);
            (void)r->outcome(damaged);
            (void)r->redactFor(damaged);
            (void)r->claimExpiry(damaged, 1'000'000);
            (void)r->resign(damaged, "p0");
            if (v.reason == kStateUnreadable) {
                EXPECT_EQ(r->currentPlayerId(damaged), std::nullopt);
                const auto text = [](const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); };
                EXPECT_EQ(text(applied), text(damaged));  // compared as text: NaN is never equal to itself
            }
        }
        EXPECT_EQ(r->validateMove(Json::array(), "p0", Json::object()).reason, kStateUnreadable);
        EXPECT_EQ(r->validateMove(Json(nullptr), "p0", Json::object()).reason, kStateUnreadable);
    }
}

// The legal chess moves of a state, read with the kernel, as move records.
std::vector<Json> chessCandidates(const Json& s) {
    namespace ch = quorvy::chess;
    ch::Position pos;
    for (int sq = 0; sq < 64; ++sq) {
        const Json& c = s["board"][sq];
        if (c.is_null()) continue;
        pos.setPiece(sq, ch::Piece(c["color"] == "w" ? ch::Color::White : ch::Color::Black,
                                   *ch::typeFromLetter(c["type"].get<std::string>()[0])));
    }
    pos.setSideToMove(s["turn"] == "w" ? ch::Color::White : ch::Color::Black);
    std::uint8_t rights = 0;
    if (s["castling"]["wk"].get<bool>()) rights |= ch::WhiteKingSide;
    if (s["castling"]["wq"].get<bool>()) rights |= ch::WhiteQueenSide;
    if (s["castling"]["bk"].get<bool>()) rights |= ch::BlackKingSide;
    if (s["castling"]["bq"].get<bool>()) rights |= ch::BlackQueenSide;
    pos.setCastlingRights(rights);
    if (!s["epTarget"].is_null()) pos.setEpSquare(s["epTarget"].get<int>());
    std::vector<Json> out;
    for (const ch::Move m : ch::legalMoves(pos)) {
        Json j{{"from", m.from()}, {"to", m.to()}};
        if (m.isPromotion()) j["promotion"] = std::string(1, ch::typeLetter(m.promotion()));
        out.push_back(j);
    }
    return out;
}

std::vector<Json> candidates(const RuleSet& r, const Json& s) {
    std::vector<Json> out;
    const std::string id(r.gameId());
    if (id == "tic-tac-toe") for (int i = 0; i < 9; ++i) out.push_back({{"index", i}});
    if (id == "connect-four") for (int c = 0; c < 7; ++c) out.push_back({{"column", c}});
    if (id == "memory-match") {
        // Cards still in play; validateMove below refuses the one already face up.
        for (std::size_t c = 0; c < s["cards"].size(); ++c)
            if (!s["cards"][c]["matched"].get<bool>()) out.push_back({{"cardId", c}});
    }
    if (id == "ludo") {
        out.push_back({{"kind", "roll"}});
        for (int t = 0; t < 4; ++t) out.push_back({{"kind", "move"}, {"tokenIndex", t}});
    }
    if (id == "chess") out = chessCandidates(s);
    return out;
}

TEST(OnlineProperties, RandomGamesKeepEveryPromise) {
    std::mt19937 rng(4242);
    for (const RuleSet* r : ruleSets()) {
        SCOPED_TRACE(std::string(r->gameId()));
        int finished = 0;
        // Chess games are long and each check reads the whole board, so fewer of them.
        const int games = r->gameId() == "chess" ? 4 : 12;
        for (int game = 0; game < games; ++game) {
            const int players = std::uniform_int_distribution<int>(r->minPlayers(), r->maxPlayers())(rng);
            std::vector<std::string> ids;
            for (int i = 0; i < players; ++i) ids.push_back("p" + std::to_string(i));
            // Memory Match on its 4 × 4 boards only: random flips take far too long to clear more.
            const std::size_t variants = r->gameId() == "memory-match" ? 5 : r->variants().size();
            Json s = *r->createInitialState(ids, r->variants()[static_cast<std::size_t>(game) % variants],
                                            "game-" + std::to_string(game));
            for (int ply = 0; ply < 600 && !r->isComplete(s); ++ply) {
                const auto mover = r->currentPlayerId(s);
                ASSERT_TRUE(mover);
                std::vector<Json> legal;
                for (const Json& m : candidates(*r, s))
                    if (r->validateMove(s, *mover, m).ok) legal.push_back(m);
                ASSERT_FALSE(legal.empty()) << "the player to move always has a move: " << s.dump();
                const Json move = legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(rng)];
                // Everyone else is refused with "It is not your turn."
                for (const auto& other : ids) {
                    if (other != *mover) {
                        ASSERT_EQ(r->validateMove(s, other, move).reason, kNotYourTurn);
                    }
                }
                const Json before = s;
                const Json next = r->applyMove(s, *mover, move, 1000 * ply);
                ASSERT_EQ(s, before) << "applyMove changed its input";
                ASSERT_NE(next, s) << "an accepted move changed nothing: " << move.dump();
                s = next;
            }
            if (r->isComplete(s)) {
                ++finished;
                EXPECT_EQ(r->currentPlayerId(s), std::nullopt);
                const Outcome o = r->outcome(s);
                EXPECT_EQ(o.scores.size(), ids.size());
                EXPECT_FALSE(o.isDraw && o.winnerPlayerId);
                for (const Json& m : candidates(*r, s)) EXPECT_EQ(r->validateMove(s, "p0", m).reason, kGameFinished);
            }
        }
        EXPECT_GT(finished, 0);
    }
}

}  // namespace
}  // namespace quorvy::online
