#include "server/http/http_server.h"

#include "server/core/logger.h"
#include "server/core/rate_limiter.h"
#include "server/http/api_error.h"
#include "server/http/beast.h"

#include <sys/resource.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace quorvy::server {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// A sign-in flood answers thousands of requests busy a second: say so at most every ten
// seconds, with the count, so the flood cannot fill the log.
void noteBusySignIn()
{
    static std::atomic<long long> lastNotice{0};
    static std::atomic<long long> unreported{0};
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::steady_clock::now().time_since_epoch()).count();
    const long long count = unreported.fetch_add(1) + 1;
    long long last = lastNotice.load();
    if (now - last < 10 || !lastNotice.compare_exchange_strong(last, now)) return;
    unreported.fetch_sub(count);
    logWarn("Password work is queued to the limit; sign-ins answered busy since the last notice: " +
            std::to_string(count));
}

/// Something the server can ask to close at shutdown.
class Closable {
public:
    virtual ~Closable() = default;
    virtual void closeForShutdown() = 0;
    /// Called once the I/O threads have stopped, for a connection still open after the grace: ends
    /// it at once, so that nothing outside the server keeps it (a realtime handler hears its close).
    virtual void endAfterStop() {}
};

// The path without the query (which may carry tokens), for matching and logs.
std::string pathOnly(const std::string& target)
{
    // Without a "?" find() returns npos, and substr then keeps the whole target.
    return target.substr(0, target.find('?'));
}

// A path fit for one log line: printable ASCII only, and not too long.
std::string loggablePath(const std::string& target)
{
    std::string path = pathOnly(target).substr(0, 200);
    for (char& c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    }
    return path;
}

}  // namespace

/// One connection counted against its client address; released when the last owner lets go.
class AddressSlot {
public:
    AddressSlot(HttpServer::Impl& server, std::string bucket) : server_(server), bucket_(std::move(bucket)) {}
    ~AddressSlot();
    AddressSlot(const AddressSlot&) = delete;
    AddressSlot& operator=(const AddressSlot&) = delete;

private:
    HttpServer::Impl& server_;
    std::string bucket_;
};

struct HttpServer::Impl {
    Impl(HttpServerOptions o, RequestHandler h, RealtimeHandler& r, WorkerPool& p, HashingLane lane)
        : options(std::move(o)), handler(std::move(h)), realtime(r), pool(p), hashing(std::move(lane)),
          ioc(options.ioThreads), acceptor(net::make_strand(ioc))
    {
    }

    void doAccept();
    void track(const std::shared_ptr<Closable>& session);
    void untrack(const Closable* session);
    /// A slot for one more connection from that address, or nullptr when it already holds its share.
    std::unique_ptr<AddressSlot> takeAddressSlot(const std::string& peer);

    HttpServerOptions options;
    RequestHandler handler;
    RealtimeHandler& realtime;
    WorkerPool& pool;
    HashingLane hashing;
    std::mutex addressMutex;
    std::unordered_map<std::string, std::size_t> perAddress;
    // Declared before ioc so they outlive it: sessions still queued in ioc at
    // destruction untrack themselves as they go.
    std::atomic<bool> stopping{false};
    // Counted in the session constructors and destructors. During an upgrade the new session is
    // counted before the old one is gone, so one client briefly counts as two.
    std::atomic<std::size_t> connections{0};
    std::mutex sessionsMutex;
    // Weak, so that the map does not keep a finished session alive. The key is the raw pointer
    // because a destructor can no longer get a shared_ptr to its own object.
    std::unordered_map<const Closable*, std::weak_ptr<Closable>> sessions;
    net::io_context ioc;
    // Built on ioc, so it has to be declared after it and is destroyed before it.
    tcp::acceptor acceptor;
    std::vector<std::thread> threads;
};

namespace {

/// One WebSocket connection on the realtime path. Reading is paced by the handler: the next
/// message is read only once the previous one has been handled, so a client that sends faster
/// than the server works only fills its own TCP window, never the server's memory.
class RealtimeSession final : public RealtimePeer, public Closable, public std::enable_shared_from_this<RealtimeSession> {
public:
    RealtimeSession(tcp::socket&& socket, HttpServer::Impl& server, std::string peer, std::unique_ptr<AddressSlot> slot)
        : ws_(std::move(socket)), server_(server), peer_(std::move(peer)), slot_(std::move(slot)),
          authTimer_(ws_.get_executor()), tokens_(server.options.realtimeMessageBurst)
    {
        ++server_.connections;
    }
    ~RealtimeSession() override
    {
        server_.untrack(this);
        --server_.connections;
    }

