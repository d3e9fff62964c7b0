/*
 * Exposes the cards of a round held elsewhere as rows for QML, the row number doubling as the card
 * id. Values are read live from that Game and not cached, so a view learns of a change only when
 * it is announced. Use resetWith() when the whole deal is replaced and refresh() after single
 * cards turn or match.
 */
#include "games/memory/memory-match/MemoryMatchCards.h"

#include <algorithm>

namespace quorvy {

using namespace memorymatch;

namespace {

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Matched cards count as face up even when absent from game.faceUp. The id must already be in
// range.
bool isFaceUp(const Game& game, int id) {
    return game.cards[id].matched || std::find(game.faceUp.begin(), game.faceUp.end(), id) != game.faceUp.end();
}

bool isNumeric(const std::string& display) {
    // all_of() is true for an empty range, so empty text is ruled out first. "12" is numeric; "-3"
    // and "1.5" are not.
    return !display.empty() && std::all_of(display.begin(), display.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

MemoryMatchCards::MemoryMatchCards(const Game& game, QObject* parent) : QAbstractListModel(parent), game_(game) {}

int MemoryMatchCards::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(game_.cards.size());
}

QString MemoryMatchCards::matchColor(int player) {
    static const char* const colors[] = {"#8b5cf6", "#f59e0b", "#10b981", "#ec4899"};
    // Negative values are caught first because -1 % 4 is -1 in C++. Higher seats wrap: player 5
    // gets colour 1.
    return player < 0 ? QStringLiteral("#10b981") : QString::fromLatin1(colors[player % 4]);
}

QString MemoryMatchCards::accessibleName(const Game& game, int id) {
    // A face-down card reads the same as a bad id, so the symbol is not spoken early.
    if (id < 0 || id >= static_cast<int>(game.cards.size()) || !isFaceUp(game, id)) return QStringLiteral("Hidden card");
    const Symbol& s = game.cards[id].symbol;
    return QStringLiteral("Card showing ") + qs(s.shape.empty() ? s.display : s.shape);
}

QVariant MemoryMatchCards::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int id = index.row();
    const Card& card = game_.cards[id];
    switch (role) {
    case CardIdRole: return id;
    // Symbol roles are filled in even for face-down cards; delegates decide what to show from
    // FaceUpRole.
    case SymbolKeyRole: return qs(card.symbol.key);
    case FaceTextRole: return qs(card.symbol.display);
    case ShapeRole: return qs(card.symbol.shape);
    case ShapeColorRole: return qs(card.symbol.color);
    case NumericRole: return isNumeric(card.symbol.display);
    case FaceUpRole: return isFaceUp(game_, id);
    case MatchedRole: return card.matched;
    case MatchedByRole: return card.matchedBy;
    case MatchColorRole: return matchColor(card.matchedBy);
    case AccessibleNameRole: return accessibleName(game_, id);
    default: return {};
    }
}

QHash<int, QByteArray> MemoryMatchCards::roleNames() const {
    return {{CardIdRole, "cardId"},       {SymbolKeyRole, "symbolKey"},   {FaceTextRole, "faceText"},
            {ShapeRole, "shape"},         {ShapeColorRole, "shapeColor"}, {NumericRole, "numeric"},
            {FaceUpRole, "faceUp"},       {MatchedRole, "matched"},       {MatchedByRole, "matchedBy"},
            {MatchColorRole, "matchColor"}, {AccessibleNameRole, "accessibleName"}};
}

void MemoryMatchCards::resetWith(const std::function<void()>& change) {
    beginResetModel();
    // Must run between begin and end, as the row count may change with the deal.
    change();
    endResetModel();
}

void MemoryMatchCards::refresh(const std::vector<int>& ids) {
    for (int id : ids) {
        if (id < 0 || id >= rowCount()) continue;
        const QModelIndex i = index(id);
        emit dataChanged(i, i);
    }
}

}  // namespace quorvy
