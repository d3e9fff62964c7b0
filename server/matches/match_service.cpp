// Challenges and live matches: storage, the REST routes, the realtime actions and the timers.
// Every change runs in one write transaction under its room's lock; the messages it makes are
// collected and sent once the transaction has committed, still under the lock, so the room hears
// them in commit order. A transaction that is run again starts its messages over.

#include "server/matches/match_service.h"

#include "server/auth/validation.h"
#include "server/core/crypto.h"
#include "server/core/logger.h"
#include "server/http/api_error.h"
#include "server/http/json_body.h"
#include "server/realtime/realtime_hub.h"
#include "server/rooms/room_access.h"
#include "server/rooms/room_store.h"

#include "online/rules/online_rules.h"

#include <algorithm>
#include <unordered_map>

namespace quorvy::server {

using nlohmann::json;
using online::RuleSet;

// ---- Timers ------------------------------------------------------------------------------------

ThreadMatchTimers::ThreadMatchTimers(const Clock& clock) : clock_(clock), thread_([this] { run(); }) {}

// Joins the thread through stop(), so the timer thread has ended before the members it uses are
// destroyed. Work that is not yet due by then is dropped, not run.
ThreadMatchTimers::~ThreadMatchTimers()
{
    stop();
}

// Hands work to the timer thread, to run once the clock reaches dueMs; a time already past makes
// it run at the thread's next turn. After stop() has begun the work is silently discarded. The
// thread is woken after the lock is released, so that it can recompute its wait in case the new
// entry is the earliest.
void ThreadMatchTimers::at(std::int64_t dueMs, std::function<void()> work)
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        due_.emplace(dueMs, std::move(work));
    }
    wake_.notify_one();
}

// Stops the thread and throws away work that has not started; work already running is waited for.
// A second call, such as the destructor's after an explicit stop, returns early because the thread
// has been joined.
void ThreadMatchTimers::stop()
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !thread_.joinable()) return;
        stopping_ = true;
        due_.clear();
    }
    wake_.notify_one();
    // A thread cannot join itself, so a stop() called from inside a piece of timer work skips the
    // join and leaves it to a later call from another thread.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

// The timer loop. The mutex is held except while waiting and while work runs. After each wake-up
// the loop starts again from the first entry, so a spurious wake-up, a new earlier entry or a stop
// is handled by the same checks.
void ThreadMatchTimers::run()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (due_.empty()) {
            wake_.wait(lock);
            continue;
        }
        // Worked example: an entry due at 10500 with the clock at 9000 gives a wait of 1500,
        // capped to 1000. At 10000 the rest is 500, so the thread sleeps 500 more, and at 10500
        // the wait is 0 and the work runs.
        const std::int64_t wait = due_.begin()->first - clock_.nowMs();
        if (wait > 0) {
            // Checked again at least every second, so a clock that jumps is followed soon.
            wake_.wait_for(lock, std::chrono::milliseconds(std::min<std::int64_t>(wait, 1000)));
            continue;
        }
        // The entry is moved out and erased before the lock is released, because at() may change
        // the container while the work runs.
        auto work = std::move(due_.begin()->second);
        due_.erase(due_.begin());
        // Work must run without the mutex: a flag check ends in carryOut(), which may arm the next
        // timer through at(), and that takes this same mutex. Holding it here would deadlock the
        // thread on itself.
        lock.unlock();
        // An exception leaving a thread's function ends the whole process, so a failed piece of
        // work is logged and the loop goes on with the next one.
        try {
            work();
        } catch (const std::exception& e) {
            logError(std::string("Match timer failed: ") + e.what());
        }
        lock.lock();
    }
}

void ManualMatchTimers::at(std::int64_t dueMs, std::function<void()> work)
{
    std::lock_guard lock(mutex_);
    due_.emplace(dueMs, std::move(work));
}

// Runs on the caller's thread whatever the clock says is due and returns how many pieces ran. The
// first entry is looked up afresh on each round, so work that schedules more work already due has
// it run in the same call. Unlike the thread version, an exception from the work reaches the
// caller.
int ManualMatchTimers::runDue()
{
    int ran = 0;
    for (;;) {
        std::function<void()> work;
        {
            // The lock covers just the look-up and removal; it is released before work() so that
            // the work may call at() itself.
            std::lock_guard lock(mutex_);
            if (due_.empty() || due_.begin()->first > clock_.nowMs()) return ran;
            work = std::move(due_.begin()->second);
            due_.erase(due_.begin());
        }
        work();
        ++ran;
    }
}

std::size_t ManualMatchTimers::pending() const
{
    std::lock_guard lock(mutex_);
    return due_.size();
}

// ---- Records -----------------------------------------------------------------------------------

namespace {

// A session starts active and ends in one of the other two. Complete means there is an outcome,
// which is recorded as a room result; abandoned means the game ended before it counted, so no
// result is recorded and no winner is reported.
constexpr const char* kPhaseActive = "active";
constexpr const char* kPhaseComplete = "complete";
constexpr const char* kPhaseAbandoned = "abandoned";

constexpr const char* kChallengeGone = "That challenge is no longer available.";
constexpr const char* kSeatTaken = "Someone just took that seat! Keep an eye out for the next challenge.";
constexpr const char* kChallengeExpired = "This challenge has expired.";
constexpr const char* kChallengeClosed = "This challenge is no longer open.";
constexpr const char* kGuestsMayNotChallenge = "Guests cannot start challenges in this room.";
constexpr const char* kSessionGone = "This game could not be found.";
constexpr const char* kNotAPlayer = "You are not playing in this game.";
constexpr const char* kStaleVersion = "The game moved on before your move arrived.";
constexpr const char* kStillPlaying = "This game is still being played.";
constexpr const char* kPlayerGone = "Not everyone from this game is still in the room.";

// Checks the form of an id before it is used in a query: 1 to 64 characters, ASCII letters,
// digits, underscore or hyphen. It says nothing about whether such a row exists; callers answer a
// failed check as they answer an unknown id.
bool plausibleId(const std::string& id)
{
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    });
}

// Reads a stored id list leniently: text that does not parse, or is not an array, gives an empty
// list, and entries that are not strings are skipped. For example [\"a\",3,\"b\"] gives a and b.
// It does not throw on damaged text.
std::vector<std::string> readIdList(const std::string& text)
{
    std::vector<std::string> ids;
    const json list = json::parse(text, nullptr, false);
    if (!list.is_array()) return ids;
    for (const auto& v : list)
        if (v.is_string()) ids.push_back(v.get<std::string>());
    return ids;
}

// The text form matters as well as the content: accept and decline compare the stored
// accepted_member_ids with the text read earlier, so a different spacing or order would count as a
// change by someone else.
std::string writeIdList(const std::vector<std::string>& ids)
{
    return json(ids).dump();
}

json textOrNull(const std::optional<std::string>& text)
{
    return text ? json(*text) : json(nullptr);
}

// A challenge as stored. Its status starts as open and becomes accepted, declined, cancelled or
// expired. The challenger is kept in fromMemberId and is not in the accepted list, while
// requiredPlayers does count the challenger: 3 required players means 2 accepted members.
struct ChallengeRow {
    std::string id;
    std::string roomId;
    std::string gameId;
    std::string variant;
    std::string fromMemberId;
    std::optional<std::string> targetMemberId;
    int requiredPlayers = 2;
    std::string acceptedText;  // as stored: the compare-and-set compares this text
    std::vector<std::string> accepted;
    std::string status;
    std::int64_t createdAt = 0;
    std::int64_t expiresAt = 0;
    // Set in the same update that fills the last seat, so an accepted challenge names the session
    // it started; empty for the other statuses.
    std::optional<std::string> sessionId;
};

// The order is fixed by two readers: challengeFrom() takes the columns by index, 0 to 11, and the
// INSERT in createChallenge() lists its values in this order with session_id last as NULL. Change
// all three together.
constexpr const char* kChallengeColumns =
    "id, room_id, game_id, variant, from_member_id, target_member_id, required_players, accepted_member_ids, status,"
    " created_at, expires_at, session_id";

ChallengeRow challengeFrom(const SqlRow& r)
{
    ChallengeRow ch;
    ch.id = r.text(0);
    ch.roomId = r.text(1);
    ch.gameId = r.text(2);
    ch.variant = r.text(3);
    ch.fromMemberId = r.text(4);
    ch.targetMemberId = r.optionalText(5);
    ch.requiredPlayers = static_cast<int>(r.integer(6));
    // The raw text is kept beside the parsed list, because a list written out again need not match
    // the stored text byte for byte, and the compare-and-set needs the exact text.
    ch.acceptedText = r.text(7);
    ch.accepted = readIdList(ch.acceptedText);
    ch.status = r.text(8);
    ch.createdAt = r.integer(9);
    ch.expiresAt = r.integer(10);
    ch.sessionId = r.optionalText(11);
    return ch;
}

json challengeJson(const ChallengeRow& ch)
{
    return {{"challengeId", ch.id},
            {"roomId", ch.roomId},
            {"gameId", ch.gameId},
            {"variant", ch.variant},
            {"fromMemberId", ch.fromMemberId},
            {"targetMemberId", textOrNull(ch.targetMemberId)},
            {"requiredPlayers", ch.requiredPlayers},
            {"acceptedMemberIds", ch.accepted},
            {"status", ch.status},
            {"createdAt", isoTime(ch.createdAt)},
            {"expiresAt", isoTime(ch.expiresAt)},
            {"sessionId", textOrNull(ch.sessionId)}};
}

