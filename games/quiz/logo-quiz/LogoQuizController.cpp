/*
 * Connects the logo tables to the shared turn quiz. The pack chosen through setPack decides which
 * record bestText shows and which marks makeBuilder puts into the next round. The remaining
 * methods supply texts for the screen.
 */
#include "games/quiz/logo-quiz/LogoQuizController.h"

#include "games/quiz/logo-quiz/logo_quiz_data.h"

#include <cmath>

namespace quorvy {

LogoQuizController::LogoQuizController(QObject* parent) : TurnQuizController(parent) { choiceChanged(); }

// An unknown id is ignored, so pack_ always names an entry of packs(). The best text is announced
// too, as it depends on the pack.
void LogoQuizController::setPack(const QString& pack) {
    if (pack == pack_ || !logoquiz::findPack(pack.toStdString())) return;
    pack_ = pack;
    choiceChanged();
    emit bestTextChanged();
}

QVariantList LogoQuizController::packOptions() const { return optionList(logoquiz::packs()); }

QString LogoQuizController::bestText() const {
    const auto best = bestFor(pack_);
    const auto* pack = logoquiz::findPack(pack_.toStdString());
    if (mode() != QLatin1String("solo") || !best || !pack) return {};
    return QStringLiteral("Best on %1: %2 points").arg(text(pack->label)).arg(std::llround(*best));
}

quiz::QuestionBuilder LogoQuizController::makeBuilder() {
    const std::string pack = pack_.toStdString();
    const Random rnd = random();
    // The lambda holds its own copies of the pack id and the generator, and calls done before it
    // returns.
    return [pack, rnd](int count, std::function<void(std::vector<quiz::QuizQuestion>)> done) {
        done(logoquiz::buildQuestions(pack, count, rnd));
    };
}

QStringList LogoQuizController::soloTitles() const {
    return {QStringLiteral("Brand expert!"), QStringLiteral("Sharp eyes!"), QStringLiteral("Logos are tricky!")};
}

QStringList LogoQuizController::howToPlayLines() const {
    return {QStringLiteral("A famous logo appears — name the brand!"),
            QStringLiteral("Logos are drawn in our own playful style. Look at colors and shapes."),
            QStringLiteral("In multiplayer, players take turns. 10 points per correct answer!")};
}

}  // namespace quorvy
