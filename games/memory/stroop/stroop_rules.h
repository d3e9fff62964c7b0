#pragma once
// Stroop Challenge: the colours and levels, item generation, the right button, the run of
// one 60-second test on the shared item clock, stars, accuracy and titles. No Qt here.

#include "framework/random/random_source.h"
#include "games/memory/stroop/item_sprint.h"

#include <array>
#include <string_view>
#include <vector>

namespace quorvy::stroop {

struct Level {
    const char* id;
    const char* label;
    const char* description;
    int colours;   ///< the first n of the colour list
    int itemMs;    ///< each item's time
    bool flips;    ///< the rule sometimes asks for the word
};

/// Easy, Medium and Hard in menu order.
const std::array<Level, 3>& levels();
/// The level with this id; anything unknown is easy.
const Level& levelFor(std::string_view id);

struct Colour {
    const char* word;  ///< as printed, in capitals
    const char* hex;
};
/// RED, BLUE, GREEN, YELLOW, PURPLE, ORANGE, PINK, TEAL.
const std::array<Colour, 8>& colours();

enum class Rule { Ink, Word };

struct Item {
    int word = 0;
    int ink = 0;
    Rule rule = Rule::Ink;
    bool operator==(const Item&) const = default;
};

/// A fresh item: word and ink uniform; three times in four a matching ink is moved to
/// another colour; on a level with flips the rule is the word's 45 % of the time.
Item makeItem(const Level& level, const Random& random);
/// The colour index of the right button.
int rightAnswer(const Item& item);

inline constexpr int kWinScore = 80;
/// 300 → 3, 180 → 2, 80 → 1, else 0.
int stars(int score);
/// round(100 × correct / (correct + missed)); 0 when nothing was counted.
int accuracy(int correct, int missed);
/// "Laser focus!", "Great focus!" or "Tricky, right?".
const char* endTitle(int score);

/// What an answer did.
enum class Answer { Ignored, Right, Wrong };

/// One 60-second test.
class Run {
public:
    void start(const Level& level, sprint::Ms now, const Random& random);
    /// Moves time on; a timed-out item is replaced at once, a finished feedback brings the next.
    std::vector<sprint::Event> advance(sprint::Ms now, const Random& random);
    /// A press of colour `colour` at `now`. Ignored while feedback shows, after the end, for a
    /// colour not in play, and when the item it was meant for ran out before `now`
    /// (`happened` receives what time did first).
    Answer answer(int colour, sprint::Ms now, const Random& random, std::vector<sprint::Event>& happened);

    const Level& level() const { return *level_; }
    const Item& item() const { return item_; }
    const sprint::ItemSprint& clock() const { return sprint_; }

private:
    void takeEvents(const std::vector<sprint::Event>& events, const Random& random);

    const Level* level_ = &levels()[0];
    sprint::ItemSprint sprint_;
    Item item_;
};

}  // namespace quorvy::stroop
