// Text helpers, request targets and routing, JSON limits, rate limits and settings.

#include "server/core/clock.h"
#include "server/core/config.h"
#include "server/core/rate_limiter.h"
#include "server/core/text.h"
#include "server/http/json_body.h"
#include "server/http/router.h"

#include <gtest/gtest.h>

namespace quorvy::server {
namespace {

// The last two checks cut the same text. "ab😀c" is five UTF-16 units: a, b, the two halves of the
// emoji, and c. A limit of 3 lands between the halves, so the whole emoji goes and two units
// remain, while a limit of 4 ends just after it. The result may therefore be shorter than the
// limit.
TEST(TextTest, TrimsUnicodeSpacesAndCountsUtf16Units)
{
    // U+00A0 and U+3000 take two and three bytes in UTF-8, so trimming byte by byte with an ASCII
    // space test would leave them in place.
    EXPECT_EQ(trimText("\u00a0 Sam\u3000\t"), "Sam");
    EXPECT_EQ(trimText(" \u2003 "), "");
    EXPECT_EQ(trimText("a b"), "a b");
    EXPECT_EQ(utf16Length("abc"), 3u);
    EXPECT_EQ(utf16Length("é"), 1u);
    EXPECT_EQ(utf16Length("😀"), 2u);  // outside the BMP: a surrogate pair
    EXPECT_EQ(truncateUtf16("ab😀c", 3), "ab");  // never splits the pair
    EXPECT_EQ(truncateUtf16("ab😀c", 4), "ab😀");
}

TEST(TextTest, RejectsMalformedUtf8)
{
    EXPECT_TRUE(isValidUtf8("plain ✓"));
    // The payload bits of these two bytes join to 0x2F, so a lenient decoder would accept a second
    // spelling of the slash.
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));          // overlong "/"
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));      // a lone surrogate
    EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));  // past U+10FFFF
    // 0xE2 announces a three-byte sequence, but only one continuation byte follows.
    EXPECT_FALSE(isValidUtf8("abc\xE2\x82"));       // cut short
}

TEST(TextTest, EncodingsRoundTrip)
{
    // The explicit length is needed because the first byte is NUL, which would end a plain C
    // string at once. 15 covers the 14 written bytes and the literal's own terminator, so the data
    // both begins and ends with a zero byte.
    const std::string bytes("\x00\xff\x10 any bytes\x7f", 15);
    EXPECT_EQ(base64UrlDecode(base64UrlEncode(bytes)), bytes);
    // The 16 bits split into 111110, 111111 and 1111 padded with two zeros, that is 62, 63 and 60.
    // Those are "-", "_" and "8" in the URL alphabet, and no "=" padding is added.
    EXPECT_EQ(base64UrlEncode(std::string_view("\xfb\xff", 2)), "-_8");
    // "+" belongs to the standard base64 alphabet, not the URL one, so decoding refuses it instead
    // of treating it as "-".
    EXPECT_FALSE(base64UrlDecode("ab+c").has_value());
    EXPECT_EQ(hexDecode(hexEncode(reinterpret_cast<const unsigned char*>("\x01\xab"), 2)), (std::vector<unsigned char>{1, 0xab}));
    EXPECT_FALSE(hexDecode("abc").has_value());
    EXPECT_FALSE(hexDecode("zz").has_value());
}

TEST(TargetTest, DecodesEachSegmentOnItsOwn)
{
    struct Case {
        const char* target;
        std::vector<std::string> segments;
    };
    // Slashes written as %2F must not act as separators, so splitting has to come before decoding.
    // A trailing slash adds no empty segment, and the query takes no part in the segments.
    const Case cases[] = {
        {"/rooms/code/AB12", {"rooms", "code", "AB12"}},
        {"/rooms/code/..%2F..%2Fprofile", {"rooms", "code", "../../profile"}},  // stays one value
        {"/rooms/a%20b/members", {"rooms", "a b", "members"}},
        {"/profile/", {"profile"}},
        {"/results/leaderboard?roomId=r%261&gameId=chess", {"results", "leaderboard"}},
    };
    for (const Case& c : cases) {
        const auto parsed = parseTarget(c.target);
        ASSERT_TRUE(parsed.has_value()) << c.target;
        EXPECT_EQ(parsed->segments, c.segments) << c.target;
    }
    // The pairs are split at "&" before %26 is decoded, otherwise roomId would end at "r". A name
    // without "=" is kept with an empty value, so callers can tell it from an absent one.
    const auto query = parseTarget("/x?roomId=r%261&gameId=chess&flag");
    EXPECT_EQ(query->query.at("roomId"), "r&1");
    EXPECT_EQ(query->query.at("flag"), "");
    // In order: an empty target, no leading slash, an empty inner segment, bad hex digits, an
    // escape cut short, an encoded NUL, bytes that decode to malformed UTF-8, and a bad escape in
    // the query.
    for (const char* bad : {"", "profile", "/a//b", "/a/%zz", "/a/%2", "/a/%00b", "/%C0%AF", "/a?x=%G1"}) {
        EXPECT_FALSE(parseTarget(bad).has_value()) << bad;
    }
}