    void start(http::request<http::string_body> request)
    {
        server_.track(shared_from_this());
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout limits{};
        limits.handshake_timeout = std::chrono::seconds(3);  // also bounds the closing handshake with a peer that never answers
        limits.idle_timeout = server_.options.realtimeIdleTimeout;  // pinged at half, gone at the whole
        limits.keep_alive_pings = true;
        ws_.set_option(limits);
        ws_.set_option(websocket::stream_base::decorator(
            [](websocket::response_type& res) { res.set(http::field::server, "quorvy"); }));
        ws_.read_message_max(std::min(server_.options.maxRealtimePreAuthBytes, server_.options.maxRealtimeMessageBytes));
        ws_.async_accept(request, beast::bind_front_handler(&RealtimeSession::onAccept, shared_from_this()));
    }

    void send(std::string text) override
    {
        net::post(ws_.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
            if (self->closed_ || self->closing_) return;
            if (self->outgoing_.size() >= self->server_.options.maxRealtimeQueuedMessages ||
                self->queuedBytes_ + text.size() > self->server_.options.maxRealtimeQueuedBytes) {
                logWarn("Realtime client " + self->peer_ + " reads too slowly; closing its socket");
                // What is queued is dropped: the client resyncs when it reconnects.
                self->dropQueue();
                return;
            }
            self->queuedBytes_ += text.size();
            self->outgoing_.push_back(std::move(text));
            if (self->outgoing_.size() == 1) self->doWrite();
        });
    }

    void close() override
    {
        net::post(ws_.get_executor(), [self = shared_from_this()] { self->closeWith(websocket::close_code::normal); });
    }

    void closeForViolation() override
    {
        net::post(ws_.get_executor(), [self = shared_from_this()] { self->closeWith(websocket::close_code::policy_error); });
    }

    const std::string& clientAddress() const override { return peer_; }

    void markAuthenticated() override { authenticated_ = true; }

    void closeForShutdown() override
    {
        net::post(ws_.get_executor(), [self = shared_from_this()] {
            if (self->closed_) return;
            self->dropWaiting();
            if (self->closing_) return;  // its close already follows the write in flight, or is under way
            self->closing_ = true;
            self->closeCode_ = websocket::close_code::going_away;
            // A write in flight still reads its message: the close follows it (onWrite).
            if (!self->writing_) self->doClose(self->closeCode_);
        });
    }

    // Only once the I/O threads are gone, so nothing else touches the session meanwhile.
    void endAfterStop() override { finish(); }

private:
    // Drops the messages waiting to be written; one being written stays until its write completes.
    void dropWaiting()
    {
        if (writing_ && !outgoing_.empty()) {
            outgoing_.erase(outgoing_.begin() + 1, outgoing_.end());
            queuedBytes_ = outgoing_.front().size();
        } else {
            outgoing_.clear();
            queuedBytes_ = 0;
        }
    }

    // A client too slow to read: it gets nothing more and is cut. A write stuck on its full TCP
    // window would hold the closing handshake too, so the socket is shut at once.
    void dropQueue()
    {
        if (closed_) return;
        closing_ = true;
        finish();
    }

public:

private:
    void onAccept(beast::error_code ec)
    {
        if (ec) return;
        lastRefill_ = std::chrono::steady_clock::now();
        authTimer_.expires_after(server_.options.realtimeAuthTimeout);
        authTimer_.async_wait([self = shared_from_this()](beast::error_code wec) {
            if (wec || self->authenticated_ || self->closed_) return;
            self->closeWith(websocket::close_code::policy_error);  // too slow to authenticate
        });
        if (!deliver([](RealtimeHandler& h, const std::shared_ptr<RealtimePeer>& p) { h.onOpen(p); })) {
            closeWith(websocket::close_code::try_again_later);
            return;
        }
        doRead();
    }

