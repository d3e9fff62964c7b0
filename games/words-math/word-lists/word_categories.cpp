/*
 * Holds the themed words and the length bands as fixed tables and looks entries up by id. Each
 * table is a function-local static, built on the first call and handed out by reference from then
 * on, so the references that the lookups return stay valid while the program runs. Table order
 * matters, because the first entry is the answer to an unknown id. A caller usually turns two ids
 * into a category and a band and passes both to wordsInBand(), which returns copies.
 */
#include "games/words-math/word-lists/word_categories.h"

namespace quorvy::words {

// A word may stand in two categories, as bat does in animals and sports and gym in school and
// sports; the checker looks for doubles within one category only. Adding or removing words also
// changes how many rounds a band yields, and the round tests pin two of those counts: 13 hard
// school words and 20 easy animals.
const std::vector<WordCategory>& wordCategories() {
    static const std::vector<WordCategory> categories = {
        {"animals", "Animals",
         {"cat",     "dog",     "fox",      "owl",      "bee",      "ant",      "bat",      "cow",     "pig",
          "hen",     "lion",    "bear",     "wolf",     "duck",     "frog",     "deer",     "goat",    "crab",
          "seal",    "mole",    "tiger",    "zebra",    "panda",    "koala",    "horse",    "sheep",   "mouse",
          "whale",   "shark",   "eagle",    "rabbit",   "monkey",   "donkey",   "turtle",   "parrot",  "jaguar",
          "walrus",  "badger",  "dolphin",  "penguin",  "giraffe",  "leopard",  "hamster",  "octopus", "elephant",
          "kangaroo", "squirrel", "flamingo", "hedgehog", "crocodile"}},
        {"food", "Food",
         {"pie",    "jam",     "egg",     "tea",     "bun",      "ham",      "fig",      "nut",      "cake",
          "rice",   "milk",    "corn",    "soup",    "taco",     "plum",     "pear",     "date",     "kale",
          "bean",   "oats",    "pizza",   "bread",   "apple",    "mango",    "grape",    "lemon",    "melon",
          "candy",  "salad",   "pasta",   "banana",  "cherry",   "carrot",   "tomato",   "potato",   "orange",
          "butter", "cheese",  "noodle",  "burger",  "pancake",  "popcorn",  "coconut",  "cupcake",  "sandwich",
          "broccoli", "macaroni", "lollipop", "doughnut", "strawberry"}},
        {"school", "School",
         {"pen",     "map",      "art",      "gym",      "lab",       "bag",        "book",       "desk",
          "glue",    "math",     "quiz",     "test",     "note",      "page",       "club",       "exam",
          "chalk",   "paper",    "ruler",    "class",    "paint",     "globe",      "music",      "study",
          "grade",   "pencil",   "eraser",   "folder",   "crayon",    "poster",     "teacher",    "library",
          "science", "history",  "student",  "drawing",  "notebook",  "homework",   "computer",   "geography",
          "dictionary", "playground", "calculator"}},
        {"nature", "Nature",
         {"sun",     "sky",      "sea",       "ice",      "mud",       "fog",       "dew",       "bay",
          "oak",     "ivy",      "moon",      "star",     "rain",      "snow",      "wind",      "leaf",
          "rock",    "sand",     "wave",      "lake",     "river",     "cloud",     "storm",     "beach",
          "grass",   "plant",    "field",     "shell",    "coral",     "frost",     "forest",    "flower",
          "desert",  "island",   "meadow",    "sunset",   "valley",    "garden",    "pebble",    "jungle",
          "volcano", "rainbow",  "glacier",   "thunder",  "mountain",  "waterfall", "lightning", "butterfly",
          "sunflower", "earthquake"}},
        {"sports", "Sports",
         {"run",      "gym",       "ski",        "box",        "row",        "net",        "bat",
          "win",      "golf",      "swim",       "jump",       "race",       "team",       "goal",
          "kick",     "ball",      "dive",       "surf",       "yoga",       "polo",       "rugby",
          "skate",    "coach",     "medal",      "track",      "score",      "catch",      "throw",
          "tennis",   "soccer",    "hockey",     "karate",     "boxing",     "racing",     "diving",
          "cricket",  "archery",   "cycling",    "sailing",    "bowling",    "football",   "swimming",
          "sprinting", "gymnastics", "basketball", "volleyball", "badminton", "wrestling", "skateboard",
          "trampoline"}},
    };
    return categories;
}

// The match is exact and case-sensitive, so the label "School" does not find the id "school" and
// gives animals. The caller gets no sign that the fallback was used.
const WordCategory& findCategory(std::string_view id) {
    for (const auto& c : wordCategories())
        if (c.id == id) return c;
    return wordCategories().front();
}

// The bands meet without gap or overlap, so a word of 3 to 12 letters lies in exactly one. The
// upper end of the last band is a real limit: a word of 13 letters would be in no band and never
// be drawn through wordsInBand(). The longest words in the tables have ten letters.
const std::vector<WordBand>& wordBands() {
    static const std::vector<WordBand> bands = {
        {"easy", "Easy", "3–4 letters", 3, 4},
        {"medium", "Medium", "5–6 letters", 5, 6},
        {"hard", "Hard", "7+ letters", 7, 12},
    };
    return bands;
}

// Works like findCategory(): "extreme" matches no id and gives easy.
const WordBand& findBand(std::string_view id) {
    for (const auto& b : wordBands())
        if (b.id == id) return b;
    return wordBands().front();
}

// Tests each word's length by itself, so the result does not depend on the words being sorted by
// length. It is empty when no word of the category fits the band.
std::vector<std::string> wordsInBand(const WordCategory& category, const WordBand& band) {
    std::vector<std::string> out;
    for (const auto& w : category.words)
        if (band.contains(w.size())) out.push_back(w);
    return out;
}

}  // namespace quorvy::words
