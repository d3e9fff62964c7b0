/*
 * Runs one player's turn as a small state machine. tap() collects tile positions, and the tap that
 * fills the entry checks it, scores it and sets a flash. Until the caller answers with next()
 * after a correct word or clearWrong() after a wrong one, taps, hints, undo and skip are refused.
 * No time is kept here, so the caller must time both the flashes and the rush.
 */
#include "games/words-math/word-scramble/word_scramble_rules.h"

#include "games/words-math/word-lists/word_categories.h"

#include <algorithm>

namespace quorvy::scramble {

std::string variant(std::string_view categoryId, std::string_view bandId) {
    return words::findCategory(categoryId).id + "-" + words::findBand(bandId).id;
}

std::string Turn::entry() const {
    std::string out;
    for (int t : taps_) out += current().scrambled[static_cast<std::size_t>(t)];
    return out;
}

bool Turn::tileUsed(int tile) const { return std::find(taps_.begin(), taps_.end(), tile) != taps_.end(); }

TapResult Turn::tap(int tile) {
    if (empty() || flash_ != Flash::None) return TapResult::Ignored;
    const auto& round = current();
    if (tile < 0 || tile >= static_cast<int>(round.scrambled.size()) || tileUsed(tile)) return TapResult::Ignored;
    taps_.push_back(tile);
    if (taps_.size() < round.word.size()) return TapResult::Added;
    // Letters are compared as text, so either of two equal letters will do.
    if (entry() == round.word) {
        flash_ = Flash::Correct;
        ++solved_;
        score_ += words::pointsForWord(round.word);
        return TapResult::Solved;
    }
    flash_ = Flash::Wrong;
    return TapResult::Wrong;
}

int Turn::hintTile() const {
    if (empty() || flash_ != Flash::None || hints_ >= kHints) return -1;
    const auto& round = current();
    if (taps_.size() >= round.word.size()) return -1;
    // Only the entry's length picks the letter, not whether earlier letters are right. For "cat"
    // with "ct" entered, the third letter "t" is needed but used, so no tile is found.
    const char needed = round.word[taps_.size()];
    for (int t = 0; t < static_cast<int>(round.scrambled.size()); ++t)
        if (!tileUsed(t) && round.scrambled[static_cast<std::size_t>(t)] == needed) return t;
    return -1;
}

TapResult Turn::hint() {
    const int tile = hintTile();
    if (tile < 0) return TapResult::Ignored;
    // hintTile() has already ruled out each case tap() would ignore, so a counted hint does place
    // a tile.
    ++hints_;
    return tap(tile);
}

bool Turn::undo() {
    if (flash_ != Flash::None || taps_.empty()) return false;
    taps_.pop_back();
    return true;
}

bool Turn::skip() {
    if (empty() || flash_ != Flash::None) return false;
    ++skipped_;
    next();
    return true;
}

void Turn::next() {
    if (empty()) return;
    // Wraps to the first word: with 13 rounds, index 12 goes to 0. The check above prevents a
    // modulo by zero.
    index_ = (index_ + 1) % roundCount();
    taps_.clear();
    flash_ = Flash::None;
}

void Turn::clearWrong() {
    taps_.clear();
    flash_ = Flash::None;
}

const char* endTitle(int solved) {
    return solved >= 8 ? "Word wizard!" : solved >= 2 ? "Nicely spelled!" : "Tough letters!";
}

}  // namespace quorvy::scramble
