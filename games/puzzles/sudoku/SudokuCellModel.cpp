/*
 * Answers a view's queries from the cells that update() last stored, with roleNames() giving the
 * names under which QML delegates read the same roles.
 */
#include "games/puzzles/sudoku/SudokuCellModel.h"

namespace quorvy {

int SudokuCellModel::rowCount(const QModelIndex& parent) const {
    // A flat list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(cells_.size());
}

QVariant SudokuCellModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const SudokuCellView& c = cells_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case DigitRole: return c.digit;
    case FixedRole: return c.fixed;
    case SelectedRole: return c.selected;
    case RelatedRole: return c.related;
    case SameDigitRole: return c.sameDigit;
    case ConflictRole: return c.conflict;
    case NameRole: return c.name;
    default: return {};
    }
}

QHash<int, QByteArray> SudokuCellModel::roleNames() const {
    return {{DigitRole, "digit"},         {FixedRole, "fixed"},       {SelectedRole, "selected"},
            {RelatedRole, "related"},     {SameDigitRole, "sameDigit"}, {ConflictRole, "conflict"},
            {NameRole, "cellName"}};
}

void SudokuCellModel::update(std::vector<SudokuCellView> cells) {
    // A new count changes the rows themselves, which dataChanged cannot express, so the views are
    // told to start over.
    if (cells.size() != cells_.size()) {
        beginResetModel();
        cells_ = std::move(cells);
        endResetModel();
        return;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == cells_[i]) continue;
        // Stored before the signal, because views may read data() again while it is being emitted.
        cells_[i] = std::move(cells[i]);
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at);
    }
}

}  // namespace quorvy
