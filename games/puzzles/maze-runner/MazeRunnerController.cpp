/*
 * Lets the player walk a generated maze to its last cell and scores the walk against the shortest
 * path. The start method builds the maze, the run and the wall bits together; swipes are turned
 * into directions and go through move, the one place where the run advances. A step that reaches
 * the goal goes on to finish, which stops the clock and records the result under the chosen size.
 * Walls and dimensions notify through mazeChanged, once per maze, and the position, trail and
 * moves through changed.
 */
#include "games/puzzles/maze-runner/MazeRunnerController.h"

#include <cmath>

namespace quorvy {

namespace {
// The shortest swipe that counts as a move.
constexpr double kSwipeMin = 24;
}  // namespace

MazeRunnerController::MazeRunnerController(QObject* parent) : GameController(parent) {
    connect(this, &GameController::phaseChanged, this, &MazeRunnerController::changed);
}

void MazeRunnerController::setSizeId(const QString& id) {
    // The size is chosen in the menu; a maze in play keeps its own.
    const auto* option = maze::findSize(id.toStdString());
    // Sizes are compared by address, as option_ points at an entry of the size table and not at a
    // copy.
    if (!option || option == option_ || inPhase(QLatin1String("playing"))) return;
    option_ = option;
    emit changed();
    emit bestTextChanged();
}

QVariantList MazeRunnerController::sizeOptions() const {
    QVariantList out;
    for (const auto& o : maze::sizeOptions())
        out << QVariantMap{{QStringLiteral("id"), text(o.id)},
                           {QStringLiteral("label"), text(o.label)},
                           {QStringLiteral("description"), text(o.description)},
                           {QStringLiteral("needsLargeScreen"), o.needsLargeScreen}};
    return out;
}

QVariantList MazeRunnerController::trail() const {
    QVariantList out;
    // Leaves out the current cell, where the mouse is drawn. After three steps into new cells,
    // four have been visited and three are listed.
    for (int cell = 0; cell < static_cast<int>(run_.trail.size()); ++cell)
        if (run_.trail[static_cast<std::size_t>(cell)] && cell != run_.position) out << cell;
    return out;
}

QString MazeRunnerController::bestText() const {
    const auto best = bestFor(sizeId());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(text(option_->label)).arg(qRound64(*best));
}

void MazeRunnerController::start() {
    resetRound();
    // Even a 21 × 21 maze builds in well under a millisecond, so it is made right here.
    maze_ = maze::generate(option_->side, option_->side, random());
    // The maze, run and walls must all be ready before setPhase below, because the phase change
    // emits changed at once and the view may read them then.
    run_ = maze::startRun(maze_);
    walls_.clear();
    // A cell closed at the top and left becomes 1 + 8 = 9.
    for (const maze::Cell& c : maze_.cells) walls_ << ((c.top ? 1 : 0) | (c.right ? 2 : 0) | (c.bottom ? 4 : 0) | (c.left ? 8 : 0));
    if (session()) session()->markStart(sizeId());
    playSfx(QStringLiteral("pop"));
    setPhase(QStringLiteral("playing"));
    startClock();
    emit mazeChanged();
    emit changed();
}

void MazeRunnerController::move(const QString& direction) {
    const auto d = maze::parseDirection(direction.toStdString());
    if (!inPhase(QLatin1String("playing")) || !d) return;
    // A step into a wall changes neither position nor move count, so it only makes a sound.
    if (!run_.step(maze_, *d)) {
        playSfx(QStringLiteral("tick"));
        return;
    }
    playSfx(QStringLiteral("slide"));
    if (run_.solved(maze_)) {
        finish();
        return;
    }
    emit changed();
}

void MazeRunnerController::swipe(double dx, double dy) {
    // Exactly 24 passes. A swipe of 60, −25 goes right, while equal displacements count as
    // vertical: 30, −30 goes up.
    if (std::max(std::abs(dx), std::abs(dy)) < kSwipeMin) return;
    if (std::abs(dx) > std::abs(dy)) move(dx > 0 ? QStringLiteral("right") : QStringLiteral("left"));
    else move(dy > 0 ? QStringLiteral("down") : QStringLiteral("up"));
}

void MazeRunnerController::finish() {
    // The clock stops first, so the time used for the score is the final one.
    stopClock();
    const int moves = run_.moves;
    RoundEnd end;
    end.outcome = QStringLiteral("win");
    end.title = QStringLiteral("Cheese secured!");
    end.subtitle = QStringLiteral("Solved in %1 moves (shortest possible: %2)").arg(moves).arg(maze_.shortestPath);
    end.score = maze::score(maze_.shortestPath, moves, elapsed());
    end.stars = maze::stars(maze_.shortestPath, moves);
    finishSolved(std::move(end), sizeId(), moves, QStringLiteral("Failed to record Maze Runner result"));
    emit changed();
}

void MazeRunnerController::toMenu() {
    // The old maze and run stay in place until the next start replaces them.
    enterMenu();
    emit changed();
}

}  // namespace quorvy
