#pragma once
// The REST client: JSON requests to the Quorvy server with the bearer-token rule, one
// shared refresh and one retry when the held access token has expired, cancellation,
// and ApiError for every failure.
//
//     ajax->get("/rooms/" + AjaxService::segment(roomId), {.roomId = roomId})
//         .then(this, [](const QJsonValue& room) { ... })
//         .onFailed(this, [ajax](const ApiError& e) { ajax->notifyError(e); });
//
// A request ends when the server answers, the transport fails or the caller cancels it
// (cancel() on the returned future, or the options' CancelSignal); a cancelled request
// finishes cancelled, never with an ApiError.

#include "app/container/service_container.h"
#include "app/services/MessageService.h"
#include "online/ApiError.h"

#include <QByteArray>
#include <QFuture>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace quorvy {

/// Installed by AuthService: the held access token, and a way to get a new one.
struct AuthTokenBridge {
    std::function<QString()> getAccessToken;
    /// Resolves to the new access token, or an empty text when none could be had.
    std::function<QFuture<QString>()> refreshAccessToken;
};

/// Installed by GuestIdentityService: the guest token held for a room, or an empty text.
using GuestTokenResolver = std::function<QString(const QString& roomId)>;

/// Cancels every request it was given to.
class CancelSignal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void cancel();
    bool isCancelled() const { return cancelled_; }
signals:
    void cancelled();

private:
    bool cancelled_ = false;
};

/// Per-request options.
struct RequestOptions {
    bool auth = true;              ///< false: send no token at all
    QString token;                 ///< send exactly this token (a guest room token)
    QString roomId;                ///< lets a guest's token for this room be used
    QPointer<CancelSignal> signal; ///< cancels the request
};

class AjaxService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* serviceName = "AjaxService";
    using Dependencies = DependsOn<MessageService>;

    /// Requests go to `apiBaseUrl` (normalised: no trailing "/") followed by the path.
    explicit AjaxService(std::shared_ptr<MessageService> messages, QString apiBaseUrl = {});
    ~AjaxService() override;

    /// Each resolves to the parsed JSON answer, or an undefined value for 204 or an empty body.
    QFuture<QJsonValue> get(const QString& path, const RequestOptions& options = {});
    QFuture<QJsonValue> post(const QString& path, const std::optional<QJsonValue>& body = std::nullopt,
                             const RequestOptions& options = {});
    QFuture<QJsonValue> put(const QString& path, const QJsonValue& body, const RequestOptions& options = {});
    QFuture<QJsonValue> del(const QString& path, const std::optional<QJsonValue>& body = std::nullopt,
                            const RequestOptions& options = {});

    /// Logs "AjaxService reported an error to the user" and shows errorText(error, fallback) as an error toast.
    void notifyError(const std::exception_ptr& error, const QString& fallback = ApiError::defaultText());
    void notifyError(const std::exception& error, const QString& fallback = ApiError::defaultText());

    void setAuthTokenBridge(AuthTokenBridge bridge);
    void setGuestTokenResolver(GuestTokenResolver resolver);

    /// A path value from the user or the server, percent-encoded as exactly one path segment.
    static QString segment(const QString& value);
    /// A query value, percent-encoded.
    static QString queryValue(const QString& value);

    QString apiBaseUrl() const { return baseUrl_; }
    /// The network access manager every request goes through.
    QNetworkAccessManager* network() const { return network_; }

private:
    struct Call;
    QFuture<QJsonValue> request(const QByteArray& method, const QString& path, const std::optional<QJsonValue>& body,
                                const RequestOptions& options);
    void send(const std::shared_ptr<Call>& call);
    void finished(const std::shared_ptr<Call>& call);
    void cancel(const std::shared_ptr<Call>& call);
    void awaitRefresh(const std::shared_ptr<Call>& call, ApiError error);
    void refreshEnded(const QString& token);
    void fail(const std::shared_ptr<Call>& call, const ApiError& error);
    void resolve(const std::shared_ptr<Call>& call, const QJsonValue& value);
    void forget(const std::shared_ptr<Call>& call);

    std::shared_ptr<MessageService> messages_;
    QString baseUrl_;
    QNetworkAccessManager* network_;
    std::optional<AuthTokenBridge> bridge_;
    GuestTokenResolver guestResolver_;
    std::vector<std::shared_ptr<Call>> calls_;
    bool refreshing_ = false;
    std::vector<std::pair<std::weak_ptr<Call>, ApiError>> refreshWaiters_;
};

}  // namespace quorvy
