#pragma once
// Picture Recall Quiz: a scene of scattered items, then questions about it.

#include "framework/random/random_source.h"

#include <string>
#include <vector>

namespace quorvy::picturerecall {

inline constexpr int kAnswerMs = 1300;
inline constexpr int kPopMs = 60;

struct Difficulty {
    const char* id;
    const char* label;
    const char* description;
    int items;
    int questions;
    int lookSeconds;
};
const std::vector<Difficulty>& difficulties();
const Difficulty& difficultyById(const std::string& id);  // unknown: easy

struct Kind {
    std::string glyph;
    std::string name;
};
/// The 37 kinds of item a scene is made of.
const std::vector<Kind>& kinds();
/// English plural of a kind's name: a few irregular ones, else the name with "s".
std::string plural(const std::string& name);

struct SceneItem {
    int id = 0;
    std::string glyph;
    double x = 0, y = 0;  // % of the scene's width and height
    int size = 0;         // px
    bool mirrored = false;
};
struct Question {
    std::string prompt;
    std::vector<std::string> choices;  // glyphs or digits
    std::string answer;
};
struct Quiz {
    std::vector<SceneItem> scene;
    std::vector<Question> questions;
};

Quiz buildQuiz(const Difficulty& difficulty, const Random& random);

int stars(int correct, int questions);
const char* title(int correct, int questions);

}  // namespace quorvy::picturerecall
