/*
 * Treats the short words as a graph in which two words are joined when one letter differs, and
 * answers questions about ladders and racks. The graph is not stored: neighbours() finds the edges
 * of a word by trying letters against the dictionary, distances() walks them breadth first, and
 * ladderFigures() repeats that walk from each word of a list. Racks use no graph, only letter
 * counts compared with the word book.
 */
#include "games/words-math/word-lists/word_graph.h"

#include "games/words-math/word-lists/word_lists.h"

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace quorvy::words {

std::vector<std::string> neighbours(std::string_view word) {
    std::vector<std::string> out;
    std::string candidate(word);
    for (std::size_t i = 0; i < candidate.size(); ++i) {
        const char own = candidate[i];
        for (char c = 'a'; c <= 'z'; ++c) {
            // Without this a word would be its own neighbour.
            if (c == own) continue;
            candidate[i] = c;
            if (isShortWord(candidate)) out.push_back(candidate);
        }
        // Puts the letter back before the next position; otherwise later candidates would differ
        // in two places.
        candidate[i] = own;
    }
    return out;
}

// The result list doubles as the store of the walk, and the queue holds indexes into it. Words
// come out nearest first, starting with the start itself at 0; a start outside the dictionary
// comes back alone.
std::vector<std::pair<std::string, int>> distances(std::string_view start) {
    std::vector<std::pair<std::string, int>> order{{std::string(start), 0}};
    std::unordered_set<std::string> seen{std::string(start)};
    if (!isShortWord(start)) return order;
    std::deque<std::size_t> queue{0};
    while (!queue.empty()) {
        const std::size_t at = queue.front();
        queue.pop_front();
        // A copy, because the emplace_back below may move the list's storage and leave a reference
        // dangling.
        const std::string word = order[at].first;
        const int d = order[at].second;
        for (auto& next : neighbours(word)) {
            // A word is marked when first found. Breadth-first order makes that the shortest way
            // to it, so later finds are dropped.
            if (!seen.insert(next).second) continue;
            order.emplace_back(std::move(next), d + 1);
            queue.push_back(order.size() - 1);
        }
    }
    return order;
}

bool oneLetterApart(std::string_view word, std::string_view other) {
    if (word.size() != other.size()) return false;
    int differ = 0;
    for (std::size_t i = 0; i < word.size(); ++i) differ += word[i] != other[i];
    return differ == 1;
}

LadderFigures ladderFigures(const std::vector<std::string>& list, const std::vector<int>& distancesAsked) {
    LadderFigures f;
    f.words = list.size();
    for (int d : distancesAsked) f.withPartnerAt.emplace_back(d, 0);
    std::unordered_map<std::string, int> group;
    for (const auto& word : list) {
        // Walked for each word, even one whose group is known, since the farthest word and the
        // partners depend on the start. Steps work both ways, so one walk reaches the whole group.
        const auto reach = distances(word);
        if (!group.contains(word)) {
            ++f.groups;
            for (const auto& [w, d] : reach) group[w] = static_cast<int>(f.groups);
            f.largestGroup = std::max(f.largestGroup, reach.size());
            if (reach.size() == 1) f.isolated.push_back(word);
        }
        // The queue hands words out by distance, so the last one is the farthest.
        f.longestLadder = std::max(f.longestLadder, reach.back().second);
        for (auto& [d, count] : f.withPartnerAt)
            if (std::any_of(reach.begin(), reach.end(), [d = d](const auto& r) { return r.second == d; })) ++count;
    }
    return f;
}

// Counts the rack's letters and takes one away for each letter of the word, failing as soon as a
// count drops below 0. Other characters are skipped in the rack but make the word fail; an empty
// word always fits.
bool canMake(std::string_view word, std::string_view rack) {
    std::array<int, 26> have{};
    for (char c : rack)
        if (c >= 'a' && c <= 'z') ++have[static_cast<std::size_t>(c - 'a')];
    for (char c : word) {
        // The range tests must come first, as they keep the index within the 26 counts.
        if (c < 'a' || c > 'z' || --have[static_cast<std::size_t>(c - 'a')] < 0) return false;
    }
    return true;
}

std::vector<std::string> hiddenWords(std::string_view rack, int minLength) {
    std::vector<std::string> out;
    for (const auto& w : wordBook())
        if (static_cast<int>(w.size()) >= minLength && canMake(w, rack)) out.push_back(w);
    return out;
}

}  // namespace quorvy::words