std::optional<ChallengeRow> loadChallenge(Connection& c, const std::string& id)
{
    const auto row = c.queryOne(std::string("SELECT ") + kChallengeColumns + " FROM room_challenges WHERE id = ?", {id});
    if (!row) return std::nullopt;
    return challengeFrom(*row);
}

// A game session as stored. The version counts stored changes of the state and is what writers
// compare to notice each other. The id stays the same for the whole game, while a player's seat
// can pass to another member id through handOver(), which rewrites both the order and the state.
struct SessionRow {
    std::string id;
    std::string roomId;
    std::string gameId;
    std::string variant;
    std::vector<std::string> playerOrder;
    std::string phase;
    std::int64_t version = 0;
    json state;
    std::optional<std::string> currentPlayerId;
    std::optional<std::string> challengeId;
    std::optional<std::string> rematchOf;
    std::optional<std::string> rematchSessionId;
    std::optional<std::string> resignedPlayerId;
    std::int64_t createdAt = 0;
    std::int64_t updatedAt = 0;

    // True for complete and for abandoned alike; callers that need an outcome have to tell the two
    // apart by the phase.
    bool finished() const { return phase != kPhaseActive; }
};

// sessionFrom() reads these by position, 0 to 14, so a column added or moved here needs the same
// change there. The INSERT in createSession() spells out its own column list.
constexpr const char* kSessionColumns =
    "id, room_id, game_id, variant, player_order, phase, state_version, state, current_player_id, challenge_id,"
    " rematch_of, rematch_session_id, resigned_player_id, created_at, updated_at";

SessionRow sessionFrom(const SqlRow& r)
{
    SessionRow s;
    s.id = r.text(0);
    s.roomId = r.text(1);
    s.gameId = r.text(2);
    s.variant = r.text(3);
    s.playerOrder = readIdList(r.text(4));
    s.phase = r.text(5);
    s.version = r.integer(6);
    s.state = json::parse(r.text(7), nullptr, false);
    if (s.state.is_discarded()) s.state = json::object();  // damaged: the rule set refuses to read it
    s.currentPlayerId = r.optionalText(8);
    s.challengeId = r.optionalText(9);
    s.rematchOf = r.optionalText(10);
    s.rematchSessionId = r.optionalText(11);
    s.resignedPlayerId = r.optionalText(12);
    s.createdAt = r.integer(13);
    s.updatedAt = r.integer(14);
    return s;
}

/// A copy of everything but the state, for a change that makes a new one.
SessionRow withoutState(const SessionRow& s)
{
    // Copied field by field so that a possibly large state is not duplicated just to be replaced.
    // A field added to SessionRow must be added here too, or it falls back to its default in the
    // row that quickMove() remembers.
    SessionRow copy;
    copy.id = s.id;
    copy.roomId = s.roomId;
    copy.gameId = s.gameId;
    copy.variant = s.variant;
    copy.playerOrder = s.playerOrder;
    copy.phase = s.phase;
    copy.version = s.version;
    copy.currentPlayerId = s.currentPlayerId;
    copy.challengeId = s.challengeId;
    copy.rematchOf = s.rematchOf;
    copy.rematchSessionId = s.rematchSessionId;
    copy.resignedPlayerId = s.resignedPlayerId;
    copy.createdAt = s.createdAt;
    copy.updatedAt = s.updatedAt;
    return copy;
}

/// A game's state with one player's id replaced wherever it stands, as a value or as a key (scores,
/// hands and the like are keyed by player). Ids are random tokens, so nothing else matches them.
json renamedPlayer(const json& state, const std::string& from, const std::string& to)
{
    // Works down recursively and compares whole strings, not parts of them. With from m1 and to
    // m2, {\"turn\":\"m1\",\"scores\":{\"m1\":3}} becomes {\"turn\":\"m2\",\"scores\":{\"m2\":3}}.
    // Numbers, booleans and nulls come back unchanged, and the input itself is not modified.
    if (state.is_string()) return state.get_ref<const std::string&>() == from ? json(to) : state;
    if (state.is_array()) {
        json out = json::array();
        for (const auto& v : state) out.push_back(renamedPlayer(v, from, to));
        return out;
    }
    if (state.is_object()) {
        json out = json::object();
        for (const auto& [key, v] : state.items()) out[key == from ? to : key] = renamedPlayer(v, from, to);
        return out;
    }
    return state;
}

json sessionJson(const SessionRow& s)
{
    return {{"sessionId", s.id},
            {"roomId", s.roomId},
            {"gameId", s.gameId},
            {"variant", s.variant},
            {"playerOrder", s.playerOrder},
            {"phase", s.phase},
            {"stateVersion", s.version},
            {"currentPlayerId", textOrNull(s.currentPlayerId)},
            {"challengeId", textOrNull(s.challengeId)},
            {"rematchOf", textOrNull(s.rematchOf)},
            {"rematchSessionId", textOrNull(s.rematchSessionId)},
            {"resignedPlayerId", textOrNull(s.resignedPlayerId)},
            {"createdAt", isoTime(s.createdAt)},
            {"updatedAt", isoTime(s.updatedAt)}};
}

std::optional<SessionRow> loadSession(Connection& c, const std::string& id)
{
    const auto row = c.queryOne(std::string("SELECT ") + kSessionColumns + " FROM game_sessions WHERE id = ?", {id});
    if (!row) return std::nullopt;
    return sessionFrom(*row);
}

// A stored session whose game has no rule set cannot be read, shown or moved on, so this throws
// instead of returning null and callers can use the reference without a check.
const RuleSet& rulesOf(const SessionRow& s)
{
    const RuleSet* rules = online::findRuleSet(s.gameId);
    if (!rules) throw DatabaseError("session " + s.id + " names a game without a rule set");
    return *rules;
}

/// The player to move, as the session stores it: none once the game is over.
std::optional<std::string> currentOf(const RuleSet& rules, const json& state)
{
    return rules.currentPlayerId(state);
}

/// The mover's flag falls at the turn's start plus the remaining time; none while no clock runs.
std::optional<std::int64_t> flagDue(const SessionRow& s)
{
    // Only an active chess game with a clock control other than none has a due time. With
    // turnStartedAt 1000 and 300000 ms remaining for the side to move, the flag falls at 301000.
    if (s.gameId != "chess" || s.finished()) return std::nullopt;
    const json* clock = s.state.is_object() && s.state.contains("clock") ? &s.state["clock"] : nullptr;
    if (!clock || !clock->is_object()) return std::nullopt;
    if (clock->value("control", "none") == "none") return std::nullopt;
    const auto started = clock->find("turnStartedAt");
    const auto remaining = clock->find("remainingMs");
    const std::string turn = s.state.value("turn", "w");
    // Each part is checked for presence and type before it is read, so a clock that has not
    // started, or a damaged one, yields no timer instead of an exception.
    if (started == clock->end() || !started->is_number_integer() || remaining == clock->end() ||
        !remaining->is_object() || !remaining->contains(turn) || !(*remaining)[turn].is_number_integer()) {
        return std::nullopt;
    }
    return started->get<std::int64_t>() + (*remaining)[turn].get<std::int64_t>();
}

/// One message waiting for the commit: to the room, or to one member when `to` is set.
struct Outgoing {
    std::optional<std::string> to;
    std::string action;
    json payload;
};

/// What a change leaves to do after its commit.
struct Effects {
    // Collected while the transaction runs and used by carryOut() after the commit. Nothing in
    // here has had an effect yet, which is why a rerun of the transaction can simply clear it.
    std::vector<Outgoing> messages;
    std::vector<std::pair<std::int64_t, std::string>> flags;       // due, session id
    std::vector<std::pair<std::int64_t, std::string>> expiries;    // due, challenge id
    std::vector<SessionRow> started;                                // new sessions, remembered once committed
    void clear()
    {
        messages.clear();
        flags.clear();
        expiries.clear();
        started.clear();
    }
    void toRoom(std::string action, json payload) { messages.push_back({std::nullopt, std::move(action), std::move(payload)}); }
    void toMember(const std::string& memberId, std::string action, json payload)
    {
        messages.push_back({memberId, std::move(action), std::move(payload)});
    }
};

// Reads the players who left a game early from the rule set's state; recordResult() marks them as
// abandoned. A state without such a list, or with one of another type, gives an empty list.
std::vector<std::string> leftPlayers(const json& state)
{
    std::vector<std::string> ids;
    if (!state.is_object()) return ids;
    const auto it = state.find("leftPlayerIds");
    if (it == state.end() || !it->is_array()) return ids;
    for (const auto& v : *it)
        if (v.is_string()) ids.push_back(v.get<std::string>());
    return ids;
}

}  // namespace

// ---- The service -------------------------------------------------------------------------------

struct MatchService::Impl {
    // These are references, not owned objects, and have to outlive the service. Timer work
    // captures the address of this Impl, so the timers must also have stopped running work before
    // the service is destroyed.
    Database& db;
    const Clock& clock;
    MatchTimers& timers;
    MatchChannel& channel;
    MatchSettings settings;

    // One lock per room with a change under way; rooms come and go, so the map keeps only weak
    // references and sheds the dead ones whenever it has doubled.
    std::mutex locksMutex;
    // The strong references are held by the threads that use a lock or wait for it. Once the last
    // of them is done the mutex is freed, and the dead entry stays until a sweep or until the room
    // is used again.
    std::unordered_map<std::string, std::weak_ptr<std::mutex>> roomLocks;
    std::size_t sweepAt = 256;

