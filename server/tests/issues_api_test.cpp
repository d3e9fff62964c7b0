// Issue reports: who may send them, who sees them, and what the server refuses.

#include "server/tests/test_database.h"
#include "server/tests/api_fixture.h"

#include <algorithm>

namespace quorvy::server::testing {
namespace {

// Builds on ApiFixture with one report body that the server accepts and two shortcuts for signing
// in and listing. A test takes that body, changes the part it is about and sends it through
// call(), whose optional last arguments are the token and the client address. Time moves when a
// test advances the clock.
class IssuesApiTest : public ApiFixture {
protected:
    // Returns a fresh body on each call, so a test may change its copy freely. The defaults lie
    // inside the limits checked below: the title has 17 characters of the 4 to 80 allowed. gameId,
    // roomId and sessionId are left out because a report is accepted without them.
    static nlohmann::json report(const std::string& title = "Chess board froze",
                                 const std::string& description = "I moved a knight and nothing happened.")
    {
        return {{"category", "bug"},
                {"title", title},
                {"description", description},
                {"clientContext",
                 {{"appVersion", "0.0.1"},
                  {"platform", "Quorvy/0.0.1 (Debian GNU/Linux 12; linux 6.1) Qt/6.4.2"},
                  {"viewport", "1280x900"},
                  {"isOnline", true},
                  {"connectionState", "idle"},
                  {"recentActions", nlohmann::json::array()}}}};
    }
    // The conversion to std::string throws when accessToken is not a string, so a failed sign-in
    // stops the test here and does not pass on an unusable token.
    std::string accessToken(const std::string& email) { return signedInAccount(email)["accessToken"]; }
    // Keeps the order of the answer, so comparing with a vector checks the sorting as well as the
    // contents. The status check is an EXPECT because a fatal ASSERT cannot be used in a function
    // that returns a value.
    std::vector<std::string> listedTitles(const std::string& token)
    {
        const Answer a = call("GET", "/issues", nullptr, token);
        EXPECT_EQ(a.status, 200) << a.body.dump();
        std::vector<std::string> titles;
        for (const auto& item : a.body) titles.push_back(item["title"]);
        return titles;
    }
};

TEST_F(IssuesApiTest, AccountsSeeOnlyTheirOwnReportsNewestFirst)
{
    const std::string sam = accessToken("sam@example.com");
    const std::string ada = accessToken("ada@example.com");

    // The title is sent with two spaces on either side and is expected back without them in the
    // listing.
    nlohmann::json first = report("  First problem  ");
    first["gameId"] = "chess";
    const Answer created = call("POST", "/issues", first, sam);
    ASSERT_EQ(created.status, 201) << created.body.dump();
    EXPECT_EQ(created.body["status"], "new");
    // Searching with rfind from position 0 can match only at the very start, so the result is 0
    // for an id with this prefix and npos for any other.
    EXPECT_EQ(created.body["reportId"].get<std::string>().rfind("is_", 0), 0u);
    // Gives Sam's two reports different creation times; with equal times, newest first would not
    // settle which one leads the list.
    clock.advance(1000);
    ASSERT_EQ(call("POST", "/issues", report("Second problem"), sam).status, 201);
    ASSERT_EQ(call("POST", "/issues", report("Ada's own problem"), ada).status, 201);
    ASSERT_EQ(call("POST", "/issues", report("Nobody's problem")).status, 201);  // a guest sends no token

    EXPECT_EQ(listedTitles(sam), (std::vector<std::string>{"Second problem", "First problem"}));
    EXPECT_EQ(listedTitles(ada), (std::vector<std::string>{"Ada's own problem"}));

    const Answer listed = call("GET", "/issues", nullptr, sam);
    // With the newest first, index 1 is Sam's earlier report. at() throws if the list is shorter
    // than two.
    const auto& oldest = listed.body.at(1);
    EXPECT_EQ(oldest["reportId"], created.body["reportId"]);
    EXPECT_EQ(oldest["gameId"], "chess");
    EXPECT_EQ(oldest["status"], "new");
    EXPECT_EQ(oldest["createdAt"], "2023-11-14T22:13:20.000Z");  // the test clock's start
    EXPECT_EQ(oldest["createdAt"], created.body["createdAt"]);
    // The second report named no game, and the key must still be there, holding null.
    EXPECT_TRUE(listed.body.at(0)["gameId"].is_null());
    EXPECT_EQ(listed.body.at(0).size(), 5u);  // reportId, title, createdAt, gameId, status: nothing else
}

TEST_F(IssuesApiTest, ListingNeedsAnAccountToken)
{
    // The same anonymous sender may post but not list: posting needs no token, reading does.
    ASSERT_EQ(call("POST", "/issues", report()).status, 201);
    const Answer anonymous = call("GET", "/issues");
    EXPECT_EQ(anonymous.status, 401);
    EXPECT_EQ(anonymous.message(), "Sign in to an account to see your reports.");
    EXPECT_EQ(call("GET", "/issues", nullptr, "qa_not-a-real-token").status, 401);

    // Signing in as a guest needs a room code that leads to a room, so the fixture's room lookup
    // is given one by hand.
    rooms->byCode["ABC123"] = RoomRef{"r_1", false};
    const Answer guest = call("POST", "/auth/guest", {{"roomCode", "ABC123"}, {"displayName", "Pixel"},
                                                      {"avatarKey", "robot"}, {"clientKey", std::string(64, 'b')}});
    ASSERT_EQ(guest.status, 201) << guest.body.dump();
    const Answer asGuest = call("GET", "/issues", nullptr, guest.body["token"]);
    // The guest's token is genuine but belongs to no account, hence 403 and not the 401 given to a
    // missing or unknown token.
    EXPECT_EQ(asGuest.status, 403);
    EXPECT_FALSE(asGuest.body.is_array());
}

// A missing token means a guest, but a token that does not hold must be an error. Filing such a
// report as anonymous would answer 201 and then leave it out of the sender's own list.
TEST_F(IssuesApiTest, AStaleTokenIsRefusedRatherThanFiledAnonymously)
{
    const std::string sam = accessToken("sam@example.com");
    clock.advance(16LL * 60 * 1000);  // past the access token's lifetime
    EXPECT_EQ(call("POST", "/issues", report(), sam).status, 401);
    EXPECT_EQ(call("POST", "/issues", report(), "qa_forged").status, 401);
}

// Each case starts from a valid report and spoils one field, so the status and the message can
// come from that field alone.
TEST_F(IssuesApiTest, FieldsAreCheckedWithFriendlyMessages)
{
    struct Case {
        const char* name;
        // Edits the valid body in place: sets a wrong value or erases the key.
        std::function<void(nlohmann::json&)> change;
        // The key under "fields" in the answer. A fault inside the device details is reported as
        // clientContext, not under the inner name such as viewport.
        const char* field;
        const char* message;
    };
    // Lengths are tried one step outside the limit, counted after trimming: "  abc   " leaves 3
    // characters where 4 are needed, and "  123456789 " leaves 9 where 10 are needed. The NUL case
    // passes its length of 19 because a plain literal would end at the NUL, after "ten chars".
    const Case cases[] = {
        {"unknown category", [](auto& b) { b["category"] = "feature"; }, "category", "Choose what kind of issue this is."},
        {"category of wrong type", [](auto& b) { b["category"] = 3; }, "category", "Choose what kind of issue this is."},
        {"missing category", [](auto& b) { b.erase("category"); }, "category", "Choose what kind of issue this is."},
        {"three letters and spaces", [](auto& b) { b["title"] = "  abc   "; }, "title",
         "Add a short summary (at least 4 characters)"},
        {"title of wrong type", [](auto& b) { b["title"] = nlohmann::json::array({"long enough title"}); }, "title",
         "Add a short summary (at least 4 characters)"},
        {"81-character title", [](auto& b) { b["title"] = std::string(81, 'x'); }, "title",
         "Keep the summary to 80 characters or fewer."},
        {"line break in title", [](auto& b) { b["title"] = "two\nlines"; }, "title",
         "The summary holds characters that cannot be used."},
        {"tab in title", [](auto& b) { b["title"] = "tab\there"; }, "title",
         "The summary holds characters that cannot be used."},
        {"nine-character description", [](auto& b) { b["description"] = "  123456789 "; }, "description",
         "Describe what happened (at least 10 characters)"},
        {"2001-character description", [](auto& b) { b["description"] = std::string(2001, 'y'); }, "description",
         "Keep the description to 2000 characters or fewer."},
        {"NUL in description", [](auto& b) { b["description"] = std::string("ten chars\0 and more", 19); },
         "description", "The description holds characters that cannot be used."},
        {"escape in description", [](auto& b) { b["description"] = "colours \x1b[31m red text"; }, "description",
         "The description holds characters that cannot be used."},
        {"description as object", [](auto& b) { b["description"] = {{"a", 1}}; }, "description",
         "Describe what happened (at least 10 characters)"},
        {"room id with a path", [](auto& b) { b["roomId"] = "../rooms/42"; }, "roomId",
         "This report names a room that does not exist."},
        {"game id as number", [](auto& b) { b["gameId"] = 7; }, "gameId", "This report names a game that does not exist."},
        {"session id too long", [](auto& b) { b["sessionId"] = std::string(65, 's'); }, "sessionId",
         "This report names a match that does not exist."},
        {"context not an object", [](auto& b) { b["clientContext"] = "hello"; }, "clientContext",
         "The device details sent with the report are not valid."},
        {"viewport not a size", [](auto& b) { b["clientContext"]["viewport"] = "<script>"; }, "clientContext",
         "The device details sent with the report are not valid."},
        {"isOnline as text", [](auto& b) { b["clientContext"]["isOnline"] = "yes"; }, "clientContext",
         "The device details sent with the report are not valid."},
        {"huge platform text", [](auto& b) { b["clientContext"]["platform"] = std::string(300, 'p'); },
         "clientContext", "The device details sent with the report are not valid."},
        {"too many recent actions",
         [](auto& b) { b["clientContext"]["recentActions"] = nlohmann::json(std::vector<std::string>(21, "tap")); },
         "clientContext", "The device details sent with the report are not valid."},
    };
    for (const auto& c : cases) {
        nlohmann::json body = report();
        c.change(body);
        const Answer a = call("POST", "/issues", body);
        // EXPECT lets the remaining cases run after a failure, and the case name tells which one
        // failed.
        EXPECT_EQ(a.status, 400) << c.name;
        EXPECT_EQ(a.code(), "VALIDATION_ERROR") << c.name;
        // value() gives "" when the answer does not name the field, so a message filed under
        // another key shows up as a mismatch.
        EXPECT_EQ(a.body["fields"].value(c.field, ""), c.message) << c.name << ": " << a.body.dump();
    }
    // Nothing refused was stored: an account sees only what it sent successfully.
    const std::string sam = accessToken("sam@example.com");
    // The cases above carried no token, so no account's list could have shown them. This refused
    // report is sent as Sam, whose list must stay empty.
    nlohmann::json bad = report();
    bad["category"] = "nope";
    EXPECT_EQ(call("POST", "/issues", bad, sam).status, 400);
    EXPECT_TRUE(listedTitles(sam).empty());
}

TEST_F(IssuesApiTest, AcceptedTextsAreStoredTrimmedAndLimitsAreInclusive)
{
    const std::string sam = accessToken("sam@example.com");
    // One character, four bytes in UTF-8. After 78 letters it makes 80 UTF-16 units but 82 bytes,
    // so a title limit counted in bytes would refuse the title below.
    const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
    // A family emoji is joined by zero-width joiners: an ordinary title, not refused.
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 game froze";
    ASSERT_EQ(call("POST", "/issues", report(family), sam).status, 201);
    clock.advance(1000);
    // The spaces are outside the 80 units because trimming comes before the length check. Line
    // breaks and tabs, refused in a title, are fine in a description.
    nlohmann::json body = report("  " + std::string(78, 'a') + emoji + "  ", "line one\r\nline two\tand a tab");
    body["clientContext"]["unknownField"] = std::string(5000, 'z');  // dropped, not stored
    body["roomId"] = "r_123";
    ASSERT_EQ(call("POST", "/issues", body, sam).status, 201);
    clock.advance(1000);
    // The shortest title and the longest description allowed: 4 and 2000 characters.
    ASSERT_EQ(call("POST", "/issues", report("abcd", std::string(2000, 'd')), sam).status, 201);
    EXPECT_EQ(listedTitles(sam), (std::vector<std::string>{"abcd", std::string(78, 'a') + emoji, family}));

    // The listing leaves out the description, room and device details, so the table itself is read
    // through a separate database handle on the same configuration.
    const auto db = openDatabaseOf(appConfig, 1);
    std::vector<SqlRow> rows;
    db->read([&](Connection& c) {
        rows = c.query("SELECT description, room_id, client_context FROM issue_reports ORDER BY created_at");
    });
    ASSERT_EQ(rows.size(), 3u);
    // Only the second report named a room, so the row whose room_id is not null is the one to
    // inspect.
    const auto stored = std::find_if(rows.begin(), rows.end(), [](const SqlRow& r) { return !r.isNull(1); });
    ASSERT_NE(stored, rows.end());
    // The CR LF pair is stored as a single LF, and the tab is kept.
    EXPECT_EQ(stored->text(0), "line one\nline two\tand a tab");
    EXPECT_EQ(stored->text(1), "r_123");
    const auto context = nlohmann::json::parse(stored->text(2));
    EXPECT_FALSE(context.contains("unknownField"));
    EXPECT_EQ(context["viewport"], "1280x900");
    EXPECT_EQ(context["recentActions"], nlohmann::json::array());
}

TEST_F(IssuesApiTest, HostileBodiesAreRefusedWithoutHarm)
{
    // 20,480 characters also break the 2000-character limit. The answer is 413 and not 400, so the
    // size of the body is judged before its fields.
    const Answer huge = call("POST", "/issues", report("Big one", std::string(20 * 1024, 'h')));
    EXPECT_EQ(huge.status, 413);
    EXPECT_EQ(huge.code(), "PAYLOAD_TOO_LARGE");

    // The brackets balance, so this is well-formed JSON with 200 arrays inside each other; only
    // the depth and the type are wrong.
    std::string deep(200, '[');
    deep += std::string(200, ']');
    // The request is put together by hand because call() takes a JSON value and could not send
    // text that fails to parse.
    HttpRequest request;
    request.method = "POST";
    request.target = "/issues";
    request.clientAddress = "10.0.0.9";
    request.body = R"({"category":"bug","title":"Deep one","description":"nested a long way down","clientContext":)" +
                   deep + "}";
    EXPECT_EQ(app->handle(request).status, 400);
    request.body = R"({"category":"bug","title":"Broken \xff bytes","description":"invalid utf-8 in the title"})";
    EXPECT_EQ(app->handle(request).status, 400);
    // Valid JSON, but an array where an object with fields is expected.
    request.body = "[1,2,3]";
    EXPECT_EQ(app->handle(request).status, 400);
    request.body = "not json at all";
    EXPECT_EQ(app->handle(request).status, 400);
}

TEST_F(IssuesApiTest, PostsAreLimitedPerAddressAndPerAccount)
{
    // Anonymous posts: 20 per window per address, then 429; another address is unaffected.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(call("POST", "/issues", report(), "", "10.1.1.1").status, 201) << i;
    // The twenty-first post from this address within the window.
    const Answer limited = call("POST", "/issues", report(), "", "10.1.1.1");
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.code(), "RATE_LIMITED");
    EXPECT_EQ(call("POST", "/issues", report(), "", "10.1.1.2").status, 201);

