// Ludo online: move reading, refusals in their order, seeded rolls, the third six, captures of
// stacks, safe squares, extra turns, finishing places and scores, the seed's redaction, leaving.
#include "online/rules/seeded_chance.h"
#include "online/rules/tests/online_rules_test_support.h"

#include <gtest/gtest.h>

namespace quorvy::online {
namespace {

using testing::rulesOf;
using testing::startGame;

// Checks the ludo rules through calls that take a JSON state and a move and hand back a new state.
// Tests that need a mid-game position describe it in a LudoSetup, have stateOf turn it into a
// state, run one or more rules calls and compare fields of the result. A turn takes two moves: a
// roll stores a die in the state, and a token move spends it. Dice follow from the seed and the
// roll cursor, so each expected roll is fixed in advance. The tests share only constants, so they
// can run in any order.
const RuleSet& ludo() { return rulesOf("ludo"); }
const Json kRoll = Json{{"kind", "roll"}};
// No range check here, so the parsing test can use it to build the refused indices 4 and -1.
Json token(int i) { return Json{{"kind", "move"}, {"tokenIndex", i}}; }

// A state in the middle of a game. Dice of the seeds used here (from the golden vectors):
// "seed" 3,4,1,5,…; "" 6,5,2,…; "a" 5,6,6,1,…
struct LudoSetup {
    // Arguments are positional, and the defaults let a case stop at the last value it cares about.
    // `{{{5, -1, -1, -1}, kYard}, 0, 3}` is two seats, seat 0 to move, a 3 already rolled. The
    // constructor must stay non-explicit, because stateOf is called with bare braces.
    LudoSetup(std::vector<std::vector<int>> tokens_, int turnIndex_ = 0, std::optional<int> die_ = std::nullopt,
              std::string seed_ = "seed", int rollCursor_ = 0, int consecutiveSixes_ = 0,
              std::vector<std::string> finishedOrder_ = {})
        : tokens(std::move(tokens_)), turnIndex(turnIndex_), die(die_), seed(std::move(seed_)), rollCursor(rollCursor_),
          consecutiveSixes(consecutiveSixes_), finishedOrder(std::move(finishedOrder_)) {}
    // One inner list per seat; its length also sets how many players stateOf creates. Values are
    // progress along the seat's own path: -1 is the yard, 0 the start square and 56 home.
    std::vector<std::vector<int>> tokens;
    int turnIndex;
    std::optional<int> die;
    std::string seed;
    int rollCursor;
    int consecutiveSixes;
    std::vector<std::string> finishedOrder;
};

// Starts a real game and then overwrites the fields a case controls, so the remaining fields keep
// the values the rules gave them. Nothing checks the position for consistency: a seat with all
// tokens on 56 counts as finished in a case only if finishedOrder is filled in as well.
Json stateOf(const LudoSetup& s) {
    Json j = startGame("ludo", [&] {
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < s.tokens.size(); ++i) ids.push_back("p" + std::to_string(i));
        return ids;
    }(), "classic", s.seed);
    for (std::size_t i = 0; i < s.tokens.size(); ++i) j["players"][i]["tokens"] = s.tokens[i];
    j["turnIndex"] = s.turnIndex;
    // Null means that no die is in hand and the player must roll; a number means that a token must
    // be moved.
    j["die"] = s.die ? Json(*s.die) : Json(nullptr);
    j["rollCursor"] = s.rollCursor;
    j["consecutiveSixes"] = s.consecutiveSixes;
    j["finishedOrder"] = s.finishedOrder;
    return j;
}

const std::vector<int> kYard = {-1, -1, -1, -1};

TEST(LudoOnline, ParseMoveReadsRollsAndTokenMoves) {
    // The right side is the normalised move, or nullopt for input that must be refused. A stray
    // tokenIndex on a roll is dropped, and 2.0 is accepted as token 2 while 1.5 is refused.
    const std::vector<std::pair<Json, std::optional<Json>>> cases = {
        {kRoll, kRoll},
        {Json{{"kind", "roll"}, {"tokenIndex", 9}}, kRoll},
        {token(0), token(0)},
        {token(3), token(3)},
        {Json{{"kind", "move"}, {"tokenIndex", 2.0}}, token(2)},
        {token(4), std::nullopt},
        {token(-1), std::nullopt},
        {Json{{"kind", "move"}}, std::nullopt},
        {Json{{"kind", "move"}, {"tokenIndex", 1.5}}, std::nullopt},
        {Json{{"kind", "jump"}}, std::nullopt},
        {Json{{"kind", 1}}, std::nullopt},
        {Json{{"tokenIndex", 1}}, std::nullopt},
        {Json::array({"roll"}), std::nullopt},
        {Json("roll"), std::nullopt},
    };
    for (const auto& [raw, parsed] : cases) {
        SCOPED_TRACE(raw.dump());
        EXPECT_EQ(ludo().parseMove(raw), parsed);
    }
}

TEST(LudoOnline, TheFirstStateHasEveryTokenInTheYard) {
    const Json s = startGame("ludo", {"a", "b", "c"}, "classic", "seed");
    ASSERT_EQ(s["players"].size(), 3u);
    // Compares the whole object, so adding a field to a player entry also breaks this line.
    EXPECT_EQ(s["players"][2], (Json{{"playerId", "c"}, {"tokens", kYard}}));
    EXPECT_TRUE(s["die"].is_null());
    EXPECT_EQ(s["rollCursor"], 0);
    EXPECT_EQ(s["consecutiveSixes"], 0);
    EXPECT_EQ(s["lastCaptured"], false);
    EXPECT_EQ(s["finishedOrder"], Json::array());
    EXPECT_EQ(s["seed"], "seed");
}

TEST(LudoOnline, RefusalsComeInTheirOrder) {
    // Same position as the next state except for the 3 in hand, which is what separates "already
    // rolled" from "roll first".
    const Json rolled = stateOf({{{5, -1, -1, -1}, kYard}, 0, 3});
    const Json fresh = stateOf({{{5, -1, -1, -1}, kYard}});
    // With two seats, one resignation ends the game, even though p1 resigns on p0's turn.
    const Json done = ludo().resign(fresh, "p1");
    struct Case {
        std::string name;
        Json state;
        std::string player;
        Json move;
        std::string reason;
    };
    // Some rows break two rules at once to pin which is reported. In "out of turn first", p1 also
    // names a yard token with a 3 in hand, yet the turn is the reason given.
    const std::vector<Case> cases = {
        {"roll", fresh, "p0", kRoll, ""},
        {"roll out of turn", fresh, "p1", kRoll, "It is not your turn."},
        {"roll twice", rolled, "p0", kRoll, "You have already rolled — move a token."},
        {"move before rolling", fresh, "p0", token(0), "Roll the die before moving."},
        {"yard token without a six", rolled, "p0", token(1), "That token cannot make this move."},
        {"token on the track", rolled, "p0", token(0), ""},
        {"out of turn first", rolled, "p1", token(1), "It is not your turn."},
        {"finished first", done, "p1", kRoll, "This game has already finished."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Validation v = ludo().validateMove(c.state, c.player, c.move);
        // An empty reason in a row stands for an accepted move, so one field drives both checks.
        EXPECT_EQ(v.ok, c.reason.empty());
        EXPECT_EQ(v.reason, c.reason);
    }
}

TEST(LudoOnline, RollsFollowTheSeedAndCursor) {
    // Two devices given the same seed and cursor roll the same die.
    for (int cursor = 0; cursor < 6; ++cursor) {
        // Tokens on progress 0 can use any die from 1 to 6, so the roll stays in the state to be
        // read. With every token in the yard, a roll other than 6 would pass the turn and clear
        // the die.
        const Json s = stateOf({{{0, 0, 0, 0}, kYard}, 0, std::nullopt, "quorvy-42", cursor});
        const Json after = ludo().applyMove(s, "p0", kRoll, 0);
        EXPECT_EQ(after["die"], seededDie("quorvy-42", static_cast<std::uint32_t>(cursor))) << cursor;
        EXPECT_EQ(after["rollCursor"], cursor + 1);
    }
    const Json first = ludo().applyMove(stateOf({{{0, 0, 0, 0}, kYard}, 0, std::nullopt, "quorvy-42"}), "p0", kRoll, 0);
    // The loop compares the rules with seededDie itself and would still pass if that function
    // changed its results; this fixed number would not.
    EXPECT_EQ(first["die"], 5);  // golden: the first die of "quorvy-42"
}

TEST(LudoOnline, RollsThatCannotBePlayedPassTheTurn) {
    struct Case {
        std::string name;
        LudoSetup setup;
        int turnAfter;
        std::optional<int> dieAfter;
        int sixesAfter;
    };
    // Traces for seed "a", whose dice run 5, 6, 6: cursor 1 gives a 6. With one six already
    // counted, the count becomes 2 and the die stays for a token move. With two counted, the same
    // 6 ends the turn and resets the count to 0, although the token on 0 could have moved.
    const std::vector<Case> cases = {
        {"a 3 with every token in the yard", {{kYard, kYard}, 0, std::nullopt, "seed"}, 1, std::nullopt, 0},
        {"a 6 brings a token out", {{kYard, kYard}, 0, std::nullopt, ""}, 0, 6, 1},
        {"a second six in a row", {{{0, -1, -1, -1}, kYard}, 0, std::nullopt, "a", 1, 1}, 0, 6, 2},
        {"the third six loses the turn", {{{0, -1, -1, -1}, kYard}, 0, std::nullopt, "a", 1, 2}, 1, std::nullopt, 0},
        // 53 + 6 overshoots home and the others are home: nothing can move.
        {"a 6 without a legal move", {{{56, 56, 56, 53}, kYard}, 0, std::nullopt, ""}, 1, std::nullopt, 0},
        // Seat 1 is finished, so the turn goes on to seat 2.
        {"finished seats are skipped", {{kYard, {56, 56, 56, 56}, kYard}, 0, std::nullopt, "seed", 0, 0, {"p1"}}, 2, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json s = ludo().applyMove(stateOf(c.setup), "p0", kRoll, 0);
        EXPECT_EQ(s["turnIndex"], c.turnAfter);
        EXPECT_EQ(s["die"], c.dieAfter ? Json(*c.dieAfter) : Json(nullptr));
        EXPECT_EQ(s["consecutiveSixes"], c.sixesAfter);
        // The cursor moves on even when the roll is lost or unplayable; otherwise the next player
        // would get the same die again.
        EXPECT_EQ(s["rollCursor"], c.setup.rollCursor + 1);
        EXPECT_EQ(s["lastCaptured"], false);
    }
}

TEST(LudoOnline, TokenMovesCaptureExtraTurnsAndPasses) {
    struct Case {
        std::string name;
        LudoSetup setup;
        int tokenIndex;
        std::vector<std::vector<int>> tokensAfter;
        int turnAfter;
        bool captured;
        int sixesAfter;
    };
    // The die is set by hand, so these cases test the token move alone. A seat 1 square is (13 +
    // progress) mod 52: 44 gives 57, so square 5, where 2 + 3 lands. A 6 puts a yard token on 0,
    // not on 6, and the turn is kept after a 6, a capture or reaching home.
    const std::vector<Case> cases = {
        {"a plain move passes the turn", {{{5, -1, -1, -1}, kYard}, 0, 3}, 0, {{8, -1, -1, -1}, kYard}, 1, false, 0},
        {"a 6 out of the yard plays again", {{{-1, -1, -1, -1}, kYard}, 0, 6, "seed", 0, 1}, 2, {{-1, -1, 0, -1}, kYard}, 0, false, 1},
        // Seat 1 starts on square 13: progress 44 is square 5, where both its tokens stand.
        {"a stack of two is captured", {{{2, -1, -1, -1}, {44, 44, -1, 10}}, 0, 3}, 0, {{5, -1, -1, -1}, {-1, -1, -1, 10}}, 0, true, 0},
        // Square 8 is safe: progress 47 of seat 1 stays.
        {"nothing is captured on a safe square", {{{5, -1, -1, -1}, {47, -1, -1, -1}}, 0, 3}, 0, {{8, -1, -1, -1}, {47, -1, -1, -1}}, 1, false, 0},
        {"reaching home plays again", {{{52, 10, -1, -1}, kYard}, 0, 4}, 0, {{56, 10, -1, -1}, kYard}, 0, false, 0},
        {"home column squares are never shared", {{{50, -1, -1, -1}, {37, -1, -1, -1}}, 0, 2}, 0, {{52, -1, -1, -1}, {37, -1, -1, -1}}, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json s = ludo().applyMove(stateOf(c.setup), "p0", token(c.tokenIndex), 0);
        for (std::size_t seat = 0; seat < c.tokensAfter.size(); ++seat) EXPECT_EQ(s["players"][seat]["tokens"], Json(c.tokensAfter[seat]));
        EXPECT_EQ(s["turnIndex"], c.turnAfter);
        EXPECT_EQ(s["lastCaptured"], c.captured);
        // The token move itself adds no six: the row that starts with a count of 1 and a 6 in hand
        // still has 1 afterwards, ready for the next roll.
        EXPECT_EQ(s["consecutiveSixes"], c.sixesAfter);
        // The die is spent even when the same player goes on, so an extra turn begins with a new
        // roll.
        EXPECT_TRUE(s["die"].is_null());
        EXPECT_FALSE(s["isComplete"].get<bool>());
    }
}

TEST(LudoOnline, FinishingPlacesAndScoresWithThreePlayers) {
    // p0 finished first; p1 brings its last token home; p2 has two tokens home and is left alone.
    const Json s = ludo().applyMove(
        stateOf({{{56, 56, 56, 56}, {56, 56, 56, 55}, {56, 56, 3, -1}}, 1, 1, "seed", 7, 0, {"p0"}}), "p1", token(3), 0);
    // 55 + 1 = 56 finishes p1 and leaves one unfinished player, which is enough to end the game.
    EXPECT_TRUE(s["isComplete"].get<bool>());
    EXPECT_EQ(s["finishedOrder"], Json({"p0", "p1"}));
    // The winner is the first to finish, not the player whose move ended the game.
    EXPECT_EQ(s["winnerPlayerId"], "p0");
    EXPECT_FALSE(s["isDraw"].get<bool>());
    EXPECT_TRUE(s["die"].is_null());
    EXPECT_EQ(ludo().currentPlayerId(s), std::nullopt);
    // Finishers score by place, 30 and then 20; p2 gets 2 for its two tokens on 56, with nothing
    // for those on 3 and -1.
    EXPECT_EQ(ludo().outcome(s).scores, (std::map<std::string, int>{{"p0", 30}, {"p1", 20}, {"p2", 2}}));
}

TEST(LudoOnline, AFinishedPlayerWithOthersStillPlayingPassesTheTurn) {
    // p0's last token comes home (an extra turn is earned but p0 has nothing left to move).
    const Json s = ludo().applyMove(stateOf({{{56, 56, 56, 54}, kYard, kYard}, 0, 2}), "p0", token(3), 0);
    EXPECT_FALSE(s["isComplete"].get<bool>());
    EXPECT_EQ(s["finishedOrder"], Json({"p0"}));
    EXPECT_EQ(s["turnIndex"], 1);
    // Scores can be read before the game ends, and a finisher's place already counts.
    EXPECT_EQ(ludo().outcome(s).scores.at("p0"), 30);
    EXPECT_EQ(ludo().outcome(s).scores.at("p1"), 0);
}

TEST(LudoOnline, TheSeedNeverLeavesTheServer) {
    const Json s = startGame("ludo", {"a", "b"}, "classic", "secret-seed");
    const Json seen = ludo().redactFor(s);
    EXPECT_FALSE(seen.contains("seed"));
    // Searching the text also catches a seed copied into some other field, which the key check
    // above would miss.
    EXPECT_EQ(seen.dump().find("secret-seed"), std::string::npos);
    Json withoutSeed = s;
    withoutSeed.erase("seed");
    EXPECT_EQ(seen, withoutSeed);
    // The players' copy still reads: whose turn it is, and a move check; a roll cannot be previewed.
    EXPECT_EQ(ludo().currentPlayerId(seen), "a");
    EXPECT_TRUE(ludo().validateMove(seen, "a", kRoll).ok);
    // Without a seed there is no die to draw, so the roll returns the state as it was instead of
    // inventing a result.
    EXPECT_EQ(ludo().applyMove(seen, "a", kRoll, 0), seen);
    // A finished state is redacted too.
    const Json over = ludo().resign(s, "a");
    EXPECT_FALSE(ludo().redactFor(over).contains("seed"));
}

TEST(LudoOnline, LeavingAGameOfThree) {
    // The 3 is placed by hand and the cursor stays at 0, so the first real roll below still takes
    // the seed's first die.
    Json s = stateOf({{{5, -1, -1, -1}, {10, -1, -1, -1}, {20, -1, -1, -1}}, 0, 3});
    s = ludo().resign(s, "p0");  // the player to move, with a die in hand
    EXPECT_FALSE(s["isComplete"].get<bool>());
    EXPECT_EQ(s["leftPlayerIds"], Json({"p0"}));
    // The leaver's die must go too, or p1 would inherit a 3 it did not roll.
    EXPECT_TRUE(s["die"].is_null());
    EXPECT_EQ(ludo().currentPlayerId(s), "p1");
    // p1 rolls a 3 ("seed" cursor 0) and moves; the turn goes to p2 and then skips p0.
    s = ludo().applyMove(s, "p1", kRoll, 0);
    // Progress goes from 10 to 13 with no extra turn, so play passes to p2.
    s = ludo().applyMove(s, "p1", token(0), 0);
    EXPECT_EQ(ludo().currentPlayerId(s), "p2");
    s = ludo().applyMove(s, "p2", kRoll, 0);  // a 4
    s = ludo().applyMove(s, "p2", token(0), 0);
    EXPECT_EQ(ludo().currentPlayerId(s), "p1");
    // p2 leaves on p1's turn; with one player remaining, the game ends in that player's favour.
    s = ludo().resign(s, "p2");
    EXPECT_TRUE(s["isComplete"].get<bool>());
    EXPECT_EQ(s["winnerPlayerId"], "p1");
}

}  // namespace
}  // namespace quorvy::online