    // Active sessions as this server last stored them, so that a move needs no read and no parse.
    // Only a hint: every store compares the version it read, and every other change forgets the
    // entry, so a session another server moved on is caught by the compare and read afresh.
    static constexpr std::size_t kRememberedSessions = 4096;
    std::mutex rememberedMutex;
    std::unordered_map<std::string, std::shared_ptr<const SessionRow>> remembered;

    Impl(Database& d, const Clock& c, MatchTimers& t, MatchChannel& ch, MatchSettings s)
        : db(d), clock(c), timers(t), channel(ch), settings(s)
    {
    }

    // Returns the room's mutex, made on first use. Two threads asking for the same room get the
    // same mutex as long as one of them still holds the pointer, so a caller must keep the
    // returned pointer for as long as it holds the lock.
    std::shared_ptr<std::mutex> lockOf(const std::string& roomId)
    {
        std::lock_guard lock(locksMutex);
        std::weak_ptr<std::mutex>& entry = roomLocks[roomId];
        std::shared_ptr<std::mutex> held = entry.lock();
        if (!held) {
            held = std::make_shared<std::mutex>();
            entry = held;
        }
        // Sweeping at a doubled size keeps the cost per call low. If 300 locks survive, the next
        // sweep comes at 600 entries; if 10 survive, at 256. The entry just handed out survives
        // because held still refers to it.
        if (roomLocks.size() >= sweepAt) {
            std::erase_if(roomLocks, [](const auto& e) { return e.second.expired(); });
            sweepAt = std::max<std::size_t>(256, 2 * roomLocks.size());
        }
        return held;
    }

    /// Runs one change of the room: the transaction, then (still under the room's lock) its messages
    /// and timers. A thrown error rolls back and sends nothing.
    void change(const std::string& roomId, const std::function<void(Connection&, Effects&)>& work)
    {
        // The pointer is declared before the guard, so the mutex is unlocked before the reference
        // to it is dropped. The mutex is not recursive: work must not call change() or quickMove()
        // for the same room, or it would wait for itself.
        const std::shared_ptr<std::mutex> roomLock = lockOf(roomId);
        std::lock_guard lock(*roomLock);
        Effects effects;
        db.write([&](Connection& c) {
            effects.clear();  // a transaction run again starts over
            work(c, effects);
        });
        // Reached only when the write returned normally. If work or the commit throws, the
        // exception leaves here, the collected effects are dropped with the stack frame and the
        // room hears nothing.
        carryOut(roomId, effects);
    }

    /// A committed change's timers and messages; the room's lock is held.
    void carryOut(const std::string& roomId, const Effects& effects)
    {
        // New sessions are remembered here and not inside the transaction, since a rollback would
        // otherwise leave a game in memory that the database does not have.
        for (const SessionRow& s : effects.started) remember(s);
        // Timers first: whoever hears of a running clock can count on its flag timer being armed.
        for (const auto& [due, sessionId] : effects.flags) armFlag(roomId, sessionId, due);
        for (const auto& [due, challengeId] : effects.expiries) armExpiry(roomId, challengeId, due);
        for (const auto& m : effects.messages) {
            // The change is already committed, so a message that cannot be sent is logged and the
            // rest still go out; throwing here would report a stored change as failed.
            try {
                if (m.to) channel.sendToMember(roomId, *m.to, m.action, m.payload);
                else channel.broadcast(roomId, m.action, m.payload);
            } catch (const std::exception& e) {
                logError("Match message '" + m.action + "' could not be sent: " + e.what());
            }
        }
    }

    // Arms a check, not a verdict: when the time comes the session is loaded again and claimFlag()
    // decides by the state and clock of that moment. A timer left over from an earlier turn
    // therefore finds time remaining and changes nothing, so moves need not cancel old timers.
    void armFlag(const std::string& roomId, const std::string& sessionId, std::int64_t due)
    {
        // The ids are captured by value because the work runs long after this call has returned;
        // the inner lambda may use references since change() finishes before the work does.
        timers.at(due, [this, roomId, sessionId] {
            try {
                change(roomId, [&](Connection& c, Effects& fx) {
                    auto s = loadSession(c, sessionId);
                    if (s && s->roomId == roomId) claimFlag(c, *s, fx);
                });
            } catch (const std::exception& e) {
                logError("Chess flag check failed for a session: " + std::string(e.what()));
            }
        });
    }

    // Marks one challenge as expired when its time is up and tells the room.
    void armExpiry(const std::string& roomId, const std::string& challengeId, std::int64_t due)
    {
        timers.at(due, [this, roomId, challengeId] {
            try {
                change(roomId, [&](Connection& c, Effects& fx) {
                    const std::int64_t now = clock.nowMs();
                    // The conditions make the timer harmless when it comes late or twice: a
                    // challenge that was accepted, cancelled, declined or already expired matches
                    // no row, so the count is 0 and no message goes out.
                    if (c.execute("UPDATE room_challenges SET status = 'expired' WHERE id = ? AND status = 'open' AND expires_at <= ?",
                                  {challengeId, now}) == 1) {
                        fx.toRoom("challengeExpired", {{"challengeId", challengeId}});
                    }
                });
            } catch (const std::exception& e) {
                logError("Challenge expiry failed: " + std::string(e.what()));
            }
        });
    }

    // ---- Session steps (inside a transaction) ----------------------------------------------------

    json stateMessage(const SessionRow& s) const
    {
        // redactFor() is given the state but no viewer, so one and the same view serves the whole
        // room as well as a single member. The payload is built from the row as it is now; callers
        // must update the row before they call this.
        const RuleSet& rules = rulesOf(s);
        return {{"sessionId", s.id},
                {"state", rules.redactFor(s.state)},
                {"stateVersion", s.version},
                {"currentPlayerId", textOrNull(s.currentPlayerId)},
                {"serverNow", clock.nowMs()}};
    }

    // The final state plus the outcome. It builds on stateMessage() and takes out the current
    // player, as nobody is to move. An abandoned game is not put to the rule set: it reports no
    // winner, no draw and empty scores.
    json gameOverMessage(const SessionRow& s) const
    {
        const RuleSet& rules = rulesOf(s);
        json msg = stateMessage(s);
        msg.erase("currentPlayerId");
        if (s.phase == kPhaseAbandoned) {
            msg["winnerPlayerId"] = nullptr;
            msg["isDraw"] = false;
            msg["scores"] = json::object();
        } else {
            const online::Outcome o = rules.outcome(s.state);
            msg["winnerPlayerId"] = textOrNull(o.winnerPlayerId);
            msg["isDraw"] = o.isDraw;
            msg["scores"] = o.scores;
        }
        msg["resignedPlayerId"] = textOrNull(s.resignedPlayerId);
        return msg;
    }

    /// Stores the session's next state on top of `s` (version compared and raised in one statement);
    /// false when another change won the race. `s` becomes the stored session.
    bool store(Connection& c, SessionRow& s, json next, const std::string& phase,
               const std::optional<std::string>& resigned)
    {
        // The new state is taken by value, so a caller may pass the session's own state to change
        // just the phase, as resign() does for an abandoned game.
        const RuleSet& rules = rulesOf(s);
        const std::int64_t now = clock.nowMs();
        // Once the game is over no player is to move, whatever the rule set would say about the
        // final state.
        const auto current = phase == kPhaseActive ? currentOf(rules, next) : std::nullopt;
        // With version 7 read, the row is written only if it still holds 7 and then holds 8. If
        // another server stored 8 in the meantime, no row matches and the count is 0.
        const std::int64_t changed = c.execute(
            "UPDATE game_sessions SET state = ?, state_version = state_version + 1, phase = ?, current_player_id = ?,"
            " resigned_player_id = ?, updated_at = ? WHERE id = ? AND state_version = ?",
            {next.dump(), phase, sqlText(current), sqlText(resigned), now, s.id, s.version});
        forget(s.id);  // this transaction may still roll back: only a committed move is remembered
        // On a lost race the row in memory is left as it was read, so the caller can still build a
        // message from it or load it again.
        if (changed != 1) return false;
        s.state = std::move(next);
        s.version += 1;
        s.phase = phase;
        s.currentPlayerId = current;
        s.resignedPlayerId = resigned;
        s.updatedAt = now;
        return true;
    }

