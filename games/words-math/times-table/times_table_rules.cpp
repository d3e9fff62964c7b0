/*
 * Holds the rules of the trainer without any screen state. QuestionPicker::next() cleans the table
 * list, picks a product not yet asked in this cycle, gets three wrong answers from distractors()
 * and shuffles the right one in. It remembers the asked products between calls, so reset() has to
 * be called before a new run. The other functions depend only on their arguments: they edit the
 * table list, translate mode ids and grade a finished round.
 */
#include "games/words-math/times-table/times_table_rules.h"

#include "framework/quiz/quiz_question.h"

#include <algorithm>

namespace quorvy::times_table {

const char* modeId(Mode mode) { return mode == Mode::Quiz ? "quiz" : "practice"; }

Mode parseMode(std::string_view id) { return id == "quiz" ? Mode::Quiz : Mode::Practice; }

std::vector<int> toggleTable(const std::vector<int>& tables, int table) {
    if (table < 1 || table > 12) return tables;
    std::vector<int> out = tables;
    const auto it = std::find(out.begin(), out.end(), table);
    if (it != out.end()) {
        if (out.size() > 1) out.erase(it);
        return out;
    }
    out.push_back(table);
    std::sort(out.begin(), out.end());
    return out;
}

// For 3 × 4 the candidates are 15, 9, 16 and 8 from the neighbouring products, and 12 ± 1 to 5.
std::vector<int> distractors(int a, int b, const Random& random, int spread) {
    const int answer = a * b;
    std::vector<int> out;
    int draws = 0;
    while (out.size() < 3) {
        // Products next door are tried first in the mix; the ± steps keep the loop finite even
        // for 1 × 1, and the step grows if a long run of draws brings nothing new.
        if (++draws % 60 == 0) spread *= 2;
        const int u = randomInt(random, 1, spread);
        int value = 0;
        switch (randomIndex(random, 6)) {
        // At b = 12 the limit gives the answer itself, which is rejected below, so another draw
        // follows. The same happens in the next case at b = 1.
        case 0: value = a * std::min(12, b + 1); break;
        case 1: value = a * std::max(1, b - 1); break;
        case 2: value = (a + 1) * b; break;
        case 3: value = std::max(1, a - 1) * b; break;
        case 4: value = answer + u; break;
        default: value = std::max(1, answer - u); break;
        }
        if (value == answer || value <= 0 || std::find(out.begin(), out.end(), value) != out.end()) continue;
        out.push_back(value);
    }
    return out;
}

namespace {

// Drops numbers outside 1–12 and repeats, which would make a table come up more often: {0, 7, 7}
// becomes {7}, and an empty list {2}.
std::vector<int> usableTables(const std::vector<int>& tables) {
    std::vector<int> out;
    for (int t : tables)
        if (t >= 1 && t <= 12 && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    if (out.empty()) out.push_back(2);
    return out;
}

}  // namespace

Question QuestionPicker::next(const std::vector<int>& tables, const Random& random) {
    const auto usable = usableTables(tables);
    auto fresh = [&](int a, int b) {
        const std::pair<int, int> key{a, b};
        return key != previous_ && !asked_.contains(key);
    };
    // Every product of the chosen tables has been asked: start a new cycle (still never
    // repeating the one just shown).
    bool anyFresh = false;
    for (int a : usable)
        for (int b = 1; b <= 12 && !anyFresh; ++b) anyFresh = fresh(a, b);
    // previous_ is kept on purpose. Even a single table has 12 products, so at least 11 are fresh
    // after the clear and the fallback list below cannot be empty.
    if (!anyFresh) asked_.clear();

    std::optional<std::pair<int, int>> pick;
    // Quick random tries come first. With one of 12 products left, all ten miss about 42% of the
    // time, and the list below then settles it.
    for (int attempt = 0; attempt < 10 && !pick; ++attempt) {
        const int a = usable[static_cast<std::size_t>(randomIndex(random, static_cast<int>(usable.size())))];
        const int b = randomInt(random, 1, 12);
        if (fresh(a, b)) pick = std::pair{a, b};
    }
    if (!pick) {
        // Ten draws all hit asked products: choose uniformly among the ones left.
        std::vector<std::pair<int, int>> left;
        for (int a : usable)
            for (int b = 1; b <= 12; ++b)
                if (fresh(a, b)) left.emplace_back(a, b);
        pick = left[static_cast<std::size_t>(randomIndex(random, static_cast<int>(left.size())))];
    }

    Question q;
    q.a = pick->first;
    q.b = pick->second;
    q.answer = q.a * q.b;
    std::vector<int> choices = distractors(q.a, q.b, random);
    choices.push_back(q.answer);
    q.choices = quiz::shuffled(std::move(choices), random);
    previous_ = pick;
    asked_.insert(*pick);
    return q;
}

void QuestionPicker::reset() {
    previous_.reset();
    asked_.clear();
}

bool won(Mode mode, int correct) { return mode == Mode::Practice || correct >= 6; }

// Tested from the top down, so the first match must be the highest: 11 right gives 2 stars, 9
// gives 1.
int quizStars(int correct) {
    if (correct >= kQuizLength) return 3;
    if (correct >= 10) return 2;
    if (correct >= 6) return 1;
    return 0;
}

const char* endTitle(Mode mode, int correct) {
    if (mode == Mode::Practice) return "Great practice!";
    return correct >= kQuizLength ? "Perfect score!" : "Quiz complete!";
}

}  // namespace quorvy::times_table
