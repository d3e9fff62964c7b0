/*
 * Turns a failure into the JSON answer the client gets and holds the fixed texts for common
 * failures. An ApiError keeps its status, code, message and extra fields until response() builds
 * the body and copies the public header list, so headers have to be added before that call. The
 * factory functions return a new object each time, so a change to one does not affect another.
 */
#include "server/http/api_error.h"

namespace quorvy::server {

ApiError::ApiError(int httpStatus, std::string code, std::string message, nlohmann::json extra)
    : httpStatus_(httpStatus), code_(std::move(code)), message_(std::move(message)), extra_(std::move(extra))
{
}

nlohmann::json ApiError::body() const
{
    // The two standard fields are written last, so extra fields cannot replace them: an extra
    // "status" is overwritten by code_. An extra value that is not an object, such as null or an
    // array, is left out.
    nlohmann::json out = extra_.is_object() ? extra_ : nlohmann::json::object();
    out["status"] = code_;
    out["message"] = message_;
    return out;
}

HttpResponse ApiError::response() const
{
    HttpResponse r = HttpResponse::json(httpStatus_, body());
    r.headers = headers;
    return r;
}

namespace errors {

ApiError badJson()
{
    return {400, "BAD_REQUEST", "The request could not be read. Please try again."};
}

ApiError notAnObject()
{
    return {400, "BAD_REQUEST", "The request could not be read. Please try again."};
}

ApiError badPath()
{
    return {400, "BAD_REQUEST", "That address is not valid."};
}

ApiError notFound()
{
    return {404, "NOT_FOUND", "We could not find what you were looking for."};
}

ApiError methodNotAllowed(const std::string& allow)
{
    ApiError e{405, "METHOD_NOT_ALLOWED", "That action is not available here."};
    e.headers.emplace_back("Allow", allow);
    return e;
}

ApiError unauthorized()
{
    return {401, "UNAUTHORIZED", "Please sign in to continue."};
}

ApiError sessionExpired()
{
    return {401, "UNAUTHORIZED", "Your session has expired. Please sign in again."};
}

ApiError accountRequired()
{
    return {403, "NOT_ALLOWED", "Sign in with an account to do this."};
}

ApiError rateLimited(long long retryAfterSeconds)
{
    ApiError e{429, "RATE_LIMITED", "Too many attempts. Please wait a few minutes and try again."};
    // A wait of 0 or less is sent as 1, so the client is not told to retry at once.
    e.headers.emplace_back("Retry-After", std::to_string(retryAfterSeconds < 1 ? 1 : retryAfterSeconds));
    return e;
}

ApiError serverError()
{
    return {500, "SERVER_ERROR", "Something went wrong on our side. Please try again."};
}

ApiError serverBusy()
{
    return {503, "SERVER_BUSY", "The server is busy right now. Please try again in a moment."};
}

ApiError payloadTooLarge()
{
    return {413, "PAYLOAD_TOO_LARGE", "That request is too large."};
}

ApiError headersTooLarge()
{
    return {431, "HEADERS_TOO_LARGE", "That request is too large."};
}

ApiError badHttp()
{
    return {400, "BAD_REQUEST", "The request could not be read. Please try again."};
}

}  // namespace errors

}  // namespace quorvy::server