    /// `departed`: a player whose leaving ends this game, no longer among the room's members.
    void recordResult(Connection& c, const SessionRow& s, const MemberRemoval* departed = nullptr)
    {
        // Writes the finished game into the room's results. It must run after the final state and
        // updatedAt are set, because the outcome, the time of play and the duration are taken from
        // them, and in the same transaction, so a result cannot exist without its finished game.
        const RuleSet& rules = rulesOf(s);
        const online::Outcome o = rules.outcome(s.state);
        const std::vector<std::string> left = leftPlayers(s.state);
        RoomResult result;
        result.sessionId = s.id;
        result.roomId = s.roomId;
        result.gameId = s.gameId;
        result.variant = s.variant;
        result.playedAtMs = s.updatedAt;
        // The duration runs from creation to the last change. It is held at 0 or more in case the
        // system clock was set back during the game.
        result.timeMs = std::max<std::int64_t>(0, s.updatedAt - s.createdAt);
        for (const auto& id : s.playerOrder) {
            ResultPlayer p;
            p.memberId = id;
            // Names come from the room's member list first, then from the removal record of the
            // player whose leaving ended the game, and last from a placeholder. Without the second
            // step the player who just left would appear nameless in the result.
            if (const auto m = findRoomMember(c, s.roomId, id)) {
                p.userId = m->userId;
                p.guestId = m->guestId;
                p.displayName = m->displayName;
                p.avatarKey = m->avatarKey;
            } else if (departed && departed->memberId == id && departed->who) {
                p.userId = departed->who->userId;
                p.guestId = departed->who->guestId;
                p.displayName = departed->who->displayName;
                p.avatarKey = departed->who->avatarKey;
            } else {
                p.displayName = "A player";  // left the room since; the seat still counts
                p.avatarKey = "cat";
            }
            // A player without an entry in the outcome's scores is recorded with 0.
            const auto score = o.scores.find(id);
            p.score = score == o.scores.end() ? 0 : score->second;
            p.isWinner = o.winnerPlayerId && *o.winnerPlayerId == id;
            // The order of the tests decides: a player who left early counts as abandoned even if
            // the rest ended in a draw, and only then do draw, win and loss apply.
            if (std::find(left.begin(), left.end(), id) != left.end()) p.outcome = "abandoned";
            else if (o.isDraw) p.outcome = "draw";
            else p.outcome = p.isWinner ? "win" : "loss";
            result.players.push_back(std::move(p));
        }
        recordRoomResult(c, result);
    }

    /// After a stored change: the messages for the room, the result when it finished, the flag timer.
    void announce(Connection& c, const SessionRow& s, const std::optional<std::string>& previousCurrent, Effects& fx,
                  const MemberRemoval* departed = nullptr)
    {
        // Only a complete game is recorded; an abandoned one passes straight to its messages.
        // Recording needs the connection, whereas the messages do not, which is why quickMove()
        // can prepare them before its transaction.
        if (s.phase == kPhaseComplete) recordResult(c, s, departed);
        announceMessages(s, previousCurrent, fx);
    }

    // Fixes the order the room hears: the new state, then either the end of the game or the change
    // of turn. An abandoned game sends gameOver without a stateUpdate before it. The row must
    // already be in its new form, with previousCurrent holding who was to move before.
    void announceMessages(const SessionRow& s, const std::optional<std::string>& previousCurrent, Effects& fx) const
    {
        if (s.phase != kPhaseAbandoned) fx.toRoom("stateUpdate", stateMessage(s));
        if (s.finished()) {
            fx.toRoom("gameOver", gameOverMessage(s));
            return;
        }
        // Stays silent when the same player is to move again, for example in a game that grants
        // another turn.
        if (s.currentPlayerId != previousCurrent) {
            fx.toRoom("turnChanged", {{"sessionId", s.id}, {"currentPlayerId", textOrNull(s.currentPlayerId)}});
        }
        // A new timer is armed after a change that leaves the clock running, because the due time
        // moves with each turn.
        if (const auto due = flagDue(s)) fx.flags.emplace_back(*due, s.id);
    }

    /// Ends a chess game whose mover ran out of time by the server's clock; true when it did.
    bool claimFlag(Connection& c, SessionRow& s, Effects& fx)
    {
        // False covers three cases: the game was already over, no time has run out, or another
        // change was stored first. In each of them nothing was written and nothing added to the
        // effects.
        if (s.finished()) return false;
        const auto expired = rulesOf(s).claimExpiry(s.state, clock.nowMs());
        if (!expired) return false;
        const auto before = s.currentPlayerId;
        if (!store(c, s, *expired, kPhaseComplete, std::nullopt)) return false;
        announce(c, s, before, fx);
        return true;
    }

    // Sends the state and version along with the reason, so a client whose picture is out of date
    // can correct itself from the refusal alone.
    json rejection(const SessionRow& s, const std::string& reason) const
    {
        json msg = stateMessage(s);
        msg["reason"] = reason;
        return msg;
    }

    // Builds and stores a new game inside the caller's transaction. The id comes from the caller
    // because it has already been written to the challenge or to the finished session as a link.
    // Throwing here rolls that link back too.
    SessionRow createSession(Connection& c, const std::string& roomId, const std::string& gameId,
                             const std::string& variant, const std::vector<std::string>& players,
                             const std::optional<std::string>& challengeId, const std::optional<std::string>& rematchOf,
                             const std::string& sessionId)
    {
        const RuleSet* rules = online::findRuleSet(gameId);
        if (!rules) throw errors::serverError();
        const auto state = rules->createInitialState(players, variant, randomToken("seed_"));
        // The rule set may refuse the players or the variant; the conflict undoes the whole
        // change, so an acceptance that would have filled the challenge is not stored either.
        if (!state) throw ApiError(409, "CONFLICT", "This game cannot start with these players.");
        SessionRow s;
        s.id = sessionId;
        s.roomId = roomId;
        s.gameId = gameId;
        s.variant = variant;
        s.playerOrder = players;
        s.phase = kPhaseActive;
        // Matches the literal 0 in the INSERT below. resign() relies on this start value: at
        // version 0 nothing has been stored on top of the opening state, so the game is treated as
        // not played.
        s.version = 0;
        s.state = *state;
        s.currentPlayerId = currentOf(*rules, *state);
        s.challengeId = challengeId;
        s.rematchOf = rematchOf;
        s.createdAt = s.updatedAt = clock.nowMs();
        c.execute("INSERT INTO game_sessions (id, room_id, game_id, variant, player_order, phase, state_version, state,"
                  " current_player_id, challenge_id, rematch_of, rematch_session_id, resigned_player_id, created_at,"
                  " updated_at) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, NULL, NULL, ?, ?)",
                  {s.id, roomId, gameId, variant, writeIdList(players), s.phase, s.state.dump(), sqlText(s.currentPlayerId),
                   sqlText(challengeId), sqlText(rematchOf), s.createdAt, s.updatedAt});
        return s;
    }

    json sessionStartedMessage(const SessionRow& s) const
    {
        return {{"session", sessionJson(s)}, {"state", rulesOf(s).redactFor(s.state)}, {"serverNow", clock.nowMs()}};
    }

    // ---- Realtime actions ------------------------------------------------------------------------

    std::optional<ActionError> act(const std::string& roomId, const std::string& memberId, const std::string& action,
                                   const json& payload)
    {
        const std::string sessionId = textField(payload, "sessionId");
        // An id of the wrong form gets the same answer as an unknown one and costs no query.
        if (!plausibleId(sessionId)) return ActionError{"SESSION_NOT_FOUND", kSessionGone};

        // These three actions change nothing: each reads the session without the room's lock and
        // answers the asking member with the current state. The member need not be a player, so
        // others in the room can watch.
        if (action == "joinSession" || action == "startSession" || action == "requestResync") {
            std::optional<SessionRow> s;
            db.read([&](Connection& c) { s = loadSession(c, sessionId); });
            // A session of another room is answered as not found, so an id alone does not open a
            // game outside the member's room.
            if (!s || s->roomId != roomId) return ActionError{"SESSION_NOT_FOUND", kSessionGone};
            channel.sendToMember(roomId, memberId, "stateUpdate", stateMessage(*s));
            return std::nullopt;
        }
        // Reports success without touching the game; giving up the seat is done by resign.
        if (action == "leaveSession") return std::nullopt;
        // The quick path takes and releases the room's lock itself, so by the time it returns
        // false the change below can take the lock again. Between the two another move may be
        // stored, which is why everything is loaded and checked anew.
        if (action == "move" && quickMove(roomId, memberId, sessionId, payload)) return std::nullopt;

        std::optional<ActionError> refusal;
        change(roomId, [&](Connection& c, Effects& fx) {
            // The refusal lives outside the transaction; if the transaction is run again, an
            // answer from the first run must not remain.
            refusal.reset();
            auto s = loadSession(c, sessionId);
            if (!s || s->roomId != roomId) {
                refusal = ActionError{"SESSION_NOT_FOUND", kSessionGone};
                return;
            }
            const bool player = std::find(s->playerOrder.begin(), s->playerOrder.end(), memberId) != s->playerOrder.end();
            // A move is refused through a moveRejected message that carries the state, not through
            // an ActionError. It is therefore handled before the general check for players.
            if (action == "move") {
                move(c, *s, memberId, player, payload, fx);
                return;
            }
            if (!player) {
                refusal = ActionError{"NOT_A_PLAYER", kNotAPlayer};
                return;
            }
            if (action == "resign") refusal = resign(c, *s, memberId, fx);
            else if (action == "rematch") refusal = rematch(c, *s, fx);
            else if (action == "claimTimeout") {
                // When no time has run out, the claiming player gets the current state, which
                // shows the clock as the server has it.
                if (!claimFlag(c, *s, fx)) fx.toMember(memberId, "stateUpdate", stateMessage(*s));
            }
        });
        return refusal;
    }

    // ---- Moves ------------------------------------------------------------------------------------

    void forget(const std::string& sessionId)
    {
        std::lock_guard lock(rememberedMutex);
        remembered.erase(sessionId);
    }

    // Called after a commit with the room's lock held. A finished game is removed, since the quick
    // path has no use for it.
    void remember(SessionRow s)
    {
        std::lock_guard lock(rememberedMutex);
        if (s.finished()) {
            remembered.erase(s.id);
            return;
        }
        // Sessions left unfinished by players who went away would stay for good: start over instead.
        if (remembered.size() >= kRememberedSessions && !remembered.contains(s.id)) remembered.clear();
        // The id is copied first because the call below moves the row away, and the order in which
        // its arguments are evaluated must not matter.
        const std::string id = s.id;
        remembered.insert_or_assign(id, std::make_shared<const SessionRow>(std::move(s)));
    }