    void doRead()
    {
        if (closed_ || closing_) return;
        ws_.async_read(buffer_, beast::bind_front_handler(&RealtimeSession::onRead, shared_from_this()));
    }

    // Takes one message from the socket's allowance; false when it is sending too fast.
    bool withinRate()
    {
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - lastRefill_).count();
        lastRefill_ = now;
        tokens_ = std::min(server_.options.realtimeMessageBurst, tokens_ + seconds * server_.options.realtimeMessagesPerSecond);
        if (tokens_ < 1.0) return false;
        tokens_ -= 1.0;
        return true;
    }

    void onRead(beast::error_code ec, std::size_t)
    {
        if (ec) {
            finish();
            return;
        }
        if (closing_) {
            buffer_.consume(buffer_.size());
            return;
        }
        if (!ws_.got_text()) {
            buffer_.consume(buffer_.size());
            closeWith(websocket::close_code::unknown_data);  // the channel speaks JSON text only
            return;
        }
        if (!withinRate()) {
            buffer_.consume(buffer_.size());
            logWarn("Realtime client " + peer_ + " sent messages too fast; closing its socket");
            closeWith(websocket::close_code::policy_error);
            return;
        }
        std::string text = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        // Give back the buffer's memory now rather than keeping its largest size for the socket's life.
        buffer_.shrink_to_fit();
        const bool queued = deliver([self = shared_from_this(), text = std::move(text)](
                                        RealtimeHandler& h, const std::shared_ptr<RealtimePeer>& p) {
            // Reading goes on (or the socket closes) even when the handler throws.
            struct Resume {
                std::shared_ptr<RealtimeSession> session;
                ~Resume()
                {
                    net::post(session->ws_.get_executor(), [s = session] { s->afterMessage(); });
                }
            } resume{self};
            h.onMessage(p, text);
        });
        if (!queued) closeWith(websocket::close_code::try_again_later);
    }

    // Runs on the socket's strand once the handler has dealt with a message.
    void afterMessage()
    {
        if (closed_ || closing_) return;
        if (!authenticated_) {
            // The one message allowed before authentication did not authenticate.
            closeWith(websocket::close_code::policy_error);
            return;
        }
        if (!fullLimit_) {
            fullLimit_ = true;
            authTimer_.cancel();
            ws_.read_message_max(server_.options.maxRealtimeMessageBytes);
        }
        doRead();
    }

    void doWrite()
    {
        writing_ = true;
        ws_.text(true);
        // The buffer only points into the front string, so that string has to stay in place until
        // the write is done. Adding to the back of a deque does not move it.
        ws_.async_write(net::buffer(outgoing_.front()),
                        beast::bind_front_handler(&RealtimeSession::onWrite, shared_from_this()));
    }

    void onWrite(beast::error_code ec, std::size_t)
    {
        writing_ = false;
        if (ec) {
            finish();
            return;
        }
        // finish() may have emptied the queue while this write was in flight (the peer went away).
        if (closed_ || outgoing_.empty()) return;
        queuedBytes_ -= outgoing_.front().size();
        outgoing_.pop_front();
        if (!outgoing_.empty()) doWrite();
        else if (closing_) doClose(closeCode_);
    }

    // Closes once the queued messages are out (on the strand).
    void closeWith(websocket::close_code code)
    {
        if (closed_ || closing_) return;
        closing_ = true;
        closeCode_ = code;
        if (writing_) return;  // closes once the queue is written
        doClose(code);
    }

    void doClose(websocket::close_code code)
    {
        authTimer_.cancel();
        ws_.async_close(code, [self = shared_from_this()](beast::error_code) { self->finish(); });
    }

    void finish()
    {
        if (closed_) return;
        closed_ = true;
        authTimer_.cancel();
        // A write in flight still reads the front message: it goes when that write completes.
        if (writing_ && !outgoing_.empty()) outgoing_.erase(outgoing_.begin() + 1, outgoing_.end());
        else outgoing_.clear();
        queuedBytes_ = 0;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
        deliver([](RealtimeHandler& h, const std::shared_ptr<RealtimePeer>& p) { h.onClose(p); }, true);
    }

    // Runs handler calls on the worker pool one at a time, in arrival order. Reads are paced by
    // afterMessage, so at most the open notice, one message and the close notice wait here.
    // False when the pool is full (the call is dropped); mustRun queues past the pool's bound.
    using Call = std::function<void(RealtimeHandler&, const std::shared_ptr<RealtimePeer>&)>;
    bool deliver(Call call, bool mustRun = false)
    {
        {
            std::lock_guard lock(inboundMutex_);
            inbound_.push_back(std::move(call));
            if (draining_) return true;
            draining_ = true;
        }
        return scheduleNext(mustRun);
    }

    bool scheduleNext(bool mustRun)
    {
        auto self = shared_from_this();
        const bool queued = server_.pool.submit([self] { self->runQueued(); }, mustRun);
        if (!queued) {
            std::lock_guard lock(inboundMutex_);
            inbound_.clear();
            draining_ = false;
        }
        return queued;
    }

    // On a worker: runs the oldest queued call, then gives the next one back to the pool so that one
    // socket never holds a worker. A pool that is shutting down takes no new jobs: the socket's
    // remaining calls (its close notice among them) then run here, never dropped halfway.
    void runQueued()
    {
        for (;;) {
            Call call;
            {
                std::lock_guard lock(inboundMutex_);
                call = std::move(inbound_.front());
                inbound_.pop_front();
            }
            try {
                call(server_.realtime, shared_from_this());
            } catch (const std::exception& e) {
                logError(std::string("Realtime handler failed: ") + e.what());
            }
            {
                std::lock_guard lock(inboundMutex_);
                if (inbound_.empty()) {
                    draining_ = false;
                    return;
                }
            }
            auto self = shared_from_this();
            if (server_.pool.submit([self] { self->runQueued(); }, true)) return;
        }
    }

    websocket::stream<beast::tcp_stream> ws_;
    HttpServer::Impl& server_;
    std::string peer_;
    std::unique_ptr<AddressSlot> slot_;
    net::steady_timer authTimer_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outgoing_;
    std::size_t queuedBytes_ = 0;  // the bytes in outgoing_
    bool writing_ = false;
    bool closing_ = false;
    bool closed_ = false;
    bool fullLimit_ = false;
    websocket::close_code closeCode_ = websocket::close_code::normal;
    std::atomic<bool> authenticated_{false};
    double tokens_;
    std::chrono::steady_clock::time_point lastRefill_;
    std::mutex inboundMutex_;
    std::deque<Call> inbound_;
    bool draining_ = false;
};

