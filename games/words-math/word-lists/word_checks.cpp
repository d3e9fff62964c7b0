/*
 * Runs the shared word lists through spelling, ladder and rack checks and gathers figures,
 * problems and a printable report in one WordListCheck. A failed check does not stop the run; it
 * adds a line to the problem list, so one run shows everything. The ladder figures come from the
 * word graph, and the rack figures from the words each rack can spell. The problems are printed at
 * the end of the report, so a new check has to add its findings before that point.
 */
#include "games/words-math/word-lists/word_checks.h"

#include "games/words-math/word-lists/word_categories.h"
#include "games/words-math/word-lists/word_lists.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

namespace quorvy::words {

namespace {

// An empty whole gives 0.0% instead of a division by zero. One part of three gives 33.3%.
std::string percent(std::size_t part, std::size_t whole) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f%%", whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return buf;
}

// Prints one list's ladder figures and adds a problem when the list hangs together too loosely.
// The 92% in the message is plain text, so it has to change together with kLadderGroupShare.
void ladderReport(std::ostringstream& out, const char* name, const LadderFigures& f, std::vector<std::string>& problems) {
    out << name << ": " << f.words << " words\n";
    out << "  connected groups: " << f.groups << "; largest group: " << f.largestGroup << " words ("
        << percent(f.largestGroup, f.words) << ")\n";
    out << "  isolated words: " << f.isolated.size();
    // The first word opens the bracket and later ones get a comma; the next line closes it only if
    // a word was printed. Two isolated words read "2 (x, y)", none reads "0".
    for (std::size_t i = 0; i < f.isolated.size(); ++i) out << (i ? ", " : " (") << f.isolated[i];
    out << (f.isolated.empty() ? "\n" : ")\n");
    for (const auto& [d, count] : f.withPartnerAt)
        out << "  words with a partner exactly " << d << " steps away: " << count << "\n";
    out << "  longest shortest ladder: " << f.longestLadder << " steps\n";
    if (static_cast<double>(f.largestGroup) < kLadderGroupShare * static_cast<double>(f.words))
        problems.push_back(std::string(name) + ": the largest group holds less than 92% of the words");
    // Each distance asked for must be open to at least half as many words as the largest group
    // holds. The division rounds down, so a group of 251 needs 125.
    for (const auto& [d, count] : f.withPartnerAt)
        if (count < f.largestGroup / 2)
            problems.push_back(std::string(name) + ": too few words have a partner exactly " + std::to_string(d) + " steps away");
}

std::vector<RackFigures> rackFigures(int size) {
    std::vector<RackFigures> out;
    for (const auto& rack : rackWords(size)) {
        RackFigures r{rack, {0, 0, 0}};
        // The slot is the length minus 3. The minimum of 3 passed to hiddenWords() keeps it from
        // going below 0, and the array has room for lengths up to 5, so the word book must hold
        // nothing longer.
        for (const auto& w : hiddenWords(rack, 3)) ++r.byLength[w.size() - 3];
        out.push_back(r);
    }
    return out;
}

void rackReport(std::ostringstream& out, const char* level, const std::vector<RackFigures>& racks, int minLength) {
    // The lowest count starts far above any real one, so the first rack replaces it.
    int lo = 1 << 30, hi = 0, sum = 0;
    for (const auto& r : racks) {
        const int n = r.atLeast(minLength);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
        sum += n;
    }
    char avg[16];
    std::snprintf(avg, sizeof avg, "%.1f", racks.empty() ? 0.0 : static_cast<double>(sum) / static_cast<double>(racks.size()));
    out << "  " << level << " (words of " << minLength << "+): " << lo << " to " << hi << " hidden words, " << avg
        << " on average\n";
}

}  // namespace

// Adds up the slots from minLength to 5. With 6, 4 and 1 words of 3, 4 and 5 letters, a minimum of
// 4 gives 5; a minimum below 3 counts as 3, and one above 5 gives 0.
int RackFigures::atLeast(int minLength) const {
    int n = 0;
    for (int len = std::max(3, minLength); len <= 5; ++len) n += byLength[len - 3];
    return n;
}

