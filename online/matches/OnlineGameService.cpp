/*
 * Carries a match's traffic over two channels: session lists and single sessions are fetched
 * through ajax_ and checked before the caller sees them, while player commands go out as messages
 * through realtime_. Both reads build their URL from sessionsPath, and the commands that need
 * nothing but a session id share sendFor, which keeps their payload the same.
 */
#include "online/matches/OnlineGameService.h"

namespace quorvy {

namespace {
QString sessionsPath(const QString& roomId) {
    return QStringLiteral("/rooms/%1/sessions").arg(AjaxService::segment(roomId));
}
}  // namespace

OnlineGameService::OnlineGameService(std::shared_ptr<RealtimeService> realtime, std::shared_ptr<AjaxService> ajax)
    : realtime_(std::move(realtime)), ajax_(std::move(ajax)) {}

QFuture<QJsonArray> OnlineGameService::listSessions(const QString& roomId) {
    return ajax_->get(sessionsPath(roomId), {.roomId = roomId}).then([](const QJsonValue& value) {
        // Throwing inside the continuation makes the returned future fail, so callers handle a
        // malformed answer in the same onFailed as a request error.
        if (!value.isArray()) throw ApiError::fromResponse(500, std::nullopt);
        return value.toArray();
    });
}

QFuture<SessionLoad> OnlineGameService::getSession(const QString& roomId, const QString& sessionId) {
    const QString path = sessionsPath(roomId) + QLatin1Char('/') + AjaxService::segment(sessionId);
    return ajax_->get(path, {.roomId = roomId}).then([](const QJsonValue& value) {
        const QJsonObject answer = value.toObject();
        // The session is required, while state and serverNow stay empty when missing or of another
        // type. An answer that is not an object becomes an empty one through toObject() and fails
        // here too.
        if (!answer.value(QStringLiteral("session")).isObject()) throw ApiError::fromResponse(500, std::nullopt);
        SessionLoad load;
        load.session = answer.value(QStringLiteral("session")).toObject();
        if (answer.value(QStringLiteral("state")).isObject()) load.state = answer.value(QStringLiteral("state")).toObject();
        const QJsonValue now = answer.value(QStringLiteral("serverNow"));
        // JSON numbers arrive as doubles, which hold whole milliseconds exactly up to 2^53, so the
        // cast loses nothing for a present-day clock.
        if (now.isDouble()) load.serverNow = static_cast<qint64>(now.toDouble());
        return load;
    });
}

// The action must be Latin-1 text, as fromLatin1 converts it. The payload is just {sessionId}, so
// a command with more fields, such as sendMove, builds its own.
bool OnlineGameService::sendFor(const char* action, const QString& sessionId) {
    return realtime_->send(QString::fromLatin1(action), QJsonObject{{QStringLiteral("sessionId"), sessionId}});
}

bool OnlineGameService::joinSession(const QString& sessionId) { return sendFor("joinSession", sessionId); }
bool OnlineGameService::leaveSession(const QString& sessionId) { return sendFor("leaveSession", sessionId); }
bool OnlineGameService::startSession(const QString& sessionId) { return sendFor("startSession", sessionId); }
bool OnlineGameService::requestResync(const QString& sessionId) { return sendFor("requestResync", sessionId); }
bool OnlineGameService::rematch(const QString& sessionId) { return sendFor("rematch", sessionId); }
bool OnlineGameService::resign(const QString& sessionId) { return sendFor("resign", sessionId); }
bool OnlineGameService::claimTimeout(const QString& sessionId) { return sendFor("claimTimeout", sessionId); }

bool OnlineGameService::sendMove(const QString& sessionId, const QJsonObject& move, int expectedVersion) {
    return realtime_->send(QStringLiteral("move"), QJsonObject{{QStringLiteral("sessionId"), sessionId},
                                                               {QStringLiteral("move"), move},
                                                               {QStringLiteral("expectedVersion"), expectedVersion}});
}

}  // namespace quorvy
