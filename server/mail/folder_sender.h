#pragma once
// Local delivery: each message becomes one .eml file in a folder (for trying
// the server on one machine, and for tests, which read the codes from it).

#include "server/core/clock.h"
#include "server/mail/mail.h"

#include <string>

namespace quorvy::server {

/// Writes each message as {folder}/{time}-{random}.eml, atomically (temporary file, then rename).
class FolderMailSender final : public MailSender {
public:
    FolderMailSender(std::string folder, std::string from, const Clock& clock);
    void send(const MailMessage& message) override;
    std::string describe() const override;

private:
    std::string folder_;
    std::string from_;
    const Clock& clock_;
};

}  // namespace quorvy::server
