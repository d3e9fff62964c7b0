/*
 * Runs a carrom round between Light and Dark, with the computer playing Dark in "ai" mode. Within
 * the playing phase, turns alternate between aiming and shooting. Pointer, keyboard and computer
 * aiming all end in shoot, after which frame advances the physics and tallies pocketed pieces
 * until resolveShot scores the shot. That either prepares the next turn through beginAiming or
 * finishes the round through endGame. The pieces, the side to shoot and the current aim are shared
 * by all these steps, and turnPhase_ guards against acting on them at the wrong time.
 */
#include "games/board/carrom/CarromController.h"

#include "app/core/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace quorvy {

using namespace carrom;

namespace {
constexpr double kTurnStep = std::numbers::pi / 180.0;  // one degree per Up/Down
constexpr double kNudge = 1.0;                          // board units per Left/Right
}  // namespace

CarromController::CarromController(QObject* parent) : GameController(parent) {
    // Status text and canAim depend on the phase, so a phase change is also announced as a change
    // here.
    connect(this, &GameController::phaseChanged, this, &CarromController::changed);
}

void CarromController::setMode(const QString& mode) {
    // Unknown mode names are ignored, as is setting the current one again.
    if (mode == mode_ || (mode != QLatin1String("ai") && mode != QLatin1String("2p"))) return;
    mode_ = mode;
    emit changed();
    emit bestTextChanged();
}

void CarromController::setDifficulty(const QString& difficulty) {
    if (auto parsed = parseDifficulty(difficulty.toStdString()); parsed && *parsed != difficulty_) {
        difficulty_ = *parsed;
        emit changed();
        emit bestTextChanged();
    }
}

void CarromController::setParticipants(const QVariantList& players) {
    if (players == participants_) return;
    // Only two seats exist: entry 0 names Light and entry 1 names Dark.
    participants_ = players.mid(0, 2);
    emit changed();
}

QString CarromController::bestText() const {
    if (mode_ != QLatin1String("ai")) return {};
    const auto best = bestFor(variant());
    return best ? QStringLiteral("Best win: %1 points").arg(*best) : QString();
}

QString CarromController::nameOf(Colour side) const {
    const int seat = side == Colour::Light ? 0 : 1;
    if (mode_ == QLatin1String("ai")) return seat == 0 ? QStringLiteral("You") : QStringLiteral("Computer");
    return playerName(participants_, seat);
}

// The rolling test comes before the computer test, so a shot in motion shows the same text whoever
// took it.
QString CarromController::status() const {
    if (inPhase(QLatin1String("over"))) return QStringLiteral("Game finished");
    if (turnPhase_ == QLatin1String("shooting")) return QStringLiteral("Coins are rolling…");
    if (computerToShoot()) return QStringLiteral("Computer is lining up a shot…");
    return nameOf(side_) + QStringLiteral(" — drag the striker back and release!");
}

QStringList CarromController::kinds() const {
    QStringList out;
    for (const Piece& p : pieces_) {
        out << (p.kind == Kind::Striker ? QStringLiteral("striker")
                : p.kind == Kind::Queen ? QStringLiteral("queen")
                : p.colour == Colour::Light ? QStringLiteral("light")
                                            : QStringLiteral("dark"));
    }
    return out;
}

// Three values per piece in the same order as kinds, so piece 2 fills entries 6, 7 and 8. Pocketed
// pieces stay in the list with a 0 flag, which keeps the indexes matched.
QVariantList CarromController::positions() const {
    QVariantList out;
    out.reserve(static_cast<qsizetype>(pieces_.size() * 3));
    for (const Piece& p : pieces_) out << p.x << p.y << (p.inPlay ? 1 : 0);
    return out;
}

// Gate for the player's input handlers: it closes while coins roll and while the computer is to
// shoot.
bool CarromController::canAim() const {
    return inPhase(QLatin1String("playing")) && turnPhase_ == QLatin1String("aiming") && !computerToShoot();
}

double CarromController::strikerX() const {
    const int s = strikerIndex(pieces_);
    // Without a striker in the list, this falls back to 50, the x at which beginAiming places it.
    return s < 0 ? 50 : pieces_[static_cast<std::size_t>(s)].x;
}

double CarromController::keyAngleDefault() const {
    return side_ == Colour::Light ? -std::numbers::pi / 2 : std::numbers::pi / 2;
}

void CarromController::start() {
    if (!canStart()) return;
    // The session is optional; a round can be played without one.
    if (session()) session()->markStart(variant());
    newGame();
}

