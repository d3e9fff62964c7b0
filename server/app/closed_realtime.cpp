/*
 * Answers each socket message by its action: "auth" is refused and the socket closed, "ping" gets
 * no reply, and anything else gets an error while the socket stays open. Nothing is sent on
 * opening, so the client has to speak first.
 */
#include "server/app/closed_realtime.h"

#include "server/http/json_body.h"

#include <nlohmann/json.hpp>

namespace quorvy::server {

namespace {

// The replace handler turns invalid UTF-8 into a substitute character; the default would make
// dump() throw, and payloads can echo the client's own action text.
std::string envelope(const char* action, nlohmann::json payload)
{
    return nlohmann::json{{"action", action}, {"payload", std::move(payload)}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void ClosedRealtimeChannel::onOpen(const std::shared_ptr<RealtimePeer>&)
{
}

void ClosedRealtimeChannel::onMessage(const std::shared_ptr<RealtimePeer>& peer, const std::string& text)
{
    const auto message = parseJsonLimited(text, maxJsonDepth_);
    if (!message || !message->is_object()) {
        peer->send(envelope("error", {{"code", "BAD_MESSAGE"}, {"message", "The server could not read that message."}}));
        return;
    }
    const std::string action = textField(*message, "action");
    if (action == "auth") {
        peer->send(envelope("authResult", {{"ok", false}, {"error", "Live rooms are not available on this server yet."}}));
        peer->close();
        return;
    }
    if (action == "ping") return;
    peer->send(envelope("error", {{"code", "NOT_AUTHENTICATED"}, {"action", action}}));
}

void ClosedRealtimeChannel::onClose(const std::shared_ptr<RealtimePeer>&)
{
}

}  // namespace quorvy::server
