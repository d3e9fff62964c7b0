/*
 * Turns the word banks into rounds of questions and checks that banks and rounds leave a single
 * right answer. buildRound draws wrong choices through eligibleDistractors, and checkBanks tests
 * the output of that same function, so it examines what a round could really offer. Both checkers
 * ask Meanings whether a wrong choice would also be right. They report problems as lines of text,
 * and an empty list means that none were found.
 */
#include "games/words-math/vocabulary/vocabulary_rules.h"

#include "framework/quiz/quiz_question.h"

#include <algorithm>
#include <map>
#include <set>

namespace quorvy::vocabulary {

const char* kindId(Kind kind) { return kind == Kind::Antonym ? "antonym" : "synonym"; }

const char* relationId(Relation relation) {
    switch (relation) {
    case Relation::Antonym: return "antonym";
    case Relation::Mixed: return "mixed";
    case Relation::Synonym: break;
    }
    return "synonym";
}

const char* difficultyId(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Medium: return "medium";
    case Difficulty::Hard: return "hard";
    case Difficulty::Easy: break;
    }
    return "easy";
}

// The match is exact and case-sensitive, so "Mixed" gives Synonym.
Relation parseRelation(std::string_view id) {
    if (id == "antonym") return Relation::Antonym;
    if (id == "mixed") return Relation::Mixed;
    return Relation::Synonym;
}

Difficulty parseDifficulty(std::string_view id) {
    if (id == "medium") return Difficulty::Medium;
    if (id == "hard") return Difficulty::Hard;
    return Difficulty::Easy;
}

// Scores are recorded under this key, so changing an id string would part new results from those
// already stored.
std::string variantKey(Relation relation, Difficulty difficulty) {
    return std::string(relationId(relation)) + "-" + difficultyId(difficulty);
}

const char* promptFor(Kind kind) {
    return kind == Kind::Antonym ? "Which word means the OPPOSITE of" : "Which word means the SAME as";
}

const char* bannerFor(Kind kind) { return kind == Kind::Antonym ? "OPPOSITE meaning" : "SAME meaning"; }

// For hot - cold in a bank that also holds warm - chilly and up - down, the result is "chilly",
// "down".
std::vector<std::string> eligibleDistractors(const std::vector<WordPair>& bank, const WordPair& pair) {
    std::vector<std::string> out;
    for (const auto& other : bank) {
        // The word test also drops the pair itself; the match test keeps the right answer out of
        // the wrong choices.
        if (other.word == pair.word || other.match == pair.match) continue;
        if (std::find(out.begin(), out.end(), other.match) == out.end()) out.push_back(other.match);
    }
    return out;
}

std::vector<Question> buildRound(Relation relation, Difficulty difficulty, const Random& random) {
    // A pair does not know which bank it came from, so the kind travels with it for the prompt and
    // the wrong choices.
    struct Tagged {
        Kind kind;
        const WordPair* pair;
    };
    std::vector<Tagged> pool;
    // Mixed passes both this test and the next, pooling 60 pairs; a single relation pools 30.
    if (relation != Relation::Antonym)
        for (const auto& p : bank(Kind::Synonym, difficulty)) pool.push_back({Kind::Synonym, &p});
    if (relation != Relation::Synonym)
        for (const auto& p : bank(Kind::Antonym, difficulty)) pool.push_back({Kind::Antonym, &p});
    pool = quiz::shuffled(std::move(pool), random);
    // Only ever shortens: a pool of fewer than ten pairs would give a shorter round.
    if (pool.size() > static_cast<std::size_t>(kRoundLength)) pool.resize(kRoundLength);

    std::vector<Question> round;
    for (const auto& t : pool) {
        auto wrong = quiz::shuffled(eligibleDistractors(bank(t.kind, difficulty), *t.pair), random);
        if (wrong.size() > 3) wrong.resize(3);
        wrong.push_back(t.pair->match);
        // The answer was appended last, so this second shuffle is what hides its position. The
        // number and order of shuffles also decide which round a given seed produces.
        round.push_back({promptFor(t.kind), t.pair->word, t.kind, t.pair->match, quiz::shuffled(std::move(wrong), random)});
    }
    return round;
}

const char* endTitle(int correct) {
    if (correct >= 10) return "Word master!";
    if (correct >= 5) return "Nice vocabulary!";
    return "Tricky words!";
}

