/*
 * Turns keys and swipes into moves of a 2048 run and keeps the rows the view draws in step with
 * it. Both inputs end in apply(), which lets g2048::play() change run_ and then translates the
 * reported cell movements into tile items that keep their ids while they slide. idAt_ maps each
 * cell to the id of its tile, so it is replaced together with items_. The model compares those
 * items with its rows and signals the differences. A round begins in start() and is scored in
 * finish(), which is reached from a blocked board or from the countdown.
 */
#include "games/puzzles/game-2048/Game2048Controller.h"

#include "framework/session/session_rules.h"

#include <algorithm>

namespace quorvy {

int Game2048TileModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(tiles_.size());
}

QVariant Game2048TileModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const Game2048Tile& t = tiles_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case IdRole: return t.id;
        case ValueRole: return t.value;
        case CellRole: return t.cell;
        case AliveRole: return t.alive;
        case FreshRole: return t.fresh;
        case PopsRole: return t.pops;
        case BackgroundRole: return GameController::text(g2048::tileStyle(t.value).background);
        case InkRole: return GameController::text(g2048::tileStyle(t.value).ink);
        case ScaleRole: return g2048::tileStyle(t.value).scale;
        default: return {};
    }
}

QHash<int, QByteArray> Game2048TileModel::roleNames() const {
    return {{IdRole, "tileId"}, {ValueRole, "value"}, {CellRole, "cell"}, {AliveRole, "alive"}, {FreshRole, "fresh"},
            {PopsRole, "pops"}, {BackgroundRole, "background"}, {InkRole, "ink"}, {ScaleRole, "numberScale"}};
}

void Game2048TileModel::update(const std::vector<Game2048Tile>& tiles) {
    // Rows whose id is gone leave (from the back, so the indices stay valid).
    for (int row = rowCount() - 1; row >= 0; --row) {
        const int id = tiles_[static_cast<std::size_t>(row)].id;
        if (std::none_of(tiles.begin(), tiles.end(), [id](const Game2048Tile& t) { return t.id == id; })) {
            beginRemoveRows({}, row, row);
            tiles_.erase(tiles_.begin() + row);
            endRemoveRows();
        }
    }
    // Kept rows stay where they are even when `tiles` lists them in another order; a tile's place
    // on the board comes from its cell role, not from its row.
    for (const Game2048Tile& t : tiles) {
        auto it = std::find_if(tiles_.begin(), tiles_.end(), [&t](const Game2048Tile& x) { return x.id == t.id; });
        if (it == tiles_.end()) {
            const int row = rowCount();
            beginInsertRows({}, row, row);
            tiles_.push_back(t);
            endInsertRows();
        } else if (!(*it == t)) {
            *it = t;
            const QModelIndex i = index(static_cast<int>(it - tiles_.begin()));
            emit dataChanged(i, i);
        }
    }
}

Game2048Controller::Game2048Controller(QObject* parent) : GameController(parent) {
    connect(this, &GameController::phaseChanged, this, &Game2048Controller::changed);
    // 0 is a valid array value but not an empty marker here: -1 means no tile, and ids count up
    // from 1.
    idAt_.fill(-1);
}

void Game2048Controller::setMode(const QString& id) {
    const bool next = id == QLatin1String("timed");
    // `next` is false for an unknown id too, so without the second test a misspelt id would switch
    // a timed game to classic.
    if (next == timed_ || (id != QLatin1String("timed") && id != QLatin1String("classic"))) return;
    if (inPhase(QLatin1String("playing"))) return;  // a run in play keeps its mode
    timed_ = next;
    emit changed();
    emit bestTextChanged();
}

QString Game2048Controller::remainingText() const { return QString::fromStdString(clockText(remaining_)); }

QVariantList Game2048Controller::gridList() const {
    QVariantList out;
    for (int v : run_.grid) out << v;
    return out;
}

QString Game2048Controller::bestText() const {
    const auto best = bestFor(mode());
    if (!best) return {};
    return QStringLiteral("Best %1 score: %2").arg(mode()).arg(qRound64(*best));
}

void Game2048Controller::start() {
    resetRound();
    run_ = g2048::newRun(random());
    remaining_ = g2048::kTimedSeconds;
    items_.clear();
    // nextId_ is not reset between runs, so no id of the old run can match a new tile.
    tiles_.update(items_);  // a new run's tiles appear where they are, nothing slides in
    rebuildTiles();
    if (session()) session()->markStart(mode());
    playSfx(QStringLiteral("pop"));
    setPhase(QStringLiteral("playing"));
    // Comes after setPhase() because tick() ignores calls outside the playing phase. With the
    // window inactive nothing starts here, and setWindowActive(true) starts the clock later.
    if (timed_) startCountdown();
    emit changed();
}

void Game2048Controller::setGrid(const g2048::Grid& grid) {
    run_.grid = grid;
    // Taken from the new grid alone, so a grid that already holds 2048 does not count as reaching
    // it again on the next move. The score is left as it was.
    run_.reached = g2048::highestTile(grid) >= g2048::kGoal;
    rebuildTiles();
    emit changed();
}

// Gives each tile a new id and marks it fresh, so update() drops all former rows and inserts new
// ones instead of sliding anything.
void Game2048Controller::rebuildTiles() {
    items_.clear();
    idAt_.fill(-1);
    for (int cell = 0; cell < g2048::kCells; ++cell) {
        const int v = run_.grid[static_cast<std::size_t>(cell)];
        if (v == 0) continue;
        items_.push_back({nextId_, v, cell, true, true, 0});
        idAt_[static_cast<std::size_t>(cell)] = nextId_++;
    }
    tiles_.update(items_);
}

