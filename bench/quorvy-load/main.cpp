// quorvy-load: throughput of the realtime match path. N WebSocket clients on loopback, two to a
// room, play Tic Tac Toe matches through the real protocol (challenge, accept, moves, rematches)
// for a given time; prints moves per second and the p50/p99 time from a move sent to its
// `stateUpdate` received. `--echo` runs the same pairs against a plain WebSocket echo server inside
// the tool, as the machine's baseline.
//
// Accounts, rooms, guests and the first challenge of each pair are set up over REST before the
// clock starts. Each client gives the server its own address in X-Forwarded-For, so the server must
// trust it (`--trust-proxy`; the tool passes it to the server it starts) or the per-address limits
// stop the set-up.

#include "bench/quorvy-load/load_math.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using nlohmann::json;
using quorvy::load::Pacer;
using quorvy::load::Pair;

namespace {

// Steady rather than wall time, so a clock adjustment cannot bend a round trip or a pacer's wait.
// Only differences between two values mean anything.
std::int64_t nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Options {
    std::string target;  // host:port of a running server; empty: start one
    std::string serverBinary =
#ifdef QUORVY_SERVER_BINARY
        QUORVY_SERVER_BINARY;
#else
        "quorvy-server";
#endif
    // Where takeCode looks for the owners' verification mails. runLoad fills it in for a server it
    // starts itself; with --target the user has to name it.
    std::string mailDir;
    std::string realtimePath = "/realtime";
    std::vector<std::string> serverArgs;
    int clients = 1000;
    double duration = 10;
    double warmup = 2;
    int threads = 1;
    double rate = 18;  // messages a second per socket: under the server's 20 on average
    double burst = 30;
    bool echo = false;
    bool keep = false;
};

void usage()
{
    std::cout << R"(usage: quorvy-load [options]
  --clients N        connected clients, two to a room (default 1000)
  --duration S       seconds measured (default 10; at most 300)
  --warmup S         seconds played before measuring (default 2)
  --threads N        client threads, each with its own event loop (default 1)
  --rate R           messages a second each socket may send (default 18; 0: unpaced)
  --burst B          burst of the per-socket pacing (default 30)
  --echo             measure a plain WebSocket echo server inside the tool instead
  --target HOST:PORT use a running server (started with --trust-proxy) instead of starting one
  --mail-dir DIR     that server's mail folder (verification codes of the room owners)
  --server PATH      the server program to start (default: the one built beside this tool)
  --server-arg ARG   one more argument for the started server (repeatable, e.g. --server-arg=--workers=4)
  --keep             keep the started server's data folder
)";
}

// Accepts both `--name value` and `--name=value`. An unknown option, a missing value, a number
// that cannot be read or one out of range throws, and main turns that into exit code 2.
bool parseOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasValue = false;
        // Only the first '=' splits, so `--server-arg=--workers=4` passes on the value
        // `--workers=4` whole.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        const auto next = [&]() -> std::string {
            if (hasValue) return value;
            if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
            // Advancing i here makes the loop skip the argument just used as a value.
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            usage();
            std::exit(0);
        } else if (arg == "--clients") o.clients = std::stoi(next());
        else if (arg == "--duration") o.duration = std::stod(next());
        else if (arg == "--warmup") o.warmup = std::stod(next());
        else if (arg == "--threads") o.threads = std::stoi(next());
        else if (arg == "--rate") o.rate = std::stod(next());
        else if (arg == "--burst") o.burst = std::stod(next());
        else if (arg == "--echo") o.echo = true;
        else if (arg == "--target") o.target = next();
        else if (arg == "--mail-dir") o.mailDir = next();
        else if (arg == "--server") o.serverBinary = next();
        else if (arg == "--server-arg") o.serverArgs.push_back(next());
        else if (arg == "--keep") o.keep = true;
        else throw std::runtime_error("unknown option " + arg);
    }
    // runLoad uses the result of pairClients without testing it, so this check must stay at least
    // as strict as the one in there.
    if (o.clients < 2 || o.clients % 2 != 0) throw std::runtime_error("--clients must be an even number of at least 2");
    if (o.duration <= 0 || o.duration > 300) throw std::runtime_error("--duration must be between 0 and 300 seconds");
    if (o.warmup < 0 || o.warmup > 60) throw std::runtime_error("--warmup must be between 0 and 60 seconds");
    if (o.threads < 1 || o.threads > 16) throw std::runtime_error("--threads must be between 1 and 16");
    // Room owners are verified with codes read from the server's mail folder, which the tool
    // cannot know for a server it did not start. Echo mode signs nobody up and needs no folder.
    if (!o.target.empty() && o.mailDir.empty() && !o.echo) throw std::runtime_error("--target needs --mail-dir");
    return true;
}

// ---- Set-up over REST (blocking, before the clock) ---------------------------------------------

struct Answer {
    int status = 0;
    // An empty object when the reply had no body; a discarded value, in nlohmann's sense, when the
    // text was not JSON.
    json body;
};

// A blocking HTTP client over one kept-alive connection, opened by the first call and replaced
// after a failure. The address is given per call, so one connection can speak for every owner and
// guest in turn.
class Rest {
public:
    Rest(std::string host, std::string port) : host_(std::move(host)), port_(std::move(port)) {}

