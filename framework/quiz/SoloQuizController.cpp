/*
 * Puts a Qt face on the solo quiz engine: std strings and optionals become QString and QVariant
 * values, and the engine's change callback becomes the changed() signal. The engine asks for
 * questions through buildQuestion() and is given the session behind the bridge, so setSession()
 * has to move the bridge and the signal connection together.
 */
#include "framework/quiz/SoloQuizController.h"

namespace quorvy {

// The lambda delays the virtual buildQuestion() call until a round needs a question, when the
// subclass is fully built.
SoloQuizController::SoloQuizController(QObject* parent)
    : QObject(parent), engine_(bridge_, timer_, [this] { return buildQuestion(); }, 10) {
    engine_.setOnChange([this] { emit changed(); });
}

// Unhooks the callback before the members go, so engine teardown cannot emit from a dying object.
SoloQuizController::~SoloQuizController() { engine_.setOnChange(nullptr); }

void SoloQuizController::setSession(GameSession* session) {
    if (session_ == session) return;
    if (session_) disconnect(session_, nullptr, this, nullptr);
    session_ = session;
    bridge_.setSession(session);
    if (session_) connect(session_, &GameSession::bestScoresChanged, this, &SoloQuizController::changed);
    emit sessionChanged();
    emit changed();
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
    return b ? QVariant(*b) : QVariant();
}

void SoloQuizController::startGame() {
    engine_.setVariant(variantKey().toStdString());
    engine_.startGame();
}

}  // namespace quorvy
