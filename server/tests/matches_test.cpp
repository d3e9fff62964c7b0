// Challenges and live matches against the whole server on loopback: accounts meet in a room,
// challenge each other over REST and play over WebSockets. A whole match of every online game,
// the acceptance race, refused moves (stale, out of turn, by a non-player, from another room,
// after the end), resignation, leaving a game of three, rematch, a chess flag that falls while its
// player is away, and the redaction of every message.

#include "server/app/application.h"
#include "server/core/worker_pool.h"
#include "server/http/http_server.h"
#include "server/matches/match_service.h"
#include "server/tests/test_database.h"
#include "server/tests/test_support.h"
#include "server/tests/ws_client.h"

#include "online/rules/online_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <thread>

namespace quorvy::server::testing {
namespace {

using nlohmann::json;

/// A member with a live socket.
struct Player {
    std::string name;
    // Sent as a Bearer header by call() and in the first message of the socket by connect().
    std::string token;
    // Filled by connect() from the answer to the socket's auth message, so it is empty until the
    // player has connected. Turns, seats and winners are compared with this id.
    std::string memberId;
    // Tests reset it to play a lost connection and call connect() to come back. Being a
    // unique_ptr, it makes Player movable but not copyable.
    std::unique_ptr<WsClient> socket;
    // Filled by expect() alone, which also keeps the messages it passes over, so the redaction
    // checks can go through them afterwards.
    std::vector<json> seen;  ///< every message read
};

/// Checks that a state shows nothing hidden: Memory Match symbols only for matched, face-up or
/// just-mismatched cards; never a Ludo seed. Returns the first problem, or "".
std::string hiddenPart(const std::string& gameId, const json& state)
{
    // A state that is null or missing shows nothing, so it passes.
    if (!state.is_object()) return "";
    if (state.contains("seed")) return "a seed";
    if (gameId != "memory-match" || !state.contains("cards")) return "";
    std::set<int> shown;
    // Either list may be absent or null. Both hold ids of cards whose symbols the players are
    // allowed to see at the moment.
    for (const char* key : {"flipped", "lastMismatch"}) {
        if (state.contains(key) && state[key].is_array())
            for (const auto& id : state[key]) shown.insert(id.get<int>());
    }
    for (const auto& card : state["cards"]) {
        // A null symbol is how a face-down card is sent.
        if (card["symbol"].is_null()) continue;
        // With flipped = [3], card 3 may carry its symbol, while card 5 with a symbol and not
        // matched is reported as "the symbol of face-down card 5".
        if (card["matched"] == true || shown.count(card["id"].get<int>())) continue;
        return "the symbol of face-down card " + card["id"].dump();
    }
    return "";
}

/// Every state anywhere in a message (payload.state, and none hidden in other fields).
void expectRedacted(const std::string& gameId, const json& message)
{
    // Searching the serialized text finds a "seed" key at any depth, also outside payload.state
    // where hiddenPart() would not look.
    const std::string text = message.dump();
    EXPECT_EQ(text.find("\"seed\""), std::string::npos) << text.substr(0, 300);
    if (message.contains("payload") && message["payload"].contains("state")) {
        EXPECT_EQ(hiddenPart(gameId, message["payload"]["state"]), "") << message["action"];
    }
}

// Runs a complete server for each test. REST requests go straight into the application through
// call(), while sockets go over loopback through the HttpServer; both reach the same Application,
// so what one does can be seen through the other. Clock and match timers are manual: a deadline
// passes when the test advances the clock, and its timer fires when the test calls runDue().
class MatchesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Config config;
        config.dataDir = dir.path();
        // The database must be ready before the Application is built on this configuration. The
        // same configuration is kept in appConfig so that a second server can open the same
        // storage.
        useFreshDatabase(config);
        ApplicationParts parts;
        // The application gets pointers to the fixture's clock and timers, not copies, so
        // advancing them in a test acts on the running server.
        parts.clock = &clock;
        // Every player registers with a password, and the cheapest hashing keeps tests with
        // several players quick.
        parts.passwordCost = PasswordCost::minimum();
        parts.matchTimers = &timers;
        // The application takes ownership of the mail sender, so a plain pointer is kept for
        // reading the mails. It is valid only as long as the application holds the sender.
        auto catcher = std::make_unique<MailCatcher>();
        mail = catcher.get();
        parts.mailSender = std::move(catcher);
        app = std::make_unique<Application>(config, std::move(parts));
        appConfig = config;
        HttpServerOptions options;
        options.host = "127.0.0.1";
        // Port 0 lets the system choose a free port, which start() returns; tests running side by
        // side do not collide.
        options.port = 0;
        options.realtimeMessagesPerSecond = 10000;  // whole games are played as fast as the loopback goes
        options.realtimeMessageBurst = 10000;
        server = std::make_unique<HttpServer>(options, [this](const HttpRequest& r) { return app->handle(r); },
                                              app->realtime(), pool);
        port = server->start();
    }
    void TearDown() override
    {
        // The server goes first because its handler and its sockets call into the pool and the
        // application. Shutting the application down earlier would leave requests running against
        // it.
        server->stop(std::chrono::seconds(2));
        pool.shutdown();
        app->shutdown(std::chrono::seconds(1));
    }

