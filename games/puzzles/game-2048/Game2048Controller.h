#pragma once
// The 2048 screen: menu → playing → over. Owns the run, the tile items the view animates
// and the timed mode's countdown; the base owns the session, the pending steps and the
// end-of-round record.

#include "framework/session/GameController.h"
#include "games/puzzles/game-2048/game_2048_rules.h"

#include <QAbstractListModel>
#include <QVariantList>
#include <vector>

namespace quorvy {

/// One tile the view draws: it keeps its row while it slides, so its item can animate.
struct Game2048Tile {
    int id = 0;
    int value = 0;
    int cell = 0;
    bool alive = true;   ///< false for a tile merged away in the last move (it fades out)
    bool fresh = false;  ///< spawned by the last move
    int pops = 0;        ///< grows each time the tile absorbs another
    bool operator==(const Game2048Tile&) const = default;
};

class Game2048TileModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by Game2048Controller")
public:
    enum Role { IdRole = Qt::UserRole + 1, ValueRole, CellRole, AliveRole, FreshRole, PopsRole, BackgroundRole, InkRole, ScaleRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    /// Brings the rows to `tiles` by id: removes rows that went, reports changed ones, appends new ones.
    void update(const std::vector<Game2048Tile>& tiles);
    const std::vector<Game2048Tile>& tiles() const { return tiles_; }
private:
    std::vector<Game2048Tile> tiles_;
};

class Game2048Controller : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(bool timed READ timed NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int remaining READ remaining NOTIFY changed)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
    Q_PROPERTY(bool timeLow READ timeLow NOTIFY changed)
    Q_PROPERTY(bool reached READ reached NOTIFY changed)
    Q_PROPERTY(int highestTile READ highestTile NOTIFY changed)
    Q_PROPERTY(QVariantList grid READ gridList NOTIFY changed)
    Q_PROPERTY(Game2048TileModel* tiles READ tiles CONSTANT)

public:
    explicit Game2048Controller(QObject* parent = nullptr);

    QString mode() const { return timed_ ? QStringLiteral("timed") : QStringLiteral("classic"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const { return optionList(g2048::modeOptions()); }
    bool timed() const { return timed_; }
    int score() const { return run_.score; }
    int remaining() const { return remaining_; }
    QString remainingText() const;
    bool timeLow() const { return remaining_ <= g2048::kWarnSeconds; }
    bool reached() const { return run_.reached; }
    int highestTile() const { return g2048::highestTile(run_.grid); }
    QVariantList gridList() const;
    Game2048TileModel* tiles() { return &tiles_; }
    QString bestText() const override;

    /// "Start sliding" / "Play again": two spawns on an empty grid.
    Q_INVOKABLE void start();
    /// Arrows and w/a/s/d: "up", "down", "left", "right" (or the letter).
    Q_INVOKABLE void slide(const QString& direction);
    /// A swipe on the board, in pixels (y downwards); short ones do nothing.
    Q_INVOKABLE void swipe(double dx, double dy);
    /// The window lost or got back the focus: the timed mode's clock waits meanwhile.
    Q_INVOKABLE void setWindowActive(bool active);
    /// Back to the menu; the countdown stops.
    Q_INVOKABLE void toMenu();

    /// For tests: the length of one countdown second, the run, and a fixed grid.
    void setTickMs(int ms) { tickMs_ = ms; }
    const g2048::Run& run() const { return run_; }
    void setGrid(const g2048::Grid& grid);
    bool countdownRunning() const { return isWaiting(countdown_); }

signals:
    void changed();

private:
    void apply(g2048::Direction direction);
    void tick();
    void startCountdown();
    void finish(g2048::EndCause cause);
    void rebuildTiles();

    bool timed_ = false;
    g2048::Run run_;
    int remaining_ = g2048::kTimedSeconds;
    int tickMs_ = 1000;
    bool windowActive_ = true;
    QPointer<QTimer> countdown_;
    Game2048TileModel tiles_;
    std::vector<Game2048Tile> items_;
    std::array<int, g2048::kCells> idAt_{};
    int nextId_ = 1;
};

}  // namespace quorvy
