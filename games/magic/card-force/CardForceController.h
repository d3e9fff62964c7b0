#pragma once
// The Card Force screen: the deck choice with the editor of the user's own 21 items, then the
// 21-item three-pile trick without a confirmation round.

#include "framework/trick/ThreePileController.h"

#include <QStringList>

namespace quorvy {

class CardForceController : public ThreePileController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString deck READ deck WRITE setDeck NOTIFY changed)
    Q_PROPERTY(QVariantList deckOptions READ deckOptions CONSTANT)
    Q_PROPERTY(QStringList customTexts READ customTexts NOTIFY customChanged)
    Q_PROPERTY(QString customProblem READ customProblem NOTIFY customChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY customChanged)

public:
    explicit CardForceController(QObject* parent = nullptr);
    QString deck() const { return deck_; }
    void setDeck(const QString& id);
    QVariantList deckOptions() const;
    QStringList customTexts() const { return custom_; }
    /// The custom deck's problem line, or "" (also "" while a built-in deck is chosen).
    QString customProblem() const;
    bool canStart() const;

    /// Field `index` (0–20) of the custom deck, cut to 12 characters.
    Q_INVOKABLE void setCustomText(int index, const QString& text);
    /// "Reset": the 21 default items.
    Q_INVOKABLE void resetCustom();
    /// "Fan the deck" and "Perform again" (the custom texts as they stand).
    Q_INVOKABLE void start();

signals:
    void customChanged();

private:
    std::vector<std::string> customStd() const;

    QString deck_ = QStringLiteral("cards");
    QStringList custom_;
};

}  // namespace quorvy