    // Answers with the status and the parsed body. It hands the request to the application
    // directly, with no HTTP connection in between.
    std::pair<int, json> call(const std::string& method, const std::string& path, const json& body = nullptr,
                              const std::string& token = "")
    {
        HttpRequest request;
        request.method = method;
        request.target = path;
        request.clientAddress = "10.0.0." + std::to_string(++caller % 200 + 1);
        // A null body sends nothing at all, while json::object() sends "{}".
        if (!body.is_null()) request.body = body.dump();
        if (!token.empty()) request.headers.emplace_back("authorization", "Bearer " + token);
        const HttpResponse response = app->handle(request);
        // An empty answer, such as that of a 204, becomes JSON null. Text that is not JSON gives a
        // discarded value, as the last argument turns exceptions off.
        return {response.status, json::parse(response.body.empty() ? "null" : response.body, nullptr, false)};
    }
    std::string account(const std::string& name)
    {
        std::string email = name + "@example.com";
        // tolower() is undefined for negative values, so the characters are passed as unsigned
        // char.
        std::transform(email.begin(), email.end(), email.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        EXPECT_EQ(call("POST", "/auth/register", {{"displayName", name}, {"email", email}, {"password", "password1"},
                                                  {"avatarKey", "fox"}}).first, 201);
        const auto message = mail->take(email);
        // Without a mail the code is empty, so verification fails and the status check below
        // reports it; nothing is dereferenced.
        const auto [status, session] =
            call("POST", "/auth/verify-email", {{"email", email}, {"code", message ? codeInMail(message->body) : ""}});
        EXPECT_EQ(status, 200) << session.dump();
        return session.value("accessToken", "");
    }
    /// A room made by the first name and joined by the others, each with a socket.
    std::string room(std::vector<Player*> players, const std::string& name = "Family night")
    {
        const auto [status, created] = call("POST", "/rooms", {{"name", name}}, players[0]->token);
        EXPECT_EQ(status, 201) << created.dump();
        const std::string roomId = created.value("id", "");
        // Starts at 1 because the first player made the room and is already a member.
        for (std::size_t i = 1; i < players.size(); ++i) {
            EXPECT_EQ(call("POST", "/rooms/code/" + created.value("code", "") + "/join", json::object(), players[i]->token).first, 200);
        }
        // Sockets are opened only after everyone has joined, so each first roomState comes from a
        // room with its full membership.
        for (Player* p : players) connect(*p, roomId);
        return roomId;
    }
    /// Another server on this one's storage, as a second instance or a restart would be.
    std::unique_ptr<Application> anotherServer(MatchTimers& matchTimers)
    {
        // Shares the clock and the storage but takes its timers from the caller, who must keep
        // them alive longer than the returned application. It has no HttpServer; a test that needs
        // sockets sets one up.
        ApplicationParts parts;
        parts.clock = &clock;
        parts.passwordCost = PasswordCost::minimum();
        parts.matchTimers = &matchTimers;
        parts.mailSender = std::make_unique<MailCatcher>();
        return std::make_unique<Application>(appConfig, std::move(parts));
    }
    // Opens, authenticates and reads the two messages every connection begins with. A port of 0
    // means the fixture's own server. A failed ASSERT leaves only this function, so the test
    // itself runs on.
    void connect(Player& p, const std::string& roomId, unsigned short to = 0)
    {
        p.socket = std::make_unique<WsClient>();
        ASSERT_TRUE(p.socket->open(to ? to : port, "/realtime?roomId=" + roomId));
        ASSERT_TRUE(p.socket->auth(p.token, roomId));
        const auto result = p.socket->read();
        ASSERT_TRUE(result && (*result)["payload"]["ok"] == true) << (result ? result->dump() : "closed");
        p.memberId = (*result)["payload"]["memberId"];
        // Taking the first roomState off the socket here means that one a test waits for later is
        // a new one, such as the answer to requestResync.
        ASSERT_TRUE(p.socket->readAction("roomState").has_value());
    }
    // Makes the account only; the member id and the socket come with connect().
    Player newPlayer(const std::string& name)
    {
        Player p;
        p.name = name;
        p.token = account(name);
        return p;
    }
    /// Reads the player's messages until one of that action (for that session when given).
    json expect(Player& p, const std::string& action, const std::string& sessionId = "")
    {
        // Messages passed over are gone from the socket, so a test must wait for actions in the
        // order in which the server sends them. The loop ends without a match when read() returns
        // nothing.
        while (auto m = p.socket->read()) {
            p.seen.push_back(*m);
            if ((*m)["action"] != action) continue;
            // Some messages carry the session id directly in the payload; sessionStarted has it
            // inside the session object. Either place counts as a match.
            if (!sessionId.empty() && (*m)["payload"].value("sessionId", "") != sessionId &&
                !((*m)["payload"].contains("session") && (*m)["payload"]["session"]["sessionId"] == sessionId)) {
                continue;
            }
            return *m;
        }
        // The failure is recorded and an empty object returned, which the loops in play() and
        // startMatch() use as their sign to stop.
        ADD_FAILURE() << p.name << " never got " << action << " (last: " << (p.seen.empty() ? "none" : p.seen.back().dump().substr(0, 300)) << ")";
        return json::object();
    }
    /// Sends a move and reads, on every listed player, the stateUpdate that makes `version` + 1.
    json play(Player& mover, std::vector<Player*> watchers, const std::string& sessionId, const json& move,
              std::int64_t version)
    {
        // The server accepts a move only on the version it was chosen for, so the caller passes
        // the version it believes is current.
        send(mover, "move", {{"sessionId", sessionId}, {"move", move}, {"expectedVersion", version}});
        json update;
        for (Player* p : watchers) {
            // Passes over updates of other versions still waiting on the socket. The check for an
            // empty update ends the loop when expect() has failed, since the version would then
            // never come.
            do {
                update = expect(*p, "stateUpdate", sessionId);
            } while (!update.empty() && update["payload"]["stateVersion"] != version + 1);
        }
        // This is the update as the last listed watcher received it.
        return update;
    }
    void send(Player& p, const std::string& action, json payload)
    {
        ASSERT_TRUE(p.socket->sendJson({{"action", action}, {"payload", std::move(payload)}}));
    }
    /// Posts a challenge from the first player and has the others accept it; the sessionStarted
    /// message every player got.
    json startMatch(const std::string& roomId, std::vector<Player*> players, const std::string& gameId,
                    const std::string& variant = "")
    {
        // The challenger counts as one of the required players: a match of three needs two
        // acceptances, and the last of them starts it.
        json body{{"gameId", gameId}, {"requiredPlayers", static_cast<int>(players.size())}};
        if (!variant.empty()) body["variant"] = variant;
        const auto [status, challenge] = call("POST", "/rooms/" + roomId + "/challenges", body, players[0]->token);
        EXPECT_EQ(status, 201) << challenge.dump();
        for (std::size_t i = 1; i < players.size(); ++i) {
            const auto [accepted, answer] = call("POST", "/rooms/" + roomId + "/challenges/" +
                                                     challenge.value("challengeId", "") + "/accept", nullptr, players[i]->token);
            EXPECT_EQ(accepted, 200) << answer.dump();
        }
        json started;
        for (Player* p : players) {
            do {
                // Earlier matches may have left a sessionStarted unread, so the message is tied to
                // this challenge by its id.
                started = expect(*p, "sessionStarted");
            } while (!started.empty() && started["payload"]["session"]["challengeId"] != challenge["challengeId"]);
        }
        return started;
    }

    // Members are destroyed in reverse order: the server first, then the pool and the application,
    // then the timers and the clock they point to, and the directory last. A new member has to be
    // placed with that in mind.
    TempDir dir;
    Config appConfig;
    ManualClock clock{1'800'000'000'000};
    // Works on the fixture's clock and fires due work inside runDue(), so advancing the clock
    // alone closes no challenge and ends no game.
    ManualMatchTimers timers{clock};
    MailCatcher* mail = nullptr;
    std::unique_ptr<Application> app;
    WorkerPool pool{4, 1024};
    std::unique_ptr<HttpServer> server;
    std::uint16_t port = 0;
    std::atomic<int> caller{0};
};

// ---- Move choices of the protocol clients --------------------------------------------------------

/// Board index of a square such as "e2" in a chess state (found from where the white king starts).
int square(const json& initial, const std::string& name)
{
    // "e2" gives file 4 and rank 1.
    const int file = name[0] - 'a';
    const int rank = name[1] - '1';
    // Index 4 is the e-file of the board's first row, where one of the kings stands at the start.
    // This holds only for the starting position, so callers pass the initial state even late in a
    // game.
    const json& king = initial["board"][4];
    const bool whiteAtZero = king.is_object() && king["color"] == "w";
    // With White's home row first, e2 is 1 * 8 + 4 = 12; with Black's first, it is (7 - 1) * 8 + 4
    // = 52.
    return whiteAtZero ? rank * 8 + file : (7 - rank) * 8 + file;
}

/// Picks a player's next move from the state they were sent.
using Strategy = std::function<json(const json& state, const std::string& me, int seat, std::map<int, std::string>& memory)>;

// Tries the options in order of preference against the rules, using only the state the player was
// sent. When none is legal it returns the first, which the server then refuses, so the test fails
// visibly. The list must not be empty.
json firstLegal(const online::RuleSet& rules, const json& state, const std::string& me, const std::vector<json>& options)
{
    for (const auto& m : options)
        if (rules.validateMove(state, me, m).ok) return m;
    return options.front();
}

// Returns the function that plays one game for either seat. The id must belong to a known rule
// set, because the pointer is dereferenced unchecked, and an id without a branch of its own is
// played as chess. The initial state serves only to number the chess squares.
Strategy strategyFor(const std::string& gameId, const json& initial)
{
    const online::RuleSet& rules = *online::findRuleSet(gameId);
    if (gameId == "tic-tac-toe") {
        // The first seat takes the top row, the second the middle one: the first seat wins.
        return [&rules](const json& s, const std::string& me, int seat, std::map<int, std::string>&) {
            std::vector<json> options;
            // Play runs 0, 3, 1, 4, 2, so the first seat completes its row on the fifth move,
            // before the second seat can place 5. The remaining squares are spares in case a
            // preferred one is taken.
            for (int i : seat == 0 ? std::vector{0, 1, 2, 6, 7, 8} : std::vector{3, 4, 5, 6, 7, 8}) options.push_back({{"index", i}});
            return firstLegal(rules, s, me, options);
        };
    }
    if (gameId == "connect-four") {
        return [&rules](const json& s, const std::string& me, int seat, std::map<int, std::string>&) {
            // Each seat stacks its own column, and the first seat has four in column 0 on the
            // seventh move, when the second has three. Columns 2 to 6 are spares.
            std::vector<json> options{{{"column", seat == 0 ? 0 : 1}}};
            for (int c = 2; c < 7; ++c) options.push_back({{"column", c}});
            return firstLegal(rules, s, me, options);
        };
    }
    if (gameId == "memory-match") {
        // Remembers every symbol it was shown and turns a known pair when it has one.
        return [&rules](const json& s, const std::string& me, int, std::map<int, std::string>& memory) {
            // The memory outlives the call, so symbols that are hidden again later stay known.
            // They are kept as serialized text, which is enough to compare them.
            for (const auto& card : s["cards"])
                if (!card["symbol"].is_null()) memory[card["id"].get<int>()] = card["symbol"].dump();
            std::set<int> open;
            for (const auto& id : s["flipped"]) open.insert(id.get<int>());
            std::vector<int> candidates;
            // Leaves out matched and face-up cards, so the strategy never turns a card that is
            // already open.
            for (const auto& card : s["cards"])
                if (card["matched"] != true && !open.count(card["id"].get<int>())) candidates.push_back(card["id"]);
            // Gives the card known to match this one, or -1. Both symbols must be remembered;
            // counting first also keeps operator[] from adding empty entries that would look like
            // known cards.
            const auto partnerOf = [&](int id) {
                for (int other : candidates)
                    if (other != id && memory.count(other) && memory.count(id) && memory[other] == memory[id]) return other;
                return -1;
            };
            // One open card means the turn is half done, so its partner is wanted. Otherwise a new
            // turn begins, and a card of a known pair is the best start because the next call
            // finds the other one.
            if (open.size() == 1) {
                const int partner = partnerOf(*open.begin());
                if (partner >= 0) return json{{"cardId", partner}};
            } else {
                for (int id : candidates)
                    if (partnerOf(id) >= 0) return json{{"cardId", id}};
            }
            // With no pair to take, an unseen card brings new information, which moves the game
            // towards its end.
            for (int id : candidates)
                if (!memory.count(id)) return json{{"cardId", id}};
            return firstLegal(rules, s, me, {json{{"cardId", candidates.front()}}});
        };
    }
    if (gameId == "ludo") {
        return [&rules](const json& s, const std::string& me, int, std::map<int, std::string>&) {
            // The roll is offered first. When the rules refuse it because a token has to move, the
            // first of the four tokens that may move is taken.
            std::vector<json> options{{{"kind", "roll"}}};
            for (int t = 0; t < 4; ++t) options.push_back({{"kind", "move"}, {"tokenIndex", t}});
            return firstLegal(rules, s, me, options);
        };
    }
    // Chess: the fool's mate, black mates in four plies.
    std::vector<json> plies;
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}}) {
        plies.push_back({{"from", square(initial, from)}, {"to", square(initial, to)}});
    }
    return [plies](const json& s, const std::string&, int, std::map<int, std::string>&) {
        // The number of moves played picks the ply: 0 is f2-f3, 1 is e7-e5, 2 is g2-g4 and 3 is
        // the mate d8-h4. at() throws if the game should still be running after that.
        return plies.at(static_cast<std::size_t>(s["moveCount"].get<int>()));
    };
}