/// One HTTP connection: reads requests one after another (keep-alive) and writes the answers.
class HttpSession final : public Closable, public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket&& socket, HttpServer::Impl& server, std::string peer, std::unique_ptr<AddressSlot> slot)
        : stream_(std::move(socket)), server_(server), peer_(std::move(peer)), slot_(std::move(slot))
    {
        ++server_.connections;
    }
    ~HttpSession() override
    {
        server_.untrack(this);
        --server_.connections;
    }

    void start()
    {
        server_.track(shared_from_this());
        // The caller runs on the acceptor's strand, so the first read is moved to the strand of
        // this socket.
        net::dispatch(stream_.get_executor(), beast::bind_front_handler(&HttpSession::doRead, shared_from_this()));
    }

    void closeForShutdown() override
    {
        net::post(stream_.get_executor(), [self = shared_from_this()] {
            if (!self->busy_) self->closeSocket();  // a busy connection closes after its answer
        });
    }

private:
    void doRead()
    {
        if (server_.stopping) {
            closeSocket();
            return;
        }
        parser_.emplace();
        parser_->body_limit(server_.options.maxBodyBytes);
        parser_->header_limit(static_cast<std::uint32_t>(server_.options.maxHeaderBytes));
        // One deadline for the whole header block: a client that trickles it in byte by byte
        // (or never starts) is cut off instead of holding the connection.
        stream_.expires_after(server_.options.headerTimeout);
        http::async_read_header(stream_, buffer_, *parser_,
                                beast::bind_front_handler(&HttpSession::onHeader, shared_from_this()));
    }

    void onHeader(beast::error_code ec, std::size_t)
    {
        if (ec) {
            onReadError(ec);
            return;
        }
        const auto& req = parser_->get();
        if (!acceptableFraming(req)) {
            writeError(errors::badHttp(), req.version());
            return;
        }
        if (req.find(http::field::expect) != req.end() && beast::iequals(req[http::field::expect], "100-continue")) {
            // Tell the client to go on with the body (curl waits for this).
            auto cont = std::make_shared<http::response<http::empty_body>>(http::status::continue_, req.version());
            http::async_write(stream_, *cont, [self = shared_from_this(), cont](beast::error_code wec, std::size_t) {
                if (wec) {
                    self->closeSocket();
                    return;
                }
                self->readBody();
            });
            return;
        }
        readBody();
    }

    // Message framing that every hop reads the same way: Transfer-Encoding only on HTTP/1.1,
    // only as exactly "chunked", never together with Content-Length. Anything else could be
    // read differently by a proxy in front of the server (request smuggling), so it is refused.
    static bool acceptableFraming(const http::request<http::string_body>& req)
    {
        const auto encodings = req.equal_range(http::field::transfer_encoding);
        if (encodings.first == encodings.second) return true;
        if (std::next(encodings.first) != encodings.second) return false;
        if (req.version() < 11 || req.find(http::field::content_length) != req.end()) return false;
        beast::string_view value = encodings.first->value();
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
        return beast::iequals(value, "chunked");
    }

    void readBody()
    {
        stream_.expires_after(server_.options.bodyTimeout);
        http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&HttpSession::onRead, shared_from_this()));
    }

    void onReadError(beast::error_code ec)
    {
        // The body limit can already fail while the headers are read, when Content-Length
        // announces too much. The value 11 stands for HTTP/1.1 and is used because the request's
        // own version may not be known yet.
        if (ec == http::error::body_limit) {
            writeError(errors::payloadTooLarge(), 11);
        } else if (ec == http::error::header_limit) {
            // The code bad_target serves only to name the category of HTTP parser errors: other
            // errors of that category, such as a malformed header line, are answered with 400 too.
            // The two excluded codes mean that the client ended the stream, so the socket is just
            // closed.
            writeError(errors::headersTooLarge(), 11);
        } else if (ec.category() == http::make_error_code(http::error::bad_target).category() &&
                   ec != http::error::end_of_stream && ec != http::error::partial_message) {
            writeError(errors::badHttp(), 11);
        } else {
            closeSocket();  // end of stream, time-out, reset
        }
    }

    void onRead(beast::error_code ec, std::size_t)
    {
        if (ec) {
            onReadError(ec);
            return;
        }
        http::request<http::string_body> req = parser_->release();
        version_ = req.version();
        keepAlive_ = req.keep_alive();

        HttpRequest request;
        request.method = std::string(req.method_string());
        request.target = std::string(req.target());
        request.body = std::move(req.body());
        request.clientAddress = peer_;
        for (const auto& field : req) {
            std::string name(field.name_string());
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            request.headers.emplace_back(std::move(name), std::string(field.value()));
        }
        if (server_.options.trustProxy) {
            // Our own proxy appends the address it saw last.
            if (const std::string* forwarded = request.header("x-forwarded-for")) {
                std::string last = forwarded->substr(forwarded->rfind(',') == std::string::npos ? 0 : forwarded->rfind(',') + 1);
                while (!last.empty() && last.front() == ' ') last.erase(0, 1);
                while (!last.empty() && last.back() == ' ') last.pop_back();
                if (!last.empty() && last.size() <= 64) request.clientAddress = last;
            }
        }

        if (websocket::is_upgrade(req)) {
            if (pathOnly(request.target) == server_.options.realtimePath && !server_.stopping) {
                stream_.expires_never();
                auto session = std::make_shared<RealtimeSession>(stream_.release_socket(), server_, peer_, std::move(slot_));
                session->start(std::move(req));
                return;
            }
            writeError(errors::notFound(), version_);
            return;
        }
        if (pathOnly(request.target) == server_.options.realtimePath) {
            writeError(ApiError(426, "UPGRADE_REQUIRED", "Live rooms need a WebSocket connection."), version_);
            return;
        }

        busy_ = true;
        stream_.expires_never();
        startedAt_ = std::chrono::steady_clock::now();
        method_ = request.method;
        path_ = loggablePath(request.target);
        auto self = shared_from_this();
        const bool hashing = server_.hashing.pool && server_.hashing.takes && server_.hashing.takes(request);
        WorkerPool& lane = hashing ? *server_.hashing.pool : server_.pool;
        const bool queued = lane.submit([self, request = std::move(request)] {
            HttpResponse response;
            try {
                response = self->server_.handler(request);
            } catch (...) {
                response = errors::serverError().response();  // the handler promises not to throw; never hang the client
            }
            net::post(self->stream_.get_executor(),
                      [self, response = std::move(response)]() mutable { self->write(std::move(response), false); });
        });
        if (!queued) {
            if (hashing) noteBusySignIn();
            write(errors::serverBusy().response(), !hashing);  // a busy sign-in keeps its connection
        }
    }

    // Answers requests that do not reach the handler, and then closes the connection. Method and
    // path are reset because the log line would otherwise show those of an earlier request on the
    // same connection.
    void writeError(const ApiError& error, unsigned version)
    {
        version_ = version;
        keepAlive_ = false;
        method_ = "-";
        path_ = "-";
        startedAt_ = std::chrono::steady_clock::now();
        write(error.response(), true);
    }

    void write(HttpResponse response, bool forceClose)
    {
        auto res = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(response.status), version_);
        res->set(http::field::server, "quorvy");
        res->set(http::field::cache_control, "no-store");
        res->set("X-Content-Type-Options", "nosniff");
        if (!response.body.empty()) res->set(http::field::content_type, "application/json; charset=utf-8");
        // These come after the defaults, and set() replaces a field of the same name, so a header
        // from the handler wins over the ones above.
        for (const auto& [name, value] : response.headers) res->set(name, value);
        // The connection stays open only if the client allows it, the caller does not force a
        // close and the server is not stopping. This is how a busy connection ends during
        // shutdown.
        res->keep_alive(keepAlive_ && !forceClose && !server_.stopping);
        res->body() = std::move(response.body);
        // Sets Content-Length from the body, so the body has to be in place first.
        res->prepare_payload();
        // For handled requests the time includes waiting in the pool's queue but not the sending
        // of the answer.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startedAt_);
        logInfo(method_ + " " + path_ + " " + std::to_string(response.status) + " " + std::to_string(ms.count()) + "ms " + peer_);
        stream_.expires_after(std::chrono::seconds(30));
        http::async_write(stream_, *res, [self = shared_from_this(), res](beast::error_code ec, std::size_t) {
            self->busy_ = false;
            if (ec || !res->keep_alive()) {
                self->closeSocket();
                return;
            }
            self->doRead();
        });
    }

    void closeSocket()
    {
        // Errors are ignored because the client may already have closed its side.
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.close();
    }

    beast::tcp_stream stream_;
    HttpServer::Impl& server_;
    std::string peer_;
    std::unique_ptr<AddressSlot> slot_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    unsigned version_ = 11;
    bool keepAlive_ = false;
    // True from just before the hand-over to the pool until the answer is written;
    // closeForShutdown() leaves the socket alone during that time.
    bool busy_ = false;
    std::string method_;
    std::string path_;
    std::chrono::steady_clock::time_point startedAt_;
};

}  // namespace

