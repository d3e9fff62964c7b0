/*
 * Ties the chosen pack to the shared turn quiz: setPack stores a checked id in pack_, and
 * bestText, variantKey and makeBuilder read it from there when the quiz needs a score line, a
 * variant or questions.
 */
#include "games/quiz/emoji-puzzle/EmojiPuzzleController.h"

#include "games/quiz/emoji-puzzle/emoji_puzzle_data.h"

#include <cmath>

namespace quorvy {

EmojiPuzzleController::EmojiPuzzleController(QObject* parent) : TurnQuizController(parent) { choiceChanged(); }

void EmojiPuzzleController::setPack(const QString& pack) {
    // An unknown id leaves the old choice standing, so pack_ names an existing pack from its
    // "easy" start onwards.
    if (pack == pack_ || !emojipuzzle::findPack(pack.toStdString())) return;
    pack_ = pack;
    choiceChanged();
    emit bestTextChanged();
}

QVariantList EmojiPuzzleController::packOptions() const { return optionList(emojipuzzle::packs()); }

QString EmojiPuzzleController::bestText() const {
    const auto best = bestFor(pack_);
    const auto* pack = emojipuzzle::findPack(pack_.toStdString());
    // Both lookups are tested before they are dereferenced below; the score is rounded to whole
    // points, 87.5 giving 88.
    if (mode() != QLatin1String("solo") || !best || !pack) return {};
    return QStringLiteral("Best on %1: %2 points").arg(text(pack->label)).arg(std::llround(*best));
}

quiz::QuestionBuilder EmojiPuzzleController::makeBuilder() {
    const std::string pack = pack_.toStdString();
    const Random rnd = random();
    // Captures copies, so a later setPack cannot change the pack of a builder already made.
    auto local = [pack, rnd](int count) { return emojipuzzle::buildQuestions(pack, count, rnd); };
    return quiz::contentBuilder("emoji-puzzle", "puzzles", {pack}, local, contentContext());
}

QStringList EmojiPuzzleController::soloTitles() const {
    return {QStringLiteral("Emoji genius!"), QStringLiteral("Great decoding!"), QStringLiteral("Emoji riddles are hard!")};
}

QStringList EmojiPuzzleController::howToPlayLines() const {
    return {QStringLiteral("Emojis spell out a word, movie or saying — decode it!"),
            QStringLiteral("Think about what the pictures mean TOGETHER."),
            QStringLiteral("In multiplayer, players take turns. 10 points per correct answer!")};
}

}  // namespace quorvy
