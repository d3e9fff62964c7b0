/*
 * Filters log lines by a process-wide level and writes the rest to standard error with a UTC time
 * stamp.
 */
#include "server/core/logger.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace quorvy::server {

namespace {

// Atomic, so logLine can drop a line without taking the mutex, which guards only the output.
std::atomic<int> gLevel{static_cast<int>(LogLevel::Info)};
std::mutex gMutex;

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

// An unknown word leaves out unchanged.
bool parseLogLevel(std::string_view text, LogLevel& out)
{
    if (text == "debug") out = LogLevel::Debug;
    else if (text == "info") out = LogLevel::Info;
    else if (text == "warn") out = LogLevel::Warn;
    else if (text == "error") out = LogLevel::Error;
    else return false;
    return true;
}

void setLogLevel(LogLevel level)
{
    gLevel = static_cast<int>(level);
}

void logLine(LogLevel level, std::string_view text)
{
    if (static_cast<int>(level) < gLevel.load()) return;
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    // Unlike gmtime, gmtime_r fills the caller's own buffer, so threads can format stamps before
    // the lock is taken.
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    std::lock_guard lock(gMutex);
    // The length is passed because a string_view need not end in a zero byte.
    std::fprintf(stderr, "%s.%03dZ %-5s %.*s\n", stamp, static_cast<int>(millis), levelName(level),
                 static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
}

}  // namespace quorvy::server
