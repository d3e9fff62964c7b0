#pragma once
// A blocking Boost.Beast WebSocket client for tests of the realtime channel: one io_context per
// client, reads that wait a bounded time.

#include "server/http/beast.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>

namespace quorvy::server::testing {

namespace ws_detail {
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using nlohmann::json;

/// A WebSocket client on its own io_context; reads wait at most the given time.
class WsClient {
public:
    /// Connects and upgrades; receiveBuffer > 0 makes the socket's kernel buffer small (a slow reader).
    bool open(std::uint16_t port, const std::string& target = "/realtime?roomId=r1", int receiveBuffer = 0)
    {
        beast::error_code ec;
        auto& socket = beast::get_lowest_layer(ws_).socket();
        socket.open(tcp::v4(), ec);
        if (receiveBuffer > 0) socket.set_option(net::socket_base::receive_buffer_size(receiveBuffer), ec);
        socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port), ec);
        if (ec) return false;
        ws_.handshake("127.0.0.1", target, ec);
        return !ec;
    }
    bool send(const std::string& text)
    {
        beast::error_code ec;
        ws_.text(true);
        ws_.write(net::buffer(text), ec);
        return !ec;
    }
    bool sendJson(const json& message) { return send(message.dump()); }
    bool auth(const std::string& token, const std::string& roomId = "r1")
    {
        return sendJson({{"action", "auth"}, {"requestId", "c1"}, {"payload", {{"token", token}, {"roomId", roomId}}}});
    }
    /// The next message, or nothing when the socket closed (closeCode() says how) or the wait ran out.
    std::optional<json> read(std::chrono::milliseconds wait = std::chrono::seconds(5))
    {
        if (failed_) return std::nullopt;
        bool done = false;
        beast::error_code result;
        ws_.async_read(buffer_, [&](beast::error_code ec, std::size_t) {
            done = true;
            result = ec;
        });
        ioc_.restart();
        ioc_.run_for(wait);
        if (!done) {
            failed_ = true;
            timedOut_ = true;
            beast::get_lowest_layer(ws_).cancel();
            ioc_.restart();
            ioc_.run();
            return std::nullopt;
        }
        if (result) {
            failed_ = true;
            return std::nullopt;
        }
        const std::string text = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        return json::parse(text, nullptr, false);
    }
    /// Reads until a message with that action arrives (nothing when the socket closes first).
    std::optional<json> readAction(const std::string& action)
    {
        while (auto m = read()) {
            if ((*m)["action"] == action) return m;
        }
        return std::nullopt;
    }
    /// Reads until the socket closes; the close code the server gave (0: none, -1: still open).
    int readUntilClosed(std::chrono::milliseconds wait = std::chrono::seconds(10))
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (read(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()))) {
        }
        return timedOut_ ? -1 : closeCode();
    }
    int closeCode() const { return ws_.reason().code; }
    bool timedOut() const { return timedOut_; }

private:
    net::io_context ioc_;
    websocket::stream<beast::tcp_stream> ws_{ioc_};
    beast::flat_buffer buffer_;
    bool failed_ = false;
    bool timedOut_ = false;
};

}  // namespace ws_detail

using ws_detail::WsClient;

}  // namespace quorvy::server::testing
