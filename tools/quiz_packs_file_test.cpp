// The pack file the server seeds from: sound, and in step with the quizzes' banks.

#include "tools/quiz_pack_builder.h"

#include "games/quiz/gk-quiz/gk_bank.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string readFile(const std::string& path)
{
    // A file that cannot be opened reads as empty text; for the pack file json::parse then throws,
    // which fails the test.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(QuizPacksFile, IsSoundAndMatchesTheBuiltInBanks)
{
    const nlohmann::json stored = nlohmann::json::parse(readFile(QUORVY_QUIZ_PACKS_FILE));
    EXPECT_EQ(quorvy::tools::checkQuizPackFile(stored), std::vector<std::string>{});
    std::map<std::string, std::string> texts;
    for (const auto& c : quorvy::gkquiz::bankCategories()) {
        texts[std::string(c.key)] = readFile(std::string(QUORVY_GK_BANK_DIR) + "/" + std::string(c.key) + ".json");
    }
    // The first pack's revision is used for the whole rebuild, so every stored pack has to carry
    // that same number for the comparison to hold.
    const int revision = stored["packs"].at(0)["revision"];
    const nlohmann::json built = quorvy::tools::builtInQuizPacks(texts, revision);
    // 18 categories x 3 difficulties, 4 regions x 2 kinds, 3 emoji packs.
    EXPECT_EQ(built["packs"].size(), 18u * 3 + 4 * 2 + 3);
    // Compares the whole documents: the order of packs, questions and choices counts, but the
    // order of keys inside an object does not.
    EXPECT_TRUE(stored == built) << "server/quiz/quiz-packs.json is out of date: run quorvy-tools quiz-packs "
                                    "--gk-bank games/quiz/gk-quiz/bank --out server/quiz/quiz-packs.json";
}

TEST(QuizPacksFile, TheCheckerFindsBrokenPacks)
{
    // Passes every rule, so the accepted file further down shows that the checker does not simply
    // refuse everything.
    const nlohmann::json good = {{"questionId", "a"}, {"prompt", "2 + 2?"}, {"choices", {"4", "3", "5", "6"}}, {"answer", "4"}};
    struct Case {
        const char* what;
        nlohmann::json question;
    };
    // Each question breaks one rule and keeps the others. In "repeated choice", for instance,
    // there are four choices and the answer is among them, so only the repeat can be reported.
    for (const Case& c : {Case{"answer missing", {{"questionId", "a"}, {"prompt", "p"}, {"choices", {"1", "2", "3", "5"}}, {"answer", "4"}}},
                          Case{"three choices", {{"questionId", "a"}, {"prompt", "p"}, {"choices", {"4", "2", "3"}}, {"answer", "4"}}},
                          Case{"repeated choice", {{"questionId", "a"}, {"prompt", "p"}, {"choices", {"4", "4", "3", "5"}}, {"answer", "4"}}},
                          Case{"empty prompt", {{"questionId", "a"}, {"prompt", ""}, {"choices", {"4", "2", "3", "5"}}, {"answer", "4"}}},
                          Case{"no id", {{"prompt", "p"}, {"choices", {"4", "2", "3", "5"}}, {"answer", "4"}}}}) {
        // The wrapper around the question is valid, so any problem found comes from the question
        // itself.
        const nlohmann::json file = {{"packs", {{{"gameId", "gk-quiz"}, {"category", "science"}, {"difficulty", "easy"},
                                                 {"revision", 1}, {"questions", {c.question}}}}}};
        EXPECT_FALSE(quorvy::tools::checkQuizPackFile(file).empty()) << c.what;
    }
    const nlohmann::json ok = {{"packs", {{{"gameId", "gk-quiz"}, {"category", "science"}, {"difficulty", "easy"},
                                            {"revision", 1}, {"questions", {good}}}}}};
    EXPECT_TRUE(quorvy::tools::checkQuizPackFile(ok).empty());
    // Both copies are sound on their own; only the repeated key "gk-quiz#science#easy" is a
    // problem, as question ids are compared within one pack.
    nlohmann::json twice = ok;
    twice["packs"].push_back(ok["packs"][0]);
    EXPECT_FALSE(quorvy::tools::checkQuizPackFile(twice).empty());
}

}  // namespace
