/*
 * Runs a memory-span round as timed steps: a sequence is shown item by item, then entered from
 * memory, and each full recall leads to a sequence one item longer until the first wrong entry.
 * start() calls showSequence(), whose last scheduled step opens the input phase; enter() then
 * either schedules the next showSequence() or calls finish(). The phase gates enter() and undo(),
 * so neither acts while items are showing or during the pause after a full recall. sequence_ and
 * longest_ carry the round from one step to the next.
 */
#include "games/memory/number-word-span/NumberWordSpanController.h"

#include <cmath>

namespace quorvy {

NumberWordSpanController::NumberWordSpanController(QObject* parent) : TimedGameController(parent) {}

void NumberWordSpanController::setContent(const QString& id) {
    // Any id other than "words" selects numbers.
    words_ = id == QLatin1String("words");
    // The best score is kept per variant, so changing a setting also changes which best applies.
    emit bestTextChanged();
    emit changed();
}

QVariantList NumberWordSpanController::contentOptions() const {
    return {QVariantMap{{"id", "numbers"}, {"label", "Numbers"}, {"description", "Digits 0–9"}},
            QVariantMap{{"id", "words"}, {"label", "Words"}, {"description", "Simple words"}}};
}

void NumberWordSpanController::setOrder(const QString& id) {
    backward_ = id == QLatin1String("backward");
    emit bestTextChanged();
    emit changed();
}

QVariantList NumberWordSpanController::orderOptions() const {
    return {QVariantMap{{"id", "forward"}, {"label", "Forward"}, {"description", "Same order"}},
            QVariantMap{{"id", "backward"}, {"label", "Backward"}, {"description", "Reverse order"}}};
}

void NumberWordSpanController::setDifficulty(const QString& id) {
    // level() returns a reference into a static table, so the pointer stays valid; an unknown id
    // selects easy.
    level_ = &span::level(id.toStdString());
    emit bestTextChanged();
    emit changed();
}

QString NumberWordSpanController::bestValue() const {
    const auto best = bestFor(variant());
    return best ? QString::number(std::llround(*best)) : QStringLiteral("—");
}

QString NumberWordSpanController::prompt() const {
    return backward_ ? QStringLiteral("Enter the sequence in REVERSE order") : QStringLiteral("Enter the sequence in the same order");
}

QString NumberWordSpanController::bestText() const {
    const auto best = bestFor(variant());
    if (!best) return {};
    return QStringLiteral("Best span: %1 items").arg(std::llround(*best));
}

void NumberWordSpanController::start() {
    timedReset();
    // finish() reports longest_, so a value left from an earlier round would count if the first
    // sequence is missed.
    longest_ = 0;
    if (session()) session()->markStart(variant());
    showSequence(level_->firstSpan);
    sfx(QStringLiteral("pop"));
}

void NumberWordSpanController::showSequence(int n) {
    setPhase(QStringLiteral("showing"));
    sequence_ = span::makeSequence(random(), words_, n);
    entries_.clear();
    choices_.clear();
    shown_.clear();
    shownCount_ = 0;
    const span::Show show = span::showSchedule(n, *level_);
    // Read once, so that every step of this sequence is timed from the same origin.
    const double base = stepTime();
    for (int i = 0; i < n; ++i) {
        const auto step = show.steps[static_cast<std::size_t>(i)];
        atTime(base + step.onMs, [this, i] {
            shown_ = QString::fromStdString(sequence_[static_cast<std::size_t>(i)]);
            shownCount_ = i + 1;
            sfx(QStringLiteral("tick"));
            emit changed();
        });
        atTime(base + step.offMs, [this] {
            shown_.clear();
            emit changed();
        });
    }
    atTime(base + show.inputAtMs, [this] {
        // Choices are drawn only as input opens, so they stay empty while the items show; in digit
        // mode they stay empty throughout.
        if (words_)
            for (const auto& w : span::wordChoices(random(), sequence_)) choices_ << QString::fromStdString(w);
        setPhase(QStringLiteral("input"));
        emit changed();
    });
    emit changed();
}

bool NumberWordSpanController::enter(const QString& item) {
    if (!inPhase(QLatin1String("input")) || entries_.size() >= span()) return false;
    QString value = item.trimmed();
    if (words_) {
        value = value.toLower();
        // A word that is not offered or was already entered is refused without ending the round.
        // Refusing repeats never blocks a right answer, because a word sequence has no duplicates.
        if (!choices_.contains(value) || entries_.contains(value)) return false;
    } else if (value.size() != 1 || !value.at(0).isDigit()) {
        return false;
    }
    const auto expected = span::expectedOrder(sequence_, backward_);
    // Only the next position is compared: for 3 1 7 in backward order, with 7 and 1 already
    // entered, the entry must be 3.
    if (value.toStdString() != expected[static_cast<std::size_t>(entries_.size())]) {
        sfx(QStringLiteral("wrong"));
        finish();
        // True because the entry was taken, even though it ended the round.
        return true;
    }
    entries_ << value;
    sfx(QStringLiteral("click"));
    if (entries_.size() == span()) {
        sfx(QStringLiteral("success"));
        // Set only once the whole sequence is in, so a partly recalled one does not count.
        longest_ = span();
        setPhase(QStringLiteral("pause"));
        const int next = span() + 1;
        later(span::kNextMs, [this, next] { showSequence(next); });
    }
    emit changed();
    return true;
}

void NumberWordSpanController::undo() {
    if (!inPhase(QLatin1String("input")) || entries_.isEmpty()) return;
    entries_.removeLast();
    emit changed();
}

void NumberWordSpanController::finish() {
    RoundEnd end;
    // longest_ is either 0 or at least firstSpan, since the first sequence has firstSpan items and
    // later ones are longer; one full recall is therefore a win.
    const bool reached = longest_ >= level_->firstSpan;
    end.outcome = reached ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = reached ? QStringLiteral("Impressive span!") : QStringLiteral("Warming up!");
    end.subtitle = longest_ == 0 ? QStringLiteral("That first sequence slipped away — try again!")
                                 : QStringLiteral("You recalled %1 %2 %3").arg(longest_).arg(words_ ? QStringLiteral("words") : QStringLiteral("digits"), order());
    end.score = longest_;
    end.stars = span::stars(longest_, level_->firstSpan);
    recordScore(end, variant(), QStringLiteral("Failed to record span result"));
    end.stats << RoundEnd::stat(QStringLiteral("sparkles"), QStringLiteral("Longest span"), longest_);
    // Takes the larger value, so the Best line cannot show less than this round's score.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), std::llround(std::max(end.best, end.score)));
    shown_.clear();
    // end is moved from here, so anything read from it must come earlier.
    finishTimed(std::move(end));
    emit changed();
}

void NumberWordSpanController::toMenu() {
    timedMenu();
    // The sequence, entries and choices keep their last values until the next showSequence()
    // replaces them.
    shown_.clear();
    emit changed();
}

}  // namespace quorvy