    Answer call(http::verb method, const std::string& target, const json& body, const std::string& token,
                const std::string& address)
    {
        // Tries up to three times, each retry on a new connection, because a kept-alive connection
        // may have been closed while idle. Only exceptions are retried: an HTTP error status comes
        // back as an ordinary Answer for expect to judge.
        for (int attempt = 0;; ++attempt) {
            try {
                if (!stream_) connect();
                http::request<http::string_body> req{method, target, 11};
                req.set(http::field::host, host_);
                req.set(http::field::content_type, "application/json");
                req.set("X-Forwarded-For", address);
                if (!token.empty()) req.set(http::field::authorization, "Bearer " + token);
                req.body() = body.is_null() ? std::string() : body.dump();
                // Derives Content-Length from the body, so it has to come after the body is set.
                req.prepare_payload();
                http::write(*stream_, req);
                beast::flat_buffer buffer;
                http::response<http::string_body> res;
                http::read(*stream_, buffer, res);
                Answer a;
                a.status = static_cast<int>(res.result_int());
                // Parsing is told not to throw. An exception here would land in the catch below
                // and send again a request the server has already answered.
                a.body = res.body().empty() ? json::object() : json::parse(res.body(), nullptr, false);
                // The server is about to close this connection; dropping it now lets the next call
                // connect afresh instead of failing first.
                if (!res.keep_alive()) stream_.reset();
                return a;
            } catch (const std::exception&) {
                stream_.reset();
                if (attempt >= 2) throw;
            }
        }
    }

private:
    void connect()
    {
        tcp::resolver resolver(ioc_);
        stream_ = std::make_unique<beast::tcp_stream>(ioc_);
        stream_->connect(resolver.resolve(host_, port_));
    }
    net::io_context ioc_;
    std::string host_, port_;
    std::unique_ptr<beast::tcp_stream> stream_;
};

[[noreturn]] void fail(const std::string& step, const Answer& a)
{
    throw std::runtime_error(step + " failed: HTTP " + std::to_string(a.status) + " " + a.body.dump());
}

// Hands the answer back when the status fits, so a call can be wrapped in its check; any other
// status ends the set-up with the step's name and the server's reply.
Answer expect(Answer a, int status, const std::string& step)
{
    if (a.status != status) fail(step, a);
    return a;
}

/// The fake client address of client i (owners live in another block).
std::string addressOf(int i, bool owner = false)
{
    // The index fills the three low bytes, so client 300 ends in 1 and 44, and the first byte
    // keeps owner 0 apart from client 0.
    return std::to_string(owner ? 11 : 10) + "." + std::to_string((i >> 16) & 255) + "." + std::to_string((i >> 8) & 255) +
           "." + std::to_string(i & 255);
}

