/*
 * Connects a puzzle screen to the sliding-block rules. The overrides give the base class pack and
 * level details by index, and resetBoard parses a level's text into game_, the one board that the
 * other methods read and change. Input goes through select and slide, which act in the playing
 * phase alone and emit lotChanged after a change so that bound properties are read again. A slide
 * that solves the board ends by handing the result to completeLevel.
 */
#include "games/puzzles/rush-hour/RushHourController.h"

namespace quorvy {

RushHourController::RushHourController(QObject* parent) : LevelGameController(parent) {
    // A phase change announces the lot as well, so bindings on its properties refresh even when no
    // vehicle moved.
    connect(this, &GameController::phaseChanged, this, &RushHourController::lotChanged);
}

// Bounds-checked lookup behind name, par and reset: a bad index gives nullptr, which they turn
// into an empty name, 0 or false.
const rushhour::Level* RushHourController::levelAt(int pack, int level) const {
    if (pack < 0 || pack >= packCount()) return nullptr;
    const auto& levels = rushhour::packs()[static_cast<std::size_t>(pack)].levels;
    if (level < 0 || level >= static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<std::size_t>(level)];
}

QString RushHourController::packIdAt(int pack) const { return text(rushhour::packs()[static_cast<std::size_t>(pack)].id); }
QString RushHourController::packLabelAt(int pack) const { return text(rushhour::packs()[static_cast<std::size_t>(pack)].label); }
QString RushHourController::packDescriptionAt(int pack) const {
    return QString::fromStdString(rushhour::description(rushhour::packs()[static_cast<std::size_t>(pack)]));
}
int RushHourController::levelCountOf(int pack) const {
    return static_cast<int>(rushhour::packs()[static_cast<std::size_t>(pack)].levels.size());
}
QString RushHourController::levelNameAt(int pack, int level) const {
    const auto* l = levelAt(pack, level);
    return l ? text(l->name) : QString();
}
int RushHourController::parAt(int pack, int level) const {
    const auto* l = levelAt(pack, level);
    return l ? l->par : 0;
}

bool RushHourController::resetBoard(int pack, int level) {
    const auto* l = levelAt(pack, level);
    if (!l) return false;
    // Parsing comes before game_ is touched, so a level that fails leaves the current board as it
    // was and sends no signal.
    const rushhour::Parsed parsed = rushhour::parseVehicles(l->vehicles);
    if (!parsed.error.empty()) return false;
    game_ = rushhour::startGame(parsed.vehicles);
    emit lotChanged();
    return true;
}

QVariantList RushHourController::vehicles() const {
    QVariantList out;
    for (int i = 0; i < static_cast<int>(game_.vehicles.size()); ++i) {
        const rushhour::Vehicle& v = game_.vehicles[static_cast<std::size_t>(i)];
        out << QVariantMap{{QStringLiteral("index"), i},
                           {QStringLiteral("row"), v.row},
                           {QStringLiteral("col"), v.col},
                           {QStringLiteral("len"), v.len},
                           {QStringLiteral("horizontal"), v.horizontal},
                           {QStringLiteral("colour"), text(rushhour::vehicleColour(i))},
                           {QStringLiteral("name"), i == 0 ? QStringLiteral("Red car (escape me!)") : QStringLiteral("Vehicle %1").arg(i)},
                           {QStringLiteral("selected"), i == game_.selected}};
    }
    return out;
}

bool RushHourController::selectedHorizontal() const {
    // A negative selection becomes a huge unsigned value, so the one comparison rejects both ends.
    const auto at = static_cast<std::size_t>(game_.selected);
    return at < game_.vehicles.size() && game_.vehicles[at].horizontal;
}

void RushHourController::select(int index) {
    // The phase test comes first, so outside play the short circuit leaves the selection alone.
    if (!inPhase(QLatin1String("playing")) || !game_.select(index)) return;
    playSfx(QStringLiteral("click"));
    emit lotChanged();
}

void RushHourController::selectNext(int step) {
    const int count = static_cast<int>(game_.vehicles.size());
    if (count == 0) return;
    // The remainder keeps the sign of the dividend, hence the second wrap: with 4 vehicles,
    // selected 0 and step -1 give -1, then 3.
    select(((game_.selected + step) % count + count) % count);
}

void RushHourController::slide(int delta) {
    if (!inPhase(QLatin1String("playing"))) return;
    if (!game_.slideSelected(delta)) {
        playSfx(QStringLiteral("tick"));
        return;
    }
    playSfx(QStringLiteral("slide"));
    // Sent before the solved test, so the view hears of the final position before completeLevel
    // runs.
    emit lotChanged();
    if (!rushhour::isSolved(game_.vehicles)) return;
    const int moves = game_.moves;
    completeLevel(moves, rushhour::score(par(), moves), rushhour::stars(par(), moves), QStringLiteral("The car escaped!"),
                  QStringLiteral("Every %1 jam untangled!").arg(packId()));
}

void RushHourController::arrow(const QString& direction) {
    const bool horizontal = selectedHorizontal();
    if (horizontal && direction == QLatin1String("left")) slide(-1);
    else if (horizontal && direction == QLatin1String("right")) slide(1);
    else if (!horizontal && direction == QLatin1String("up")) slide(-1);
    else if (!horizontal && direction == QLatin1String("down")) slide(1);
}

}  // namespace quorvy
