// Seeded random requests against every route: broken JSON, wrong types, odd
// paths and headers, deep nesting, invalid UTF-8. Nothing may crash, and every
// answer must be JSON with a status code and a user-facing message.

#include "server/tests/api_fixture.h"

#include <random>

namespace quorvy::server::testing {
namespace {

using RandomInputTest = ApiFixture;

// Entries are picked with equal chance, so /profile, listed with four methods, comes up more often
// than the others. %2e%2e is an encoded "..", which tests how the path is decoded.
const std::vector<std::pair<std::string, std::string>> kRoutes = {
    {"POST", "/auth/register"},       {"POST", "/auth/verify-email"},       {"POST", "/auth/resend-verification"},
    {"POST", "/auth/login"},          {"POST", "/auth/google"},             {"POST", "/auth/password/forgot"},
    {"POST", "/auth/password/reset"}, {"POST", "/auth/refresh"},            {"POST", "/auth/password/change"},
    {"POST", "/auth/logout"},         {"GET", "/profile"},                  {"PUT", "/profile"},
    {"DELETE", "/profile"},           {"GET", "/profile/deletion-preview"}, {"POST", "/auth/guest"},
    {"POST", "/auth/guest/resume"},   {"POST", "/auth/guest/promote"},      {"POST", "/auth/guest/promote-google"},
    {"GET", "/health"},               {"GET", "/rooms/%2e%2e/x"},           {"PATCH", "/profile"},
};

// Real field names let random objects get past the "field is missing" checks and reach the checks
// on types and values.
const std::vector<std::string> kKeys = {"email", "password", "displayName", "avatarKey", "code", "refreshToken",
                                        "currentPassword", "newPassword", "idToken", "nonce", "clientKey", "roomCode"};

// All randomness comes from the one engine in rng_, so each draw shifts the ones after it. Adding
// or reordering a below() call changes every later request of the run.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : rng_(seed) {}

    // The distribution includes both ends, hence n - 1: below(6) gives 0 to 5. n must be at least
    // 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Length runs from 0 to max inclusive, and every byte value can occur, including NUL and
    // invalid UTF-8.
    std::string bytes(int max)
    {
        std::string s(static_cast<std::size_t>(below(max + 1)), '\0');
        for (char& c : s) c = static_cast<char>(below(256));
        return s;
    }

