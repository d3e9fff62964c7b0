/*
 * Verifies Google ID tokens locally against Google's public RSA keys. The keys come from a key
 * set, either a fixed one read from text or a file, or one fetched from a URL and renewed on a
 * background thread. The verifier splits and decodes the token, asks the key set for the key named
 * in its header, checks the signature and only then reads the claims. A separate step, claimOnce,
 * remembers tokens already used and must follow a successful verify. The URL key set guards its
 * state with one mutex and fetches without holding it.
 */
#include "server/auth/google_id_token.h"

#include "server/core/crypto.h"
#include "server/core/logger.h"
#include "server/core/text.h"
#include "server/http/json_body.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quorvy::server {

namespace {

constexpr std::size_t kMaxTokenLength = 16 * 1024;
constexpr std::size_t kMaxKeySetBytes = 256 * 1024;
// Allows for clocks that differ by up to a minute. The expiry and issue-time checks and the memory
// of used tokens all rely on this same value.
constexpr std::int64_t kClockLeewayMs = 60 * 1000;

// libcurl may call this many times for one answer, so the limit applies to the running total.
// Returning less than it was handed makes libcurl abort the transfer, and the fetch then counts as
// failed.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* body = static_cast<std::string*>(user);
    if (body->size() + size * count > kMaxKeySetBytes) return 0;  // refuse oversized answers
    body->append(data, size * count);
    return size * count;
}

// Receives one header line per call and stores max-age for the caller; without such a header the
// caller's default stays. It must return the full size even for lines it ignores, or libcurl
// aborts the transfer.
std::size_t readHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    std::string line(data, size * count);
    const std::string lower = toLowerAscii(line);
    if (lower.rfind("cache-control:", 0) == 0) {
        if (const auto at = lower.find("max-age="); at != std::string::npos) {
            long long seconds = 0;
            for (std::size_t i = at + 8; i < lower.size() && lower[i] >= '0' && lower[i] <= '9'; ++i) {
                seconds = seconds * 10 + (lower[i] - '0');
                // Stops reading digits once past a week, so a very long number cannot overflow.
                // The exact value no longer matters, as fetchInBackground caps it at a day.
                if (seconds > 7 * 86400) break;
            }
            *static_cast<long long*>(user) = seconds;
        }
    }
    return size * count;
}

std::optional<std::int64_t> numberClaim(const nlohmann::json& claims, const char* key)
{
    const auto it = claims.find(key);
    if (it == claims.end() || !it->is_number()) return std::nullopt;
    const double value = it->get<double>();
    // The bound keeps the later conversion to milliseconds within 64 bits: 1e13 times 1000 is
    // 1e16. Fractions are cut off, so 1700000000.9 becomes 1700000000.
    if (value < 0 || value > 1e13) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

}  // namespace

// Collects the usable RS256 signing keys by key id. Entries that do not fit are skipped one by
// one, so an unfamiliar key does not spoil the set; unreadable text gives an empty map. If two
// entries share an id, the later one wins.
std::map<std::string, std::shared_ptr<RsaPublicKey>> parseJwks(const std::string& text)
{
    std::map<std::string, std::shared_ptr<RsaPublicKey>> keys;
    const auto parsed = parseJsonLimited(text, 8);
    if (!parsed || !parsed->is_object()) return keys;
    const auto it = parsed->find("keys");
    if (it == parsed->end() || !it->is_array()) return keys;
    for (const auto& jwk : *it) {
        if (!jwk.is_object() || textField(jwk, "kty") != "RSA") continue;
        const auto alg = optionalTextField(jwk, "alg");
        const auto use = optionalTextField(jwk, "use");
        // Both fields are optional in a key: a missing one is accepted, a different value rules
        // the key out.
        if ((alg && *alg != "RS256") || (use && *use != "sig")) continue;
        const std::string kid = textField(jwk, "kid");
        if (kid.empty()) continue;
        if (auto key = RsaPublicKey::fromJwk(textField(jwk, "n"), textField(jwk, "e"))) keys[kid] = std::move(key);
    }
    return keys;
}