std::vector<std::string> listProblems(const std::string& listName, const std::vector<std::string>& words,
                                      std::size_t length, bool alphabetical) {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // all_of is true for an empty string, so the empty word needs its own test.
        if (w.empty() || !std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            problems.push_back(listName + ": \"" + w + "\" is not lower-case a-z");
        if (length && w.size() != length) problems.push_back(listName + ": \"" + w + "\" has the wrong length");
        if (!seen.insert(w).second) problems.push_back(listName + ": \"" + w + "\" is listed twice");
        // Compares with the word just before, so one misplaced word does not mark the whole rest
        // of the list. Equal neighbours are reported as doubles, not as out of order.
        if (alphabetical && i > 0 && words[i - 1] > w)
            problems.push_back(listName + ": \"" + w + "\" is out of alphabetical order");
    }
    return problems;
}

WordListCheck checkWordLists() {
    WordListCheck c;
    auto add = [&c](std::vector<std::string> more) { c.problems.insert(c.problems.end(), more.begin(), more.end()); };
    add(listProblems("three-letter list", threeLetterWords(), 3, true));
    add(listProblems("four-letter list", fourLetterWords(), 4, true));
    add(listProblems("five-letter list", fiveLetterWords(), 5, true));
    add(listProblems("six-letter rack words", rackWords(6), 6, false));
    add(listProblems("seven-letter rack words", rackWords(7), 7, false));
    // Category words mix lengths and are not alphabetical, so both of those checks are off here.
    for (const auto& category : wordCategories()) add(listProblems("category " + category.id, category.words, 0, false));

    std::ostringstream out;
    out << "Word categories:\n";
    for (const auto& category : wordCategories()) {
        out << "  " << category.id << ": " << category.words.size() << " words (";
        for (std::size_t b = 0; b < wordBands().size(); ++b)
            out << (b ? " / " : "") << wordBands()[b].id << " " << wordsInBand(category, wordBands()[b]).size();
        out << ")\n";
    }

    // The numbers are the partner distances to count. The distances are measured over the whole
    // short-word dictionary, but a step keeps the word length, so three- and four-letter words
    // never mix.
    c.three = ladderFigures(threeLetterWords(), {3});
    c.four = ladderFigures(fourLetterWords(), {4, 6});
    ladderReport(out, "three-letter list", c.three, c.problems);
    ladderReport(out, "four-letter list", c.four, c.problems);

    out << "five-letter list: " << fiveLetterWords().size() << " words; word book: " << wordBook().size() << " words\n";
    c.sixRacks = rackFigures(6);
    c.sevenRacks = rackFigures(7);
    out << "Anagram Attack racks: " << c.sixRacks.size() << " of six letters, " << c.sevenRacks.size()
        << " of seven (hidden words of 3 / 4 / 5 letters)\n";
    for (const auto* racks : {&c.sixRacks, &c.sevenRacks})
        for (const auto& r : *racks) {
            out << "  " << r.word << ": " << r.byLength[0] << " / " << r.byLength[1] << " / " << r.byLength[2] << "\n";
            // A rack can always spell its own word, so a rack word in the book would count as one
            // of its own hidden words.
            if (inWordBook(r.word)) c.problems.push_back("rack word \"" + r.word + "\" is in the word book");
        }
    rackReport(out, "easy", c.sixRacks, 3);
    rackReport(out, "medium", c.sevenRacks, 3);
    rackReport(out, "hard", c.sevenRacks, 4);
    // Easy plays the six-letter racks with words of 3 letters and more, so only those racks need
    // the minimum of two.
    for (const auto& r : c.sixRacks)
        if (r.atLeast(3) < 2) c.problems.push_back("rack \"" + r.word + "\" hides fewer than 2 words on easy");

    out << (c.problems.empty() ? "All lists pass.\n" : "Problems:\n");
    for (const auto& p : c.problems) out << "  " << p << "\n";
    c.report = out.str();
    return c;
}

}  // namespace quorvy::words
