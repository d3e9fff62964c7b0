// The synonym and antonym banks of Vocabulary Match: 30 pairs per kind and difficulty.
// Within a bank each word and each match appears once (two hard synonym pairs share
// "cautious"), and no wrong choice a bank can offer means the same as (or, for antonyms,
// the opposite of) the word asked; the content check in the tests holds the banks to that.

#include "games/words-math/vocabulary/vocabulary_rules.h"

namespace quorvy::vocabulary {

// Returns a reference to a table that is built once, on the first call, and lives until the
// program ends. buildRound and shippedBanks rely on this when they keep pointers to the pairs or
// the tables. The first call builds the six tables together, whichever one is asked for.
const std::vector<WordPair>& bank(Kind kind, Difficulty difficulty) {
    // Order matters at the top: a test pins the first six pairs of each bank. Synonym pairs also
    // link up across levels, so a new pair here can make a wrong choice in another bank count as
    // right. Run the content check after any edit.
    static const std::vector<WordPair> synonymsEasy = {
        {"big", "large"},       {"small", "tiny"},      {"happy", "glad"},       {"sad", "unhappy"},
        {"fast", "quick"},      {"smart", "clever"},    {"begin", "start"},      {"grin", "smile"},
        {"angry", "mad"},       {"scared", "afraid"},   {"gift", "present"},     {"rock", "stone"},
        {"jump", "leap"},       {"yell", "shout"},      {"easy", "simple"},      {"pretty", "beautiful"},
        {"rich", "wealthy"},    {"sick", "ill"},        {"end", "finish"},       {"below", "under"},
        {"road", "street"},     {"cold", "chilly"},     {"choose", "pick"},      {"mistake", "error"},
        {"hard", "difficult"},  {"noisy", "loud"},      {"mend", "fix"},         {"shop", "store"},
        {"sleepy", "tired"},    {"home", "house"},
    };
    // Links to the easy bank: furious - angry here and angry - mad there make "furious" and "mad"
    // the same in meaning for the checker. "well-known" is accepted because a hyphen may stand
    // inside a word, though not at either end.
    static const std::vector<WordPair> synonymsMedium = {
        {"brave", "courageous"},  {"honest", "truthful"}, {"ancient", "old"},      {"rapid", "swift"},
        {"enormous", "gigantic"}, {"silent", "quiet"},    {"assist", "help"},      {"weary", "exhausted"},
        {"furious", "angry"},     {"tumble", "fall"},     {"journey", "trip"},     {"purchase", "buy"},
        {"fragile", "delicate"},  {"precise", "exact"},   {"vanish", "disappear"}, {"damp", "moist"},
        {"famous", "well-known"}, {"gather", "collect"},  {"slender", "slim"},     {"boast", "brag"},
        {"remember", "recall"},   {"halt", "stop"},       {"permit", "allow"},     {"discover", "find"},
        {"answer", "reply"},      {"tidy", "neat"},       {"obey", "follow"},      {"sturdy", "strong"},
        {"weird", "strange"},     {"shiny", "glossy"},
    };
    // "prudent" and "wary" share a match, so neither question may offer the other's. That leaves
    // "prudent" 28 possible wrong choices: 30 pairs less these two. The checker is told to accept
    // "cautious" by name; any other repeated match in a bank is reported.
    static const std::vector<WordPair> synonymsHard = {
        {"abundant", "plentiful"}, {"candid", "frank"},        {"diligent", "industrious"},
        {"eloquent", "articulate"}, {"feasible", "possible"},  {"gallant", "valiant"},
        {"prudent", "cautious"},   {"wary", "cautious"},       {"tranquil", "serene"},
        {"obstinate", "stubborn"}, {"ambiguous", "unclear"},   {"benevolent", "kind"},
        {"vivid", "colorful"},     {"astonish", "amaze"},      {"reluctant", "unwilling"},
        {"inquisitive", "curious"}, {"meticulous", "precise"}, {"adversary", "opponent"},
        {"conceal", "hide"},       {"ponder", "contemplate"},  {"frigid", "freezing"},
        {"vacant", "empty"},       {"lethargic", "sluggish"},  {"resilient", "tough"},
        {"jovial", "cheerful"},    {"immense", "vast"},        {"commence", "begin"},
        {"humble", "modest"},      {"hostile", "unfriendly"},  {"ominous", "sinister"},
    };
    // An antonym pair counts in both directions and for the synonyms of both words. From hot -
    // cold here and cold - chilly among the easy synonyms, "chilly" is also an opposite of "hot",
    // so the two matches could not stand in one antonym bank beside "hot".
    static const std::vector<WordPair> antonymsEasy = {
        {"hot", "cold"},      {"up", "down"},       {"day", "night"},     {"big", "small"},
        {"fast", "slow"},     {"happy", "sad"},     {"open", "closed"},   {"wet", "dry"},
        {"full", "empty"},    {"old", "new"},       {"in", "out"},        {"yes", "no"},
        {"win", "lose"},      {"push", "pull"},     {"left", "right"},    {"early", "late"},
        {"clean", "dirty"},   {"loud", "quiet"},    {"first", "last"},    {"thick", "thin"},
        {"give", "take"},     {"rich", "poor"},     {"love", "hate"},     {"laugh", "cry"},
        {"come", "go"},       {"buy", "sell"},      {"good", "bad"},      {"asleep", "awake"},
        {"sweet", "sour"},    {"remember", "forget"},
    };
    // Opposites carry over between levels as well. "ancient" means "old" in the medium synonyms
    // and old - new is an easy antonym pair, so adding "new" as a match here would give "ancient"
    // a second right answer beside "modern".
    static const std::vector<WordPair> antonymsMedium = {
        {"accept", "refuse"},      {"ancient", "modern"},    {"arrive", "depart"},
        {"attack", "defend"},      {"brave", "cowardly"},    {"cheap", "expensive"},
        {"victory", "defeat"},     {"increase", "decrease"}, {"polite", "rude"},
        {"generous", "selfish"},   {"shallow", "deep"},      {"narrow", "wide"},
        {"float", "sink"},         {"borrow", "lend"},       {"frequent", "rare"},
        {"include", "exclude"},    {"permanent", "temporary"}, {"smooth", "rough"},
        {"succeed", "fail"},       {"entrance", "exit"},     {"maximum", "minimum"},
        {"whisper", "shout"},      {"vertical", "horizontal"}, {"visible", "invisible"},
        {"tame", "wild"},          {"capture", "release"},   {"forward", "backward"},
        {"solid", "liquid"},       {"praise", "blame"},      {"cheerful", "gloomy"},
    };
    // Some words, such as "abundant", "candid" and "hostile", are also asked in the hard synonym
    // bank. A mixed round may therefore ask one of them twice, once for each kind, and checkRound
    // accepts that.
    static const std::vector<WordPair> antonymsHard = {
        {"abundant", "scarce"},     {"benefit", "harm"},          {"candid", "evasive"},
        {"chaos", "order"},         {"conceal", "reveal"},        {"courteous", "insolent"},
        {"exterior", "interior"},   {"optimistic", "pessimistic"}, {"ascend", "descend"},
        {"expand", "shrink"},       {"transparent", "opaque"},    {"novice", "expert"},
        {"vague", "specific"},      {"genuine", "fake"},          {"hostile", "friendly"},
        {"voluntary", "compulsory"}, {"reckless", "careful"},     {"feeble", "mighty"},
        {"flexible", "rigid"},      {"frugal", "extravagant"},    {"innocent", "guilty"},
        {"majority", "minority"},   {"superior", "inferior"},     {"tranquil", "turbulent"},
        {"artificial", "natural"},  {"approve", "reject"},        {"diligent", "lazy"},
        {"ally", "enemy"},          {"rural", "urban"},           {"dawn", "dusk"},
    };
    // Easy leaves the switch and reaches the return below, so a value outside the enumerators
    // would also get the easy bank. With no default label, compilers that warn about unhandled
    // enumerators can point out a newly added level.
    if (kind == Kind::Synonym) {
        switch (difficulty) {
        case Difficulty::Medium: return synonymsMedium;
        case Difficulty::Hard: return synonymsHard;
        case Difficulty::Easy: break;
        }
        return synonymsEasy;
    }
    // Reached for Antonym, with the same arrangement: Medium and Hard return at once and Easy
    // falls to the last line.
    switch (difficulty) {
    case Difficulty::Medium: return antonymsMedium;
    case Difficulty::Hard: return antonymsHard;
    case Difficulty::Easy: break;
    }
    return antonymsEasy;
}

}  // namespace quorvy::vocabulary
