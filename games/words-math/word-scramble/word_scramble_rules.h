#pragma once
// Word Scramble: one player's 90-second rush through scrambled words of a category and
// length band. Tapping tiles spells an entry; a full entry is checked as text. No Qt here.

#include "framework/random/random_source.h"
#include "games/words-math/word-lists/word_rounds.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvy::scramble {

inline constexpr int kRushSeconds = 90;
inline constexpr int kHints = 3;
inline constexpr int kCorrectFlashMs = 700;
inline constexpr int kWrongFlashMs = 550;
/// The "Time" pill warns from this many seconds left.
inline constexpr int kWarnSeconds = 15;

/// "{categoryId}-{bandId}" with unknown ids replaced by their fallbacks.
std::string variant(std::string_view categoryId, std::string_view bandId);

enum class Flash { None, Correct, Wrong };
enum class TapResult { Ignored, Added, Solved, Wrong };

/// One player's turn: the rounds, the current word and the tiles tapped so far.
class Turn {
public:
    Turn() = default;
    explicit Turn(std::vector<words::RoundEntry> rounds) : rounds_(std::move(rounds)) {}

    const words::RoundEntry& current() const { return rounds_[static_cast<std::size_t>(index_)]; }
    bool empty() const { return rounds_.empty(); }
    int index() const { return index_; }
    int roundCount() const { return static_cast<int>(rounds_.size()); }
    const std::vector<int>& taps() const { return taps_; }
    /// The entry: the tapped tiles' letters in tap order.
    std::string entry() const;
    bool tileUsed(int tile) const;
    Flash flash() const { return flash_; }
    int solved() const { return solved_; }
    int skipped() const { return skipped_; }
    int score() const { return score_; }
    int hintsUsed() const { return hints_; }

    /// Taps a tile (ignored during a flash, for a used tile or one out of range). When the
    /// entry is full it is checked: a solved word scores and flashes correct, else wrong.
    TapResult tap(int tile);
    /// The tile a hint would tap (the first unused tile with the letter the word needs at the
    /// entry's length), or -1 when there is none, no hint is left or a flash shows.
    int hintTile() const;
    /// Uses a hint: taps hintTile() and counts it. Ignored when hintTile() is -1.
    TapResult hint();
    /// Takes back the last tile (not during a flash); false when there was none.
    bool undo();
    /// Skips the word (not during a flash); false when ignored.
    bool skip();
    /// After the correct flash: the next word (the list starts over when it runs out).
    void next();
    /// After the wrong flash: the entry empties and the same word stays.
    void clearWrong();

private:
    std::vector<words::RoundEntry> rounds_;
    int index_ = 0;
    std::vector<int> taps_;
    Flash flash_ = Flash::None;
    int solved_ = 0;
    int skipped_ = 0;
    int score_ = 0;
    int hints_ = 0;
};

/// The solo panel's title by words solved.
const char* endTitle(int solved);

}  // namespace quorvy::scramble