// Pairs a game with the result its strategy leads to; where the deal or the dice decide, no winner
// is expected.
struct WholeGame {
    std::string gameId;
    int firstSeatWins;  ///< 1: the first seat must win, 0: the second, -1: either or a draw
};

// Plays five games between the same two players over their sockets, one after another. The test
// works out the end of the game and the next player from the state it was sent, with the shared
// rules, so it also checks that a redacted state is enough to play from.
TEST_F(MatchesTest, AWholeMatchOfEveryGameIsPlayedStoredAndRecorded)
{
    Player ann = newPlayer("Ann");
    Player ben = newPlayer("Ben");
    const std::string roomId = room({&ann, &ben});
    const std::vector<WholeGame> games = {
        {"tic-tac-toe", 1}, {"connect-four", 1}, {"memory-match", -1}, {"ludo", -1}, {"chess", 0}};
    std::vector<std::string> sessions;
    for (const auto& game : games) {
        SCOPED_TRACE(game.gameId);
        clock.advance(60 * 1000);  // results are listed newest first
        // Clears what was read in the previous game, because the redaction check at the end
        // applies this game's rules to every message kept.
        ann.seen.clear();
        ben.seen.clear();
        const json started = startMatch(roomId, {&ann, &ben}, game.gameId);
        const json session = started["payload"]["session"];
        const std::string sessionId = session["sessionId"];
        sessions.push_back(sessionId);
        // The challenger sits first. Fatal on mismatch, since the seat numbers and expected
        // winners below rest on this order.
        ASSERT_EQ(session["playerOrder"], (json{ann.memberId, ben.memberId}));
        EXPECT_EQ(session["stateVersion"], 0);
        EXPECT_TRUE(started["payload"]["serverNow"].is_number_integer());

        Player* seats[2] = {&ann, &ben};
        // One memory per seat, so a strategy uses only what its own player has seen.
        std::map<int, std::string> memory[2];
        json state = started["payload"]["state"];
        std::int64_t version = 0;
        std::string current = session["currentPlayerId"];
        const Strategy choose = strategyFor(game.gameId, state);
        json over;
        // The bound stops a game that never ends; running into it leaves over null, which is
        // reported after the loop.
        for (int moves = 0; moves < 3000 && over.is_null(); ++moves) {
            const int seat = current == ann.memberId ? 0 : 1;
            // A current player who is neither Ann nor Ben, or an empty id when the rules name
            // nobody, fails here and sends no move from the wrong seat.
            ASSERT_EQ(current, seats[seat]->memberId);
            const json move = choose(state, current, seat, memory[seat]);
            send(*seats[seat], "move", {{"sessionId", sessionId}, {"move", move}, {"expectedVersion", version}});
            for (Player* p : seats) {
                const json update = expect(*p, "stateUpdate", sessionId);
                // Each move raises the version by exactly one, and both players must see that same
                // step.
                ASSERT_EQ(update["payload"]["stateVersion"], version + 1) << update.dump().substr(0, 400);
                state = update["payload"]["state"];
            }
            ++version;
            const online::RuleSet& rules = *online::findRuleSet(game.gameId);
            if (rules.isComplete(state)) {
                // gameOver is read from both sockets, so a player who was not told fails the test.
                for (Player* p : seats) over = expect(*p, "gameOver", sessionId);
            } else {
                current = rules.currentPlayerId(state).value_or("");
            }
        }
        ASSERT_FALSE(over.is_null()) << "the game did not end";
        const json& end = over["payload"];
        EXPECT_EQ(end["stateVersion"], version);
        EXPECT_TRUE(end["resignedPlayerId"].is_null());
        if (game.firstSeatWins == 1) {
            EXPECT_EQ(end["winnerPlayerId"], ann.memberId);
        } else if (game.firstSeatWins == 0) {
            EXPECT_EQ(end["winnerPlayerId"], ben.memberId);
        }
        // The final state itself must say that the game is over, not just the message around it.
        EXPECT_EQ(end["state"]["isComplete"], true);
        for (Player* p : seats)
            for (const auto& m : p->seen) expectRedacted(game.gameId, m);

        // The stored session is finished; a move after the end is refused with the current state.
        const auto [status, stored] = call("GET", "/rooms/" + roomId + "/sessions/" + sessionId, nullptr, ben.token);
        ASSERT_EQ(status, 200);
        EXPECT_EQ(stored["session"]["phase"], "complete");
        EXPECT_EQ(stored["session"]["stateVersion"], version);
        EXPECT_EQ(hiddenPart(game.gameId, stored["state"]), "");
        // The move is empty and the version is current, so the refusal shows that a finished game
        // is noticed before the move is read.
        send(ann, "move", {{"sessionId", sessionId}, {"move", json::object()}, {"expectedVersion", version}});
        const json late = expect(ann, "moveRejected", sessionId);
        EXPECT_EQ(late["payload"]["reason"], "This game has already finished.");
        EXPECT_EQ(late["payload"]["stateVersion"], version);

        // The result reaches the room's results with each player's outcome.
        const auto [listed, results] = call("GET", "/rooms/" + roomId + "/results", nullptr, ann.token);
        ASSERT_EQ(listed, 200);
        ASSERT_FALSE(results.empty());
        // The newest result comes first. The minute added before each game keeps the finishing
        // times apart, so index 0 is the game just played.
        EXPECT_EQ(results[0]["sessionId"], sessionId);
        EXPECT_EQ(results[0]["gameId"], game.gameId);
        for (const auto& who : results[0]["participants"]) {
            // In a draw both outcomes read "draw", whatever isWinner says; otherwise the outcome
            // has to agree with isWinner.
            const std::string expected = end["isDraw"] == true ? "draw" : (who["isWinner"] == true ? "win" : "loss");
            EXPECT_EQ(who["outcome"], expected);
        }
    }
    const auto [mine, results] = call("GET", "/results/me", nullptr, ben.token);
    ASSERT_EQ(mine, 200);
    EXPECT_EQ(results.size(), games.size());
    const auto [board, leaders] = call("GET", "/results/leaderboard?roomId=" + roomId, nullptr, ben.token);
    ASSERT_EQ(board, 200);
    ASSERT_EQ(leaders.size(), 2u);
    EXPECT_EQ(leaders[0]["plays"], static_cast<int>(games.size()));
    // No session is left in play.
    EXPECT_EQ(call("GET", "/rooms/" + roomId + "/sessions", nullptr, ann.token).second[0]["phase"], "complete");
}