TEST(RouterTest, MatchesPatternsAndAnswersJsonErrors)
{
    // The nine-bracket body in the cases below is one level deeper than the 8 given here.
    Router router(8);
    router.add("GET", "/rooms/{roomId}/members/{memberId}", [](RequestContext& ctx) {
        return HttpResponse::json(200, {{"room", ctx.param("roomId")}, {"member", ctx.param("memberId")}});
    });
    router.add("POST", "/echo", [](RequestContext& ctx) { return HttpResponse::json(200, ctx.body()); });
    // The return type is spelled out because a lambda that only throws would be deduced as
    // returning void.
    router.add("GET", "/boom", [](RequestContext&) -> HttpResponse { throw std::runtime_error("secret detail"); });
    const auto call = [&](const char* method, const char* target, const std::string& body = "") {
        HttpRequest request{method, target, {}, body, "127.0.0.1"};
        return router.handle(request);
    };
    auto ok = call("GET", "/rooms/r%2F1/members/m1");
    EXPECT_EQ(ok.status, 200);
    // The encoded slash stays inside the {roomId} segment, so the four-segment pattern still
    // matches and the handler sees the decoded value.
    EXPECT_EQ(nlohmann::json::parse(ok.body)["room"], "r/1");

    struct Case {
        const char* method;
        const char* target;
        std::string body;
        int status;
        const char* code;
    };
    // The first two rows separate 404 from 405: no pattern has the three-segment shape, while the
    // DELETE path matches a pattern registered for another method. A valid JSON array is still a
    // bad request, because a body must be an object.
    const Case cases[] = {
        {"GET", "/rooms/r1/members", "", 404, "NOT_FOUND"},
        {"DELETE", "/rooms/r1/members/m1", "", 405, "METHOD_NOT_ALLOWED"},
        {"GET", "/rooms/%zz/members/m1", "", 400, "BAD_REQUEST"},
        {"POST", "/echo", "{\"a\":", 400, "BAD_REQUEST"},
        {"POST", "/echo", "[1,2]", 400, "BAD_REQUEST"},
        {"POST", "/echo", std::string(9, '[') + std::string(9, ']'), 400, "BAD_REQUEST"},
        {"POST", "/echo", "{\"a\":\"\xff\"}", 400, "BAD_REQUEST"},
        {"GET", "/boom", "", 500, "SERVER_ERROR"},
    };
    for (const Case& c : cases) {
        const auto r = call(c.method, c.target, c.body);
        EXPECT_EQ(r.status, c.status) << c.method << " " << c.target << " " << c.body;
        const auto body = nlohmann::json::parse(r.body);
        // The body's "status" field carries the error code as text. The number travels only as the
        // HTTP status, so the two are checked separately.
        EXPECT_EQ(body["status"], c.code);
        EXPECT_TRUE(body["message"].is_string() && !body["message"].get<std::string>().empty());
        // An exception's text must not reach the client, so /boom answers with a general message.
        EXPECT_EQ(r.body.find("secret detail"), std::string::npos);
    }
    EXPECT_EQ(call("POST", "/echo", "").body, "{}");  // an empty body reads as {}
    // A 405 tells the client which methods the path accepts. The header is read by position, so
    // adding another one ahead of it breaks this check.
    EXPECT_EQ(call("DELETE", "/rooms/r1/members/m1").headers.at(0).second, "GET");
}

TEST(JsonBodyTest, DepthIsCheckedBeforeParsing)
{
    // The outer object is level 1, the array level 2 and the inner object level 3.
    EXPECT_EQ(jsonNestingDepth("{\"a\":[1,{\"b\":2}]}", 10), 3u);
    EXPECT_EQ(jsonNestingDepth("\"[[[[\"", 10), 0u);  // brackets inside strings do not count
    // The JSON text holds an escaped quote followed by two brackets. If the scan took that quote
    // for the end of the string, it would count the brackets and report more than 1.
    EXPECT_EQ(jsonNestingDepth("[\"\\\"[[\"]", 10), 1u);
    EXPECT_TRUE(parseJsonLimited("[[[]]]", 3).has_value());
    EXPECT_FALSE(parseJsonLimited("[[[[]]]]", 3).has_value());
    // Recursive parsing of input this deep could exhaust the stack, which is why the depth is
    // measured first.
    EXPECT_FALSE(parseJsonLimited(std::string(100000, '['), 32).has_value());
}