namespace {

bool wellFormed(const std::string& w) {
    // The empty test must come first, because front() and back() are undefined on an empty string.
    if (w.empty() || w.front() == '-' || w.back() == '-') return false;
    return std::all_of(w.begin(), w.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

// Words that mean the same, joined through chains of synonym pairs.
class Meanings {
public:
    // Takes two passes because opposites_ stores roots: a synonym joined after an opposite was
    // stored could change a root and leave that entry unfindable. The order of the banks in the
    // list therefore does not matter.
    explicit Meanings(const std::vector<BankRef>& banks) {
        for (const auto& b : banks) {
            if (b.kind != Kind::Synonym) continue;
            for (const auto& p : *b.pairs) join(p.word, p.match);
        }
        for (const auto& b : banks) {
            if (b.kind != Kind::Antonym) continue;
            for (const auto& p : *b.pairs) {
                // Stored both ways round, so opposite() needs a single lookup whichever word is
                // asked.
                opposites_.emplace(root(p.word), root(p.match));
                opposites_.emplace(root(p.match), root(p.word));
            }
        }
    }

    // A word in no synonym pair is its own root, so it equals only itself.
    bool same(const std::string& a, const std::string& b) const { return root(a) == root(b); }
    bool opposite(const std::string& a, const std::string& b) const { return opposites_.contains({root(a), root(b)}); }

    // Why `choice` would also answer a question of `kind` about `word` (answer `answer`); empty if it would not.
    std::string alsoRight(Kind kind, const std::string& word, const std::string& answer, const std::string& choice) const {
        if (choice == answer) return {};
        // Tested before meaning, since a word always shares its own root and would get the vaguer
        // message for a synonym question.
        if (choice == word) return "offers the word itself";
        if (kind == Kind::Synonym) return same(choice, word) ? "also means the same" : std::string();
        if (same(choice, answer)) return "means the same as the answer";
        if (opposite(word, choice)) return "is also an opposite";
        return {};
    }

private:
    std::string root(const std::string& w) const {
        std::string r = w;
        // Ends at a word that is its own parent or has none. It cannot loop, because join() only
        // ever links one root to a different root.
        for (auto it = parent_.find(r); it != parent_.end() && it->second != r; it = parent_.find(r)) r = it->second;
        return r;
    }
    void join(const std::string& a, const std::string& b) {
        // Leaves an existing parent alone, so earlier links survive. After begin - start, joining
        // commence - begin finds the root "start" and hangs "commence" beneath it.
        parent_.try_emplace(a, a);
        parent_.try_emplace(b, b);
        const std::string ra = root(a);
        const std::string rb = root(b);
        if (ra != rb) parent_[ra] = rb;
    }

    std::map<std::string, std::string> parent_;
    std::set<std::pair<std::string, std::string>> opposites_;
};

std::string where(const BankRef& b) {
    return std::string(kindId(b.kind)) + "/" + difficultyId(b.difficulty);
}

std::vector<BankRef> shippedBanks() {
    std::vector<BankRef> banks;
    for (auto kind : {Kind::Synonym, Kind::Antonym})
        for (auto d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) banks.push_back({kind, d, &bank(kind, d)});
    return banks;
}

}  // namespace

std::vector<std::string> checkBanks(const std::vector<BankRef>& banks, const std::vector<std::string>& sharedMatches) {
    std::vector<std::string> problems;
    // Built from all the banks before any is checked, so a synonym pair in a later bank counts
    // against an earlier one.
    const Meanings meanings(banks);
    for (const auto& b : banks) {
        std::set<std::string> words;
        std::map<std::string, int> matches;
        std::set<std::pair<std::string, std::string>> pairs;
        for (const auto& p : *b.pairs) {
            const std::string name = where(b) + " " + p.word + " - " + p.match + ": ";
            if (!wellFormed(p.word) || !wellFormed(p.match)) problems.push_back(name + "not a lower-case word");
            if (p.word == p.match) problems.push_back(name + "word is its own match");
            // A repeated pair is reported as such and not also as a repeated word.
            if (!pairs.emplace(p.word, p.match).second) problems.push_back(name + "pair listed twice");
            else if (!words.insert(p.word).second) problems.push_back(name + "word listed twice");
            // Reports when the count reaches 2, so a third use adds no further line.
            if (++matches[p.match] == 2 &&
                std::find(sharedMatches.begin(), sharedMatches.end(), p.match) == sharedMatches.end())
                problems.push_back(name + "match used twice");
            for (const auto& d : eligibleDistractors(*b.pairs, p)) {
                const auto why = meanings.alsoRight(b.kind, p.word, p.match, d);
                if (!why.empty()) problems.push_back(name + "wrong choice '" + d + "' " + why);
            }
        }
    }
    return problems;
}

std::vector<std::string> checkShippedBanks() { return checkBanks(shippedBanks(), {"cautious"}); }

std::vector<std::string> checkRound(const std::vector<Question>& round) {
    std::vector<std::string> problems;
    if (round.size() != static_cast<std::size_t>(kRoundLength)) problems.push_back("round does not have ten questions");
    const Meanings meanings(shippedBanks());
    // Keyed by kind and word, so the same word may appear once as a synonym and once as an antonym
    // question.
    std::set<std::pair<Kind, std::string>> asked;
    for (const auto& q : round) {
        const std::string name = std::string(kindId(q.kind)) + " " + q.word + ": ";
        if (!asked.emplace(q.kind, q.word).second) problems.push_back(name + "asked twice");
        if (q.prompt != promptFor(q.kind)) problems.push_back(name + "wrong prompt");
        const std::set<std::string> distinct(q.choices.begin(), q.choices.end());
        if (q.choices.size() != 4 || distinct.size() != 4) problems.push_back(name + "not four distinct choices");
        if (std::count(q.choices.begin(), q.choices.end(), q.answer) != 1) problems.push_back(name + "answer not offered once");
        // The answer passes through here too, but alsoRight returns empty for it.
        for (const auto& c : q.choices) {
            const auto why = meanings.alsoRight(q.kind, q.word, q.answer, c);
            if (!why.empty()) problems.push_back(name + "wrong choice '" + c + "' " + why);
        }
    }
    return problems;
}

}  // namespace quorvy::vocabulary
