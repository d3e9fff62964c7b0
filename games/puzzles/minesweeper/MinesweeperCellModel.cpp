/*
 * Serves the minefield to the view as a flat list whose roles map to the fields of a cell. The
 * controller hands in a complete new set of cells through update, which compares it with the
 * stored one and signals the rows that differ.
 */
#include "games/puzzles/minesweeper/MinesweeperCellModel.h"

namespace quorvy {

int MinesweeperCellModel::rowCount(const QModelIndex& parent) const {
    // A list has no children, so a valid parent gets 0 rows.
    return parent.isValid() ? 0 : static_cast<int>(cells_.size());
}

QVariant MinesweeperCellModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const MinesweeperCellView& c = cells_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case StatusRole: return c.status;
    case MineRole: return c.mine;
    case AdjacentRole: return c.adjacent;
    case ExplodedRole: return c.exploded;
    case ChordableRole: return c.chordable;
    case FocusedRole: return c.focused;
    case NameRole: return c.name;
    default: return {};
    }
}

QHash<int, QByteArray> MinesweeperCellModel::roleNames() const {
    return {{StatusRole, "status"},       {MineRole, "mine"},       {AdjacentRole, "adjacent"}, {ExplodedRole, "exploded"},
            {ChordableRole, "chordable"}, {FocusedRole, "focused"}, {NameRole, "cellName"}};
}

void MinesweeperCellModel::update(std::vector<MinesweeperCellView> cells) {
    if (cells.size() != cells_.size()) {
        // The count differs when another field size is loaded. The swap must sit between the begin
        // and end calls, so that views drop their old indexes.
        beginResetModel();
        cells_ = std::move(cells);
        endResetModel();
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Equality covers all fields, so an unchanged cell costs no redraw.
        if (cells[i] == cells_[i]) continue;
        cells_[i] = std::move(cells[i]);
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at);
    }
}

}  // namespace quorvy
