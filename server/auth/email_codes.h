#pragma once
// One-time 6-digit codes sent by e-mail (address verification, password
// reset). A code lives 15 minutes, allows 5 wrong tries, works once, and a new
// code replaces the old one. Only a keyed MAC of it is stored.

#include "server/core/crypto.h"
#include "server/storage/database.h"

#include <string>

namespace quorvy::server {

/// What a code is for.
enum class CodePurpose { VerifyEmail, ResetPassword };

/// Lifetime of a code.
inline constexpr std::int64_t kCodeLifetimeMs = 15 * 60 * 1000;
/// Wrong tries after which a code is void.
inline constexpr int kCodeMaxAttempts = 5;

/// Makes a new code for the account (voiding any earlier one for the same purpose) and returns it.
std::string issueEmailCode(Connection& c, const SecretKey& key, const std::string& userId, CodePurpose purpose,
                           std::int64_t nowMs);

/// The outcome of checking a code.
enum class CodeCheck { Accepted, Wrong, TooManyTries, Expired, Missing };

/// Checks a code; an accepted code is used up, the fifth wrong try voids it.
CodeCheck consumeEmailCode(Connection& c, const SecretKey& key, const std::string& userId, CodePurpose purpose,
                           const std::string& code, std::int64_t nowMs);

/// Deletes expired codes; returns how many.
std::int64_t sweepExpiredCodes(Connection& c, std::int64_t nowMs);

}  // namespace quorvy::server
