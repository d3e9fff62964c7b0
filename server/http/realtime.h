#pragma once
// The seam between the WebSocket plumbing and the realtime channel: the
// server hands each open socket to a RealtimeHandler as a RealtimePeer.
// Handler calls for one peer never overlap and keep the order of arrival.
// The socket reads its next message only once the handler has dealt with the
// previous one. Until the handler accepts the socket's `auth` (markAuthenticated),
// it takes only one small message and must authenticate within a short time.

#include <memory>
#include <string>

namespace quorvy::server {

/// One open realtime socket, as the channel sees it.
class RealtimePeer {
public:
    virtual ~RealtimePeer() = default;
    /// Queues a text message to the client (dropped after close).
    virtual void send(std::string text) = 0;
    /// Closes the socket politely.
    virtual void close() = 0;
    /// Closes the socket because the client broke the protocol (WebSocket close code 1008).
    virtual void closeForViolation() { close(); }
    /// The client's address, for limits and logs.
    virtual const std::string& clientAddress() const = 0;
    /// The socket's `auth` succeeded: it may now send further (and larger) messages.
    /// A socket left unauthenticated after its first message is closed.
    virtual void markAuthenticated() = 0;
};

/// Receives the events of realtime sockets (on worker threads, one at a time per peer).
class RealtimeHandler {
public:
    virtual ~RealtimeHandler() = default;
    /// A socket has been accepted.
    virtual void onOpen(const std::shared_ptr<RealtimePeer>& peer) = 0;
    /// A text message arrived.
    virtual void onMessage(const std::shared_ptr<RealtimePeer>& peer, const std::string& text) = 0;
    /// The socket closed (by either side).
    virtual void onClose(const std::shared_ptr<RealtimePeer>& peer) = 0;
};

}  // namespace quorvy::server
