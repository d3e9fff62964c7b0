/*
 * Tests the bank code on two kinds of input: the real category files read from disk, and made-up
 * ones from soundCategory that keep the bank's rules. The fault tests start from a sound file or
 * set of files, spoil it in one way and look for an expected piece of text among the reported
 * problems. Their case tables hold the spoiling step as a function and run through one loop, with
 * the case name shown on failure. The last tests turn to keepPlayableQuestions, which is held to
 * looser rules than the bank's own entries.
 */
#include "games/quiz/gk-quiz/gk_bank.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace quorvy::gkquiz;
using nlohmann::json;
using ::testing::HasSubstr;

namespace {

// Puts each problem on its own line, both for failure messages and for substring searches. An
// empty list gives an empty string, so a search for an expected message then fails.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "  " + l + "\n";
    return out;
}

// The bank folder as it is in the source tree.
std::map<std::string, std::string> readBankFolder() {
    std::map<std::string, std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(GK_QUIZ_BANK_DIR)) {
        if (!entry.is_regular_file()) continue;
        // Binary mode passes the bytes on as stored, without translating line endings.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        // Any extra file in the folder is a problem too, so everything is handed to the checker.
        const std::string name = entry.path().extension() == ".json" ? entry.path().stem().string()
                                                                       : entry.path().filename().string();
        // A file science.json is stored as "science", the name its category key has to equal,
        // while notes.txt keeps its extension and so matches no category.
        texts[name] = buffer.str();
    }
    return texts;
}

// A sound category file with made-up questions; `tag` keeps prompts apart between categories.
json soundCategory(const BankCategory& category) {
    json lists = json::object();
    for (auto difficulty : kBankDifficulties) {
        json list = json::array();
        for (int i = 0; i < category.perDifficulty; ++i) {
            // The category and difficulty in the id keep prompts apart within a file and across
            // files. The number counts from 0 but problem messages count from 1, so "science hard
            // 3" would be reported as science/hard #4.
            const std::string id = std::string(category.key) + " " + std::string(difficulty) + " " + std::to_string(i);
            // A braced list made up of pairs that start with a string becomes a JSON object, while
            // the four plain strings for the choices become an array. The right choice stands
            // first and equals the answer, as readEntry demands.
            list.push_back({{"prompt", "Question " + id + "?"},
                            {"choices", {"Right " + id, "Wrong a", "Wrong b", "Wrong c"}},
                            {"answer", "Right " + id}});
        }
        lists[std::string(difficulty)] = list;
    }
    return {{"category", category.key}, {"label", category.label}, {"questions", lists}};
}

// Science has 12 questions per difficulty, and the counts 11, 13 and 36 in the tests below rest on
// that.
json soundScience() { return soundCategory(*findBankCategory("science")); }

}  // namespace

TEST(GkBankTable, EighteenCategoriesMakeFiveHundredSixtyFour) {
    // ASSERT ends the test on a wrong size, before front() could be called on an empty table.
    ASSERT_EQ(bankCategories().size(), 18u);
    EXPECT_EQ(bankSize(), 564);
    EXPECT_EQ(bankCategories().front().key, "science");
    // Key and label differ here by more than capitals, so this row shows that the lookup goes by
    // key.
    EXPECT_EQ(findBankCategory("literature")->label, "Books");
    EXPECT_EQ(findBankCategory("world-culture")->perDifficulty, 10);
    EXPECT_EQ(findBankCategory("nonsense"), nullptr);
    EXPECT_EQ(bankDifficultyIndex("hard"), 2);
    EXPECT_EQ(bankDifficultyIndex("expert"), -1);
}

TEST(GkBankFiles, TheBuiltInBankIsCompleteAndSound) {
    const auto texts = readBankFolder();
    const auto problems = checkBankFiles(texts);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << joined(problems);

    // Counts again directly from the parsed files and against a written-out total, so the result
    // does not rest on checkBankFiles alone.
    int total = 0;
    for (const auto& category : bankCategories()) {
        auto it = texts.find(std::string(category.key));
        // The iterator is dereferenced next, so a missing file has to end the test here.
        ASSERT_NE(it, texts.end()) << category.key;
        const CategoryParse parsed = parseCategoryFile(it->second);
        EXPECT_EQ(parsed.bank.label, category.label);
        for (auto difficulty : kBankDifficulties)
            EXPECT_EQ(parsed.bank.questions(difficulty).size(), static_cast<std::size_t>(category.perDifficulty))
                << category.key << "/" << difficulty;
        total += parsed.bank.size();
    }
    EXPECT_EQ(total, 564);
}

