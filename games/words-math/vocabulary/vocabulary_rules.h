#pragma once
// Vocabulary Match: the synonym and antonym word banks, the ten-question round and the
// content check that keeps every question to one right answer. No Qt here.

#include "framework/random/random_source.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvy::vocabulary {

enum class Kind { Synonym, Antonym };
enum class Relation { Synonym, Antonym, Mixed };
enum class Difficulty { Easy, Medium, Hard };

const char* kindId(Kind kind);                 // "synonym" / "antonym"
const char* relationId(Relation relation);     // "synonym" / "antonym" / "mixed"
const char* difficultyId(Difficulty difficulty);
/// Unknown ids fall back to the defaults (synonym, easy).
Relation parseRelation(std::string_view id);
Difficulty parseDifficulty(std::string_view id);
/// "{relation}-{difficulty}", such as "mixed-hard".
std::string variantKey(Relation relation, Difficulty difficulty);

/// A word and the word that means the same (synonym bank) or the opposite (antonym bank).
struct WordPair {
    std::string word;
    std::string match;
};

/// The bank of one kind and difficulty (30 pairs each).
const std::vector<WordPair>& bank(Kind kind, Difficulty difficulty);

inline constexpr int kRoundLength = 10;
inline constexpr int kRightPauseMs = 500;
inline constexpr int kWrongPauseMs = 1200;

struct Question {
    std::string prompt;  // "Which word means the SAME as" / "Which word means the OPPOSITE of"
    std::string word;
    Kind kind = Kind::Synonym;
    std::string answer;
    std::vector<std::string> choices;

    bool operator==(const Question&) const = default;
};

/// "Which word means the SAME as" or "Which word means the OPPOSITE of".
const char* promptFor(Kind kind);
/// "SAME meaning" or "OPPOSITE meaning".
const char* bannerFor(Kind kind);

/// The matches that may stand beside `pair` as wrong choices: the matches of the other pairs of
/// the same bank whose word and match both differ from the pair's, each once, in bank order.
std::vector<std::string> eligibleDistractors(const std::vector<WordPair>& bank, const WordPair& pair);

/// Ten questions: the level's pairs of the relation's kinds, shuffled, the first ten, each with
/// three distractors drawn from its own bank.
std::vector<Question> buildRound(Relation relation, Difficulty difficulty, const Random& random);

/// "Word master!", "Nice vocabulary!" or "Tricky words!".
const char* endTitle(int correct);

/// A bank as the checker sees it.
struct BankRef {
    Kind kind;
    Difficulty difficulty;
    const std::vector<WordPair>* pairs;
};

/// Problems in a set of banks: a word or match that is not lower-case letters (hyphens allowed
/// inside), a pair whose word is its own match, a pair or word listed twice in its bank, a match
/// used twice in its bank (beyond the `sharedMatches` allowed), and any pair with a wrong choice
/// that could also be right. Synonyms are taken across all synonym banks (a word and every word
/// linked to it by a chain of synonym pairs mean the same); a synonym question may not offer any
/// of them; an antonym question may not offer a word that means the same as the answer, nor one
/// that an antonym pair sets against the word or one of its synonyms.
std::vector<std::string> checkBanks(const std::vector<BankRef>& banks,
                                    const std::vector<std::string>& sharedMatches = {});
/// checkBanks over the shipped banks (where "cautious" ends two hard synonym pairs).
std::vector<std::string> checkShippedBanks();
/// Problems of one built round: not ten questions, a word asked twice for the same kind, a
/// question without exactly one right answer among four distinct choices, or a wrong choice that
/// could also be right (by the same rules as checkBanks over the shipped banks).
std::vector<std::string> checkRound(const std::vector<Question>& round);

}  // namespace quorvy::vocabulary