void HttpServer::Impl::doAccept()
{
    acceptor.async_accept(net::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
        if (ec) {
            if (stopping || ec == net::error::operation_aborted) return;
            // Out of file descriptors or similar: pause briefly instead of spinning.
            auto timer = std::make_shared<net::steady_timer>(acceptor.get_executor(), std::chrono::milliseconds(100));
            timer->async_wait([this, timer](beast::error_code) {
                if (!stopping) doAccept();
            });
            return;
        }
        if (stopping) return;
        beast::error_code endpointError;
        const auto remote = socket.remote_endpoint(endpointError);
        std::string peer = endpointError ? "unknown" : remote.address().to_string();
        std::unique_ptr<AddressSlot> slot;
        if (connections < options.maxConnections) slot = takeAddressSlot(peer);
        if (!slot) {
            beast::error_code ignored;
            socket.close(ignored);
        } else {
            std::make_shared<HttpSession>(std::move(socket), *this, std::move(peer), std::move(slot))->start();
        }
        doAccept();
    });
}

std::unique_ptr<AddressSlot> HttpServer::Impl::takeAddressSlot(const std::string& peer)
{
    // Behind a trusted proxy every socket comes from the proxy: the cap would throttle everyone at once.
    const bool capped = options.maxConnectionsPerAddress > 0 && !options.trustProxy;
    std::string bucket = capped ? addressBucket(peer) : std::string();
    std::lock_guard lock(addressMutex);
    std::size_t& count = perAddress[bucket];
    if (capped && count >= options.maxConnectionsPerAddress) return nullptr;
    ++count;
    return std::make_unique<AddressSlot>(*this, std::move(bucket));
}