    // The row is shared and constant: a caller keeps a valid view of it even if the entry is
    // replaced or erased meanwhile. Null means unknown here, not that the session does not exist.
    std::shared_ptr<const SessionRow> rememberedSession(const std::string& sessionId)
    {
        std::lock_guard lock(rememberedMutex);
        const auto it = remembered.find(sessionId);
        return it == remembered.end() ? nullptr : it->second;
    }

    /// The usual move, a valid one on the version its player saw: checked and turned into the next
    /// state and its messages before the transaction, which then only compares and sets the version
    /// (and records the result when the game ended). Writers share one transaction at a time, so
    /// keeping it short is what lets many rooms move at once. False when the move needs the full
    /// path: anything to refuse, a chess flag to claim, or a session another server moved on.
    bool quickMove(const std::string& roomId, const std::string& memberId, const std::string& sessionId,
                   const json& payload)
    {
        const std::shared_ptr<std::mutex> roomLock = lockOf(roomId);
        std::lock_guard lock(*roomLock);
        std::shared_ptr<const SessionRow> s = rememberedSession(sessionId);
        // The read goes outside the write transaction. The row is not remembered yet; that happens
        // once a move on it has been stored.
        if (!s) {
            db.read([&](Connection& c) {
                if (auto row = loadSession(c, sessionId)) s = std::make_shared<const SessionRow>(std::move(*row));
            });
        }
        if (!s || s->roomId != roomId || s->finished()) return false;
        if (std::find(s->playerOrder.begin(), s->playerOrder.end(), memberId) == s->playerOrder.end()) return false;
        const auto expected = payload.find("expectedVersion");
        // For example, a client that saw version 5 while the session is at 6 is sent to the full
        // path, which finds the same mismatch and answers with the current state.
        if (expected == payload.end() || !expected->is_number_integer() || expected->get<std::int64_t>() != s->version)
            return false;
        const RuleSet& rules = rulesOf(*s);
        // One reading of the clock serves the flag check, the move and the stored time, so the
        // time cannot run out between the check and the move.
        const std::int64_t now = clock.nowMs();
        if (rules.claimExpiry(s->state, now)) return false;
        online::MoveAttempt attempt = online::attemptMove(rules, s->state, memberId, payload.value("move", json()), now);
        // The reason is not reported from here; move() tries the same attempt again and sends the
        // rejection.
        if (!attempt.accepted) return false;

        SessionRow next = withoutState(*s);
        next.state = std::move(attempt.state);
        next.version = s->version + 1;
        next.phase = rules.isComplete(next.state) ? kPhaseComplete : kPhaseActive;
        next.currentPlayerId = next.phase == kPhaseActive ? currentOf(rules, next.state) : std::nullopt;
        next.updatedAt = now;
        // Serialised once before the transaction, so that neither the write nor a rerun of it
        // spends time on it.
        const std::string stateText = next.state.dump();
        Effects effects;
        // Only prepared here. These messages are dropped with the function if the version compare
        // below fails.
        announceMessages(next, s->currentPlayerId, effects);

        bool stored = false;
        db.write([&](Connection& c) {
            stored = false;  // a transaction run again starts over
            // An active session's phase and resignation only change when it ends: the common move
            // leaves the room's session index alone.
            const std::int64_t changed =
                next.phase == kPhaseActive
                    ? c.execute("UPDATE game_sessions SET state = ?, state_version = ?, current_player_id = ?, updated_at = ?"
                                " WHERE id = ? AND state_version = ?",
                                {stateText, next.version, sqlText(next.currentPlayerId), now, next.id, s->version})
                    : c.execute("UPDATE game_sessions SET state = ?, state_version = ?, phase = ?, current_player_id = NULL,"
                                " resigned_player_id = NULL, updated_at = ? WHERE id = ? AND state_version = ?",
                                {stateText, next.version, next.phase, now, next.id, s->version});
            // No row matched the version, so another writer was first. The transaction ends
            // without having changed anything and stored stays false.
            if (changed != 1) return;
            if (next.phase == kPhaseComplete) recordResult(c, next);
            stored = true;
        });
        if (!stored) {
            forget(sessionId);  // moved on elsewhere: the full path reads it again and says so
            return false;
        }
        // Remembered after the commit and before the room's lock is released, so the next move in
        // this room finds the new version. If the write throws, this line is not reached and the
        // earlier entry still matches the rolled-back row.
        remember(std::move(next));
        carryOut(roomId, effects);
        return true;
    }

    // The full path for a move, inside the room's transaction. Refusals go to the mover alone as a
    // message; the transaction still commits, which matters when the refusal follows a claimed
    // flag that has just ended the game.
    void move(Connection& c, SessionRow& s, const std::string& memberId, bool player, const json& payload, Effects& fx)
    {
        const auto reject = [&](const std::string& reason) { fx.toMember(memberId, "moveRejected", rejection(s, reason)); };
        if (s.finished()) return reject(std::string(online::kGameFinished));
        // A flag that fell is claimed before anything else is read: the game ended on time.
        if (claimFlag(c, s, fx)) return reject(std::string(online::kGameFinished));
        // Checked after the flag, so a move attempt by someone who is not playing can still bring
        // a run-out game to its end.
        if (!player) return reject(kNotAPlayer);
        const auto expected = payload.find("expectedVersion");
        if (expected == payload.end() || !expected->is_number_integer()) return reject(std::string(online::kMoveUnreadable));
        if (expected->get<std::int64_t>() != s.version) return reject(kStaleVersion);
        const RuleSet& rules = rulesOf(s);
        // A payload without a move is passed on as null, leaving it to the rule set to refuse it
        // with its own reason.
        const json raw = payload.contains("move") ? payload["move"] : json();
        online::MoveAttempt attempt = online::attemptMove(rules, s.state, memberId, raw, clock.nowMs());
        if (!attempt.accepted) return reject(attempt.reason);
        const auto before = s.currentPlayerId;
        // The phase is worked out before the store, because the state is moved away in that call.
        const std::string phase = rules.isComplete(attempt.state) ? kPhaseComplete : kPhaseActive;
        if (!store(c, s, std::move(attempt.state), phase, std::nullopt)) {
            // Another server stored a move on this version first.
            if (auto fresh = loadSession(c, s.id)) s = *fresh;
            // The row was read again just above, so the rejection shows the state that won.
            return reject(kStaleVersion);
        }
        announce(c, s, before, fx);
    }

    // Takes one player out of the game, on request or because the member left the room. The rule
    // set decides whether the game ends by it or goes on among the others.
    std::optional<ActionError> resign(Connection& c, SessionRow& s, const std::string& memberId, Effects& fx,
                                      const MemberRemoval* departed = nullptr)
    {
        if (s.finished()) return ActionError{"GAME_FINISHED", std::string(online::kGameFinished)};
        if (claimFlag(c, s, fx)) return std::nullopt;  // the clock ended it first
        const RuleSet& rules = rulesOf(s);
        json next = rules.resign(s.state, memberId);
        // An unchanged state means the resignation had no effect, so repeating it succeeds without
        // raising the version or sending messages.
        if (next == s.state) return std::nullopt;  // already out of this game
        const bool ends = rules.isComplete(next);
        const auto before = s.currentPlayerId;
        bool stored = false;
        // The opening state is stored again with the phase abandoned, and since announce() records
        // only complete games, no result appears in the room's history.
        if (ends && s.version == 0) {
            // Nobody has moved yet: the game did not take place, and nobody wins or loses it.
            stored = store(c, s, s.state, kPhaseAbandoned, memberId);
        } else {
            // The resigned player is stored only when the resignation ended the game; in a game
            // that goes on, who has left is kept in the state.
            stored = store(c, s, std::move(next), ends ? kPhaseComplete : kPhaseActive,
                           ends ? std::optional<std::string>(memberId) : std::nullopt);
        }
        if (!stored) return ActionError{"STALE_STATE", "The game moved on. Please try again."};
        announce(c, s, before, fx, departed);
        return std::nullopt;
    }

    // Starts a new game with the players of a finished one. All of them must still be in the room,
    // and the link from the old session to the new one lets this succeed once.
    std::optional<ActionError> rematch(Connection& c, SessionRow& s, Effects& fx)
    {
        if (!s.finished()) return ActionError{"GAME_NOT_FINISHED", kStillPlaying};
        if (s.rematchSessionId) return ActionError{"REMATCH_EXISTS", ""};
        std::vector<std::string> players = s.playerOrder;
        for (const auto& id : players)
            if (!findRoomMember(c, s.roomId, id)) return ActionError{"PLAYER_GONE", kPlayerGone};
        // Another player starts next time: A, B, C becomes B, C, A, and two players simply swap.
        if (players.size() > 1) std::rotate(players.begin(), players.begin() + 1, players.end());
        const std::string newId = randomId("s_");
        // Once per session, also across servers: only the first claim sets the link.
        if (c.execute("UPDATE game_sessions SET rematch_session_id = ? WHERE id = ? AND rematch_session_id IS NULL",
                      {newId, s.id}) != 1) {
            return ActionError{"REMATCH_EXISTS", ""};
        }
        // Created after the link was claimed, in the same transaction. If the creation fails, the
        // rollback frees the link and a rematch can be asked for again.
        const SessionRow next = createSession(c, s.roomId, s.gameId, s.variant, players, std::nullopt, s.id, newId);
        fx.toRoom("sessionStarted", sessionStartedMessage(next));
        fx.started.push_back(next);
        return std::nullopt;
    }

