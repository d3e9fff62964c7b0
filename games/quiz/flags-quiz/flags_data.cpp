/*
 * Holds the country tables for the flags quiz and turns them into rounds of multiple-choice
 * questions. A quiz type is first reduced to the kinds of question the device can show, and those
 * kinds, with a region id, drive the round builder. The builder looks up the pack, shuffles it
 * once, walks through it in a cycle and gives each country three wrong choices from the same pack.
 * All randomness comes from the generator passed in, so the order of the draws decides the round.
 * Bad input gives an empty result rather than an error.
 */
#include "games/quiz/flags-quiz/flags_data.h"

#include <algorithm>

namespace quorvy::flagsquiz {

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay valid. Country names must be unique within a pack, because the builder
// tells countries apart by name. The description repeats the number of countries as text and must
// be changed along with the list.
const std::vector<Region>& regions() {
    static const std::vector<Region> packs{
        {"asia", "Asia", "18 countries",
         {{"India", "IN", "New Delhi"}, {"Japan", "JP", "Tokyo"}, {"China", "CN", "Beijing"},
          {"South Korea", "KR", "Seoul"}, {"Thailand", "TH", "Bangkok"}, {"Vietnam", "VN", "Hanoi"},
          {"Indonesia", "ID", "Jakarta"}, {"Malaysia", "MY", "Kuala Lumpur"}, {"Singapore", "SG", "Singapore"},
          {"Philippines", "PH", "Manila"}, {"Nepal", "NP", "Kathmandu"}, {"Sri Lanka", "LK", "Colombo"},
          {"Pakistan", "PK", "Islamabad"}, {"Bangladesh", "BD", "Dhaka"}, {"Saudi Arabia", "SA", "Riyadh"},
          {"Turkey", "TR", "Ankara"}, {"Israel", "IL", "Jerusalem"}, {"Mongolia", "MN", "Ulaanbaatar"}}},
        {"europe", "Europe", "18 countries",
         {{"United Kingdom", "GB", "London"}, {"France", "FR", "Paris"}, {"Germany", "DE", "Berlin"},
          {"Italy", "IT", "Rome"}, {"Spain", "ES", "Madrid"}, {"Portugal", "PT", "Lisbon"},
          {"Netherlands", "NL", "Amsterdam"}, {"Belgium", "BE", "Brussels"}, {"Switzerland", "CH", "Bern"},
          {"Austria", "AT", "Vienna"}, {"Greece", "GR", "Athens"}, {"Sweden", "SE", "Stockholm"},
          {"Norway", "NO", "Oslo"}, {"Finland", "FI", "Helsinki"}, {"Denmark", "DK", "Copenhagen"},
          {"Poland", "PL", "Warsaw"}, {"Ireland", "IE", "Dublin"}, {"Ukraine", "UA", "Kyiv"}}},
        {"americas", "Americas", "15 countries",
         {{"United States", "US", "Washington, D.C."}, {"Canada", "CA", "Ottawa"}, {"Mexico", "MX", "Mexico City"},
          {"Brazil", "BR", "Brasília"}, {"Argentina", "AR", "Buenos Aires"}, {"Chile", "CL", "Santiago"},
          {"Peru", "PE", "Lima"}, {"Colombia", "CO", "Bogotá"}, {"Venezuela", "VE", "Caracas"},
          {"Ecuador", "EC", "Quito"}, {"Bolivia", "BO", "Sucre"}, {"Uruguay", "UY", "Montevideo"},
          {"Cuba", "CU", "Havana"}, {"Jamaica", "JM", "Kingston"}, {"Panama", "PA", "Panama City"}}},
        {"africa-oceania", "Africa & Oceania", "15 countries",
         {{"Egypt", "EG", "Cairo"}, {"South Africa", "ZA", "Pretoria"}, {"Nigeria", "NG", "Abuja"},
          {"Kenya", "KE", "Nairobi"}, {"Morocco", "MA", "Rabat"}, {"Ethiopia", "ET", "Addis Ababa"},
          {"Ghana", "GH", "Accra"}, {"Tanzania", "TZ", "Dodoma"}, {"Algeria", "DZ", "Algiers"},
          {"Tunisia", "TN", "Tunis"}, {"Madagascar", "MG", "Antananarivo"}, {"Australia", "AU", "Canberra"},
          {"New Zealand", "NZ", "Wellington"}, {"Fiji", "FJ", "Suva"}, {"Papua New Guinea", "PG", "Port Moresby"}}},
    };
    return packs;
}

const Region* findRegion(std::string_view id) {
    // Iterating by reference matters: the returned address has to point into the static table, not
    // at a loop copy.
    for (const auto& r : regions())
        if (r.id == id) return &r;
    return nullptr;
}

// Maps each letter to its regional indicator and joins the results. The length isn't checked: an
// empty code gives an empty string and three letters give three symbols.
std::string flagEmoji(std::string_view code) {
    std::string out;
    for (char c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // One character outside A to Z discards everything built so far, so "U1" gives an empty
        // string rather than half a flag.
        if (c < 'A' || c > 'Z') return {};
        // U+1F1E6 REGIONAL INDICATOR SYMBOL LETTER A plus the letter's offset, as UTF-8.
        const unsigned cp = 0x1F1E6u + static_cast<unsigned>(c - 'A');
        // These code points need four UTF-8 bytes. For 'U' the offset is 20, so the code point is
        // 0x1F1FA and the bytes are F0 9F 87 BA.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// "flags" on a device that can't draw them leaves the list empty, and the builder then returns no
// questions; "mixed" falls back to capitals alone.
std::vector<std::string> questionKinds(std::string_view type, bool flagsDrawable) {
    std::vector<std::string> kinds;
    if ((type == "flags" || type == "mixed") && flagsDrawable) kinds.emplace_back("flags");
    if (type == "capitals" || type == "mixed") kinds.emplace_back("capitals");
    return kinds;
}

std::string capitalPrompt(std::string_view country) { return "What is the capital of " + std::string(country) + "?"; }

std::vector<quiz::QuizQuestion> buildRegionQuestions(std::string_view regionId, const std::vector<std::string>& kinds,
                                                     int count, const Random& random) {
    std::vector<quiz::QuizQuestion> out;
    const Region* region = findRegion(regionId);
    const bool flags = std::find(kinds.begin(), kinds.end(), "flags") != kinds.end();
    const bool capitals = std::find(kinds.begin(), kinds.end(), "capitals") != kinds.end();
    // Four countries are the minimum: one answer and three wrong choices. With fewer, the resize
    // below would pad the choices with blank countries. The null test comes first because the size
    // test dereferences the region.
    if (!region || region->countries.size() < 4 || (!flags && !capitals) || count <= 0) return out;
    // Shuffles a copy, so the shared pack keeps its order. Doing it once per round means no
    // country repeats until the whole pack has been used.
    const auto order = quiz::shuffled(region->countries, random);
    out.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        // Wraps around at the end of the pack: with 15 countries, question 15 uses index 0 again,
        // the same country as question 0.
        const Country& c = order[static_cast<std::size_t>(k) % order.size()];
        std::vector<Country> others;
        for (const Country& o : region->countries)
            if (o.name != c.name) others.push_back(o);
        others = quiz::shuffled(std::move(others), random);
        // Cutting to three after the shuffle is what makes the wrong choices a random pick.
        others.resize(3);
        // A random number is drawn only when both kinds are allowed. With a single kind, the value
        // of flags decides, and the generator isn't advanced here.
        const bool askFlag = flags && capitals ? random() < 0.5 : flags;
        quiz::QuizQuestion q;
        if (askFlag) {
            q.prompt = std::string(kFlagPrompt);
            q.display = flagEmoji(c.code);
            q.answer = std::string(c.name);
            q.choices = {q.answer};
            for (const Country& o : others) q.choices.emplace_back(o.name);
        } else {
            // The display stays empty on this branch, which is how a capital question can be told
            // from a flag question later.
            q.prompt = capitalPrompt(c.name);
            q.answer = std::string(c.capital);
            q.choices = {q.answer};
            for (const Country& o : others) q.choices.emplace_back(o.capital);
        }
        // The answer was placed first in both branches, so without this shuffle it would always be
        // the first choice.
        q.choices = quiz::shuffled(std::move(q.choices), random);
        out.push_back(std::move(q));
    }
    return out;
}

}  // namespace quorvy::flagsquiz
