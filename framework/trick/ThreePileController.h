#pragma once
// The three-pile trick on a screen: menu → think → pick (→ confirm) → reveal. The trick's own
// controller supplies the items and the variant; this one runs the performance, plays its
// sounds and records it when the item is revealed.

#include "framework/trick/TrickShowController.h"

namespace quorvy {

class ThreePileController : public TrickShowController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool withConfirmRound READ withConfirmRound WRITE setWithConfirmRound NOTIFY changed)
    Q_PROPERTY(QVariantList items READ items NOTIFY changed)
    Q_PROPERTY(QVariantList piles READ piles NOTIFY changed)
    Q_PROPERTY(int round READ round NOTIFY changed)
    Q_PROPERTY(int totalRounds READ totalRounds NOTIFY changed)
    Q_PROPERTY(QVariantMap revealedItem READ revealedItem NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)

public:
    explicit ThreePileController(QObject* parent = nullptr);

    bool withConfirmRound() const { return performance_.withConfirmRound(); }
    /// Only between performances (in the menu).
    void setWithConfirmRound(bool on);
    QVariantList items() const { return itemList(performance_.items()); }
    QVariantList piles() const;
    int round() const { return performance_.round(); }
    int totalRounds() const { return performance_.totalRounds(); }
    /// {id, label, display}, or empty before the reveal.
    QVariantMap revealedItem() const;
    QString variant() const { return variant_; }
    const trick::Performance& performance() const { return performance_; }

    /// Starts a performance of `items` ({id, label, display} maps) under `variant`.
    Q_INVOKABLE void begin(const QString& variant, const QVariantList& items);
    void begin(const QString& variant, trick::Items items);
    /// The spectator has chosen an item: deal the first piles.
    Q_INVOKABLE void beginPicks();
    /// The spectator points at pile 0, 1 or 2.
    Q_INVOKABLE void choosePile(int pile);
    Q_INVOKABLE void backToMenu();

signals:
    void changed();

private:
    void syncPhase();

    trick::Performance performance_;
    QString variant_;
};

}  // namespace quorvy
