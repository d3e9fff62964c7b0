#pragma once
// Live matches: the session requests (REST, room token) and the session messages sent on
// the room's realtime channel. Every send returns whether the message went out (false,
// sending nothing, while the channel is not open).
//
//     games->getSession(roomId, sessionId).then(this, [](const SessionLoad& load) { ... });
//     games->sendMove(sessionId, {{"index", 4}}, version);

#include "app/container/service_container.h"
#include "online/AjaxService.h"
#include "online/RealtimeService.h"

#include <QFuture>
#include <QJsonArray>
#include <QJsonObject>
#include <memory>
#include <optional>

namespace quorvy {

/// The answer of getSession.
struct SessionLoad {
    QJsonObject session;
    std::optional<QJsonObject> state;  ///< the redacted state, or none
    std::optional<qint64> serverNow;   ///< the server's clock (ms) when it answered
};

class OnlineGameService {
public:
    static constexpr const char* serviceName = "OnlineGameService";
    using Dependencies = DependsOn<RealtimeService, AjaxService>;

    OnlineGameService(std::shared_ptr<RealtimeService> realtime, std::shared_ptr<AjaxService> ajax);

    /// GET /rooms/{roomId}/sessions: the room's sessions.
    QFuture<QJsonArray> listSessions(const QString& roomId);
    /// GET /rooms/{roomId}/sessions/{sessionId}; an answer without a session object fails
    /// with SERVER_ERROR.
    QFuture<SessionLoad> getSession(const QString& roomId, const QString& sessionId);

    bool joinSession(const QString& sessionId);
    bool leaveSession(const QString& sessionId);
    bool startSession(const QString& sessionId);
    /// `move` {sessionId, move, expectedVersion}.
    bool sendMove(const QString& sessionId, const QJsonObject& move, int expectedVersion);
    /// `requestResync` {sessionId}.
    bool requestResync(const QString& sessionId);
    bool rematch(const QString& sessionId);
    bool resign(const QString& sessionId);
    bool claimTimeout(const QString& sessionId);

    const std::shared_ptr<RealtimeService>& realtime() const { return realtime_; }

private:
    bool sendFor(const char* action, const QString& sessionId);

    std::shared_ptr<RealtimeService> realtime_;
    std::shared_ptr<AjaxService> ajax_;
};

}  // namespace quorvy
