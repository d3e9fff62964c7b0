#pragma once
// Hangman: the word draw, guessing, the score and stars of a win, the secret-word check of
// the two-player game, and the drawing's parts. No Qt here.

#include "framework/random/random_source.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::hangman {

inline constexpr int kMaxWrong = 6;

/// This game's own length bands (not the shared ones): 3–5, 6–7 and 8–14 letters.
struct LengthBand {
    const char* id;
    const char* label;
    const char* description;
    int min;
    int max;
};

/// easy, medium, hard in that order.
const std::vector<LengthBand>& lengthBands();
/// The band with this id; anything unknown is easy.
const LengthBand& findLengthBand(std::string_view id);

/// Solo variant key: "{categoryId}-{lengthId}" with unknown ids replaced by their fallbacks.
std::string soloVariant(std::string_view categoryId, std::string_view lengthId);
/// The two-player variant key.
inline constexpr const char* kTwoPlayerVariant = "2p";

/// The category's words whose length lies in the band (all its words when none does).
std::vector<std::string> candidateWords(std::string_view categoryId, std::string_view lengthId);
/// One word drawn uniformly from the candidates.
std::string drawWord(std::string_view categoryId, std::string_view lengthId, const Random& random);

/// The typed secret word made playable: trimmed and lower-cased, 3–14 letters a–z; nothing otherwise.
std::optional<std::string> secretWord(std::string_view typed);

enum class GuessResult { Ignored, Hit, Miss, Won, Lost };

/// One round of guessing.
class Round {
public:
    explicit Round(std::string word = {});

    const std::string& word() const { return word_; }
    const std::set<char>& guessed() const { return guessed_; }
    int wrong() const { return wrong_; }
    bool won() const { return won_; }
    bool lost() const { return wrong_ >= kMaxWrong; }
    bool over() const { return won_ || lost(); }

    /// A letter a–z (capitals count as lower case). Ignored once over, for a letter already
    /// guessed, and for anything that is not a letter.
    GuessResult guess(char letter);
    bool isGuessed(char letter) const;
    /// The word with unguessed letters as '_'.
    std::string masked() const;

private:
    std::string word_;
    std::set<char> guessed_;
    int wrong_ = 0;
    bool won_ = false;
};

/// Score of a win: max(10, 20 + 8 × length − 5 × wrong guesses).
int winScore(int length, int wrong);
/// Stars of a win (3 with no miss, 2 with 1–2, 1 with 3–5); a loss earns 0.
int stars(bool won, int wrong);

/// A straight stroke of the drawing in its 120 × 140 box.
struct Stroke {
    double x1, y1, x2, y2;
};

/// The gallows: base, post, beam and rope.
const std::vector<Stroke>& gallowsStrokes();
/// The body strokes shown after `wrong` misses (body, arms, legs: from 2 misses on).
std::vector<Stroke> bodyStrokes(int wrong);
/// The head (circle at (80, 42), radius 12) shows from the first miss.
inline bool showsHead(int wrong) { return wrong >= 1; }
/// The smile turns into a frown on the last miss.
inline bool frowns(int wrong) { return wrong >= kMaxWrong; }
/// "{wrong} of 6 wrong guesses".
std::string drawingLabel(int wrong);

}  // namespace quorvy::hangman
