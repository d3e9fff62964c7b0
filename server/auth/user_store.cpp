/*
 * Maps rows of the users table to UserRecord and back. The three lookups share one column list and
 * one reader, so they fill the same fields and differ only in their WHERE clause. The updates each
 * touch their own columns plus updated_at, and do not report whether a row matched the id.
 */
#include "server/auth/user_store.h"

namespace quorvy::server {

namespace {

// The order of the columns must match the indexes in readUser. The trailing space lets the WHERE
// literal be joined on directly.
#define QUORVY_USER_COLUMNS "SELECT id, email, email_verified, display_name, avatar_key, password_hash, google_sub FROM users "

std::optional<UserRecord> readUser(const std::optional<SqlRow>& row)
{
    if (!row) return std::nullopt;
    UserRecord u;
    u.id = row->text(0);
    u.email = row->text(1);
    u.emailVerified = row->integer(2) != 0;
    u.displayName = row->text(3);
    u.avatarKey = row->text(4);
    // An empty optional here means the account has no such sign-in method; accountJson and the
    // deletion routes depend on that.
    u.passwordHash = row->optionalText(5);
    u.googleSubject = row->optionalText(6);
    return u;
}

}  // namespace

nlohmann::json accountJson(const UserRecord& user)
{
    // The client learns which sign-in methods exist, but not the hash or the Google subject. An
    // account with both gives ["password", "google"].
    nlohmann::json providers = nlohmann::json::array();
    if (user.passwordHash) providers.push_back("password");
    if (user.googleSubject) providers.push_back("google");
    return {{"id", user.id},
            {"email", user.email},
            {"displayName", user.displayName},
            {"avatarKey", user.avatarKey},
            {"authProviders", providers}};
}

std::optional<UserRecord> findUserById(Connection& c, const std::string& id)
{
    return readUser(c.queryOne(QUORVY_USER_COLUMNS "WHERE id = ?", {id}));
}

std::optional<UserRecord> findUserByEmail(Connection& c, const std::string& normalisedEmail)
{
    return readUser(c.queryOne(QUORVY_USER_COLUMNS "WHERE email = ?", {normalisedEmail}));
}

std::optional<UserRecord> findUserByGoogleSubject(Connection& c, const std::string& subject)
{
    return readUser(c.queryOne(QUORVY_USER_COLUMNS "WHERE google_sub = ?", {subject}));
}

void insertUser(Connection& c, const UserRecord& user, std::int64_t nowMs)
{
    // The address is written as it stands in the record, so it must be normalised beforehand. Both
    // timestamps start at nowMs.
    c.execute(
        "INSERT INTO users (id, email, email_verified, display_name, avatar_key, password_hash, google_sub,"
        " created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {user.id, user.email, std::int64_t{user.emailVerified ? 1 : 0}, user.displayName, user.avatarKey,
         sqlText(user.passwordHash), sqlText(user.googleSubject), nowMs, nowMs});
}

void updateUserProfile(Connection& c, const std::string& id, const std::string& displayName,
                       const std::string& avatarKey, std::int64_t nowMs)
{
    c.execute("UPDATE users SET display_name = ?, avatar_key = ?, updated_at = ? WHERE id = ?",
              {displayName, avatarKey, nowMs, id});
}

void setUserPassword(Connection& c, const std::string& id, const std::optional<std::string>& hash, std::int64_t nowMs)
{
    c.execute("UPDATE users SET password_hash = ?, updated_at = ? WHERE id = ?", {sqlText(hash), nowMs, id});
}

void markUserVerified(Connection& c, const std::string& id, std::int64_t nowMs)
{
    c.execute("UPDATE users SET email_verified = 1, updated_at = ? WHERE id = ?", {nowMs, id});
}

void linkGoogleSubject(Connection& c, const std::string& id, const std::string& subject, std::int64_t nowMs)
{
    // Replaces any subject already linked without asking, so the caller must have decided that the
    // link is right.
    c.execute("UPDATE users SET google_sub = ?, updated_at = ? WHERE id = ?", {subject, nowMs, id});
}

void deleteUser(Connection& c, const std::string& id)
{
    c.execute("DELETE FROM users WHERE id = ?", {id});
}

}  // namespace quorvy::server
