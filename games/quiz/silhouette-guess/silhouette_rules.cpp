/*
 * Holds the picture packs and the rules that build and play a round, with no knowledge of screens,
 * phases or timing. newRound turns a pack into a list of questions, and the round then goes
 * through optional revealHint calls, one pick and an advance for each question. The Round passed
 * by reference carries all progress, and these functions refuse calls that come at the wrong time
 * instead of failing. The solo ratings and the winner are worked out from plain numbers once the
 * round is done.
 */
#include "games/quiz/silhouette-guess/silhouette_rules.h"

#include <algorithm>

namespace quorvy::silhouette {

// Pictures whose outline alone gives them away; the first hint nudges, the second nearly
// tells. No hint names its item.
const std::vector<Pack>& packs() {
    // The list is built on the first call and lives until the program ends, so pointers from
    // findPack stay valid. Names must be unique within a pack, because buildQuestions tells items
    // apart by name and pick compares the answer by name. Ids are used in stored variants, so
    // changing one separates a pack from its earlier scores.
    static const std::vector<Pack> all{
        {"animals", "Animals", "friendly and familiar",
         {{"🐘", "Elephant", {"The biggest animal on land", "It has a long trunk and big ears"}},
          {"🦒", "Giraffe", {"It nibbles leaves from the tops of tall trees", "It has a very long neck and a spotted coat"}},
          {"🦁", "Lion", {"A big cat that lives in a family group called a pride", "It has a shaggy mane and a mighty roar"}},
          {"🐧", "Penguin", {"A bird that cannot fly but swims very well", "It waddles across the ice in a black-and-white coat"}},
          {"🦋", "Butterfly", {"It begins life as a caterpillar", "It flutters from flower to flower on bright, colorful wings"}},
          {"🦀", "Crab", {"It scuttles sideways along the beach", "It has a hard shell and two big pinching claws"}},
          {"🐙", "Octopus", {"It squirts ink to hide from danger", "It lives in the sea and has eight long arms"}},
          {"🦉", "Owl", {"It stays awake all night and sleeps in the day", "A bird with big round eyes that hoots"}},
          {"🐇", "Rabbit", {"It has a fluffy little tail and loves to hop", "It has long ears and munches carrots"}},
          {"🐌", "Snail", {"It leaves a shiny, slimy trail behind it", "It creeps very slowly with its shell on its back"}},
          {"🐢", "Turtle", {"It can pull its head inside to stay safe", "A slow reptile with a hard shell on its back"}},
          {"🐋", "Whale", {"It breathes through a blowhole on top of its head", "The biggest animal in the ocean"}},
          {"🦘", "Kangaroo", {"It bounds across Australia on strong back legs", "A mother carries her baby in a pouch"}},
          {"🦩", "Flamingo", {"It often rests standing on just one leg", "A pink bird with long, thin legs"}},
          {"🦚", "Peacock", {"The male shows off to impress a mate", "It spreads a huge fan of tail feathers covered in eye spots"}},
          {"🦈", "Shark", {"It grows new teeth all its life", "A fin on its back slices through the water"}},
          {"🐪", "Camel", {"It can walk for days without a drink of water", "It crosses the desert with a hump on its back"}},
          {"🐸", "Frog", {"It begins life as a tadpole", "A green jumper that croaks by the pond"}}}},
        {"objects", "Everyday Things", "stuff you know and use",
         {{"🚲", "Bicycle", {"It has pedals, a chain and handlebars", "You ride it on two wheels"}},
          {"✈️", "Airplane", {"It takes off and lands at an airport", "It carries passengers high in the sky on big wings"}},
          {"🚁", "Helicopter", {"It can hover in one spot in the air", "It has big spinning blades on its roof"}},
          {"🚀", "Rocket", {"Everyone counts down before it blasts off", "It carries astronauts into space"}},
          {"🎸", "Guitar", {"It has a long neck, but it is not an animal", "You strum its six strings to make music"}},
          {"⚽", "Football", {"Most players may not touch it with their hands", "You kick it into the goal"}},
          {"☂️", "Umbrella", {"You open it when the clouds turn gray", "It keeps you dry in the rain"}},
          {"✂️", "Scissors", {"It has two sharp blades that cross", "You use it to cut paper"}},
          {"🔔", "Bell", {"It hangs in a church tower and goes ding-dong", "Swing it or shake it and it rings"}},
          {"⏰", "Alarm Clock", {"It has hands, but it cannot clap", "It rings in the morning to wake you up"}},
          {"🎈", "Balloon", {"Too much air and it goes pop!", "You blow it up for a birthday party"}},
          {"🧸", "Teddy Bear", {"A soft friend to hug at bedtime", "A cuddly, furry toy with button eyes"}},
          {"🪁", "Kite", {"It needs a windy day to fly", "It dances high in the sky on a long string"}},
          {"⚓", "Anchor", {"It is very heavy and sinks to the sea floor", "Sailors drop it so the ship stays put"}},
          {"🔑", "Key", {"It has teeth, but it never bites", "It opens a locked door"}},
          {"🔨", "Hammer", {"A builder's tool with a heavy metal head", "You use it to bang in nails"}},
          {"📸", "Camera", {"It has a lens and sometimes a flash", "Say cheese! It snaps your picture"}},
          {"⛵", "Sailboat", {"The wind pushes it along", "It glides on water with a tall sail"}}}},
        {"tricky", "Tricky Mix", "wonders and rare creatures",
         {{"🗽", "Statue of Liberty", {"A giant green statue in New York", "She holds a torch high in the air"}},
          {"🗿", "Easter Island Statue", {"Hundreds of them were carved long ago, far out in the Pacific Ocean", "A giant stone head with a long nose and a stern face"}},
          {"🏰", "Castle", {"Kings and queens once lived inside", "It has thick stone walls, a moat and a drawbridge"}},
          {"⛩️", "Torii Gate", {"You pass through it on the way into a shrine in Japan", "Two posts topped by two crossbars, often painted red"}},
          {"🗼", "Tower", {"It is much taller than it is wide, with a lookout near the top", "This one looks a lot like a famous landmark in Paris"}},
          {"🦎", "Lizard", {"It loves to lie in the sun on warm rocks", "A small scaly reptile that can drop its tail to escape"}},
          {"🦂", "Scorpion", {"It hides under desert rocks and has eight legs", "It has two pincers and a curled tail with a sting"}},
          {"🦥", "Sloth", {"It sleeps most of the day high in the rainforest", "It hangs upside down from branches and moves very slowly"}},
          {"🦦", "Otter", {"It floats on its back and cracks shells on its tummy", "A playful, furry swimmer of rivers and seas"}},
          {"🦔", "Hedgehog", {"It snuffles around gardens at night looking for bugs", "It rolls into a prickly ball when scared"}},
          {"🦜", "Parrot", {"A bright tropical bird with a strong curved beak", "It can learn to copy the words you say"}},
          {"🦃", "Turkey", {"Many families roast one for Thanksgiving", "A big farm bird that goes gobble-gobble"}},
          {"🪃", "Boomerang", {"People in Australia made it for hunting long ago", "Throw it the right way and it flies back to you"}},
          {"🔭", "Telescope", {"Astronomers look through it at night", "It makes faraway stars and planets look close"}},
          {"🔬", "Microscope", {"Scientists use it in a lab", "It makes tiny things like germs look big"}},
          {"🪕", "Banjo", {"It twangs in country and bluegrass music", "You pluck it, and it has a round body and a long neck"}},
          {"⛸️", "Ice Skate", {"You lace it onto your foot in winter", "It has a sharp blade for gliding across a frozen pond"}},
          {"🛷", "Sled", {"It needs a snowy hill", "You sit on it and slide down the snow"}}}},
    };
    return all;
}

const Pack* findPack(std::string_view id) {
    // The match is exact and case-sensitive, and callers must handle the null result for an
    // unknown id.
    for (const Pack& p : packs())
        if (p.id == id) return &p;
    return nullptr;
}

namespace {

template <class T>
std::vector<T> shuffledCopy(std::vector<T> items, const Random& random) {
    // Fisher-Yates from the back: position i swaps with a random one from 0 to i, itself included,
    // which gives each order the same chance if the random source is even. The items come in by
    // value, so the caller's list keeps its order. With an empty list i starts at -1 and the loop
    // does not run.
    for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(randomIndex(random, i + 1))]);
    return items;
}

}  // namespace