// Reads every .eml in the folder again and again, 20 ms apart, until one addressed to `to` holds a
// six-digit code. The mail is deleted once used, so later scans have less to read. Throws after 15
// seconds.
std::string takeCode(const std::string& folder, const std::string& to)
{
    static const std::regex code("\\b([0-9]{6})\\b");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    do {
        std::error_code ec;
        // With an error code the iterator of a folder that does not exist yet is simply empty, so
        // the loop waits for it instead of throwing.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (entry.path().extension() != ".eml") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string mail = text.str();
            // Compares the complete header line. A mail caught half written fails this test or the
            // code search and is read again on the next pass.
            if (mail.find("\r\nTo: " + to + "\r\n") == std::string::npos) continue;
            const auto bodyAt = mail.find("\r\n\r\n");
            // Only the text after the blank line is searched. The recipient address holds the run
            // number, and a six-digit one such as 123456 between its dashes would itself match the
            // pattern.
            const std::string body = bodyAt == std::string::npos ? mail : mail.substr(bodyAt);
            std::smatch m;
            if (std::regex_search(body, m, code)) {
                std::filesystem::remove(entry.path(), ec);
                return m[1];
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    throw std::runtime_error("no verification mail to " + to + " in " + folder);
}

/// What a client needs to play.
struct Seat {
    // The guest's token: it authorises the REST calls here and is sent again as the first message
    // on the WebSocket.
    std::string token;
    std::string roomId;
    std::string memberId;
    // Starts as the session of the accepted challenge; MatchClient replaces it each time a rematch
    // starts a new one.
    std::string sessionId;
};

// First signs up and verifies each owner and creates that owner's rooms, then brings in both
// guests of every pair and has the first challenge the second. The order is forced: a room needs
// its owner's access token, a guest needs the room's code, and a challenge needs the opponent's
// member id. The first unexpected answer throws, so a returned list has a session for every seat.
std::vector<Seat> setUp(Rest& rest, const Options& o, const std::vector<Pair>& pairs, int roomsPerOwner)
{
    std::mt19937_64 random(std::random_device{}());
    // Part of every owner's e-mail address, so repeated runs against the same server do not sign
    // up the same addresses.
    const std::string run = std::to_string(random() % 1000000000ULL);
    const auto hex = [&random] {
        static const char* digits = "0123456789abcdef";
        std::string key;
        for (int i = 0; i < 64; ++i) key += digits[random() % 16];
        return key;
    };

    std::vector<Seat> seats(static_cast<std::size_t>(o.clients));
    std::vector<std::string> roomCodes(pairs.size());
    // roomsPerOwner must be the number the pairs were made with. A smaller owner count here would
    // leave some pairs' owners out of the loop and their rooms uncreated.
    const int owners = quorvy::load::ownersNeeded(static_cast<int>(pairs.size()), roomsPerOwner);
    for (int owner = 0; owner < owners; ++owner) {
        const std::string email = "load-" + run + "-" + std::to_string(owner) + "@example.com";
        const std::string address = addressOf(owner, true);
        expect(rest.call(http::verb::post, "/auth/register",
                         {{"displayName", "Load host " + std::to_string(owner)},
                          {"email", email},
                          {"password", "load-test-password"},
                          {"avatarKey", "owl"}},
                         "", address),
               201, "sign-up of a room owner");
        const std::string code = takeCode(o.mailDir, email);
        const Answer session = expect(
            rest.call(http::verb::post, "/auth/verify-email", {{"email", email}, {"code", code}}, "", address), 200,
            "verification of a room owner");
        const std::string accessToken = session.body.value("accessToken", "");
        for (const Pair& p : pairs) {
            if (p.owner != owner) continue;
            const Answer room = expect(rest.call(http::verb::post, "/rooms", {{"name", "Load " + std::to_string(p.room)}},
                                                 accessToken, address),
                                       201, "room creation");
            roomCodes[static_cast<std::size_t>(p.room)] = room.body.value("code", "");
            seats[static_cast<std::size_t>(p.first)].roomId = room.body.value("id", "");
            seats[static_cast<std::size_t>(p.second)].roomId = room.body.value("id", "");
        }
    }
    for (const Pair& p : pairs) {
        for (const int i : {p.first, p.second}) {
            Seat& seat = seats[static_cast<std::size_t>(i)];
            // One key per guest, used for both the guest account and the join that follows.
            const std::string key = hex();
            const std::string name = "Player " + std::to_string(i);
            const std::string code = roomCodes[static_cast<std::size_t>(p.room)];
            const Answer guest = expect(rest.call(http::verb::post, "/auth/guest",
                                                  {{"roomCode", code}, {"displayName", name}, {"avatarKey", "robot"},
                                                   {"clientKey", key}},
                                                  "", addressOf(i)),
                                        201, "guest creation");
            seat.token = guest.body.value("token", "");
            const Answer join = expect(
                rest.call(http::verb::post, "/rooms/code/" + code + "/join",
                          {{"displayName", name}, {"avatarKey", "robot"}, {"clientKey", key}}, seat.token, addressOf(i)),
                200, "joining a room");
            // Status 200 alone does not mean the guest is in: the body has to say "joined" too, or
            // there is no member to challenge.
            if (join.body.value("status", "") != "joined") fail("joining a room", join);
            seat.memberId = join.body["member"].value("memberId", "");
        }
        Seat& a = seats[static_cast<std::size_t>(p.first)];
        Seat& b = seats[static_cast<std::size_t>(p.second)];
        const Answer challenge = expect(rest.call(http::verb::post, "/rooms/" + a.roomId + "/challenges",
                                                  {{"gameId", "tic-tac-toe"}, {"targetMemberId", b.memberId}}, a.token,
                                                  addressOf(p.first)),
                                        201, "challenge");
        const Answer accepted = expect(
            rest.call(http::verb::post,
                      "/rooms/" + a.roomId + "/challenges/" + challenge.body.value("challengeId", "") + "/accept",
                      json::object(), b.token, addressOf(p.second)),
            200, "accepting a challenge");
        // Both players start in the same session. An empty id is stopped here, while the server's
        // answer is still at hand to report.
        a.sessionId = b.sessionId = accepted.body.value("sessionId", "");
        if (a.sessionId.empty()) fail("accepting a challenge", accepted);
    }
    return seats;
}

// ---- The measured run ---------------------------------------------------------------------------

/// Shared by every client; counters are summed per thread and merged at the end.
struct Run {
    std::atomic<bool> playing{false};    // clients move only while this is set
    std::atomic<bool> measuring{false};  // samples count only while this is set
    // Clients that can play: a MatchClient counts itself at its first state, an EchoClient at its
    // handshake. The run starts once this equals the client count.
    std::atomic<int> ready{0};
    // Raised by a broken connection, not by a protocol error; it ends the wait for ready clients
    // early.
    std::atomic<int> failed{0};
    // These strings and the pacing below are set before the client threads start and only read
    // afterwards, so they need no lock.
    std::string host;
    std::string port;
    std::string realtimePath;
    double rate = 0;
    double burst = 1;
};

// One per client thread. Each event loop is run by a single thread and its clients write only to
// that thread's entry, so the plain counters need no lock; runLoad adds them up after joining the
// threads.
struct ThreadStats {
    std::vector<std::int64_t> samples;  // microseconds from a move sent to its stateUpdate
    // Counted by the leader alone, so a game is not counted twice. Unlike the samples, it also
    // includes the warm-up.
    std::int64_t games = 0;
    std::int64_t rejected = 0;
    std::int64_t errors = 0;
    // States whose version repeated or went back within a session; any of them makes the run exit
    // with 1.
    std::int64_t outOfOrder = 0;
    std::string firstError;
};

/// The action of a server message without parsing it: the dump starts with "action" (keys sorted).
std::string_view sniffAction(std::string_view text)
{
    constexpr std::string_view head = "{\"action\":\"";
    // Any other beginning gives an empty view, which matches no action, so the message is ignored.
    // A non-empty result points into the caller's text and lives no longer than it does.
    if (text.substr(0, head.size()) != head) return {};
    const auto end = text.find('"', head.size());
    return end == std::string_view::npos ? std::string_view() : text.substr(head.size(), end - head.size());
}

// One WebSocket connection. start() resolves, connects and shakes hands, then calls opened() and
// begins a read loop that passes each message to received(). Everything after construction runs on
// the loop's single thread, which is why the members have no lock; other threads must post to
// executor(). Objects must be owned by a shared_ptr, because every pending handler holds one to
// keep the client alive.
class Client : public std::enable_shared_from_this<Client> {
public:
    Client(net::io_context& ioc, Run& run, ThreadStats& stats, int index, bool leader)
        : ws_(ioc), timer_(ioc), run_(run), stats_(stats), index_(index), leader_(leader), pacer_(run.rate, run.burst)
    {
    }
    virtual ~Client() = default;

    void start()
    {
        auto self = shared_from_this();
        // Captured by its own handler, because destroying a resolver cancels the lookup it has
        // running.
        auto resolver = std::make_shared<tcp::resolver>(ws_.get_executor());
        resolver->async_resolve(run_.host, run_.port, [self, resolver](beast::error_code ec, tcp::resolver::results_type r) {
            if (ec) return self->broken("resolve", ec);
            beast::get_lowest_layer(self->ws_).async_connect(r, [self](beast::error_code ec2, const tcp::endpoint&) {
                if (ec2) return self->broken("connect", ec2);
                // Without this, small messages could be held back until earlier ones are
                // acknowledged, and that delay would count as server time.
                beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true));
                self->ws_.async_handshake(self->run_.host + ":" + self->run_.port, self->handshakeTarget(),
                                          [self](beast::error_code ec3) {
                                              if (ec3) return self->broken("handshake", ec3);
                                              self->ws_.text(true);
                                              // The first message is queued before reading starts,
                                              // in the same handler, so no reply can be handled
                                              // ahead of it.
                                              self->opened();
                                              self->read();
                                          });
            });
        });
    }

    /// The clock started: move when it is our turn.
    virtual void go() = 0;

    net::any_io_executor executor() { return ws_.get_executor(); }

    // Must run on the client's own loop. The flag goes up first: closing the socket makes pending
    // reads and writes fail, and broken() ignores those failures only when it finds the flag set.
    // The connection is cut without a WebSocket closing handshake.
    void stop()
    {
        stopped_ = true;
        timer_.cancel();
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(ws_).close();
    }

protected:
    virtual std::string handshakeTarget() const = 0;
    virtual void opened() = 0;
    virtual void received(std::string_view text) = 0;

    // Beast allows one write at a time on a stream, so messages wait in the queue and a write is
    // started only when none is running.
    void send(std::string text)
    {
        queue_.push_back(std::move(text));
        if (!writing_) writeNext();
    }

    /// Runs `step` once the socket's pacing allows another message.
    template <class Step>
    void paced(Step step)
    {
        // With tokens left, the step runs at once, inside this call. Otherwise the timer waits
        // just long enough for one token: 55,556 µs on an empty bucket at 18 a second.
        const std::int64_t wait = pacer_.waitUs(nowUs());
        if (wait == 0) {
            pacer_.take(nowUs());
            step();
            return;
        }
        auto self = shared_from_this();
        // Setting a new expiry cancels a wait already pending, whose step is then dropped, so a
        // client can have only one step waiting.
        timer_.expires_after(std::chrono::microseconds(wait));
        timer_.async_wait([self, step](beast::error_code ec) {
            if (ec || self->stopped_) return;
            // The token is taken when the step runs, not when it was planned, and take() first
            // credits the time spent waiting.
            self->pacer_.take(nowUs());
            step();
        });
    }

    // Ends the client after a failed network operation. A read and a write may both fail when one
    // connection breaks; the flag makes that count as one error, and makes the failures caused by
    // stop() count as none.
    void broken(const char* where, beast::error_code ec)
    {
        if (stopped_) return;
        stopped_ = true;
        ++stats_.errors;
        if (stats_.firstError.empty())
            stats_.firstError = "client " + std::to_string(index_) + ": " + where + ": " + ec.message();
        run_.failed.fetch_add(1);
    }

    // Counts the problem but leaves the connection open and `failed` untouched, so the client goes
    // on reading. Only the first message per thread is kept for the report.
    void protocolError(const std::string& what)
    {
        ++stats_.errors;
        if (stats_.firstError.empty()) stats_.firstError = "client " + std::to_string(index_) + ": " + what;
    }

    websocket::stream<beast::tcp_stream> ws_;
    net::steady_timer timer_;
    Run& run_;
    ThreadStats& stats_;
    int index_;
    // True for the first client of a pair: it asks for the rematches on the real server and opens
    // the exchange on the echo server.
    bool leader_;
    bool stopped_ = false;

private:
    void read()
    {
        auto self = shared_from_this();
        ws_.async_read(buffer_, [self](beast::error_code ec, std::size_t) {
            if (ec) return self->broken("read", ec);
            const auto data = self->buffer_.cdata();
            // The view points into buffer_, which is emptied right after, so received() must copy
            // what it wants to keep. The next read starts only then, so messages are handled one
            // by one.
            self->received(std::string_view(static_cast<const char*>(data.data()), data.size()));
            self->buffer_.consume(self->buffer_.size());
            if (!self->stopped_) self->read();
        });
    }

    void writeNext()
    {
        if (queue_.empty() || stopped_) {
            writing_ = false;
            return;
        }
        writing_ = true;
        auto self = shared_from_this();
        // The write refers to the queued string without copying it. It therefore stays at the
        // front until the write is done, and a deque does not move it when send() appends more.
        ws_.async_write(net::buffer(queue_.front()), [self](beast::error_code ec, std::size_t) {
            if (ec) return self->broken("write", ec);
            self->queue_.pop_front();
            self->writeNext();
        });
    }

    // A flat buffer keeps a message in one contiguous piece, which read() relies on to view it as
    // a single string.
    beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    bool writing_ = false;
    Pacer pacer_;
};

