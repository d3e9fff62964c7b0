/*
 * Supplies the tables of the game and builds its random parts from a random source passed in by
 * the caller. buildPairs deals names from a shuffled copy and tests each new face against those
 * already accepted; quizOrder and choicesFor then work with indices into that list. The scoring
 * functions need just the two counts. Nothing but constant tables is kept between calls, so the
 * same random values give the same game.
 */
#include "games/memory/face-name/face_name_rules.h"

#include <algorithm>
#include <cstdlib>

namespace quorvy::facename {

namespace {
// Fisher-Yates from the back. The bound i + 1 lets an element stay where it is, without which some
// orders could not occur. The size becomes an int before 1 is taken off, so an empty vector starts
// at -1 and skips the loop.
template <class T>
void shuffle(std::vector<T>& v, const Random& random) {
    for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
        std::swap(v[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(randomIndex(random, i + 1))]);
}
}  // namespace

const std::array<DifficultyOption, 3>& difficultyOptions() {
    static const std::array<DifficultyOption, 3> options{{
        {"easy", "Easy", "4 friends · 15s study", 4, 15},
        {"medium", "Medium", "6 friends · 20s study", 6, 20},
        {"hard", "Hard", "8 friends · 25s study", 8, 25},
    }};
    return options;
}

const DifficultyOption& findDifficulty(std::string_view id) {
    for (const auto& o : difficultyOptions())
        if (o.id == id) return o;
    // The fallback is by position, so easy has to stay first in the table.
    return difficultyOptions()[0];
}

// The names must stay distinct: buildPairs relies on it for unique friends, and choicesFor tells
// friends apart by name alone.
const std::array<std::string_view, 50>& names() {
    static const std::array<std::string_view, 50> n{
        "Aarav", "Mia",   "Noah",  "Zara",  "Liam",  "Anya",   "Kai",  "Lily",  "Ravi",  "Emma",
        "Omar",  "Sofia", "Leo",   "Nina",  "Arjun", "Ruby",   "Felix", "Diya", "Hugo",  "Isla",
        "Ivan",  "Tara",  "Ben",   "Maya",  "Sam",   "Chloe",  "Dev",  "Elsa",  "Max",   "Priya",
        "Tom",   "Aisha", "Jack",  "Rosa",  "Vikram", "Hana",  "Oscar", "Meera", "Louis", "Freya",
        "Rohan", "Alice", "Eli",   "Sana",  "Theo",  "Kavya",  "Nate", "Lena",  "Yusuf", "Gia"};
    return n;
}
// Ordered from light to dark. clearlyDiffers takes the distance between two indices as the
// distance in shade, so a new tone has to go in its proper place.
const std::array<std::string_view, 5>& skins() {
    static const std::array<std::string_view, 5> c{"#fcd9b8", "#f3c19f", "#deb08a", "#b98865", "#8d5f43"};
    return c;
}
// The first two entries are the ones clearlyDiffers treats as one colour, so keep them at indices
// 0 and 1.
const std::array<std::string_view, 6>& hairColours() {
    static const std::array<std::string_view, 6> c{"#2f2a26", "#5b3a1e", "#a86321", "#d9a441", "#8c8c8c", "#c0392b"};
    return c;
}
const std::array<std::string_view, 4>& hairStyles() {
    static const std::array<std::string_view, 4> s{"short", "long", "curly", "spiky"};
    return s;
}
const std::array<std::string_view, 4>& accessories() {
    static const std::array<std::string_view, 4> a{"none", "glasses", "bow", "cap"};
    return a;
}
const std::array<std::string_view, 8>& backgrounds() {
    static const std::array<std::string_view, 8> c{"#ddd6fe", "#bae6fd", "#bbf7d0", "#fde68a",
                                                   "#fbcfe8", "#fed7aa", "#99f6e4", "#e9d5ff"};
    return c;
}

int Face::differences(const Face& o) const {
    // Each comparison adds 0 or 1. The background is left out because it follows from the position
    // and not from a draw.
    return (skin != o.skin) + (hairColour != o.hairColour) + (hairStyle != o.hairStyle) + (accessory != o.accessory);
}

bool Face::clearlyDiffers(const Face& o) const {
    // Indices 0 and 1 both become group 0, the others stand for themselves. A face with skin 1 and
    // hair 1 against one with 0 and 0 has two differences, yet neither is clear.
    auto hairGroup = [](int c) { return c <= 1 ? 0 : c; };  // near-black and dark brown read alike
    return hairStyle != o.hairStyle || accessory != o.accessory || std::abs(skin - o.skin) >= 2 ||
           hairGroup(hairColour) != hairGroup(o.hairColour);
}

std::vector<Pair> buildPairs(int count, const Random& random) {
    // Keeps pool[i] in range below; a negative count gives an empty list.
    count = std::clamp(count, 0, static_cast<int>(names().size()));
    std::vector<std::string_view> pool(names().begin(), names().end());
    shuffle(pool, random);
    std::vector<Pair> pairs;
    // With needed 2 a clear difference is demanded as well; with 1 any face that is not an exact
    // copy passes. The first friend always passes because there is nothing to compare with.
    auto differsFromAll = [&](const Face& face, int needed) {
        return std::all_of(pairs.begin(), pairs.end(), [&](const Pair& p) {
            return face.differences(p.face) >= needed && (needed < 2 || face.clearlyDiffers(p.face));
        });
    };
    // Counted over all friends and never reset, so the drawing as a whole is bounded. Once it is
    // used up, later friends go straight to the fallback.
    int draws = 0;
    for (int i = 0; i < count; ++i) {
        Face face;
        bool found = false;
        while (!found && draws < kMaxDraws) {
            face.skin = randomIndex(random, static_cast<int>(skins().size()));
            face.hairColour = randomIndex(random, static_cast<int>(hairColours().size()));
            face.hairStyle = randomIndex(random, static_cast<int>(hairStyles().size()));
            face.accessory = randomIndex(random, static_cast<int>(accessories().size()));
            ++draws;
            found = differsFromAll(face, 2);
        }
        // Out of draws (only a broken random source gets here): the first feature set not yet
        // taken, so an exact copy still never happens.
        for (int k = 0; !found && k < 5 * 6 * 4 * 4; ++k) {
            // Reads k as a number with mixed digits, so 0 to 479 covers every feature set once: k
            // = 37 gives skin 2, hair colour 1, style 1, accessory 0. At most 50 friends exist, so
            // a free set is always found. The literals must match the list sizes.
            face.skin = k % 5;
            face.hairColour = (k / 5) % 6;
            face.hairStyle = (k / 30) % 4;
            face.accessory = k / 120;
            found = differsFromAll(face, 1);
        }
        face.background = i % static_cast<int>(backgrounds().size());
        pairs.push_back({std::string(pool[static_cast<std::size_t>(i)]), face});
    }
    return pairs;
}

std::vector<int> quizOrder(int count, const Random& random) {
    std::vector<int> order;
    for (int i = 0; i < count; ++i) order.push_back(i);
    shuffle(order, random);
    return order;
}

std::vector<std::string> choicesFor(const std::vector<Pair>& pairs, int index, const Random& random) {
    std::vector<std::string> out;
    if (index < 0 || index >= static_cast<int>(pairs.size())) return out;
    const std::string& answer = pairs[static_cast<std::size_t>(index)].name;
    std::vector<std::string> friends;
    for (const auto& p : pairs)
        if (p.name != answer) friends.push_back(p.name);
    shuffle(friends, random);
    out.push_back(answer);
    // Takes the first three of the shuffled friends; with four pairs that is all the others.
    for (const auto& f : friends)
        if (out.size() < 4) out.push_back(f);
    // Only reached with fewer than four pairs. Two pairs, for example, leave two places for
    // strangers.
    if (out.size() < 4) {
        std::vector<std::string> strangers;
        for (auto n : names()) {
            const std::string name(n);
            if (std::none_of(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.name == name; })) strangers.push_back(name);
        }
        shuffle(strangers, random);
        for (const auto& s : strangers)
            if (out.size() < 4) out.push_back(s);
    }
    // The answer was put in first, so without this it would always be the first choice.
    shuffle(out, random);
    return out;
}

int stars(int correct, int total) {
    if (total <= 0) return 0;
    // The order of the checks matters, as a higher result also meets the lower conditions. Of 8, 7
    // right gives 2 stars, 4 gives 1 and 3 gives 0.
    if (correct >= total) return 3;
    if (correct == total - 1) return 2;
    if (2 * correct >= total) return 1;  // at least ceil(total / 2)
    return 0;
}

std::string_view endTitle(int correct, int total) {
    // Checked before won(), which is also true for a perfect game.
    if (correct >= total) return "Everyone remembered!";
    if (won(correct, total)) return "Nice to meet you!";
    return "So many new faces!";
}

}  // namespace quorvy::facename