std::vector<Question> buildQuestions(std::string_view packId, int count, const Random& random) {
    std::vector<Question> out;
    const Pack* pack = findPack(packId);
    // A question needs the answer and three other names, so a pack below four items would make
    // others[2] read past its end. The result is then an empty list, not an error.
    if (!pack || pack->items.size() < 4 || count <= 0) return out;
    // One shuffle for the whole round keeps pictures from repeating until the pack is used up.
    const auto order = shuffledCopy(pack->items, random);
    for (int k = 0; k < count; ++k) {
        // The index wraps when the round is longer than the pack. Four players need 20 questions
        // from 18 items, so questions 18 and 19 show the first two pictures again.
        const Item& item = order[static_cast<std::size_t>(k) % order.size()];
        std::vector<std::string> others;
        // Wrong choices come from the same pack, and the answer is left out so that it cannot
        // appear twice among the buttons.
        for (const Item& o : pack->items)
            if (o.name != item.name) others.emplace_back(o.name);
        // Drawing from the shuffled rest gives three different names without checking for
        // duplicates. The order of the random draws matters for a seeded round: moving this
        // shuffle would change its questions.
        others = shuffledCopy(std::move(others), random);
        Question q;
        q.emoji = std::string(item.emoji);
        q.answer = std::string(item.name);
        q.hints = {std::string(item.hints[0]), std::string(item.hints[1])};
        // The answer goes in first, so this last shuffle is needed to keep it from always being
        // the first button.
        q.choices = shuffledCopy(std::vector<std::string>{q.answer, others[0], others[1], others[2]}, random);
        out.push_back(std::move(q));
    }
    return out;
}

