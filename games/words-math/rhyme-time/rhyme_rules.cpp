/*
 * Holds the rhyming word lists and makes questions from them. makeQuestion() takes the prompt word
 * and the answer from one family and the wrong choices from three others, QuestionDeck::next()
 * repeats that until the prompt word is new, and toQuizQuestion() hands the result to the quiz.
 * Rhyming is never worked out at play time: it rests on how the words are grouped. checkFamilies()
 * tests that grouping through the spelled endings, so a change to the lists should be run through
 * it.
 */
#include "games/words-math/rhyme-time/rhyme_rules.h"

#include <algorithm>
#include <map>

namespace quorvy::rhyme {

const char* difficultyId(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Medium: return "medium";
    case Difficulty::Hard: return "hard";
    case Difficulty::Easy: break;
    }
    return "easy";
}

Difficulty parseDifficulty(std::string_view id) {
    if (id == "medium") return Difficulty::Medium;
    if (id == "hard") return Difficulty::Hard;
    return Difficulty::Easy;
}

// The lists are built on the first call and live until the program ends, so the returned reference
// stays valid.
const std::vector<RhymeFamily>& families(Difficulty difficulty) {
    static const std::vector<RhymeFamily> easy = {
        {{"cat", "hat", "bat", "mat", "rat", "sat"}, {"at"}},
        {{"dog", "log", "fog", "jog", "frog"}, {"og"}},
        {{"sun", "fun", "run", "bun", "spun"}, {"un"}},
        {{"pig", "wig", "big", "dig", "fig"}, {"ig"}},
        {{"hen", "pen", "ten", "den", "men"}, {"en"}},
        {{"cake", "lake", "bake", "rake", "snake"}, {"ake"}},
        {{"bed", "red", "fed", "led", "shed"}, {"ed"}},
        {{"pot", "hot", "dot", "not", "spot"}, {"ot"}},
        {{"bug", "rug", "hug", "mug", "jug"}, {"ug"}},
        {{"car", "star", "far", "jar", "bar"}, {"ar"}},
        {{"bee", "see", "tree", "free", "knee"}, {"ee"}},
        {{"boat", "coat", "goat", "float"}, {"oat"}},
    };
    // A family may list several spellings of one sound: "ear", "air" and "are" keep bear, chair
    // and share together, so none of them can turn up as a wrong choice for another.
    static const std::vector<RhymeFamily> medium = {
        {{"light", "night", "bright", "flight", "knight", "sight"}, {"ight"}},
        {{"rain", "train", "brain", "chain", "plain", "grain"}, {"ain"}},
        {{"sound", "round", "found", "ground", "pound", "hound"}, {"ound"}},
        {{"sing", "ring", "king", "wing", "spring", "string"}, {"ing"}},
        {{"bell", "shell", "smell", "spell", "well", "tell"}, {"ell"}},
        {{"sleep", "sheep", "deep", "keep", "sweep", "creep"}, {"eep"}},
        {{"snow", "grow", "blow", "glow", "throw", "slow"}, {"ow"}},
        {{"stick", "brick", "trick", "quick", "kick", "thick"}, {"ick"}},
        {{"sand", "hand", "band", "stand", "grand", "land"}, {"and"}},
        {{"moon", "spoon", "balloon", "cartoon", "noon"}, {"oon"}},
        {{"bear", "chair", "stair", "pair", "hair", "share"}, {"ear", "air", "are"}},
        {{"duck", "truck", "luck", "stuck", "cluck"}, {"uck"}},
    };
    // The dragon family has three words, the fewest that checkFamilies() accepts.
    static const std::vector<RhymeFamily> hard = {
        {{"station", "creation", "vacation", "invitation", "celebration"}, {"ation"}},
        {{"flower", "power", "shower", "tower", "hour"}, {"ower", "our"}},
        {{"candle", "handle", "sandal", "vandal"}, {"andle", "andal"}},
        {{"thunder", "wonder", "under", "blunder"}, {"under", "onder"}},
        {{"mission", "permission", "addition", "tradition", "position"}, {"ission", "ition"}},
        {{"rocket", "pocket", "socket", "locket"}, {"ocket"}},
        {{"jelly", "belly", "smelly", "telly"}, {"elly"}},
        {{"dragon", "wagon", "flagon"}, {"agon"}},
        {{"funny", "sunny", "money", "honey", "bunny"}, {"unny", "oney"}},
        {{"letter", "better", "sweater", "setter"}, {"etter", "eater"}},
        {{"ocean", "motion", "potion", "lotion", "emotion"}, {"ocean", "otion"}},
        {{"giggle", "wiggle", "jiggle", "squiggle"}, {"iggle"}},
    };
    switch (difficulty) {
    case Difficulty::Medium: return medium;
    case Difficulty::Hard: return hard;
    case Difficulty::Easy: break;
    }
    return easy;
}