void CarromController::playAgain() {
    if (!canStart() || inPhase(QLatin1String("menu"))) return;
    newGame();
}

void CarromController::toMenu() {
    turnPhase_ = QStringLiteral("aiming");
    charging_ = computerAiming_ = false;
    drag_ = Drag::None;
    aim_.reset();
    enterMenu();
    emit changed();
    emit aimChanged();
}

void CarromController::newGame() {
    resetRound();
    pieces_ = startLayout();
    light_ = dark_ = 0;
    // Light shoots first, so against the computer the person opens.
    side_ = Colour::Light;
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    beginAiming();
}

// Leaves the phase alone, so a round must already be playing for a shot to be accepted afterwards.
void CarromController::setPositionForTests(const Pieces& pieces, Colour shooter, int light, int dark) {
    cancelPending();
    pieces_ = pieces;
    side_ = shooter;
    light_ = light;
    dark_ = dark;
    beginAiming();
}

// Emits nothing itself; the callers announce aimChanged once their own state is complete.
void CarromController::clearAim() {
    aim_.reset();
    drag_ = Drag::None;
    charging_ = false;
    dropStep(chargeStep_);
}

// Prepares a turn for side_, which must be set beforehand. For a person it stops after the
// signals; for the computer it chains a thinking delay, a background search, a short display of
// the aim and the shot.
void CarromController::beginAiming() {
    turnPhase_ = QStringLiteral("aiming");
    clearAim();
    keyAngle_ = keyAngleDefault();
    placeStriker(pieces_, side_, 50);
    computerAiming_ = computerToShoot();
    emit changed();
    emit positionsChanged();
    emit aimChanged();
    if (!computerAiming_) return;
    // A fixed delay of 0 or more replaces both this wait and the later 450 ms pause.
    const int delay = fixedDelayMs_ >= 0 ? fixedDelayMs_ : 700 + randomInt(random(), 0, 500);
    after(delay, [this] {
        // The background task captures these copies and not the controller, so it does not read
        // pieces_ while other code may change it.
        const Pieces copy = pieces_;
        const Difficulty difficulty = difficulty_;
        const Random random = this->random();
        runInBackground<Shot>(
            [copy, difficulty, random](const std::atomic_bool& cancelled) {
                return computerAim(copy, Colour::Dark, difficulty, carrom::pocketRadius(difficulty), random, &cancelled);
            },
            [this](Shot shot) {
                // Show where the computer stands and where it aims, then shoot.
                placeStriker(pieces_, Colour::Dark, shot.x);
                // Keeps the displayed power within the range that shoot also enforces.
                aim_ = Aim{shot.angle, std::clamp(shot.power, kMinPower, kMaxPower)};
                emit positionsChanged();
                emit aimChanged();
                after(fixedDelayMs_ >= 0 ? fixedDelayMs_ : 450, [this, shot] {
                    computerAiming_ = false;
                    shoot(shot);
                });
            });
    });
}

void CarromController::shoot(const Shot& shot) {
    // A second shot while one is rolling, or one arriving after the round has ended, is dropped
    // here.
    if (!inPhase(QLatin1String("playing")) || turnPhase_ != QLatin1String("aiming")) return;
    const double power = std::clamp(shot.power, kMinPower, kMaxPower);
    clearAim();
    // Each shot is scored on its own tally, so nothing carries over from the previous one.
    tally_ = {};
    launch(pieces_, side_, {shot.x, shot.angle, power});
    turnPhase_ = QStringLiteral("shooting");
    firstFrame_ = true;
    shotTime_ = 0;
    pendingTime_ = 0;
    playSfx(QStringLiteral("slide"));
    // However the frames go, a shot is settled within 15 s of its start.
    safety_ = after(kUnresolvedLimitMs, [this] {
        // The shot may already have been settled by frame, in which case there is nothing left to
        // do.
        if (turnPhase_ != QLatin1String("shooting")) return;
        logFailure(QStringLiteral("Carrom shot unresolved"), QStringLiteral("stopped after 15 s"));
        stopAll();
        resolveShot();
    });
    emit changed();
    emit aimChanged();
    emit positionsChanged();
}

