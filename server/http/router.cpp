/*
 * Turns a request target into decoded segments and query values, finds the route that fits, and
 * runs its handler with a RequestContext. Router::handle drives this: parseTarget splits the
 * target once, matches tries the routes in the order add stored them, and the handler then reads
 * what it needs from the context. Failures along the way travel as exceptions and become responses
 * in handle. Routes are stored without a lock, so add them before requests are handled on several
 * threads.
 */
#include "server/http/router.h"

#include "server/core/logger.h"
#include "server/core/text.h"
#include "server/http/api_error.h"
#include "server/http/json_body.h"

#include <set>

namespace quorvy::server {

RequestContext::RequestContext(const HttpRequest& request, std::map<std::string, std::string> params,
                               std::map<std::string, std::string> query, std::size_t maxJsonDepth)
    : request_(request), params_(std::move(params)), query_(std::move(query)), maxJsonDepth_(maxJsonDepth)
{
}

// Returns a reference, so a missing name needs the static empty string, which outlives the call. A
// name absent from the pattern therefore reads as "", not as an error.
const std::string& RequestContext::param(const std::string& name) const
{
    static const std::string empty;
    const auto it = params_.find(name);
    return it == params_.end() ? empty : it->second;
}

std::optional<std::string> RequestContext::query(const std::string& name) const
{
    const auto it = query_.find(name);
    if (it == query_.end()) return std::nullopt;
    return it->second;
}

// Parses on the first call and keeps the result, so later calls return the same object, valid as
// long as the context lives. A failed parse stores nothing and throws again on the next call.
const nlohmann::json& RequestContext::body()
{
    if (body_) return *body_;
    const std::string& text = request_.body;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        body_ = nlohmann::json::object();
        return *body_;
    }
    // Syntax errors and too deep nesting both come back empty, so the client gets the same error
    // for either.
    auto parsed = parseJsonLimited(text, maxJsonDepth_);
    if (!parsed) throw errors::badJson();
    if (!parsed->is_object()) throw errors::notAnObject();
    body_ = std::move(*parsed);
    return *body_;
}

std::optional<std::string> RequestContext::bearerToken() const
{
    const std::string* value = request_.header("authorization");
    if (!value) return std::nullopt;
    std::string_view v = *value;
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    // The seven characters include the space, so a bare "Bearer" is refused by the length test.
    // Only the scheme is compared in lower case; the token keeps its own case.
    if (v.size() < 7 || toLowerAscii(v.substr(0, 7)) != "bearer ") return std::nullopt;
    v.remove_prefix(7);
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    if (v.empty()) return std::nullopt;
    return std::string(v);
}

// Splits on '?', '/', '&' and '=' before decoding, so an encoded separator stays inside its value.
// For example, "/rooms/a%2Fb?x=1&x=2" gives the segments "rooms" and "a/b", and x = "1". The
// target "/" gives no segments at all.
std::optional<ParsedTarget> parseTarget(std::string_view target)
{
    ParsedTarget out;
    std::string_view path = target;
    std::string_view queryText;
    if (const auto q = target.find('?'); q != std::string_view::npos) {
        path = target.substr(0, q);
        queryText = target.substr(q + 1);
    }
    if (const auto hash = queryText.find('#'); hash != std::string_view::npos) queryText = queryText.substr(0, hash);
    if (path.empty() || path.front() != '/') return std::nullopt;
    path.remove_prefix(1);
    if (!path.empty() && path.back() == '/') path.remove_suffix(1);  // "/profile/" is "/profile"
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view raw = path.substr(0, slash);
        auto decoded = percentDecode(raw);
        // An empty segment, as in "/a//b", makes the whole target malformed instead of being
        // skipped.
        if (!decoded || decoded->empty() || decoded->find('\0') != std::string::npos || !isValidUtf8(*decoded)) {
            return std::nullopt;
        }
        out.segments.push_back(std::move(*decoded));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        if (path.empty()) return std::nullopt;  // "//" at the end
    }
    while (!queryText.empty()) {
        const auto amp = queryText.find('&');
        const std::string_view pair = queryText.substr(0, amp);
        // Empty pairs, as in "a=1&&b=2", are skipped, while a key without '=' gets an empty value.
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            auto key = percentDecode(pair.substr(0, eq));
            auto value = eq == std::string_view::npos ? std::optional<std::string>("") : percentDecode(pair.substr(eq + 1));
            if (!key || !value || !isValidUtf8(*key) || !isValidUtf8(*value)) return std::nullopt;
            out.query.emplace(std::move(*key), std::move(*value));  // the first value of a key wins
        }
        if (amp == std::string_view::npos) break;
        queryText.remove_prefix(amp + 1);
    }
    return out;
}

// Splits the pattern the way parseTarget splits a path, but without decoding, so literal parts
// must be written in decoded form.
void Router::add(std::string method, std::string_view pattern, RouteHandler handler)
{
    Route route{std::move(method), {}, std::move(handler)};
    std::string_view p = pattern;
    if (!p.empty() && p.front() == '/') p.remove_prefix(1);
    while (!p.empty()) {
        const auto slash = p.find('/');
        route.parts.emplace_back(p.substr(0, slash));
        if (slash == std::string_view::npos) break;
        p.remove_prefix(slash + 1);
    }
    routes_.push_back(std::move(route));
}

// Both sides need the same number of segments, so a parameter takes exactly one. Values gather in
// a local map, which leaves params untouched when a later segment differs.
bool Router::matches(const Route& route, const std::vector<std::string>& segments,
                     std::map<std::string, std::string>& params)
{
    if (route.parts.size() != segments.size()) return false;
    std::map<std::string, std::string> found;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string& part = route.parts[i];
        if (part.size() >= 2 && part.front() == '{' && part.back() == '}') {
            // The braces are cut off: part "{roomId}" and segment "42" give roomId = "42". If a
            // pattern repeats a name, the first value stays.
            found.emplace(part.substr(1, part.size() - 2), segments[i]);
        } else if (part != segments[i]) {
            return false;
        }
    }
    params = std::move(found);
    return true;
}

HttpResponse Router::handle(const HttpRequest& request) const
{
    try {
        const auto target = parseTarget(request.target);
        if (!target) throw errors::badPath();
        std::set<std::string> allowed;
        for (const Route& route : routes_) {
            std::map<std::string, std::string> params;
            if (!matches(route, target->segments, params)) continue;
            // The path fits but the method doesn't, so the search goes on: a later route may serve
            // the same path with this method.
            if (route.method != request.method) {
                allowed.insert(route.method);
                continue;
            }
            RequestContext context(request, std::move(params), target->query, maxJsonDepth_);
            // The first route fitting both path and method wins, so a literal route must be added
            // before a parameter route that would also match it.
            return route.handler(context);
        }
        if (!allowed.empty()) {
            std::string allow;
            // The set has sorted the methods and removed duplicates, so routes added as POST, GET,
            // GET give "GET, POST".
            for (const auto& m : allowed) allow += (allow.empty() ? "" : ", ") + m;
            throw errors::methodNotAllowed(allow);
        }
        throw errors::notFound();
    } catch (const ApiError& e) {
        return e.response();
    } catch (const std::exception& e) {
        // The exception text may name internals: it goes to the log, never to the client.
        logError("Request handler failed for " + request.method + ": " + e.what());
        return errors::serverError().response();
    } catch (...) {
        logError("Request handler failed for " + request.method + " with an unknown error");
        return errors::serverError().response();
    }
}

}  // namespace quorvy::server
