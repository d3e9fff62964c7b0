/*
 * Gives the server tests their fixtures: a scratch folder, a token signer, ways to pick up sent
 * mail, and a socket client. In the client, request() turns its arguments into bytes, sendRaw()
 * writes them and readResponse() parses the answer. The readers share buffer_: they append what
 * the socket delivers and take from its front, so bytes beyond one answer wait for the next read.
 * Waits are bounded by a deadline, and running out of time shows as an empty result or false, not
 * as an exception. Mail handed to MailCatcher may come from another thread, so its list is touched
 * only under the mutex.
 */
#include "server/tests/test_support.h"

#include "server/core/text.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quorvy::server::testing {

TempDir::TempDir()
{
    // mkdtemp overwrites the six X characters in place, so this has to be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/quorvy-server-test-XXXXXX";
    if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor; the
    // folder is then simply left behind.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

const TestGoogleSigner& TestGoogleSigner::instance()
{
    // A function-local static is built on the first call, and C++ makes that first call safe from
    // several threads at once.
    static const TestGoogleSigner signer;
    return signer;
}

TestGoogleSigner::TestGoogleSigner() : key_(EVP_RSA_gen(2048))
{
    // When this throws, the destructor does not run, which is fine because a null key leaves
    // nothing to free.
    if (!key_) throw std::runtime_error("RSA key generation failed");
}

TestGoogleSigner::~TestGoogleSigner()
{
    EVP_PKEY_free(static_cast<EVP_PKEY*>(key_));
}

std::string TestGoogleSigner::jwks() const
{
    const auto part = [&](const char* name) {
        // Starting from null makes OpenSSL allocate the number, so it has to be freed below. The
        // bytes are big-endian without leading zeros, as a JSON Web Key wants them: an exponent of
        // 65537 becomes the three bytes 01 00 01.
        BIGNUM* bn = nullptr;
        EVP_PKEY_get_bn_param(static_cast<EVP_PKEY*>(key_), name, &bn);
        std::string bytes(static_cast<std::size_t>(BN_num_bytes(bn)), '\0');
        BN_bn2bin(bn, reinterpret_cast<unsigned char*>(bytes.data()));
        BN_free(bn);
        return base64UrlEncode(bytes);
    };
    // The kid here equals sign()'s default keyId. A token signed with another keyId names a key
    // this set does not contain.
    const nlohmann::json set = {
        {"keys",
         {{{"kty", "RSA"}, {"alg", "RS256"}, {"use", "sig"}, {"kid", "test-key"}, {"n", part(OSSL_PKEY_PARAM_RSA_N)},
           {"e", part(OSSL_PKEY_PARAM_RSA_E)}}}}};
    return set.dump();
}

std::string TestGoogleSigner::sign(const nlohmann::json& claims, const std::string& keyId, const std::string& alg) const
{
    // alg and keyId only change the header text. The signature below is RSA with SHA-256 by the
    // same key whatever they say, so a test can build a token whose header disagrees with its
    // signature.
    const nlohmann::json header = {{"alg", alg}, {"kid", keyId}, {"typ", "JWT"}};
    const std::string input = base64UrlEncode(header.dump()) + "." + base64UrlEncode(claims.dump());
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::size_t length = 0;
    EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, static_cast<EVP_PKEY*>(key_));
    // With a null output the call only reports the largest signature size, 256 bytes for a
    // 2048-bit key. The second call signs and stores the real length, to which the string is then
    // cut.
    EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(input.data()), input.size());
    std::string signature(length, '\0');
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length,
                   reinterpret_cast<const unsigned char*>(input.data()), input.size());
    EVP_MD_CTX_free(ctx);
    signature.resize(length);
    return input + "." + base64UrlEncode(signature);
}

nlohmann::json TestGoogleSigner::claims(const std::string& subject, const std::string& email, const std::string& audience,
                                        std::int64_t nowMs, const std::optional<std::string>& nonce)
{
    // Token times are whole seconds, so nowMs 5999 gives iat 5 and exp 3605, one hour later. The
    // result is plain JSON, so a test can alter any claim before signing it.
    nlohmann::json c = {{"iss", "https://accounts.google.com"},
                        {"aud", audience},
                        {"azp", audience},
                        {"sub", subject},
                        {"email", email},
                        {"email_verified", true},
                        {"name", "Goo Gler"},
                        {"iat", nowMs / 1000},
                        {"exp", nowMs / 1000 + 3600}};
    if (nonce) c["nonce"] = *nonce;
    return c;
}

void MailCatcher::send(const MailMessage& message)
{
    {
        // The inner block releases the mutex before notifying, so a woken take() does not at once
        // block on it again.
        std::lock_guard lock(mutex_);
        messages_.push_back(message);
    }
    arrived_.notify_all();
}

std::optional<MailMessage> MailCatcher::take(const std::string& to, std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex_);
    std::optional<MailMessage> found;
    // The predicate runs under the lock, first before any waiting, so mail that is already there
    // is returned at once. It also removes the message, so two callers never get the same one;
    // mail to other addresses stays in the list.
    arrived_.wait_for(lock, wait, [&] {
        const auto it = std::find_if(messages_.begin(), messages_.end(), [&](const MailMessage& m) { return m.to == to; });
        if (it == messages_.end()) return false;
        found = *it;
        messages_.erase(it);
        return true;
    });
    return found;
}

