/*
 * Builds the picture and its questions, and rates the result. A few kinds are drawn from the
 * shuffled list to fill the scene, and the rest supply the things that were not there. Count
 * answers are taken from the finished scene, so the scene must be complete before the questions
 * are made. All chance comes from the source passed in, so the same seed gives the same quiz as
 * long as the order of draws is kept.
 */
#include "games/memory/picture-recall/picture_recall_rules.h"

#include "games/memory/scene-kit/scene_kit.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace quorvy::picturerecall {

// The list is static, so references and pointers to its elements stay valid; the controller keeps
// one. The last three numbers are items, questions and seconds to look.
const std::vector<Difficulty>& difficulties() {
    static const std::vector<Difficulty> list{
        {"easy", "Easy", "6 items · 3 questions", 6, 3, 10},
        {"medium", "Medium", "9 items · 4 questions", 9, 4, 12},
        {"hard", "Hard", "12 items · 5 questions", 12, 5, 14},
    };
    return list;
}

const Difficulty& difficultyById(const std::string& id) {
    for (const Difficulty& d : difficulties())
        if (id == d.id) return d;
    return difficulties().front();
}

// Scenes store only the glyph, and counting compares glyphs, so each one must appear once in this
// list.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> list{
        {"🐦", "bird"}, {"🦋", "butterfly"}, {"🐰", "rabbit"}, {"🐱", "cat"}, {"🐶", "dog"}, {"🦆", "duck"},
        {"🌳", "tree"}, {"🌻", "sunflower"}, {"🍄", "mushroom"}, {"⛅", "cloud"}, {"🎈", "balloon"}, {"⚽", "football"},
        {"🚗", "car"}, {"🚲", "bicycle"}, {"🏠", "house"}, {"⛵", "boat"}, {"🪁", "kite"}, {"🦀", "crab"},
        {"🐸", "frog"}, {"🍎", "apple"}, {"🐢", "turtle"}, {"🦩", "flamingo"}, {"🐝", "bee"}, {"🐞", "ladybug"},
        {"🌈", "rainbow"}, {"⛺", "tent"}, {"🎡", "ferris wheel"}, {"🛝", "slide"}, {"🧺", "picnic basket"},
        {"🍦", "ice cream"}, {"🎪", "circus tent"}, {"🛴", "scooter"}, {"🚁", "helicopter"}, {"🪿", "goose"},
        {"🐿", "squirrel"}, {"🦔", "hedgehog"}, {"🌷", "tulip"},
    };
    return list;
}

// A new kind whose plural takes more than an "s" needs an entry in the table, or the prompt will
// read wrongly.
std::string plural(const std::string& name) {
    // Words whose plural is not the name with "s".
    static const std::map<std::string, std::string> irregular{
        {"butterfly", "butterflies"}, {"goose", "geese"}, {"mouse", "mice"}, {"sheep", "sheep"}, {"fish", "fish"},
    };
    const auto it = irregular.find(name);
    return it != irregular.end() ? it->second : name + "s";
}

namespace {

std::vector<std::string> countChoices(int c, const Random& random) {
    std::vector<std::string> out;
    // The right count comes first, so dropping duplicates cannot remove it. A count of 2 offers 2,
    // 3, 1 and 4; a count of 1 offers 1, 2, 0 and 3. At 0 the third value repeats the first and
    // only three choices remain.
    for (int v : {c, c + 1, std::max(0, c - 1), c + 2}) {
        const std::string s = std::to_string(v);
        if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
    }
    scenekit::shuffle(out, random);
    return out;
}

Question countQuestion(const Kind& kind, const std::vector<SceneItem>& scene, const Random& random) {
    const int c = static_cast<int>(std::count_if(scene.begin(), scene.end(), [&](const SceneItem& i) { return i.glyph == kind.glyph; }));
    Question q;
    // Medium scenes can hold a single item of a kind, which needs the singular wording.
    q.prompt = c == 1 ? "How many " + kind.name + " was in the picture?" : "How many " + plural(kind.name) + " were in the picture?";
    q.choices = countChoices(c, random);
    q.answer = std::to_string(c);
    return q;
}

// The caller must pass wrong glyphs that differ from the answer, as nothing here removes
// duplicates. The answer is added last, and the shuffle hides its place.
Question pickQuestion(std::string prompt, const Kind& answer, std::vector<std::string> wrong, const Random& random) {
    Question q;
    q.prompt = std::move(prompt);
    q.answer = answer.glyph;
    q.choices = std::move(wrong);
    q.choices.push_back(answer.glyph);
    scenekit::shuffle(q.choices, random);
    return q;
}

}  // namespace

