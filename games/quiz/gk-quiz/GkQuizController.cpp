/*
 * Connects the player's category and difficulty to the shared turn quiz and supplies its
 * questions. A setter accepts only values the bank knows and then reports the change through
 * choiceChanged. When a builder is requested, the current choice selects a list from the embedded
 * bank, and that list backs a local builder handed to contentBuilder. Each bank file is read on
 * first use and kept for the rest of the run, shared by all controllers.
 */
#include "games/quiz/gk-quiz/GkQuizController.h"

#include "app/core/Log.h"

#include <QFile>
#include <map>

namespace quorvy {

// Runs in the constructor body, when the default category and difficulty are already set and this
// class's overrides are in effect, so the first choice is handled like any later one.
GkQuizController::GkQuizController(QObject* parent) : TurnQuizController(parent) { choiceChanged(); }

void GkQuizController::setCategory(const QString& category) {
    // An unchanged or unknown category is ignored without a signal, so category_ always names a
    // category in the bank and can be used to form a file name.
    if (category == category_ || !gkquiz::findBankCategory(category.toStdString())) return;
    category_ = category;
    choiceChanged();
}

void GkQuizController::setDifficulty(const QString& difficulty) {
    // A negative index means an unknown difficulty, which leaves the current one in place.
    if (difficulty == difficulty_ || gkquiz::bankDifficultyIndex(difficulty.toStdString()) < 0) return;
    difficulty_ = difficulty;
    choiceChanged();
}

QVariantList GkQuizController::categoryOptions() const {
    QVariantList out;
    for (const auto& c : gkquiz::bankCategories())
        out << QVariantMap{{QStringLiteral("id"), QString::fromUtf8(c.key.data(), qsizetype(c.key.size()))},
                           {QStringLiteral("label"), QString::fromUtf8(c.label.data(), qsizetype(c.label.size()))}};
    return out;
}

QVariantList GkQuizController::difficultyOptions() const {
    return {QVariantMap{{QStringLiteral("id"), QStringLiteral("easy")}, {QStringLiteral("label"), QStringLiteral("Easy")}},
            QVariantMap{{QStringLiteral("id"), QStringLiteral("medium")}, {QStringLiteral("label"), QStringLiteral("Medium")}},
            QVariantMap{{QStringLiteral("id"), QStringLiteral("hard")}, {QStringLiteral("label"), QStringLiteral("Hard")}}};
}

// Returns a reference into a static map. Adding entries to a std::map doesn't move existing ones,
// so references handed out earlier stay valid.
const gkquiz::CategoryBank& GkQuizController::builtInCategory(const QString& key) {
    static std::map<QString, gkquiz::CategoryBank> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    QFile file(QStringLiteral(":/games/quiz/gk-quiz/bank/%1.json").arg(key));
    gkquiz::CategoryParse parsed;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray text = file.readAll();
        parsed = gkquiz::parseCategoryFile(std::string_view(text.constData(), std::size_t(text.size())));
        // Problems in the file are logged but don't reject it: whatever the parser put in the bank
        // is still used.
        if (!parsed.ok()) logFailure(QStringLiteral("Knowledge Quiz bank file has problems"), key);
    } else {
        logFailure(QStringLiteral("Knowledge Quiz bank file is missing"), key);
    }
    // Failures are cached as well. A missing file leaves a default bank under its key, so it is
    // logged once and not tried again during the run.
    return cache.emplace(key, std::move(parsed.bank)).first->second;
}

quiz::QuestionBuilder GkQuizController::makeBuilder() {
    const std::string difficulty = difficulty_.toStdString();
    const std::vector<gkquiz::QuizQuestion> list = builtInCategory(category_).questions(difficulty);
    const Random rnd = random();
    // Captures the list and the generator by value, so this local builder keeps the questions of
    // the choice it was made for, even if category or difficulty changes afterwards.
    auto local = [list, rnd](int count) { return gkquiz::buildLocalQuestions(list, count, rnd); };
    return quiz::contentBuilder("gk-quiz", category_.toStdString(), {difficulty}, local, contentContext());
}

QStringList GkQuizController::soloTitles() const {
    // Ordered from the best result down; a two-star round with 8 of 10 correct shows the second
    // title.
    return {QStringLiteral("Quiz champion!"), QStringLiteral("Well answered!"), QStringLiteral("Keep exploring!")};
}

QStringList GkQuizController::howToPlayLines() const {
    return {QStringLiteral("Answer trivia questions from your chosen category."),
            QStringLiteral("In multiplayer, players take turns — each gets 10 questions."),
            QStringLiteral("Correct answers are worth 10 points. Most points wins!")};
}

}  // namespace quorvy