std::size_t MailCatcher::count() const
{
    std::lock_guard lock(mutex_);
    return messages_.size();
}

std::string codeInMail(const std::string& body)
{
    // The word boundaries demand exactly six digits: "123456." matches, while "1234567" does not.
    static const std::regex code("\\b([0-9]{6})\\b");
    std::smatch m;
    if (std::regex_search(body, m, code)) return m[1];
    return {};
}

std::string takeCodeFromMailFolder(const std::string& folder, const std::string& to, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // The folder is scanned before the clock is checked, so even a zero wait looks once.
    do {
        std::error_code ec;
        // With the error code, a folder that does not exist yet yields no entries instead of
        // throwing, and the scan is repeated until the deadline.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            if (entry.path().extension() != ".eml") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            if (text.str().find("\r\nTo: " + to + "\r\n") == std::string::npos) continue;
            // The text is already in memory, so the file can go now; otherwise the next call would
            // find the same mail again.
            std::filesystem::remove(entry.path(), ec);
            // Searching from the blank line on keeps six-digit numbers in the headers from being
            // taken for the code.
            return codeInMail(text.str().substr(text.str().find("\r\n\r\n")));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}

nlohmann::json ClientResponse::json() const
{
    // Without exceptions, a body that is not JSON gives a discarded value, which the test can
    // check with is_discarded().
    return nlohmann::json::parse(body, nullptr, false);
}

TestHttpClient::TestHttpClient(std::uint16_t port, const char* sourceAddress)
{
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (sourceAddress) {
        sockaddr_in source{};
        source.sin_family = AF_INET;
        ::inet_pton(AF_INET, sourceAddress, &source.sin_addr);
        // Binding must come before connect to fix the source address. The port stays zero, so the
        // kernel picks a free one.
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

TestHttpClient::~TestHttpClient()
{
    if (fd_ >= 0) ::close(fd_);
}

bool TestHttpClient::sendRaw(const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished peer
        // into an error return instead of a SIGPIPE that would end the test program.
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::size_t TestHttpClient::sendWithoutWaiting(const std::string& bytes)
{
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

// Does at most one poll and one recv. The deadline is a point in time, not a duration, so a caller
// that loops spends one shared budget. Time-out, close and error all return false.
bool TestHttpClient::fill(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[16384];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
}

std::optional<ClientResponse> TestHttpClient::readResponse(std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::size_t end;
    for (;;) {
        end = buffer_.find("\r\n\r\n");
        if (end != std::string::npos) {
            // Skip interim answers (100 Continue).
            if (buffer_.rfind("HTTP/1.1 100", 0) == 0) {
                buffer_.erase(0, end + 4);
                continue;
            }
            break;
        }
        if (!fill(deadline)) return std::nullopt;
    }
    ClientResponse r;
    std::istringstream head(buffer_.substr(0, end));
    std::string line;
    std::getline(head, line);
    if (line.size() < 12) return std::nullopt;
    // In "HTTP/1.1 200 OK" nine characters come before the code, so positions 9 to 11 hold "200";
    // the length check above guarantees they exist.
    r.status = std::atoi(line.substr(9, 3).c_str());
    while (std::getline(head, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = toLowerAscii(line.substr(0, colon));
        std::string value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        // A repeated header keeps its last value.
        r.headers[name] = value;
    }
    buffer_.erase(0, end + 4);
    const std::size_t length = r.headers.count("content-length") ? std::stoul(r.headers["content-length"]) : 0;
    // Part or all of the body may have arrived together with the head, so only the missing bytes
    // are awaited.
    while (buffer_.size() < length) {
        if (!fill(deadline)) return std::nullopt;
    }
    r.body = buffer_.substr(0, length);
    buffer_.erase(0, length);
    return r;
}

ClientResponse TestHttpClient::request(const std::string& method, const std::string& path, const std::string& body,
                                       const std::map<std::string, std::string>& headers)
{
    std::string text = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: application/json\r\n";
    for (const auto& [name, value] : headers) text += name + ": " + value + "\r\n";
    if (!body.empty()) text += "Content-Type: application/json\r\n";
    text += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    if (!sendRaw(text)) return {};
    return readResponse().value_or(ClientResponse{});
}

ClientResponse TestHttpClient::json(const std::string& method, const std::string& path, const nlohmann::json& body,
                                    const std::string& token)
{
    std::map<std::string, std::string> headers;
    if (!token.empty()) headers["Authorization"] = "Bearer " + token;
    return request(method, path, body.is_null() ? "" : body.dump(), headers);
}

std::string TestHttpClient::readUntilClose(std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (fill(deadline)) {
    }
    std::string out;
    out.swap(buffer_);
    return out;
}

std::string TestHttpClient::readUntilContains(const std::string& text, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (buffer_.find(text) == std::string::npos && fill(deadline)) {
    }
    std::string out;
    out.swap(buffer_);
    return out;
}

// Reads by itself because fill() cannot tell a close from a time-out. A connection reset counts as
// closed too, and data arriving before the close is kept in buffer_.
bool TestHttpClient::closedByPeer(std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return true;
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace quorvy::server::testing
