#pragma once
// Outgoing mail: a message record, its RFC 5322 form, and the sender
// interface (a folder of .eml files, or SMTP).

#include <cstdint>
#include <string>

namespace quorvy::server {

/// One plain-text message.
struct MailMessage {
    std::string to;  ///< a validated address (no white space, no line breaks)
    std::string subject;
    std::string body;
};

/// The message as an .eml / SMTP DATA text with CRLF line ends.
std::string formatMail(const MailMessage& message, const std::string& from, std::int64_t nowMs,
                       const std::string& messageId);

/// The bare address inside "Name <address>" (or the text itself).
std::string mailAddressOf(const std::string& fromHeader);

/// Delivers messages; throws on failure (the outbox retries).
class MailSender {
public:
    virtual ~MailSender() = default;
    /// Delivers one message.
    virtual void send(const MailMessage& message) = 0;
    /// Where the mail goes, for the start-up line.
    virtual std::string describe() const = 0;
};

}  // namespace quorvy::server
