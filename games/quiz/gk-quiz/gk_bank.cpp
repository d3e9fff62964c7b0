/*
 * Turns the JSON text of category files into question lists and collects problems as readable
 * messages instead of stopping at the first fault. parseCategoryFile catches what the JSON library
 * throws and hands the parsed tree to readCategory, which walks the three difficulties and lets
 * readEntry judge one question at a time. These helpers append to one shared problem list, and an
 * entry counts as sound when reading it added nothing there. checkBankFiles builds on this to find
 * faults that show up across files. The category table supplies the expected labels and counts,
 * while buildLocalQuestions works on lists that are already loaded.
 */
#include "games/quiz/gk-quiz/gk_bank.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <exception>
#include <numeric>
#include <set>
#include <utility>

namespace quorvy::gkquiz {

namespace {

using nlohmann::json;

// A fixed set of ASCII characters, so the result does not depend on the locale and, unlike with
// std::isspace, a negative char from UTF-8 text is a valid argument.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Returns a view into the caller's characters, not a copy, so it must not outlive them. Blank
// input gives an empty view, and a size smaller than the original's means there was white space at
// an end.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The form two texts are compared in when looking for repeats: trimmed, inner runs of
// white space collapsed, ASCII letters lower-cased (so "Paris" and " paris" clash).
std::string comparable(std::string_view s) {
    std::string out;
    bool gap = false;
    for (char c : trimmed(s)) {
        if (isSpace(c)) {
            gap = true;
            continue;
        }
        // A pending gap becomes one space when the next visible character arrives. The input is
        // trimmed, so no gap can come first or be left over: " World  War " gives "world war".
        if (gap) out += ' ';
        gap = false;
        // std::tolower is undefined for most negative values, which UTF-8 bytes can be where char
        // is signed, hence the cast.
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Reads a text field and reports a missing, non-text, blank or untidy value.
bool readText(const json& entry, const char* field, const std::string& where, std::string& out,
              std::vector<std::string>& problems) {
    auto it = entry.find(field);
    if (it == entry.end() || !it->is_string()) {
        problems.push_back(where + ": " + field + " is missing or not text");
        return false;
    }
    // Stored before the blank check, so the caller can find a blank text in out although the
    // result is false.
    out = it->get<std::string>();
    if (trimmed(out).empty()) {
        problems.push_back(where + ": " + field + " is empty");
        return false;
    }
    // Untidy text still returns true, so the caller can go on using the value, but the added
    // problem makes the entry unsound.
    if (trimmed(out).size() != out.size()) problems.push_back(where + ": " + field + " has leading or trailing spaces");
    return true;
}

// Checks one bank entry; returns true when it is a sound, playable question.
bool readEntry(const json& entry, const std::string& where, QuizQuestion& q, std::vector<std::string>& problems) {
    if (!entry.is_object()) {
        problems.push_back(where + ": is not an object");
        return false;
    }
    // The list may already hold problems from earlier entries, so soundness is measured as growth
    // from this mark: with 5 problems here, one fault makes it 6 and the final comparison returns
    // false.
    const std::size_t before = problems.size();
    for (const auto& item : entry.items()) {
        const std::string& key = item.key();
        if (key != "prompt" && key != "choices" && key != "answer" && key != "display")
            problems.push_back(where + ": unknown field " + inQuotes(key));
    }
    // The result can be ignored because a failure is already in problems. The other fields are
    // still checked, so one pass can report several faults.
    readText(entry, "prompt", where, q.prompt, problems);
    if (auto it = entry.find("display"); it != entry.end()) {
        if (it->is_string())
            q.display = it->get<std::string>();
        else
            problems.push_back(where + ": display is not text");
    }

    auto choices = entry.find("choices");
    if (choices == entry.end() || !choices->is_array()) {
        problems.push_back(where + ": choices is missing or not a list");
    } else {
        if (choices->size() != kBankChoiceCount)
            problems.push_back(where + ": has " + std::to_string(choices->size()) + " choices, needs " +
                               std::to_string(kBankChoiceCount));
        std::map<std::string, std::size_t> seen;  // comparable text -> 1-based position
        for (std::size_t i = 0; i < choices->size(); ++i) {
            const json& c = (*choices)[i];
            const std::string label = where + ": choice " + std::to_string(i + 1);
            if (!c.is_string()) {
                problems.push_back(label + " is not text");
                continue;
            }
            const std::string text = c.get<std::string>();
            if (trimmed(text).empty()) {
                problems.push_back(label + " is empty");
                continue;
            }
            if (trimmed(text).size() != text.size()) problems.push_back(label + " has leading or trailing spaces");
            // emplace keeps the first position when the text is already known, so later copies are
            // all reported against the first. For A, B, a, a the third and fourth choices both
            // repeat choice 1.
            auto [at, fresh] = seen.emplace(comparable(text), i + 1);
            if (!fresh)
                problems.push_back(label + " " + inQuotes(text) + " repeats choice " + std::to_string(at->second));
            // A repeated or untidy choice is kept as written, so the answer check below can still
            // find it.
            q.choices.push_back(text);
        }
    }

    // Without a list of choices the fault is already reported, so the answer is not compared. The
    // match is exact, unlike the search for repeats: "paris" does not match "Paris".
    if (readText(entry, "answer", where, q.answer, problems) && choices != entry.end() && choices->is_array()) {
        const auto hits = std::count(q.choices.begin(), q.choices.end(), q.answer);
        if (hits == 0)
            problems.push_back(where + ": answer " + inQuotes(q.answer) + " is not among the choices");
        else if (q.choices.empty() || q.choices.front() != q.answer)
            problems.push_back(where + ": answer is not stored as the first choice");
    }
    return problems.size() == before;
}

// Fills out as far as the structure allows. A bad root, category or questions object ends the
// reading because later steps need it, whereas a wrong label, a wrong count or an extra field is
// reported and reading goes on. So out can hold questions and problems at once.
void readCategory(const json& root, CategoryParse& out) {
    auto& problems = out.problems;
    if (!root.is_object()) {
        problems.push_back("top level is not an object");
        return;
    }
    for (const auto& item : root.items()) {
        const std::string& key = item.key();
        if (key != "category" && key != "label" && key != "questions")
            problems.push_back("unknown top-level field " + inQuotes(key));
    }
    auto cat = root.find("category");
    if (cat == root.end() || !cat->is_string()) {
        problems.push_back("category is missing or not text");
        return;
    }
    out.bank.key = cat->get<std::string>();
    // The table row supplies the label and count that the rest is measured against, so an unknown
    // key ends the reading before any question is stored.
    const BankCategory* info = findBankCategory(out.bank.key);
    if (!info) {
        problems.push_back("unknown category " + inQuotes(out.bank.key));
        return;
    }
    const std::string& name = out.bank.key;
    auto label = root.find("label");
    // The label is stored inside the second condition and then compared, so the bank keeps the
    // file's own text even when it is wrong.
    if (label == root.end() || !label->is_string())
        problems.push_back(name + ": label is missing or not text");
    else if ((out.bank.label = label->get<std::string>()) != info->label)
        problems.push_back(name + ": label is " + inQuotes(out.bank.label) + ", expected " + inQuotes(info->label));

    auto lists = root.find("questions");
    if (lists == root.end() || !lists->is_object()) {
        problems.push_back(name + ": questions is missing or not an object");
        return;
    }
    // The loop over kBankDifficulties looks up known keys, so a surplus key such as "expert" would
    // go unnoticed without this pass.
    for (const auto& item : lists->items())
        if (bankDifficultyIndex(item.key()) < 0) problems.push_back(name + ": unknown difficulty " + inQuotes(item.key()));

    // Declared outside the loop over difficulties, so a prompt in "hard" also clashes with one in
    // "easy".
    std::map<std::string, std::string> prompts;  // comparable prompt -> where it was first seen
    for (std::size_t d = 0; d < kBankDifficulties.size(); ++d) {
        const std::string diff(kBankDifficulties[d]);
        auto list = lists->find(diff);
        if (list == lists->end() || !list->is_array()) {
            problems.push_back(name + ": " + diff + " list is missing or not a list");
            continue;
        }
        if (list->size() != static_cast<std::size_t>(info->perDifficulty))
            problems.push_back(name + "/" + diff + " has " + std::to_string(list->size()) + " questions, expected " +
                               std::to_string(info->perDifficulty));
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string where = name + "/" + diff + " #" + std::to_string(i + 1);
            QuizQuestion q;
            const bool sound = readEntry((*list)[i], where, q, problems);
            // Unsound entries register their prompt too. A repeat is reported after soundness was
            // decided, so the repeating question is still stored and does not lower the count.
            // This must come before the move below, which gives up q's contents.
            if (!q.prompt.empty()) {
                auto [at, fresh] = prompts.emplace(comparable(q.prompt), where);
                if (!fresh) problems.push_back(where + ": repeats the prompt of " + at->second);
            }
            if (sound) out.bank.byDifficulty[d].push_back(std::move(q));
        }
    }
}

}  // namespace

// Built on the first call and kept from then on, so the pointers findBankCategory returns stay
// valid. The checks take labels and counts from here, so a changed row needs a matching change in
// its category file.
const std::vector<BankCategory>& bankCategories() {
    static const std::vector<BankCategory> categories{
        {"science", "Science", 12},       {"geography", "Geography", 12},   {"history", "History", 12},
        {"animals", "Animals", 12},       {"space", "Space", 10},           {"sports", "Sports", 10},
        {"music", "Music", 10},           {"movies", "Movies", 10},         {"technology", "Technology", 10},
        {"food", "Food", 10},             {"literature", "Books", 10},      {"art", "Art", 10},
        {"mythology", "Myths", 10},       {"inventions", "Inventions", 10}, {"human-body", "Human Body", 10},
        {"nature", "Nature", 10},         {"vehicles", "Vehicles", 10},     {"world-culture", "Cultures", 10},
    };
    return categories;
}

const BankCategory* findBankCategory(std::string_view key) {
    for (const auto& c : bankCategories())
        if (c.key == key) return &c;
    return nullptr;
}

int bankDifficultyIndex(std::string_view difficulty) {
    for (std::size_t i = 0; i < kBankDifficulties.size(); ++i)
        if (kBankDifficulties[i] == difficulty) return static_cast<int>(i);
    return -1;
}

// The table counts per difficulty, so each row is multiplied by three: four categories of 12 give
// 144, fourteen of 10 give 420, together 564.
int bankSize() {
    const auto& c = bankCategories();
    return std::accumulate(c.begin(), c.end(), 0, [](int sum, const BankCategory& cat) {
        return sum + cat.perDifficulty * static_cast<int>(kBankDifficulties.size());
    });
}

// The reference points into this bank or to the static empty list, so a list found for a known key
// must not be used after the bank is gone.
const std::vector<QuizQuestion>& CategoryBank::questions(std::string_view difficulty) const {
    static const std::vector<QuizQuestion> none;
    const int i = bankDifficultyIndex(difficulty);
    return i < 0 ? none : byDifficulty[static_cast<std::size_t>(i)];
}

int CategoryBank::size() const {
    int n = 0;
    for (const auto& list : byDifficulty) n += static_cast<int>(list.size());
    return n;
}

CategoryParse parseCategoryFile(std::string_view jsonText) {
    CategoryParse out;
    // json::exception derives from std::exception, so its handler has to stay first. What
    // readCategory stored before a throw is kept, because out is declared outside the try.
    try {
        const json root = json::parse(jsonText.begin(), jsonText.end());
        readCategory(root, out);
    } catch (const json::exception& e) {
        out.problems.push_back(std::string("not valid JSON: ") + e.what());
    } catch (const std::exception& e) {
        out.problems.push_back(std::string("could not be read: ") + e.what());
    }
    return out;
}

// The map is sorted, so files are visited in name order and a clash between two files is reported
// at the later one, pointing back to the earlier.
std::vector<std::string> checkBankFiles(const std::map<std::string, std::string>& textsByName) {
    std::vector<std::string> problems;
    std::map<std::string, std::string> fileOf;     // category key -> file it came from
    std::map<std::string, std::string> promptsAt;  // comparable prompt -> "key/difficulty"
    int total = 0;
    for (const auto& [name, text] : textsByName) {
        CategoryParse parsed = parseCategoryFile(text);
        for (const auto& p : parsed.problems) problems.push_back(name + ".json: " + p);
        total += parsed.bank.size();
        const std::string& key = parsed.bank.key;
        // An unreadable file leaves the key empty, which is not in the table. Its fault is already
        // listed and it added 0 to the total.
        if (!findBankCategory(key)) continue;
        if (key != name) problems.push_back(name + ".json: holds category " + inQuotes(key) + " under another name");
        if (auto [at, fresh] = fileOf.emplace(key, name); !fresh)
            problems.push_back(name + ".json: category " + inQuotes(key) + " is also in " + at->second + ".json");
        for (std::size_t d = 0; d < kBankDifficulties.size(); ++d) {
            const std::string where = key + "/" + std::string(kBankDifficulties[d]);
            for (const auto& q : parsed.bank.byDifficulty[d]) {
                auto [at, fresh] = promptsAt.emplace(comparable(q.prompt), where);
                // The part before the slash is the category, so "art/easy" gives "art". Repeats
                // inside one file were already reported by readCategory.
                if (!fresh && at->second.substr(0, at->second.find('/')) != key)
                    problems.push_back(where + ": prompt " + inQuotes(q.prompt) + " is also asked in " + at->second);
            }
        }
    }
    // fileOf is keyed by the category found inside a file, so one stored under a wrong file name
    // is not also reported as missing.
    for (const auto& c : bankCategories())
        if (!fileOf.count(std::string(c.key))) problems.push_back("category " + inQuotes(c.key) + " has no file");
    if (total != bankSize())
        problems.push_back("the bank holds " + std::to_string(total) + " sound questions, expected " +
                           std::to_string(bankSize()));
    return problems;
}

std::vector<QuizQuestion> buildLocalQuestions(const std::vector<QuizQuestion>& list, int count, const Random& random) {
    std::vector<QuizQuestion> round = quiz::cycleTo(quiz::shuffled(list, random), count);
    // Shuffling after the cycling gives repeated copies of a question their own orders. The answer
    // is held as text, not as a position, so moving the choices does not disturb it.
    for (auto& q : round) q.choices = quiz::shuffled(std::move(q.choices), random);
    return round;
}

}  // namespace quorvy::gkquiz