TEST(GkBankFiles, KeepsTheGivenRowsInStoredOrder) {
    const auto texts = readBankFolder();
    struct Row {
        std::string category, difficulty, prompt;
        std::vector<std::string> choices;
    };
    // The first choice of a row is the right answer. Parsing keeps the stored order and shuffles
    // nothing, so the complete list of choices can be compared position by position.
    const std::vector<Row> rows{
        {"science", "easy", "How many legs does an insect have?", {"6", "4", "8", "10"}},
        {"science", "medium", "What is the boiling point of water in Celsius?", {"100°", "50°", "200°", "0°"}},
        {"geography", "hard", "What is the deepest place in the ocean?",
         {"Mariana Trench", "Bermuda Triangle", "Java Trench", "Red Sea"}},
        {"history", "hard", "In which year did World War II end?", {"1945", "1939", "1918", "1950"}},
        {"food", "hard", "What is the fifth basic taste after sweet, sour, salty and bitter?",
         {"Umami", "Spicy", "Metallic", "Astringent"}},
        {"mythology", "hard", "What is Ragnarok in Norse mythology?",
         {"The end of the world", "A festival", "A weapon", "A realm"}},
    };
    for (const auto& row : rows) {
        // The list below is a reference into parsed, so the result needs a name that lives through
        // the whole pass. Calling questions on a temporary would leave the reference dangling.
        const CategoryParse parsed = parseCategoryFile(texts.at(row.category));
        const auto& list = parsed.bank.questions(row.difficulty);
        auto it = std::find_if(list.begin(), list.end(), [&](const QuizQuestion& q) { return q.prompt == row.prompt; });
        ASSERT_NE(it, list.end()) << row.prompt;
        EXPECT_EQ(it->choices, row.choices);
        EXPECT_EQ(it->answer, row.choices.front());
    }
}

TEST(GkBankParse, ReadsASoundFileCompletely) {
    json file = soundScience();
    // The made-up entries have no display, so one is added to cover the optional field. Index 3 is
    // the fourth hard question, the one read back below.
    file["questions"]["hard"][3]["display"] = "🧪";
    const CategoryParse parsed = parseCategoryFile(file.dump());
    ASSERT_TRUE(parsed.ok()) << joined(parsed.problems);
    EXPECT_EQ(parsed.bank.key, "science");
    // Three difficulties of 12 questions each.
    EXPECT_EQ(parsed.bank.size(), 36);
    const QuizQuestion& q = parsed.bank.questions("hard")[3];
    EXPECT_EQ(q.prompt, "Question science hard 3?");
    EXPECT_EQ(q.display, "🧪");
    EXPECT_EQ(q.choices, (std::vector<std::string>{"Right science hard 3", "Wrong a", "Wrong b", "Wrong c"}));
    EXPECT_EQ(q.answer, "Right science hard 3");
    EXPECT_TRUE(parsed.bank.questions("expert").empty());
}