StaticKeySet::StaticKeySet(const std::string& jwksText) : keys_(parseJwks(jwksText))
{
}

std::shared_ptr<StaticKeySet> StaticKeySet::fromFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the Google key-set file " + path);
    std::stringstream text;
    text << in.rdbuf();
    auto set = std::make_shared<StaticKeySet>(text.str());
    // Fails at loading, with the path in the message, instead of later refusing every token with
    // an unknown key id.
    if (set->keys_.empty()) throw std::runtime_error("the Google key-set file holds no usable RS256 key: " + path);
    return set;
}

std::shared_ptr<RsaPublicKey> StaticKeySet::find(const std::string& keyId)
{
    const auto it = keys_.find(keyId);
    return it == keys_.end() ? nullptr : it->second;
}

namespace {

// Fetches the key set with libcurl: short time-outs, capped size, HTTPS (or HTTP for local set-ups).
std::optional<std::string> fetchWithCurl(const std::string& url, long long& maxAge)
{
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return std::nullopt;
    std::string body;
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &maxAge);
    // Keeps libcurl from using signals for its time-outs, which is needed because this runs on a
    // background thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 3L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 5L);
    const CURLcode rc = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // An error page is a successful transfer for libcurl, so the status is checked as well;
    // otherwise its text would be parsed as keys.
    if (rc != CURLE_OK || status != 200) {
        logWarn(std::string("Google key set could not be fetched: ") + curl_easy_strerror(rc) + ", status " +
                std::to_string(status));
        return std::nullopt;
    }
    return body;
}

// Minimum time between the starts of two fetches, whether the last one worked or not. Without it,
// tokens with made-up key ids could trigger a request each.
constexpr std::int64_t kRefetchGapMs = 60 * 1000;

}  // namespace

// Nothing is fetched here; the first call to find starts that. An empty fetcher means
// fetchWithCurl.
UrlKeySet::UrlKeySet(std::string url, const Clock& clock, Fetcher fetcher, std::chrono::milliseconds waitForUnknown)
    : url_(std::move(url)), clock_(clock), fetcher_(fetcher ? std::move(fetcher) : Fetcher(fetchWithCurl)),
      waitForUnknown_(waitForUnknown)
{
}

UrlKeySet::~UrlKeySet()
{
    // The thread is taken out under the lock but joined outside it, because fetchInBackground
    // needs the same mutex to finish. Joining while holding it would deadlock.
    std::thread running;
    {
        std::lock_guard lock(mutex_);
        running = std::move(thread_);
    }
    if (running.joinable()) running.join();
}

// Serves known keys from memory, even from a stale set, so a slow or failing key server does not
// hold up those sign-ins. Only an unknown key id makes the caller wait, for at most
// waitForUnknown_.
std::shared_ptr<RsaPublicKey> UrlKeySet::find(const std::string& keyId)
{
    std::unique_lock lock(mutex_);
    const std::int64_t now = clock_.nowMs();
    const bool mayFetch = !fetching_ && (!everFetched_ || now - lastFetchMs_ >= kRefetchGapMs);
    auto it = keys_.find(keyId);
    if (it != keys_.end()) {
        // Known: answer at once; renew a stale set behind the scenes.
        if (now >= freshUntilMs_ && mayFetch) startFetchLocked(now);
        return it->second;
    }
    // Unknown (Google rotates keys): fetch, and wait a little for the fetch in flight.
    if (mayFetch) startFetchLocked(now);
    if (fetching_) {
        // Waiting releases the mutex, which lets the fetch store its keys. That may replace the
        // whole map, so the iterator from before is invalid and the key is looked up again.
        fetched_.wait_for(lock, waitForUnknown_, [&] { return !fetching_; });
        it = keys_.find(keyId);
    }
    return it == keys_.end() ? nullptr : it->second;
}