// Values below zero count as no hint and those above two as two, so a right answer is worth at
// least 5.
int prize(int hintsUsed) { return hintsUsed <= 0 ? 15 : hintsUsed == 1 ? 10 : 5; }

const Question* Round::current() const {
    // Null before the first or past the last question, and for a round without questions. The
    // pointer looks into the round's own list, so it is good only while that list is unchanged.
    return index >= 0 && index < total() ? &questions[static_cast<std::size_t>(index)] : nullptr;
}

Round newRound(std::string_view packId, int players, const Random& random) {
    Round r;
    // At least one player is kept, so playerScores has an entry for solo play as well and pick can
    // add to it without a special case.
    r.players = std::max(1, players);
    r.questions = buildQuestions(packId, kShadowsPerPlayer * r.players, random);
    r.playerScores.assign(static_cast<std::size_t>(r.players), 0);
    return r;
}

bool revealHint(Round& round) {
    // Hints stop once an answer is picked, because the prize was fixed by the count at that
    // moment.
    if (!round.current() || round.picked || round.hintsUsed >= kMaxHints) return false;
    ++round.hintsUsed;
    return true;
}

PickResult pick(Round& round, std::string_view choice) {
    const Question* q = round.current();
    // The first answer stands: while picked is set, a later call changes neither the score nor the
    // choice shown.
    if (!q || round.picked) return {};
    // A wrong choice is stored too, since picked is what marks the question as answered and lets
    // the view show what was chosen.
    round.picked = std::string(choice);
    PickResult result{true, choice == q->answer, 0};
    result.points = result.right ? prize(round.hintsUsed) : 0;
    round.score += result.points;
    if (result.right) ++round.correctCount;
    // The points go to the player whose turn it is now, so pick must run before advance changes
    // the index. round.score adds up the points of all players together.
    round.playerScores[static_cast<std::size_t>(round.activePlayer())] += result.points;
    return result;
}

bool advance(Round& round) {
    // Nothing is reset on the last question, so its answer and hints stay visible on the final
    // screen.
    if (round.isLast()) return false;
    ++round.index;
    // Hints and answer belong to one question. Without these resets the next one would start at a
    // lower prize and refuse picks.
    round.hintsUsed = 0;
    round.picked.reset();
    return true;
}

// Thresholds as whole quarter points, so 63.75 and the like compare exactly.
int soloStars(int score) {
    const int q = score * 4;
    // The limits are 63.75, 41.25 and 22.5 points, or 85, 55 and 30 percent of 75. Scores come in
    // steps of 5, so three stars start at 65, two at 45 and one at 25.
    return q >= 255 ? 3 : q >= 165 ? 2 : q >= 90 ? 1 : 0;
}

// Winning depends on right answers, not points. Three right after two hints each make 15 points,
// which is a win without a star.
bool soloWon(int correct) { return correct >= 3; }

std::string_view soloTitle(int score, int correct) {
    // This uses the three-star limit and must change with it. Four right answers give at most 60
    // points, so this title is reached only with all five right.
    if (score * 4 >= 255) return "Shadow master!";
    if (soloWon(correct)) return "Sharp eyes!";
    return "Sneaky shadows!";
}

std::optional<int> winner(const std::vector<int>& scores) {
    // max_element returns the end position for an empty list, which must not be read.
    if (scores.empty()) return std::nullopt;
    const int top = *std::max_element(scores.begin(), scores.end());
    // A top score held by more than one player is a tie: 30, 30, 10 has no winner, while 30, 20,
    // 20 gives player 0.
    if (std::count(scores.begin(), scores.end(), top) != 1) return std::nullopt;
    return static_cast<int>(std::find(scores.begin(), scores.end(), top) - scores.begin());
}

}  // namespace quorvy::silhouette
