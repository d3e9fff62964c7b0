/*
 * Builds a round from downloaded packs, falling back to the built-in bank. One request goes out
 * per difficulty, and the answers meet in a shared Gathering that the callbacks keep alive, so
 * they may arrive at once or later. The last answer to come in joins, filters and shuffles the
 * lists, or calls the local builder.
 */
#include "framework/quiz/quiz_content.h"

#include <exception>

namespace quorvy::quiz {

// Shuffling comes before cycling, so 3 questions stretched to 10 repeat in a fixed order, with
// entry 3 equal to entry 0.
std::vector<QuizQuestion> roundFromPack(std::vector<QuizQuestion> questions, int count, const Random& random) {
    for (auto& q : questions) q.choices = shuffled(std::move(q.choices), random);
    return cycleTo(shuffled(std::move(questions), random), count);
}

namespace {

// The answers of one round's requests, joined in difficulty order once all are in.
struct Gathering {
    // One slot per difficulty, so late answers cannot change the joining order.
    std::vector<std::vector<QuizQuestion>> lists;
    int outstanding = 0;
    bool failed = false;
};

}  // namespace

QuestionBuilder contentBuilder(std::string gameId, std::string category, std::vector<std::string> difficulties,
                               LocalBuilder local, ContentContext context) {
    return [=](int count, std::function<void(std::vector<QuizQuestion>)> done) {
        auto fallback = [local, done](int n) { done(local ? local(n) : std::vector<QuizQuestion>{}); };
        if (!context.packs || difficulties.empty()) {
            fallback(count);
            return;
        }
        auto gathering = std::make_shared<Gathering>();
        gathering->lists.resize(difficulties.size());
        gathering->outstanding = static_cast<int>(difficulties.size());
        // Must run once per request, whether it succeeded or failed, since the count reaching zero
        // is what delivers the round.
        auto settle = [gathering, count, done, fallback, context] {
            if (--gathering->outstanding > 0) return;
            std::vector<QuizQuestion> joined;
            for (auto& list : gathering->lists)
                for (auto& q : list) joined.push_back(std::move(q));
            joined = keepPlayableQuestions(std::move(joined));
            // One failed request discards the questions of the others too.
            if (gathering->failed || joined.empty())
                fallback(count);
            else
                done(roundFromPack(std::move(joined), count, context.random));
        };
        for (std::size_t i = 0; i < difficulties.size(); ++i) {
            const PackRequest request{gameId, category, difficulties[i], count};
            auto received = [gathering, i, settle](std::vector<QuizQuestion> list) {
                gathering->lists[i] = std::move(list);
                settle();
            };
            auto failed = [gathering, settle, context](std::string why) {
                if (context.log) context.log("Failed to load remote quiz questions", why);
                gathering->failed = true;
                settle();
            };
            try {
                context.packs->getQuestions(request, received, failed);
            } catch (const std::exception& e) {
                // A source that throws is counted as a failed request, so the round still settles.
                failed(e.what());
            }
        }
    };
}

}  // namespace quorvy::quiz
