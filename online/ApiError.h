#pragma once
// The one error type of failed server requests, with the texts users see.

#include <QJsonObject>
#include <QString>
#include <exception>
#include <optional>

namespace quorvy {

/// A failed request: the user-facing message, the server's code, the HTTP status and the
/// error body. Carried through QFuture as an exception.
class ApiError : public std::exception {
public:
    static constexpr const char* kName = "ApiError";
    static QString defaultText() { return QStringLiteral("Something went wrong. Please try again."); }
    static QString offlineText() { return QStringLiteral("You appear to be offline. Check your connection and try again."); }

    ApiError(QString message, QString statusFlag, int httpStatus, std::optional<QJsonObject> body = std::nullopt);

    /// The transport failed: NETWORK_ERROR, status 0 and the offline text.
    static ApiError network();
    /// An error answer: `status` and `message` from the body when they are usable texts,
    /// else SERVER_ERROR and the default text.
    static ApiError fromResponse(int httpStatus, const std::optional<QJsonObject>& body);

    const QString& message() const { return message_; }
    const QString& statusFlag() const { return statusFlag_; }
    int httpStatus() const { return httpStatus_; }
    /// The parsed error body when it was a JSON object.
    const std::optional<QJsonObject>& body() const { return body_; }
    const char* what() const noexcept override { return what_.constData(); }

private:
    QString message_;
    QString statusFlag_;
    int httpStatus_ = 0;
    std::optional<QJsonObject> body_;
    QByteArray what_;
};

/// True when the exception is an ApiError.
bool isApiError(const std::exception_ptr& error);

/// The error's message when it is an ApiError with a non-empty message, else the fallback.
QString errorText(const std::exception_ptr& error, const QString& fallback = ApiError::defaultText());
/// The same for an error already caught.
QString errorText(const std::exception& error, const QString& fallback = ApiError::defaultText());

}  // namespace quorvy
