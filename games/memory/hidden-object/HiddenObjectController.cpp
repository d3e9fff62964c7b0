/*
 * Runs a hunt from the menu to the end screen and turns its state into lists the view can show.
 * Mouse clicks and keyboard picks meet in handle(), which applies the rules to hunt_, refreshes
 * the view and ends the round once all targets are found; the countdown ends it through the same
 * finish(). Settings change only in the menu, so difficulty, mode and players stay fixed during a
 * hunt. Drawing and hit testing share one scale and one placement rule, which keeps clicks aligned
 * with what is seen.
 */
#include "games/memory/hidden-object/HiddenObjectController.h"

#include <algorithm>
#include <cmath>

namespace quorvy {

using namespace hiddenobject;

HiddenObjectController::HiddenObjectController(QObject* parent)
    : SceneGameController(parent), difficulty_(&difficultyById("easy")) {
    // Properties that notify through changed are re-read on each phase change too.
    connect(this, &GameController::phaseChanged, this, &SceneGameController::changed);
}

void HiddenObjectController::setDifficulty(const QString& id) {
    // The table is static, so its entries keep their addresses and comparing pointers is enough to
    // detect the same choice. An unknown id selects easy.
    const Difficulty* next = &difficultyById(id.toStdString());
    if (next == difficulty_ || !inPhase(QLatin1String("menu"))) return;
    difficulty_ = next;
    emit changed();
    emit bestTextChanged();
}

void HiddenObjectController::setMode(const QString& mode) {
    // Other mode names are ignored, which lets solo() treat everything that isn't "solo" as the
    // two-player game.
    if (mode == mode_ || (mode != QLatin1String("solo") && mode != QLatin1String("multi")) || !inPhase(QLatin1String("menu"))) return;
    mode_ = mode;
    emit changed();
    emit bestTextChanged();
}

void HiddenObjectController::setParticipants(const QVariantList& players) {
    // The cut to two comes before the comparison, so a list that differs only from the third
    // player on counts as unchanged.
    const QVariantList capped = players.mid(0, 2);
    if (capped == participants_ || !inPhase(QLatin1String("menu"))) return;
    participants_ = capped;
    emit changed();
}

QString HiddenObjectController::bestText() const {
    // Two-player hunts record no score, so there is no best to show for them.
    if (!solo()) return {};
    const auto best = bestFor(difficulty());
    return best ? QStringLiteral("Best on %1: %2 points").arg(text(difficulty_->label)).arg(std::llround(*best)) : QString();
}

QVariantList HiddenObjectController::targets() const {
    QVariantList out;
    for (const std::string& glyph : hunt_.scene.targets) {
        bool done = false;
        // Found items are stored by id while targets are listed by glyph, so each id is looked up
        // in the scene to compare glyphs.
        for (int id : hunt_.foundIds) done = done || hunt_.scene.items[static_cast<size_t>(id)].glyph == glyph;
        out << QVariantMap{{QStringLiteral("glyph"), QString::fromStdString(glyph)}, {QStringLiteral("found"), done}};
    }
    return out;
}

QVariantList HiddenObjectController::players() const {
    QVariantList out;
    for (int i = 0; i < participants_.size(); ++i) {
        QVariantMap p = participants_[i].toMap();
        // The turn scores are created by start(); a player without an entry yet is shown with 0.
        p.insert(QStringLiteral("score"), i < static_cast<int>(hunt_.turns.scores.size()) ? hunt_.turns.scores[static_cast<size_t>(i)] : 0);
        out << p;
    }
    return out;
}

// Full size from 760 px up, then shrinking with the width: 608 px gives 0.8. Below about 471 px
// the scale stays at 0.62.
double HiddenObjectController::glyphScale() const { return std::clamp(sceneWidth() / 760.0, 0.62, 1.0); }

Placed HiddenObjectController::placedAt(int index) const {
    return place(hunt_.scene.items[static_cast<size_t>(index)], sceneWidth(), sceneHeight(), glyphScale());
}

void HiddenObjectController::start() {
    if (!canStart()) return;
    resetRound();
    // Replaces scene, finds, misses and turns together, so nothing of the previous hunt is left.
    // This happens before the phase changes, so bindings refreshed by that change read the new
    // scene. Solo play has no turn entries.
    hunt_ = Hunt{buildScene(*difficulty_, random()), {}, 0, scenekit::Turns(solo() ? 0 : 2)};
    winner_ = -1;
    setFocusIndex(-1);
    if (session()) session()->markStart(difficulty());
    setPhase(QStringLiteral("playing"));
    startCountdown(difficulty_->seconds);
    playSfx(QStringLiteral("pop"));
    rebuildItems();
    emit changed();
}

void HiddenObjectController::rebuildItems() {
    items_.clear();
    // Without a laid-out scene the list stays empty, and sceneResized() builds it again when the
    // size changes.
    if (sceneWidth() > 0 && sceneHeight() > 0) {
        for (size_t i = 0; i < hunt_.scene.items.size(); ++i) {
            const Item& item = hunt_.scene.items[i];
            const Placed p = placedAt(static_cast<int>(i));
            // An item's index equals its id, because buildScene numbers the items in their final
            // order.
            const bool found = hunt_.foundIds.count(static_cast<int>(i)) > 0;
            items_ << QVariantMap{{QStringLiteral("glyph"), QString::fromStdString(item.glyph)},
                                  {QStringLiteral("x"), p.cx},
                                  {QStringLiteral("y"), p.cy},
                                  {QStringLiteral("size"), p.size},
                                  {QStringLiteral("rotation"), item.rotation},
                                  {QStringLiteral("mirrored"), item.mirrored},
                                  {QStringLiteral("ring"), found ? QStringLiteral("#16a34a") : QString()},
                                  {QStringLiteral("name"), found ? QStringLiteral("Found %1").arg(QString::fromStdString(item.glyph)) : QString::fromStdString(item.glyph)}};
        }
    }
    emit itemsChanged();
}

void HiddenObjectController::clickAt(double x, double y) {
    if (!inPhase(QLatin1String("playing")) || sceneWidth() <= 0) return;
    // A click beside all items is passed on as well: it counts as a miss and, with two players,
    // hands over the turn.
    handle(scenekit::topmostHit(hitBoxes(hunt_.scene, sceneWidth(), sceneHeight(), glyphScale()), x, y));
}

void HiddenObjectController::pickItem(int index) {
    // Unlike a click on empty ground, an index outside the scene costs nothing, for example -1
    // when Enter is pressed before the ring is on an item.
    if (!inPhase(QLatin1String("playing")) || index < 0 || index >= static_cast<int>(hunt_.scene.items.size())) return;
    handle(index);
}

void HiddenObjectController::handle(int index) {
    const Click result = click(hunt_, index);
    playSfx(result == Click::Hit ? QStringLiteral("match") : QStringLiteral("wrong"));
    // A miss changes no item, so the list is rebuilt only after a hit. The changed signal is
    // needed in both cases, for the miss count and the active player.
    if (result == Click::Hit) rebuildItems();
    emit changed();
    if (allFound(hunt_)) finish(false);
}

std::vector<std::pair<double, double>> HiddenObjectController::focusPoints() const {
    std::vector<std::pair<double, double>> points;
    for (size_t i = 0; i < hunt_.scene.items.size(); ++i) {
        const Placed p = placedAt(static_cast<int>(i));
        points.emplace_back(p.cx, p.cy);
    }
    return points;
}

void HiddenObjectController::finish(bool timedOut) {
    // The remaining seconds go into the solo score and are 0 after a time-out. The call below also
    // stops the countdown on that path, where this one is skipped.
    const int left = timedOut ? 0 : stopCountdown();
    stopCountdown();
    const int f = found(), t = total();
    RoundEnd end;
    if (solo()) {
        end.outcome = f == t ? QStringLiteral("win") : QStringLiteral("lose");
        end.title = timedOut ? QStringLiteral("Time's up!") : QStringLiteral("Master detective!");
        end.subtitle = QStringLiteral("You found %1 of %2 hidden objects").arg(f).arg(t);
        end.score = score(f, t, left, hunt_.wrong);
        end.stars = stars(f, t, hunt_.wrong);
        // Keep this before the stats: hasBest and best are read from end afterwards.
        recordScore(end, difficulty(), QStringLiteral("Failed to record hunt result"));
        end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                     RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Objects found"), QStringLiteral("%1/%2").arg(f).arg(t)),
                     RoundEnd::stat(QStringLiteral("close"), QStringLiteral("Wrong clicks"), hunt_.wrong)};
        if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    } else {
        // A negative winner means a tie, so it must not be used as an index into participants_.
        winner_ = hunt_.turns.winner();
        end.outcome = winner_ >= 0 ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = winner_ >= 0 ? playerName(participants_, winner_) + QStringLiteral(" wins!") : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("%1 of %2 objects were found").arg(f).arg(t);
        // Every target found is the game's own win sound; a hunt that ran out of time ends on lose.
        end.sound = f == t ? QStringLiteral("win") : QStringLiteral("lose");
    }
    setFocusIndex(-1);
    // end is moved from here and must not be read afterwards.
    finishRound(std::move(end));
    emit changed();
}

}  // namespace quorvy
