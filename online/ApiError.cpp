/*
 * Builds the exception that a failed request ends with and turns caught exceptions into text for
 * the user. Both factories go through the one constructor, which also prepares the what() text.
 * The exception_ptr helpers rethrow what they hold, since that is how its type can be examined,
 * and catch it again before returning.
 */
#include "online/ApiError.h"

#include <QJsonValue>

namespace quorvy {

ApiError::ApiError(QString message, QString statusFlag, int httpStatus, std::optional<QJsonObject> body)
    : message_(std::move(message)), statusFlag_(std::move(statusFlag)), httpStatus_(httpStatus), body_(std::move(body)) {
    // Formatted once here because what() is noexcept and hands out a pointer into this buffer. For
    // example, status 404 with flag GONE and message Bye gives "ApiError 404 (GONE): Bye".
    what_ = QStringLiteral("%1 %2 (%3): %4").arg(QLatin1String(kName)).arg(httpStatus_).arg(statusFlag_, message_).toUtf8();
}

ApiError ApiError::network() { return ApiError(offlineText(), QStringLiteral("NETWORK_ERROR"), 0); }

ApiError ApiError::fromResponse(int httpStatus, const std::optional<QJsonObject>& body) {
    QString flag = QStringLiteral("SERVER_ERROR");
    QString message = defaultText();
    if (body) {
        const QJsonValue status = body->value(QLatin1String("status"));
        if (status.isString()) flag = status.toString();
        const QJsonValue text = body->value(QLatin1String("message"));
        // An empty message would show the user nothing, so the default stays.
        if (text.isString() && !text.toString().isEmpty()) message = text.toString();
    }
    return ApiError(message, flag, httpStatus, body);
}

bool isApiError(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const ApiError&) {
        return true;
    } catch (...) {
        return false;
    }
}

QString errorText(const std::exception& error, const QString& fallback) {
    if (const auto* api = dynamic_cast<const ApiError*>(&error); api && !api->message().isEmpty()) return api->message();
    return fallback;
}

QString errorText(const std::exception_ptr& error, const QString& fallback) {
    if (!error) return fallback;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return errorText(e, fallback);
    } catch (...) {
        return fallback;
    }
}

}  // namespace quorvy
