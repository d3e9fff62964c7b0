#pragma once
// The Rush Hour screen: menu (pack, level picker) → playing → levelClear, or over after the
// last jam of the pack. Owns the lot in play and the selected vehicle; the base owns the
// packs, the completed levels and the panels. The view draws this state and forwards taps,
// the slide buttons and the keys.

#include "games/puzzles/rush-hour/rush_hour_rules.h"
#include "games/puzzles/sokoban/LevelGameController.h"

namespace quorvy {

class RushHourController : public LevelGameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList vehicles READ vehicles NOTIFY lotChanged)
    Q_PROPERTY(int selected READ selected NOTIFY lotChanged)
    Q_PROPERTY(bool selectedHorizontal READ selectedHorizontal NOTIFY lotChanged)
    Q_PROPERTY(int moves READ moves NOTIFY lotChanged)

public:
    explicit RushHourController(QObject* parent = nullptr);

    /// Per vehicle: index, row, col, len, horizontal, colour, name and whether it is selected.
    QVariantList vehicles() const;
    int selected() const { return game_.selected; }
    bool selectedHorizontal() const;
    int moves() const { return game_.moves; }

    /// Selects vehicle `index` (a tap on it).
    Q_INVOKABLE void select(int index);
    /// Keyboard: selects the next (+1) or previous (−1) vehicle in list order.
    Q_INVOKABLE void selectNext(int step);
    /// Slides the selected vehicle one cell: +1 right or down, −1 left or up.
    Q_INVOKABLE void slide(int delta);
    /// Arrow keys: "left"/"right" slide a horizontal vehicle, "up"/"down" a vertical one;
    /// the other axis does nothing.
    Q_INVOKABLE void arrow(const QString& direction);

    /// For tests: the game in play.
    const rushhour::Game& game() const { return game_; }

signals:
    void lotChanged();

protected:
    int packCount() const override { return static_cast<int>(rushhour::packs().size()); }
    QString packIdAt(int pack) const override;
    QString packLabelAt(int pack) const override;
    QString packDescriptionAt(int pack) const override;
    int levelCountOf(int pack) const override;
    QString levelNameAt(int pack, int level) const override;
    int parAt(int pack, int level) const override;
    bool resetBoard(int pack, int level) override;
    QString gameLabel() const override { return QStringLiteral("Rush Hour"); }

private:
    const rushhour::Level* levelAt(int pack, int level) const;

    rushhour::Game game_;
};

}  // namespace quorvy
