#pragma once
// Quiz question packs for signed-in players: one pack per game, category and difficulty.
// The packs are seeded into the database at start-up from the pack file built into the server
// (server/quiz/quiz-packs.json, or an operator's own file); a pack is replaced only by a file
// with a newer revision, so every instance on a shared database serves the same revision.

#include "server/storage/database.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvy::server {

class Router;
struct AccountServices;

/// The pack file compiled into the server.
std::string_view builtInQuizPackFile();

/// Reads a pack file and stores every pack that is new or has a newer revision; returns how many were
/// stored. Malformed questions are left out (and logged); a file that is not a pack file throws.
int seedQuizPacks(Database& db, std::string_view fileText, std::int64_t nowMs);

/// Largest number of questions one request gets.
inline constexpr int kMaxQuizPackCount = 200;

/// GET /quiz/pack?gameId=&category=&difficulty=&count= (account token).
void addQuizPackRoutes(Router& router, AccountServices& accounts);

}  // namespace quorvy::server
