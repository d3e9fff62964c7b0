/*
 * Delivers a MailMessage by giving it to libcurl as one SMTP upload. send() formats the whole text
 * first, sets the envelope and the connection options, then blocks in curl_easy_perform, which
 * pulls the text back through readUpload. Each call builds its own handle and upload state, so
 * calls share just the settings and the clock. A failed transfer becomes a std::runtime_error that
 * names the host.
 */
#include "server/mail/smtp_sender.h"

#include "server/core/crypto.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace quorvy::server {

namespace {

struct Upload {
    const std::string* text;
    std::size_t offset;
};

// Hands libcurl the next piece of the text. With 100 bytes to send and room for 60, successive
// calls return 60, 40 and 0; the 0 tells libcurl that the body is complete.
std::size_t readUpload(char* buffer, std::size_t size, std::size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const std::size_t room = size * count;
    const std::size_t left = upload->text->size() - upload->offset;
    const std::size_t n = left < room ? left : room;
    std::memcpy(buffer, upload->text->data() + upload->offset, n);
    upload->offset += n;
    return n;
}

// The host part of the URL only: the log must never carry the user or password.
std::string hostOf(const std::string& url)
{
    std::string rest = url;
    if (const auto scheme = rest.find("://"); scheme != std::string::npos) rest = rest.substr(scheme + 3);
    // This cut comes before the one at '/' and takes the last '@', so a password holding either
    // character is dropped whole: "u:p/w@host:25/x" becomes "host:25/x", then "host:25".
    if (const auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    if (const auto slash = rest.find('/'); slash != std::string::npos) rest = rest.substr(0, slash);
    return rest;
}

}  // namespace

SmtpMailSender::SmtpMailSender(SmtpSettings settings, const Clock& clock) : settings_(std::move(settings)), clock_(clock)
{
    // rfind with position 0 tests the prefix; the match is case-sensitive.
    if (settings_.url.rfind("smtp://", 0) != 0 && settings_.url.rfind("smtps://", 0) != 0) {
        throw std::runtime_error("the SMTP URL must start with smtp:// or smtps://");
    }
}

void SmtpMailSender::send(const MailMessage& message)
{
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw std::runtime_error("cannot start an SMTP transfer");
    const std::string text = formatMail(message, settings_.from, clock_.nowMs(), randomId(""));
    const std::string mailFrom = "<" + mailAddressOf(settings_.from) + ">";
    const std::string rcpt = "<" + message.to + ">";
    curl_slist* recipients = curl_slist_append(nullptr, rcpt.c_str());
    Upload upload{&text, 0};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, settings_.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    if (!settings_.user.empty()) curl_easy_setopt(c, CURLOPT_USERNAME, settings_.user.c_str());
    if (!settings_.password.empty()) curl_easy_setopt(c, CURLOPT_PASSWORD, settings_.password.c_str());
    // Any value but "none" and "try", a misspelt one included, demands TLS.
    const long tls = settings_.tls == "none" ? CURLUSESSL_NONE : settings_.tls == "try" ? CURLUSESSL_TRY : CURLUSESSL_ALL;
    curl_easy_setopt(c, CURLOPT_USE_SSL, tls);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // Keeps libcurl from using signals for timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, settings_.timeoutSeconds);
    const CURLcode rc = curl_easy_perform(c);
    // libcurl does not copy the recipient list, so it has to live until the transfer ends, and it
    // is freed before the throw below.
    curl_slist_free_all(recipients);
    if (rc != CURLE_OK) {
        throw std::runtime_error(std::string("SMTP delivery through ") + hostOf(settings_.url) +
                                 " failed: " + curl_easy_strerror(rc));
    }
}

std::string SmtpMailSender::describe() const
{
    return "sending mail through SMTP server " + hostOf(settings_.url);
}

}  // namespace quorvy::server
