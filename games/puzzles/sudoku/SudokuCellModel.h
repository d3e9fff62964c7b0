#pragma once
// The Sudoku grid as a list model: one row per cell with what the view draws. Updating keeps
// the rows (and so the cell items) and only reports the cells that changed.

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace quorvy {

/// What the view needs to draw one Sudoku cell.
struct SudokuCellView {
    int digit = 0;
    bool fixed = false;
    bool selected = false;
    bool related = false;  ///< in the selected cell's row or column
    bool sameDigit = false;
    bool conflict = false;
    QString name;  ///< accessible name

    bool operator==(const SudokuCellView&) const = default;
};

class SudokuCellModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by SudokuController")
public:
    enum Role { DigitRole = Qt::UserRole + 1, FixedRole, SelectedRole, RelatedRole, SameDigitRole, ConflictRole, NameRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Replaces the cells: a reset when the count changes, else a change report per cell.
    void update(std::vector<SudokuCellView> cells);
    const std::vector<SudokuCellView>& cells() const { return cells_; }

private:
    std::vector<SudokuCellView> cells_;
};

}  // namespace quorvy
