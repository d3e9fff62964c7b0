#pragma once
// The Stroop Challenge screen: menu → playing → over. Owns the 60-second test; every time
// step (the countdown, each item's bar, the feedback pauses) is read off the base's clock,
// so a test can drive the whole run with a fake clock. A short repeating pulse, only while
// playing, moves that clock on screen.

#include "framework/session/GameController.h"
#include "games/memory/stroop/stroop_rules.h"

#include <QStringList>
#include <QVariantList>

namespace quorvy {

class StroopChallengeController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY buttonsChanged)
    Q_PROPERTY(QString word READ word NOTIFY changed)
    Q_PROPERTY(QString inkColor READ inkColor NOTIFY changed)
    Q_PROPERTY(QString inkName READ inkName NOTIFY changed)
    Q_PROPERTY(bool wordRule READ wordRule NOTIFY changed)
    Q_PROPERTY(QString ruleText READ ruleText NOTIFY changed)
    Q_PROPERTY(QString feedback READ feedback NOTIFY changed)
    Q_PROPERTY(int pressed READ pressed NOTIFY changed)
    Q_PROPERTY(int answerIndex READ answerIndex NOTIFY changed)
    Q_PROPERTY(int itemNumber READ itemNumber NOTIFY changed)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int streak READ streak NOTIFY changed)
    Q_PROPERTY(int remaining READ remaining NOTIFY changed)
    Q_PROPERTY(double barLeft READ barLeft NOTIFY barChanged)

public:
    /// How often the screen moves the clock on while a test runs.
    static constexpr int kPulseMs = 40;

    explicit StroopChallengeController(QObject* parent = nullptr);

    QString difficulty() const { return QString::fromLatin1(level_->id); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const;
    /// One entry per colour in play: {word, color}.
    QVariantList buttons() const;
    QString word() const;
    QString inkColor() const;
    QString inkName() const;
    bool wordRule() const { return run_.item().rule == stroop::Rule::Word; }
    QString ruleText() const;
    /// "", "correct" or "wrong".
    QString feedback() const;
    /// The colour pressed for the feedback showing, or -1.
    int pressed() const { return pressed_; }
    int answerIndex() const { return stroop::rightAnswer(run_.item()); }
    int itemNumber() const { return run_.clock().itemSerial(); }
    int score() const { return run_.clock().score; }
    int streak() const { return run_.clock().streak; }
    int correct() const { return run_.clock().correct; }
    int missed() const { return run_.clock().missed; }
    int remaining() const;
    double barLeft() const;
    QString bestText() const override;

    Q_INVOKABLE void start();
    /// A press of colour `index` (its button, or number key index + 1).
    Q_INVOKABLE void answer(int index);
    Q_INVOKABLE void toMenu();
    /// Moves the run on to the clock's now (the pulse calls it; tests may too).
    Q_INVOKABLE void pulse();

    const stroop::Run& run() const { return run_; }

signals:
    void changed();
    void buttonsChanged();
    void barChanged();

private:
    void take(const std::vector<sprint::Event>& events);
    void finish();

    const stroop::Level* level_ = &stroop::levels()[0];
    stroop::Run run_;
    int pressed_ = -1;
    QPointer<QTimer> pulse_;
};

}  // namespace quorvy
