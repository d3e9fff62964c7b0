#pragma once
// Delivery through an SMTP server with libcurl (smtp:// with STARTTLS, or smtps://).

#include "server/core/clock.h"
#include "server/mail/mail.h"

#include <string>

namespace quorvy::server {

/// SMTP settings.
struct SmtpSettings {
    std::string url;  ///< smtp://host:port or smtps://host:port
    std::string user;
    std::string password;
    std::string from;  ///< "Name <address>"
    std::string tls = "required";  ///< required, try or none (for smtp:// URLs)
    long timeoutSeconds = 30;
};

/// Sends each message as one SMTP transaction.
class SmtpMailSender final : public MailSender {
public:
    SmtpMailSender(SmtpSettings settings, const Clock& clock);
    void send(const MailMessage& message) override;
    std::string describe() const override;

private:
    SmtpSettings settings_;
    const Clock& clock_;
};

}  // namespace quorvy::server
