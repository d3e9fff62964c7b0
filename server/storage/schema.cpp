// The server's tables. Portable SQL only: TEXT ids, BIGINT times in
// milliseconds since the epoch, INTEGER 0/1 flags, no engine-specific types.
// Secrets never appear here in clear: tokens and client keys are SHA-256
// hashes, e-mail codes keyed MACs, passwords Argon2id hashes.

#include "server/storage/migrations.h"

namespace quorvy::server {

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. migrate() skips a step whose version is already recorded: editing the text of step 1
// changes nothing in a database that has it. A later schema change needs its own entry with a
// higher version, placed after the existing ones.
const std::vector<Migration>& serverMigrations()
{
    // Deleting a users row also removes its email_codes and auth_sessions, and through the
    // sessions their refresh and access tokens. A promoted guest stays, with promoted_user_id set
    // to NULL. The key of email_codes allows one row per user and purpose, so a new code has to
    // replace the old one. google_sub is unique but may be NULL in many rows.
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
        // Quiz question packs, seeded from the server's pack file; questions as one JSON list per pack.
        {3, R"sql(
CREATE TABLE quiz_packs (
    pack_key TEXT PRIMARY KEY,
    game_id TEXT NOT NULL,
    category TEXT NOT NULL,
    difficulty TEXT NOT NULL,
    revision BIGINT NOT NULL,
    questions TEXT NOT NULL,
    updated_at BIGINT NOT NULL
);
CREATE UNIQUE INDEX quiz_packs_choice ON quiz_packs(game_id, category, difficulty);
)sql"},
        // Rooms: members (accounts or guests), blocks, name reclaims and the results of finished
        // games. Results name their session by id only, so the match tables can come later
        // without touching these. Guest room tokens stay in guest_tokens.
        {4, R"sql(
CREATE TABLE rooms (
    id TEXT PRIMARY KEY,
    code TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    icon_key TEXT NOT NULL,
    accent_color TEXT NOT NULL,
    is_locked INTEGER NOT NULL DEFAULT 0,
    default_game_id TEXT,
    allow_guest_challenges INTEGER NOT NULL DEFAULT 1,
    admin_user_id TEXT NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    created_at BIGINT NOT NULL,
    updated_at BIGINT NOT NULL
);
CREATE INDEX rooms_admin ON rooms(admin_user_id);

CREATE TABLE room_members (
    id TEXT PRIMARY KEY,
    room_id TEXT NOT NULL REFERENCES rooms(id) ON DELETE CASCADE,
    user_id TEXT REFERENCES users(id) ON DELETE CASCADE,
    guest_id TEXT REFERENCES guests(id) ON DELETE CASCADE,
    display_name TEXT NOT NULL,
    name_key TEXT NOT NULL,
    avatar_key TEXT NOT NULL,
    role TEXT NOT NULL,
    claimed_name_key TEXT,
    joined_at BIGINT NOT NULL,
    last_seen_at BIGINT,
    UNIQUE (room_id, user_id),
    UNIQUE (room_id, guest_id)
);
CREATE INDEX room_members_user ON room_members(user_id);
CREATE INDEX room_members_guest ON room_members(guest_id);
CREATE INDEX room_members_name ON room_members(room_id, name_key);

CREATE TABLE room_blocks (
    room_id TEXT NOT NULL REFERENCES rooms(id) ON DELETE CASCADE,
    member_id TEXT NOT NULL,
    user_id TEXT,
    guest_id TEXT,
    client_key_hash TEXT,
    display_name_at_block TEXT NOT NULL,
    blocked_at BIGINT NOT NULL,
    reason TEXT,
    PRIMARY KEY (room_id, member_id)
);
CREATE INDEX room_blocks_user ON room_blocks(room_id, user_id);
CREATE INDEX room_blocks_guest ON room_blocks(room_id, guest_id);
CREATE INDEX room_blocks_client ON room_blocks(room_id, client_key_hash);

CREATE TABLE room_reclaims (
    id TEXT PRIMARY KEY,
    room_id TEXT NOT NULL REFERENCES rooms(id) ON DELETE CASCADE,
    requester_member_id TEXT NOT NULL REFERENCES room_members(id) ON DELETE CASCADE,
    target_member_id TEXT NOT NULL REFERENCES room_members(id) ON DELETE CASCADE,
    requester_display_name TEXT NOT NULL,
    target_display_name TEXT NOT NULL,
    status TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    expires_at BIGINT NOT NULL,
    resolved_at BIGINT,
    resolved_by TEXT
);
CREATE INDEX room_reclaims_room ON room_reclaims(room_id, status);

CREATE TABLE room_results (
    session_id TEXT PRIMARY KEY,
    room_id TEXT NOT NULL REFERENCES rooms(id) ON DELETE CASCADE,
    game_id TEXT NOT NULL,
    variant TEXT NOT NULL,
    played_at BIGINT NOT NULL,
    time_ms BIGINT NOT NULL
);
CREATE INDEX room_results_room ON room_results(room_id, played_at);

CREATE TABLE room_result_players (
    session_id TEXT NOT NULL REFERENCES room_results(session_id) ON DELETE CASCADE,
    seat INTEGER NOT NULL,
    member_id TEXT,
    user_id TEXT,
    guest_id TEXT,
    display_name TEXT NOT NULL,
    avatar_key TEXT NOT NULL,
    score BIGINT NOT NULL,
    outcome TEXT NOT NULL,
    is_winner INTEGER NOT NULL,
    PRIMARY KEY (session_id, seat)
);
CREATE INDEX room_result_players_user ON room_result_players(user_id);
CREATE INDEX room_result_players_guest ON room_result_players(guest_id);
)sql"},
        // Challenges and live match sessions. Id lists (accepted members, seat order) and states are
        // JSON texts; a session's state_version is compared and raised in one UPDATE per move.
        {5, R"sql(
CREATE TABLE room_challenges (
    id TEXT PRIMARY KEY,
    room_id TEXT NOT NULL REFERENCES rooms(id) ON DELETE CASCADE,
    game_id TEXT NOT NULL,
    variant TEXT NOT NULL,
    from_member_id TEXT NOT NULL,
    target_member_id TEXT,
    required_players INTEGER NOT NULL,
    accepted_member_ids TEXT NOT NULL,
    status TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    expires_at BIGINT NOT NULL,
    session_id TEXT
);
CREATE INDEX room_challenges_room ON room_challenges(room_id, status, created_at);

CREATE TABLE game_sessions (
    id TEXT PRIMARY KEY,
    room_id TEXT NOT NULL REFERENCES rooms(id) ON DELETE CASCADE,
    game_id TEXT NOT NULL,
    variant TEXT NOT NULL,
    player_order TEXT NOT NULL,
    phase TEXT NOT NULL,
    state_version BIGINT NOT NULL,
    state TEXT NOT NULL,
    current_player_id TEXT,
    challenge_id TEXT,
    rematch_of TEXT,
    rematch_session_id TEXT,
    resigned_player_id TEXT,
    created_at BIGINT NOT NULL,
    updated_at BIGINT NOT NULL
);
CREATE INDEX game_sessions_room ON game_sessions(room_id, phase, created_at);
)sql"},
    };
    return migrations;
}

}  // namespace quorvy::server