/// A player on the real server.
class MatchClient final : public Client {
public:
    // The seed depends on the index alone (0 gives 1, 1 gives 7920), so a player draws the same
    // random sequence in every run and a different one from its opponent.
    MatchClient(net::io_context& ioc, Run& run, ThreadStats& stats, int index, bool leader, Seat seat)
        : Client(ioc, run, stats, index, leader), seat_(std::move(seat)), random_(static_cast<unsigned>(index) * 7919u + 1u)
    {
    }

    // Called from the main thread, so the move is posted to the loop that owns the board and turn
    // state.
    void go() override
    {
        auto self = std::static_pointer_cast<MatchClient>(shared_from_this());
        net::post(ws_.get_executor(), [self] { self->maybeMove(); });
    }

private:
    std::string handshakeTarget() const override { return run_.realtimePath + "?roomId=" + seat_.roomId; }

    void opened() override
    {
        // The first step of a chain carried on in received(): a good authResult sends joinSession,
        // and the first state makes the client ready. These messages go straight to send(), not
        // through the pacer.
        send(json{{"action", "auth"}, {"requestId", "c" + std::to_string(++request_)},
                  {"payload", {{"token", seat_.token}, {"roomId", seat_.roomId}}}}
                 .dump());
    }

    void received(std::string_view text) override
    {
        const std::string_view action = sniffAction(text);
        // Presence and turn notices carry nothing a player needs here.
        if (action == "turnChanged" || action == "rosterUpdate" || action == "presenceUpdate" || action == "roomState" ||
            action == "memberJoined" || action == "challengeUpdated" || action == "challengeCreated")
            return;
        const json message = json::parse(text, nullptr, false);
        if (message.is_discarded()) return protocolError("unreadable message");
        const json& payload = message.contains("payload") ? message["payload"] : json::object();
        if (action == "authResult") {
            if (!payload.value("ok", false)) return protocolError("auth refused: " + payload.dump());
            send(json{{"action", "joinSession"}, {"requestId", "c" + std::to_string(++request_)},
                      {"payload", {{"sessionId", seat_.sessionId}}}}
                     .dump());
        } else if (action == "stateUpdate") {
            onState(payload, false);
        } else if (action == "sessionStarted") {
            const json& session = payload["session"];
            seat_.sessionId = session.value("sessionId", "");
            // A new session numbers its states afresh. Keeping the old game's last version would
            // make the first state look as if it had gone back.
            version_ = -1;
            // Puts the fields in the layout of a stateUpdate, so that onState can take both.
            json state = {{"sessionId", seat_.sessionId},
                          {"state", payload["state"]},
                          {"stateVersion", session.value("stateVersion", 0)},
                          {"currentPlayerId", session["currentPlayerId"]}};
            onState(state, false);
        } else if (action == "moveRejected") {
            ++stats_.rejected;
            // Cleared before onState so that the rejected move gives no sample and the player may
            // try again with the state sent along. Passing true keeps a repeated version from
            // counting as out of order.
            awaiting_ = false;
            onState(payload, true);
        } else if (action == "gameOver") {
            if (payload.value("sessionId", "") != seat_.sessionId) return;
            // Nobody is to move until the next session's state names a player.
            current_.clear();
            if (leader_) {
                ++stats_.games;
                auto self = std::static_pointer_cast<MatchClient>(shared_from_this());
                // Copied, because the seat may already hold another session by the time the pacing
                // lets the request go.
                const std::string finished = seat_.sessionId;
                paced([self, finished] {
                    self->send(json{{"action", "rematch"}, {"requestId", "c" + std::to_string(++self->request_)},
                                    {"payload", {{"sessionId", finished}}}}
                                   .dump());
                });
            }
        } else if (action == "error") {
            protocolError("server error: " + payload.dump());
        }
    }

