#pragma once
// The server's diagnostic log: one line per event on standard error.
// Callers pass fixed context texts and non-secret details only: never a
// password, token, code, key or mail body.

#include <string>
#include <string_view>

namespace quorvy::server {

/// Severity of a log line.
enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

/// Parses "debug", "info", "warn" or "error"; false when the text is none of them.
bool parseLogLevel(std::string_view text, LogLevel& out);

/// Sets the lowest level that is written (Info by default).
void setLogLevel(LogLevel level);

/// Writes one line with a time stamp and the level; thread-safe.
void logLine(LogLevel level, std::string_view text);

inline void logDebug(std::string_view text) { logLine(LogLevel::Debug, text); }
inline void logInfo(std::string_view text) { logLine(LogLevel::Info, text); }
inline void logWarn(std::string_view text) { logLine(LogLevel::Warn, text); }
inline void logError(std::string_view text) { logLine(LogLevel::Error, text); }

}  // namespace quorvy::server
