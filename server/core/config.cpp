/*
 * Turns environment variables and command-line flags into a Config, and prints the help text. One
 * table of options drives all three jobs: each entry has a flag, its help and a setter that checks
 * the text and writes the field. parseConfig applies the environment first, then the arguments,
 * then the password files, so a later source overrides an earlier one. It stops at the first
 * error. Defaults that depend on other settings are worked out by the effective… methods when they
 * are called, so the order of flags does not matter to them.
 */
#include "server/core/config.h"

#include "server/storage/postgres_database.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quorvy::server {

namespace {

using Setter = std::function<std::string(Config&, const std::string&)>;  // returns an error or ""

// One row of the option table. The variable name is not stored but derived from flag by envName,
// so renaming a flag renames its variable too. The setter returns only the end of the error
// sentence; parseConfig puts the flag or variable name in front.
struct Option {
    const char* flag;       // without the leading "--"
    const char* valueName;  // nullptr for a switch
    const char* help;
    Setter set;
};

// Maps a flag to its variable: "smtp-tls" becomes QUORVY_SMTP_TLS.
std::string envName(const std::string& flag)
{
    std::string out = "QUORVY_";
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (const char c : flag) out.push_back(c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return out;
}

// Reads an unsigned decimal number within min and max. Signs, spaces and trailing characters are
// refused, and out is left alone on failure, so a caller's value survives bad input.
bool parseInt(const std::string& text, std::int64_t min, std::int64_t max, std::int64_t& out)
{
    // Eighteen digits give at most 999999999999999999, which fits in 64 bits, so the loop below
    // needs no overflow check.
    if (text.empty() || text.size() > 18) return false;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < min || value > max) return false;
    out = value;
    return true;
}

// Builds a setter for a whole number. The range does more than guard against odd settings: the
// apply functions cast to int, size_t or uint-sized fields without checking, so max must fit the
// field it is written to.
Setter integer(std::int64_t min, std::int64_t max, std::function<void(Config&, std::int64_t)> apply)
{
    // Captures by value, because the setter lives on in the static table after min, max and apply
    // have gone out of scope.
    return [=](Config& c, const std::string& v) -> std::string {
        std::int64_t n = 0;
        if (!parseInt(v, min, max, n)) {
            return "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        }
        apply(c, n);
        return {};
    };
}

// Builds a setter for a pair of limits, written to the member that the pointer names. Both numbers
// must be present and from 1 to 1000000, so a limit cannot be switched off with 0.
Setter rate(RateRule Config::*member)
{
    return [=](Config& c, const std::string& v) -> std::string {
        const auto colon = v.find(':');
        std::int64_t a = 0;
        std::int64_t b = 0;
        // Splits at the first colon: "10:100" gives 10 and 100, "10:" fails on the empty second
        // part, and "1:2:3" fails because "2:3" is not a number.
        if (colon == std::string::npos || !parseInt(v.substr(0, colon), 1, 1000000, a) ||
            !parseInt(v.substr(colon + 1), 1, 1000000, b)) {
            return "expects PER_ADDRESS:PER_CLIENT, two whole numbers such as 10:100";
        }
        c.*member = RateRule{static_cast<int>(a), static_cast<int>(b)};
        return {};
    };
}

// Builds a setter that takes any text, even an empty one. An empty path given as a flag, such as
// --mail-dir=, therefore undoes a value from the environment and brings the default back.
Setter text(std::string Config::*member)
{
    return [=](Config& c, const std::string& v) -> std::string {
        c.*member = v;
        return {};
    };
}

// The words are matched in lower case only, so "True" is refused. On failure out keeps its value.
bool parseBool(const std::string& v, bool& out)
{
    if (v == "1" || v == "true" || v == "yes" || v == "on") out = true;
    else if (v == "0" || v == "false" || v == "no" || v == "off") out = false;
    else return false;
    return true;
}

// Built on the first call and kept for the life of the process, so pointers to its entries stay
// valid. A new entry here is picked up by the environment pass, the flag parser and the help text;
// its order is the order in the help.
const std::vector<Option>& options()
{
    static const std::vector<Option> list = {
        {"listen", "HOST:PORT", "address to listen on (default 127.0.0.1:8787; port 0 picks a free port)",
         [](Config& c, const std::string& v) -> std::string {
             // Split at the last colon, since an IPv6 host has colons of its own: "[::1]:8787"
             // gives host "[::1]" and port 8787. A colon at position 0 means the host is missing.
             const auto colon = v.rfind(':');
             std::int64_t port = 0;
             if (colon == std::string::npos || colon == 0 || !parseInt(v.substr(colon + 1), 0, 65535, port)) {
                 return "expects HOST:PORT, such as 127.0.0.1:8787";
             }
             std::string host = v.substr(0, colon);
             // The host is stored without brackets; effectivePublicUrl puts them back when it
             // builds a URL.
             if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
             c.host = host;
             c.port = static_cast<std::uint16_t>(port);
             return {};
         }},
        {"data-dir", "DIR", "folder for the default database, mail folder and key file (default ./server-data)",
         text(&Config::dataDir)},
        {"db", "PATH|URL",
         "the SQLite database file (default {data-dir}/quorvy.db), or a PostgreSQL database as"
         " postgresql://USER@HOST:PORT/NAME for several server instances on one database",
         text(&Config::dbPath)},
        {"db-password-file", "PATH", "file holding the PostgreSQL password (or set QUORVY_DB_PASSWORD)",
         text(&Config::dbPasswordFile)},
        {"db-pool", "N", "connections each instance keeps to PostgreSQL (default: workers + 4, at most 24)",
         integer(1, 1000, [](Config& c, std::int64_t n) { c.dbPool = static_cast<int>(n); })},
        {"mail-dir", "DIR", "folder where mail is written as .eml files when no SMTP server is set (default {data-dir}/mail)",
         text(&Config::mailDir)},
        {"secret-file", "PATH", "file holding the server's 32-byte key for e-mail codes, made on first start (default {data-dir}/server.key)",
         text(&Config::secretFile)},
        {"public-url", "URL", "the public base URL of this server (default http://{listen})", text(&Config::publicUrl)},
        {"realtime-path", "PATH", "path of the realtime WebSocket channel (default /realtime)",
         [](Config& c, const std::string& v) -> std::string {
             // A query string is refused because this is a path only, and the leading slash is
             // required.
             if (v.empty() || v.front() != '/' || v.find('?') != std::string::npos) return "expects a path such as /realtime";
             c.realtimePath = v;
             return {};
         }},
        {"quiz-packs", "PATH", "a quiz pack file to seed the question packs from (default: the packs built into the server)",
         text(&Config::quizPackFile)},
        {"mail-from", "ADDRESS", "sender of the server's mail (default Quorvy <no-reply@quorvy.invalid>)", text(&Config::mailFrom)},
        {"smtp-url", "URL", "send mail through this SMTP server, e.g. smtps://mail.example.com:465 (default: none, mail goes to the mail folder)",
         text(&Config::smtpUrl)},
        {"smtp-user", "NAME", "SMTP user name", text(&Config::smtpUser)},
        {"smtp-password-file", "PATH", "file holding the SMTP password (or set QUORVY_SMTP_PASSWORD)",
         text(&Config::smtpPasswordFile)},
        {"smtp-tls", "MODE", "required, try or none: TLS for smtp:// servers (default required)",
         [](Config& c, const std::string& v) -> std::string {
             if (v != "required" && v != "try" && v != "none") return "expects required, try or none";
             c.smtpTls = v;
             return {};
         }},
        {"google-client-ids", "IDS", "comma-separated Google OAuth client ids accepted as ID-token audience (default: none, Google sign-in off)",
         [](Config& c, const std::string& v) -> std::string {
             // Cleared first, so a flag replaces the list from the environment and does not add to
             // it.
             c.googleClientIds.clear();
             std::stringstream in(v);
             std::string id;
             while (std::getline(in, id, ',')) {
                 while (!id.empty() && id.front() == ' ') id.erase(0, 1);
                 while (!id.empty() && id.back() == ' ') id.pop_back();
                 // Empty entries are dropped: "a, ,b" gives "a" and "b", and an empty value gives
                 // an empty list.
                 if (!id.empty()) c.googleClientIds.push_back(id);
             }
             return {};
         }},
        {"google-jwks-url", "URL", "where Google's signing keys are fetched (default https://www.googleapis.com/oauth2/v3/certs)",
         text(&Config::googleJwksUrl)},
        {"google-jwks-file", "PATH", "read the signing keys from this JSON key-set file instead of the URL",
         text(&Config::googleJwksFile)},
        {"access-token-ttl", "SECONDS", "lifetime of access tokens (default 900)",
         integer(30, 86400, [](Config& c, std::int64_t n) { c.accessTokenTtlSeconds = n; })},
        {"refresh-token-ttl", "SECONDS", "lifetime of refresh tokens (default 2592000, 30 days)",
         integer(300, 400LL * 86400, [](Config& c, std::int64_t n) { c.refreshTokenTtlSeconds = n; })},
        {"guest-token-ttl", "SECONDS", "lifetime of guest room tokens (default 31536000, one year)",
         integer(300, 5LL * 365 * 86400, [](Config& c, std::int64_t n) { c.guestTokenTtlSeconds = n; })},
        {"rate-window", "SECONDS", "length of a rate-limit window (default 900)",
         integer(1, 86400, [](Config& c, std::int64_t n) { c.rateWindowSeconds = n; })},
        {"rate-login", "A:C",
         "failed passwords per window on one account before its sign-ins slow down (growing delays for addresses"
         " that failed recently), and sign-in attempts per window per client address (default 10:100)",
         rate(&Config::rateLogin)},
        {"rate-mail", "A:C", "sign-ups, code resends and password-reset mails per window (default 5:30)",
         rate(&Config::rateMail)},
        {"rate-code", "A:C", "e-mail code checks (verify, reset) per window (default 10:60)", rate(&Config::rateCode)},
        {"rate-refresh", "S:C", "token refreshes per window per session and per client address (default 30:600)",
         rate(&Config::rateRefresh)},
        {"refresh-grace", "SECONDS",
         "how long a refresh token just rotated still brings back the same new pair, for two refreshes racing"
         " or an answer lost on the way (default 30; 0 turns it off)",
         integer(0, 300, [](Config& c, std::int64_t n) { c.refreshGraceSeconds = n; })},
        {"rate-guest", "N", "guest creations and resumes per window per client address (default 30)",
         integer(1, 1000000, [](Config& c, std::int64_t n) { c.rateGuest = static_cast<int>(n); })},
        {"rate-issues", "A:C", "issue reports per window per account and per client address (default 10:20)",
         rate(&Config::rateIssues)},
        {"trust-proxy", nullptr, "take the client address from X-Forwarded-For (only behind your own reverse proxy)",
         [](Config& c, const std::string& v) -> std::string {
             // A bare --trust-proxy arrives here as "true". Writing --trust-proxy=false turns off
             // a setting made in the environment.
             if (!parseBool(v, c.trustProxy)) return "expects true or false";
             return {};
         }},
        {"password-cost", "LEVEL", "Argon2id work: interactive, moderate, or min (tests only) (default interactive)",
         [](Config& c, const std::string& v) -> std::string {
             if (v != "interactive" && v != "moderate" && v != "min") return "expects interactive, moderate or min";
             c.passwordCost = v;
             return {};
         }},
        {"io-threads", "N", "threads for network I/O (default 2)",
         integer(1, 64, [](Config& c, std::int64_t n) { c.ioThreads = static_cast<int>(n); })},
        {"workers", "N", "threads for request work other than password hashing (default 32)",
         integer(1, 256, [](Config& c, std::int64_t n) { c.workers = static_cast<int>(n); })},
        {"hash-workers", "N", "threads for password hashing (sign-in, sign-up, password changes) (default: a quarter of the cores, 1 to 4)",
         integer(0, 64, [](Config& c, std::int64_t n) { c.hashWorkers = static_cast<int>(n); })},
        {"hash-queue", "N", "sign-ins waiting for a hashing thread before more are answered busy (default 16)",
         integer(1, 100000, [](Config& c, std::int64_t n) { c.hashQueue = static_cast<std::size_t>(n); })},
        {"max-connections-per-address", "N",
         "open connections allowed from one client address, IPv6 by /64 (default 64; 0 for no cap; not applied with --trust-proxy)",
         integer(0, 1000000, [](Config& c, std::int64_t n) { c.maxConnectionsPerAddress = static_cast<std::size_t>(n); })},
        {"header-timeout", "SECONDS", "time a client has to send a request's headers, and to start its next request (default 10)",
         integer(1, 300, [](Config& c, std::int64_t n) { c.headerTimeoutSeconds = n; })},
        {"max-body", "BYTES", "largest request body accepted (default 65536)",
         integer(1024, 16LL * 1024 * 1024, [](Config& c, std::int64_t n) { c.maxBodyBytes = static_cast<std::size_t>(n); })},
        {"max-header", "BYTES", "largest request header block accepted (default 8192)",
         integer(1024, 1024LL * 1024, [](Config& c, std::int64_t n) { c.maxHeaderBytes = static_cast<std::size_t>(n); })},
        {"max-json-depth", "N", "deepest JSON nesting accepted (default 32)",
         integer(2, 512, [](Config& c, std::int64_t n) { c.maxJsonDepth = static_cast<std::size_t>(n); })},
        {"log-level", "LEVEL", "debug, info, warn or error (default info)",
         [](Config& c, const std::string& v) -> std::string {
             // The level is written straight into the config by parseLogLevel, which reports
             // whether it knew the word.
             if (!parseLogLevel(v, c.logLevel)) return "expects debug, info, warn or error";
             return {};
         }},
    };
    return list;
}

// Adds a slash only where one is missing: "data" and "data/" both give "data/mail" for the name
// "mail". An empty folder gives the bare name, relative to the working directory, not "/mail" at
// the root.
std::string joinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

// An explicit value is returned as given, which may be a PostgreSQL URL; only the default is
// placed under the data folder.
std::string Config::effectiveDbPath() const
{
    return dbPath.empty() ? joinPath(dataDir, "quorvy.db") : dbPath;
}

std::string Config::effectiveMailDir() const
{
    return mailDir.empty() ? joinPath(dataDir, "mail") : mailDir;
}

std::string Config::effectiveSecretFile() const
{
    return secretFile.empty() ? joinPath(dataDir, "server.key") : secretFile;
}

std::string Config::effectivePublicUrl() const
{
    if (!publicUrl.empty()) return publicUrl;
    const bool v6 = host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// Wraps getenv as a lookup that parseConfig takes as a parameter, so another source of variables
// can stand in for the real environment.
EnvLookup processEnvironment()
{
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        // Copied into a string, because the memory getenv returns may change when the environment
        // is modified.
        return std::string(value);
    };
}

// Fills the config step by step and returns early on an error or a help request. The config may
// then be only partly filled, so callers must check error and showHelp before using it.
ConfigResult parseConfig(const std::vector<std::string>& args, const EnvLookup& env)
{
    ConfigResult result;
    Config& c = result.config;
    for (const Option& option : options()) {
        const std::string name = envName(option.flag);
        const auto value = env(name);
        // An empty variable counts as unset, unlike an empty value given to a flag, which reaches
        // the setter.
        if (!value || value->empty()) continue;
        if (std::string error = option.set(c, *value); !error.empty()) {
            result.error = name + " " + error;
            return result;
        }
    }
    // The passwords have no entry in the option table, so no flag can set them directly and
    // configHelp has to list these variables by hand.
    if (const auto password = env("QUORVY_SMTP_PASSWORD")) c.smtpPassword = *password;
    if (const auto password = env("QUORVY_DB_PASSWORD")) c.dbPassword = *password;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends the parsing at once, so later arguments are not checked. An error in the
        // environment or in an earlier argument is still reported first.
        if (arg == "--help" || arg == "-h") {
            result.showHelp = true;
            return result;
        }
        if (arg.rfind("--", 0) != 0) {
            result.error = "unexpected argument " + arg;
            return result;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> value;
        if (const auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Points into the static table, so it stays valid after the loop.
        const Option* found = nullptr;
        for (const Option& option : options()) {
            if (name == option.flag) found = &option;
        }
        if (!found) {
            result.error = "unknown flag --" + name + " (see --help)";
            return result;
        }
        // Without "=", a switch becomes "true" and takes no further argument, so in "--trust-proxy
        // false" the word "false" is then rejected as unexpected.
        if (!value) {
            if (!found->valueName) {
                value = "true";
            } else if (i + 1 < args.size()) {
                // Steps i past the value, so that the loop does not read it as a flag. The next
                // argument is taken as it is, even when it starts with dashes.
                value = args[++i];
            } else {
                result.error = "--" + name + " needs a value";
                return result;
            }
        }
        if (std::string error = found->set(c, *value); !error.empty()) {
            result.error = "--" + name + " " + error;
            return result;
        }
        // Done after the setter, with the value still at hand. Only the flag is tested, since the
        // reason below concerns the command line; a URL from QUORVY_DB does not pass through here.
        if (name == "db" && postgresUrlHasPassword(*value)) {
            // Anyone on the machine can read a process's command line.
            result.error = "--db must not carry the database password: set QUORVY_DB_PASSWORD or --db-password-file";
            return result;
        }
    }

    // Read after all flags, because the path may come from a variable or from any argument. A
    // password from the file replaces the one from QUORVY_DB_PASSWORD.
    if (!c.dbPasswordFile.empty()) {
        std::ifstream in(c.dbPasswordFile);
        // A file that was named but cannot be opened stops the start, so a wrong path shows up
        // here and not later as a failed login.
        if (!in) {
            result.error = "cannot read the database password file";
            return result;
        }
        // Only the first line is used. getline drops the newline, and the loop after it removes
        // the carriage return that a file with CRLF line ends leaves behind.
        std::getline(in, c.dbPassword);
        while (!c.dbPassword.empty() && (c.dbPassword.back() == '\r' || c.dbPassword.back() == '\n')) c.dbPassword.pop_back();
    }
    // Same steps as for the database password: the file wins over QUORVY_SMTP_PASSWORD, and spaces
    // inside or around the password are kept.
    if (!c.smtpPasswordFile.empty()) {
        std::ifstream in(c.smtpPasswordFile);
        if (!in) {
            result.error = "cannot read the SMTP password file";
            return result;
        }
        std::getline(in, c.smtpPassword);
        while (!c.smtpPassword.empty() && (c.smtpPassword.back() == '\r' || c.smtpPassword.back() == '\n')) {
            c.smtpPassword.pop_back();
        }
    }
    return result;
}

// Builds the help from the same table the parser uses, so flags and variable names cannot drift
// apart. Defaults and ranges named in the help are plain text, though, and must be edited by hand
// when a setting changes.
std::string configHelp()
{
    std::string out =
        "Usage: quorvy-server [flags]\n"
        "\n"
        "The Quorvy server: accounts, guests and (later) rooms over HTTP and WebSocket.\n"
        "Every flag can also be set by the environment variable shown under it;\n"
        "a flag on the command line wins over its variable.\n"
        "\n";
    for (const Option& option : options()) {
        std::string head = std::string("  --") + option.flag;
        // A switch has no value name, and passing its nullptr to std::string would be undefined.
        if (option.valueName) head += std::string(" ") + option.valueName;
        out += head + "\n      " + option.help + "\n      env " + envName(option.flag) + "\n";
    }
    // These entries are not in the option table: the two passwords come from the environment
    // alone, and --help is handled directly in parseConfig.
    out +=
        "  QUORVY_SMTP_PASSWORD\n"
        "      the SMTP password (environment only, so it never shows in a process list)\n"
        "  QUORVY_DB_PASSWORD\n"
        "      the PostgreSQL password (environment only, like the SMTP password)\n"
        "  --help\n"
        "      show this text\n";
    return out;
}

}  // namespace quorvy::server
