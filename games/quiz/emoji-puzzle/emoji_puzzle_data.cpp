/*
 * Holds the puzzle packs and turns one of them into a round of multiple-choice questions.
 * buildQuestions looks the pack up with findPack, shuffles it once, then walks through it, drawing
 * wrong choices from the answers of every pack. The packs are shared constant data, and chance
 * enters through the Random the caller passes, so a seeded source can be used for tests.
 */
#include "games/quiz/emoji-puzzle/emoji_puzzle_data.h"

#include <string>

namespace quorvy::emojipuzzle {

// Each combination should have one clear reading among any four answers: easy ones add up
// two things into one word, medium ones point at a famous film, hard ones picture a saying.
const std::vector<Pack>& packs() {
    // Built on the first call and kept until the program ends, so references to it, and the Pack
    // pointers findPack hands out, stay valid.
    static const std::vector<Pack> all{
        {"easy", "Easy", "things & animals",
         {{"🐝 🏠", "Beehive"},
          {"⭐ 🐟", "Starfish"},
          {"🍎 🥧", "Apple pie"},
          {"🧈 🪰", "Butterfly"},
          {"🌧️ 🏹", "Rainbow"},
          {"❄️ 👨", "Snowman"},
          {"🐴 👟", "Horseshoe"},
          {"☕ 🎂", "Cupcake"},
          {"🥚 🌱", "Eggplant"},
          {"🐱 🐟", "Catfish"},
          {"🌊 🐴", "Seahorse"},
          {"🦶 ⚽", "Football"},
          {"☀️ 👓", "Sunglasses"},
          {"🔑 🕳️", "Keyhole"},
          {"🔥 🪰", "Firefly"}}},
        {"medium", "Medium", "movies & characters",
         {{"🦁 👑", "The Lion King"},
          {"🐠 🔍", "Finding Nemo"},
          {"🌕 🚶 👨‍🚀", "Moon walk"},
          {"🕷️ 👨", "Spider-Man"},
          {"🦇 👨", "Batman"},
          {"👸 ❄️ 🏰", "Frozen"},
          {"🧸 🍯", "Winnie the Pooh"},
          {"🐀 👨‍🍳", "Ratatouille"},
          {"🚗 🏁", "Cars"},
          {"🧙 ⚡ 👓", "Harry Potter"},
          {"🦖 🦕 🏞️", "Jurassic Park"},
          {"🚢 🧊 💔", "Titanic"},
          {"⭐ ⚔️", "Star Wars"},
          {"🧞 🪔", "Aladdin"},
          {"🏠 🎈 👴", "Up"}}},
        {"hard", "Hard", "sayings & idioms",
         {{"🌧 🐱 🐶", "Raining cats and dogs"},
          {"⏰ 🦅", "Time flies"},
          {"🐘 🏠 🐘", "Elephant in the room"},
          {"🧩 🍰", "Piece of cake"},
          {"🐦 🐦 🪨", "Kill two birds with one stone"},
          {"🐱 👜", "Let the cat out of the bag"},
          {"🥚 🥚 🧺", "Don't put all your eggs in one basket"},
          {"🔨 🧊", "Break the ice"},
          {"💙 🌙", "Once in a blue moon"},
          {"🥶 🦶", "Cold feet"},
          {"🦵 💔", "Break a leg"},
          {"⏰ 🐦 🐛", "The early bird catches the worm"},
          {"🍎 👁️", "Apple of my eye"},
          {"🔝 🧊", "Tip of the iceberg"},
          {"🐴 👄", "Straight from the horse's mouth"}}},
    };
    return all;
}

const Pack* findPack(std::string_view id) {
    for (const Pack& p : packs())
        if (p.id == id) return &p;
    return nullptr;
}

std::vector<quiz::QuizQuestion> buildQuestions(std::string_view packId, int count, const Random& random) {
    std::vector<quiz::QuizQuestion> out;
    const Pack* pack = findPack(packId);
    // Must come before the loop: an empty pack would make the modulo below divide by zero, and a
    // negative count would turn into a huge reserve.
    if (!pack || pack->puzzles.empty() || count <= 0) return out;
    const auto order = quiz::shuffled(pack->puzzles, random);
    out.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        // Wraps round in the same shuffled order: with 15 puzzles, question 15 repeats question 0,
        // so a round of up to 15 has no repeats.
        const Puzzle& p = order[static_cast<std::size_t>(k) % order.size()];
        std::vector<std::string> others;
        // Comparing answer texts drops the right answer from the pool, which leaves 44 of the 45.
        for (const Pack& each : packs())
            for (const Puzzle& o : each.puzzles)
                if (o.answer != p.answer) others.emplace_back(o.answer);
        others = quiz::shuffled(std::move(others), random);
        quiz::QuizQuestion q;
        q.prompt = std::string(kPrompt);
        q.display = std::string(p.emojis);
        q.answer = std::string(p.answer);
        // Taking the first three of a shuffled list draws without repeats. It needs at least three
        // other answers in the packs, as there is no check here.
        q.choices = {q.answer, others[0], others[1], others[2]};
        // Without this second shuffle the right answer would stand first in every question.
        q.choices = quiz::shuffled(std::move(q.choices), random);
        out.push_back(std::move(q));
    }
    return out;
}

}  // namespace quorvy::emojipuzzle
