/*
 * Turns the three quizzes' built-in questions into one JSON document, and checks documents of that
 * shape. Each question gets an id hashed from its own text by textId, takes its fields in
 * questionJson, and is grouped by pack under a game, category and difficulty. Checking is a
 * separate step that callers run on the finished document, and it returns its findings as text.
 * The same banks and revision have to give the same document, because a stored copy is compared
 * with a fresh build.
 */
#include "tools/quiz_pack_builder.h"

#include "framework/random/random_source.h"
#include "games/quiz/emoji-puzzle/emoji_puzzle_data.h"
#include "games/quiz/flags-quiz/flags_data.h"
#include "games/quiz/gk-quiz/gk_bank.h"

#include <cstdint>
#include <set>

namespace quorvy::tools {

namespace {

// Ids stay the same when a bank is reordered: they come from the question's own text.
std::string textId(const std::string& prefix, const std::string& text)
{
    // The start value and multiplier are part of every id: changing either one renames all
    // questions.
    std::uint64_t h = 1469598103934665603ULL;
    // Reading bytes as unsigned keeps non-ASCII text from being sign-extended, which would make
    // ids depend on the platform's char.
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    static const char* digits = "0123456789abcdef";
    std::string out = prefix;
    // Takes the low 48 bits as 12 hex digits, lowest digit first: a hash ending in 3f gives an id
    // starting "f3" after the prefix.
    for (int i = 0; i < 12; ++i) out.push_back(digits[(h >> (i * 4)) & 15]);
    return out;
}

nlohmann::json questionJson(const std::string& id, const quiz::QuizQuestion& q)
{
    nlohmann::json out = {{"questionId", id}, {"prompt", q.prompt}, {"choices", q.choices}, {"answer", q.answer}};
    // Left out when empty; the checker reads a missing display as an empty string, so both forms
    // compare alike.
    if (!q.display.empty()) out["display"] = q.display;
    return out;
}

nlohmann::json pack(const std::string& gameId, const std::string& category, const std::string& difficulty, int revision,
                    nlohmann::json questions)
{
    return {{"gameId", gameId}, {"category", category}, {"difficulty", difficulty}, {"revision", revision},
            {"questions", std::move(questions)}};
}

}  // namespace

nlohmann::json builtInQuizPacks(const std::map<std::string, std::string>& gkBankTexts, int revision)
{
    nlohmann::json packs = nlohmann::json::array();
    for (const gkquiz::BankCategory& category : gkquiz::bankCategories()) {
        const auto text = gkBankTexts.find(std::string(category.key));
        // A category without bank text yields no packs and no error.
        if (text == gkBankTexts.end()) continue;
        const gkquiz::CategoryParse parsed = gkquiz::parseCategoryFile(text->second);
        for (const std::string_view difficulty : gkquiz::kBankDifficulties) {
            nlohmann::json questions = nlohmann::json::array();
            for (const quiz::QuizQuestion& q : parsed.bank.questions(difficulty)) {
                // Only the prompt feeds the id, so editing choices or the answer keeps it, while
                // rewording the prompt makes a new one.
                questions.push_back(questionJson(textId("gk-", q.prompt), q));
            }
            packs.push_back(pack("gk-quiz", std::string(category.key), std::string(difficulty), revision, std::move(questions)));
        }
    }
    // Distractors are drawn once, here, with a fixed seed, so the file is the same on every run.
    for (const flagsquiz::Region& region : flagsquiz::regions()) {
        for (const char* kind : {"flags", "capitals"}) {
            // Asks for as many questions as the region has countries.
            const int count = static_cast<int>(region.countries.size());
            nlohmann::json questions = nlohmann::json::array();
            std::set<std::string> seen;
            for (const quiz::QuizQuestion& q :
                 flagsquiz::buildRegionQuestions(region.id, {kind}, count, seededRandom(0x51a95 + questions.size()))) {
                // The choices stay out of the id, so different distractors do not change it.
                const std::string id = textId(std::string("flags-") + kind + "-", q.prompt + "|" + q.display + "|" + q.answer);
                // A question whose id is already in this pack is dropped, since the checker
                // rejects repeated ids.
                if (seen.insert(id).second) questions.push_back(questionJson(id, q));
            }
            // The kind takes the difficulty slot, which keeps a region's two packs apart under the
            // checker's key.
            packs.push_back(pack("flags-quiz", std::string(region.id), kind, revision, std::move(questions)));
        }
    }
    for (const emojipuzzle::Pack& p : emojipuzzle::packs()) {
        nlohmann::json questions = nlohmann::json::array();
        // The source is seeded afresh for each pack, so a change in one pack does not shift the
        // draws of the next.
        for (const quiz::QuizQuestion& q :
             emojipuzzle::buildQuestions(p.id, static_cast<int>(p.puzzles.size()), seededRandom(0xe30f1))) {
            questions.push_back(questionJson(textId("emoji-", q.display + "|" + q.answer), q));
        }
        packs.push_back(pack("emoji-puzzle", "puzzles", std::string(p.id), revision, std::move(questions)));
    }
    return {{"packs", packs}};
}

std::vector<std::string> checkQuizPackFile(const nlohmann::json& file)
{
    std::vector<std::string> problems;
    // The order matters: contains has to succeed before the const lookup, which must not be given
    // a missing key.
    if (!file.is_object() || !file.contains("packs") || !file["packs"].is_array()) return {"the file has no list of packs"};
    std::set<std::string> keys;
    for (const auto& p : file["packs"]) {
        const auto text = [&](const char* field) {
            return p.contains(field) && p[field].is_string() ? p[field].get<std::string>() : std::string();
        };
        // For example "gk-quiz#science#easy"; it identifies the pack and labels its problems.
        const std::string key = text("gameId") + "#" + text("category") + "#" + text("difficulty");
        if (text("gameId").empty() || text("category").empty() || text("difficulty").empty()) {
            problems.push_back("a pack without gameId, category or difficulty");
            continue;
        }
        if (!keys.insert(key).second) problems.push_back(key + ": listed twice");
        // The integer test comes before the conversion, so 1.5 or "1" is reported instead of
        // making get throw.
        if (!p.contains("revision") || !p["revision"].is_number_integer() || p["revision"].get<long long>() < 1) {
            problems.push_back(key + ": revision must be a whole number from 1");
        }
        if (!p.contains("questions") || !p["questions"].is_array() || p["questions"].empty()) {
            problems.push_back(key + ": no questions");
            continue;
        }
        // Both sets start empty for each pack, so the same id or question may appear in two
        // different packs.
        std::set<std::string> ids;
        std::set<std::string> prompts;
        for (const auto& q : p["questions"]) {
            const auto field = [&](const char* name) {
                return q.is_object() && q.contains(name) && q[name].is_string() ? q[name].get<std::string>() : std::string();
            };
            const std::string id = field("questionId");
            const std::string where = key + " " + (id.empty() ? std::string("(no id)") : id);
            // An empty id is not inserted, so several questions without ids are each reported as
            // missing.
            if (id.empty() || !ids.insert(id).second) problems.push_back(where + ": missing or repeated questionId");
            if (field("prompt").empty()) problems.push_back(where + ": empty prompt");
            if (!prompts.insert(field("prompt") + "|" + field("display") + "|" + field("answer")).second) {
                problems.push_back(where + ": the same question twice");
            }
            if (!q.contains("choices") || !q["choices"].is_array() || q["choices"].size() != 4) {
                problems.push_back(where + ": needs exactly four choices");
                continue;
            }
            // The set collapses duplicates: "4", "4", "3", "5" leaves three entries and fails the
            // size test below. An empty choice is not inserted either, so it is reported twice, as
            // empty and by the size.
            std::set<std::string> choices;
            for (const auto& c : q["choices"]) {
                if (!c.is_string() || c.get<std::string>().empty()) problems.push_back(where + ": an empty choice");
                else choices.insert(c.get<std::string>());
            }
            if (choices.size() != 4) problems.push_back(where + ": choices repeat");
            if (!choices.count(field("answer"))) problems.push_back(where + ": the answer is not among the choices");
        }
    }
    return problems;
}

}  // namespace quorvy::tools
