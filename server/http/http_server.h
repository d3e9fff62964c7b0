#pragma once
// The network side of the server: HTTP/1.1 with keep-alive on Boost.Beast,
// and the WebSocket upgrade on the realtime path. I/O threads only read and
// write; every request runs on the worker pool and its answer is written back
// on the connection's strand.

#include "server/core/worker_pool.h"
#include "server/http/http_types.h"
#include "server/http/realtime.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quorvy::server {

/// Network settings.
struct HttpServerOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8787;
    int ioThreads = 2;
    std::size_t maxBodyBytes = 64 * 1024;
    std::size_t maxHeaderBytes = 8 * 1024;
    std::size_t maxRealtimeMessageBytes = 16 * 1024;
    std::size_t maxConnections = 2048;
    /// Open connections per client address (IPv6 counted by /64); 0 = no cap. Not applied behind a
    /// trusted proxy, where every connection comes from the proxy (the proxy has to cap them).
    std::size_t maxConnectionsPerAddress = 64;
    std::string realtimePath = "/realtime";
    bool trustProxy = false;
    /// Time to send a whole request header block, and to start the next request on a kept-alive connection.
    std::chrono::milliseconds headerTimeout{10'000};
    /// Time to send a request body once its header is in.
    std::chrono::milliseconds bodyTimeout{30'000};
    /// Realtime sockets: time to authenticate, and the size of the one message allowed before that.
    std::chrono::milliseconds realtimeAuthTimeout{10'000};
    std::size_t maxRealtimePreAuthBytes = 4 * 1024;
    /// Realtime sockets: messages per second on average, and the burst allowed above it;
    /// a socket going faster is closed (policy violation).
    double realtimeMessagesPerSecond = 20;
    double realtimeMessageBurst = 40;
    /// Realtime sockets: a socket that sends nothing for half this time is pinged (WebSocket
    /// protocol pings, answered by every client library without the application); one that stays
    /// silent for the other half is closed. Idle clients that answer pings stay connected however
    /// rarely their application pings.
    std::chrono::milliseconds realtimeIdleTimeout{60'000};
    /// Realtime sockets: messages waiting to be written, in number and in bytes. A client that
    /// reads so slowly that either bound is passed is dropped (it resyncs when it reconnects), so
    /// it never holds up the room or the server's memory.
    std::size_t maxRealtimeQueuedMessages = 512;
    std::size_t maxRealtimeQueuedBytes = 2 * 1024 * 1024;
};

/// Requests that need a password hash (sign-in, sign-up, password changes) run on their own
/// bounded lane so that they never hold up anything else; when that lane is full they are
/// answered 503 SERVER_BUSY at once.
struct HashingLane {
    WorkerPool* pool = nullptr;
    std::function<bool(const HttpRequest&)> takes;  ///< true for requests that belong on the lane
};

/// Answers one request (must not throw).
using RequestHandler = std::function<HttpResponse(const HttpRequest&)>;

/// The listening server.
class HttpServer {
public:
    HttpServer(HttpServerOptions options, RequestHandler handler, RealtimeHandler& realtime, WorkerPool& pool,
               HashingLane hashing = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// Binds, listens and starts the I/O threads; returns the bound port. Throws when it cannot listen.
    std::uint16_t start();
    /// Stops accepting, lets answers in progress go out, closes idle connections and joins the
    /// I/O threads; connections still busy after the grace period are cut. Every realtime socket's
    /// close notice is then queued on the worker pool: shut the pool down (which runs them) before
    /// this server and the realtime handler go.
    void stop(std::chrono::milliseconds grace);
    /// Open connections (HTTP and WebSocket).
    std::size_t connectionCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace quorvy::server
