/*
 * Runs a round in which the player studies faces with their names and then picks the name for each
 * face in turn. start() draws the friends, the quiz order and the first choices, and a repeating
 * tick counts the study time down and opens the quiz. pick() marks an answer and schedules
 * advance(), which moves to the next face or calls finish(). A non-empty picked_ means the current
 * face is answered and blocks further picks until the next face.
 */
#include "games/memory/face-name/FaceNameController.h"

namespace quorvy {

using namespace facename;

// Phase changes are passed on as changed(), so bindings on this class's own properties are read
// again with each new phase.
FaceNameController::FaceNameController(QObject* parent) : GameController(parent) {
    connect(this, &GameController::phaseChanged, this, &FaceNameController::changed);
}

// Accepted only in the menu, so the difficulty a round is recorded under is the one it was played
// at.
void FaceNameController::setDifficulty(const QString& id) {
    const auto* next = &findDifficulty(id.toStdString());
    if (next == option_ || !inPhase(QLatin1String("menu"))) return;
    option_ = next;
    emit changed();
    emit bestTextChanged();
}

// The face holds indices into the look tables and they are used without a range check, so a Pair
// must carry valid ones.
QVariantMap FaceNameController::faceMap(const Pair& p) {
    const Face& f = p.face;
    return {{QStringLiteral("name"), QString::fromStdString(p.name)},
            {QStringLiteral("skin"), text(skins()[static_cast<std::size_t>(f.skin)])},
            {QStringLiteral("hairColor"), text(hairColours()[static_cast<std::size_t>(f.hairColour)])},
            {QStringLiteral("hairStyle"), text(hairStyles()[static_cast<std::size_t>(f.hairStyle)])},
            {QStringLiteral("accessory"), text(accessories()[static_cast<std::size_t>(f.accessory)])},
            {QStringLiteral("background"), text(backgrounds()[static_cast<std::size_t>(f.background)])}};
}

QVariantList FaceNameController::friends() const {
    QVariantList out;
    for (const auto& p : pairs_) out << faceMap(p);
    return out;
}

QVariantMap FaceNameController::currentFace() const {
    // Before the first round order_ is empty, and the result is an empty map, which makes
    // currentName() empty too.
    if (quizIndex_ < 0 || quizIndex_ >= static_cast<int>(order_.size())) return {};
    return faceMap(pairs_[static_cast<std::size_t>(order_[static_cast<std::size_t>(quizIndex_)])]);
}

QString FaceNameController::currentName() const { return currentFace().value(QStringLiteral("name")).toString(); }

QString FaceNameController::bestText() const {
    const auto best = bestFor(difficulty());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(text(option_->label)).arg(qRound64(*best));
}

void FaceNameController::start() {
    resetRound();
    pairs_ = buildPairs(option_->friends, random());
    order_ = quizOrder(static_cast<int>(pairs_.size()), random());
    quizIndex_ = 0;
    choices_.clear();
    // The first choices are drawn before the study phase, so they are ready when the quiz opens.
    // front() relies on there being at least one friend.
    for (const auto& c : choicesFor(pairs_, order_.front(), random())) choices_ << QString::fromStdString(c);
    picked_.clear();
    correct_ = 0;
    remaining_ = option_->studySeconds;
    if (session()) session()->markStart(difficulty());
    setPhase(QStringLiteral("study"));
    playSfx(QStringLiteral("pop"));
    every(studyTickMs_, [this] { tickStudy(); });
    emit changed();
}

void FaceNameController::tickStudy() {
    if (!inPhase(QLatin1String("study"))) return;
    // Counts ticks rather than reading a clock, which is why a shorter studyTickMs_ speeds up the
    // whole study phase.
    remaining_ = std::max(0, remaining_ - 1);
    if (remaining_ == 0) {
        // The tick repeats until it is cancelled. The phase check above would merely turn later
        // ticks into no-ops.
        cancelPending();  // the study clock is done
        setPhase(QStringLiteral("quiz"));
        playSfx(QStringLiteral("slide"));
    }
    emit changed();
}

void FaceNameController::pick(const QString& name) {
    // The middle check stops a second tap during the pause from counting again or scheduling a
    // second advance().
    if (!inPhase(QLatin1String("quiz")) || !picked_.isEmpty() || !choices_.contains(name)) return;
    picked_ = name;
    const bool right = name == currentName();
    if (right) ++correct_;
    playSfx(right ? QStringLiteral("match") : QStringLiteral("wrong"));
    // A wrong pick stays up for 1300 ms against 550 for a right one, and meanwhile answer() gives
    // the right name.
    after(right ? kRightMs : kWrongMs, [this] { advance(); });
    emit changed();
}

void FaceNameController::advance() {
    if (!inPhase(QLatin1String("quiz"))) return;
    // Tested before the index moves, so quizIndex_ stays on the last face when the round ends:
    // with 6 friends, index 5 leads to finish().
    if (quizIndex_ + 1 >= static_cast<int>(order_.size())) {
        finish();
        return;
    }
    ++quizIndex_;
    choices_.clear();
    for (const auto& c : choicesFor(pairs_, order_[static_cast<std::size_t>(quizIndex_)], random()))
        choices_ << QString::fromStdString(c);
    picked_.clear();
    emit changed();
}

void FaceNameController::finish() {
    const int n = total();
    RoundEnd end;
    end.outcome = won(correct_, n) ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = text(endTitle(correct_, n));
    end.subtitle = QStringLiteral("You named %1 of %2 friends").arg(correct_).arg(n);
    end.score = score(correct_);
    end.stars = stars(correct_, n);
    // Score and stars are filled in before this call, and hasBest and best are read only after it,
    // so the order matters.
    recordScore(end, difficulty(), QStringLiteral("Failed to record face-name result"));
    end.stats = {RoundEnd::stat(QStringLiteral("users"), QStringLiteral("Named correctly"), QStringLiteral("%1/%2").arg(correct_).arg(n)),
                 RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score)};
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(end.best));
    finishRound(std::move(end));
    emit changed();
}

void FaceNameController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
