/*
 * Creates the key file on first use and otherwise reads the existing one, throwing if neither
 * gives a key.
 */
#include "server/core/secret_file.h"

#include "server/core/logger.h"
#include "server/core/text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>

namespace quorvy::server {

SecretKey loadOrCreateSecretKey(const std::string& path)
{
    // O_EXCL makes the existence check and the creation one step, so an existing key is not
    // overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const SecretKey key = randomSecretKey();
        const std::string text = hexEncode(key.data(), key.size()) + "\n";
        const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
        ::close(fd);
        // A partly written file would be taken for the key at the next start, so it is removed.
        if (!ok) {
            ::unlink(path.c_str());
            throw std::runtime_error("cannot write the key file " + path);
        }
        logInfo("Made a new server key in " + path);
        return key;
    }
    if (errno != EEXIST) throw std::runtime_error("cannot create the key file " + path);
    struct stat info {};
    // Mode 0640 masked with 0077 leaves 0040, so it warns, but loading continues.
    if (::stat(path.c_str(), &info) == 0 && (info.st_mode & 0077) != 0) {
        logWarn("The key file " + path + " can be read by other users; it should be private (chmod 600)");
    }
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    const auto bytes = hexDecode(text);
    // An unreadable file leaves text empty, which decodes to zero bytes and fails here.
    if (!bytes || bytes->size() != 32) throw std::runtime_error("the key file " + path + " does not hold a 32-byte key");
    SecretKey key{};
    std::copy(bytes->begin(), bytes->end(), key.begin());
    return key;
}

}  // namespace quorvy::server