    // An account: 10 per window, whichever address it sends from.
    const std::string sam = accessToken("sam@example.com");
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(call("POST", "/issues", report(), sam, "10.2.0." + std::to_string(i)).status, 201) << i;
    }
    // This address has not been used before, so the refusal can only come from the account's
    // limit.
    EXPECT_EQ(call("POST", "/issues", report(), sam, "10.3.0.1").status, 429);
    // The eleventh report was refused and must not have been stored.
    EXPECT_EQ(listedTitles(sam).size(), 10u);

    // The window passes and posting works again.
    clock.advance(16LL * 60 * 1000);
    // Sent without a token, since the 16 minutes have also outlasted Sam's access token.
    EXPECT_EQ(call("POST", "/issues", report(), "", "10.1.1.1").status, 201);
}

TEST_F(IssuesApiTest, AnonymousReportsFromManyAddressesHaveACeilingAccountsDoNot)
{
    int accepted = 0;
    for (int i = 0; i < 600; ++i) {
        const Answer a = call("POST", "/issues", report(), "", "10.9." + std::to_string(i / 200) + "." + std::to_string(i % 200));
        if (a.status == 201) ++accepted;
        else EXPECT_EQ(a.status, 429);
    }
    // The first 500 are stored and the other 100 get 429, as the shared ceiling for anonymous
    // reports is reached.
    EXPECT_EQ(accepted, 500);
    // Sent while anonymous posting is still blocked, which shows that an account's reports do not
    // count against that ceiling.
    EXPECT_EQ(call("POST", "/issues", report(), accessToken("sam@example.com"), "10.8.0.1").status, 201);
}

TEST_F(IssuesApiTest, DeletingTheAccountDeletesItsReports)
{
    const auto session = signedInAccount("sam@example.com");
    const std::string token = session["accessToken"];
    ASSERT_EQ(call("POST", "/issues", report("Mine to delete"), token).status, 201);
    ASSERT_EQ(call("DELETE", "/profile", {{"password", "password1"}}, token).status, 200);
    // A new account with the same address starts with no reports.
    EXPECT_TRUE(listedTitles(accessToken("sam@example.com")).empty());
}

}  // namespace
}  // namespace quorvy::server::testing
