/*
 * Runs one round from setup to result on top of the rules in spotdifference. The setters act only
 * in the menu phase; start() then builds a scene, starts the countdown and fills the two item
 * lists the pictures are drawn from. Mouse clicks and keyboard picks both end in handle(), which
 * lets click() update round_ and redraws after a hit. The round closes through finish(), either
 * when the last difference is found or when the countdown runs out. Item lists, hit boxes and
 * focus points all follow the order of round_.items, so one index means the same item everywhere.
 */
#include "games/memory/spot-difference/SpotDifferenceController.h"

#include <algorithm>
#include <cmath>

namespace quorvy {

using namespace spotdifference;

SpotDifferenceController::SpotDifferenceController(QObject* parent)
    : SceneGameController(parent), difficulty_(&difficultyById("easy")) {
    // Most properties here notify through changed, so a phase change is passed on as changed as
    // well.
    connect(this, &GameController::phaseChanged, this, &SceneGameController::changed);
}

void SpotDifferenceController::setDifficulty(const QString& id) {
    // Both pointers lead into the static difficulty list, so comparing addresses is enough to spot
    // an unchanged choice. An unknown id resolves to easy.
    const Difficulty* next = &difficultyById(id.toStdString());
    if (next == difficulty_ || !inPhase(QLatin1String("menu"))) return;
    difficulty_ = next;
    emit changed();
    // The best score is kept per difficulty, so its text has to be read again too.
    emit bestTextChanged();
}

void SpotDifferenceController::setMode(const QString& mode) {
    // Any string other than solo or multi is dropped, which lets solo() treat "not solo" as two
    // players.
    if (mode == mode_ || (mode != QLatin1String("solo") && mode != QLatin1String("multi")) || !inPhase(QLatin1String("menu"))) return;
    mode_ = mode;
    emit changed();
    emit bestTextChanged();
}

void SpotDifferenceController::setParticipants(const QVariantList& players) {
    // Capped before the comparison, so adding a third player to a full pair counts as no change.
    const QVariantList capped = players.mid(0, 2);
    if (capped == participants_ || !inPhase(QLatin1String("menu"))) return;
    participants_ = capped;
    emit changed();
}

// Empty with two players, and empty in solo until a best exists for the current difficulty.
QString SpotDifferenceController::bestText() const {
    if (!solo()) return {};
    const auto best = bestFor(difficulty());
    return best ? QStringLiteral("Best on %1: %2 points").arg(text(difficulty_->label)).arg(std::llround(*best)) : QString();
}

QVariantList SpotDifferenceController::players() const {
    QVariantList out;
    for (int i = 0; i < participants_.size(); ++i) {
        QVariantMap p = participants_[i].toMap();
        // Scores are matched to participants by position. The bounds check gives 0 to a player the
        // round has no score for, as before the first start.
        p.insert(QStringLiteral("score"), i < static_cast<int>(round_.turns.scores.size()) ? round_.turns.scores[static_cast<size_t>(i)] : 0);
        out << p;
    }
    return out;
}

// A 360 px wide scene gives 0.75; below 288 px the scale stays at 0.6. Drawing and hit testing
// must both use this value, or clicks would miss the visible glyphs.
double SpotDifferenceController::glyphScale() const { return std::clamp(sceneWidth() / 480.0, 0.6, 1.0); }

void SpotDifferenceController::start() {
    if (!canStart()) return;
    resetRound();
    // The round is replaced before the countdown and the item lists are set up, since both a click
    // and a redraw read it. Solo play asks for no turn players.
    round_ = Round{buildScene(*difficulty_, random()), {}, 0, scenekit::Turns(solo() ? 0 : 2)};
    winner_ = -1;
    setFocusIndex(-1);
    if (session()) session()->markStart(difficulty());
    setPhase(QStringLiteral("playing"));
    startCountdown(difficulty_->seconds);
    playSfx(QStringLiteral("pop"));
    rebuildItems();
    emit changed();
}

void SpotDifferenceController::rebuildItems() {
    itemsA_.clear();
    itemsB_.clear();
    const double w = sceneWidth(), h = sceneHeight(), s = glyphScale();
    // Without a scene size the lists stay empty; sceneResized() calls this again once there is
    // one.
    if (w > 0 && h > 0) {
        for (size_t i = 0; i < round_.items.size(); ++i) {
            const Item& it = round_.items[i];
            const bool found = round_.found.count(static_cast<int>(i)) > 0;
            // A found item is ringed in both pictures, so the pair can be compared.
            const QString ring = found ? QStringLiteral("#16a34a") : QString();
            const Drawn b = inPictureB(it);
            const QString glyphA = QString::fromStdString(it.glyph);
            itemsA_ << QVariantMap{{QStringLiteral("glyph"), glyphA}, {QStringLiteral("x"), it.x / 100 * w}, {QStringLiteral("y"), it.y / 100 * h},
                                   {QStringLiteral("size"), it.size * s}, {QStringLiteral("mirrored"), it.flip}, {QStringLiteral("ring"), ring}};
            // A removed item leaves an empty spot: drawn invisible, kept for the ring and the keyboard.
            itemsB_ << QVariantMap{{QStringLiteral("glyph"), b.glyph.empty() ? QStringLiteral(" ") : QString::fromStdString(b.glyph)},
                                   {QStringLiteral("x"), it.x / 100 * w}, {QStringLiteral("y"), it.y / 100 * h},
                                   {QStringLiteral("size"), std::max(b.size * s, b.glyph.empty() ? kRemovedSpotPx / 1.18 : 0.0)},
                                   {QStringLiteral("mirrored"), b.mirrored}, {QStringLiteral("ring"), ring},
                                   {QStringLiteral("name"), b.glyph.empty() ? QStringLiteral("Empty spot") : QString::fromStdString(b.glyph)}};
        }
    }
    emit itemsChanged();
}

void SpotDifferenceController::clickAt(double x, double y) {
    // Clicks before the scene has a width are ignored, not counted as wrong.
    if (!inPhase(QLatin1String("playing")) || sceneWidth() <= 0) return;
    // Boxes are computed afresh from the current size. A click on no item goes on to handle() and
    // counts as a miss.
    handle(scenekit::topmostHit(hitBoxesB(round_.items, sceneWidth(), sceneHeight(), glyphScale()), x, y));
}

void SpotDifferenceController::pickItem(int index) {
    // Unlike a click on the background, an index out of range is ignored here, so pressing the key
    // with no item focused costs nothing.
    if (!inPhase(QLatin1String("playing")) || index < 0 || index >= static_cast<int>(round_.items.size())) return;
    handle(index);
}

// Callers have already checked the playing phase. Picking an unchanged or already found item is a
// miss.
void SpotDifferenceController::handle(int index) {
    const Click result = click(round_, index);
    playSfx(result == Click::Hit ? QStringLiteral("match") : QStringLiteral("wrong"));
    if (result == Click::Hit) rebuildItems();
    emit changed();
    // Checked last, so the final hit is drawn with its ring before the round closes.
    if (allFound(round_)) finish(false);
}

// One centre per item in item order, so the focus index can be given to pickItem() unchanged.
std::vector<std::pair<double, double>> SpotDifferenceController::focusPoints() const {
    std::vector<std::pair<double, double>> points;
    for (const Item& it : round_.items) points.emplace_back(it.x / 100 * sceneWidth(), it.y / 100 * sceneHeight());
    return points;
}

void SpotDifferenceController::finish(bool timedOut) {
    // The seconds left feed the solo score; a timeout earns none.
    const int left = timedOut ? 0 : stopCountdown();
    stopCountdown();
    const int f = found(), t = total();
    RoundEnd end;
    if (solo()) {
        end.outcome = f == t ? QStringLiteral("win") : QStringLiteral("lose");
        end.title = timedOut ? QStringLiteral("Time's up!") : QStringLiteral("All spotted!");
        end.subtitle = QStringLiteral("You found %1 of %2 differences").arg(f).arg(t);
        end.score = score(f, t, left, round_.wrong);
        end.stars = stars(f, t, round_.wrong);
        // Must come before the stats, which read hasBest and best from the same object.
        recordScore(end, difficulty(), QStringLiteral("Failed to record spot-difference result"));
        end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                     RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Differences found"), QStringLiteral("%1/%2").arg(f).arg(t)),
                     RoundEnd::stat(QStringLiteral("close"), QStringLiteral("Wrong clicks"), round_.wrong)};
        // The larger value is shown, so a new record appears as the best at once.
        if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    } else {
        // A negative winner means a tie. Results with two players are not recorded.
        winner_ = round_.turns.winner();
        end.outcome = winner_ >= 0 ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = winner_ >= 0 ? playerName(participants_, winner_) + QStringLiteral(" wins!") : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("%1 of %2 differences were found").arg(f).arg(t);
        end.sound = f == t ? QStringLiteral("win") : QStringLiteral("lose");
    }
    setFocusIndex(-1);
    // The result is moved away here, so nothing may read it afterwards.
    finishRound(std::move(end));
    emit changed();
}

}  // namespace quorvy
