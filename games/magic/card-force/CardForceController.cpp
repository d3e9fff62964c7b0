/*
 * Decides which items the base class's three-pile trick is performed with: a built-in deck or the
 * texts the user has edited. customProblem() is the single gate, as canStart() derives from it and
 * start() does nothing while it reports a problem.
 */
#include "games/magic/card-force/CardForceController.h"

#include "games/magic/card-force/card_force_decks.h"

namespace quorvy {

CardForceController::CardForceController(QObject* parent) : ThreePileController(parent) {
    setWithConfirmRound(false);
    // Fills the list before any editing, since setCustomText() accepts only indexes that already
    // exist.
    resetCustom();
    // customProblem() and canStart() depend on the chosen deck as well as on the texts, so
    // changing the deck must announce them too.
    connect(this, &ThreePileController::changed, this, &CardForceController::customChanged);
}

void CardForceController::setDeck(const QString& id) {
    const QString next = QString::fromStdString(cardforce::deckId(id.toStdString()));
    if (next == deck_) return;
    deck_ = next;
    emit changed();
}

QVariantList CardForceController::deckOptions() const { return optionList(cardforce::decks()); }

std::vector<std::string> CardForceController::customStd() const {
    std::vector<std::string> out;
    for (const QString& t : custom_) out.push_back(t.toStdString());
    return out;
}

QString CardForceController::customProblem() const {
    if (deck_ != QLatin1String("custom")) return {};
    return QString::fromStdString(cardforce::customProblem(customStd()));
}

bool CardForceController::canStart() const { return customProblem().isEmpty(); }

void CardForceController::setCustomText(int index, const QString& text) {
    if (index < 0 || index >= custom_.size()) return;
    // Cut before the comparison, so typing past the limit leaves the text as it was and emits
    // nothing.
    const QString next = text.left(cardforce::kCustomMaxLength);
    if (custom_[index] == next) return;
    custom_[index] = next;
    emit customChanged();
}

void CardForceController::resetCustom() {
    QStringList next;
    for (const auto& t : cardforce::customDefaults()) next << QString::fromStdString(t);
    if (next == custom_) return;
    custom_ = next;
    emit customChanged();
}

void CardForceController::start() {
    if (!canStart()) return;
    if (deck_ == QLatin1String("custom")) begin(deck_, cardforce::customItems(customStd()));
    else begin(deck_, cardforce::deckItems(deck_.toStdString()));
}

}  // namespace quorvy
