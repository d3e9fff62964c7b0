/*
 * Fills the quiz_packs table from a JSON pack file and answers requests with a random pick from
 * one stored pack. Seeding checks each pack's key fields, drops unfit or repeated questions and
 * stores the rest as one JSON text per row. A request looks that row up by its three key fields,
 * parses the text and shuffles it. Questions are judged only while seeding, so the serving side
 * hands them out without looking at them again. Both sides apply the same key text rule, so a
 * request is refused early if it names a pack that seeding could not have stored.
 */
#include "server/quiz/quiz_packs.h"

#include "server/auth/account_services.h"
#include "server/core/logger.h"
#include "server/http/api_error.h"
#include "server/http/router.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <set>

namespace quorvy::server {

namespace {

// Accepts 1 to 40 characters of a-z, 0-9 and '-'. Upper case is refused, not folded.
bool isKeyText(const std::string& text)
{
    if (text.empty() || text.size() > 40) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

// A missing field and one that is not a string both come back empty, so callers need only one test
// for either.
std::string textOf(const nlohmann::json& object, const char* field)
{
    const auto it = object.find(field);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A question as the server hands it out, or nothing when it is not fit to be played.
std::optional<nlohmann::json> playableQuestion(const nlohmann::json& q)
{
    if (!q.is_object()) return std::nullopt;
    const std::string id = textOf(q, "questionId");
    const std::string prompt = textOf(q, "prompt");
    const std::string answer = textOf(q, "answer");
    const auto choices = q.find("choices");
    if (id.empty() || prompt.empty() || answer.empty() || choices == q.end() || !choices->is_array()) return std::nullopt;
    // The set exposes repeated choices by its size: "4", "5", "4" gives 2 distinct against 3
    // listed, and the question is refused. The answer must equal one of the choices exactly, case
    // and spaces included.
    std::set<std::string> distinct;
    for (const auto& c : *choices) {
        if (!c.is_string() || c.get<std::string>().empty()) return std::nullopt;
        distinct.insert(c.get<std::string>());
    }
    if (distinct.size() != choices->size() || distinct.size() < 2 || !distinct.count(answer)) return std::nullopt;
    // Built field by field, so anything else the file holds in a question is not stored or sent.
    nlohmann::json out = {{"questionId", id}, {"prompt", prompt}, {"choices", *choices}, {"answer", answer}};
    if (const std::string display = textOf(q, "display"); !display.empty()) out["display"] = display;
    return out;
}

// As filled by readQuery, the texts have passed isKeyText and count lies between 1 and
// kMaxQuizPackCount.
struct PackQuery {
    std::string gameId;
    std::string category;
    std::string difficulty;
    int count = 0;
};

PackQuery readQuery(RequestContext& ctx)
{
    PackQuery q;
    const auto field = [&](const char* name, const char* label) {
        const auto value = ctx.query(name);
        if (!value || !isKeyText(*value)) {
            throw ApiError(400, "VALIDATION_ERROR", std::string("Please choose a ") + label + " for the question pack.");
        }
        return *value;
    };
    q.gameId = field("gameId", "game");
    q.category = field("category", "category");
    q.difficulty = field("difficulty", "difficulty");
    const auto count = ctx.query("count");
    const std::string text = count ? *count : "60";
    // The order matters: stoi runs only on one to six digits, so it can neither throw nor
    // overflow. A missing count means 60, while "0" or an empty value is refused.
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::stoi(text) < 1) {
        throw ApiError(400, "VALIDATION_ERROR", "Please ask for at least one question.");
    }
    // Too large a count is lowered instead of refused: 500 becomes 200.
    q.count = std::min(std::stoi(text), kMaxQuizPackCount);
    return q;
}

HttpResponse getPack(AccountServices& s, RequestContext& ctx)
{
    requireAccount(s, ctx);
    const PackQuery q = readQuery(ctx);
    std::optional<SqlRow> row;
    s.db.read([&](Connection& c) {
        row = c.queryOne("SELECT revision, questions FROM quiz_packs WHERE game_id = ? AND category = ? AND difficulty = ?",
                         {q.gameId, q.category, q.difficulty});
    });
    if (!row) throw ApiError(404, "NOT_FOUND", "There is no question pack for that choice.");
    // Parsing without exceptions yields a discarded value for broken text, which then fails the
    // array test below.
    nlohmann::json questions = nlohmann::json::parse(row->text(1), nullptr, false);
    if (!questions.is_array()) throw errors::serverError();
    // A fresh random selection on every request, so repeated fetches build up a larger pool.
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::vector<std::size_t> order(questions.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    // Shuffling indexes and cutting the list gives questions without repeats: a pack of 30 asked
    // for 60 returns all 30.
    order.resize(std::min(order.size(), static_cast<std::size_t>(q.count)));
    nlohmann::json chosen = nlohmann::json::array();
    for (const std::size_t i : order) chosen.push_back(std::move(questions[i]));
    return HttpResponse::json(200, {{"revision", row->integer(0)}, {"questions", std::move(chosen)}});
}

}  // namespace

int seedQuizPacks(Database& db, std::string_view fileText, std::int64_t nowMs)
{
    const nlohmann::json file = nlohmann::json::parse(fileText, nullptr, false);
    if (!file.is_object() || !file.contains("packs") || !file["packs"].is_array()) {
        throw DatabaseError("the quiz pack file is not a pack file (it needs a list of packs)");
    }
    int stored = 0;
    int skipped = 0;
    db.write([&](Connection& c) {
        // Reset inside the callback, so the counts stay right should it run more than once.
        stored = 0;
        skipped = 0;
        for (const auto& pack : file["packs"]) {
            if (!pack.is_object()) continue;
            const std::string gameId = textOf(pack, "gameId");
            const std::string category = textOf(pack, "category");
            const std::string difficulty = textOf(pack, "difficulty");
            const auto revision = pack.find("revision");
            const auto list = pack.find("questions");
            if (!isKeyText(gameId) || !isKeyText(category) || !isKeyText(difficulty) || revision == pack.end() ||
                !revision->is_number_integer() || list == pack.end() || !list->is_array()) {
                ++skipped;
                continue;
            }
            nlohmann::json questions = nlohmann::json::array();
            std::set<std::string> ids;
            for (const auto& q : *list) {
                auto playable = playableQuestion(q);
                // The first question with an id wins. A later one with the same id counts as
                // skipped, but an unfit question does not use up its id.
                if (playable && ids.insert((*playable)["questionId"].get<std::string>()).second) questions.push_back(*playable);
                else ++skipped;
            }
            // Key text cannot contain '#', so two different triples never join to the same key.
            const std::string key = gameId + "#" + category + "#" + difficulty;
            const auto current = c.queryOne("SELECT revision FROM quiz_packs WHERE pack_key = ?", {key});
            // With revision 3 stored, a file with 3 or lower changes nothing, and 4 replaces the
            // row. Edited questions therefore need a higher revision to take effect.
            if (current && current->integer(0) >= revision->get<std::int64_t>()) continue;
            if (current) c.execute("DELETE FROM quiz_packs WHERE pack_key = ?", {key});
            c.execute("INSERT INTO quiz_packs (pack_key, game_id, category, difficulty, revision, questions, updated_at)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {key, gameId, category, difficulty, revision->get<std::int64_t>(), questions.dump(), nowMs});
            ++stored;
        }
    });
    if (skipped > 0) logWarn("Quiz packs: " + std::to_string(skipped) + " malformed packs or questions were left out");
    return stored;
}

void addQuizPackRoutes(Router& router, AccountServices& s)
{
    // The handler keeps a reference to the services, so they must outlive the router's use of it.
    router.add("GET", "/quiz/pack", [&s](RequestContext& ctx) { return getPack(s, ctx); });
}

}  // namespace quorvy::server
