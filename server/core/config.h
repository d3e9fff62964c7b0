#pragma once
// The server's settings. Every flag has an environment variable of the same
// meaning (QUORVY_ and the flag's name in capitals, "-" as "_"); a flag given
// on the command line wins over its variable. The defaults are safe for one
// person trying the server on their own machine: loopback only, data in
// ./server-data, mail written as .eml files instead of being sent.

#include "server/core/logger.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvy::server {

/// A rate limit: attempts allowed per window for one e-mail address and for one client address.
struct RateRule {
    int perAddress;
    int perClient;
};

/// Everything the server can be told at start-up.
struct Config {
    std::string host = "127.0.0.1";
    std::uint16_t port = 8787;
    std::string dataDir = "server-data";
    std::string dbPath;      ///< empty: {dataDir}/quorvy.db; or a postgresql:// URL
    std::string dbPasswordFile;
    std::string dbPassword;  ///< from QUORVY_DB_PASSWORD or the file; never a flag
    int dbPool = 0;          ///< connections to PostgreSQL; 0: workers + 4, at most 24
    std::string mailDir;     ///< empty: {dataDir}/mail
    std::string secretFile;  ///< empty: {dataDir}/server.key
    std::string publicUrl;   ///< empty: http://{host}:{port}
    std::string realtimePath = "/realtime";
    std::string quizPackFile;  ///< empty: the packs built into the server

    std::string mailFrom = "Quorvy <no-reply@quorvy.invalid>";
    std::string smtpUrl;  ///< empty: mail goes to the mail folder
    std::string smtpUser;
    std::string smtpPasswordFile;
    std::string smtpPassword;  ///< from QUORVY_SMTP_PASSWORD or the file; never a flag
    std::string smtpTls = "required";

    std::vector<std::string> googleClientIds;
    std::string googleJwksUrl = "https://www.googleapis.com/oauth2/v3/certs";
    std::string googleJwksFile;

    std::int64_t accessTokenTtlSeconds = 15 * 60;
    std::int64_t refreshTokenTtlSeconds = 30LL * 24 * 3600;
    std::int64_t guestTokenTtlSeconds = 365LL * 24 * 3600;

    std::int64_t rateWindowSeconds = 15 * 60;
    RateRule rateLogin{10, 100};  ///< failed passwords per account before sign-in slows down : attempts per client
    RateRule rateMail{5, 30};
    RateRule rateCode{10, 60};
    RateRule rateRefresh{30, 600};  ///< refreshes per session : per client
    int rateGuest = 30;
    RateRule rateIssues{10, 20};  ///< issue reports per window per account : per client address
    bool trustProxy = false;
    std::int64_t refreshGraceSeconds = 30;

    std::size_t maxConnectionsPerAddress = 64;
    std::int64_t headerTimeoutSeconds = 10;
    int hashWorkers = 0;  ///< 0: half the processor cores, at least one
    std::size_t hashQueue = 16;

    std::string passwordCost = "interactive";
    int ioThreads = 2;
    int workers = 32;
    std::size_t maxBodyBytes = 64 * 1024;
    std::size_t maxHeaderBytes = 8 * 1024;
    std::size_t maxJsonDepth = 32;
    LogLevel logLevel = LogLevel::Info;

    std::string effectiveDbPath() const;
    std::string effectiveMailDir() const;
    std::string effectiveSecretFile() const;
    std::string effectivePublicUrl() const;
};

/// The outcome of reading flags and environment.
struct ConfigResult {
    Config config;
    bool showHelp = false;
    std::string error;  ///< non-empty when a flag or variable was wrong
};

/// Looks up an environment variable.
using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

/// The process environment.
EnvLookup processEnvironment();

/// Reads the environment, then the flags (args excludes the program name).
ConfigResult parseConfig(const std::vector<std::string>& args, const EnvLookup& env);

/// The --help text: every flag, its variable, its default.
std::string configHelp();

}  // namespace quorvy::server
