#pragma once
// The Color-Shape Sort screen: menu → playing (→ handoff → playing for two players) → over.
// Owns the sprints; every time step (the countdown, each item's bar, the feedback pauses) is
// read off the base's clock, so a test can drive a whole game with a fake clock. A short
// repeating pulse, only while a sprint runs, moves that clock on screen.

#include "framework/session/GameController.h"
#include "games/memory/color-shape-sort/color_shape_sort_rules.h"

#include <QVariantList>
#include <QVariantMap>

namespace quorvy {

class ColorShapeSortController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList players READ players WRITE setPlayers NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QVariantMap leftBin READ leftBin NOTIFY binsChanged)
    Q_PROPERTY(QVariantMap rightBin READ rightBin NOTIFY binsChanged)
    Q_PROPERTY(QVariantMap item READ item NOTIFY changed)
    Q_PROPERTY(bool shapeRule READ shapeRule NOTIFY changed)
    Q_PROPERTY(QString ruleText READ ruleText NOTIFY changed)
    Q_PROPERTY(bool justSwitched READ justSwitched NOTIFY changed)
    Q_PROPERTY(QString feedback READ feedback NOTIFY changed)
    Q_PROPERTY(QString sentTo READ sentTo NOTIFY changed)
    Q_PROPERTY(QString answerSide READ answerSide NOTIFY changed)
    Q_PROPERTY(int itemNumber READ itemNumber NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int streak READ streak NOTIFY changed)
    Q_PROPERTY(int remaining READ remaining NOTIFY changed)
    Q_PROPERTY(double barLeft READ barLeft NOTIFY barChanged)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(QVariantList scoredPlayers READ scoredPlayers NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)
    Q_PROPERTY(QString handoffScoreText READ handoffScoreText NOTIFY changed)
    Q_PROPERTY(QString handoffPassText READ handoffPassText NOTIFY changed)

public:
    static constexpr int kPulseMs = 40;

    explicit ColorShapeSortController(QObject* parent = nullptr);

    QString difficulty() const { return QString::fromLatin1(level_->id); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(colorshape::levels()); }
    QString mode() const { return twoPlayer_ ? QStringLiteral("multi") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QVariantList players() const { return players_; }
    void setPlayers(const QVariantList& players);
    bool canStart() const { return !twoPlayer_ || players_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start sorting") : QStringLiteral("Add 2 players to start"); }
    /// {color, colorName, shape, outline, name}: name is "Left bin: red circle".
    QVariantMap leftBin() const;
    QVariantMap rightBin() const;
    /// {color, colorName, shape, outline, name}.
    QVariantMap item() const;
    bool shapeRule() const { return sprint_.rule() == colorshape::Rule::Shape; }
    QString ruleText() const { return shapeRule() ? QStringLiteral("Sort by SHAPE") : QStringLiteral("Sort by COLOR"); }
    bool justSwitched() const { return sprint_.justSwitched(); }
    QString feedback() const;
    /// "left" or "right" while an answer's feedback shows, else "".
    QString sentTo() const { return sentTo_; }
    QString answerSide() const;
    int itemNumber() const { return sprint_.clock().itemSerial(); }
    int score() const { return sprint_.clock().score; }
    int streak() const { return sprint_.clock().streak; }
    int correct() const { return sprint_.clock().correct; }
    int wrong() const { return sprint_.clock().missed; }
    int remaining() const { return sprint_.clock().started() ? sprint_.clock().remaining() : sprint::kSprintSeconds; }
    double barLeft() const;
    int activePlayer() const { return active_; }
    QVariantList scoredPlayers() const;
    int winnerIndex() const;
    QString handoffScoreText() const;
    QString handoffPassText() const;
    QString bestText() const override;

    Q_INVOKABLE void start();
    /// Sends the item to the left (false) or right (true) bin.
    Q_INVOKABLE void send(bool right);
    /// "I'm ready!": the second player's sprint begins.
    Q_INVOKABLE void ready();
    Q_INVOKABLE void toMenu();
    /// Moves the sprint on to the clock's now (the pulse calls it; tests may too).
    Q_INVOKABLE void pulse();

    const colorshape::Sprint& sprint() const { return sprint_; }

signals:
    void changed();
    void binsChanged();
    void barChanged();

private:
    void beginSprint();
    void take(const std::vector<sprint::Event>& events, bool flipped);
    void sprintOver();
    void finish();
    QVariantMap token(const colorshape::Token& t, const QString& prefix) const;

    const colorshape::Level* level_ = &colorshape::levels()[0];
    bool twoPlayer_ = false;
    QVariantList players_;
    colorshape::Sprint sprint_;
    QString sentTo_;
    int active_ = 0;
    int scores_[2] = {0, 0};
    QPointer<QTimer> pulse_;
};

}  // namespace quorvy