TEST(GkBankParse, CatchesEveryKindOfFault) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* expected;
    };
    // Returns a reference into the file, so a change made through it spoils the file itself. The
    // written return type matters: without it the lambda would return a copy and the edits would
    // be lost.
    auto first = [](json& f) -> json& { return f["questions"]["easy"][0]; };
    // "WRONG A" and "Wrong   a" both repeat "Wrong a" at position 2, whereas an answer differing
    // just by case is not among the choices, because that match is exact. Indexes in the edits
    // count from 0 and messages from 1, so changing the prompt at index 5 is reported as #6.
    const std::vector<Case> cases{
        {"three choices", [&](json& f) { first(f)["choices"].erase(3); }, "has 3 choices, needs 4"},
        {"five choices", [&](json& f) { first(f)["choices"].push_back("Wrong d"); }, "has 5 choices, needs 4"},
        {"choices differ only by case", [&](json& f) { first(f)["choices"][3] = "WRONG A"; }, "repeats choice 2"},
        {"choices differ only by spacing", [&](json& f) { first(f)["choices"][2] = "Wrong   a"; }, "repeats choice 2"},
        {"answer not among the choices", [&](json& f) { first(f)["answer"] = "Elsewhere"; }, "is not among the choices"},
        {"answer differs by case", [&](json& f) { first(f)["answer"] = "right science easy 0"; },
         "is not among the choices"},
        {"answer not stored first", [&](json& f) { std::swap(first(f)["choices"][0], first(f)["choices"][1]); },
         "not stored as the first choice"},
        {"blank prompt", [&](json& f) { first(f)["prompt"] = "   "; }, "prompt is empty"},
        {"untidy prompt", [&](json& f) { first(f)["prompt"] = " Why? "; }, "leading or trailing spaces"},
        {"empty choice", [&](json& f) { first(f)["choices"][2] = ""; }, "choice 3 is empty"},
        {"choice not text", [&](json& f) { first(f)["choices"][1] = 4; }, "choice 2 is not text"},
        {"missing answer", [&](json& f) { first(f).erase("answer"); }, "answer is missing"},
        {"misspelt field", [&](json& f) { first(f)["promt"] = "x"; }, "unknown field \"promt\""},
        {"entry not an object", [&](json& f) { first(f) = "What?"; }, "easy #1: is not an object"},
        {"repeated prompt in one list",
         [&](json& f) { f["questions"]["easy"][5]["prompt"] = first(f)["prompt"]; },
         "science/easy #6: repeats the prompt of science/easy #1"},
        {"repeated prompt across difficulties",
         [&](json& f) { f["questions"]["hard"][0]["prompt"] = "question SCIENCE easy 0?"; },
         "science/hard #1: repeats the prompt of science/easy #1"},
        {"too few questions", [&](json& f) { f["questions"]["medium"].erase(0); }, "medium has 11 questions, expected 12"},
        {"too many questions",
         [&](json& f) {
             // A copy with a new prompt, so the thirteenth entry is sound and the count is the one
             // thing wrong. With the old prompt the file would also contain a repeat.
             json extra = f["questions"]["hard"][0];
             extra["prompt"] = "One more?";
             f["questions"]["hard"].push_back(extra);
         },
         "hard has 13 questions, expected 12"},
        {"missing difficulty", [&](json& f) { f["questions"].erase("hard"); }, "hard list is missing"},
        {"unknown difficulty", [&](json& f) { f["questions"]["expert"] = json::array(); }, "unknown difficulty"},
        {"unknown category", [&](json& f) { f["category"] = "cooking"; }, "unknown category \"cooking\""},
        {"wrong label", [&](json& f) { f["label"] = "Sciences"; }, "expected \"Science\""},
        {"questions not an object", [&](json& f) { f["questions"] = json::array(); }, "questions is missing"},
    };
    // A fresh file per case keeps the damage of one case out of the next. Turning it back into
    // text sends the case through the JSON parser as well as the checks.
    for (const auto& c : cases) {
        json file = soundScience();
        c.spoil(file);
        const CategoryParse parsed = parseCategoryFile(file.dump());
        EXPECT_FALSE(parsed.ok()) << c.name;
        // Searching for a part of the text lets most cases leave out the place prefix, such as
        // "science/easy #1".
        EXPECT_THAT(joined(parsed.problems), HasSubstr(c.expected)) << c.name;
    }
}

TEST(GkBankParse, GarbageGivesProblemsNotCrashes) {
    // The text ends with the closing brace of the root object, so the prefixes cut below, 97
    // characters apart, all lack it and are incomplete JSON.
    const std::string sound = soundScience().dump(2);
    // The inputs fail at different stages: some are not JSON, some such as [] and null are valid
    // JSON without being an object, and some are objects with wrong fields. The \xff byte is not
    // valid UTF-8, and the long run of brackets tries very deep nesting.
    std::vector<std::string> inputs{"", "not json", "[]", "null", "{", "{\"category\": 5}", "\"science\"",
                                    "{\"category\": \"science\", \"questions\": {\"easy\": 7}}",
                                    std::string("{\"category\": \"sci\xff\"}"), std::string(200000, '[')};
    // Every proper prefix of a sound file is broken.
    for (std::size_t cut = 0; cut + 1 < sound.size(); cut += 97) inputs.push_back(sound.substr(0, cut));
    for (const auto& text : inputs) {
        const CategoryParse parsed = parseCategoryFile(text);
        // Shows just the start of the text, since one input is 200000 characters long.
        EXPECT_FALSE(parsed.ok()) << text.substr(0, 60);
    }
}

