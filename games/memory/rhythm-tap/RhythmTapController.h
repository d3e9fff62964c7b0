/*
 * Gives QML one rhythm round to show and play, while the notes, score and combo live in the
 * rhythm::Chart it holds and are read from there on request. A solo round runs from start()
 * through a series of tap() calls to the end of the chart; a duet plays two charts with ready()
 * between them. Three signals split the updates: chartChanged covers the note list, travel and
 * maximum, frameChanged covers only elapsed, and changed covers the other properties that can
 * notify. A frame can therefore move the notes without making bindings read the note list again.
 */
#pragma once
// The Rhythm Tap screen: menu → playing (→ handoff → playing in a duet) → over. The chart's
// start, every tap and every frame are read on the one monotonic clock; the song's tones sit
// on the audio clock from the start.

#include "games/memory/rhythm-tap/rhythm_tap_rules.h"
#include "games/memory/timing-kit/TimedGameController.h"

namespace quorvy {

// The option lists and laneList are CONSTANT, so bindings are not told of a change and their data
// has to stay fixed. travel depends on the chosen speed but notifies through chartChanged, so a
// bound view refreshes it on that signal and not on changed.
class RhythmTapController : public TimedGameController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString song READ song WRITE setSong NOTIFY changed)
    Q_PROPERTY(QVariantList songOptions READ songOptions CONSTANT)
    Q_PROPERTY(QString speed READ speed WRITE setSpeed NOTIFY changed)
    Q_PROPERTY(QVariantList speedOptions READ speedOptions CONSTANT)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QVariantList modeOptions READ modeOptions CONSTANT)
    Q_PROPERTY(QVariantList participants READ participants WRITE setParticipants NOTIFY changed)
    Q_PROPERTY(QVariantList players READ players NOTIFY changed)
    Q_PROPERTY(bool canStart READ canStart NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QVariantList laneList READ laneList CONSTANT)
    Q_PROPERTY(QVariantList noteList READ noteList NOTIFY chartChanged)
    Q_PROPERTY(QVariantList judged READ judged NOTIFY changed)
    Q_PROPERTY(double elapsed READ elapsedMs NOTIFY frameChanged)
    Q_PROPERTY(double travel READ travel NOTIFY chartChanged)
    Q_PROPERTY(int score READ score NOTIFY changed)
    Q_PROPERTY(int maximum READ maximum NOTIFY chartChanged)
    Q_PROPERTY(int combo READ combo NOTIFY changed)
    Q_PROPERTY(QString popup READ popup NOTIFY changed)
    Q_PROPERTY(int popupSerial READ popupSerial NOTIFY changed)
    Q_PROPERTY(int activePlayer READ activePlayer NOTIFY changed)
    Q_PROPERTY(int winnerIndex READ winnerIndex NOTIFY changed)
    Q_PROPERTY(QString handoffScoreText READ handoffScoreText NOTIFY changed)
    Q_PROPERTY(QString handoffPassText READ handoffPassText NOTIFY changed)

public:
    explicit RhythmTapController(QObject* parent = nullptr);

    QString song() const { return text(song_->id); }
    void setSong(const QString& id);
    QVariantList songOptions() const { return optionList(rhythm::songs()); }
    QString speed() const { return text(speed_->id); }
    void setSpeed(const QString& id);
    QVariantList speedOptions() const { return optionList(rhythm::speeds()); }
    QString mode() const { return duet_ ? QStringLiteral("multi") : QStringLiteral("solo"); }
    void setMode(const QString& id);
    QVariantList modeOptions() const;
    QVariantList participants() const { return participants_; }
    void setParticipants(const QVariantList& players);
    QVariantList players() const;
    // A duet needs exactly two participants: one or three block the start just as none does. Solo
    // ignores the list.
    bool canStart() const { return !duet_ || participants_.size() == 2; }
    QString startLabel() const { return canStart() ? QStringLiteral("Drop the beat") : QStringLiteral("Add 2 players to start"); }
    QVariantList laneList() const;
    /// The chart's notes: {lane, hit}.
    QVariantList noteList() const;
    /// Per note: true once judged (it is no longer drawn).
    QVariantList judged() const;
    // Gives the stored time and does not read the clock, so all bindings in one frame see the same
    // value.
    double elapsedMs() const { return elapsed_; }
    double travel() const { return speed_->travelMs; }
    int score() const { return chart_.score(); }
    int maximum() const { return chart_.maximum(); }
    int combo() const { return chart_.combo(); }
    QString popup() const { return popup_; }
    // Two equal judgments in a row leave popup with the same text, so the word alone cannot show
    // that a second one arrived.
    int popupSerial() const { return popupSerial_; }
    int activePlayer() const { return active_; }
    int winnerIndex() const;
    QString handoffScoreText() const;
    QString handoffPassText() const;
    QString variant() const;
    QString bestText() const override;
    // The reference shows live judgments. Copy notes() to keep the hit times of a chart that may
    // be replaced.
    const rhythm::Chart& chart() const { return chart_; }
    /// The chart's start on monoNow()'s clock.
    double chartStart() const { return start_; }

    Q_INVOKABLE void start();
    /// A lane pad pressed (0–3), judged on the clock at the moment the press is delivered.
    Q_INVOKABLE void tap(int lane);
    /// "I'm ready!" at the duet's hand-over.
    Q_INVOKABLE void ready();
    Q_INVOKABLE void toMenu();

signals:
    void changed();
    void chartChanged();
    void frameChanged();

protected:
    void onFrame() override;

private:
    void startChart();
    void sweep(double t);
    void finishChart();

    // Points into a table that lives as long as the program, and starts on a real entry so that
    // song() can read it without a null check.
    const rhythm::Song* song_ = &rhythm::song("starlight");
    const rhythm::Speed* speed_ = &rhythm::speed("easy");
    bool duet_ = false;
    QVariantList participants_;
    // Empty until a chart is built, which makes score, maximum and combo 0.
    rhythm::Chart chart_;
    double start_ = 0;
    double elapsed_ = 0;
    bool finishing_ = false;
    QString popup_;
    int popupSerial_ = 0;
    int active_ = 0;
    std::vector<int> scores_;
};

}  // namespace quorvy
