#pragma once
// The Whack-a-Mole screen: menu → playing (→ handoff → playing for two players) → over. The
// 80 ms loop and the countdown run on the timeline and read the clock each time.

#include "games/memory/timing-kit/TimedGameController.h"
#include "games/memory/whack-a-mole/whack_a_mole_rules.h"

namespace quorvy {

class WhackAMoleController : public TimedGameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QVariantList holeList READ holeList NOTIFY changed)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int remaining READ remaining NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)
    Q_PROPERTY(QString handoffScoreText READ handoffScoreText NOTIFY changed)
    Q_PROPERTY(QString handoffPassText READ handoffPassText NOTIFY changed)

public:
    explicit WhackAMoleController(QObject* parent = nullptr);

    QString difficulty() const { return text(level_->id); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(whack::levels()); }
    QString mode() const { return twoPlayer_ ? QStringLiteral("multi") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    QVariantList players() const;
    bool canStart() const { return !twoPlayer_ || participants_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Start whacking") : QStringLiteral("Add 2 players to start"); }
    /// Per hole: {kind (mole, gold, bomb or empty), whacked, spawnKey, key, name}.
    QVariantList holeList() const;
    /// Three columns; twelve holes add a fourth row (keys / * - above 7 8 9).
    int columns() const { return 3; }
    int score() const { return round_.score(); }
    int remaining() const { return remaining_; }
    int activePlayer() const { return active_; }
    int winnerIndex() const;
    QString handoffScoreText() const;
    QString handoffPassText() const;
    QString bestText() const override;
    const whack::Round& board() const { return round_; }
    /// The key shown on hole `index` and pressed for it.
    QString keyFor(int index) const;

    Q_INVOKABLE void start();
    /// A press on hole `index` (by pointer press or its key).
    Q_INVOKABLE void hit(int index);
    /// A typed key: the hole it stands for, if any.
    Q_INVOKABLE bool hitKey(const QString& key);
    Q_INVOKABLE void ready();
    Q_INVOKABLE void toMenu();

signals:
    void changed();

private:
    void beginRound();
    void loop();
    void roundOver();

    const whack::Level* level_ = &whack::level("easy");
    bool twoPlayer_ = false;
    QVariantList participants_;
    whack::Round round_;
    int remaining_ = 45;
    int active_ = 0;
    std::vector<int> scores_;
};

}  // namespace quorvy
