#pragma once
// A scripted realtime server on loopback and hand-driven timers, for the tests of the realtime
// channel and of everything built on it (matches, challenges, online boards).

#include "online/RealtimeService.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvy::testing {

/// Timers that fire only when the test says so.
class ManualTimers : public RealtimeTimers {
public:
    struct Pending {
        int id;
        int ms;
        std::function<void()> fire;
    };
    int start(int ms, std::function<void()> fire) override {
        pending.push_back({next, ms, std::move(fire)});
        started.push_back(ms);
        return next++;
    }
    void cancel(int handle) override {
        std::erase_if(pending, [handle](const Pending& p) { return p.id == handle; });
    }
    /// The pending timer of exactly `ms`, or, when ms is 0, the reconnection timer (any other
    /// length than the keep-alive's and the open time-out's).
    std::optional<Pending> find(int ms = 0) const {
        for (const auto& p : pending) {
            const bool other = p.ms == RealtimeService::kPingIntervalMs || p.ms == RealtimeService::kOpenTimeoutMs;
            if (ms ? p.ms == ms : !other) return p;
        }
        return std::nullopt;
    }
    /// Fires the pending reconnection timer; returns its delay (0 when there was none).
    int fireReconnect() {
        auto p = find();
        if (!p) return 0;
        cancel(p->id);
        p->fire();
        return p->ms;
    }
    bool fire(int ms) {
        auto p = find(ms);
        if (!p) return false;
        cancel(p->id);
        p->fire();
        return true;
    }
    std::vector<Pending> pending;
    std::vector<int> started;
    int next = 1;
};

/// One connection the fake server accepted.
struct Peer {
    QWebSocket* socket = nullptr;
    QUrl url;
    std::vector<QJsonObject> received;
    bool closed = false;
};

/// A scripted realtime server: records every connection and message; answers `auth` with
/// whatever `authAnswer` returns (none: no answer).
class FakeRealtimeServer : public QObject {
public:
    std::function<std::optional<QJsonObject>(const QJsonObject& payload, int peer)> authAnswer =
        [](const QJsonObject&, int peer) {
            return QJsonObject{{"ok", true}, {"memberId", QStringLiteral("m-%1").arg(peer)}};
        };

    FakeRealtimeServer() : server_(QStringLiteral("fake"), QWebSocketServer::NonSecureMode) {
        QObject::connect(&server_, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket* s = server_.nextPendingConnection()) accept(s);
        });
        listen();
        port_ = server_.serverPort();  // kept, so the server can stop and start listening again
    }
    ~FakeRealtimeServer() override {
        for (auto& p : peers)
            if (p->socket) p->socket->abort();
    }
    bool listen() { return server_.listen(QHostAddress::LocalHost, port_); }
    void stopListening() { server_.close(); }
    QString url() const { return QStringLiteral("ws://127.0.0.1:%1/realtime").arg(port_); }

    void send(int peer, const QString& action, const QJsonValue& payload = QJsonObject()) {
        QJsonObject envelope{{"action", action}};
        if (!payload.isUndefined()) envelope.insert("payload", payload);
        peers.at(peer)->socket->sendTextMessage(QString::fromUtf8(QJsonDocument(envelope).toJson(QJsonDocument::Compact)));
    }
    void sendRaw(int peer, const QString& text) { peers.at(peer)->socket->sendTextMessage(text); }
    void drop(int peer) { peers.at(peer)->socket->close(); }
    int count() const { return static_cast<int>(peers.size()); }
    bool waitForPeers(int n) { return QTest::qWaitFor([&] { return count() >= n; }, 10000); }
    bool waitForMessages(int peer, int n) {
        return QTest::qWaitFor([&] { return count() > peer && int(peers[peer]->received.size()) >= n; }, 10000);
    }
    bool waitForClose(int peer) {
        return QTest::qWaitFor([&] { return count() > peer && peers[peer]->closed; }, 10000);
    }
    /// Every message received on every connection, in order.
    std::vector<QJsonObject> all() const {
        std::vector<QJsonObject> out;
        for (const auto& p : peers) out.insert(out.end(), p->received.begin(), p->received.end());
        return out;
    }

    std::vector<std::unique_ptr<Peer>> peers;

private:
    void accept(QWebSocket* socket) {
        const int index = count();
        auto peer = std::make_unique<Peer>();
        peer->socket = socket;
        peer->url = socket->requestUrl();
        Peer* raw = peer.get();
        peers.push_back(std::move(peer));
        QObject::connect(socket, &QWebSocket::textMessageReceived, this, [this, raw, index](const QString& text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            raw->received.push_back(message);
            if (message.value("action") == QLatin1String("auth")) {
                if (auto answer = authAnswer(message.value("payload").toObject(), index)) send(index, "authResult", *answer);
            }
        });
        QObject::connect(socket, &QWebSocket::disconnected, this, [raw] { raw->closed = true; });
    }

    QWebSocketServer server_;
    quint16 port_ = 0;
};

}  // namespace quorvy::testing
