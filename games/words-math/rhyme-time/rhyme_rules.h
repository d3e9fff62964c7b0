#pragma once
// Rhyme Time: the rhyme families of each level, the question builder and the content check.
// No Qt here.

#include "framework/quiz/quiz_question.h"
#include "framework/random/random_source.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::rhyme {

enum class Difficulty { Easy, Medium, Hard };

/// "easy", "medium" or "hard" (also the variant key).
const char* difficultyId(Difficulty difficulty);
/// The difficulty with this id; anything unknown is easy.
Difficulty parseDifficulty(std::string_view id);

/// Words that all rhyme with each other, with the spellings of the shared sound their words end
/// in ("ower" and "our" for flower … hour). The endings let the content check tell families apart.
struct RhymeFamily {
    std::vector<std::string> words;
    std::vector<std::string> endings;
};

/// The twelve families of a level.
const std::vector<RhymeFamily>& families(Difficulty difficulty);

inline constexpr const char* kPrompt = "Which word rhymes with";

/// One question: the prompt word, the rhyming answer and three words from three other families.
struct RhymeQuestion {
    std::string word;
    std::string answer;
    std::vector<std::string> choices;
    int family = 0;  // index of the word's family in its level

    bool operator==(const RhymeQuestion&) const = default;
};

/// A fresh question: a family drawn uniformly and shuffled gives the word (first) and the
/// answer (second); the first three of the other families, shuffled, give one word each.
RhymeQuestion makeQuestion(Difficulty difficulty, const Random& random);

/// As the quiz engine carries it: prompt "Which word rhymes with", display the word.
quiz::QuizQuestion toQuizQuestion(const RhymeQuestion& question);

/// Hands out the questions of one round so that no prompt word is asked twice in it.
class QuestionDeck {
public:
    RhymeQuestion next(Difficulty difficulty, const Random& random);
    void clear() { asked_.clear(); }

private:
    std::set<std::string> asked_;
};

/// "Rhyme champion!", "Great ear!" or "Rhymes are sneaky!".
const char* endTitle(int correct);

/// Problems in a level's families: fewer than three words, a word that is not lower-case a–z,
/// a word listed twice, a word that does not end in one of its family's endings, or a word whose
/// longest matching ending belongs to another family (it would sound like that family's rhyme
/// and make a distractor right). Empty when the families are sound.
std::vector<std::string> checkFamilies(const std::vector<RhymeFamily>& families);

}  // namespace quorvy::rhyme
