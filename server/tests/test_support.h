#pragma once
// Helpers shared by the server tests: temporary folders, a Google-like token
// signer with a locally generated RSA key, a mail catcher, and a small HTTP
// client over a plain loopback socket (so tests can also send broken bytes).

#include "server/core/clock.h"
#include "server/mail/mail.h"
#include "server/tests/test_database.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quorvy::server::testing {

/// A temporary folder removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

/// Signs ID tokens the way Google does (RS256, key id in the header) with a key made for the test run.
class TestGoogleSigner {
public:
    /// The shared signer of this test binary (RSA key generation is slow-ish, so it happens once).
    static const TestGoogleSigner& instance();
    TestGoogleSigner();
    ~TestGoogleSigner();

    /// The public key as a JSON Web Key Set.
    std::string jwks() const;
    /// A signed token with these claims.
    std::string sign(const nlohmann::json& claims, const std::string& keyId = "test-key", const std::string& alg = "RS256") const;
    /// Claims of a valid token for the audience, issued now (seconds since the epoch).
    static nlohmann::json claims(const std::string& subject, const std::string& email, const std::string& audience,
                                 std::int64_t nowMs, const std::optional<std::string>& nonce = std::nullopt);

private:
    void* key_;  // EVP_PKEY*
};

/// A mail sender that keeps the messages for the test to read.
class MailCatcher final : public MailSender {
public:
    void send(const MailMessage& message) override;
    std::string describe() const override { return "test catcher"; }
    /// Waits for the next message to that address and takes it.
    std::optional<MailMessage> take(const std::string& to, std::chrono::milliseconds wait = std::chrono::seconds(5));
    /// Messages received so far and not taken.
    std::size_t count() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<MailMessage> messages_;
};

/// The 6-digit code inside a mail body, or "".
std::string codeInMail(const std::string& body);

/// Waits for the next .eml file to that address in a mail folder, returns its code and deletes the file.
std::string takeCodeFromMailFolder(const std::string& folder, const std::string& to,
                                   std::chrono::milliseconds wait = std::chrono::seconds(5));

/// One HTTP answer.
struct ClientResponse {
    int status = 0;
    std::map<std::string, std::string> headers;  ///< lower-case names
    std::string body;
    nlohmann::json json() const;
};

/// An HTTP/1.1 client on one keep-alive connection to 127.0.0.1.
class TestHttpClient {
public:
    /// Connects to 127.0.0.1:port, from sourceAddress when given (any 127.x.y.z address works on Linux).
    explicit TestHttpClient(std::uint16_t port, const char* sourceAddress = nullptr);
    ~TestHttpClient();
    TestHttpClient(const TestHttpClient&) = delete;
    TestHttpClient& operator=(const TestHttpClient&) = delete;

    /// Sends a request with a JSON (or any) body and reads the answer; status 0 when the connection failed.
    ClientResponse request(const std::string& method, const std::string& path, const std::string& body = "",
                           const std::map<std::string, std::string>& headers = {});
    /// Same, with a JSON body and an optional bearer token.
    ClientResponse json(const std::string& method, const std::string& path, const nlohmann::json& body,
                        const std::string& token = "");
    /// Writes raw bytes.
    bool sendRaw(const std::string& bytes);
    /// Writes as much of the bytes as the socket takes without waiting; returns how many it took
    /// (0 when none, including when the peer is gone).
    std::size_t sendWithoutWaiting(const std::string& bytes);
    /// True when the TCP connection was made.
    bool connected() const { return fd_ >= 0; }
    /// Reads one answer; nothing on time-out or close.
    std::optional<ClientResponse> readResponse(std::chrono::milliseconds wait = std::chrono::seconds(5));
    /// Reads raw bytes until the peer closes or the time runs out.
    std::string readUntilClose(std::chrono::milliseconds wait = std::chrono::seconds(5));
    /// Reads raw bytes until they contain the text (or the time runs out); returns what was read.
    std::string readUntilContains(const std::string& text, std::chrono::milliseconds wait = std::chrono::seconds(5));
    /// True when the server closed the connection (within the wait).
    bool closedByPeer(std::chrono::milliseconds wait = std::chrono::seconds(5));

private:
    bool fill(std::chrono::steady_clock::time_point deadline);
    int fd_ = -1;
    std::string buffer_;
};

}  // namespace quorvy::server::testing
