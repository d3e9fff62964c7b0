/*
 * Stores each message as a private file that appears under its .eml name only once it is written
 * in full. The constructor prepares the folder, and send formats the text, fills a temporary file
 * and renames it. A failed step throws, which lets the caller try again.
 */
#include "server/mail/folder_sender.h"

#include "server/core/crypto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace quorvy::server {

// Keeps a reference to the clock, which must outlive the sender. A folder that already exists is
// not an error.
FolderMailSender::FolderMailSender(std::string folder, std::string from, const Clock& clock)
    : folder_(std::move(folder)), from_(std::move(from)), clock_(clock)
{
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) throw std::runtime_error("cannot create the mail folder " + folder_);
    ::chmod(folder_.c_str(), 0700);
}

void FolderMailSender::send(const MailMessage& message)
{
    const std::int64_t now = clock_.nowMs();
    const std::string id = randomId("");
    const std::string text = formatMail(message, from_, now, id);
    const std::string base = folder_ + "/" + std::to_string(now) + "-" + id;
    const std::string temp = base + ".tmp";
    // O_EXCL refuses an existing file instead of overwriting it, and a repeated send takes a fresh
    // id and so a new name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create a mail file");
    std::size_t written = 0;
    while (written < text.size()) {
        // A write may take only part of the text: if 1000 of 1500 bytes go out, the next round
        // writes 500 from offset 1000.
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(temp.c_str());
            throw std::runtime_error("cannot write a mail file");
        }
        written += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    // Both names lie in the same folder, so the rename stays on one file system and is atomic.
    if (std::rename(temp.c_str(), (base + ".eml").c_str()) != 0) {
        ::unlink(temp.c_str());
        throw std::runtime_error("cannot store a mail file");
    }
}

std::string FolderMailSender::describe() const
{
    return "writing mail as .eml files to " + folder_;
}

}  // namespace quorvy::server