    // Takes over the server's view of the game: checks the order of versions, closes the
    // measurement of our own move, stores version, board and turn, and only then considers a move.
    // All three must be stored first, because maybeMove chooses from them.
    void onState(const json& payload, bool rejected)
    {
        if (payload.value("sessionId", "") != seat_.sessionId) return;
        const std::int64_t version = payload.value("stateVersion", std::int64_t{-1});
        // Every socket of a room sees the room's changes in order: a version never goes back.
        if (!rejected && version_ >= 0 && version < version_) ++stats_.outOfOrder;
        if (!rejected && version_ >= 0 && version == version_ && ready_) ++stats_.outOfOrder;
        // Our move shows up as the version after the one it was sent with: a move sent at version
        // 3 is answered by version 4. The wait ends either way, but the time is kept only while
        // measuring.
        if (awaiting_ && version == sentVersion_ + 1) {
            awaiting_ = false;
            if (run_.measuring.load(std::memory_order_relaxed)) stats_.samples.push_back(nowUs() - sentAtUs_);
        }
        version_ = version;
        // Starts from nine blanks and fills in string cells only, so a null cell stays ' ', which
        // is what emptyCells looks for.
        board_.assign(9, ' ');
        const json& state = payload["state"];
        if (state.contains("board") && state["board"].is_array()) {
            for (std::size_t i = 0; i < 9 && i < state["board"].size(); ++i)
                if (state["board"][i].is_string()) board_[i] = state["board"][i].get<std::string>()[0];
        }
        // A missing or null player becomes an empty string, which keeps maybeMove from seeing it
        // as this player's turn.
        current_ = payload.contains("currentPlayerId") && payload["currentPlayerId"].is_string()
                       ? payload["currentPlayerId"].get<std::string>()
                       : std::string();
        // Once per client, however many sessions follow, because runLoad compares the sum with the
        // number of clients.
        if (!ready_) {
            ready_ = true;
            run_.ready.fetch_add(1);
        }
        maybeMove();
    }

    // Called after every state, at the start of the run and after an abandoned move; it does
    // nothing unless play is on, it is our turn and no move is under way. That makes it harmless
    // to call at any time on the client's loop.
    void maybeMove()
    {
        if (stopped_ || !run_.playing.load(std::memory_order_relaxed) || awaiting_ || current_ != seat_.memberId) return;
        const std::vector<int> cells = quorvy::load::emptyCells(board_);
        if (cells.empty()) return;
        // Set before the pacing wait, not at the send, because a state arriving meanwhile calls
        // this method again and would plan a second move.
        awaiting_ = true;  // one move in flight per player
        const int cell = cells[random_() % cells.size()];
        const std::int64_t version = version_;
        const std::string sessionId = seat_.sessionId;
        auto self = std::static_pointer_cast<MatchClient>(shared_from_this());
        paced([self, cell, version, sessionId] {
            // The cell was picked from the board as it stood before the wait. If session or
            // version has changed since, that cell may be taken, so a new choice is made from the
            // current board.
            if (sessionId != self->seat_.sessionId || version != self->version_) {
                self->awaiting_ = false;  // the game moved on while we waited for the pacing
                self->maybeMove();
                return;
            }
            self->sentVersion_ = version;
            // Taken after the pacing wait, so the wait is not part of the round trip; building the
            // message and queueing it are.
            self->sentAtUs_ = nowUs();
            self->send(json{{"action", "move"}, {"requestId", "c" + std::to_string(++self->request_)},
                            {"payload", {{"sessionId", sessionId}, {"move", {{"index", cell}}}, {"expectedVersion", version}}}}
                           .dump());
        });
    }

