// The server's tables. Portable SQL only: TEXT ids, BIGINT times in
// milliseconds since the epoch, INTEGER 0/1 flags, no engine-specific types.
// Secrets never appear here in clear: tokens and client keys are SHA-256
// hashes, e-mail codes keyed MACs, passwords Argon2id hashes.

#include "server/storage/migrations.h"

namespace quorvy::server {

const std::vector<Migration>& serverMigrations()
{
    static const std::vector<Migration> migrations = {
        {1, R"sql(
CREATE TABLE users (
    id TEXT PRIMARY KEY,
    email TEXT NOT NULL UNIQUE,
    email_verified INTEGER NOT NULL DEFAULT 0,
    display_name TEXT NOT NULL,
    avatar_key TEXT NOT NULL,
    password_hash TEXT,
    google_sub TEXT UNIQUE,
    created_at BIGINT NOT NULL,
    updated_at BIGINT NOT NULL
);

CREATE TABLE auth_sessions (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    created_at BIGINT NOT NULL,
    last_used_at BIGINT NOT NULL,
    revoked_at BIGINT
);
CREATE INDEX auth_sessions_user ON auth_sessions(user_id);

CREATE TABLE refresh_tokens (
    token_hash TEXT PRIMARY KEY,
    session_id TEXT NOT NULL REFERENCES auth_sessions(id) ON DELETE CASCADE,
    expires_at BIGINT NOT NULL,
    used_at BIGINT
);
CREATE INDEX refresh_tokens_session ON refresh_tokens(session_id);

CREATE TABLE access_tokens (
    token_hash TEXT PRIMARY KEY,
    session_id TEXT NOT NULL REFERENCES auth_sessions(id) ON DELETE CASCADE,
    expires_at BIGINT NOT NULL
);
CREATE INDEX access_tokens_session ON access_tokens(session_id);

CREATE TABLE email_codes (
    user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    purpose TEXT NOT NULL,
    code_mac TEXT NOT NULL,
    expires_at BIGINT NOT NULL,
    attempts INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (user_id, purpose)
);

CREATE TABLE guests (
    id TEXT PRIMARY KEY,
    client_key_hash TEXT NOT NULL UNIQUE,
    display_name TEXT NOT NULL,
    avatar_key TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    last_seen_at BIGINT NOT NULL,
    promoted_user_id TEXT REFERENCES users(id) ON DELETE SET NULL,
    promoted_at BIGINT
);

CREATE TABLE guest_tokens (
    token_hash TEXT PRIMARY KEY,
    guest_id TEXT NOT NULL REFERENCES guests(id) ON DELETE CASCADE,
    room_id TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    expires_at BIGINT NOT NULL
);
CREATE INDEX guest_tokens_guest ON guest_tokens(guest_id);
)sql"},
        // A session keeps only its latest refresh token (and the one just rotated, for reuse
        // detection and the grace period) instead of a row for every token it ever had.
        {2, R"sql(
ALTER TABLE auth_sessions ADD COLUMN refresh_hash TEXT;
ALTER TABLE auth_sessions ADD COLUMN refresh_expires_at BIGINT;
ALTER TABLE auth_sessions ADD COLUMN previous_hash TEXT;
ALTER TABLE auth_sessions ADD COLUMN rotated_at BIGINT;
ALTER TABLE auth_sessions ADD COLUMN grace_box TEXT;
UPDATE auth_sessions SET
    refresh_hash = (SELECT r.token_hash FROM refresh_tokens r
                    WHERE r.session_id = auth_sessions.id AND r.used_at IS NULL
                    ORDER BY r.expires_at DESC LIMIT 1),
    refresh_expires_at = (SELECT MAX(r.expires_at) FROM refresh_tokens r
                          WHERE r.session_id = auth_sessions.id AND r.used_at IS NULL);
CREATE UNIQUE INDEX auth_sessions_refresh ON auth_sessions(refresh_hash);
DROP TABLE refresh_tokens;
)sql"},
        // Issue reports. An account's reports go with the account when it is deleted; reports sent
        // without an account have no owner and are never listed to anyone.
        {3, R"sql(
CREATE TABLE issue_reports (
    id TEXT PRIMARY KEY,
    user_id TEXT REFERENCES users(id) ON DELETE CASCADE,
    category TEXT NOT NULL,
    title TEXT NOT NULL,
    description TEXT NOT NULL,
    game_id TEXT,
    session_id TEXT,
    room_id TEXT,
    client_context TEXT NOT NULL,
    status TEXT NOT NULL DEFAULT 'new',
    created_at BIGINT NOT NULL,
    updated_at BIGINT NOT NULL
);
CREATE INDEX issue_reports_user ON issue_reports(user_id, created_at);
)sql"},
    };
    return migrations;
}

}  // namespace quorvy::server