// Must be called with the mutex held and no fetch running. The flags are set before the thread
// starts, so other callers of find see the fetch and do not start a second one.
void UrlKeySet::startFetchLocked(std::int64_t now)
{
    fetching_ = true;
    everFetched_ = true;
    lastFetchMs_ = now;
    // Joining with the mutex held cannot deadlock here: the old thread cleared fetching_ under the
    // lock and no longer needs it. Assigning over a thread that is still joinable would end the
    // program.
    if (thread_.joinable()) thread_.join();  // the last fetch has finished (fetching_ was false)
    thread_ = std::thread([this] { fetchInBackground(); });
}

void UrlKeySet::fetchInBackground()
{
    // Lifetime in seconds, used when the answer names none.
    long long maxAge = 3600;
    std::optional<std::string> body;
    try {
        body = fetcher_(url_, maxAge);
    } catch (const std::exception& e) {
        logWarn(std::string("Google key set could not be fetched: ") + e.what());
    }
    auto keys = body ? parseJwks(*body) : decltype(parseJwks("")){};
    if (body && keys.empty()) logWarn("Google key set held no usable key");
    {
        std::lock_guard lock(mutex_);
        // A failed or empty fetch keeps the old keys and their old expiry, so known keys go on
        // working and a later find tries again after the gap.
        if (!keys.empty()) {
            keys_ = std::move(keys);
            // Limits the lifetime to between a minute and a day: a max-age of 0 counts as 60 s,
            // one of 604800 as 86400 s.
            freshUntilMs_ = clock_.nowMs() + std::clamp<long long>(maxAge, 60, 86400) * 1000;
        }
        // Cleared after failures too; otherwise find would never start another fetch.
        fetching_ = false;
    }
    fetched_.notify_all();
}

GoogleIdTokenVerifier::GoogleIdTokenVerifier(std::vector<std::string> audiences, std::shared_ptr<KeySet> keys,
                                             const Clock& clock)
    : audiences_(std::move(audiences)), keys_(std::move(keys)), clock_(clock)
{
}

