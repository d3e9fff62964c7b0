#pragma once
// The server's own secret key (for the MACs of e-mail codes), kept in a file
// readable only by the server's user and made on the first start.

#include "server/core/crypto.h"

#include <string>

namespace quorvy::server {

/// Reads the key from the file (64 hex digits), creating the file with a random key when missing.
/// Throws when the file exists but does not hold a key.
SecretKey loadOrCreateSecretKey(const std::string& path);

}  // namespace quorvy::server