    /// The same player on another device took over the name: the seat is theirs, and the game goes on.
    /// False when the successor already plays in this game (one person cannot hold two seats).
    bool handOver(Connection& c, SessionRow& s, const std::string& from, const std::string& to, Effects& fx)
    {
        // Handing over would put the same id into two seats, so the caller lets the leaving player
        // resign instead.
        if (std::find(s.playerOrder.begin(), s.playerOrder.end(), to) != s.playerOrder.end()) return false;
        const auto swap = [&](const std::string& id) { return id == from ? to : id; };
        std::vector<std::string> order;
        for (const auto& id : s.playerOrder) order.push_back(swap(id));
        json state = renamedPlayer(s.state, from, to);
        const std::optional<std::string> current = currentOf(rulesOf(s), state);
        const std::int64_t now = clock.nowMs();
        // The remembered row still names the old player, so it is dropped before the update and
        // the next move reads the new seats.
        forget(s.id);
        // The version goes up although nobody moved, so a move made on the old seats is refused as
        // stale. On a lost race the row stays as read, and memberGone() goes on to resign.
        if (c.execute("UPDATE game_sessions SET state = ?, state_version = state_version + 1, player_order = ?,"
                      " current_player_id = ?, updated_at = ? WHERE id = ? AND state_version = ?",
                      {state.dump(), writeIdList(order), sqlText(current), now, s.id, s.version}) != 1) {
            return false;
        }
        const auto before = s.currentPlayerId;
        s.state = std::move(state);
        s.playerOrder = std::move(order);
        s.version += 1;
        s.currentPlayerId = current;
        s.updatedAt = now;
        // The session's announcement again, now with its new seat: the successor finds the game among
        // theirs, and the boards of the others take the new player order.
        fx.toRoom("sessionStarted", sessionStartedMessage(s));
        // If it was the old player's turn, the current id differs from before and the room also
        // gets a turnChanged. A running chess clock gets its timer armed again.
        announceMessages(s, before, fx);
        return true;
    }

    // Settles what a removed member leaves behind: active games are handed to a successor or
    // resigned, then open challenges are cancelled or lose the member's seat. Each game is a
    // transaction of its own, so one that fails does not undo those settled before it.
    void memberGone(const std::string& roomId, const MemberRemoval& removal)
    {
        const std::string& memberId = removal.memberId;
        std::vector<std::string> sessions;
        // This list is read without the room's lock and may be out of date at once, so each
        // session is loaded again and checked under the lock below.
        db.read([&](Connection& c) {
            for (const auto& row : c.query("SELECT id, player_order FROM game_sessions WHERE room_id = ? AND phase = 'active'", {roomId})) {
                const auto order = readIdList(row.text(1));
                if (std::find(order.begin(), order.end(), memberId) != order.end()) sessions.push_back(row.text(0));
            }
        });
        for (const auto& id : sessions) {
            change(roomId, [&](Connection& c, Effects& fx) {
                auto s = loadSession(c, id);
                if (!s || s->finished()) return;
                if (!removal.successorId.empty() && handOver(c, *s, memberId, removal.successorId, fx)) return;
                // The removal record goes along so that the result can still show this player's
                // name and avatar. A refusal is ignored, as there is nobody left to answer.
                resign(c, *s, memberId, fx, &removal);
            });
        }
        change(roomId, [&](Connection& c, Effects& fx) {
            const std::int64_t now = clock.nowMs();
            for (const auto& row : c.query(std::string("SELECT ") + kChallengeColumns +
                                               " FROM room_challenges WHERE room_id = ? AND status = 'open' AND expires_at > ?",
                                           {roomId, now})) {
                ChallengeRow ch = challengeFrom(row);
                // Without its maker or its only possible opponent a challenge cannot be played, so
                // it is cancelled. This test comes first; a member who merely took a seat only
                // frees that seat.
                if (ch.fromMemberId == memberId || (ch.targetMemberId && *ch.targetMemberId == memberId)) {
                    c.execute("UPDATE room_challenges SET status = 'cancelled' WHERE id = ? AND status = 'open'", {ch.id});
                    fx.toRoom("challengeCancelled", {{"challengeId", ch.id}});
                    continue;
                }
                const auto seat = std::find(ch.accepted.begin(), ch.accepted.end(), memberId);
                if (seat == ch.accepted.end()) continue;
                ch.accepted.erase(seat);
                c.execute("UPDATE room_challenges SET accepted_member_ids = ? WHERE id = ? AND status = 'open'",
                          {writeIdList(ch.accepted), ch.id});
                fx.toRoom("challengeUpdated", {{"challenge", challengeJson(ch)}});
            }
        });
    }

    // ---- REST --------------------------------------------------------------------------------------

    RoomMember requireMember(Connection& c, const std::string& roomId, const std::optional<std::string>& token)
    {
        // Turns a bearer token into a member of this room or throws the fitting error. Callers run
        // it inside their own transaction, so the membership and the data they then use are read
        // together.
        if (!token) throw errors::unauthorized();
        if (!plausibleId(roomId)) throw ApiError(404, "NOT_FOUND", "We could not find this room.");
        const RoomAccess access = lookupRoomMember(c, roomId, *token, clock.nowMs());
        switch (access.refusal) {
        case AccessRefusal::None: return *access.member;
        case AccessRefusal::TokenExpired: throw errors::sessionExpired();
        case AccessRefusal::BadToken: throw errors::unauthorized();
        case AccessRefusal::Blocked: throw ApiError(403, "NOT_ALLOWED", "You can no longer open this room.");
        // Both cases fall through to the same 404, so an outsider cannot tell a room that exists
        // from one that does not.
        case AccessRefusal::NoSuchRoom:
        case AccessRefusal::NotMember: break;
        }
        throw ApiError(404, "NOT_FOUND", "We could not find this room.");
    }

    // Applies to guests alone, and just to starting a challenge; accepting one is open to guests
    // whatever this room setting says.
    void requireChallenger(Connection& c, const RoomMember& member)
    {
        if (!member.isGuest()) return;
        const auto room = loadRoom(c, member.roomId);
        if (room && !room->allowGuestChallenges) throw ApiError(403, "NOT_ALLOWED", kGuestsMayNotChallenge);
    }

    // Cancelled and declined challenges are treated as gone. Accepted and expired ones are
    // returned, because the callers give them answers of their own, so a caller still has to check
    // the status.
    ChallengeRow challengeInRoom(Connection& c, const std::string& roomId, const std::string& challengeId)
    {
        if (!plausibleId(challengeId)) throw ApiError(404, "NOT_FOUND", kChallengeGone);
        auto ch = loadChallenge(c, challengeId);
        if (!ch || ch->roomId != roomId || ch->status == "cancelled" || ch->status == "declined") {
            throw ApiError(404, "NOT_FOUND", kChallengeGone);
        }
        return *ch;
    }