void Game2048Controller::startCountdown() {
    // Drops the running countdown first, so that a restart does not leave two of them taking
    // seconds off the same clock.
    dropStep(countdown_);
    if (windowActive_) countdown_ = every(tickMs_, [this] { tick(); });
}

void Game2048Controller::tick() {
    if (!inPhase(QLatin1String("playing")) || !timed_) return;
    remaining_ = std::max(0, remaining_ - 1);
    emit changed();
    if (remaining_ == 0) finish(g2048::EndCause::TimeUp);
}

void Game2048Controller::setWindowActive(bool active) {
    if (active == windowActive_) return;
    // Stored even when no timed run is on, because startCountdown() reads it when the next one
    // begins.
    windowActive_ = active;
    if (!inPhase(QLatin1String("playing")) || !timed_) return;
    if (active) startCountdown();
    else dropStep(countdown_);  // the part of the second already gone is kept off the clock
}

void Game2048Controller::slide(const QString& direction) {
    if (const auto d = g2048::parseDirection(direction.toLower().toStdString())) apply(*d);
}

void Game2048Controller::swipe(double dx, double dy) {
    if (const auto d = g2048::swipeDirection(dx, dy)) apply(*d);
}

void Game2048Controller::apply(g2048::Direction direction) {
    if (!inPhase(QLatin1String("playing"))) return;
    const g2048::Turn turn = g2048::play(run_, direction, random());
    if (!turn.move.changed) {
        playSfx(QStringLiteral("tick"));
        // Reached when the board was already blocked before the key, for example after setGrid();
        // a move that blocks the board itself ends the run at the bottom of this method.
        if (turn.stuck) finish(g2048::EndCause::NoMoves);
        return;
    }
    // Tiles follow the move: each survivor slides to its new cell, an absorbed one slides
    // there too and fades, and the spawn appears.
    std::vector<Game2048Tile> next;
    // A separate map, since idAt_ must keep the old positions until the loop is done. Sliding 2 4
    // 8 0 to the right moves cell 0 to 1 and cell 1 to 2; written in place, cell 2 would pick up
    // the id just stored in cell 1.
    std::array<int, g2048::kCells> idAt{};
    idAt.fill(-1);
    auto previous = [this](int id) {
        return std::find_if(items_.begin(), items_.end(), [id](const Game2048Tile& t) { return t.id == id; });
    };
    for (int cell = 0; cell < g2048::kCells; ++cell) {
        const auto k = static_cast<std::size_t>(cell);
        // No tile slid here. The spawn's cell is skipped as well, as the move was computed before
        // the spawn, and it is added after the loop.
        if (turn.move.from[k] < 0) continue;
        const int id = idAt_[static_cast<std::size_t>(turn.move.from[k])];
        auto old = previous(id);
        Game2048Tile t{id, turn.move.grid[k], cell, true, false, old != items_.end() ? old->pops : 0};
        if (turn.move.mergedFrom[k] >= 0) {
            ++t.pops;
            const int gone = idAt_[static_cast<std::size_t>(turn.move.mergedFrom[k])];
            auto goneTile = previous(gone);
            // The absorbed tile keeps its old value and gets the survivor's cell, but no entry in
            // idAt. The next move that changes the grid therefore leaves it out, and update()
            // removes its row. Sliding 2 2 2 2 left gives two live 4s, two fading 2s and the
            // spawn: five rows.
            next.push_back({gone, goneTile != items_.end() ? goneTile->value : t.value / 2, cell, false, false, 0});
        }
        next.push_back(t);
        idAt[k] = id;
    }
    if (turn.spawned >= 0) {
        // The value has to come from run_.grid, because turn.move.grid is the board before the
        // spawn.
        next.push_back({nextId_, run_.grid[static_cast<std::size_t>(turn.spawned)], turn.spawned, true, true, 0});
        idAt[static_cast<std::size_t>(turn.spawned)] = nextId_++;
    }
    items_ = std::move(next);
    idAt_ = idAt;
    tiles_.update(items_);

    playSfx(turn.move.merged ? QStringLiteral("match") : QStringLiteral("slide"));
    if (turn.reachedNow) playSfx(QStringLiteral("win"));
    emit changed();
    // Last, so the final tiles are already in the model when the round closes.
    if (turn.stuck) finish(g2048::EndCause::NoMoves);
}

void Game2048Controller::finish(g2048::EndCause cause) {
    dropStep(countdown_);
    RoundEnd end;
    const int score = run_.score;
    const int highest = g2048::highestTile(run_.grid);
    end.outcome = g2048::isWin(run_.reached, score) ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = text(g2048::endTitle(run_.reached, cause));
    end.subtitle = QStringLiteral("Highest tile: %1").arg(highest);
    end.score = score;
    end.stars = g2048::stars(run_.reached, score);
    recordScore(end, mode(), QStringLiteral("Failed to record 2048 result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), score),
                 RoundEnd::stat(QStringLiteral("sparkles"), QStringLiteral("Highest tile"), highest)};
    // hasBest and best are not set in this method, so they are read only after recordScore() has
    // had `end`. The larger value is shown: with a best of 1500 and a score of 2100 the line says
    // 2100.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    finishRound(std::move(end));
    emit changed();
}

void Game2048Controller::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