void CarromController::frame(double seconds) {
    if (!animating()) return;
    try {
        // The first frame counts as a fixed 0.05 s, because the time reported for it need not
        // relate to the shot. Later frames are capped at the same value, so a long stall slows the
        // shot instead of making it jump.
        const double dt = firstFrame_ ? 0.05 : std::clamp(seconds, 0.0, 0.05);
        firstFrame_ = false;
        // Fixed physics steps whatever the frame times: a shot plays out the same on a busy
        // machine as on an idle one (the time left over waits for the next frame).
        constexpr double kStep = 1.0 / 120;
        pendingTime_ += dt;
        // A 0.05 s frame gives 6 steps; the tiny addition keeps rounding from turning 5.9999999
        // into 5. A 0.016 s frame is 1.92 steps, so one runs and about 0.0077 s is carried over.
        const int steps = static_cast<int>(pendingTime_ / kStep + 1e-9);
        pendingTime_ -= steps * kStep;
        const double r = pocketRadius();
        for (int i = 0; i < steps; ++i) {
            for (int index : step(pieces_, kStep, r)) {
                const Piece& p = pieces_[static_cast<std::size_t>(index)];
                // The tally receives every index that step returns, including a striker, which has
                // no sound of its own here.
                count(tally_, p, side_);
                if (p.kind == Kind::Coin) playSfx(QStringLiteral("match"));
                else if (p.kind == Kind::Queen) playSfx(QStringLiteral("success"));
            }
        }
        shotTime_ += dt;
        // This limit counts the clamped frame time, unlike the safety timer. Stopping before the
        // stillness check lets the shot resolve in this same frame.
        if (shotTime_ >= kShotTimeLimit) stopAll();
        emit positionsChanged();
        if (allStill(pieces_)) resolveShot();
    } catch (const std::exception& e) {
        // An exception must not leave the turn stuck in shooting, so the shot ends with whatever
        // was tallied so far.
        logFailure(QStringLiteral("Carrom shot failed"), QString::fromUtf8(e.what()));
        stopAll();
        resolveShot();
    }
}

void CarromController::stopAll() {
    for (Piece& p : pieces_) p.vx = p.vy = 0;
}

// Reached from frame, from its error path and from the safety timer. The phase check lets the
// first one through, and dropping the timer keeps it from running into a later shot.
void CarromController::resolveShot() {
    if (turnPhase_ != QLatin1String("shooting")) return;
    dropStep(safety_);
    const Colour shooterSide = side_;
    // These are references, so assigning the results below updates light_ and dark_ directly. They
    // are bound before side_ changes and keep pointing at the shooter's and the opponent's totals.
    int& mine = shooterSide == Colour::Light ? light_ : dark_;
    int& theirs = shooterSide == Colour::Light ? dark_ : light_;
    const Resolution r = resolve(tally_, mine, theirs);
    mine = r.shooterPoints;
    theirs = r.otherPoints;
    if (r.foul) playSfx(QStringLiteral("wrong"));
    if (!r.shootAgain) side_ = shooterSide == Colour::Light ? Colour::Dark : Colour::Light;
    // Done before the cleared-board check because endGame, unlike beginAiming, does not place the
    // striker.
    placeStriker(pieces_, side_, 50);
    turnPhase_ = QStringLiteral("aiming");
    if (boardCleared(pieces_)) {
        endGame();
        return;
    }
    beginAiming();
}

// The higher score wins, whoever pocketed last. "lose" arises only against the computer; a decided
// game between two people is a "win" whichever side took it.
void CarromController::endGame() {
    clearAim();
    const bool ai = mode_ == QLatin1String("ai");
    const bool draw = light_ == dark_;
    const bool lightWon = light_ > dark_;
    RoundEnd end;
    end.outcome = draw ? QStringLiteral("draw") : (ai && !lightWon ? QStringLiteral("lose") : QStringLiteral("win"));
    if (!ai) end.sound = QStringLiteral("win");
    end.title = draw ? QStringLiteral("All pocketed — it is a draw!")
                : ai ? (lightWon ? QStringLiteral("You win!") : QStringLiteral("Computer wins!"))
                     : nameOf(lightWon ? Colour::Light : Colour::Dark) + QStringLiteral(" wins!");
    end.subtitle = QStringLiteral("Final score: %1 %2 — %3 %4").arg(lightName()).arg(light_).arg(dark_).arg(darkName());
    if (session()) {
        if (ai && lightWon) {
            // Points are stored times ten, so a win with 9 points submits 90. Against the
            // computer, losses and draws submit nothing.
            end.score = light_ * 10;
            const QVariantMap res = session()->submitResult({{QStringLiteral("variant"), variant()}, {QStringLiteral("score"), light_ * 10}});
            // A failed submission is logged and the round still finishes normally.
            if (res.contains(QStringLiteral("error"))) {
                logFailure(QStringLiteral("Failed to record Carrom result"), res.value(QStringLiteral("error")).toString());
            }
        } else if (!ai) {
            recordPassAndPlay(variant(), participants_, {light_ * 10.0, dark_ * 10.0},
                              draw ? std::nullopt : std::optional<int>(lightWon ? 0 : 1));
        }
    }
    finishRound(std::move(end));
    emit changed();
    emit aimChanged();
    emit positionsChanged();
}

