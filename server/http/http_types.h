#pragma once
// Plain request and response records: the HTTP server turns wire messages into
// these and back, so handlers run (and are tested) without any socket.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvy::server {

/// One HTTP request as the handlers see it.
struct HttpRequest {
    std::string method;  ///< upper case, e.g. "POST"
    std::string target;  ///< path and query exactly as sent
    std::vector<std::pair<std::string, std::string>> headers;  ///< names in lower case
    std::string body;
    std::string clientAddress;  ///< the peer's IP address (or the trusted proxy's forwarded one)

    /// The first header of that (lower-case) name, or nullptr.
    const std::string* header(std::string_view lowerName) const
    {
        for (const auto& [name, value] : headers) {
            if (name == lowerName) return &value;
        }
        return nullptr;
    }
};

/// One HTTP response: a status, a JSON body (empty for 204) and extra headers.
struct HttpResponse {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    /// A JSON answer with the given status.
    static HttpResponse json(int status, const nlohmann::json& value)
    {
        HttpResponse r;
        r.status = status;
        r.body = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return r;
    }
    /// 204 No Content.
    static HttpResponse noContent()
    {
        HttpResponse r;
        r.status = 204;
        return r;
    }
};

}  // namespace quorvy::server