// In each of four rounds, four members accept the same challenge at the same moment. Exactly as
// many as there are free seats may succeed, and the room must end up with one session per round.
TEST_F(MatchesTest, AcceptanceRacesMakeOneSessionAndTheLosersGetConflict)
{
    Player ann = newPlayer("Ann");
    std::vector<Player> others;
    for (const char* name : {"Ben", "Cat", "Dan", "Eve"}) others.push_back(newPlayer(name));
    std::vector<Player*> everyone{&ann};
    // Pointers are taken only once the vector is full, because adding another player could move
    // the earlier ones and leave the pointers dangling.
    for (auto& p : others) everyone.push_back(&p);
    const std::string roomId = room(everyone);

    for (int round = 0; round < 4; ++round) {
        const int seats = round % 2 == 0 ? 2 : 3;  // 2: Tic Tac Toe, 3: Ludo
        const auto [status, challenge] = call("POST", "/rooms/" + roomId + "/challenges",
                                              {{"gameId", seats == 2 ? "tic-tac-toe" : "ludo"}, {"requiredPlayers", seats}}, ann.token);
        ASSERT_EQ(status, 201) << challenge.dump();
        const std::string id = challenge["challengeId"];
        // Sized before the threads start, so each thread writes to a slot of its own and no lock
        // is needed.
        std::vector<std::pair<int, json>> answers(others.size());
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < others.size(); ++i) {
            // The index is captured by value, as the loop variable changes while the thread runs.
            threads.emplace_back([&, i] {
                // Each thread announces itself and then spins until all four have, so the
                // acceptances really overlap and do not follow thread start-up.
                ++ready;
                while (ready < static_cast<int>(others.size())) std::this_thread::yield();
                answers[i] = call("POST", "/rooms/" + roomId + "/challenges/" + id + "/accept", nullptr, others[i].token);
            });
        }
        for (auto& t : threads) t.join();
        int won = 0;
        std::set<std::string> sessionIds;
        for (const auto& [code, body] : answers) {
            if (code == 200) {
                ++won;
                // With three seats the first acceptance leaves the challenge open and has a null
                // sessionId; only the one that fills it names the session.
                if (!body["sessionId"].is_null()) sessionIds.insert(body["sessionId"]);
            } else {
                EXPECT_EQ(code, 409) << body.dump();
                EXPECT_EQ(body["message"], "Someone just took that seat! Keep an eye out for the next challenge.");
            }
        }
        // The challenger already holds a seat: with three seats, two of the four acceptances win
        // and two get 409.
        EXPECT_EQ(won, seats - 1);
        ASSERT_EQ(sessionIds.size(), 1u);
        // The challenger hears the filled challenge before the session, in one numbered order.
        std::int64_t updatedSeq = -1;
        json filled;
        // Reads the socket directly because the order is the point here; expect() would pass over
        // messages that arrive out of place.
        while (true) {
            const auto m = ann.socket->read();
            ASSERT_TRUE(m.has_value());
            if ((*m)["action"] == "challengeUpdated" && (*m)["payload"]["challenge"]["status"] == "accepted") {
                updatedSeq = (*m)["seq"];
                filled = (*m)["payload"]["challenge"];
            }
            if ((*m)["action"] == "sessionStarted") {
                ASSERT_GE(updatedSeq, 0) << "sessionStarted came before challengeUpdated";
                EXPECT_GT((*m)["seq"].get<std::int64_t>(), updatedSeq);
                EXPECT_EQ((*m)["payload"]["session"]["sessionId"], *sessionIds.begin());
                EXPECT_EQ((*m)["payload"]["session"]["playerOrder"].size(), static_cast<std::size_t>(seats));
                break;
            }
        }
        // The update that fills the challenge already names the session that is about to start.
        EXPECT_EQ(filled["sessionId"], *sessionIds.begin());
    }
    int active = 0;
    // The comparison adds 1 for an active session and 0 otherwise.
    for (const auto& s : call("GET", "/rooms/" + roomId + "/sessions", nullptr, ann.token).second) active += s["phase"] == "active";
    EXPECT_EQ(active, 4);
}

TEST_F(MatchesTest, ChallengesAreCheckedAndCloseByDeclineCancelAndExpiry)
{
    Player ann = newPlayer("Ann");
    Player ben = newPlayer("Ben");
    Player cat = newPlayer("Cat");
    const std::string roomId = room({&ann, &ben, &cat});
    const std::string base = "/rooms/" + roomId + "/challenges";
    // A challenge body with the refusal expected for it.
    struct Bad {
        json body;
        int status;
        std::string message;
    };
    // Ludo takes two to four players, so five are refused; Tic Tac Toe takes exactly two, so three
    // are. An unknown target is the one case that gives 404, because the body is well formed but
    // names nobody in the room.
    const std::vector<Bad> bad = {
        {{{"gameId", "hangman"}}, 400, "Choose one of the online games"},
        {{{"gameId", "chess"}, {"variant", "bullet-forever"}}, 400, "Choose one of this game's options"},
        {{{"gameId", "ludo"}, {"requiredPlayers", 5}}, 400, "This game needs between 2 and 4 players"},
        {{{"gameId", "tic-tac-toe"}, {"requiredPlayers", 3}}, 400, "This game needs between 2 and 2 players"},
        {{{"gameId", "ludo"}, {"requiredPlayers", 3}, {"targetMemberId", ben.memberId}}, 400, "A direct challenge is for two players"},
        {{{"gameId", "chess"}, {"targetMemberId", ann.memberId}}, 400, "You cannot challenge yourself"},
        {{{"gameId", "chess"}, {"targetMemberId", "m_nobody"}}, 404, "This player is not in the room."},
    };
    for (const auto& b : bad) {
        const auto [status, answer] = call("POST", base, b.body, ann.token);
        EXPECT_EQ(status, b.status) << b.body.dump();
        EXPECT_EQ(answer["message"], b.message) << b.body.dump();
    }

    // A direct challenge: only its target may accept or decline it; declining closes it.
    const auto [made, direct] = call("POST", base, {{"gameId", "chess"}, {"variant", "standard:blitz-3-0"},
                                                    {"targetMemberId", ben.memberId}}, ann.token);
    ASSERT_EQ(made, 201) << direct.dump();
    EXPECT_EQ(direct["variant"], "standard:blitz-3-0");
    // The refused bodies above created nothing, so the first challengeCreated Ben hears of must be
    // this one.
    EXPECT_EQ(expect(ben, "challengeCreated")["payload"]["challenge"]["challengeId"], direct["challengeId"]);
    const std::string directPath = base + "/" + direct["challengeId"].get<std::string>();
    // A bystander gets 403, as the challenge is not meant for them, while its maker gets 409 on
    // trying to accept it.
    EXPECT_EQ(call("POST", directPath + "/accept", nullptr, cat.token).first, 403);
    EXPECT_EQ(call("POST", directPath + "/decline", nullptr, cat.token).first, 403);
    EXPECT_EQ(call("POST", directPath + "/accept", nullptr, ann.token).first, 409);
    const auto [declined, closed] = call("POST", directPath + "/decline", nullptr, ben.token);
    ASSERT_EQ(declined, 200);
    EXPECT_EQ(closed["status"], "declined");
    EXPECT_EQ(expect(ann, "challengeUpdated")["payload"]["challenge"]["status"], "declined");
    EXPECT_EQ(call("POST", directPath + "/accept", nullptr, ben.token).second["message"], "That challenge is no longer available.");

    // An open challenge: only its maker cancels it.
    const auto [opened, open] = call("POST", base, {{"gameId", "ludo"}, {"requiredPlayers", 3}}, ann.token);
    ASSERT_EQ(opened, 201);
    const std::string openPath = base + "/" + open["challengeId"].get<std::string>();
    // Three seats are needed, so Ben's acceptance leaves the challenge open with him on the list.
    ASSERT_EQ(call("POST", openPath + "/accept", nullptr, ben.token).second["acceptedMemberIds"], (json{ben.memberId}));
    // Declining an open challenge takes back the member's own acceptance and leaves it open to
    // others, unlike a direct challenge, which a decline closes.
    EXPECT_EQ(call("POST", openPath + "/decline", nullptr, ben.token).second["acceptedMemberIds"], json::array());
    EXPECT_EQ(call("DELETE", openPath, nullptr, ben.token).first, 403);
    EXPECT_EQ(call("DELETE", openPath, nullptr, ann.token).first, 204);
    EXPECT_EQ(expect(cat, "challengeCancelled")["payload"], (json{{"challengeId", open["challengeId"]}}));

    // Expiry: the server's timer closes an unanswered challenge and tells the room; it is no longer listed.
    const auto [posted, waiting] = call("POST", base, {{"gameId", "connect-four"}}, ann.token);
    ASSERT_EQ(posted, 201);
    // Only the waiting challenge is listed; the declined and the cancelled one are gone.
    ASSERT_EQ(call("GET", base, nullptr, cat.token).second.size(), 1u);
    // The clock has not moved since the challenge was posted, so nothing is due.
    EXPECT_EQ(timers.runDue(), 0);
    clock.advance(10 * 60 * 1000);
    // The timer has not run yet, so the acceptance itself has to compare the expiry time with the
    // clock.
    EXPECT_EQ(call("POST", base + "/" + waiting["challengeId"].get<std::string>() + "/accept", nullptr, cat.token).second["message"],
              "This challenge has expired.");
    EXPECT_GE(timers.runDue(), 1);
    EXPECT_EQ(expect(cat, "challengeExpired")["payload"]["challengeId"], waiting["challengeId"]);
    EXPECT_EQ(call("GET", base, nullptr, cat.token).second, json::array());

    // A member of another room sees none of it.
    Player dan = newPlayer("Dan");
    room({&dan}, "Elsewhere");
    // Dan is signed in but not a member here, and the answer is 404, not 403.
    EXPECT_EQ(call("GET", base, nullptr, dan.token).first, 404);
    EXPECT_EQ(call("POST", base, {{"gameId", "chess"}}, dan.token).first, 404);
}