void CarromController::pointerDown(double x, double y) {
    if (!canAim()) return;
    const double sx = strikerX(), sy = baselineOf(side_);
    // The pull test comes first because the two zones overlap. With the striker at 50, a press 10
    // units along the baseline starts a pull, while one 15 units along moves the striker there.
    if (std::hypot(x - sx, y - sy) <= 10.8) {
        drag_ = Drag::Aiming;
    } else if (std::abs(y - sy) <= 12) {
        drag_ = Drag::Positioning;
        placeStriker(pieces_, side_, x);
        // An earlier aim belonged to the old striker position.
        aim_.reset();
        emit positionsChanged();
        emit aimChanged();
    }
}

void CarromController::pointerMove(double x, double y) {
    if (!canAim()) return;
    if (drag_ == Drag::Positioning) {
        placeStriker(pieces_, side_, x);
        emit positionsChanged();
    } else if (drag_ == Drag::Aiming) {
        aim_ = aimFromPull(strikerX(), baselineOf(side_), x, y);
        emit aimChanged();
    }
}

// A pull of at least the minimum power shoots; a weaker one is dropped, which lets the player back
// out. Ending a positioning drag leaves the striker where it is.
void CarromController::pointerUp() {
    if (!canAim()) return;
    const Drag was = drag_;
    drag_ = Drag::None;
    if (was == Drag::Aiming && aim_ && aim_->power >= kMinPower) {
        // The shot is built from aim_ before shoot clears it.
        shoot({strikerX(), aim_->angle, aim_->power});
        return;
    }
    if (was == Drag::Aiming) {
        aim_.reset();
        emit aimChanged();
    }
}

void CarromController::pointerCancel() { pointerUp(); }

void CarromController::nudgeStriker(int direction) {
    // The striker stays put during a charge, though turnAim still works then.
    if (!canAim() || charging_) return;
    placeStriker(pieces_, side_, strikerX() + kNudge * (direction < 0 ? -1 : 1));
    emit positionsChanged();
    if (aim_) emit aimChanged();
}

void CarromController::turnAim(int direction) {
    if (!canAim()) return;
    // The aim stays pointed into the board, away from the shooter's own cushion.
    const double forward = keyAngleDefault();
    // The offset is limited to just under 90 degrees either side of forward. For Light, whose
    // forward is -90 degrees, the angle stays between about -177 and -3.
    const double offset = std::clamp(keyAngle_ + kTurnStep * (direction < 0 ? -1 : 1) - forward,
                                     -std::numbers::pi / 2 + 0.05, std::numbers::pi / 2 - 0.05);
    keyAngle_ = forward + offset;
    // Keeps the power already built up, so turning during a charge does not reset it.
    aim_ = Aim{keyAngle_, aim_ ? aim_->power : kMinPower};
    emit aimChanged();
}

void CarromController::beginCharge() {
    if (!canAim() || charging_) return;
    charging_ = true;
    chargeStart_ = now();
    aim_ = Aim{keyAngle_, kMinPower};
    emit aimChanged();
    chargeStep_ = every(30, [this] {
        if (!charging_) return;
        const double seconds = static_cast<double>(now() - chargeStart_) / 1000.0;
        // Power follows the elapsed time and not the number of ticks, so late ticks lose nothing.
        // The angle is read afresh to follow turns made while charging.
        aim_ = Aim{keyAngle_, std::min(kMaxPower, kMinPower + kChargePerSecond * seconds)};
        emit aimChanged();
    });
}

void CarromController::releaseCharge() {
    if (!charging_) return;
    const double seconds = static_cast<double>(now() - chargeStart_) / 1000.0;
    // Worked out again at release, since the displayed aim can lag by a tick of 30 ms.
    const double power = std::min(kMaxPower, kMinPower + kChargePerSecond * seconds);
    // The charge ends even if aiming is no longer allowed, so the repeating step cannot outlive
    // the key press.
    charging_ = false;
    dropStep(chargeStep_);
    if (!canAim()) return;
    shoot({strikerX(), keyAngle_, power});
}

}  // namespace quorvy
