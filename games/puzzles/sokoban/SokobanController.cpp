/*
 * Connects the Sokoban rules to the shared level flow: it answers the base's questions about
 * packs, builds the board of a level and turns directions into game moves. The cells are built
 * once per load, while boxes, player and move count are read from the game on demand, so
 * positionChanged follows each accepted move or undo. A solved board passes its move count to
 * completeLevel, which ends the level.
 */
#include "games/puzzles/sokoban/SokobanController.h"

namespace quorvy {

SokobanController::SokobanController(QObject* parent) : LevelGameController(parent) {
    // A phase change also makes the view read boxes, player, moves and canUndo again.
    connect(this, &GameController::phaseChanged, this, &SokobanController::positionChanged);
}

const sokoban::Level* SokobanController::levelAt(int pack, int level) const {
    // Both ranges are checked before the casts, which would turn -1 into a huge index. Callers get
    // null and answer with an empty name, par 0 or a failed load.
    if (pack < 0 || pack >= packCount()) return nullptr;
    const auto& levels = sokoban::packs()[static_cast<std::size_t>(pack)].levels;
    if (level < 0 || level >= static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<std::size_t>(level)];
}

// The pack lookups from here to levelCountOf index directly, so `pack` must lie between 0 and
// packCount() - 1.
QString SokobanController::packIdAt(int pack) const { return text(sokoban::packs()[static_cast<std::size_t>(pack)].id); }
QString SokobanController::packLabelAt(int pack) const { return text(sokoban::packs()[static_cast<std::size_t>(pack)].label); }
QString SokobanController::packDescriptionAt(int pack) const {
    return QString::fromStdString(sokoban::description(sokoban::packs()[static_cast<std::size_t>(pack)]));
}
int SokobanController::levelCountOf(int pack) const {
    return static_cast<int>(sokoban::packs()[static_cast<std::size_t>(pack)].levels.size());
}
QString SokobanController::levelNameAt(int pack, int level) const {
    const auto* l = levelAt(pack, level);
    return l ? text(l->name) : QString();
}
int SokobanController::parAt(int pack, int level) const {
    const auto* l = levelAt(pack, level);
    return l ? l->par : 0;
}

bool SokobanController::resetBoard(int pack, int level) {
    const auto* l = levelAt(pack, level);
    if (!l) return false;
    const sokoban::Parsed parsed = sokoban::parse(l->rows);
    // Returns before game_ and cells_ are touched, so a level that does not parse leaves the
    // previous board whole.
    if (!parsed.error.empty()) return false;
    game_ = sokoban::startGame(parsed);
    const std::vector<bool> inside = sokoban::insideCells(game_.warehouse, game_.position.player);
    cells_.clear();
    for (int cell = 0; cell < game_.warehouse.cellCount(); ++cell) {
        const auto at = static_cast<std::size_t>(cell);
        // Walls are tested first, so a wall cell is "wall" whatever `inside` says of it; "none" is
        // left for open cells outside the warehouse.
        const QString kind = game_.warehouse.walls[at] ? QStringLiteral("wall") : inside[at] ? QStringLiteral("floor") : QStringLiteral("none");
        cells_ << QVariantMap{{QStringLiteral("kind"), kind}, {QStringLiteral("goal"), bool(game_.warehouse.goals[at])}};
    }
    emit boardChanged();
    emit positionChanged();
    return true;
}

QVariantList SokobanController::boxes() const {
    QVariantList out;
    for (int cell : game_.position.boxes)
        out << QVariantMap{{QStringLiteral("cell"), cell},
                           {QStringLiteral("onGoal"), bool(game_.warehouse.goals[static_cast<std::size_t>(cell)])}};
    return out;
}

void SokobanController::move(const QString& direction) {
    const auto d = sokoban::parseDirection(direction.toStdString());
    if (!inPhase(QLatin1String("playing")) || !d) return;
    switch (game_.apply(*d)) {
        // A blocked move returns at once: the position is unchanged, so there is no signal and no
        // check for a solved board.
        case sokoban::MoveResult::Blocked: playSfx(QStringLiteral("tick")); return;
        case sokoban::MoveResult::Step: playSfx(QStringLiteral("click")); break;
        case sokoban::MoveResult::Push: playSfx(QStringLiteral("slide")); break;
    }
    afterMove();
}

void SokobanController::undo() {
    // The phase is tested first, so outside play the short circuit keeps game_.undo() from
    // changing the final board.
    if (!inPhase(QLatin1String("playing")) || !game_.undo()) return;
    playSfx(QStringLiteral("slide"));
    emit positionChanged();
}

void SokobanController::afterMove() {
    emit positionChanged();
    if (!game_.solved()) return;
    const int moves = game_.moves;
    completeLevel(moves, sokoban::score(par(), moves), sokoban::stars(par(), moves),
                  QStringLiteral("%1 cleared!").arg(levelName()),
                  QStringLiteral("You finished every %1 level!").arg(packId()));
}

}  // namespace quorvy