    Seat seat_;
    std::minstd_rand random_;
    std::string board_ = std::string(9, ' ');
    std::string current_;
    // -1 until the session's first state, which switches the order checks off for that state.
    std::int64_t version_ = -1;
    std::int64_t sentVersion_ = -1;
    std::int64_t sentAtUs_ = 0;
    // True from planning a move until its state or its rejection arrives, the pacing wait
    // included.
    bool awaiting_ = false;
    bool ready_ = false;
    std::int64_t request_ = 0;
};

/// A player against the echo server: the same pairs and pacing, one message per turn, answered by
/// its echo; the partner's turn starts when the echo is back.
class EchoClient final : public Client {
public:
    EchoClient(net::io_context& ioc, Run& run, ThreadStats& stats, int index, bool leader)
        : Client(ioc, run, stats, index, leader)
    {
    }
    // Weak, because the partners point at each other and two shared pointers would keep both alive
    // for good.
    void setPartner(std::weak_ptr<EchoClient> partner) { partner_ = std::move(partner); }

    void go() override
    {
        if (!leader_) return;  // the leader opens every pair's exchange
        auto self = std::static_pointer_cast<EchoClient>(shared_from_this());
        net::post(ws_.get_executor(), [self] { self->turn(); });
    }

    /// Our turn (posted by the partner, which may live on another thread).
    void turn()
    {
        // Once play is off the turn is not passed on, and the pair's exchange ends here.
        if (stopped_ || !run_.playing.load(std::memory_order_relaxed)) return;
        auto self = std::static_pointer_cast<EchoClient>(shared_from_this());
        paced([self] {
            self->sentAtUs_ = nowUs();
            // Shaped like the move a MatchClient sends, so the baseline carries messages of
            // similar size. The count stands in for both request number and version.
            self->send(R"({"action":"move","requestId":"c)" + std::to_string(++self->count_) +
                       R"(","payload":{"sessionId":"s_0123456789abcdef","move":{"index":4},"expectedVersion":)" +
                       std::to_string(self->count_) + "}}");
        });
    }

private:
    std::string handshakeTarget() const override { return "/echo"; }
    // There is no sign-in or game to join, so an open connection is already ready.
    void opened() override { run_.ready.fetch_add(1); }
    void received(std::string_view) override
    {
        // Each client has at most one message on its way, so an echo can only belong to the last
        // one sent.
        if (run_.measuring.load(std::memory_order_relaxed)) stats_.samples.push_back(nowUs() - sentAtUs_);
        if (auto partner = partner_.lock()) {
            net::post(partner->ws_.get_executor(), [partner] { partner->turn(); });
        }
    }

    std::weak_ptr<EchoClient> partner_;
    std::int64_t sentAtUs_ = 0;
    std::int64_t count_ = 0;
};

// ---- The echo server ----------------------------------------------------------------------------

class EchoSession : public std::enable_shared_from_this<EchoSession> {
public:
    // Nobody else keeps a session: its pending handler holds the last reference, so it is
    // destroyed when an error returns without starting another operation.
    explicit EchoSession(tcp::socket socket) : ws_(std::move(socket)) {}
    void start()
    {
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true));
        auto self = shared_from_this();
        ws_.async_accept([self](beast::error_code ec) {
            if (!ec) self->read();
        });
    }

private:
    void read()
    {
        auto self = shared_from_this();
        ws_.async_read(buffer_, [self](beast::error_code ec, std::size_t) {
            if (ec) return;
            self->ws_.text(self->ws_.got_text());
            // The reply is written straight from the receive buffer. It may be emptied and read
            // into again only once the write is done.
            self->ws_.async_write(self->buffer_.data(), [self](beast::error_code ec2, std::size_t) {
                if (ec2) return;
                self->buffer_.consume(self->buffer_.size());
                self->read();
            });
        });
    }
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
};

// Accepts WebSocket connections on a loopback port the system picks and sends every message back.
// Several threads run the one loop, so each connection gets its own strand, which keeps its
// handlers from running at the same time.
class EchoServer {
public:
    explicit EchoServer(int threads) : acceptor_(ioc_, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0))
    {
        // An accept has to be pending before the threads start, or run() would find no work and
        // return.
        accept();
        for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { ioc_.run(); });
    }
    ~EchoServer()
    {
        // Sessions still open would keep run() going, so the loop is stopped before the joins;
        // after them no handler can touch this object any more.
        ioc_.stop();
        for (auto& t : threads_) t.join();
    }
    unsigned short port() const { return acceptor_.local_endpoint().port(); }

private:
    void accept()
    {
        acceptor_.async_accept(net::make_strand(ioc_), [this](beast::error_code ec, tcp::socket socket) {
            if (!ec) std::make_shared<EchoSession>(std::move(socket))->start();
            // Queued again after a failed accept too, so one error does not close the server to
            // later clients.
            accept();
        });
    }
    // Declared first, because the acceptor is built on it and must be destroyed before it.
    net::io_context ioc_;
    tcp::acceptor acceptor_;
    std::vector<std::thread> threads_;
};