AddressSlot::~AddressSlot()
{
    std::lock_guard lock(server_.addressMutex);
    const auto it = server_.perAddress.find(bucket_);
    if (it != server_.perAddress.end() && --it->second == 0) server_.perAddress.erase(it);
}

void HttpServer::Impl::track(const std::shared_ptr<Closable>& session)
{
    std::lock_guard lock(sessionsMutex);
    sessions[session.get()] = session;
}

void HttpServer::Impl::untrack(const Closable* session)
{
    std::lock_guard lock(sessionsMutex);
    sessions.erase(session);
}

HttpServer::HttpServer(HttpServerOptions options, RequestHandler handler, RealtimeHandler& realtime, WorkerPool& pool,
                       HashingLane hashing)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(handler), realtime, pool, std::move(hashing)))
{
}

HttpServer::~HttpServer()
{
    stop(std::chrono::milliseconds(0));
}

std::uint16_t HttpServer::start()
{
    Impl& s = *impl_;
    const auto address = net::ip::make_address(s.options.host);
    const tcp::endpoint endpoint(address, s.options.port);
    // These calls throw on failure, for example when the port is taken, and no thread has been
    // started by then.
    s.acceptor.open(endpoint.protocol());
    s.acceptor.set_option(net::socket_base::reuse_address(true));
    s.acceptor.bind(endpoint);
    s.acceptor.listen(net::socket_base::max_listen_connections);
    // Read back from the socket because with a configured port of 0 the system picks one.
    const std::uint16_t port = s.acceptor.local_endpoint().port();
    // Leave file descriptors for the database, mail and outgoing HTTPS.
    rlimit files{};
    // With a limit of 1024 files at most 960 connections are allowed, and a lower configured value
    // stays as it is. Limits of 128 or less are not applied, so the subtraction leaves at least
    // 65.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY && files.rlim_cur > 128) {
        s.options.maxConnections = std::min<std::size_t>(s.options.maxConnections, files.rlim_cur - 64);
    }
    // The first accept has to be pending before the threads start, since run() returns at once
    // when there is no work.
    s.doAccept();
    for (int i = 0; i < std::max(1, s.options.ioThreads); ++i) s.threads.emplace_back([&s] { s.ioc.run(); });
    return port;
}