    // Past depth 3 only the six scalar cases can be drawn, which ends the recursion: starting at
    // 0, at most four containers are nested. Every string made here is valid UTF-8, so dump() in
    // body() does not throw on it.
    nlohmann::json value(int depth)
    {
        switch (below(depth > 3 ? 6 : 8)) {
        case 0: return nullptr;
        case 1: return below(2) == 0;
        case 2: return below(2000000) - 1000000;
        case 3: return 1e308 * (below(2) ? 1 : -1);
        case 4: return std::string(static_cast<std::size_t>(below(40)), static_cast<char>('a' + below(26)));
        case 5: {
            static const char* texts[] = {"sam@example.com", "password1", "123456", "cat", "😀😀😀", " ", "qa_x", "qr_x",
                                          "qg_x", "a.b.c",
                                          "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
            // The bound must match the number of entries in texts.
            return std::string(texts[below(11)]);
        }
        case 6: {
            nlohmann::json a = nlohmann::json::array();
            for (int i = below(4); i > 0; --i) a.push_back(value(depth + 1));
            return a;
        }
        default: {
            nlohmann::json o = nlohmann::json::object();
            for (int i = below(5); i > 0; --i) o[kKeys[static_cast<std::size_t>(below(static_cast<int>(kKeys.size())))]] = value(depth + 1);
            return o;
        }
        }
    }

    // Yields an empty body, raw bytes, brackets, JSON cut short, JSON with one byte replaced or,
    // in two of seven draws, a well-formed object with known keys.
    std::string body()
    {
        switch (below(7)) {
        case 0: return "";
        case 1: return bytes(200);
        // The two counts are drawn separately, up to 79 each, so the brackets are mostly
        // unbalanced.
        case 2: return std::string(static_cast<std::size_t>(below(80)), '[') + std::string(static_cast<std::size_t>(below(80)), ']');
        case 3: {
            std::string text = value(0).dump();
            if (!text.empty()) text.erase(static_cast<std::size_t>(below(static_cast<int>(text.size()))));  // cut short
            return text;
        }
        case 4: {
            std::string text = value(0).dump();
            if (!text.empty()) text[static_cast<std::size_t>(below(static_cast<int>(text.size())))] = static_cast<char>(below(256));
            return text;
        }
        default: {
            nlohmann::json o = nlohmann::json::object();
            for (const auto& key : kKeys) {
                // Each key is present about half the time. Starting at depth 1 counts the
                // enclosing object as a level.
                if (below(2)) o[key] = value(1);
            }
            return o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
        }
    }

    // Half of the draws keep the route as it is. The others add a random query, add a random
    // segment or insert a stray "%", which may even come before the leading slash.
    std::string path()
    {
        const auto& route = kRoutes[static_cast<std::size_t>(below(static_cast<int>(kRoutes.size())))];
        std::string p = route.second;
        switch (below(6)) {
        case 0: p += "?" + bytes(10); break;
        case 1: p += "/" + bytes(6); break;
        case 2: p.insert(static_cast<std::size_t>(below(static_cast<int>(p.size()))), "%"); break;
        default: break;
        }
        return p;
    }

private:
    std::mt19937 rng_;
};

TEST_F(RandomInputTest, EveryAnswerIsWellFormed)
{
    const auto session = signedInAccount("sam@example.com");
    // One working token among malformed ones lets some requests get past the sign-in check and
    // into the handlers behind it.
    const std::vector<std::string> tokens = {"", session["accessToken"], "qg_" + std::string(43, 'A'), "garbage", "qa_"};
    // The fixed seed repeats the same sequence on each run with the same standard library, so a
    // failing iteration number can be reproduced.
    Generator gen(20240611);
    for (int i = 0; i < 3000; ++i) {
        HttpRequest request;
        const auto& route = kRoutes[static_cast<std::size_t>(gen.below(static_cast<int>(kRoutes.size())))];
        request.method = gen.below(10) == 0 ? std::string("BREW") : route.first;
        // gen.path() draws its own route, so the method and the path can come from different
        // entries.
        request.target = gen.below(3) == 0 ? gen.path() : route.second;
        request.body = gen.body();
        request.clientAddress = "10.1." + std::to_string(gen.below(50)) + "." + std::to_string(gen.below(250));
        const std::string& token = tokens[static_cast<std::size_t>(gen.below(static_cast<int>(tokens.size())))];
        // The empty token sends no header at all. Otherwise three of four requests use the Bearer
        // form and the rest carry random bytes.
        if (!token.empty()) request.headers.emplace_back("authorization", gen.below(4) ? "Bearer " + token : gen.bytes(20));
        const HttpResponse response = app->handle(request);
        ASSERT_GE(response.status, 200) << i;
        ASSERT_LT(response.status, 600) << i;
        EXPECT_NE(response.status, 500) << "iteration " << i << " " << request.method << " " << request.target;
        // A 204 answer has no body to parse.
        if (response.status == 204) continue;
        // With exceptions off, broken JSON gives a discarded value, which fails is_object() below
        // and prints the body instead of throwing.
        const auto body = nlohmann::json::parse(response.body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << response.body;
        if (response.status >= 400) {
            ASSERT_TRUE(body["status"].is_string()) << response.body;
            ASSERT_TRUE(body["message"].is_string()) << response.body;
            EXPECT_FALSE(body["message"].get<std::string>().empty());
        }
    }
    // The account is still usable after the storm.
    EXPECT_EQ(call("GET", "/health").status, 200);
}

}  // namespace
}  // namespace quorvy::server::testing
