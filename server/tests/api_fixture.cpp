/*
 * Builds an in-process server for request-level tests and drives it through Application::handle.
 * The constructor puts test doubles into the application's parts and keeps raw pointers to the
 * mail catcher and the room fake before their ownership moves away. call is the way to the server
 * for the other helpers: signUp registers and takes the code from the caught mail, and
 * signedInAccount hands that code to verify-email to get a session.
 */
#include "server/tests/api_fixture.h"

namespace quorvy::server::testing {

ApiFixture::ApiFixture() : ApiFixture(false, nullptr) {}

ApiFixture::ApiFixture(bool realRooms, std::shared_ptr<RoomEvents> events)
{
    Config config;
    config.dataDir = dir.path();
    config.googleClientIds = {kGoogleClient};
    ApplicationParts parts;
    parts.clock = &clock;
    parts.passwordCost = PasswordCost::minimum();
    auto catcher = std::make_unique<MailCatcher>();
    // The pointer is taken before the move, because catcher is empty afterwards. From then on the
    // application's parts own the object and mail only looks at it.
    mail = catcher.get();
    parts.mailSender = std::move(catcher);
    parts.googleKeys = std::make_shared<StaticKeySet>(TestGoogleSigner::instance().jwks());
    if (!realRooms) {
        auto fakeRooms = std::make_unique<FakeRooms>();
        rooms = fakeRooms.get();
        parts.rooms = std::move(fakeRooms);
    }
    parts.roomEvents = std::move(events);
    app = std::make_unique<Application>(config, std::move(parts));
}

Answer ApiFixture::call(const std::string& method, const std::string& path, const nlohmann::json& body,
                        const std::string& token, const std::string& client)
{
    HttpRequest request;
    request.method = method;
    request.target = path;
    request.clientAddress = client;
    // A null body leaves the request without a body instead of sending the text null.
    if (!body.is_null()) request.body = body.dump();
    if (!token.empty()) request.headers.emplace_back("authorization", "Bearer " + token);
    const HttpResponse response = app->handle(request);
    Answer a;
    a.status = response.status;
    a.headers = response.headers;
    if (!response.body.empty()) a.body = nlohmann::json::parse(response.body);
    return a;
}

std::string ApiFixture::nextCode(const std::string& email)
{
    const auto message = mail->take(email);
    return message ? codeInMail(message->body) : std::string();
}

std::string ApiFixture::signUp(const std::string& email, const std::string& password, const std::string& name)
{
    const Answer a = call("POST", "/auth/register",
                          {{"displayName", name}, {"email", email}, {"password", password}, {"avatarKey", "fox"}});
    EXPECT_EQ(a.status, 201) << a.body.dump();
    return nextCode(email);
}

nlohmann::json ApiFixture::signedInAccount(const std::string& email, const std::string& password)
{
    const std::string code = signUp(email, password);
    const Answer a = call("POST", "/auth/verify-email", {{"email", email}, {"code", code}});
    EXPECT_EQ(a.status, 200) << a.body.dump();
    return a.body;
}

std::string ApiFixture::googleToken(const std::string& subject, const std::string& email,
                                    const std::optional<std::string>& nonce)
{
    return TestGoogleSigner::instance().sign(TestGoogleSigner::claims(subject, email, kGoogleClient, clock.nowMs(), nonce));
}

nlohmann::json ApiFixture::googleBody(const std::string& subject, const std::string& email)
{
    // The counter is static, so nonces stay distinct across the fixtures of one process:
    // fixture-nonce-1, then fixture-nonce-2.
    static int counter = 0;
    const std::string nonce = "fixture-nonce-" + std::to_string(++counter);
    return {{"idToken", googleToken(subject, email, nonce)}, {"nonce", nonce}};
}

}  // namespace quorvy::server::testing