TEST(GkBankCheck, FindsFaultsThatSpanFiles) {
    std::map<std::string, std::string> sound;
    for (const auto& c : bankCategories()) sound[std::string(c.key)] = soundCategory(c).dump();
    // The untouched set has to pass first, or an expected message below could come from a fault
    // that was there before the spoiling.
    ASSERT_TRUE(checkBankFiles(sound).empty()) << joined(checkBankFiles(sound));

    struct Case {
        const char* name;
        std::function<void(std::map<std::string, std::string>&)> spoil;
        const char* expected;
    };
    // One change can cause several problems: erasing "art" also takes 30 questions off the total.
    // The substring search allows for such extra lines.
    const std::vector<Case> cases{
        {"missing category", [](auto& files) { files.erase("art"); }, "category \"art\" has no file"},
        {"file under another name",
         [](auto& files) {
             // The text still names "art" inside, so the file is reported for its name while the
             // category does not count as missing.
             files["painting"] = files["art"];
             files.erase("art");
         },
         "painting.json: holds category \"art\" under another name"},
        {"stray file", [](auto& files) { files["notes.txt"] = "hello"; }, "notes.txt.json: not valid JSON"},
        {"same prompt in two categories",
         [](auto& files) {
             // The name art sorts before science, so art/easy is recorded first and the clash is
             // reported at science/medium. The expected text stops just before the place it points
             // back to.
             json art = json::parse(files["art"]);
             art["questions"]["easy"][0]["prompt"] = "Question science medium 4?";
             files["art"] = art.dump();
         },
         "prompt \"Question science medium 4?\" is also asked in"},
        {"a broken file lowers the total",
         [](auto& files) {
             // The new answer matches none of the choices, so readEntry rejects this one entry and
             // the total falls from 564 to 563.
             json food = json::parse(files["food"]);
             food["questions"]["easy"][0]["answer"] = "Nothing";
             files["food"] = food.dump();
         },
         "holds 563 sound questions, expected 564"},
    };
    for (const auto& c : cases) {
        // Works on a copy, so the sound set stays intact for the next case.
        auto files = sound;
        c.spoil(files);
        EXPECT_THAT(joined(checkBankFiles(files)), HasSubstr(c.expected)) << c.name;
    }
}

TEST(GkOutsideQuestions, KeepsOnlyPlayableOnes) {
    struct Case {
        const char* name;
        QuizQuestion in;
        bool kept;
        std::vector<std::string> choicesAfter;
    };
    // The values stand for prompt, display, choices and answer. Two distinct, non-blank choices
    // are enough here, against exactly four in the bank, and "paris" and "Paris" count as
    // different. A repeated or blank choice is expected to be dropped without losing the question:
    // A, B, A, C comes out as A, B, C. A missing prompt is accepted when there is a display to
    // show.
    const std::vector<Case> cases{
        {"four choices", {"Q?", "", {"A", "B", "C", "D"}, "C"}, true, {"A", "B", "C", "D"}},
        {"two choices", {"Q?", "", {"Yes", "No"}, "No"}, true, {"Yes", "No"}},
        {"display without prompt", {"", "🐱", {"Cat", "Dog"}, "Cat"}, true, {"Cat", "Dog"}},
        {"repeated choice dropped", {"Q?", "", {"A", "B", "A", "C"}, "A"}, true, {"A", "B", "C"}},
        {"blank choice dropped", {"Q?", "", {"A", " ", "B"}, "B"}, true, {"A", "B"}},
        {"choices differing by case are distinct", {"Q?", "", {"paris", "Paris"}, "Paris"}, true, {"paris", "Paris"}},
        {"one choice", {"Q?", "", {"A"}, "A"}, false, {}},
        {"no choices", {"Q?", "", {}, "A"}, false, {}},
        {"one distinct choice", {"Q?", "", {"A", "A", "A"}, "A"}, false, {}},
        {"answer missing", {"Q?", "", {"A", "B", "C"}, "D"}, false, {}},
        {"answer differs by case", {"Q?", "", {"A", "B", "C"}, "a"}, false, {}},
        {"answer differs by spaces", {"Q?", "", {"A", "B", "C"}, " A"}, false, {}},
        {"empty answer", {"Q?", "", {"A", "B"}, ""}, false, {}},
        {"nothing to show", {"  ", "", {"A", "B"}, "A"}, false, {}},
    };
    for (const auto& c : cases) {
        const auto out = keepPlayableQuestions({c.in});
        // Has to be an ASSERT because out[0] is read below and would be out of range if the
        // question had been dropped. A failure ends the whole test, so later cases do not run.
        ASSERT_EQ(out.size(), c.kept ? 1u : 0u) << c.name;
        if (c.kept) {
            EXPECT_EQ(out[0].choices, c.choicesAfter) << c.name;
            EXPECT_EQ(out[0].answer, c.in.answer) << c.name;
            EXPECT_EQ(out[0].prompt, c.in.prompt) << c.name;
        }
    }
}

TEST(GkOutsideQuestions, KeepsOrderAndMayLeaveNothing) {
    const QuizQuestion a{"First?", "", {"1", "2"}, "1"};
    // The answer "3" is not among the choices, so this question has to go. Placed between two good
    // ones, it shows that removal leaves their order alone.
    const QuizQuestion bad{"Bad?", "", {"1", "2"}, "3"};
    const QuizQuestion b{"Second?", "", {"x", "y", "z"}, "z"};
    EXPECT_EQ(keepPlayableQuestions({a, bad, b}), (std::vector<QuizQuestion>{a, b}));
    EXPECT_TRUE(keepPlayableQuestions({bad, bad}).empty());
    EXPECT_TRUE(keepPlayableQuestions({}).empty());
}
