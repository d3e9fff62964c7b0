/*
 * Holds the level and colour tables, the scoring limits and the run that pairs the sprint clock
 * with the item on screen. The clock knows nothing of colours: it reports events, and Run draws a
 * new item for each one that replaces the old. A press is judged only after time has moved on to
 * it.
 */
#include "games/memory/stroop/stroop_rules.h"

#include <cmath>

namespace quorvy::stroop {

const std::array<Level, 3>& levels() {
    static const std::array<Level, 3> table{{
        {"easy", "Easy", "4 colors \u00b7 3s each", 4, 3000, false},
        {"medium", "Medium", "6 colors \u00b7 2.2s each", 6, 2200, false},
        {"hard", "Hard", "8 colors \u00b7 rule flips!", 8, 2200, true},
    }};
    return table;
}

const Level& levelFor(std::string_view id) {
    for (const Level& level : levels())
        if (id == level.id) return level;
    return levels()[0];
}

const std::array<Colour, 8>& colours() {
    static const std::array<Colour, 8> table{{
        {"RED", "#ef4444"},
        {"BLUE", "#3b82f6"},
        {"GREEN", "#22c55e"},
        {"YELLOW", "#eab308"},
        {"PURPLE", "#a855f7"},
        {"ORANGE", "#f97316"},
        {"PINK", "#ec4899"},
        {"TEAL", "#14b8a6"},
    }};
    return table;
}

Item makeItem(const Level& level, const Random& random) {
    const int n = level.colours;
    Item item;
    item.word = randomIndex(random, n);
    item.ink = randomIndex(random, n);
    // The shift is at least 1 and at most n - 1, so it can't land on the word again. With n = 4,
    // word 2 and a draw of 1, the ink becomes (2 + 1 + 1) % 4 = 0.
    if (item.ink == item.word && random() < 0.75) item.ink = (item.ink + 1 + randomInt(random, 0, n - 2)) % n;
    // random() is called only on levels with flips, so the number of draws per item varies;
    // reordering these calls changes what a seed produces.
    item.rule = level.flips && random() < 0.45 ? Rule::Word : Rule::Ink;
    return item;
}

int rightAnswer(const Item& item) { return item.rule == Rule::Word ? item.word : item.ink; }

int stars(int score) { return score >= 300 ? 3 : score >= 180 ? 2 : score >= 80 ? 1 : 0; }

int accuracy(int correct, int missed) {
    const int total = correct + missed;
    if (total <= 0) return 0;
    // Adding 0.5 before the floor rounds halves up: 1 of 8 is 12.5 and gives 13.
    return static_cast<int>(std::floor(100.0 * correct / total + 0.5));
}

const char* endTitle(int score) {
    return score >= 300 ? "Laser focus!" : score >= kWinScore ? "Great focus!" : "Tricky, right?";
}

void Run::start(const Level& level, sprint::Ms now, const Random& random) {
    level_ = &level;
    sprint_.start({level.itemMs, 160, 320}, now);
    item_ = makeItem(level, random);
}

void Run::takeEvents(const std::vector<sprint::Event>& events, const Random& random) {
    for (sprint::Event e : events)
        if (e == sprint::Event::TimedOut || e == sprint::Event::NextItem) item_ = makeItem(*level_, random);
}

std::vector<sprint::Event> Run::advance(sprint::Ms now, const Random& random) {
    auto events = sprint_.advance(now);
    takeEvents(events, random);
    return events;
}

Answer Run::answer(int colour, sprint::Ms now, const Random& random, std::vector<sprint::Event>& happened) {
    const int serial = sprint_.itemSerial();
    // Filled before any check, so the caller learns what time did even when the press is ignored.
    happened = advance(now, random);
    if (colour < 0 || colour >= level_->colours) return Answer::Ignored;
    // A changed serial means the item ran out or was replaced before the press: on easy, a press
    // 3005 ms after the item appeared finds the next serial and isn't scored against the new item.
    if (sprint_.itemSerial() != serial || !sprint_.awaitingAnswer()) return Answer::Ignored;
    const bool right = colour == rightAnswer(item_);
    sprint_.answer(right, now);
    return right ? Answer::Right : Answer::Wrong;
}

}  // namespace quorvy::stroop
