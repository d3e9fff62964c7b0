#pragma once
// The realtime channel of a server that has no rooms yet: it speaks the
// envelope ({action, payload}) and refuses authentication with a clear
// message, so a client learns why instead of hanging.

#include "server/http/realtime.h"

#include <cstddef>

namespace quorvy::server {

/// Answers every socket with authResult {ok: false} and closes it.
class ClosedRealtimeChannel final : public RealtimeHandler {
public:
    explicit ClosedRealtimeChannel(std::size_t maxJsonDepth) : maxJsonDepth_(maxJsonDepth) {}
    void onOpen(const std::shared_ptr<RealtimePeer>& peer) override;
    void onMessage(const std::shared_ptr<RealtimePeer>& peer, const std::string& text) override;
    void onClose(const std::shared_ptr<RealtimePeer>& peer) override;

private:
    std::size_t maxJsonDepth_;
};

}  // namespace quorvy::server
