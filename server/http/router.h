#pragma once
// A small router: "METHOD /path/{param}/..." patterns matched segment by
// segment. Every segment of the request path is percent-decoded as one
// segment before matching, so a value can never reach another route.

#include "server/http/http_types.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::server {

/// What a handler gets: the request, its decoded path values and query, and the JSON body on demand.
class RequestContext {
public:
    RequestContext(const HttpRequest& request, std::map<std::string, std::string> params,
                   std::map<std::string, std::string> query, std::size_t maxJsonDepth);

    const HttpRequest& request() const { return request_; }
    /// A path value named in the route pattern (already percent-decoded).
    const std::string& param(const std::string& name) const;
    /// A query value (percent-decoded), or nothing.
    std::optional<std::string> query(const std::string& name) const;
    /// The body as a JSON object; an empty body counts as {}; anything else throws a 400 ApiError.
    const nlohmann::json& body();
    /// The token of an "Authorization: Bearer ..." header, or nothing.
    std::optional<std::string> bearerToken() const;
    /// The client's address, for rate limits.
    const std::string& clientAddress() const { return request_.clientAddress; }

private:
    const HttpRequest& request_;
    std::map<std::string, std::string> params_;
    std::map<std::string, std::string> query_;
    std::size_t maxJsonDepth_;
    std::optional<nlohmann::json> body_;
};

/// A request handler: returns the response or throws ApiError.
using RouteHandler = std::function<HttpResponse(RequestContext&)>;

/// Splits a request target into decoded path segments and query; nothing when malformed.
struct ParsedTarget {
    std::vector<std::string> segments;
    std::map<std::string, std::string> query;
};
std::optional<ParsedTarget> parseTarget(std::string_view target);

/// Routes requests to handlers and turns every failure into an error body.
class Router {
public:
    explicit Router(std::size_t maxJsonDepth = 32) : maxJsonDepth_(maxJsonDepth) {}

    /// Adds a route, e.g. add("GET", "/rooms/{roomId}", handler).
    void add(std::string method, std::string_view pattern, RouteHandler handler);
    /// Answers one request; never throws.
    HttpResponse handle(const HttpRequest& request) const;

private:
    struct Route {
        std::string method;
        std::vector<std::string> parts;  // literal text, or "{name}"
        RouteHandler handler;
    };
    static bool matches(const Route& route, const std::vector<std::string>& segments,
                        std::map<std::string, std::string>& params);

    std::size_t maxJsonDepth_;
    std::vector<Route> routes_;
};

}  // namespace quorvy::server