TEST(RateLimiterTest, CountsPerKeyAndWindow)
{
    // Time moves only through advance(), so the window edges below are exact and the test never
    // sleeps.
    ManualClock clock;
    RateLimiter limiter(clock, 60'000);
    std::int64_t retry = 0;
    // The limit is passed with each call and is not stored for the limiter as a whole. Calls one
    // to three pass, and the fourth is refused with a positive wait in retry.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", 3, retry));
    EXPECT_FALSE(limiter.allow("a", 3, retry));
    EXPECT_GT(retry, 0);
    EXPECT_TRUE(limiter.allow("b", 3, retry));  // other keys are separate
    clock.advance(60'000);
    EXPECT_TRUE(limiter.allow("a", 3, retry));  // a new window

    // Counting without a limit, and looking without counting.
    EXPECT_EQ(limiter.peek("f").count, 0);
    EXPECT_EQ(limiter.record("f").count, 1);
    clock.advance(5);
    const RateUsage used = limiter.record("f");
    EXPECT_EQ(used.count, 2);
    // lastMs follows the latest recorded event, here 5 ms after the first one, and not the start
    // of the window.
    EXPECT_EQ(used.lastMs, clock.nowMs());
    EXPECT_EQ(limiter.peek("f").count, 2);
    // This is 60,005 ms after the first event and 60,000 after the second, so the window is over
    // whichever of them it is measured from.
    clock.advance(60'000);
    EXPECT_EQ(limiter.peek("f").count, 0);
}

TEST(RateLimiterTest, JunkKeysStayWithinTheCapAndExpiredWindowsGoAway)
{
    ManualClock clock;
    RateLimiter limiter(clock, 60'000, 1600);
    std::int64_t retry = 0;
    // Each key is used once against a limit of 5, so the flood is held by the cap on stored keys
    // and not by the limit.
    for (int i = 0; i < 20'000; ++i) limiter.allow("junk:" + std::to_string(i), 5, retry);
    EXPECT_LE(limiter.size(), 1600u);
    // The newest keys are the ones kept, with their counts.
    EXPECT_EQ(limiter.peek("junk:19999").count, 1);
    // Expired windows leave as later calls pass by, without any call sweeping the whole table.
    clock.advance(60'000);
    // Peeking at unknown keys stores nothing, yet each call helps to clear expired entries, so the
    // table ends up empty.
    for (int i = 0; i < 20'000; ++i) limiter.peek("other:" + std::to_string(i));
    EXPECT_EQ(limiter.size(), 0u);
    // A key renewed after its window ended is counted afresh, and its old record does not drop it.
    EXPECT_TRUE(limiter.allow("k", 1, retry));
    clock.advance(60'000);
    EXPECT_TRUE(limiter.allow("k", 1, retry));
    for (int i = 0; i < 1000; ++i) limiter.peek("other:" + std::to_string(i));
    // The key was renewed with its single use spent. Had clearing the first window's record also
    // removed the renewed entry, the count would restart and this call would pass.
    EXPECT_FALSE(limiter.allow("k", 1, retry));
}

TEST(RateLimiterTest, ClientAddressesAreCountedByMachine)
{
    // An IPv6 host can usually pick any address within its /64, so counting single addresses would
    // let it start afresh at will. IPv4-mapped addresses fall back to their IPv4 form, "::" is
    // expanded before the first four groups are taken, and text that is not an address is its own
    // bucket.
    const std::pair<const char*, const char*> cases[] = {
        {"10.1.2.3", "10.1.2.3"},
        {"::ffff:10.1.2.3", "10.1.2.3"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff::1", "2001:db8:1:2::/64"},
        {"::1", "::/64"},
        {"unknown", "unknown"},
    };
    for (const auto& [address, bucket] : cases) EXPECT_EQ(addressBucket(address), bucket) << address;
}

TEST(ConfigTest, FlagsWinOverEnvironmentAndDefaultsAreLocal)
{
    const auto env = [](const std::map<std::string, std::string>& vars) -> EnvLookup {
        // The map is captured by value because the lookup outlives the temporary map passed to
        // env(). A missing variable gives nullopt, which differs from one set to an empty string.
        return [vars](const std::string& name) -> std::optional<std::string> {
            const auto it = vars.find(name);
            if (it == vars.end()) return std::nullopt;
            return it->second;
        };
    };
    const auto defaults = parseConfig({}, env({}));
    EXPECT_TRUE(defaults.error.empty());
    EXPECT_EQ(defaults.config.host, "127.0.0.1");
    EXPECT_EQ(defaults.config.port, 8787);
    EXPECT_EQ(defaults.config.effectiveDbPath(), "server-data/quorvy.db");
    EXPECT_EQ(defaults.config.effectiveMailDir(), "server-data/mail");
    EXPECT_TRUE(defaults.config.smtpUrl.empty());

    // This covers the three flag forms: value as the next argument, value after "=", and a bare
    // switch. QUORVY_LISTEN loses to --listen, while QUORVY_DB applies because no flag sets it. In
    // 3:7 the first number is per address and the second per client. The client ID list is trimmed
    // and its empty entry dropped.
    const auto mixed = parseConfig({"--listen", "0.0.0.0:9000", "--rate-login=3:7", "--trust-proxy"},
                                   env({{"QUORVY_LISTEN", "127.0.0.1:1"}, {"QUORVY_DB", "/tmp/x.db"},
                                        {"QUORVY_GOOGLE_CLIENT_IDS", "a, b,,c"}, {"QUORVY_SMTP_PASSWORD", "pw"}}));
    ASSERT_TRUE(mixed.error.empty()) << mixed.error;
    EXPECT_EQ(mixed.config.host, "0.0.0.0");
    EXPECT_EQ(mixed.config.port, 9000);
    EXPECT_EQ(mixed.config.dbPath, "/tmp/x.db");
    EXPECT_EQ(mixed.config.rateLogin.perAddress, 3);
    EXPECT_EQ(mixed.config.rateLogin.perClient, 7);
    EXPECT_TRUE(mixed.config.trustProxy);
    EXPECT_EQ(mixed.config.googleClientIds, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(mixed.config.smtpPassword, "pw");

    // Among these, 70000 is above the highest port, 65535, --db lacks its value, and --rate-mail
    // has one number where a pair is needed.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--listen", "nope"}, {"--listen", "h:70000"}, {"--unknown"}, {"--db"}, {"--rate-mail", "5"},
             {"--access-token-ttl", "-1"}, {"--password-cost", "cheap"}, {"stray"}}) {
        EXPECT_FALSE(parseConfig(bad, env({})).error.empty()) << bad.front();
    }
    // Values from the environment are validated like flags, so a bad one is an error and does not
    // quietly become the default.
    EXPECT_FALSE(parseConfig({}, env({{"QUORVY_WORKERS", "many"}})).error.empty());

    // A database password never goes on the command line, where the process list shows it.
    const auto withPassword = parseConfig({"--db", "postgresql://quorvy:s3cret@db/quorvy"}, env({}));
    // The error has to point to the variable to use without repeating the password, since error
    // text tends to end up in logs.
    EXPECT_NE(withPassword.error.find("QUORVY_DB_PASSWORD"), std::string::npos) << withPassword.error;
    EXPECT_EQ(withPassword.error.find("s3cret"), std::string::npos);
    const auto fromEnvironment = parseConfig({"--db", "postgresql://quorvy@db/quorvy", "--db-pool", "12"},
                                             env({{"QUORVY_DB_PASSWORD", "s3cret"}}));
    ASSERT_TRUE(fromEnvironment.error.empty()) << fromEnvironment.error;
    EXPECT_EQ(fromEnvironment.config.dbPassword, "s3cret");
    EXPECT_EQ(fromEnvironment.config.dbPool, 12);
    EXPECT_TRUE(parseConfig({"--help"}, env({})).showHelp);
}

TEST(ConfigTest, HelpListsEveryFlagWithItsVariable)
{
    const std::string help = configHelp();
    for (const char* flag : {"--listen", "--db", "--mail-dir", "--public-url", "--smtp-url", "--google-client-ids",
                             "--google-jwks-file", "--access-token-ttl", "--refresh-token-ttl", "--rate-login"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
    // Passwords belong in the environment, so the help text has to name their variables as well as
    // the flags.
    EXPECT_NE(help.find("QUORVY_MAIL_DIR"), std::string::npos);
    EXPECT_NE(help.find("QUORVY_SMTP_PASSWORD"), std::string::npos);
    EXPECT_NE(help.find("QUORVY_DB_PASSWORD"), std::string::npos);
    EXPECT_NE(help.find("--db-pool"), std::string::npos);
}

}  // namespace
}  // namespace quorvy::server
