/*
 * Runs one round of the quiz, from building it to recording the score. start() builds the
 * questions and begins the timed look at the picture; studyFinished() then opens the quiz phase,
 * and pick() judges one answer and schedules the step to the next question or to finish(). The key
 * and focus handlers all end in pick(), so its checks apply to each way of answering. A non-empty
 * picked_ marks the pause after an answer and blocks another until it is cleared.
 */
#include "games/memory/picture-recall/PictureRecallController.h"

#include <algorithm>
#include <cmath>

namespace quorvy {

using namespace picturerecall;

PictureRecallController::PictureRecallController(QObject* parent)
    : SceneGameController(parent), difficulty_(&difficultyById("easy")) {
    // Passing phaseChanged on to changed lets bindings that listen only to changed refresh when
    // the phase moves.
    connect(this, &GameController::phaseChanged, this, &SceneGameController::changed);
}

void PictureRecallController::setDifficulty(const QString& id) {
    const Difficulty* next = &difficultyById(id.toStdString());
    // Comparing addresses is enough because difficultyById returns elements of one static list.
    // Outside the menu the call is ignored, so the difficulty cannot change under a running quiz.
    if (next == difficulty_ || !inPhase(QLatin1String("menu"))) return;
    difficulty_ = next;
    emit changed();
    emit bestTextChanged();
}

QString PictureRecallController::bestText() const {
    const auto best = bestFor(difficulty());
    return best ? QStringLiteral("Best on %1: %2 points").arg(text(difficulty_->label)).arg(std::llround(*best)) : QString();
}

// Returns null when there is no question at the index, as before the first round, when the quiz is
// still empty. Callers must check before using it.
const Question* PictureRecallController::current() const {
    return index_ >= 0 && index_ < questionCount() ? &quiz_.questions[static_cast<size_t>(index_)] : nullptr;
}
QString PictureRecallController::prompt() const { return current() ? QString::fromStdString(current()->prompt) : QString(); }
QString PictureRecallController::answer() const { return current() ? QString::fromStdString(current()->answer) : QString(); }
QStringList PictureRecallController::choices() const {
    QStringList out;
    if (current())
        for (const std::string& c : current()->choices) out << QString::fromStdString(c);
    return out;
}
bool PictureRecallController::glyphChoices() const {
    // Count questions have digit answers such as "2"; the others answer with a glyph. The cast is
    // needed because the bytes of a UTF-8 glyph can be negative as plain char, which isdigit does
    // not accept.
    return current() && !current()->answer.empty() && !std::isdigit(static_cast<unsigned char>(current()->answer[0]));
}

void PictureRecallController::start() {
    resetRound();
    quiz_ = buildQuiz(*difficulty_, random());
    index_ = 0;
    correct_ = 0;
    picked_.clear();
    setFocusIndex(-1);
    if (session()) session()->markStart(difficulty());
    beginStudy(difficulty_->lookSeconds);
    playSfx(QStringLiteral("pop"));
    // Must come after buildQuiz, since the items are made from quiz_.scene.
    rebuildItems();
    emit changed();
}

void PictureRecallController::rebuildItems() {
    items_.clear();
    const double w = sceneWidth(), h = sceneHeight();
    // Items keep full size from a width of 640 up and shrink below it: 480 gives 0.75, and
    // anything under 384 is held at 0.6. Positions are percentages, so x = 50 at a width of 480
    // lands on 240.
    const double scale = std::clamp(w / 640.0, 0.6, 1.0);
    if (w > 0 && h > 0)
        for (const SceneItem& it : quiz_.scene)
            items_ << QVariantMap{{QStringLiteral("glyph"), QString::fromStdString(it.glyph)},
                                  {QStringLiteral("x"), it.x / 100 * w},
                                  {QStringLiteral("y"), it.y / 100 * h},
                                  {QStringLiteral("size"), it.size * scale},
                                  {QStringLiteral("rotation"), 0},
                                  {QStringLiteral("mirrored"), it.mirrored}};
    // Sent even when the scene has no size yet and the list is empty; a later resize fills it.
    emit itemsChanged();
}

void PictureRecallController::studyFinished() {
    setPhase(QStringLiteral("quiz"));
    emit changed();
}

void PictureRecallController::pick(const QString& choice) {
    // Refuses an answer outside the quiz phase, a second one during the pause, and text that is
    // not among the current choices.
    if (!inPhase(QLatin1String("quiz")) || revealed() || !choices().contains(choice)) return;
    picked_ = choice;
    const bool right = choice == answer();
    if (right) ++correct_;
    playSfx(right ? QStringLiteral("match") : QStringLiteral("wrong"));
    setFocusIndex(-1);
    // picked_ stays set through the pause so the view can show the result. Clearing it together
    // with the step to the next index unlocks answering; after the last question finish() runs
    // instead.
    after(answerMs_, [this] {
        if (index_ + 1 >= questionCount()) {
            finish();
            return;
        }
        ++index_;
        picked_.clear();
        emit changed();
    });
    emit changed();
}

void PictureRecallController::pickNumber(int n) {
    const QStringList c = choices();
    // Numbers start at 1, as on the keys, and one beyond the choices does nothing.
    if (n >= 1 && n <= c.size()) pick(c[n - 1]);
}

void PictureRecallController::activateFocus() {
    // The focus index starts at 0, hence the added 1; -1 means nothing is focused.
    if (focusIndex() >= 0) pickNumber(focusIndex() + 1);
}

std::vector<std::pair<double, double>> PictureRecallController::focusPoints() const {
    std::vector<std::pair<double, double>> points;
    // The choices form a single row, one step apart, in the same order as their numbers.
    for (int i = 0; i < choices().size(); ++i) points.emplace_back(static_cast<double>(i), 0.0);
    return points;
}

void PictureRecallController::finish() {
    const int total = questionCount();
    RoundEnd end;
    // One mistake is still a win: 4 of 5 wins and 3 of 5 loses.
    end.outcome = correct_ >= total - 1 ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(title(correct_, total));
    end.subtitle = QStringLiteral("You answered %1 of %2 questions correctly").arg(correct_).arg(total);
    end.score = 100 * correct_;
    end.stars = stars(correct_, total);
    recordScore(end, difficulty(), QStringLiteral("Failed to record picture recall result"));
    end.stats = {RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Correct answers"), QStringLiteral("%1/%2").arg(correct_).arg(total)),
                 RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score)};
    // Taking the larger value keeps the row from showing a best below the score just made.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    finishRound(std::move(end));
    emit changed();
}

}  // namespace quorvy