namespace {

// The list must not be empty, since a reference to one of its elements is returned.
template <class T>
const T& pickFrom(const std::vector<T>& list, const Random& random) {
    return list[static_cast<std::size_t>(randomIndex(random, static_cast<int>(list.size())))];
}

// The length test comes first: for a word shorter than the ending the unsigned subtraction would
// wrap and substr() would throw.
bool endsWith(std::string_view word, std::string_view ending) {
    return word.size() >= ending.size() && word.substr(word.size() - ending.size()) == ending;
}

}  // namespace

RhymeQuestion makeQuestion(Difficulty difficulty, const Random& random) {
    const auto& level = families(difficulty);
    RhymeQuestion q;
    q.family = randomIndex(random, static_cast<int>(level.size()));
    // Taking the first two of a shuffled copy gives two different entries for the prompt and the
    // answer. The family therefore needs at least two words.
    const auto words = quiz::shuffled(level[static_cast<std::size_t>(q.family)].words, random);
    q.word = words[0];
    q.answer = words[1];
    // Leaving out the prompt's own family keeps a second right answer from appearing among the
    // wrong choices.
    std::vector<int> others;
    for (int i = 0; i < static_cast<int>(level.size()); ++i)
        if (i != q.family) others.push_back(i);
    others = quiz::shuffled(std::move(others), random);
    std::vector<std::string> choices{q.answer};
    // One word from each of the first three shuffled families, so no two wrong choices share a
    // family. This needs at least three other families; each level here has eleven.
    for (int k = 0; k < 3; ++k) choices.push_back(pickFrom(level[static_cast<std::size_t>(others[static_cast<std::size_t>(k)])].words, random));
    // The answer went in first, so the shuffle is what hides its place.
    q.choices = quiz::shuffled(std::move(choices), random);
    return q;
}

quiz::QuizQuestion toQuizQuestion(const RhymeQuestion& question) {
    // The values are matched by position: prompt, shown word, choices, answer.
    return {kPrompt, question.word, question.choices, question.answer};
}

RhymeQuestion QuestionDeck::next(Difficulty difficulty, const Random& random) {
    // Every level has more than 55 words against ten questions a round, so a few redraws always
    // find a new prompt word.
    for (int attempt = 0; attempt < 200; ++attempt) {
        RhymeQuestion q = makeQuestion(difficulty, random);
        // Only the prompt word is recorded. It can still come back later in the round as an answer
        // or a wrong choice.
        if (asked_.insert(q.word).second) return q;
    }
    // Reached after 200 repeats in a row: the record is emptied and the next word accepted
    // whatever it is, so the call always returns a question.
    asked_.clear();
    RhymeQuestion q = makeQuestion(difficulty, random);
    asked_.insert(q.word);
    return q;
}

const char* endTitle(int correct) {
    if (correct >= 10) return "Rhyme champion!";
    if (correct >= 5) return "Great ear!";
    return "Rhymes are sneaky!";
}

// Collects the problems instead of stopping at the first; an empty result means the level passed.
// One word can be reported for several reasons.
std::vector<std::string> checkFamilies(const std::vector<RhymeFamily>& level) {
    std::vector<std::string> problems;
    std::map<std::string, int> seen;
    for (int f = 0; f < static_cast<int>(level.size()); ++f) {
        const auto& family = level[static_cast<std::size_t>(f)];
        if (family.words.size() < 3)
            problems.push_back("family of '" + (family.words.empty() ? std::string() : family.words[0]) +
                               "' has fewer than three words");
        for (const auto& w : family.words) {
            // The separate test for an empty word is needed because all_of() is true for an empty
            // range.
            if (w.empty() || !std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                problems.push_back("'" + w + "' is not a lower-case word");
            // The map spans the whole level, so a word repeated in another family is caught as
            // well as one repeated in its own.
            if (!seen.emplace(w, f).second) problems.push_back("'" + w + "' is listed twice");
            if (std::none_of(family.endings.begin(), family.endings.end(),
                             [&](const std::string& e) { return endsWith(w, e); }))
                problems.push_back("'" + w + "' does not end like its family");
            // The family whose ending matches this word the longest is the one it sounds like.
            std::size_t best = 0;
            int bestFamily = -1;
            bool shared = false;
            // Goes through the word's own family too, as its ending has to win against the others.
            for (int g = 0; g < static_cast<int>(level.size()); ++g)
                for (const auto& e : level[static_cast<std::size_t>(g)].endings) {
                    if (!endsWith(w, e)) continue;
                    // A longer ending beats a shorter one: "boat" first matches "at" from the cat
                    // family, then "oat" with three letters replaces it, so the word is not taken
                    // for a rhyme of cat.
                    if (e.size() > best) {
                        best = e.size();
                        bestFamily = g;
                        // A tie found at a shorter length no longer matters.
                        shared = false;
                    } else if (e.size() == best && g != bestFamily) {
                        // Two families match equally well, so the ending cannot tell them apart.
                        // Two endings of the same family do not count as a tie.
                        shared = true;
                    }
                }
            // bestFamily is still -1 when no ending in the level fits; the ending check above has
            // then already reported the word.
            if (bestFamily >= 0 && (bestFamily != f || shared))
                problems.push_back("'" + w + "' sounds like another family's rhyme");
        }
    }
    return problems;
}

}  // namespace quorvy::rhyme
