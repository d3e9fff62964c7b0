/*
 * Splits numbers over cards and reads them back. dealCards() makes one card per power of two up to
 * the mode's largest value, so the values of the cards that hold a number add up to that number.
 * isReadable() then decides whether a sum can be shown, and reading() turns it into texts. The
 * name tables are static locals, so the returned references stay valid after the call.
 */
#include "games/magic/birthday-mystery/birthday_mystery_rules.h"

#include <utility>

namespace quorvy::birthday {

namespace {

// Goes from the last place down and swaps each with a place drawn from the front part. The size is
// cast to int before subtracting, so an empty list gives -1 and the loop does not run.
template <class T>
void shuffle(std::vector<T>& list, const Random& random) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i)
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(randomInt(random, 0, i))]);
}

}  // namespace

const std::vector<ModeOption>& modes() {
    // The ids have to agree with the ones modeFromId() and modeId() use.
    static const std::vector<ModeOption> list{{"month", "Birthday month", "4 magic cards"},
                                              {"day", "Birthday day", "5 magic cards · 1–31"}};
    return list;
}

Mode modeFromId(const std::string& id) { return id == "day" ? Mode::Day : Mode::Month; }

const char* modeId(Mode mode) { return mode == Mode::Day ? "day" : "month"; }

int largestValue(Mode mode) { return mode == Mode::Day ? 31 : 12; }

std::vector<int> cardNumbers(int value, int largest) {
    std::vector<int> out;
    // With value 4 and largest 12 this keeps 4, 5, 6, 7 and 12.
    for (int v = 1; v <= largest; ++v)
        if (v & value) out.push_back(v);
    return out;
}

std::vector<Card> dealCards(Mode mode, const Random& random) {
    const int largest = largestValue(mode);
    std::vector<Card> cards;
    // For 12 the values are 1, 2, 4 and 8, four cards; for 31 a fifth card, 16, joins them.
    for (int b = 1; b <= largest; b *= 2) {
        Card card{b, cardNumbers(b, largest)};
        shuffle(card.numbers, random);
        cards.push_back(std::move(card));
    }
    // Each card carries its own value, so the order of the cards does not affect the total.
    shuffle(cards, random);
    return cards;
}

bool isReadable(Mode mode, int total) { return total >= 1 && total <= largestValue(mode); }

const std::vector<std::string>& monthNames() {
    static const std::vector<std::string> list{"January", "February", "March",     "April",   "May",      "June",
                                               "July",    "August",   "September", "October", "November", "December"};
    return list;
}

const std::vector<std::string>& monthShortNames() {
    static const std::vector<std::string> list{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return list;
}

const std::vector<std::string>& monthEmblems() {
    static const std::vector<std::string> list{"❄️", "💘", "🌱", "🌷", "🌞", "🏖️", "🎆", "🌻", "🍂", "🎃", "🍁", "🎄"};
    return list;
}

std::string ordinal(int n) {
    const int tens = n % 100;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" in every hundred: 111 leaves 11 and gives "111th", while 21 goes on
    // to the last digit and gives "21st".
    if (tens < 11 || tens > 13) {
        switch (n % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return std::to_string(n) + suffix;
}

trick::Items thinkItems(Mode mode) {
    trick::Items out;
    for (int n = 1; n <= largestValue(mode); ++n) {
        if (mode == Mode::Month)
            out.push_back({"m-" + std::to_string(n), monthNames()[static_cast<std::size_t>(n - 1)], monthShortNames()[static_cast<std::size_t>(n - 1)]});
        else
            out.push_back({"d-" + std::to_string(n), "Day " + std::to_string(n), std::to_string(n)});
    }
    return out;
}

std::string numberText(Mode mode, int n) {
    // The range check keeps the table index between 0 and 11; other numbers come out as digits.
    if (mode == Mode::Month && n >= 1 && n <= 12) return monthShortNames()[static_cast<std::size_t>(n - 1)];
    return std::to_string(n);
}

Reading reading(Mode mode, int value) {
    if (mode == Mode::Month && value >= 1 && value <= 12)
        return {monthEmblems()[static_cast<std::size_t>(value - 1)], monthNames()[static_cast<std::size_t>(value - 1)],
                "That is your birthday month!"};
    return {"🎂 " + std::to_string(value), "The " + ordinal(value), "That is your birthday day!"};
}

}  // namespace quorvy::birthday