// Returns the identity or, on each refusal, nothing and a short reason in failure. It may block
// for a moment while the key set looks for an unknown key.
std::optional<GoogleIdentity> GoogleIdTokenVerifier::verify(const std::string& idToken,
                                                            const std::optional<std::string>& expectedNonce,
                                                            std::string& failure) const
{
    if (!enabled()) {
        failure = "not configured";
        return std::nullopt;
    }
    if (idToken.empty() || idToken.size() > kMaxTokenLength) {
        failure = "bad length";
        return std::nullopt;
    }
    const auto dot1 = idToken.find('.');
    const auto dot2 = dot1 == std::string::npos ? std::string::npos : idToken.find('.', dot1 + 1);
    // Exactly two dots are required: "a.b" and "a.b.c.d" are both refused.
    if (dot2 == std::string::npos || idToken.find('.', dot2 + 1) != std::string::npos) {
        failure = "not a JWT";
        return std::nullopt;
    }
    const auto headerText = base64UrlDecode(std::string_view(idToken).substr(0, dot1));
    const auto payloadText = base64UrlDecode(std::string_view(idToken).substr(dot1 + 1, dot2 - dot1 - 1));
    const auto signature = base64UrlDecode(std::string_view(idToken).substr(dot2 + 1));
    if (!headerText || !payloadText || !signature) {
        failure = "bad encoding";
        return std::nullopt;
    }
    const auto header = parseJsonLimited(*headerText, 4);
    // The algorithm is fixed here and not taken from the token, so one that names "none" or an
    // HMAC algorithm is refused before a key is looked up.
    if (!header || !header->is_object() || textField(*header, "alg") != "RS256") {
        failure = "not RS256";
        return std::nullopt;
    }
    const auto key = keys_->find(textField(*header, "kid"));
    if (!key) {
        failure = "unknown key id";
        return std::nullopt;
    }
    // The signature covers the encoded header and payload with the dot between them, exactly as
    // received, so the original text is checked and not the decoded parts.
    if (!key->verifySha256(std::string_view(idToken).substr(0, dot2), *signature)) {
        failure = "bad signature";
        return std::nullopt;
    }
    const auto claims = parseJsonLimited(*payloadText, 8);
    if (!claims || !claims->is_object()) {
        failure = "bad claims";
        return std::nullopt;
    }
    const std::string issuer = textField(*claims, "iss");
    if (issuer != "accounts.google.com" && issuer != "https://accounts.google.com") {
        failure = "wrong issuer";
        return std::nullopt;
    }
    bool audienceOk = false;
    if (const auto aud = claims->find("aud"); aud != claims->end()) {
        // The audience may be a single string or a list; one match with our own ids is enough.
        const auto ours = [&](const nlohmann::json& v) {
            return v.is_string() && std::find(audiences_.begin(), audiences_.end(), v.get<std::string>()) != audiences_.end();
        };
        if (aud->is_array()) audienceOk = std::any_of(aud->begin(), aud->end(), ours);
        else audienceOk = ours(*aud);
    }
    if (!audienceOk) {
        failure = "wrong audience";
        return std::nullopt;
    }
    const std::int64_t now = clock_.nowMs();
    const auto exp = numberClaim(*claims, "exp");
    // With exp at 1000 s, the token is accepted until just before 1060 s on our clock.
    if (!exp || *exp * 1000 + kClockLeewayMs <= now) {
        failure = "expired";
        return std::nullopt;
    }
    const auto iat = numberClaim(*claims, "iat");
    if (!iat || *iat * 1000 - kClockLeewayMs > now) {
        failure = "issued in the future";
        return std::nullopt;
    }
    // Compared only when the caller expects a nonce; without one the claim is just passed on in
    // the identity.
    if (expectedNonce && textField(*claims, "nonce") != *expectedNonce) {
        failure = "nonce mismatch";
        return std::nullopt;
    }
    GoogleIdentity id;
    id.subject = textField(*claims, "sub");
    id.email = textField(*claims, "email");
    id.name = textField(*claims, "name");
    id.issuedAtMs = *iat * 1000;
    id.expiresAtMs = *exp * 1000;
    id.nonce = textField(*claims, "nonce");
    if (const auto v = claims->find("email_verified"); v != claims->end()) {
        // Accepts the claim as a boolean or as the text "true"; any other form counts as not
        // verified.
        id.emailVerified = (v->is_boolean() && v->get<bool>()) || (v->is_string() && v->get<std::string>() == "true");
    }
    if (id.subject.empty() || id.subject.size() > 255) {
        failure = "no subject";
        return std::nullopt;
    }
    return id;
}

// Returns true the first time an identity is presented and false on a repeat. The check and the
// insert happen under one lock, so of two simultaneous requests with the same token only one
// succeeds.
bool GoogleIdTokenVerifier::claimOnce(const GoogleIdentity& identity) const
{
    constexpr std::size_t kMaxRemembered = 100'000;
    const std::int64_t now = clock_.nowMs();
    // The line break separates the two parts, so "ab" with "c" and "a" with "bc" give different
    // keys.
    const std::string key = sha256Hex(identity.subject + '\n' + identity.nonce);
    std::lock_guard lock(usedMutex_);
    // Forget the tokens that have expired (they fail the expiry check anyway), then the oldest when full.
    while (!usedByExpiry_.empty() &&
           (usedByExpiry_.begin()->first + kClockLeewayMs <= now || used_.size() >= kMaxRemembered)) {
        used_.erase(usedByExpiry_.begin()->second);
        usedByExpiry_.erase(usedByExpiry_.begin());
    }
    // The two containers must stay in step: used_ answers whether a key was seen, usedByExpiry_
    // gives the order for forgetting. A repeat returns before the second insert, so neither gains
    // an entry.
    if (!used_.emplace(key, identity.expiresAtMs).second) return false;
    usedByExpiry_.emplace(identity.expiresAtMs, key);
    return true;
}

}  // namespace quorvy::server
