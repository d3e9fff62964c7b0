#pragma once
// The one failure type of request handlers. It becomes the error body
// {status, message} that the client shows to the user unchanged, so the
// message is always a short user-facing sentence, never internal detail.

#include "server/http/http_types.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

namespace quorvy::server {

/// A failed request: HTTP status, short code, user-facing message and optional extra fields.
class ApiError : public std::exception {
public:
    ApiError(int httpStatus, std::string code, std::string message, nlohmann::json extra = nlohmann::json::object());

    int httpStatus() const { return httpStatus_; }
    const std::string& code() const { return code_; }
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

    /// Extra response headers (for example Retry-After on 429).
    std::vector<std::pair<std::string, std::string>> headers;

    /// The error body: {status, message, ...extra}.
    nlohmann::json body() const;
    /// The complete response.
    HttpResponse response() const;

private:
    int httpStatus_;
    std::string code_;
    std::string message_;
    nlohmann::json extra_;
};

/// Ready-made errors with the server's standard texts.
namespace errors {
ApiError badJson();
ApiError notAnObject();
ApiError badPath();
ApiError notFound();
ApiError methodNotAllowed(const std::string& allow);
ApiError unauthorized();
ApiError sessionExpired();
ApiError accountRequired();
ApiError rateLimited(long long retryAfterSeconds);
ApiError serverError();
ApiError serverBusy();
ApiError payloadTooLarge();
ApiError headersTooLarge();
ApiError badHttp();
}  // namespace errors

}  // namespace quorvy::server