    HttpResponse createChallenge(RequestContext& ctx)
    {
        const std::string roomId = ctx.param("roomId");
        const json& body = ctx.body();
        json answer;
        change(roomId, [&](Connection& c, Effects& fx) {
            const RoomMember me = requireMember(c, roomId, ctx.bearerToken());
            requireChallenger(c, me);
            // Problems are collected, not thrown one by one, so that the client gets the messages
            // for its fields in one answer.
            FieldErrors problems;
            const RuleSet* rules = online::findRuleSet(textField(body, "gameId"));
            if (!rules) problems.check("gameId", std::string("Choose one of the online games"));
            std::string variant;
            std::optional<std::string> target;
            int required = 2;
            if (rules) {
                const auto v = body.find("variant");
                if (v == body.end() || v->is_null()) variant = std::string(rules->defaultVariant());
                else if (v->is_string() && rules->isVariant(v->get<std::string>())) variant = v->get<std::string>();
                else problems.check("variant", std::string("Choose one of this game's options"));
                if (const auto t = body.find("targetMemberId"); t != body.end() && !t->is_null()) {
                    // A value that is not a string becomes an empty id, which fails the id check
                    // further down and is answered like an unknown player.
                    target = t->is_string() ? t->get<std::string>() : std::string();
                }
                if (const auto r = body.find("requiredPlayers"); r != body.end() && !r->is_null()) {
                    // Clamped before the cast so that a huge number cannot wrap into a valid one:
                    // 4294967298 would become 2 as a 32-bit int but is clamped to 1000 here.
                    // Anything that is not an integer becomes -1, which is below the minimum.
                    required = r->is_number_integer() ? static_cast<int>(std::clamp<std::int64_t>(r->get<std::int64_t>(), -1, 1000)) : -1;
                }
                // At least two, even for a rule set that would allow one player, since a challenge
                // needs an opponent.
                const int lo = std::max(2, rules->minPlayers());
                if (target && required != 2) {
                    problems.check("requiredPlayers", std::string("A direct challenge is for two players"));
                } else if (required < lo || required > rules->maxPlayers()) {
                    problems.check("requiredPlayers", "This game needs between " + std::to_string(lo) + " and " +
                                                          std::to_string(rules->maxPlayers()) + " players");
                }
                if (target && *target == me.memberId) problems.check("targetMemberId", std::string("You cannot challenge yourself"));
            }
            // Also guards the code below: an unknown game has added a problem, so this throws and
            // rules is not null from here on.
            problems.throwIfAny();
            if (target && (!plausibleId(*target) || !findRoomMember(c, roomId, *target))) {
                throw ApiError(404, "NOT_FOUND", "This player is not in the room.");
            }
            const std::int64_t now = clock.nowMs();
            // Counts by expiry time as well as status, so a challenge whose timer has not yet
            // marked it does not use up the member's allowance.
            const auto open = c.queryOne(
                "SELECT COUNT(*) FROM room_challenges WHERE room_id = ? AND from_member_id = ? AND status = 'open' AND expires_at > ?",
                {roomId, me.memberId, now});
            if (open && open->integer(0) >= settings.maxOpenChallengesPerMember) {
                throw ApiError(409, "CONFLICT", "You already have " + std::to_string(settings.maxOpenChallengesPerMember) +
                                                    " open challenges. Cancel one first.");
            }
            ChallengeRow ch;
            ch.id = randomId("ch_");
            ch.roomId = roomId;
            ch.gameId = std::string(rules->gameId());
            ch.variant = variant;
            ch.fromMemberId = me.memberId;
            ch.targetMemberId = target;
            ch.requiredPlayers = required;
            // The empty list is stored as text too, so that the first acceptance has something to
            // compare with.
            ch.acceptedText = writeIdList({});
            ch.status = "open";
            ch.createdAt = now;
            ch.expiresAt = now + settings.challengeLifetimeMs;
            c.execute(std::string("INSERT INTO room_challenges (") + kChallengeColumns +
                          ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)",
                      {ch.id, roomId, ch.gameId, ch.variant, ch.fromMemberId, sqlText(ch.targetMemberId),
                       std::int64_t{ch.requiredPlayers}, ch.acceptedText, ch.status, ch.createdAt, ch.expiresAt});
            answer = challengeJson(ch);
            fx.toRoom("challengeCreated", {{"challenge", answer}});
            fx.expiries.emplace_back(ch.expiresAt, ch.id);
        });
        return HttpResponse::json(201, answer);
    }

    HttpResponse acceptChallenge(RequestContext& ctx)
    {
        const std::string roomId = ctx.param("roomId");
        json answer;
        change(roomId, [&](Connection& c, Effects& fx) {
            const RoomMember me = requireMember(c, roomId, ctx.bearerToken());
            ChallengeRow ch = challengeInRoom(c, roomId, ctx.param("challengeId"));
            const bool mine = ch.fromMemberId == me.memberId;
            const bool seated = std::find(ch.accepted.begin(), ch.accepted.end(), me.memberId) != ch.accepted.end();
            // Repeating an acceptance after the challenge filled up is answered with the challenge
            // and its session, for the maker as for the seated players; others learn that the seat
            // is gone.
            if (ch.status == "accepted") {
                if (mine || seated) {
                    answer = challengeJson(ch);
                    return;
                }
                throw ApiError(409, "CONFLICT", kSeatTaken);
            }
            const std::int64_t now = clock.nowMs();
            // The clock is checked besides the status, because the expiry timer may run a little
            // after the moment itself.
            if (ch.status == "expired" || ch.expiresAt <= now) throw ApiError(409, "CONFLICT", kChallengeExpired);
            if (ch.status != "open") throw ApiError(404, "NOT_FOUND", kChallengeGone);
            if (mine) throw ApiError(409, "CONFLICT", "You cannot accept your own challenge.");
            if (ch.targetMemberId && *ch.targetMemberId != me.memberId) {
                throw ApiError(403, "NOT_ALLOWED", "This challenge is for another player.");
            }
            if (seated) {
                answer = challengeJson(ch);
                return;
            }
            std::vector<std::string> accepted = ch.accepted;
            accepted.push_back(me.memberId);
            // The added one is the challenger. With 3 required players the first acceptance gives
            // 1 + 1 = 2 and the challenge stays open; the second gives 2 + 1 = 3 and the game
            // starts.
            const bool filled = static_cast<int>(accepted.size()) + 1 >= ch.requiredPlayers;
            // The session id is drawn before the session exists, so that one update can set the
            // seat, the status and the link together.
            const std::optional<std::string> sessionId = filled ? std::optional<std::string>(randomId("s_")) : std::nullopt;
            const std::string acceptedText = writeIdList(accepted);
            // The room's lock decides races here; the compare-and-set decides them across servers.
            if (c.execute("UPDATE room_challenges SET accepted_member_ids = ?, status = ?, session_id = ?"
                          " WHERE id = ? AND status = 'open' AND accepted_member_ids = ?",
                          {acceptedText, std::string(filled ? "accepted" : "open"), sqlText(sessionId), ch.id,
                           ch.acceptedText}) != 1) {
                throw ApiError(409, "CONFLICT", kSeatTaken);
            }
            ch.accepted = accepted;
            ch.acceptedText = acceptedText;
            ch.status = filled ? "accepted" : "open";
            ch.sessionId = sessionId;
            answer = challengeJson(ch);
            fx.toRoom("challengeUpdated", {{"challenge", answer}});
            if (filled) {
                // The challenger takes the first seat, followed by the others in the order they
                // accepted; this becomes the player order given to the rule set.
                std::vector<std::string> players{ch.fromMemberId};
                players.insert(players.end(), accepted.begin(), accepted.end());
                // Checked after the challenge was updated; throwing rolls that update back, so the
                // challenge stays open and the last seat is not used up.
                for (const auto& id : players)
                    if (!findRoomMember(c, roomId, id)) throw ApiError(409, "CONFLICT", kPlayerGone);
                const SessionRow s = createSession(c, roomId, ch.gameId, ch.variant, players, ch.id, std::nullopt, *sessionId);
                fx.toRoom("sessionStarted", sessionStartedMessage(s));
                fx.started.push_back(s);
            }
        });
        return HttpResponse::json(200, answer);
    }

    // Has two meanings. For a direct challenge the target refuses it and it is closed; for one
    // open to the room a member gives back a seat and the challenge stays open for others.
    HttpResponse declineChallenge(RequestContext& ctx)
    {
        const std::string roomId = ctx.param("roomId");
        json answer;
        change(roomId, [&](Connection& c, Effects& fx) {
            const RoomMember me = requireMember(c, roomId, ctx.bearerToken());
            ChallengeRow ch = challengeInRoom(c, roomId, ctx.param("challengeId"));
            if (ch.status != "open" || ch.expiresAt <= clock.nowMs()) throw ApiError(409, "CONFLICT", kChallengeClosed);
            if (ch.targetMemberId) {
                if (*ch.targetMemberId != me.memberId) throw ApiError(403, "NOT_ALLOWED", "Only the challenged player can decline.");
                c.execute("UPDATE room_challenges SET status = 'declined' WHERE id = ? AND status = 'open'", {ch.id});
                ch.status = "declined";
                answer = challengeJson(ch);
                fx.toRoom("challengeUpdated", {{"challenge", answer}});
                return;
            }
            const auto seat = std::find(ch.accepted.begin(), ch.accepted.end(), me.memberId);
            if (seat != ch.accepted.end()) {
                std::vector<std::string> accepted = ch.accepted;
                // The position found in the old list is carried over to the copy as an offset,
                // since an iterator of one vector is not valid for another. The old list stays
                // intact until the update has succeeded.
                accepted.erase(accepted.begin() + (seat - ch.accepted.begin()));
                const std::string text = writeIdList(accepted);
                if (c.execute("UPDATE room_challenges SET accepted_member_ids = ? WHERE id = ? AND status = 'open'"
                              " AND accepted_member_ids = ?",
                              {text, ch.id, ch.acceptedText}) != 1) {
                    throw ApiError(409, "CONFLICT", kChallengeClosed);
                }
                ch.accepted = accepted;
                ch.acceptedText = text;
                answer = challengeJson(ch);
                fx.toRoom("challengeUpdated", {{"challenge", answer}});
                return;
            }
            // A member without a seat has nothing to give back, so the unchanged challenge is
            // returned as a success.
            answer = challengeJson(ch);
        });
        return HttpResponse::json(200, answer);
    }

    // Open challenges can be withdrawn by their maker until they expire, also when some seats are
    // already taken. Once accepted, the game has started and this answers with a conflict.
    HttpResponse cancelChallenge(RequestContext& ctx)
    {
        const std::string roomId = ctx.param("roomId");
        change(roomId, [&](Connection& c, Effects& fx) {
            const RoomMember me = requireMember(c, roomId, ctx.bearerToken());
            const ChallengeRow ch = challengeInRoom(c, roomId, ctx.param("challengeId"));
            if (ch.fromMemberId != me.memberId) {
                throw ApiError(403, "NOT_ALLOWED", "Only the player who made this challenge can cancel it.");
            }
            if (ch.status != "open" || ch.expiresAt <= clock.nowMs()) throw ApiError(409, "CONFLICT", kChallengeClosed);
            if (c.execute("UPDATE room_challenges SET status = 'cancelled' WHERE id = ? AND status = 'open'", {ch.id}) != 1) {
                throw ApiError(409, "CONFLICT", kChallengeClosed);
            }
            fx.toRoom("challengeCancelled", {{"challengeId", ch.id}});
        });
        return HttpResponse::noContent();
    }

    // Active games come first and finished ones, newest first, fill up what is left of the limit.
    // With a limit of 50 and 3 active games, at most 47 finished ones follow; if the active games
    // fill the limit, the second query is skipped.
    json listSessions(Connection& c, const std::string& roomId)
    {
        json list = activeList(c, roomId);
        const auto limit = std::int64_t{settings.listLimit};
        if (static_cast<std::int64_t>(list.size()) < limit) {
            for (const auto& row : c.query(std::string("SELECT ") + kSessionColumns +
                                               " FROM game_sessions WHERE room_id = ? AND phase <> 'active'"
                                               " ORDER BY updated_at DESC, id LIMIT ?",
                                           {roomId, limit - static_cast<std::int64_t>(list.size())})) {
                list.push_back(sessionJson(sessionFrom(row)));
            }
        }
        return list;
    }

    json activeList(Connection& c, const std::string& roomId)
    {
        json list = json::array();
        for (const auto& row : c.query(std::string("SELECT ") + kSessionColumns +
                                           " FROM game_sessions WHERE room_id = ? AND phase = 'active'"
                                           " ORDER BY created_at DESC, id LIMIT ?",
                                       {roomId, std::int64_t{settings.listLimit}})) {
            list.push_back(sessionJson(sessionFrom(row)));
        }
        return list;
    }

    // Accepted challenges stay listed with the open ones until their expiry time. Comparing with
    // the clock hides a challenge that is past its time even before its timer has marked it.
    json liveChallengeList(Connection& c, const std::string& roomId)
    {
        json list = json::array();
        for (const auto& row : c.query(std::string("SELECT ") + kChallengeColumns +
                                           " FROM room_challenges WHERE room_id = ? AND status IN ('open', 'accepted')"
                                           " AND expires_at > ? ORDER BY created_at DESC, id LIMIT ?",
                                       {roomId, clock.nowMs(), std::int64_t{settings.listLimit}})) {
            list.push_back(challengeJson(challengeFrom(row)));
        }
        return list;
    }
};

