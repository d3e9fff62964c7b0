/*
 * Holds the solo scoring rules, stretches a question list to a wanted length and filters questions
 * that come from outside. The functions keep no state between calls. Both engines decide a solo
 * win through soloWon, and soloStars builds on it for its lowest star.
 */
#include "framework/quiz/quiz_question.h"

#include <algorithm>
#include <set>

namespace quorvy::quiz {

namespace {

bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

}  // namespace

std::vector<QuizQuestion> cycleTo(const std::vector<QuizQuestion>& list, int count) {
    std::vector<QuizQuestion> out;
    if (list.empty() || count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) out.push_back(list[static_cast<std::size_t>(k) % list.size()]);
    return out;
}

int soloStars(int correct, int roundLength) {
    if (roundLength <= 0) return 0;
    if (correct >= roundLength) return 3;
    // Whole-number comparison avoids rounding: 8 of 10 gives 80 >= 80 and two stars, while 7 of 10
    // gives 70 and falls through to soloWon.
    if (correct * 10 >= roundLength * 8) return 2;
    if (soloWon(correct, roundLength)) return 1;
    return 0;
}

bool soloWon(int correct, int roundLength) { return roundLength > 0 && correct * 2 >= roundLength; }

std::vector<QuizQuestion> keepPlayableQuestions(std::vector<QuizQuestion> questions) {
    std::vector<QuizQuestion> kept;
    kept.reserve(questions.size());
    for (auto& q : questions) {
        if (blank(q.prompt) && blank(q.display)) continue;
        // A choice is identified by its text on screen, so each text may appear once.
        std::vector<std::string> distinct;
        std::set<std::string> seen;
        for (auto& c : q.choices) {
            // The set stores its own copy of the text, so moving the choice out afterwards leaves
            // later repeat checks intact.
            if (blank(c) || !seen.insert(c).second) continue;
            distinct.push_back(std::move(c));
        }
        // Choices A, A with answer A shrink to one entry and the question is dropped.
        if (distinct.size() < 2 || std::find(distinct.begin(), distinct.end(), q.answer) == distinct.end()) continue;
        q.choices = std::move(distinct);
        kept.push_back(std::move(q));
    }
    return kept;
}

}  // namespace quorvy::quiz
