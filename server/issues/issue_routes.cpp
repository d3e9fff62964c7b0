/*
 * Takes in problem reports and lists an account's own reports. A POST runs through a body size
 * cap, an optional account check, full validation into an IssueDraft and then the rate limits,
 * before one row is inserted. A GET needs an account and reads that account's newest rows.
 * Failures leave both paths as exceptions, which the Router turns into error bodies, so a row is
 * written only after every earlier step has passed. The functions keep no state between requests
 * beyond constant tables and patterns; what is shared lives in the AccountServices passed in by
 * reference.
 */
#include "server/issues/issue_routes.h"

#include "server/auth/validation.h"
#include "server/core/crypto.h"
#include "server/core/logger.h"
#include "server/core/text.h"
#include "server/http/api_error.h"
#include "server/http/json_body.h"
#include "server/rooms/room_store.h"  // isoTime

#include <regex>

namespace quorvy::server {

namespace {

// Compared with utf16Length after trimming, both ends inclusive. The messages in checkIssueBody
// spell these numbers out, so change them together.
constexpr std::size_t kTitleMin = 4, kTitleMax = 80;
constexpr std::size_t kDescriptionMin = 10, kDescriptionMax = 2000;
constexpr std::size_t kMaxRecentActions = 20;

// Matched exactly, case included, and stored as written here.
const char* const kCategories[] = {"bug", "gameplay", "connection", "account", "other"};

// Taking the list by reference keeps it an array, which the range-for needs; the string comparison
// looks at the text, not the pointers.
bool oneOf(const std::string& value, const auto& list)
{
    for (const char* item : list) {
        if (value == item) return true;
    }
    return false;
}

// Line breaks and tabs belong in a description; every other control character is refused.
bool hasControlsBesidesLineBreaks(std::string_view text)
{
    // Works on a copy in which the two permitted characters become spaces, so the shared check can
    // judge the rest. A carriage return still counts as a control, so normaliseLineBreaks has to
    // run first.
    std::string copy(text);
    for (char& c : copy) {
        if (c == '\n' || c == '\t') c = ' ';
    }
    return hasControlCharacters(copy);
}

// Turns CRLF and a lone CR into LF: "a\r\nb\rc" becomes "a\nb\nc". The index skips the LF of a
// pair so that one break does not become two.
std::string normaliseLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Ids from the program (game, room, session): short and plain, so they can be shown and queried safely.
bool isPlainId(const std::string& text)
{
    // Static, so the pattern is compiled once. An empty id fails, as does one of 65 characters.
    static const std::regex pattern("^[A-Za-z0-9_-]{1,64}$");
    return std::regex_match(text, pattern);
}

// A short single-line text of the device context: printable, bounded.
std::optional<std::string> contextText(const nlohmann::json& value, std::size_t maxUnits)
{
    // Nothing means the value is refused, not absent; an empty string passes.
    if (!value.is_string()) return std::nullopt;
    const std::string text = trimText(value.get<std::string>());
    if (!isValidUtf8(text) || hasControlCharacters(text) || utf16Length(text) > maxUnits) return std::nullopt;
    return text;
}

// Keeps only the context fields the program sends, each checked; anything else is dropped.
std::optional<nlohmann::json> checkContext(const nlohmann::json& body)
{
    // Two results must be told apart: an empty object when no context was sent, which is fine, and
    // nothing when a known field is bad, which refuses the report. Unknown keys are skipped
    // without an error.
    nlohmann::json out = nlohmann::json::object();
    if (!body.contains("clientContext") || body["clientContext"].is_null()) return out;
    const nlohmann::json& ctx = body["clientContext"];
    if (!ctx.is_object()) return std::nullopt;
    // "1920x1080" passes; "100000x800" does not, having six digits before the x.
    static const std::regex viewport("^[0-9]{1,5}x[0-9]{1,5}$");
    static const std::regex state("^[a-z][a-zA-Z-]{0,31}$");
    for (const auto& [key, value] : ctx.items()) {
        if (key == "appVersion" || key == "platform") {
            const auto text = contextText(value, key == "platform" ? 256 : 32);
            if (!text) return std::nullopt;
            out[key] = *text;
        } else if (key == "viewport") {
            if (!value.is_string() || !std::regex_match(value.get<std::string>(), viewport)) return std::nullopt;
            out[key] = value;
        } else if (key == "isOnline") {
            if (!value.is_boolean()) return std::nullopt;
            out[key] = value;
        } else if (key == "connectionState") {
            if (!value.is_string() || !std::regex_match(value.get<std::string>(), state)) return std::nullopt;
            out[key] = value;
        } else if (key == "recentActions") {
            // A list of 21 entries is refused, not cut to 20, and one bad entry refuses the whole
            // context.
            if (!value.is_array() || value.size() > kMaxRecentActions) return std::nullopt;
            nlohmann::json actions = nlohmann::json::array();
            for (const auto& action : value) {
                const auto text = contextText(action, 200);
                if (!text) return std::nullopt;
                actions.push_back(*text);
            }
            out[key] = std::move(actions);
        }
    }
    return out;
}

// Returns nothing both for an absent id and for a malformed one; only the entry in errors
// separates them, so the caller must look at errors before using the result. Only the form is
// checked here, with no lookup.
std::optional<std::string> optionalId(const nlohmann::json& body, const char* key, FieldErrors& errors,
                                      const char* message)
{
    // The contains test has to come first, because operator[] on a const JSON object must not be
    // given a missing key.
    if (!body.contains(key) || body[key].is_null()) return std::nullopt;
    const nlohmann::json& value = body[key];
    if (!value.is_string() || !isPlainId(value.get<std::string>())) {
        errors.check(key, std::string(message));
        return std::nullopt;
    }
    return value.get<std::string>();
}

// Reads columns by position, so the SELECT in listIssues must keep the order id, title,
// created_at, game_id, status.
nlohmann::json reportJson(const SqlRow& row)
{
    return {{"reportId", row.text(0)},
            {"title", row.text(1)},
            {"createdAt", isoTime(row.integer(2))},
            {"gameId", row.isNull(3) ? nlohmann::json(nullptr) : nlohmann::json(row.text(3))},
            {"status", row.text(4)}};
}

HttpResponse postIssue(AccountServices& s, const IssueSettings& settings, RequestContext& ctx)
{
    if (ctx.request().body.size() > settings.maxBodyBytes) throw errors::payloadTooLarge();
    // A token is optional, but one that is sent must be a valid account token: a stale one gets the
    // usual 401 so the program refreshes it, instead of the report quietly losing its owner.
    std::optional<AccessGrant> grant;
    if (ctx.bearerToken()) grant = requireAccount(s, ctx);

    // Validation comes before the limits below, so a report refused for its content does not count
    // against them.
    const IssueDraft draft = checkIssueBody(ctx.body());

    // The per-client limit goes first, so a client stopped here uses up nothing of the account's
    // or the shared anonymous allowance.
    enforceClientRateLimit(s, "issues", settings.rate.perClient, ctx.clientAddress());
    std::int64_t retry = 0;
    if (grant) {
        // Keyed by user id, so the count follows the account across addresses, while all anonymous
        // reports share one key.
        if (!s.limiter.allow("issues:account:" + grant->userId, settings.rate.perAddress, retry)) {
            // Rounds up to whole units of 1000: 1 gives 1, 1000 gives 1 and 1001 gives 2, so a
            // short wait is not announced as 0.
            throw errors::rateLimited((retry + 999) / 1000);
        }
    } else if (!s.limiter.allow("issues:anonymous", settings.anonymousPerWindow, retry)) {
        // Many addresses together cannot flood the reports either; accounts still get through.
        throw errors::rateLimited((retry + 999) / 1000);
    }

    const std::string id = randomId("is_");
    // Read once, so created_at, updated_at and the createdAt in the answer agree.
    const std::int64_t now = s.now();
    s.db.write([&](Connection& c) {
        // Twelve columns but eleven bound values, as status is the literal 'new'; a new column
        // needs its value at the matching place. An anonymous report stores NULL as user_id.
        c.execute("INSERT INTO issue_reports (id, user_id, category, title, description, game_id, session_id, room_id,"
                  " client_context, status, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'new', ?, ?)",
                  {id, grant ? SqlValue{grant->userId} : SqlValue{nullptr}, draft.category, draft.title,
                   draft.description, sqlText(draft.gameId), sqlText(draft.sessionId), sqlText(draft.roomId),
                   draft.clientContextJson, now, now});
    });
    // Logs the id and category only, keeping the reporter's own text out of the log.
    logInfo("Issue report " + id + " received (" + draft.category + (grant ? ", account" : ", anonymous") + ")");
    return HttpResponse::json(201, {{"reportId", id}, {"status", "new"}, {"createdAt", isoTime(now)}});
}

HttpResponse listIssues(AccountServices& s, const IssueSettings& settings, RequestContext& ctx)
{
    if (!ctx.bearerToken()) {
        throw ApiError(401, "UNAUTHORIZED", "Sign in to an account to see your reports.");
    }
    const AccessGrant grant = requireAccount(s, ctx);
    // Starts as an array so that an account without reports gets [] and not null.
    nlohmann::json list = nlohmann::json::array();
    s.db.read([&](Connection& c) {
        // The id breaks ties between reports of the same time, keeping the order stable. Anonymous
        // rows never match, since NULL equals nothing in SQL.
        const auto rows = c.query("SELECT id, title, created_at, game_id, status FROM issue_reports WHERE user_id = ?"
                                  " ORDER BY created_at DESC, id DESC LIMIT ?",
                                  {grant.userId, static_cast<std::int64_t>(settings.listLimit)});
        for (const auto& row : rows) list.push_back(reportJson(row));
    });
    return HttpResponse::json(200, list);
}

}  // namespace

// Expects a JSON object, as value() throws on other types; RequestContext::body() ensures that.
// Problems are gathered across the fields and raised together at the end, so the draft may be half
// filled until then.
IssueDraft checkIssueBody(const nlohmann::json& body)
{
    IssueDraft draft;
    FieldErrors errors;

    const nlohmann::json category = body.value("category", nlohmann::json());
    if (!category.is_string() || !oneOf(category.get<std::string>(), kCategories)) {
        errors.check("category", std::string("Choose what kind of issue this is."));
    } else {
        draft.category = category.get<std::string>();
    }

    const nlohmann::json title = body.value("title", nlohmann::json());
    if (title.is_null() || title.is_string()) {
        // A missing or null title is treated as empty and so fails as too short. Trimming precedes
        // measuring: "  ab  " counts as 2.
        draft.title = trimText(title.is_string() ? title.get<std::string>() : std::string());
        if (hasControlCharacters(draft.title)) {
            errors.check("title", std::string("The summary holds characters that cannot be used."));
        } else if (utf16Length(draft.title) < kTitleMin) {
            errors.check("title", std::string("Add a short summary (at least 4 characters)"));
        } else if (utf16Length(draft.title) > kTitleMax) {
            errors.check("title", std::string("Keep the summary to 80 characters or fewer."));
        }
    } else {
        errors.check("title", std::string("Add a short summary (at least 4 characters)"));
    }

    const nlohmann::json description = body.value("description", nlohmann::json());
    if (description.is_null() || description.is_string()) {
        // Line breaks are unified before the checks, so a CRLF is not refused as a control
        // character and counts as one unit towards the length.
        draft.description =
            trimText(normaliseLineBreaks(description.is_string() ? description.get<std::string>() : std::string()));
        if (hasControlsBesidesLineBreaks(draft.description)) {
            errors.check("description", std::string("The description holds characters that cannot be used."));
        } else if (utf16Length(draft.description) < kDescriptionMin) {
            errors.check("description", std::string("Describe what happened (at least 10 characters)"));
        } else if (utf16Length(draft.description) > kDescriptionMax) {
            errors.check("description", std::string("Keep the description to 2000 characters or fewer."));
        }
    } else {
        errors.check("description", std::string("Describe what happened (at least 10 characters)"));
    }

    draft.gameId = optionalId(body, "gameId", errors, "This report names a game that does not exist.");
    draft.sessionId = optionalId(body, "sessionId", errors, "This report names a match that does not exist.");
    draft.roomId = optionalId(body, "roomId", errors, "This report names a room that does not exist.");

    const auto context = checkContext(body);
    if (!context) {
        errors.check("clientContext", std::string("The device details sent with the report are not valid."));
    } else {
        // Stored as JSON text; without any context this is "{}".
        draft.clientContextJson = context->dump();
    }
    // Must stay after the last check and before the return, or a draft with refused fields would
    // reach the insert.
    errors.throwIfAny();
    return draft;
}

void addIssueRoutes(Router& router, AccountServices& s, IssueSettings settings)
{
    // Each handler keeps its own copy of the settings but only a reference to the services, which
    // must therefore outlive the router.
    router.add("POST", "/issues", [&s, settings](RequestContext& ctx) { return postIssue(s, settings, ctx); });
    router.add("GET", "/issues", [&s, settings](RequestContext& ctx) { return listIssues(s, settings, ctx); });
}

}  // namespace quorvy::server
