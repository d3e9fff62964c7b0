#pragma once
// Birthday Mystery (no Qt): the binary magic cards. Card b lists exactly the numbers with the
// binary digit b set, so the card values of the yes answers add up to the secret number.

#include "framework/random/random_source.h"
#include "framework/trick/trick_kit.h"

#include <string>
#include <vector>

namespace quorvy::birthday {

enum class Mode { Month, Day };

struct ModeOption {
    const char* id;
    const char* label;
    const char* description;
};

/// The "What should I read?" options, the default first.
const std::vector<ModeOption>& modes();
/// "day" for Day; anything else reads the month.
Mode modeFromId(const std::string& id);
const char* modeId(Mode mode);
/// 12 for months, 31 for days.
int largestValue(Mode mode);

struct Card {
    int value = 0;             ///< a power of two
    std::vector<int> numbers;  ///< 1..largest with that binary digit set, in shown order
};

/// The numbers 1..largest having `value`'s binary digit, ascending.
std::vector<int> cardNumbers(int value, int largest);
/// The cards of one performance: each card's numbers shuffled, then the cards shuffled.
std::vector<Card> dealCards(Mode mode, const Random& random);
/// Whether a total names a birthday (1..largest).
bool isReadable(Mode mode, int total);

/// January … December, "Jan" … "Dec" and the month emblems (index 0 = January).
const std::vector<std::string>& monthNames();
const std::vector<std::string>& monthShortNames();
const std::vector<std::string>& monthEmblems();
/// 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, …
std::string ordinal(int n);

/// The think board: months "m-{n}" (short name shown) or days "d-{n}" ("Day {n}").
trick::Items thinkItems(Mode mode);
/// How a card's number reads in this mode: the short month name or the number.
std::string numberText(Mode mode, int n);

/// What the reveal shows for a read value.
struct Reading {
    std::string display;
    std::string label;
    std::string caption;
};
Reading reading(Mode mode, int value);

}  // namespace quorvy::birthday
