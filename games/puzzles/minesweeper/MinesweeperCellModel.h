#pragma once
// The minefield as a list model: one row per cell with what the view draws. Updating keeps the
// rows (and so the up to 480 cell items) and only reports the cells that changed.

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace quorvy {

/// What the view needs to draw one minefield cell.
struct MinesweeperCellView {
    QString status;  ///< hidden, flagged, revealed or wrongFlag
    bool mine = false;  ///< only meaningful once the cell is revealed
    int adjacent = 0;
    bool exploded = false;
    bool chordable = false;  ///< a revealed number
    bool focused = false;    ///< the keyboard focus cell
    QString name;            ///< accessible name

    bool operator==(const MinesweeperCellView&) const = default;
};

class MinesweeperCellModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by MinesweeperController")
public:
    enum Role { StatusRole = Qt::UserRole + 1, MineRole, AdjacentRole, ExplodedRole, ChordableRole, FocusedRole, NameRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Replaces the cells: a reset when the count changes, else a change report per cell.
    void update(std::vector<MinesweeperCellView> cells);
    const std::vector<MinesweeperCellView>& cells() const { return cells_; }

private:
    std::vector<MinesweeperCellView> cells_;
};

}  // namespace quorvy
