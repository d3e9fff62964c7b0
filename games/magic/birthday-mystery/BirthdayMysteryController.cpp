/*
 * Runs a performance as a chain of phases. start() deals the cards and enters think, ready() opens
 * the cards, and answer() adds the values of the cards answered yes until the last card decides
 * between reveal and confused. ready() and answer() ignore calls made in another phase, while
 * start() and toMenu() work from any phase.
 */
#include "games/magic/birthday-mystery/BirthdayMysteryController.h"

namespace quorvy {

using namespace birthday;

BirthdayMysteryController::BirthdayMysteryController(QObject* parent) : TrickShowController(parent) {
    // revealed() depends on the phase as well as on the fields here, so a phase change has to
    // refresh the properties too.
    connect(this, &GameController::phaseChanged, this, &BirthdayMysteryController::changed);
}

void BirthdayMysteryController::setMode(const QString& id) {
    const Mode next = modeFromId(id.toStdString());
    // The dealt cards and the total only make sense in the mode they were dealt for, so the mode
    // is fixed outside the menu.
    if (next == mode_ || !inPhase(QLatin1String("menu"))) return;
    mode_ = next;
    emit changed();
}

QStringList BirthdayMysteryController::cardNumbers() const {
    QStringList out;
    // Before the first start() there are no cards, so even index 0 is out of range and the list
    // stays empty.
    if (cardIndex_ < 0 || cardIndex_ >= cardCount()) return out;
    for (int n : cards_[static_cast<std::size_t>(cardIndex_)].numbers) out << QString::fromStdString(numberText(mode_, n));
    return out;
}

QString BirthdayMysteryController::prompt() const {
    return QStringLiteral("Magic card %1 — do you see your %2 here?")
        .arg(cardIndex_ + 1)
        .arg(mode_ == Mode::Month ? QStringLiteral("month") : QStringLiteral("day"));
}

QVariantMap BirthdayMysteryController::revealed() const {
    if (!inPhase(QLatin1String("reveal"))) return {};
    const Reading r = reading(mode_, revealedValue_);
    return {{QStringLiteral("display"), QString::fromStdString(r.display)},
            {QStringLiteral("label"), QString::fromStdString(r.label)},
            {QStringLiteral("caption"), QString::fromStdString(r.caption)},
            {QStringLiteral("value"), revealedValue_}};
}

void BirthdayMysteryController::start() {
    resetRound();
    stopRevealShow();
    cards_ = dealCards(mode_, random());
    cardIndex_ = 0;
    total_ = 0;
    revealedValue_ = 0;
    if (session()) session()->markStart(mode());
    setPhase(QStringLiteral("think"));
    playSfx(QStringLiteral("pop"));
    emit changed();
}

void BirthdayMysteryController::ready() {
    if (!inPhase(QLatin1String("think"))) return;
    setPhase(QStringLiteral("cards"));
    playSfx(QStringLiteral("flip"));
    emit changed();
}

void BirthdayMysteryController::answer(bool yes) {
    if (!inPhase(QLatin1String("cards")) || cardIndex_ >= cardCount()) return;
    if (yes) total_ += cards_[static_cast<std::size_t>(cardIndex_)].value;
    // The index stops on the last card, so cardNumbers() and prompt() still have a card to show
    // after the final answer.
    if (cardIndex_ + 1 < cardCount()) {
        ++cardIndex_;
        playSfx(QStringLiteral("flip"));
        emit changed();
        return;
    }
    // In month mode, yes to cards 1 and 4 gives 5, May; yes to all four gives 15, which is no
    // month.
    if (isReadable(mode_, total_)) {
        // Set before the phase changes, because views that read revealed() again on that change
        // need the new value.
        revealedValue_ = total_;
        playSfx(QStringLiteral("success"));
        setPhase(QStringLiteral("reveal"));
        if (session()) session()->recordScore(mode(), 10, QStringLiteral("Failed to record birthday mystery result"));
        startRevealShow();
    } else {
        playSfx(QStringLiteral("wrong"));
        setPhase(QStringLiteral("confused"));
    }
    emit changed();
}

void BirthdayMysteryController::toMenu() {
    stopRevealShow();
    enterMenu();
    emit changed();
}

}  // namespace quorvy
