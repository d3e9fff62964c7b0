/*
 * Keeps the games and their categories as constant in-memory tables and answers lookups by
 * scanning them from the front. A game row refers to its category by key text alone, and
 * categoryLabel turns that key into display text through the second table, so a key spelled
 * differently in the two tables gives an empty label rather than an error. The spans and pointers
 * handed out refer straight into the tables: callers must not free them, and they stay valid until
 * static objects are destroyed. Nothing modifies the tables once they are built, so concurrent
 * readers need no lock.
 */
#include "framework/catalogue/catalogue.h"

#include <algorithm>
#include <array>

namespace quorvy {

// The returned views point at string literals, which exist for the whole run of the program, so a
// caller can keep one, for instance as a map key, without copying the text.
std::string_view playModeKey(PlayMode mode) {
    // There is no default label, so a compiler that checks enum switches can warn when a new
    // PlayMode value has no case here. A new mode without a case would share the key "solo" with
    // PlayMode::Solo, and the two could no longer be told apart by key.
    switch (mode) {
    case PlayMode::Solo: return "solo";
    case PlayMode::SoloTwoPlayer: return "solo-2p";
    case PlayMode::Multi: return "multi";
    }
    // Reached when mode holds a value outside the named enumerators, such as
    // static_cast<PlayMode>(7). Without this return, control would run off the end of a non-void
    // function, which is undefined behaviour.
    return "solo";
}

namespace {

// The table is a function-local static, so it is built on the first call, and the language
// guarantees that this happens once even if several threads arrive together. It also means that
// code running during static initialisation elsewhere can ask for the games, as the table comes
// into being on demand.
const std::vector<GameEntry>& entries() {
    // Rows fill GameEntry by position, so two neighbouring strings that are swapped still compile.
    // In the sudoku row the second "Sudoku" is the module, the first is the name, and the 1
    // between them is maxPlayers. The player limit goes with the mode: 1 for Solo, 2 for
    // SoloTwoPlayer, 2 or 4 for Multi. Row order is visible to callers and is not grouped by
    // category, as kims-game (memory) follows flags-quiz (knowledge); moving a row therefore moves
    // the game in results that follow catalogue order.
    static const std::vector<GameEntry> table{
    {"memory-match", "Memory Match", "Flip the cards and find every matching pair", "memory", {"recall", "focus"}, PlayMode::Multi, 4, "#8b5cf6", "MemoryMatch"},
    {"sequence-recall", "Sequence Recall", "Watch, listen and repeat the growing pattern", "memory", {"working memory"}, PlayMode::SoloTwoPlayer, 2, "#ef4444", "SequenceRecall"},
    {"number-word-span", "Number & Word Span", "Stretch your working memory, one item at a time", "memory", {"working memory"}, PlayMode::Solo, 1, "#0ea5e9", "NumberWordSpan"},
    {"whats-missing", "What's Missing", "Study the grid, then spot what vanished", "memory", {"observation", "recall"}, PlayMode::Solo, 1, "#f59e0b", "WhatsMissing"},
    {"picture-recall", "Picture Recall Quiz", "Soak in the scene, then prove you saw it all", "memory", {"recall", "detail focus"}, PlayMode::Solo, 1, "#0ea5e9", "PictureRecall"},
    {"spot-difference", "Spot the Difference", "Two pictures, sneaky changes — find them all", "concentration", {"visual attention"}, PlayMode::SoloTwoPlayer, 2, "#f59e0b", "SpotDifference"},
    {"odd-one-out", "Odd One Out", "One tile is different — can you spot it fast?", "concentration", {"visual discrimination"}, PlayMode::Solo, 1, "#3b82f6", "OddOneOut"},
    {"stroop", "Stroop Challenge", "Say the color, not the word — harder than it sounds", "concentration", {"selective attention"}, PlayMode::Solo, 1, "#ec4899", "StroopChallenge"},
    {"hidden-object", "Hidden Object Hunt", "A crowded scene hides your target list", "concentration", {"sustained attention"}, PlayMode::SoloTwoPlayer, 2, "#8b5cf6", "HiddenObjectHunt"},
    {"whack-a-mole", "Whack-a-Mole", "Bonk the moles, dodge the bombs, beat the clock", "concentration", {"reaction speed"}, PlayMode::SoloTwoPlayer, 2, "#22c55e", "WhackAMole"},
    {"sudoku", "Sudoku", "Classic number logic in three sizes", "logic", {"reasoning"}, PlayMode::Solo, 1, "#6366f1", "Sudoku"},
    {"maze-runner", "Maze Runner", "Help the mouse find the cheese", "spatial", {"planning"}, PlayMode::Solo, 1, "#10b981", "MazeRunner"},
    {"tower-of-hanoi", "Tower of Hanoi", "Move the tower, one disk at a time", "logic", {"problem solving"}, PlayMode::Solo, 1, "#f59e0b", "TowerOfHanoi"},
    {"tic-tac-toe", "Tic Tac Toe", "Three in a row wins — outsmart the computer or a friend", "strategy", {"strategy"}, PlayMode::Multi, 2, "#3b82f6", "TicTacToe"},
    {"connect-four", "Connect Four", "Drop, stack and connect four before your rival", "strategy", {"strategy"}, PlayMode::Multi, 2, "#2563eb", "ConnectFour"},
    {"game-2048", "2048", "Slide, merge and chase the legendary tile", "spatial", {"planning"}, PlayMode::Solo, 1, "#eab308", "Game2048"},
    {"jigsaw", "Jigsaw Puzzle", "Scrambled pictures, satisfying fixes", "spatial", {"visual-spatial"}, PlayMode::Solo, 1, "#0ea5e9", "Jigsaw"},
    {"math-sprint", "Math Sprint", "Sixty seconds of rapid-fire arithmetic", "math", {"arithmetic fluency"}, PlayMode::SoloTwoPlayer, 2, "#ef4444", "MathSprint"},
    {"times-table", "Times Table Trainer", "Master your multiplication tables 1–12", "math", {"recall", "fluency"}, PlayMode::Solo, 1, "#14b8a6", "TimesTable"},
    {"word-scramble", "Word Scramble", "Untangle the letters before time runs out", "language", {"vocabulary"}, PlayMode::SoloTwoPlayer, 2, "#ec4899", "WordScramble"},
    {"hangman", "Hangman", "Guess the word before the drawing is done", "language", {"vocabulary"}, PlayMode::SoloTwoPlayer, 2, "#a855f7", "Hangman"},
    {"vocabulary", "Vocabulary Match", "Same or opposite? Match words by meaning", "language", {"synonym recall", "antonym recall"}, PlayMode::Solo, 1, "#14b8a6", "VocabularyMatch"},
    {"gk-quiz", "Knowledge Quiz", "Science, geography, history and animal trivia", "knowledge", {"trivia"}, PlayMode::Multi, 4, "#0d9488", "GkQuiz"},
    {"flags-quiz", "Flags & Capitals", "Travel the world one flag at a time", "knowledge", {"recall"}, PlayMode::Multi, 4, "#0ea5e9", "FlagsQuiz"},
    {"kims-game", "Kim's Game", "Memorize the tray, then pick what was on it", "memory", {"recall", "observation"}, PlayMode::Solo, 1, "#b45309", "KimsGame"},
    {"face-name", "Face-Name Recall", "Meet new friends, then remember who is who", "memory", {"associative recall"}, PlayMode::Solo, 1, "#8b5cf6", "FaceName"},
    {"focus-flow", "Focus Flow", "Never lose sight of the lucky bubble", "concentration", {"sustained visual tracking"}, PlayMode::Solo, 1, "#0ea5e9", "FocusFlow"},
    {"color-shape-sort", "Color-Shape Sort", "Sort fast — but the rule keeps changing!", "concentration", {"selective attention", "rule-switching"}, PlayMode::SoloTwoPlayer, 2, "#f59e0b", "ColorShapeSort"},
    {"nonogram", "Nonogram", "Paint by numbers to reveal hidden pictures", "logic", {"reasoning", "pattern deduction"}, PlayMode::Solo, 1, "#6366f1", "Nonogram"},
    {"minesweeper", "Minesweeper", "Read the numbers, flag the mines, clear the field", "logic", {"deduction", "risk assessment"}, PlayMode::Solo, 1, "#0891b2", "Minesweeper"},
    {"lights-out", "Lights Out", "Every press flips five lights — turn them all off", "logic", {"reasoning"}, PlayMode::Solo, 1, "#facc15", "LightsOut"},
    {"mastermind", "Mastermind", "Crack the secret color code with clever clues", "logic", {"deduction"}, PlayMode::SoloTwoPlayer, 2, "#a855f7", "Mastermind"},
    {"sokoban", "Sokoban", "Push every box home — no pulling allowed!", "logic", {"planning"}, PlayMode::Solo, 1, "#f97316", "Sokoban"},
    {"rush-hour", "Rush Hour", "Slide the traffic and free the red car", "spatial", {"planning"}, PlayMode::Solo, 1, "#dc2626", "RushHour"},
    {"fifteen-puzzle", "15 Puzzle", "Slide the numbers back into order", "spatial", {"planning"}, PlayMode::Solo, 1, "#7c3aed", "FifteenPuzzle"},
    {"tangram", "Tangram Blocks", "Fit every piece into the mystery shape", "spatial", {"visual-spatial"}, PlayMode::Solo, 1, "#10b981", "Tangram"},
    {"block-fit", "Block Fit", "Stack falling blocks and clear the lines", "spatial", {"spatial reasoning"}, PlayMode::SoloTwoPlayer, 2, "#22d3ee", "BlockFit"},
    {"number-sequence", "Number Sequence", "Crack the pattern, find the missing number", "math", {"pattern recognition"}, PlayMode::Solo, 1, "#f43f5e", "NumberSequence"},
    {"fraction-frenzy", "Fraction Frenzy", "Slice, compare and add your way to fraction fame", "math", {"fraction fluency"}, PlayMode::Solo, 1, "#d97706", "FractionFrenzy"},
    {"word-search", "Word Search", "Hidden words in a sea of letters", "language", {"vocabulary", "visual scan"}, PlayMode::SoloTwoPlayer, 2, "#16a34a", "WordSearch"},
    {"mini-crossword", "Mini Crossword", "Little grids, clever clues", "language", {"vocabulary", "recall"}, PlayMode::Solo, 1, "#6366f1", "MiniCrossword"},
    {"rhyme-time", "Rhyme Time", "Find the word with the matching sound", "language", {"phonemic awareness"}, PlayMode::Solo, 1, "#ec4899", "RhymeTime"},
    {"logo-quiz", "Logo & Brand Quiz", "Name that brand from its famous mark", "knowledge", {"visual recall"}, PlayMode::Multi, 4, "#f59e0b", "LogoQuiz"},
    {"emoji-puzzle", "Emoji Puzzle", "Decode the secret message in the emojis", "knowledge", {"lateral thinking"}, PlayMode::Multi, 4, "#eab308", "EmojiPuzzle"},
    {"snake-ladder", "Snake & Ladder", "Climb the ladders, dodge the snakes, race to 100", "casual", {"luck", "pass-and-play fun"}, PlayMode::Multi, 4, "#f97316", "SnakeLadder"},
    {"ludo", "Ludo", "Race your tokens home — and bump your rivals back", "casual", {"luck", "light strategy"}, PlayMode::Multi, 4, "#3b82f6", "Ludo"},
    {"chess", "Chess", "Outsmart your rival and checkmate the king", "strategy", {"strategy"}, PlayMode::Multi, 2, "#64748b", "Chess"},
    {"checkers", "Checkers", "Jump, capture and crown your kings", "strategy", {"strategy"}, PlayMode::Multi, 2, "#dc2626", "Checkers"},
    {"carrom", "Carrom", "Flick the striker and pocket your coins", "casual", {"aim", "dexterity"}, PlayMode::Multi, 2, "#b45309", "Carrom"},
    {"dominoes", "Dominoes", "Match the pips and empty your hand first", "strategy", {"matching", "light strategy"}, PlayMode::Multi, 4, "#166534", "Dominoes"},
    {"backgammon", "Backgammon", "Race your checkers home and bear them off", "strategy", {"strategy", "luck"}, PlayMode::Multi, 2, "#7c5a3a", "Backgammon"},
    {"mind-reader", "The Mind Reader", "Think of an item — watch it get plucked from your brain", "magic", {"mentalism", "showmanship"}, PlayMode::Solo, 1, "#7c3aed", "MindReader"},
    {"mind-reader-27", "Mind Reader 27", "The harder-to-believe 27-item mind read", "magic", {"mentalism", "showmanship"}, PlayMode::Solo, 1, "#6d28d9", "MindReader27"},
    {"card-force", "Card Force Trick", "Pick a card, keep it secret — the deck will find it", "magic", {"mentalism", "showmanship"}, PlayMode::Solo, 1, "#9333ea", "CardForce"},
    {"birthday-mystery", "Birthday Mystery", "A few magic cards reveal your birthday", "magic", {"mentalism", "showmanship", "light math"}, PlayMode::Solo, 1, "#db2777", "BirthdayMystery"},
    {"reaction-duel", "Reaction Duel", "Wait for green… then tap faster than anyone", "concentration", {"reaction speed", "focus"}, PlayMode::Multi, 4, "#22c55e", "ReactionDuel"},
    {"pattern-cracker", "Pattern Cracker", "Study the clues and crack the machine's secret rule", "logic", {"deductive reasoning"}, PlayMode::Solo, 1, "#3b82f6", "PatternCracker"},
    {"word-ladder", "Word Ladder", "Climb from word to word, one letter at a time", "language", {"vocabulary", "reasoning"}, PlayMode::SoloTwoPlayer, 2, "#ec4899", "WordLadder"},
    {"anagram-attack", "Anagram Attack", "How many words can you squeeze from one rack?", "language", {"vocabulary", "pattern recognition"}, PlayMode::Multi, 4, "#d946ef", "AnagramAttack"},
    {"estimation-station", "Estimation Station", "Trust your eyes — how many, how long, how full?", "math", {"numeracy", "estimation"}, PlayMode::Multi, 4, "#f59e0b", "EstimationStation"},
    {"melody-memory", "Melody Memory", "Hear the tune, then play it back note for note", "memory", {"auditory recall", "pattern"}, PlayMode::Solo, 1, "#8b5cf6", "MelodyMemory"},
    {"rhythm-tap", "Rhythm Tap", "Tap the falling notes right on the beat", "concentration", {"timing", "coordination"}, PlayMode::SoloTwoPlayer, 2, "#f43f5e", "RhythmTap"},
    {"category-blitz", "Category Blitz", "One letter, many categories, zero time to waste", "language", {"vocabulary", "quick recall"}, PlayMode::Multi, 4, "#f97316", "CategoryBlitz"},
    {"silhouette-guess", "Silhouette Guess", "Name the mystery shape hiding in the shadows", "knowledge", {"visual recognition", "lateral thinking"}, PlayMode::Multi, 4, "#475569", "SilhouetteGuess"},
    {"guess-the-price", "Guess the Price", "How much does it really cost? Take your best shot", "knowledge", {"estimation", "general knowledge"}, PlayMode::Multi, 4, "#d97706", "GuessThePrice"},
    {"marble-drop", "Marble Drop", "Call the slot, release the marble, trust the bounce", "casual", {"physics intuition", "prediction"}, PlayMode::Multi, 4, "#f97316", "MarbleDrop"},
    {"bingo", "Bingo", "Spot the numbers fast and shout BINGO", "casual", {"luck", "quick recall"}, PlayMode::Multi, 4, "#7c3aed", "Bingo"},
    };
    // Returning a reference avoids copying the rows. The vector is const and does not grow, so
    // element addresses stay fixed and findGame can hand out pointers to them.
    return table;
}

// The size is written out, so an eleventh row needs the 10 raised or the code does not compile,
// while dropping a row without lowering it leaves a last category with empty key and label. The
// outer braces belong to std::array and the inner ones to the array it wraps. Unlike the games,
// this table is a namespace-scope object holding strings, so it is constructed during static
// initialisation, and initialisers in other source files must not count on it being ready.
const std::array<GameCategory, 10> kCategories{{
    {"memory", "Memory"},
    {"concentration", "Concentration"},
    {"logic", "Logic"},
    {"strategy", "Strategy"},
    {"spatial", "Spatial"},
    {"math", "Math"},
    {"language", "Language"},
    {"knowledge", "Knowledge"},
    {"casual", "Casual & Fun"},
    {"magic", "Magic"},
}};

}  // namespace

// The vector converts to a span, which is just a pointer and a length. This works because
// entries() returns a reference to the static table; a span over a vector returned by value would
// dangle.
std::span<const GameEntry> gameCatalogue() { return entries(); }

// Walks the table from the front and stops at the first equal id, so ids have to be unique: a
// second row with the same id could not be reached through this function. An unknown or empty id
// ends in nullptr, which the caller must check before using the result.
const GameEntry* findGame(std::string_view id) {
    const auto& all = entries();
    // The comparison is byte for byte between a string and a view, so no temporary string is made.
    // "gk-quiz" matches its row, while "Gk-Quiz" and " gk-quiz" match none.
    auto it = std::find_if(all.begin(), all.end(), [&](const GameEntry& e) { return e.id == id; });
    // The end iterator must not be dereferenced, so a miss is handled first. For a hit, &*it turns
    // the iterator into a plain pointer to the row inside the table.
    return it == all.end() ? nullptr : &*it;
}

// The span takes its length, 10, from the array, so callers follow a change in the number of
// categories without edits here.
std::span<const GameCategory> gameCategories() { return kCategories; }

// Returns a copy of the label, so the result does not depend on the table's lifetime. The key must
// match exactly: "casual" gives "Casual & Fun", but "Casual" gives an empty string.
std::string categoryLabel(std::string_view key) {
    // With ten short keys a scan is enough, and the array keeps the filter order that a sorted map
    // would lose.
    for (const auto& c : kCategories)
        if (c.key == key) return c.label;
    // An empty string stands for an unknown key. The filter's special value "all" ends up here
    // too, as it has no row in the table.
    return {};
}

}  // namespace quorvy
