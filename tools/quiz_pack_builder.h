#pragma once
// The question packs the server hands out, built from the quizzes' own banks: every Knowledge
// Quiz question by category and difficulty, a flag and a capital question for every country of
// each Flags & Capitals region, and every Emoji Puzzle by pack. The file it writes is checked in
// beside the server, which seeds its packs from it; a test keeps the two in step.

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace quorvy::tools {

/// The pack file: {"packs": [{gameId, category, difficulty, revision, questions: [...]}, ...]}.
/// gkBankTexts maps each Knowledge Quiz category key to its bank file's text.
nlohmann::json builtInQuizPacks(const std::map<std::string, std::string>& gkBankTexts, int revision);

/// Every problem of a pack file (an empty list means the server can serve it).
std::vector<std::string> checkQuizPackFile(const nlohmann::json& file);

}  // namespace quorvy::tools
