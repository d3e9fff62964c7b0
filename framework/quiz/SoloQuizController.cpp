/*
 * Presents the solo quiz engine to QML. Picks and starts go into the engine, which reports back
 * through one callback; engineChanged then moves the controller's phase to match and signals the
 * view, whose getters read straight from the engine. Round state therefore lives in the engine,
 * and the subclass supplies the questions and the results key.
 */
#include "framework/quiz/SoloQuizController.h"

#include <algorithm>

namespace quorvy {

SoloQuizController::SoloQuizController(QObject* parent)
    : GameController(parent), engine_(bridge_, timer_, [this] { return buildQuestion(); }, 10) {
    engine_.setOnChange([this] { engineChanged(); });
    connect(this, &GameController::phaseChanged, this, &SoloQuizController::changed);
}

// Detaches the callback before the members are destroyed, so a change reported during teardown
// cannot run engineChanged on a partly destroyed controller.
SoloQuizController::~SoloQuizController() { engine_.setOnChange(nullptr); }

void SoloQuizController::engineChanged() {
    // The phase methods run only when the phase name differs, so a pick or a new question within a
    // round does not finish or reset it again.
    const QString next = QString::fromLatin1(quiz::phaseName(engine_.phase()));
    if (next != phase()) {
        if (next == QLatin1String("over")) finishRound(endOfRound());
        else if (next == QLatin1String("menu")) enterMenu();
        else {
            if (phase() == QLatin1String("over")) resetRound();
            setPhase(next);
        }
    }
    emit changed();
    emit bestTextChanged();
}

RoundEnd SoloQuizController::endOfRound() const {
    RoundEnd end;
    end.subtitle = QStringLiteral("%1 of %2 correct").arg(engine_.correct()).arg(engine_.roundLength());
    end.score = engine_.correct() * quiz::kPointsPerAnswer;
    end.isNewBest = engine_.isNewBest();
    if (const auto b = engine_.best()) {
        end.hasBest = true;
        // The larger value is shown in case the engine's best does not include this round yet: a
        // best of 70 and a score of 80 give 80.
        end.best = std::max(*b, end.score);
    }
    end.stats = {RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Correct"),
                                QStringLiteral("%1/%2").arg(engine_.correct()).arg(engine_.roundLength())),
                 RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score)};
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), end.best);
    end.sound = QString();
    return end;
}

QString SoloQuizController::prompt() const {
    return engine_.question() ? QString::fromStdString(engine_.question()->prompt) : QString();
}

QString SoloQuizController::display() const {
    return engine_.question() ? QString::fromStdString(engine_.question()->display) : QString();
}

QStringList SoloQuizController::choices() const {
    QStringList out;
    if (engine_.question())
        for (const auto& c : engine_.question()->choices) out << QString::fromStdString(c);
    return out;
}

QString SoloQuizController::picked() const {
    return engine_.picked() ? QString::fromStdString(*engine_.picked()) : QString();
}

QVariant SoloQuizController::best() const {
    const auto b = engine_.best();
    // Without a best the QVariant is invalid, which QML sees as undefined and can tell from a best
    // of 0.
    return b ? QVariant(*b) : QVariant();
}

void SoloQuizController::startGame() {
    // The key is set before the start, so the round runs under the settings chosen now.
    engine_.setVariant(variantKey().toStdString());
    engine_.startGame();
}

}  // namespace quorvy
