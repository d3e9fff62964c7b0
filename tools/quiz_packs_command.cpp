// quorvy-tools quiz-packs --gk-bank DIR [--revision N] [--out FILE]: writes the question packs the
// server serves, built from the quizzes' own banks (Knowledge Quiz, Flags & Capitals, Emoji
// Puzzle), and checks them; without --out the file goes to standard output.
//   quorvy-tools quiz-packs --gk-bank games/quiz/gk-quiz/bank --out server/quiz/quiz-packs.json

#include "tools/quiz_pack_builder.h"
#include "tools/tool_registry.h"

#include "games/quiz/gk-quiz/gk_bank.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using quorvy::tools::Args;
using quorvy::tools::flagValue;
using quorvy::tools::UsageError;

int runQuizPacks(const Args& args)
{
    const std::string bankDir = flagValue(args, "--gk-bank");
    if (bankDir.empty()) throw UsageError("quiz-packs needs --gk-bank DIR (the Knowledge Quiz bank folder)");
    const std::string revisionText = flagValue(args, "--revision", "1");
    int revision = 0;
    try {
        revision = std::stoi(revisionText);
    } catch (...) {
    }
    if (revision < 1) throw UsageError("--revision expects a whole number from 1");
    std::map<std::string, std::string> texts;
    for (const auto& category : quorvy::gkquiz::bankCategories()) {
        const std::string path = bankDir + "/" + std::string(category.key) + ".json";
        std::ifstream in(path);
        if (!in) {
            std::cerr << "cannot read " << path << "\n";
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        texts[std::string(category.key)] = text.str();
    }
    const nlohmann::json file = quorvy::tools::builtInQuizPacks(texts, revision);
    const auto problems = quorvy::tools::checkQuizPackFile(file);
    for (const auto& p : problems) std::cerr << p << "\n";
    if (!problems.empty()) return 1;
    const std::string out = flagValue(args, "--out");
    if (out.empty()) {
        std::cout << file.dump(1) << "\n";
    } else {
        std::ofstream f(out);
        f << file.dump(1) << "\n";
        if (!f) {
            std::cerr << "cannot write " << out << "\n";
            return 1;
        }
        std::size_t questions = 0;
        for (const auto& p : file["packs"]) questions += p["questions"].size();
        std::cout << file["packs"].size() << " packs, " << questions << " questions written to " << out << "\n";
    }
    return 0;
}

}  // namespace

QUORVY_TOOL("quiz-packs", "write the server's quiz packs from the built-in banks (--gk-bank DIR [--out FILE])", runQuizPacks);
