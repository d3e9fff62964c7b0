#pragma once
// Accounts in the database: one row per account, looked up by id, normalised
// e-mail address or Google subject.

#include "server/storage/database.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace quorvy::server {

/// One account row.
struct UserRecord {
    std::string id;
    std::string email;
    bool emailVerified = false;
    std::string displayName;
    std::string avatarKey;
    std::optional<std::string> passwordHash;
    std::optional<std::string> googleSubject;
};

/// The account record the client knows: id, email, displayName, avatarKey, authProviders.
nlohmann::json accountJson(const UserRecord& user);

std::optional<UserRecord> findUserById(Connection& c, const std::string& id);
std::optional<UserRecord> findUserByEmail(Connection& c, const std::string& normalisedEmail);
std::optional<UserRecord> findUserByGoogleSubject(Connection& c, const std::string& subject);

/// Inserts a new account; throws UniqueViolation when the address or Google subject is taken.
void insertUser(Connection& c, const UserRecord& user, std::int64_t nowMs);
/// Writes name and avatar.
void updateUserProfile(Connection& c, const std::string& id, const std::string& displayName,
                       const std::string& avatarKey, std::int64_t nowMs);
/// Replaces the password hash (nothing removes the password).
void setUserPassword(Connection& c, const std::string& id, const std::optional<std::string>& hash, std::int64_t nowMs);
/// Marks the address as verified.
void markUserVerified(Connection& c, const std::string& id, std::int64_t nowMs);
/// Links a Google subject to the account.
void linkGoogleSubject(Connection& c, const std::string& id, const std::string& subject, std::int64_t nowMs);
/// Deletes the account; sessions, tokens and codes go with it.
void deleteUser(Connection& c, const std::string& id);

}  // namespace quorvy::server