// ---- The server under test ----------------------------------------------------------------------

unsigned short freePort()
{
    net::io_context ioc;
    // Port 0 makes the system choose a free port; it is released on return so that the server can
    // listen on it.
    tcp::acceptor a(ioc, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0));
    return a.local_endpoint().port();
}

/// CPU seconds (user + system) a process has used so far, from /proc.
double cpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The program name stands in parentheses and may itself hold spaces or a ')', so fields are
    // counted from the last one. What follows begins with field 3, which is why the loop starts
    // there.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string f;
    double utime = 0, stime = 0;
    for (int i = 3; fields >> f; ++i) {
        if (i == 14) utime = std::stod(f);
        if (i == 15) {
            stime = std::stod(f);
            break;
        }
    }
    // The counts are clock ticks: 250 ticks at 100 a second are 2.5 seconds.
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ownCpuSeconds()
{
    // Covers all threads of this process, so in echo mode it includes the echo server's share.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

// Runs a server process for the lifetime of this object, with a temporary data folder that is
// removed at the end unless --keep was given.
class StartedServer {
public:
    StartedServer(const Options& o, unsigned short port)
    {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array.
        char pattern[] = "/tmp/quorvy-load-XXXXXX";
        if (!mkdtemp(pattern)) throw std::runtime_error("cannot make a data folder");
        dir_ = pattern;
        keep_ = o.keep;
        std::vector<std::string> args = {o.serverBinary, "--listen", "127.0.0.1:" + std::to_string(port), "--data-dir", dir_,
                                         "--trust-proxy", "--password-cost", "min", "--log-level", "warn"};
        args.insert(args.end(), o.serverArgs.begin(), o.serverArgs.end());
        // runLoad creates this before it starts any client thread. That order matters, since a
        // forked child keeps only the calling thread.
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            const int log = ::open((dir_ + "/server.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (log >= 0) {
                dup2(log, 1);
                dup2(log, 2);
            }
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            // execv does not search PATH, so a bare program name is taken relative to the current
            // folder. It returns only on failure.
            execv(argv[0], argv.data());
            // _exit skips the destructors and output buffers copied from the parent. The parent
            // notices the early end through alive().
            _exit(127);
        }
    }
    ~StartedServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            // The folder may be removed only after the server has ended, or it could still be
            // writing there.
            waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        if (!keep_) std::filesystem::remove_all(dir_, ec);
        else std::cerr << "server data kept in " << dir_ << "\n";
    }
    pid_t pid() const { return pid_; }
    std::string mailDir() const { return dir_ + "/mail"; }
    std::string log() const { return dir_ + "/server.log"; }
    bool alive()
    {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child is running and its pid once it has
        // ended.
        return waitpid(pid_, &status, WNOHANG) == 0;
    }

private:
    std::string dir_;
    bool keep_ = false;
    pid_t pid_ = -1;
};