MatchService::MatchService(Database& db, const Clock& clock, MatchTimers& timers, MatchChannel& channel,
                           MatchSettings settings)
    : impl_(std::make_unique<Impl>(db, clock, timers, channel, settings))
{
}

MatchService::~MatchService() = default;

// Takes the caller's connection, so the list can be read in the same transaction as other data
// about the room.
json MatchService::liveChallenges(Connection& c, const std::string& roomId)
{
    return impl_->liveChallengeList(c, roomId);
}

json MatchService::activeSessions(Connection& c, const std::string& roomId)
{
    return impl_->activeList(c, roomId);
}

std::optional<MatchService::ActionError> MatchService::handleAction(const std::string& roomId, const std::string& memberId,
                                                                    const std::string& action, const json& payload)
{
    return impl_->act(roomId, memberId, action, payload);
}

void MatchService::memberGone(const std::string& roomId, const MemberRemoval& removal)
{
    impl_->memberGone(roomId, removal);
}

void MatchAwareRoomEvents::memberRemoved(const std::string& roomId, const MemberRemoval& removal)
{
    // The wrapped receiver hears of the removal first, then the games are settled. The pointer to
    // the service may still be null, in which case only the first part happens.
    inner_->memberRemoved(roomId, removal);
    if (MatchService* matches = matches_.load()) {
        // The member is already gone from the room when this runs, so a failure here is logged
        // instead of being reported as a failed removal.
        try {
            matches->memberGone(roomId, removal);
        } catch (const std::exception& e) {
            logError("Ending the games of a member who left failed: " + std::string(e.what()));
        }
    }
}

// Timers live in memory, so after a restart they are set again from the database. Times that
// passed while the server was down are armed as well and are handled as soon as the timers run,
// which ends those games and expires those challenges.
void MatchService::rearm()
{
    std::vector<std::tuple<std::string, std::string, std::int64_t>> flags, expiries;
    impl_->db.read([&](Connection& c) {
        for (const auto& row : c.query(std::string("SELECT ") + kSessionColumns +
                                       " FROM game_sessions WHERE phase = 'active' AND game_id = 'chess'")) {
            const SessionRow s = sessionFrom(row);
            if (const auto due = flagDue(s)) flags.emplace_back(s.roomId, s.id, *due);
        }
        for (const auto& row : c.query("SELECT room_id, id, expires_at FROM room_challenges WHERE status = 'open'")) {
            expiries.emplace_back(row.text(0), row.text(1), row.integer(2));
        }
    });
    // Armed only after the read has ended, so timer work that is due at once does not have to
    // write while this read is still open.
    for (const auto& [room, id, due] : flags) impl_->armFlag(room, id, due);
    for (const auto& [room, id, due] : expiries) impl_->armExpiry(room, id, due);
}

void MatchService::addRoutes(Router& router)
{
    // The handlers capture this reference, so the router must not call them once the service is
    // destroyed.
    Impl& s = *impl_;
    router.add("GET", "/rooms/{roomId}/challenges", [&s](RequestContext& ctx) {
        json list;
        s.db.read([&](Connection& c) {
            // Called for its checks, not for the member it returns: it throws before the list is
            // read if the caller does not belong to the room.
            s.requireMember(c, ctx.param("roomId"), ctx.bearerToken());
            list = s.liveChallengeList(c, ctx.param("roomId"));
        });
        return HttpResponse::json(200, list);
    });
    router.add("POST", "/rooms/{roomId}/challenges", [&s](RequestContext& ctx) { return s.createChallenge(ctx); });
    router.add("POST", "/rooms/{roomId}/challenges/{challengeId}/accept",
               [&s](RequestContext& ctx) { return s.acceptChallenge(ctx); });
    router.add("POST", "/rooms/{roomId}/challenges/{challengeId}/decline",
               [&s](RequestContext& ctx) { return s.declineChallenge(ctx); });
    router.add("DELETE", "/rooms/{roomId}/challenges/{challengeId}",
               [&s](RequestContext& ctx) { return s.cancelChallenge(ctx); });
    router.add("GET", "/rooms/{roomId}/sessions", [&s](RequestContext& ctx) {
        json list;
        s.db.read([&](Connection& c) {
            s.requireMember(c, ctx.param("roomId"), ctx.bearerToken());
            list = s.listSessions(c, ctx.param("roomId"));
        });
        return HttpResponse::json(200, list);
    });
    router.add("GET", "/rooms/{roomId}/sessions/{sessionId}", [&s](RequestContext& ctx) {
        json answer;
        s.db.read([&](Connection& c) {
            const std::string roomId = ctx.param("roomId");
            s.requireMember(c, roomId, ctx.bearerToken());
            const std::string id = ctx.param("sessionId");
            const auto session = plausibleId(id) ? loadSession(c, id) : std::nullopt;
            if (!session || session->roomId != roomId) throw ApiError(404, "NOT_FOUND", kSessionGone);
            answer = {{"session", sessionJson(*session)},
                      {"state", rulesOf(*session).redactFor(session->state)},
                      {"serverNow", s.clock.nowMs()}};
        });
        return HttpResponse::json(200, answer);
    });
}

void MatchService::attach(RealtimeHub& hub)
{
    Impl& s = *impl_;
    hub.addRoomStatePart("challenges", [&s](const std::string& roomId) {
        json list = json::array();
        s.db.read([&](Connection& c) { list = s.liveChallengeList(c, roomId); });
        return list;
    });
    hub.addRoomStatePart("activeSessions", [&s](const std::string& roomId) {
        json list = json::array();
        s.db.read([&](Connection& c) { list = s.activeList(c, roomId); });
        return list;
    });
    // One handler serves the actions registered below and captures the service itself, so the hub
    // must not deliver actions after the service is gone.
    const auto handler = [this](const RealtimeAction& a) {
        // A resync for the room is answered by the hub with the complete room state, which
        // includes the two parts added above, and needs no session id.
        if (a.action == "requestResync" && textField(a.payload, "scope") == "room") {
            a.hub.sendRoomState(a.peer);
            return;
        }
        // With neither the room scope nor a session there is nothing to send again, which is
        // reported as a malformed request and not as an unknown session.
        if (a.action == "requestResync" && !a.payload.contains("sessionId")) {
            RealtimeHub::sendError(*a.peer, "BAD_REQUEST", a.action);
            return;
        }
        if (const auto error = handleAction(a.roomId, a.memberId, a.action, a.payload)) {
            RealtimeHub::sendError(*a.peer, error->code, a.action, error->message);
        }
    };
    // The names must match those tested in act(): an action added there is not reached until it is
    // registered here, and one registered here without a branch there would end without an answer.
    for (const char* action : {"joinSession", "leaveSession", "startSession", "requestResync", "move", "resign",
                               "rematch", "claimTimeout"}) {
        hub.registerAction(action, handler);
    }
}

namespace {
// Passes the service's messages on to the realtime hub, so that the service depends on the small
// channel interface and can be given another channel. It holds a reference, so the hub has to
// outlive it.
class HubChannel final : public MatchChannel {
public:
    explicit HubChannel(RealtimeHub& hub) : hub_(hub) {}
    void broadcast(const std::string& roomId, const std::string& action, const json& payload) override
    {
        hub_.broadcast(roomId, action, payload);
    }
    void sendToMember(const std::string& roomId, const std::string& memberId, const std::string& action,
                      const json& payload) override
    {
        hub_.sendToMember(roomId, memberId, action, payload);
    }

private:
    RealtimeHub& hub_;
};
}  // namespace

std::unique_ptr<MatchChannel> hubChannel(RealtimeHub& hub)
{
    return std::make_unique<HubChannel>(hub);
}

}  // namespace quorvy::server
