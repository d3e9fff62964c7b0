/*
 * Issues short-lived numeric codes and checks them against a table that holds one row per user and
 * purpose. issueEmailCode stores a MAC and hands the plain code to its caller; consumeEmailCode
 * rebuilds the MAC from the submitted code and compares it with the stored one. A match, an expiry
 * or the last wrong try removes the row, so a later check reports Missing.
 */
#include "server/auth/email_codes.h"

namespace quorvy::server {

namespace {

// The result is both the purpose column's value and part of the MAC input, so changing a string
// strands the codes already stored. A new enum value would fall into "reset" unless it gets its
// own case.
const char* purposeName(CodePurpose purpose)
{
    return purpose == CodePurpose::VerifyEmail ? "verify" : "reset";
}

// The MAC binds the code to its account and purpose, so a stolen table row is useless elsewhere.
std::string macInput(const std::string& userId, CodePurpose purpose, const std::string& code)
{
    return std::string(purposeName(purpose)) + ":" + userId + ":" + code;
}

}  // namespace

std::string issueEmailCode(Connection& c, const SecretKey& key, const std::string& userId, CodePurpose purpose,
                           std::int64_t nowMs)
{
    const std::string code = randomSixDigitCode();
    // Deleting first keeps one row per user and purpose, and the new row starts again at 0
    // attempts.
    c.execute("DELETE FROM email_codes WHERE user_id = ? AND purpose = ?", {userId, purposeName(purpose)});
    c.execute("INSERT INTO email_codes (user_id, purpose, code_mac, expires_at, attempts) VALUES (?, ?, ?, ?, 0)",
              {userId, purposeName(purpose), keyedMacHex(key, macInput(userId, purpose, code)), nowMs + kCodeLifetimeMs});
    return code;
}

CodeCheck consumeEmailCode(Connection& c, const SecretKey& key, const std::string& userId, CodePurpose purpose,
                           const std::string& code, std::int64_t nowMs)
{
    const auto row = c.queryOne("SELECT code_mac, expires_at, attempts FROM email_codes WHERE user_id = ? AND purpose = ?",
                                {userId, purposeName(purpose)});
    if (!row) return CodeCheck::Missing;
    if (row->integer(1) <= nowMs) {
        c.execute("DELETE FROM email_codes WHERE user_id = ? AND purpose = ?", {userId, purposeName(purpose)});
        return CodeCheck::Expired;
    }
    if (row->integer(2) >= kCodeMaxAttempts) return CodeCheck::TooManyTries;
    if (verifyKeyedMac(key, macInput(userId, purpose, code), row->text(0))) {
        c.execute("DELETE FROM email_codes WHERE user_id = ? AND purpose = ?", {userId, purposeName(purpose)});
        return CodeCheck::Accepted;
    }
    // With a limit of 5, four wrong tries store 1 to 4; the fifth computes 5, deletes the row and
    // returns TooManyTries.
    const std::int64_t attempts = row->integer(2) + 1;
    if (attempts >= kCodeMaxAttempts) {
        c.execute("DELETE FROM email_codes WHERE user_id = ? AND purpose = ?", {userId, purposeName(purpose)});
        return CodeCheck::TooManyTries;
    }
    c.execute("UPDATE email_codes SET attempts = ? WHERE user_id = ? AND purpose = ?",
              {attempts, userId, purposeName(purpose)});
    return CodeCheck::Wrong;
}

std::int64_t sweepExpiredCodes(Connection& c, std::int64_t nowMs)
{
    return c.execute("DELETE FROM email_codes WHERE expires_at <= ?", {nowMs});
}

}  // namespace quorvy::server