// Polls until /health answers 200, for at most about 30 seconds; refused connections are expected
// at first and swallowed. `server` is null with --target.
void waitForHealth(Rest& rest, StartedServer* server)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        try {
            if (rest.call(http::verb::get, "/health", nullptr, "", "127.0.0.1").status == 200) return;
        } catch (const std::exception&) {
        }
        // A server that dies at once, for instance over a bad argument, is reported now instead of
        // after the full wait.
        if (server && !server->alive()) throw std::runtime_error("the server stopped at start; see its log " + server->log());
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the server did not answer /health");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Prepares a server or echo server, connects all clients, plays the warm-up and the measured time,
// then merges and prints the figures. Returns 0 for a run without errors or out-of-order states
// and 1 otherwise; problems in the set-up throw. The options are a copy because mailDir may be
// filled in here.
int runLoad(Options o)
{
    const auto pairs = quorvy::load::pairClients(o.clients, 50);
    Run run;
    run.rate = o.rate;
    run.burst = o.burst;
    run.realtimePath = o.realtimePath;
    run.host = "127.0.0.1";

    std::unique_ptr<StartedServer> server;
    std::unique_ptr<EchoServer> echo;
    std::vector<Seat> seats;
    if (o.echo) {
        echo = std::make_unique<EchoServer>(2);
        run.port = std::to_string(echo->port());
    } else {
        if (o.target.empty()) {
            const unsigned short port = freePort();
            server = std::make_unique<StartedServer>(o, port);
            o.mailDir = server->mailDir();
            run.port = std::to_string(port);
        } else {
            const auto colon = o.target.rfind(':');
            if (colon == std::string::npos) throw std::runtime_error("--target must be HOST:PORT");
            run.host = o.target.substr(0, colon);
            run.port = o.target.substr(colon + 1);
        }
        // Lives only in this block, so the set-up connection is gone before anything is measured.
        Rest rest(run.host, run.port);
        waitForHealth(rest, server.get());
        const std::int64_t setupStart = nowUs();
        seats = setUp(rest, o, *pairs, 50);
        std::cerr << "set up " << o.clients << " clients in " << pairs->size() << " rooms in "
                  << (nowUs() - setupStart) / 1000 << " ms\n";
    }

    std::vector<std::unique_ptr<net::io_context>> loops;
    // Full size from the start: clients keep references to their entry, which growing the vector
    // would break.
    std::vector<ThreadStats> stats(static_cast<std::size_t>(o.threads));
    for (int t = 0; t < o.threads; ++t) loops.push_back(std::make_unique<net::io_context>(1));
    std::vector<std::shared_ptr<Client>> clients;
    for (const Pair& p : *pairs) {
        // Both clients of a room share one loop and one set of counters: with 4 threads, room 6
        // runs on loop 2.
        const auto t = static_cast<std::size_t>(p.room % o.threads);
        net::io_context& ioc = *loops[t];
        if (o.echo) {
            auto a = std::make_shared<EchoClient>(ioc, run, stats[t], p.first, true);
            auto b = std::make_shared<EchoClient>(ioc, run, stats[t], p.second, false);
            a->setPartner(b);
            b->setPartner(a);
            clients.push_back(a);
            clients.push_back(b);
        } else {
            for (const int i : {p.first, p.second})
                clients.push_back(std::make_shared<MatchClient>(ioc, run, stats[t], i, i == p.first,
                                                                seats[static_cast<std::size_t>(i)]));
        }
    }
    std::vector<std::thread> threads;
    std::vector<net::executor_work_guard<net::io_context::executor_type>> guards;
    // The loops have nothing to do yet, and without a guard run() would return before the first
    // client is posted.
    for (auto& l : loops) guards.push_back(net::make_work_guard(*l));
    for (auto& l : loops) threads.emplace_back([&l] { l->run(); });
    // Connect in small steps: a burst of a thousand handshakes overflows the listen queue.
    for (std::size_t i = 0; i < clients.size(); ++i) {
        net::post(clients[i]->executor(), [c = clients[i]] { c->start(); });
        // 1000 clients take 20 pauses of 20 ms, about 0.4 seconds in all.
        if (i % 50 == 49) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto readyBy = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Ends when all are ready, when a connection breaks, or after 60 seconds.
    while (run.ready.load() < o.clients && run.failed.load() == 0 && std::chrono::steady_clock::now() < readyBy)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (run.ready.load() < o.clients) {
        std::string why;
        for (auto& s : stats)
            if (!s.firstError.empty()) why = s.firstError;
        std::cerr << "only " << run.ready.load() << " of " << o.clients << " clients got ready" << (why.empty() ? "" : ": ")
                  << why << "\n";
        for (auto& c : clients) net::post(c->executor(), [c] { c->stop(); });
        guards.clear();
        // Ends the loops even with operations pending. A finished run, further down, lets them run
        // dry instead.
        for (auto& l : loops) l->stop();
        for (auto& t : threads) t.join();
        return 1;
    }

    // Must precede go(), whose posted moves look at this flag and would do nothing. Clients that
    // already had their turn have stood idle until now.
    run.playing = true;
    for (auto& c : clients) c->go();
    std::this_thread::sleep_for(std::chrono::duration<double>(o.warmup));
    // Both CPU readings start after the warm-up, so set-up and warm-up are not charged to the
    // measured time.
    const double serverCpu0 = server ? cpuSeconds(server->pid()) : 0;
    const double ownCpu0 = ownCpuSeconds();
    const std::int64_t start = nowUs();
    run.measuring = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(o.duration));
    run.measuring = false;
    // The rate is worked out from the time that really passed, as a sleep may last longer than
    // asked.
    const double seconds = static_cast<double>(nowUs() - start) / 1e6;
    const double serverCpu = server ? cpuSeconds(server->pid()) - serverCpu0 : 0;
    const double ownCpu = ownCpuSeconds() - ownCpu0;
    run.playing = false;
    for (auto& c : clients) net::post(c->executor(), [c] { c->stop(); });
    // With the guards gone each run() returns once its stopped clients' last handlers are done.
    // Only after the joins below are the counters and samples read, so no thread can still be
    // writing them.
    guards.clear();
    for (auto& t : threads) t.join();

    std::vector<std::int64_t> samples;
    ThreadStats total;
    for (auto& s : stats) {
        samples.insert(samples.end(), s.samples.begin(), s.samples.end());
        total.games += s.games;
        total.rejected += s.rejected;
        total.errors += s.errors;
        total.outOfOrder += s.outOfOrder;
        if (total.firstError.empty()) total.firstError = s.firstError;
    }
    const auto summary = quorvy::load::summarise(samples, seconds);
    const auto ms = [](std::int64_t us) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f ms", static_cast<double>(us) / 1000.0);
        return std::string(text);
    };
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.0f", summary.perSecond);
    std::cout << (o.echo ? "echo" : "server") << ": " << o.clients << " clients, " << pairs->size() << " pairs, "
              << o.threads << " client thread(s), " << seconds << " s measured after " << o.warmup << " s, pace "
              << (o.rate > 0 ? std::to_string(static_cast<int>(o.rate)) + "/s per socket" : std::string("off")) << "\n";
    std::cout << (o.echo ? "echoes " : "moves ") << summary.count << "  per second " << rate << "  p50 "
              << ms(summary.p50Us) << "  p99 " << ms(summary.p99Us) << "  max " << ms(summary.maxUs);
    if (!o.echo)
        std::cout << "  games " << total.games << "  rejected " << total.rejected << "  out-of-order " << total.outOfOrder;
    std::cout << "  errors " << total.errors << "\n";
    char cpu[96];
    // Shares of one core, so a server keeping four cores busy shows 400%. Without a server started
    // by the tool its figure stays 0.
    std::snprintf(cpu, sizeof cpu, "cpu: server %.0f%%  tool %.0f%%", 100 * serverCpu / seconds, 100 * ownCpu / seconds);
    std::cout << cpu << "  load average " << loadAverage() << "\n";
    if (!total.firstError.empty()) std::cout << "first error: " << total.firstError << "\n";
    // Rejected moves are printed but do not fail the run.
    return total.errors == 0 && total.outOfOrder == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // A write to a connection the peer has closed then returns an error instead of ending the
    // tool. A started server inherits this setting.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        Options o;
        parseOptions(argc, argv, o);
        return runLoad(o);
    } catch (const std::exception& e) {
        std::cerr << "quorvy-load: " << e.what() << "\n";
        // 2 means the run could not be carried out; runLoad returns 1 when clients did not get
        // ready or the run had errors.
        return 2;
    }
}
