#pragma once
// The Odd One Out screen: menu → playing → over. Owns the 60-second race; the countdown and
// the feedback pauses are read off the base's clock, so a test can drive a whole race with a
// fake clock. A short repeating pulse, only while playing, moves that clock on screen.

#include "framework/session/GameController.h"
#include "games/memory/odd-one-out/odd_one_out_rules.h"

#include <QVariantList>

namespace quorvy {

class OddOneOutController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString difficulty READ difficulty WRITE setDifficulty NOTIFY changed)
    Q_PROPERTY(QVariantList difficultyOptions READ difficultyOptions CONSTANT)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
    Q_PROPERTY(int focusTile READ focusTile NOTIFY focusChanged)
    Q_PROPERTY(int puzzleNumber READ puzzleNumber NOTIFY changed)
    Q_PROPERTY(int solved READ solved NOTIFY changed)
    Q_PROPERTY(int wrongTaps READ wrongTaps NOTIFY changed)
    Q_PROPERTY(int remaining READ remaining NOTIFY changed)

public:
    static constexpr int kPulseMs = 50;

    explicit OddOneOutController(QObject* parent = nullptr);

    QString difficulty() const { return QString::fromLatin1(level_->id); }
    void setDifficulty(const QString& id);
    QVariantList difficultyOptions() const { return optionList(oddoneout::levels()); }
    int columns() const { return run_.started() ? run_.level().grid : level_->grid; }
    /// One entry per tile: {shape, color, scale, rotation, mark ("", "right", "wrong"), name}.
    QVariantList tiles() const;
    int focusTile() const { return focus_; }
    int puzzleNumber() const { return run_.puzzleSerial(); }
    int solved() const { return run_.solved; }
    int wrongTaps() const { return run_.wrongTaps; }
    int remaining() const { return run_.started() ? run_.remaining() : sprint::kSprintSeconds; }
    QString bestText() const override;

    Q_INVOKABLE void start();
    Q_INVOKABLE void tap(int index);
    /// Keyboard: moves the focus ring over the grid ("up", "down", "left", "right").
    Q_INVOKABLE void moveFocus(const QString& direction);
    /// Keyboard: taps the ringed tile.
    Q_INVOKABLE void activateFocus() { tap(focus_); }
    Q_INVOKABLE void toMenu();
    Q_INVOKABLE void pulse();

    const oddoneout::Run& run() const { return run_; }

signals:
    void changed();
    /// The grid or its marks changed (not every second, so the tiles are not rebuilt by the clock).
    void tilesChanged();
    void focusChanged();

private:
    void take(const std::vector<oddoneout::Event>& events);
    void finish();

    const oddoneout::Level* level_ = &oddoneout::levels()[0];
    oddoneout::Run run_;
    int focus_ = 0;
    QPointer<QTimer> pulse_;
};

}  // namespace quorvy
