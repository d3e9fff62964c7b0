#pragma once
// The cards of a Memory Match round as a list model, so the board's card items live on
// through a round and only the cards that change are redrawn (their flips animate).

#include "games/memory/memory-match/memory_match_rules.h"

#include <QAbstractListModel>
#include <functional>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class MemoryMatchCards : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by MemoryMatchController")

public:
    enum Role {
        CardIdRole = Qt::UserRole + 1,
        SymbolKeyRole,
        FaceTextRole,
        ShapeRole,
        ShapeColorRole,
        NumericRole,
        FaceUpRole,
        MatchedRole,
        MatchedByRole,
        MatchColorRole,
        AccessibleNameRole,
    };

    explicit MemoryMatchCards(const memorymatch::Game& game, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Runs `change` (a new deal) as a reset of the whole list.
    void resetWith(const std::function<void()>& change);
    /// These cards changed (turned, matched or turned back).
    void refresh(const std::vector<int>& ids);

    /// The colour of a card matched by a player (-1: solo).
    static QString matchColor(int player);
    /// What a screen reader says for a card.
    static QString accessibleName(const memorymatch::Game& game, int id);

private:
    const memorymatch::Game& game_;
};

}  // namespace quorvy