// Tries moves that must be refused against one position, then makes a proper move to prove that
// none of them left a trace.
TEST_F(MatchesTest, RefusedMovesChangeNothingAndGiveTheCurrentState)
{
    Player ann = newPlayer("Ann");
    Player ben = newPlayer("Ben");
    Player cat = newPlayer("Cat");
    const std::string roomId = room({&ann, &ben, &cat});
    const std::string sessionId = startMatch(roomId, {&ann, &ben}, "tic-tac-toe")["payload"]["session"]["sessionId"];
    // Cat does not play but receives the update too. The game now stands at version 1 with an X on
    // square 4 and Ben to move, which every refusal below must still report.
    play(ann, {&ann, &ben, &cat}, sessionId, {{"index", 4}}, 0);

    struct Case {
        const char* what;
        Player* who;
        json payload;
        // Left empty where any text from the game's rules will do, as long as there is some.
        std::string reason;
    };
    // A version ahead of the game is refused just like one behind it. The out-of-turn and
    // non-player cases use the right version, so the version check cannot be what stops them.
    const std::vector<Case> cases = {
        {"stale version", &ben, {{"sessionId", sessionId}, {"move", {{"index", 0}}}, {"expectedVersion", 0}}, "The game moved on before your move arrived."},
        {"future version", &ben, {{"sessionId", sessionId}, {"move", {{"index", 0}}}, {"expectedVersion", 7}}, "The game moved on before your move arrived."},
        {"no version", &ben, {{"sessionId", sessionId}, {"move", {{"index", 0}}}}, "That move could not be read."},
        {"out of turn", &ann, {{"sessionId", sessionId}, {"move", {{"index", 0}}}, {"expectedVersion", 1}}, "It is not your turn."},
        {"not a player", &cat, {{"sessionId", sessionId}, {"move", {{"index", 0}}}, {"expectedVersion", 1}}, "You are not playing in this game."},
        {"taken square", &ben, {{"sessionId", sessionId}, {"move", {{"index", 4}}}, {"expectedVersion", 1}}, ""},
        {"unreadable", &ben, {{"sessionId", sessionId}, {"move", {{"index", "four"}}}, {"expectedVersion", 1}}, "That move could not be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        send(*c.who, "move", c.payload);
        const json rejected = expect(*c.who, "moveRejected", sessionId);
        if (!c.reason.empty()) {
            EXPECT_EQ(rejected["payload"]["reason"], c.reason);
        } else {
            EXPECT_FALSE(rejected["payload"]["reason"].get<std::string>().empty());
        }
        // A refusal carries the current version, state and player to move, so a client can put
        // itself right without asking again.
        EXPECT_EQ(rejected["payload"]["stateVersion"], 1);
        EXPECT_EQ(rejected["payload"]["state"]["board"][4], "X");
        EXPECT_EQ(rejected["payload"]["currentPlayerId"], ben.memberId);
    }
    // Nothing of that was stored: the next right move is version 2, and every socket gets it.
    send(ben, "move", {{"sessionId", sessionId}, {"move", {{"index", 0}}}, {"expectedVersion", 1}});
    for (Player* p : {&ann, &ben, &cat}) EXPECT_EQ(expect(*p, "stateUpdate", sessionId)["payload"]["stateVersion"], 2);
    // turnChanged follows the stateUpdate that Ann read just before; waiting for them the other
    // way round would throw the update away.
    EXPECT_EQ(expect(ann, "turnChanged", sessionId)["payload"]["currentPlayerId"], ann.memberId);

    // A session of another room is not found from this room, whatever the action.
    Player dan = newPlayer("Dan");
    Player eve = newPlayer("Eve");
    room({&dan, &eve}, "Elsewhere");
    // One payload serves all five actions. Dan gets a plain error, even for a move, and not a
    // moveRejected, which would show him the state of a game in another room.
    for (const char* action : {"move", "resign", "rematch", "joinSession", "claimTimeout"}) {
        send(dan, action, {{"sessionId", sessionId}, {"move", {{"index", 8}}}, {"expectedVersion", 2}});
        const json error = expect(dan, "error");
        EXPECT_EQ(error["payload"]["code"], "SESSION_NOT_FOUND") << action;
        EXPECT_EQ(error["payload"]["action"], action);
    }
    // A non-player may not resign or ask for a rematch for others.
    send(cat, "resign", {{"sessionId", sessionId}});
    EXPECT_EQ(expect(cat, "error")["payload"]["code"], "NOT_A_PLAYER");
    const auto [status, stored] = call("GET", "/rooms/" + roomId + "/sessions/" + sessionId, nullptr, cat.token);
    ASSERT_EQ(status, 200);
    EXPECT_EQ(stored["session"]["stateVersion"], 2);
    EXPECT_EQ(stored["session"]["phase"], "active");
    EXPECT_EQ(call("GET", "/rooms/" + roomId + "/sessions/" + sessionId, nullptr, dan.token).first, 404);
    // Joining answers the current state to the one who asked.
    send(cat, "joinSession", {{"sessionId", sessionId}});
    // Cat already took the update to version 2 off her socket above, so the one read here is the
    // answer to joinSession.
    EXPECT_EQ(expect(cat, "stateUpdate", sessionId)["payload"]["stateVersion"], 2);
}

TEST_F(MatchesTest, ResignLeaveAndRematch)
{
    Player ann = newPlayer("Ann");
    Player ben = newPlayer("Ben");
    Player cat = newPlayer("Cat");
    const std::string roomId = room({&ann, &ben, &cat});

    // Resigning a two-player game after a move: the other player wins and it is recorded.
    const std::string first = startMatch(roomId, {&ann, &ben}, "connect-four")["payload"]["session"]["sessionId"];
    // This one move matters: a game resigned before any move is abandoned and not recorded, as the
    // second game below shows.
    play(ann, {&ann, &ben, &cat}, first, {{"column", 3}}, 0);
    send(ben, "resign", {{"sessionId", first}});
    const json over = expect(ann, "gameOver", first);
    EXPECT_EQ(over["payload"]["winnerPlayerId"], ann.memberId);
    EXPECT_EQ(over["payload"]["resignedPlayerId"], ben.memberId);
    EXPECT_EQ(over["payload"]["isDraw"], false);
    EXPECT_EQ(expect(cat, "gameOver", first)["payload"]["resignedPlayerId"], ben.memberId);
    const json results = call("GET", "/rooms/" + roomId + "/results", nullptr, ann.token).second;
    ASSERT_EQ(results.size(), 1u);
    for (const auto& p : results[0]["participants"]) EXPECT_EQ(p["outcome"], p["isWinner"] == true ? "win" : "loss");
    // Resigning twice is an error and does not change the recorded result.
    send(ben, "resign", {{"sessionId", first}});
    EXPECT_EQ(expect(ben, "error")["payload"]["code"], "GAME_FINISHED");

    // One rematch per finished session: seats turn, and a second ask makes no second session.
    send(ben, "rematch", {{"sessionId", first}});
    const json again = expect(ann, "sessionStarted");
    const json next = again["payload"]["session"];
    EXPECT_EQ(next["rematchOf"], first);
    EXPECT_EQ(next["gameId"], "connect-four");
    // Ann began the first game, so Ben sits first in the rematch and has the first turn.
    EXPECT_EQ(next["playerOrder"], (json{ben.memberId, ann.memberId}));
    EXPECT_EQ(next["currentPlayerId"], ben.memberId);
    send(ann, "rematch", {{"sessionId", first}});
    EXPECT_EQ(expect(ann, "error")["payload"]["code"], "REMATCH_EXISTS");
    // Only a finished session can be played again, and the rematch itself is still running.
    send(ann, "rematch", {{"sessionId", next["sessionId"]}});
    EXPECT_EQ(expect(ann, "error")["payload"]["code"], "GAME_NOT_FINISHED");

    // Resigning before anyone moved abandons the game: nobody wins and nothing is recorded.
    const std::string second = next["sessionId"];
    // Nobody has moved in the rematch yet.
    send(ann, "resign", {{"sessionId", second}});
    const json abandoned = expect(ben, "gameOver", second);
    EXPECT_TRUE(abandoned["payload"]["winnerPlayerId"].is_null());
    EXPECT_EQ(abandoned["payload"]["isDraw"], false);
    EXPECT_EQ(abandoned["payload"]["resignedPlayerId"], ann.memberId);
    EXPECT_EQ(call("GET", "/rooms/" + roomId + "/sessions/" + second, nullptr, ann.token).second["session"]["phase"], "abandoned");
    // Still only the Connect Four result from before.
    EXPECT_EQ(call("GET", "/rooms/" + roomId + "/results", nullptr, ann.token).second.size(), 1u);

    // Ludo with three: the first to leave is skipped and the game goes on; the last leaver ends it.
    clock.advance(60 * 1000);  // results are listed newest first
    const std::string ludo = startMatch(roomId, {&ann, &ben, &cat}, "ludo")["payload"]["session"]["sessionId"];
    play(ann, {&ann, &ben, &cat}, ludo, {{"kind", "roll"}}, 0);
    send(cat, "resign", {{"sessionId", ludo}});
    // Ann's update for her own roll was read by play(), so this one comes from Cat leaving.
    const json left = expect(ann, "stateUpdate", ludo);
    EXPECT_EQ(left["payload"]["state"]["leftPlayerIds"], (json{cat.memberId}));
    EXPECT_EQ(left["payload"]["state"]["isComplete"], false);
    expectRedacted("ludo", left);
    // With Cat gone, only Ann would remain once Ben leaves, so the game ends with her as the
    // winner.
    send(ben, "resign", {{"sessionId", ludo}});
    const json ludoOver = expect(cat, "gameOver", ludo);
    EXPECT_EQ(ludoOver["payload"]["winnerPlayerId"], ann.memberId);
    expectRedacted("ludo", ludoOver);
    const json ludoResult = call("GET", "/rooms/" + roomId + "/results", nullptr, ann.token).second[0];
    std::map<std::string, std::string> outcomes;
    for (const auto& p : ludoResult["participants"]) outcomes[p["displayName"]] = p["outcome"];
    // Both left a game of three: each is recorded as having left.
    EXPECT_EQ(outcomes, (std::map<std::string, std::string>{{"Ann", "win"}, {"Ben", "abandoned"}, {"Cat", "abandoned"}}));
}

// Ben leaves while tied to the room in three ways: he plays in a running game, has a challenge of
// his own and has accepted Cat's. All three must be settled, and Cat reads the messages in the
// order in which they are sent.
TEST_F(MatchesTest, AMemberWhoLeavesTheRoomLeavesTheirGamesAndChallenges)
{
    Player ann = newPlayer("Ann");
    Player ben = newPlayer("Ben");
    Player cat = newPlayer("Cat");
    const std::string roomId = room({&ann, &ben, &cat});
    const std::string sessionId = startMatch(roomId, {&ann, &ben}, "tic-tac-toe")["payload"]["session"]["sessionId"];
    play(ann, {&ann, &ben, &cat}, sessionId, {{"index", 0}}, 0);
    const auto [posted, open] = call("POST", "/rooms/" + roomId + "/challenges", {{"gameId", "ludo"}, {"requiredPlayers", 3}}, ben.token);
    ASSERT_EQ(posted, 201);
    const auto [madeByCat, catsOpen] = call("POST", "/rooms/" + roomId + "/challenges", {{"gameId", "ludo"}, {"requiredPlayers", 3}}, cat.token);
    ASSERT_EQ(madeByCat, 201);
    ASSERT_EQ(call("POST", "/rooms/" + roomId + "/challenges/" + catsOpen["challengeId"].get<std::string>() + "/accept", nullptr, ben.token).first, 200);

    ASSERT_EQ(call("POST", "/rooms/" + roomId + "/leave", nullptr, ben.token).first, 204);
    // Reading up to gameOver also passes the challengeUpdated from Ben's acceptance, so the one
    // awaited further down can only be his withdrawal.
    const json over = expect(cat, "gameOver", sessionId);
    EXPECT_EQ(over["payload"]["winnerPlayerId"], ann.memberId);
    EXPECT_EQ(over["payload"]["resignedPlayerId"], ben.memberId);
    // The game his leaving ended still names him, and stays in his own results.
    const json results = call("GET", "/rooms/" + roomId + "/results", nullptr, ann.token).second;
    ASSERT_EQ(results.size(), 1u);
    std::map<std::string, std::string> outcomes;
    for (const auto& who : results[0]["participants"]) outcomes[who["displayName"]] = who["outcome"];
    EXPECT_EQ(outcomes, (std::map<std::string, std::string>{{"Ann", "win"}, {"Ben", "loss"}}));
    // Ben's account outlives his membership, so his token still opens his own results.
    const auto [mine, his] = call("GET", "/results/me", nullptr, ben.token);
    ASSERT_EQ(mine, 200);
    ASSERT_EQ(his.size(), 1u);
    EXPECT_EQ(his[0]["sessionId"], sessionId);
    EXPECT_EQ(expect(cat, "challengeCancelled")["payload"]["challengeId"], open["challengeId"]);
    const json withdrawn = expect(cat, "challengeUpdated");
    EXPECT_EQ(withdrawn["payload"]["challenge"]["challengeId"], catsOpen["challengeId"]);
    // Cat's challenge stays open with no acceptances left; Ben's own was cancelled.
    EXPECT_EQ(withdrawn["payload"]["challenge"]["acceptedMemberIds"], json::array());
    // Left listed: the match's own (accepted) challenge and Cat's, not Ben's.
    std::set<std::string> listed;
    for (const auto& ch : call("GET", "/rooms/" + roomId + "/challenges", nullptr, ann.token).second) listed.insert(ch["fromMemberId"]);
    EXPECT_EQ(listed, (std::set<std::string>{ann.memberId, cat.memberId}));
}

// A guest loses a device in the middle of a game and gets the name back on another one. The game
// has to continue with the new member in the old seat, and the result must belong to the new
// guest.
TEST_F(MatchesTest, AReclaimedNameTakesOverTheGamesItWasPlaying)
{
    Player ann = newPlayer("Ann");
    const auto [made, created] = call("POST", "/rooms", {{"name", "Family night"}}, ann.token);
    ASSERT_EQ(made, 201) << created.dump();
    const std::string roomId = created["id"];
    const std::string code = created["code"];
    std::map<std::string, std::string> guestIds;  // by token
    // Signs a guest in and joins the room with the token received. The device is stood for by one
    // letter repeated 64 times as the client key, so 'a' and 'b' are two devices. Returns the body
    // of the join answer.
    const auto joinAsGuest = [&](Player& p, char device, bool reclaim) {
        const std::string key(64, device);
        const auto [status, guest] = call("POST", "/auth/guest",
                                          {{"roomCode", code}, {"displayName", p.name}, {"avatarKey", "owl"}, {"clientKey", key}});
        EXPECT_EQ(status, 201) << guest.dump();
        p.token = guest.value("token", "");
        guestIds[p.token] = guest.contains("guest") ? guest["guest"].value("id", "") : "";
        return call("POST", "/rooms/code/" + code + "/join",
                    {{"displayName", p.name}, {"avatarKey", "owl"}, {"clientKey", key}, {"confirmNameReclaim", reclaim}}, p.token)
            .second;
    };
    Player pixel;
    pixel.name = "Pixel";
    ASSERT_EQ(joinAsGuest(pixel, 'a', false)["status"], "joined");
    connect(ann, roomId);
    connect(pixel, roomId);
    const std::string sessionId = startMatch(roomId, {&ann, &pixel}, "tic-tac-toe")["payload"]["session"]["sessionId"];
    play(ann, {&ann, &pixel}, sessionId, {{"index", 0}}, 0);

    // Pixel's device is lost; on another one the name is asked for and the admin hands it over.
    pixel.socket.reset();
    Player again;
    again.name = "Pixel";
    // Joins under a name that is already in use, with the reclaim confirmed. This makes a second
    // member; the game moves over only when the request is approved.
    ASSERT_EQ(joinAsGuest(again, 'b', true)["status"], "joined");
    const auto [asked, request] = call("POST", "/rooms/" + roomId + "/reclaim", {{"memberId", pixel.memberId}}, again.token);
    ASSERT_EQ(asked, 201) << request.dump();
    connect(again, roomId);
    const std::string approve = "/rooms/" + roomId + "/reclaim/" + request["requestId"].get<std::string>() + "/approve";
    // Not while the old device still counts as online: its socket's close is on its way.
    int approved = 409;
    // Starting from 409 lets the loop run at least once. It waits at most 250 times 20 ms, about
    // five seconds, and any other status ends it at once.
    for (int tries = 0; tries < 250 && approved == 409; ++tries) {
        approved = call("POST", approve, nullptr, ann.token).first;
        if (approved == 409) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(approved, 200);

    // The game goes on with the new device in the seat.
    const json restarted = expect(ann, "sessionStarted", sessionId);
    EXPECT_EQ(restarted["payload"]["session"]["playerOrder"], (json{ann.memberId, again.memberId}));
    const json moved = expect(ann, "stateUpdate", sessionId);
    // The handover counts as a step of its own, taking the game from version 1 to 2, so moves
    // chosen before it are stale.
    EXPECT_EQ(moved["payload"]["stateVersion"], 2);
    EXPECT_EQ(moved["payload"]["currentPlayerId"], again.memberId);
    EXPECT_EQ(moved["payload"]["state"]["board"][0], "X");
    // Play goes on from the move made before the loss: the new device takes 4 and 8, and Ann adds
    // 1 and 2 to her 0 for the top row.
    play(again, {&ann, &again}, sessionId, {{"index", 4}}, 2);
    play(ann, {&ann, &again}, sessionId, {{"index", 1}}, 3);
    play(again, {&ann, &again}, sessionId, {{"index", 8}}, 4);
    play(ann, {&ann, &again}, sessionId, {{"index", 2}}, 5);
    EXPECT_EQ(expect(again, "gameOver", sessionId)["payload"]["winnerPlayerId"], ann.memberId);
    const json results = call("GET", "/rooms/" + roomId + "/results", nullptr, ann.token).second;
    ASSERT_EQ(results.size(), 1u);
    std::map<std::string, std::string> seats;
    for (const auto& who : results[0]["participants"]) seats[who["displayName"]] = who["outcome"];
    EXPECT_EQ(seats, (std::map<std::string, std::string>{{"Ann", "win"}, {"Pixel", "loss"}}));
    // Participants follow the seats, so index 1 is the reclaimed one. Its userId must be that of
    // the guest on the new device, not of the lost one.
    EXPECT_EQ(results[0]["participants"][1]["userId"], guestIds[again.token]);
}

TEST_F(MatchesTest, MemoryMatchStaysRedactedInEveryMessageIncludingAResignation)
{
    Player ann = newPlayer("Ann");
    Player ben = newPlayer("Ben");
    const std::string roomId = room({&ann, &ben});
    const json started = startMatch(roomId, {&ann, &ben}, "memory-match", "4x4:animals");
    const std::string sessionId = started["payload"]["session"]["sessionId"];
    // Nothing has been turned yet, so every card must arrive without its symbol.
    for (const auto& card : started["payload"]["state"]["cards"]) EXPECT_TRUE(card["symbol"].is_null());
    // Ann turns two cards (a pair or not), then resigns with the deck mostly hidden.
    std::int64_t version = 0;
    // The version is raised after each use: card 0 is turned on version 0 and card 1 on version 1.
    for (int card : {0, 1}) play(ann, {&ann, &ben}, sessionId, {{"cardId", card}}, version++);
    const auto [status, stored] = call("GET", "/rooms/" + roomId + "/sessions/" + sessionId, nullptr, ben.token);
    ASSERT_EQ(status, 200);
    EXPECT_EQ(hiddenPart("memory-match", stored["state"]), "");
    send(ann, "resign", {{"sessionId", sessionId}});
    const json over = expect(ben, "gameOver", sessionId);
    int shown = 0;
    for (const auto& card : over["payload"]["state"]["cards"]) shown += !card["symbol"].is_null();
    // Ann turned two cards, so at most those two may show. A resignation must not uncover the rest
    // of the deck.
    EXPECT_LE(shown, 2);
    for (Player* p : {&ann, &ben}) {
        for (const auto& m : p->seen) expectRedacted("memory-match", m);
    }
    // roomState after the game lists no state at all, so nothing can leak there either.
    send(ben, "requestResync", {{"scope", "room"}});
    const json roomState = expect(ben, "roomState");
    EXPECT_EQ(roomState["payload"]["activeSessions"], json::array());
}

// Plays the same opening twice and lets Black's time run out to the millisecond, once ended by the
// timer and once noticed through a late move. Both ways must lead to the same recorded loss.
TEST_F(MatchesTest, AChessFlagFallsOnTheServersClockWhileItsPlayerIsAway)
{
    Player ann = newPlayer("Ann");
    Player ben = newPlayer("Ben");
    const std::string roomId = room({&ann, &ben});
    struct Case {
        const char* what;
        bool moveAfterFlag;  ///< the waiting player moves before the timer runs; otherwise the timer ends it
    };
    for (const Case c : {Case{"the timer ends it", false}, Case{"a late move is refused first", true}}) {
        SCOPED_TRACE(c.what);
        // The first round may leave Ben without a socket, so he is connected again for the second.
        if (!ben.socket) connect(ben, roomId);
        const json started = startMatch(roomId, {&ann, &ben}, "chess", "standard:blitz-3-0");
        const std::string sessionId = started["payload"]["session"]["sessionId"];
        const json initial = started["payload"]["state"];
        play(ann, {&ann, &ben}, sessionId, {{"from", square(initial, "e2")}, {"to", square(initial, "e4")}}, 0);
        clock.advance(1000);
        play(ben, {&ann, &ben}, sessionId, {{"from", square(initial, "e7")}, {"to", square(initial, "e5")}}, 1);
        clock.advance(2000);
        // After White's second move it is Black's turn and Ben's clock runs. Ann is listed last
        // because play() returns the last watcher's update.
        const json update = play(ann, {&ben, &ann}, sessionId, {{"from", square(initial, "g1")}, {"to", square(initial, "f3")}}, 2);
        EXPECT_TRUE(update["payload"]["serverNow"].is_number_integer());
        const std::int64_t benLeft = update["payload"]["state"]["clock"]["remainingMs"]["b"];
        EXPECT_GT(benLeft, 0);

        // Ben is gone with his clock running.
        ben.socket.reset();
        // One millisecond before the flag falls, running the timers must leave the game active.
        clock.advance(benLeft - 1);
        timers.runDue();
        EXPECT_EQ(call("GET", "/rooms/" + roomId + "/sessions/" + sessionId, nullptr, ann.token).second["session"]["phase"], "active");
        clock.advance(1);
        if (c.moveAfterFlag) {
            // The timers have not run, so the late move itself makes the server notice that the
            // time is up. Ben's move is not played, and the game ends for Ann too.
            connect(ben, roomId);
            send(ben, "move", {{"sessionId", sessionId}, {"move", {{"from", square(initial, "b8")}, {"to", square(initial, "c6")}}}, {"expectedVersion", 3}});
            EXPECT_EQ(expect(ben, "moveRejected", sessionId)["payload"]["reason"], "This game has already finished.");
        } else {
            EXPECT_GE(timers.runDue(), 1);
        }
        const json over = expect(ann, "gameOver", sessionId);
        EXPECT_EQ(over["payload"]["winnerPlayerId"], ann.memberId);
        EXPECT_EQ(over["payload"]["state"]["clock"]["flaggedColor"], "b");
        // Three moves and the fall of the flag make four versions, the same in both rounds.
        EXPECT_EQ(over["payload"]["stateVersion"], 4);
        timers.runDue();  // a timer that finds the game over does nothing more
        const json results = call("GET", "/rooms/" + roomId + "/results", nullptr, ann.token).second;
        EXPECT_EQ(results[0]["sessionId"], sessionId);
        // A claim from a client after the end changes nothing.
        send(ann, "claimTimeout", {{"sessionId", sessionId}});
        EXPECT_EQ(expect(ann, "stateUpdate", sessionId)["payload"]["stateVersion"], 4);
    }
}

TEST_F(MatchesTest, AServerThatStartsAgainArmsTheRunningChessClocks)
{
    Player ann = newPlayer("Ann");
    Player ben = newPlayer("Ben");
    const std::string roomId = room({&ann, &ben});
    const json started = startMatch(roomId, {&ann, &ben}, "chess", "standard:blitz-5-0");
    const std::string sessionId = started["payload"]["session"]["sessionId"];
    const json initial = started["payload"]["state"];
    play(ann, {&ann, &ben}, sessionId, {{"from", square(initial, "d2")}, {"to", square(initial, "d4")}}, 0);

    // A second server process on the same storage, with timers of its own.
    ManualMatchTimers restarted{clock};
    // The timers are declared before the application and so destroyed after it, because it keeps
    // using them until then.
    const auto againOwner = anotherServer(restarted);
    Application& again = *againOwner;
    EXPECT_EQ(restarted.pending(), 1u);  // the running clock (the challenge was accepted: no expiry)
    // Five minutes is all the time Black has in this variant, so the flag is due for the second
    // server's timers. The first server's timers are not run.
    clock.advance(5 * 60 * 1000);
    EXPECT_GE(restarted.runDue(), 1);
    // call() always goes to the fixture's application, so the request for the second one is put
    // together by hand.
    HttpRequest request;
    request.method = "GET";
    request.target = "/rooms/" + roomId + "/sessions/" + sessionId;
    request.clientAddress = "10.0.0.9";
    request.headers.emplace_back("authorization", "Bearer " + ann.token);
    const json answer = json::parse(again.handle(request).body);
    EXPECT_EQ(answer["session"]["phase"], "complete");
    EXPECT_EQ(answer["state"]["clock"]["flaggedColor"], "b");
    again.shutdown(std::chrono::seconds(1));
}

// Two servers share one storage, and each may hold an older picture of a game that the other has
// moved on. A move must be judged on the stored game, not on what the server remembers.
TEST_F(MatchesTest, AServerMovesOnTheStoredGameWhenAnotherServerMovedItOn)
{
    Player ann = newPlayer("Ann");
    Player ben = newPlayer("Ben");
    const std::string roomId = room({&ann, &ben});
    const std::string sessionId = startMatch(roomId, {&ann, &ben}, "tic-tac-toe")["payload"]["session"]["sessionId"];
    play(ann, {&ann, &ben}, sessionId, {{"index", 0}}, 0);  // this server now knows the game at version 1

    // A second server on the same storage; Ben plays through it.
    const auto otherOwner = anotherServer(timers);
    Application& other = *otherOwner;
    // Declared before the server that runs on it, so that the pool is destroyed after that server.
    WorkerPool otherPool(2, 64);
    HttpServerOptions options;
    options.host = "127.0.0.1";
    options.port = 0;
    HttpServer otherServer(options, [&other](const HttpRequest& r) { return other.handle(r); }, other.realtime(), otherPool);
    const unsigned short otherPort = otherServer.start();
    ben.socket.reset();
    connect(ben, roomId, otherPort);
    // Only Ben is listed as a watcher, because Ann's socket is still on the first server.
    play(ben, {&ben}, sessionId, {{"index", 4}}, 1);
    ann.socket.reset();
    connect(ann, roomId, otherPort);
    // The stored game is now at version 3, with X on 0 and 1 and O on 4.
    play(ann, {&ann}, sessionId, {{"index", 1}}, 2);

    // Back on the first server, which last saw Ben to move at version 1: a move on that version is
    // stale, and nothing is stored.
    ben.socket.reset();
    connect(ben, roomId);
    send(ben, "move", {{"sessionId", sessionId}, {"move", {{"index", 8}}}, {"expectedVersion", 1}});
    const json rejected = expect(ben, "moveRejected", sessionId);
    EXPECT_EQ(rejected["payload"]["reason"], "The game moved on before your move arrived.");
    // Ben is told version 3, although this server had last seen version 1, so it read the stored
    // game again before answering.
    EXPECT_EQ(rejected["payload"]["stateVersion"], 3);
    const json board{"X", "X", nullptr, nullptr, "O", nullptr, nullptr, nullptr, nullptr};
    EXPECT_EQ(rejected["payload"]["state"]["board"], board);
    const json stored = call("GET", "/rooms/" + roomId + "/sessions/" + sessionId, nullptr, ann.token).second;
    EXPECT_EQ(stored["session"]["stateVersion"], 3);
    EXPECT_EQ(stored["state"]["board"], board);
    // On the version he was told of, his move is played on the stored game; both servers carry on.
    const json update = play(ben, {&ben}, sessionId, {{"index", 8}}, 3);
    EXPECT_EQ(update["payload"]["state"]["board"], (json{"X", "X", nullptr, nullptr, "O", nullptr, nullptr, nullptr, "O"}));
    // Ann is still on the second server, which last saw version 3 and must now take up Ben's move
    // from the first. Her third X completes the top row.
    play(ann, {&ann}, sessionId, {{"index", 2}}, 4);
    EXPECT_EQ(expect(ann, "gameOver", sessionId)["payload"]["winnerPlayerId"], ann.memberId);

    // TearDown() knows only the fixture's own server, so the second one is stopped here in the
    // same order: sockets, server, pool, application.
    ann.socket.reset();
    ben.socket.reset();
    otherServer.stop(std::chrono::seconds(2));
    otherPool.shutdown();
    other.shutdown(std::chrono::seconds(1));
}

TEST(MatchTimersTest, TheThreadRunsWorkOnceTheServersClockReachesIt)
{
    // The clock is manual but ThreadMatchTimers runs its work on a real thread, so everything the
    // callbacks touch is guarded by the mutex.
    ManualClock clock{1'000'000};
    ThreadMatchTimers timers(clock);
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> ran;
    const auto record = [&](std::string name) {
        // The name is captured by value because the work runs long after record() has returned.
        // The other captures are references to locals of the test.
        return [&, name] {
            std::lock_guard lock(mutex);
            ran.push_back(name);
            changed.notify_all();
        };
    };
    const auto waitFor = [&](std::size_t count) {
        std::unique_lock lock(mutex);
        // The condition is checked before waiting, so work that ran earlier is not missed. The 20
        // seconds are only a bound for a failing test.
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return ran.size() >= count; });
    };
    // Added with the latest first, so running in the right order cannot come from the order of
    // adding. "overdue" lies 1000 ms before the clock and is due at once.
    timers.at(1'000'000 + 60'000, record("later"));
    timers.at(1'000'000 + 30'000, record("sooner"));
    timers.at(999'000, record("overdue"));
    ASSERT_TRUE(waitFor(1));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(ran, (std::vector<std::string>{"overdue"}));  // the others wait for the clock, not for real time
    }
    // This makes both remaining entries due in one step; they still have to run by due time,
    // 1,030,000 before 1,060,000.
    clock.advance(60'000);
    ASSERT_TRUE(waitFor(3));
    EXPECT_EQ(ran, (std::vector<std::string>{"overdue", "sooner", "later"}));
    // Work not yet due when the timers stop is dropped, and nothing is taken after.
    timers.at(clock.nowMs() + 1, record("dropped"));
    timers.stop();
    timers.at(clock.nowMs(), record("after stop"));
    // Both late entries would be due by now, so a count that stays at three shows that neither was
    // run.
    clock.advance(10);
    EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
}  // namespace quorvy::server::testing
