/*
 * Drives one solo quiz round for the screen. start() builds the questions, pick() judges an answer
 * and schedules advance(), and advance() moves to the next question or calls finish(), which
 * scores and records the round. They share round_, index_, correct_ and picked_: while picked_
 * holds text the question counts as answered, and further picks are refused until advance() clears
 * it. The relation and difficulty settings shape the next round and also form the variant key used
 * for marking the start, recording and looking up the best score.
 */
#include "games/words-math/vocabulary/VocabularyController.h"

#include "framework/quiz/quiz_question.h"

#include <algorithm>

namespace quorvy {

using namespace vocabulary;

namespace {

QVariantMap option(const char* id, const char* label, const char* description) {
    return {{QStringLiteral("id"), QString::fromUtf8(id)},
            {QStringLiteral("label"), QString::fromUtf8(label)},
            {QStringLiteral("description"), QString::fromUtf8(description)}};
}

}  // namespace

VocabularyController::VocabularyController(QObject* parent) : GameController(parent) {
    connect(this, &GameController::phaseChanged, this, &VocabularyController::changed);
}

void VocabularyController::setRelation(const QString& id) {
    const auto next = parseRelation(id.toStdString());
    // Compares parsed values, so an unknown id counts as synonym: it changes nothing on Synonym
    // but does switch away from Mixed.
    if (next == relation_) return;
    relation_ = next;
    emit changed();
    // The best score is looked up by variant, and the variant has just changed.
    emit bestTextChanged();
}

QVariantList VocabularyController::relationOptions() const {
    // The ids must be ones parseRelation knows, since any other would silently select synonym.
    return {option("synonym", "Synonyms", "means the same"), option("antonym", "Antonyms", "means the opposite"),
            option("mixed", "Mixed", "both kinds")};
}

void VocabularyController::setDifficulty(const QString& id) {
    const auto next = parseDifficulty(id.toStdString());
    if (next == difficulty_) return;
    difficulty_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList VocabularyController::difficultyOptions() const {
    return {option("easy", "Easy", "everyday words"), option("medium", "Medium", "school words"),
            option("hard", "Hard", "challenge words")};
}

const Question* VocabularyController::current() const {
    // Before the first start() index_ is 0 and round_ is empty, so 0 >= 0 gives null; callers must
    // test for that.
    if (index_ < 0 || index_ >= static_cast<int>(round_.size())) return nullptr;
    return &round_[static_cast<std::size_t>(index_)];
}

QStringList VocabularyController::choices() const {
    QStringList out;
    if (const auto* q = current())
        for (const auto& c : q->choices) out << QString::fromStdString(c);
    return out;
}

QString VocabularyController::bestText() const {
    const auto best = bestFor(variant());
    return best ? QStringLiteral("Best here: %1 points").arg(*best) : QString();
}

void VocabularyController::start() {
    resetRound();
    round_ = buildRound(relation_, difficulty_, random());
    index_ = 0;
    correct_ = 0;
    picked_.clear();
    if (session()) session()->markStart(variant());
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    emit changed();
}

void VocabularyController::pick(const QString& choice) {
    const auto* q = current();
    // The revealed() test drops a second tap made during the pause, which could otherwise count
    // twice and schedule two advances.
    if (!inPhase(QLatin1String("playing")) || revealed() || !q) return;
    const std::string c = choice.toStdString();
    // A text that is not among the offered choices leaves the question open.
    if (std::find(q->choices.begin(), q->choices.end(), c) == q->choices.end()) return;
    picked_ = choice;
    const bool right = c == q->answer;
    if (right) ++correct_;
    playSfx(right ? QStringLiteral("match") : QStringLiteral("wrong"));
    after(right ? kRightPauseMs : kWrongPauseMs, [this] { advance(); });
    emit changed();
}

void VocabularyController::advance() {
    // This runs after a pause, so the phase may have changed since the pick.
    if (!inPhase(QLatin1String("playing"))) return;
    // With ten questions, index_ 9 gives 10 >= 10 and ends the round; index_ and picked_ then stay
    // on the last question.
    if (index_ + 1 >= static_cast<int>(round_.size())) {
        finish();
        return;
    }
    ++index_;
    picked_.clear();
    emit changed();
}

void VocabularyController::finish() {
    RoundEnd end;
    end.score = correct_ * quiz::kPointsPerAnswer;
    end.outcome = quiz::soloWon(correct_) ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(endTitle(correct_));
    end.subtitle = QStringLiteral("%1 of 10 correct").arg(correct_);
    end.stars = quiz::soloStars(correct_);
    recordScore(end, variant(), QStringLiteral("Failed to record vocabulary result"));
    end.stats = {RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Correct"), QStringLiteral("%1/10").arg(correct_)),
                 RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score)};
    // The stored best may be below this round: a best of 50 and a score of 90 show 90.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), std::max(end.best, end.score));
    finishRound(std::move(end));
    emit changed();
}

void VocabularyController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
