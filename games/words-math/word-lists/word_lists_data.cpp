/*
 * Holds the words themselves in function-local static vectors, each built from its literals on the
 * first call and handed out by const reference. That lasting storage matters: the short-word
 * lookup sets hold string views into the three- and four-letter vectors, so changing either one
 * later could leave views dangling. Those two lists answer the lookups by length, and together
 * with the five-letter list they are copied into the word book. Rack words stay apart from both
 * and are picked by size alone.
 */
#include "games/words-math/word-lists/word_lists.h"

// The short-word dictionary and Anagram Attack's lists. Authored by hand: common words a
// child meets in reading, nothing rude, nothing obscure. The three- and four-letter lists are
// also Word Ladder's dictionary, so they were chosen to hang together in one big
// one-letter-change group (`quorvy-tools words --check` prints the figures).

namespace quorvy::words {

// Each entry must have exactly three letters, because isShortWord picks its set by the length of
// the word asked about: a four-letter word put here would never be found there, though inWordBook
// would still accept it. Matching is byte for byte, so an entry with a capital would not match its
// lower-case form. A repeated entry would vanish in the hash sets but appear twice in the word
// book, which copies the list as it stands.
const std::vector<std::string>& threeLetterWords() {
    // Mind the commas when editing: adjacent string literals join, so "ace" "act" without the
    // comma still compiles and gives the single entry "aceact", losing both words. Order does not
    // affect the set lookups, but the word book keeps it. Not every word has a ladder step: no
    // other entry differs from "egg" in a single letter.
    static const std::vector<std::string> words = {
        "ace", "act", "add", "age", "ail", "aim", "air", "all", "and", "ant", "any", "ape", "are", "arm",
        "art", "ask", "ate", "awe", "axe", "bad", "bag", "bar", "bat", "bay", "bed", "bee", "beg", "bid",
        "big", "bin", "bit", "bow", "box", "boy", "bud", "bug", "bun", "bus", "but", "buy", "cab", "can",
        "cap", "car", "cat", "cod", "cow", "cry", "cub", "cup", "cut", "dad", "day", "den", "dew", "did",
        "dig", "dip", "dog", "dot", "dry", "due", "dug", "dye", "ear", "eat", "eel", "egg", "elf", "end",
        "eye", "fan", "far", "fat", "fed", "fee", "few", "fig", "fin", "fit", "fix", "fly", "fog", "for",
        "fox", "fry", "fun", "fur", "gap", "gas", "gem", "get", "got", "gum", "guy", "gym", "had", "ham",
        "has", "hat", "hay", "hen", "her", "hid", "him", "hip", "his", "hit", "hop", "hot", "how", "hug",
        "hut", "ice", "icy", "ill", "ink", "inn", "its", "ivy", "jam", "jar", "jaw", "jet", "job", "jog",
        "joy", "jug", "key", "kid", "kit", "lab", "lap", "law", "lay", "leg", "let", "lid", "lie", "lip",
        "lit", "log", "lot", "low", "mad", "man", "map", "mat", "may", "men", "met", "mix", "mom", "mop",
        "mud", "mug", "mum", "nap", "net", "new", "nor", "not", "now", "nut", "oak", "oar", "oat", "odd",
        "off", "oil", "old", "one", "our", "out", "owe", "owl", "own", "pad", "pan", "pat", "paw", "pay",
        "pea", "peg", "pen", "pet", "pie", "pig", "pin", "pit", "pop", "pot", "pup", "put", "ram", "ran",
        "rap", "rat", "raw", "red", "rib", "rip", "row", "rub", "rug", "run", "sad", "sat", "saw", "say",
        "sea", "see", "set", "she", "shy", "sit", "six", "ski", "sky", "son", "spy", "sum", "sun", "tag",
        "tap", "tea", "ten", "the", "tie", "tin", "tip", "toe", "too", "top", "toy", "try", "tub", "tug",
        "two", "use", "van", "vet", "was", "way", "web", "wet", "who", "why", "wig", "win", "won", "wow",
        "yes", "yet", "you", "zip", "zoo",
    };
    return words;
}

// Adding or removing a word here changes the ladder graph. "cold" reaches "help" through "hold"
// and "held", one letter at a time, and taking out "held" would break that route. Some links are
// thin: "quiz" and "suit" touch only "quit", so without it both would have no neighbour at all.
// Links join words of one length only, so nothing in this list can bridge a gap among the
// three-letter words.
const std::vector<std::string>& fourLetterWords() {
    // The strings in the braces are copied into the vector, a cost paid once, on the first call.
    // The language also makes sure that a static like this is initialised a single time when
    // several threads arrive together.
    static const std::vector<std::string> words = {
        "back", "bake", "bald", "ball", "band", "bang", "bank", "bark", "barn", "base", "bath", "beam",
        "bean", "bear", "beat", "beds", "beef", "been", "beep", "bees", "bell", "belt", "bend", "bent",
        "best", "bike", "bill", "bind", "bird", "bite", "blew", "blow", "blue", "blur", "boat", "body",
        "boil", "bold", "bone", "bony", "book", "boot", "born", "boss", "both", "bowl", "buds", "bull",
        "bump", "buns", "burn", "bush", "busy", "cage", "cake", "call", "calm", "came", "camp", "card",
        "care", "cart", "case", "cash", "cave", "cell", "chef", "chew", "chin", "chip", "chop", "clap",
        "clay", "club", "clue", "coat", "code", "coin", "cold", "come", "cone", "cook", "cool", "copy",
        "corn", "cost", "cozy", "crab", "crew", "crop", "crow", "cube", "cure", "curl", "cute", "dark",
        "dart", "date", "dawn", "deal", "dear", "deck", "deep", "deer", "desk", "dice", "dime", "dirt",
        "dish", "dive", "does", "dogs", "doll", "done", "door", "dots", "down", "drag", "draw", "drew",
        "drip", "drop", "duck", "dune", "dust", "each", "earn", "ease", "east", "easy", "else", "etch",
        "even", "ever", "face", "fact", "fail", "fair", "fall", "farm", "fast", "fear", "feed", "feel",
        "feet", "fell", "felt", "fern", "fill", "film", "find", "fine", "fire", "fish", "five", "flag",
        "flap", "flat", "flee", "flew", "flip", "flow", "fold", "fond", "food", "fool", "foot", "fork",
        "form", "four", "free", "frog", "from", "full", "game", "gate", "gave", "gift", "girl", "give",
        "glee", "glow", "glue", "glum", "goal", "goat", "goes", "gold", "golf", "gone", "good", "grab",
        "gray", "grew", "grin", "grip", "grow", "hair", "half", "hall", "halt", "hand", "hang", "hard",
        "hare", "have", "haze", "hazy", "head", "hear", "heat", "heel", "held", "help", "here", "hero",
        "hide", "high", "hike", "hill", "hint", "hold", "hole", "home", "hood", "hook", "hope", "horn",
        "hour", "howl", "huge", "hugs", "hung", "hunt", "hurt", "inch", "into", "iron", "itch", "join",
        "joke", "jump", "just", "keep", "kept", "kick", "kind", "king", "kiss", "kite", "knee", "knew",
        "knit", "knot", "know", "lady", "laid", "lake", "lamb", "lamp", "land", "last", "late", "lawn",
        "lazy", "lead", "leaf", "leap", "left", "less", "life", "lift", "like", "line", "link", "lion",
        "list", "live", "load", "lock", "long", "look", "loop", "lose", "loss", "lost", "loud", "love",
        "luck", "lump", "made", "mail", "main", "make", "mane", "many", "mark", "mash", "math", "maze",
        "meal", "mean", "meat", "meet", "melt", "mess", "mice", "milk", "mind", "mine", "mint", "miss",
        "mood", "moon", "more", "most", "move", "much", "must", "nail", "name", "near", "neat", "neck",
        "need", "nest", "next", "nice", "nine", "nose", "note", "once", "onto", "open", "oven", "over",
        "pack", "page", "paid", "pain", "pair", "palm", "park", "part", "pass", "past", "path", "peak",
        "pear", "peas", "peel", "pets", "pick", "pink", "pipe", "plan", "play", "plot", "plug", "plum",
        "plus", "poem", "poet", "poke", "pond", "pool", "poor", "post", "pots", "pull", "pump", "pure",
        "push", "quit", "quiz", "race", "rail", "rain", "rash", "read", "real", "rest", "rice", "rich",
        "ride", "ring", "ripe", "rise", "road", "roar", "rock", "role", "roll", "roof", "room", "root",
        "rope", "rose", "rubs", "ruby", "rugs", "rule", "runs", "rush", "safe", "said", "sail", "salt",
        "same", "sand", "sang", "save", "seat", "seed", "seen", "sell", "send", "sent", "ship", "shoe",
        "shop", "shot", "show", "shut", "sick", "side", "sigh", "sign", "silk", "sing", "sink", "size",
        "skin", "skip", "slip", "slot", "slow", "snap", "snow", "soap", "soar", "sock", "sofa", "soft",
        "soil", "sold", "some", "song", "soon", "soup", "sour", "spin", "spot", "star", "stay", "step",
        "stop", "such", "suit", "sure", "swam", "swan", "swap", "swim", "tail", "take", "tale", "talk",
        "tall", "tape", "team", "tell", "tent", "test", "than", "that", "them", "then", "they", "thin",
        "this", "tidy", "time", "tiny", "told", "took", "tool", "torn", "town", "trap", "tray", "tree",
        "trip", "true", "tune", "turn", "twin", "type", "unit", "vote", "wait", "wake", "walk", "wall",
        "want", "warm", "wash", "wave", "weak", "week", "well", "went", "wept", "were", "west", "what",
        "when", "wide", "wild", "will", "wind", "wing", "wise", "wish", "with", "wolf", "wood", "wool",
        "word", "work", "worm", "wrap", "yard", "yarn", "year", "yell", "zero", "zone", "zoom",
    };
    return words;
}

// These words join only the word book: isShortWord and shortWords know lengths 3 and 4, so "about"
// is in the book yet is no short word. A rack must hold each letter as often as the word uses it,
// so "garden" can make "grand", "anger" and "range", but not "green", which needs a second "e".
const std::vector<std::string>& fiveLetterWords() {
    // Lookups match whole words and derive nothing, so plurals need entries of their own: "birds"
    // is found because it is here, not because "bird" is in the four-letter list. Words that share
    // their letters are separate entries too, so the rack "planet" holds both "panel" and "plane".
    static const std::vector<std::string> words = {
        "about", "actor", "after", "agent", "alarm", "alert", "alive", "angel", "anger", "ankle",
        "apple", "arrow", "aster", "baker", "bakes", "beach", "beads", "beans", "bears", "beast",
        "beats", "birds", "black", "blank", "boats", "bones", "books", "brain", "brave", "bread",
        "bride", "bring", "broth", "brown", "brush", "candy", "cards", "catch", "chain", "chair",
        "chalk", "chart", "cheat", "check", "cheer", "chick", "child", "clean", "clock", "cloud",
        "coach", "comet", "craft", "crate", "cream", "crown", "dairy", "daisy", "dance", "dared",
        "diary", "diner", "donor", "drape", "dream", "dress", "dries", "drink", "drips", "eagle",
        "earth", "eight", "email", "enter", "fairy", "field", "finer", "fired", "floor", "forty",
        "fried", "frogs", "fruit", "funny", "games", "giant", "glass", "globe", "grade", "grand",
        "grape", "grass", "green", "grins", "grips", "groan", "happy", "haste", "heads", "heart",
        "horse", "house", "juice", "knife", "laces", "lands", "later", "laugh", "learn", "least",
        "lemon", "light", "lions", "liver", "lives", "lower", "lucky", "lunch", "lunge", "magic",
        "maker", "mates", "meats", "melon", "minor", "money", "mouse", "music", "nails", "nests",
        "night", "notes", "nurse", "ocean", "older", "onion", "opera", "organ", "other", "paint",
        "panel", "paper", "party", "peach", "pearl", "pedal", "petal", "piano", "pizza", "place",
        "plane", "plant", "plate", "plays", "polar", "price", "pride", "queen", "range", "rates",
        "reach", "react", "rests", "rides", "ridge", "rings", "rinse", "risen", "river", "robin",
        "robot", "rocks", "roses", "saint", "salad", "salty", "scale", "scout", "seeds", "seven",
        "share", "shave", "sheep", "shell", "shine", "shirt", "shoes", "siren", "skate", "slate",
        "sleep", "slide", "small", "smart", "smile", "snack", "snail", "snake", "snore", "socks",
        "solid", "sound", "space", "spent", "spied", "split", "spoon", "sport", "stain", "stare",
        "stars", "steak", "steal", "steam", "steep", "steer", "stirs", "stone", "store", "storm",
        "stray", "sugar", "sunny", "sweet", "swing", "table", "taken", "takes", "tales", "teach",
        "teams", "tears", "teens", "terms", "there", "thick", "think", "three", "threw", "tiger",
        "tires", "toast", "tones", "tooth", "towel", "tower", "trace", "train", "trash", "trays",
        "trees", "tries", "truck", "tunes", "uncle", "under", "video", "voice", "watch", "water",
        "whale", "wheat", "wheel", "where", "white", "woods", "words", "world", "write", "wrote",
        "yards", "years", "young", "zebra",
    };
    return words;
}

// Size 7 picks the seven-letter list and every other value, 0 or 5 included, falls back to the
// six-letter one, so the result is never empty; shortWords, by contrast, answers an unsupported
// length with an empty list. Rack words are not added to the word book, whose entries stop at five
// letters, so "garden" itself fails inWordBook.
const std::vector<std::string>& rackWords(int size) {
    // The order here is not alphabetical, so a binary search over this list would fail. Repeated
    // letters widen what a rack can make: "stones" has two of "s" and so holds "nests".
    static const std::vector<std::string> six = {
        "garden", "planet", "stream", "master", "winter", "silver", "orange", "animal", "basket", "camera",
        "dragon", "flower", "friend", "guitar", "island", "jungle", "ladder", "letter", "magnet", "market",
        "mother", "nature", "pencil", "pirate", "pocket", "rabbit", "rocket", "sister", "spider", "spring",
        "sunset", "temple", "travel", "window", "wizard", "monkey", "castle", "candle", "bridge", "stones",
    };
    // Both lists are built on the first call whatever size it asks for, as control passes each
    // declaration before the choice at the end. "tornado" carries two of "o", which lets it make
    // "donor".
    static const std::vector<std::string> seven = {
        "crystal", "diamond", "thunder", "monster", "rainbow", "teacher", "kitchen", "morning", "picture",
        "plastic", "present", "blanket", "brother", "chicken", "dolphin", "factory", "harvest", "journey",
        "lantern", "leopard", "library", "machine", "mineral", "mystery", "panther", "pyramid", "soldier",
        "stadium", "station", "sunrise", "tornado", "village", "whisper", "weather", "painter", "costume",
    };
    // The conditional copies nothing, since both operands are lvalues of the same const type and
    // the result binds straight to the static.
    return size == 7 ? seven : six;
}

}  // namespace quorvy::words
