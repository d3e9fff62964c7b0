#pragma once
// Where a turn quiz's questions come from: a downloaded question pack for the game's
// current choice when there is one, else the game's built-in bank. The two are never
// mixed in one round.

#include "framework/quiz/quiz_host.h"
#include "framework/quiz/quiz_question.h"
#include "framework/quiz/turn_quiz_engine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorvy::quiz {

/// One request for pack questions.
struct PackRequest {
    std::string gameId;
    std::string category;
    std::string difficulty;
    int count = 0;
};

/// Downloaded question packs. `done` gets the pack's questions (empty: nothing for this
/// choice) or, through `failed`, the reason a request broke; either may come later.
class QuizPackSource {
public:
    virtual ~QuizPackSource() = default;
    virtual void getQuestions(const PackRequest& request, std::function<void(std::vector<QuizQuestion>)> done,
                              std::function<void(std::string)> failed) = 0;
};

/// The source used until packs can be downloaded: it never has any.
class NoQuizPacks final : public QuizPackSource {
public:
    void getQuestions(const PackRequest&, std::function<void(std::vector<QuizQuestion>)> done,
                      std::function<void(std::string)>) override {
        done({});
    }
};

/// The game's own builder over its built-in bank: exactly `count` questions.
using LocalBuilder = std::function<std::vector<QuizQuestion>(int count)>;

/// What the content source needs besides the choice itself.
struct ContentContext {
    std::shared_ptr<QuizPackSource> packs;  // null: built-in only
    Random random;
    std::function<void(const std::string& context, const std::string& detail)> log;
};

/// The builder a turn quiz hands to its engine: one pack request per difficulty (all at
/// once, each for the full count), joined; malformed pack questions are dropped; the rest
/// get their choices shuffled, the list shuffled and cycled to exactly `count`. Nothing
/// usable, or any failed request, falls back to `local`.
QuestionBuilder contentBuilder(std::string gameId, std::string category, std::vector<std::string> difficulties,
                               LocalBuilder local, ContentContext context);

/// Pack questions as a round: choices shuffled, list shuffled, cycled to `count`.
std::vector<QuizQuestion> roundFromPack(std::vector<QuizQuestion> questions, int count, const Random& random);

}  // namespace quorvy::quiz
