#pragma once
// The Birthday Mystery screen: menu → think → cards → reveal (or confused, when the answers
// point to no birthday). Owns the cards of the performance and the running total.

#include "framework/trick/TrickShowController.h"
#include "games/magic/birthday-mystery/birthday_mystery_rules.h"

namespace quorvy {

class BirthdayMysteryController : public TrickShowController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList thinkItems READ thinkItems NOTIFY changed)
    Q_PROPERTY(int cardIndex READ cardIndex NOTIFY changed)
    Q_PROPERTY(int cardCount READ cardCount NOTIFY changed)
    Q_PROPERTY(QStringList cardNumbers READ cardNumbers NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    Q_PROPERTY(QVariantMap revealed READ revealed NOTIFY changed)

public:
    explicit BirthdayMysteryController(QObject* parent = nullptr);
    QString mode() const { return QString::fromLatin1(birthday::modeId(mode_)); }
    void setMode(const QString& id);
    QVariantList modeOptions() const { return optionList(birthday::modes()); }
    QVariantList thinkItems() const { return itemList(birthday::thinkItems(mode_)); }
    int cardIndex() const { return cardIndex_; }
    int cardCount() const { return static_cast<int>(cards_.size()); }
    /// The current card's numbers as shown (short month names or numbers).
    QStringList cardNumbers() const;
    QString prompt() const;
    /// {display, label, caption, value} once revealed, else empty.
    QVariantMap revealed() const;
    int total() const { return total_; }
    const std::vector<birthday::Card>& cards() const { return cards_; }

    /// "Start the mystery", "Try again" and "Perform again": new cards in the chosen mode.
    Q_INVOKABLE void start();
    /// "I'm thinking of it".
    Q_INVOKABLE void ready();
    /// "Yes, it's here!" / "No, not here".
    Q_INVOKABLE void answer(bool yes);
    Q_INVOKABLE void toMenu();

signals:
    void changed();

private:
    birthday::Mode mode_ = birthday::Mode::Month;
    std::vector<birthday::Card> cards_;
    int cardIndex_ = 0;
    int total_ = 0;
    int revealedValue_ = 0;
};

}  // namespace quorvy