Quiz buildQuiz(const Difficulty& difficulty, const Random& random) {
    std::vector<Kind> pool = kinds();
    scenekit::shuffle(pool, random);
    const int n = difficulty.items;
    // Dividing by 2.2 makes kinds repeat, so counting is worth asking. 6 items give 3 kinds, 9
    // give 5 and 12 give 6, leaving at least 31 of the 37 unused.
    const int k = std::max(3, static_cast<int>(std::ceil(n / 2.2)));
    std::vector<Kind> used(pool.begin(), pool.begin() + k), unused(pool.begin() + k, pool.end());

    Quiz quiz;
    for (int t = 0; t < n; ++t) {
        SceneItem item;
        item.id = t;
        // Going round the kinds in turn puts each of them in the scene at least once. With 9 items
        // and 5 kinds, four appear twice and one appears once.
        item.glyph = used[static_cast<size_t>(t % k)].glyph;
        // The ranges, 6 to 90 across and 10 to 82 down, keep item positions away from the edges of
        // the scene.
        item.x = 6 + 84 * random();
        item.y = 10 + 72 * random();
        item.size = randomInt(random, 34, 52);
        item.mirrored = random() < 0.5;
        quiz.scene.push_back(item);
    }

    // Shuffled copies let the questions take kinds by fixed index without repeating one: v[0] to
    // v[2], v[3], and v[4] to v[6] are all different.
    std::vector<Kind> u = used, v = unused;
    scenekit::shuffle(u, random);
    scenekit::shuffle(v, random);
    quiz.questions.push_back(countQuestion(u[0], quiz.scene, random));
    quiz.questions.push_back(pickQuestion("Which of these WAS in the picture?", u[1], {v[0].glyph, v[1].glyph, v[2].glyph}, random));
    std::vector<Kind> present = used;
    scenekit::shuffle(present, random);
    quiz.questions.push_back(pickQuestion("Which of these was NOT in the picture?", v[3], {present[0].glyph, present[1].glyph, present[2].glyph}, random));
    if (difficulty.questions >= 4) quiz.questions.push_back(countQuestion(u[2], quiz.scene, random));
    if (difficulty.questions >= 5)
        quiz.questions.push_back(pickQuestion("Pick another thing that WAS in the picture", u[static_cast<size_t>(3 % k)], {v[4].glyph, v[5].glyph, v[6].glyph}, random));
    // Three questions are built in any case, so this trims the list for a smaller setting. The
    // minimum prevents resize from adding blank questions.
    quiz.questions.resize(static_cast<size_t>(std::min<int>(difficulty.questions, static_cast<int>(quiz.questions.size()))));
    return quiz;
}

int stars(int correct, int questions) {
    if (correct >= questions) return 3;
    if (correct == questions - 1) return 2;
    // Doubling avoids rounding: 3 of 5 gives 6 against 5 and earns a star, while 2 of 5 gives 4
    // and earns none.
    return 2 * correct >= questions ? 1 : 0;  // at least ceil(q / 2)
}

const char* title(int correct, int questions) {
    return correct >= questions ? "Photographic memory!" : correct == questions - 1 ? "Sharp eyes!" : "Keep practicing!";
}

}  // namespace quorvy::picturerecall
