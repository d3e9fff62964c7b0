#pragma once
// The Carrom screen: menu → playing (aiming, shooting) → over, against the computer (dark) or two
// players at one device. Owns the live board, the shot stepped inside display frames (the view's
// frame clock calls frame() only while a shot moves), the safety stops, the slingshot and keyboard
// aim, the computer's search on a worker thread and the calls to the game session.

#include "framework/session/GameController.h"
#include "games/board/carrom/carrom_rules.h"

#include <QPointer>
#include <QTimer>
#include <QVariantList>

namespace quorvy {

class CarromController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    Q_PROPERTY(QString lightName READ lightName NOTIFY changed)
    Q_PROPERTY(QString darkName READ darkName NOTIFY changed)
    Q_PROPERTY(int lightScore READ lightScore NOTIFY changed)
    Q_PROPERTY(int darkScore READ darkScore NOTIFY changed)
    Q_PROPERTY(QString shooter READ shooter NOTIFY changed)
    Q_PROPERTY(QString turnPhase READ turnPhase NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(double pocketRadius READ pocketRadius NOTIFY changed)
    Q_PROPERTY(QStringList kinds READ kinds NOTIFY changed)
    Q_PROPERTY(QVariantList positions READ positions NOTIFY positionsChanged)
    Q_PROPERTY(bool aimVisible READ aimVisible NOTIFY aimChanged)
    Q_PROPERTY(double aimAngle READ aimAngle NOTIFY aimChanged)
    Q_PROPERTY(double aimPower READ aimPower NOTIFY aimChanged)
    Q_PROPERTY(double guideLength READ guideLength NOTIFY aimChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY changed)
    Q_PROPERTY(bool canAim READ canAim NOTIFY changed)

public:
    explicit CarromController(QObject* parent = nullptr);

    QString mode() const { return mode_; }
    void setMode(const QString& mode);
    QString difficulty() const { return text(carrom::difficultyId(difficulty_)); }
    void setDifficulty(const QString& difficulty);
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    bool canStart() const { return mode_ == QLatin1String("ai") || participants_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start playing") : QStringLiteral("Add 2 players to start"); }
    QString variant() const { return mode_ + QLatin1Char('-') + difficulty(); }
    QString bestText() const override;

    QString lightName() const { return nameOf(carrom::Colour::Light); }
    QString darkName() const { return nameOf(carrom::Colour::Dark); }
    int lightScore() const { return light_; }
    int darkScore() const { return dark_; }
    QString shooter() const { return side_ == carrom::Colour::Light ? QStringLiteral("light") : QStringLiteral("dark"); }
    QString turnPhase() const { return turnPhase_; }
    QString status() const;
    double pocketRadius() const { return carrom::pocketRadius(difficulty_); }
    /// Per piece: "light", "dark", "queen" or "striker".
    QStringList kinds() const;
    /// Per piece, flat: x, y, in play (1 or 0).
    QVariantList positions() const;
    bool aimVisible() const { return aim_.has_value(); }
    double aimAngle() const { return aim_ ? aim_->angle : 0; }
    double aimPower() const { return aim_ ? aim_->power : 0; }
    double guideLength() const { return aim_ ? carrom::guideLength(aim_->power) : 0; }
    bool animating() const { return turnPhase_ == QLatin1String("shooting") && inPhase(QLatin1String("playing")); }
    bool canAim() const;

    Q_INVOKABLE void start();
    Q_INVOKABLE void playAgain();
    Q_INVOKABLE void toMenu();
    /// Pointer input in board coordinates (0..100).
    Q_INVOKABLE void pointerDown(double x, double y);
    Q_INVOKABLE void pointerMove(double x, double y);
    Q_INVOKABLE void pointerUp();
    Q_INVOKABLE void pointerCancel();
    /// Keyboard: Left/Right move the striker along the baseline (-1 or +1).
    Q_INVOKABLE void nudgeStriker(int direction);
    /// Keyboard: Up/Down turn the aim (-1 or +1).
    Q_INVOKABLE void turnAim(int direction);
    /// Keyboard: Space held builds the power, its release shoots.
    Q_INVOKABLE void beginCharge();
    Q_INVOKABLE void releaseCharge();
    /// One display frame of a moving shot; `seconds` since the previous frame.
    Q_INVOKABLE void frame(double seconds);

    /// For tests and tools.
    void setComputerDelayForTests(int ms) { fixedDelayMs_ = ms; }
    void setPositionForTests(const carrom::Pieces& pieces, carrom::Colour shooter, int light, int dark);
    const carrom::Pieces& pieces() const { return pieces_; }
    const carrom::Tally& tally() const { return tally_; }
    /// Power the keyboard builds per second of a held Space.
    static constexpr double kChargePerSecond = 100.0;

signals:
    void changed();
    void positionsChanged();
    void aimChanged();

private:
    QString nameOf(carrom::Colour side) const;
    bool computerToShoot() const { return mode_ == QLatin1String("ai") && side_ == carrom::Colour::Dark; }
    void newGame();
    void beginAiming();
    void shoot(const carrom::Shot& shot);
    void stopAll();
    void resolveShot();
    void endGame();
    double strikerX() const;
    double keyAngleDefault() const;
    void clearAim();

    QString mode_ = QStringLiteral("ai");
    carrom::Difficulty difficulty_ = carrom::Difficulty::Easy;
    QVariantList participants_;
    carrom::Pieces pieces_ = carrom::startLayout();
    carrom::Colour side_ = carrom::Colour::Light;
    int light_ = 0, dark_ = 0;
    QString turnPhase_ = QStringLiteral("aiming");
    carrom::Tally tally_;
    std::optional<carrom::Aim> aim_;
    enum class Drag { None, Positioning, Aiming } drag_ = Drag::None;
    double keyAngle_ = 0;
    bool charging_ = false;
    qint64 chargeStart_ = 0;
    QPointer<QTimer> chargeStep_;
    QPointer<QTimer> safety_;
    bool firstFrame_ = true;
    double shotTime_ = 0;
    double pendingTime_ = 0;  ///< frame time not yet simulated (less than one physics step)
    bool computerAiming_ = false;
    int fixedDelayMs_ = -1;
};

}  // namespace quorvy