void HttpServer::stop(std::chrono::milliseconds grace)
{
    Impl& s = *impl_;
    if (s.threads.empty()) return;
    s.stopping = true;
    net::post(s.acceptor.get_executor(), [&s] {
        beast::error_code ignored;
        s.acceptor.close(ignored);
    });
    std::vector<std::shared_ptr<Closable>> open;
    {
        std::lock_guard lock(s.sessionsMutex);
        for (auto& [key, weak] : s.sessions) {
            if (auto session = weak.lock()) open.push_back(std::move(session));
        }
    }
    for (auto& session : open) session->closeForShutdown();
    open.clear();
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (s.connections > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    s.ioc.stop();
    for (auto& t : s.threads) t.join();
    s.threads.clear();
    // Whatever is still open (a client that stopped reading mid-message, a closing handshake nobody
    // answers) ends now. A realtime socket's close notice goes to the worker pool like every other,
    // so its handler lets go of it; otherwise the handler would keep the socket past this server and
    // free it after the server's I/O state is gone.
    {
        std::lock_guard lock(s.sessionsMutex);
        for (auto& [key, weak] : s.sessions) {
            if (auto session = weak.lock()) open.push_back(std::move(session));
        }
    }
    for (auto& session : open) session->endAfterStop();
    open.clear();
}

std::size_t HttpServer::connectionCount() const
{
    return impl_->connections;
}

}  // namespace quorvy::server
