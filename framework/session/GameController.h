#pragma once
// The base of every game screen's controller. It carries what all games share, so a
// game's controller holds only its own rules and state:
//  - the `session` property and its wiring (best scores refresh the best-score line);
//  - the phase (`menu` → the game's own phases → `over`) with its change signal;
//  - the injectable random source and clock;
//  - one bundle of pending timers and background jobs, cancelled together on Back,
//    leave, restart and destruction;
//  - the tick counter of the round clock;
//  - the end-of-round record the end panel reads as one object, with the short beat
//    that shows the final board before the panel opens and the "See the board" toggle.

#include "framework/random/random_source.h"
#include "framework/session/GameSession.h"
#include "framework/widgets/GameClock.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace quorvy {

/// What the end panel shows for a finished round.
struct RoundEnd {
    QString outcome = QStringLiteral("win");  ///< win, lose, draw or ended
    QString title;                            ///< empty: the panel's default for the outcome
    QString subtitle;
    double score = 0;
    bool hasBest = false;  ///< the profile has a best for the variant
    double best = 0;
    int stars = -1;        ///< 0..3, or -1 for a round without stars
    bool isNewBest = false;
    QVariantList stats;    ///< figures: [{icon, label, value}]
    /// The end sound: by default the outcome's (win, lose, success for a draw, none when ended).
    std::optional<QString> sound;

    /// One figure of the panel.
    static QVariantMap stat(const QString& icon, const QString& label, const QVariant& value);
    QVariantMap toMap() const;
};

class GameController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the game screen controllers")
    Q_PROPERTY(GameSession* session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(int elapsed READ elapsed NOTIFY elapsedChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY elapsedChanged)
    Q_PROPERTY(QString bestText READ bestText NOTIFY bestTextChanged)
    Q_PROPERTY(QVariantMap roundEnd READ roundEndMap NOTIFY roundEndChanged)
    Q_PROPERTY(bool panelOpen READ panelOpen NOTIFY panelChanged)
    Q_PROPERTY(bool panelHidden READ panelHidden NOTIFY panelChanged)

public:
    /// How long the final board shows before the end panel opens.
    static constexpr int kEndBeatMs = 600;

    using Clock = std::function<qint64()>;

    explicit GameController(QObject* parent = nullptr);
    ~GameController() override;

    GameSession* session() const { return session_; }
    void setSession(GameSession* session);
    QString phase() const { return phase_; }
    bool inPhase(QLatin1String name) const { return phase_ == name; }
    int elapsed() const { return clockOffset_ + ticks_.count(); }
    QString timeText() const;
    /// The menu's best-score line; each game words its own (empty: none).
    virtual QString bestText() const { return {}; }
    const RoundEnd& roundEnd() const { return roundEnd_; }
    QVariantMap roundEndMap() const { return roundEnd_.toMap(); }
    bool panelOpen() const { return panel_ == Panel::Open; }
    bool panelHidden() const { return panel_ == Panel::Hidden; }

    /// Hides the end panel to look at the final board ("See the board", Escape).
    Q_INVOKABLE void hidePanel();
    /// Brings the end panel back.
    Q_INVOKABLE void showPanel();

    /// For tests, tools and benchmarks: the random source and the clock.
    void setRandom(Random random) { random_ = std::move(random); }
    const Random& random() const { return random_; }
    void setClock(Clock clock) { clock_ = std::move(clock); }
    qint64 now() const { return clock_(); }
    /// For tests: the beat before the end panel (0 opens it at once, still on the next turn).
    void setEndBeatMs(int ms) { endBeatMs_ = ms; }
    /// Timers and background jobs still pending.
    int pendingCount() const;

    /// A rules option table ({id, label, description[, disabled, disabledHint]} fields) as
    /// the entries OptionGroup shows.
    template <class Options>
    static QVariantList optionList(const Options& options);
    static QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

signals:
    void sessionChanged();
    void phaseChanged();
    void elapsedChanged();
    void bestTextChanged();
    void roundEndChanged();
    void panelChanged();

protected:
    void setPhase(const QString& phase);
    /// Back to the menu: pending steps are dropped, the clock stops, the panel closes (the
    /// last round's record stays readable until the next round).
    void enterMenu();
    /// Clears what the last round left (pending steps, clock, record, panel) before a new one.
    void resetRound();

    /// Runs `action` once after `ms`, unless the pending steps are cancelled first. The
    /// handle lets a game drop this one step early (see dropStep).
    QPointer<QTimer> after(int ms, std::function<void()> action);
    /// Runs `action` every `ms` until the step is dropped or the pending steps are cancelled.
    QPointer<QTimer> every(int ms, std::function<void()> action);
    /// Drops one pending step; true when it was still waiting.
    static bool dropStep(QPointer<QTimer>& step);
    static bool isWaiting(const QPointer<QTimer>& step) { return step && step->isActive(); }
    /// Drops every pending timer and background result.
    void cancelPending();
    /// Runs `work` on a worker thread and `done` with its result on this thread, unless the
    /// pending steps were cancelled meanwhile. `work` may poll the flag it is given to stop early.
    template <class R>
    void runInBackground(std::function<R(const std::atomic_bool& cancelled)> work, std::function<void(R)> done);

    /// The round clock (whole seconds while running).
    void startClock() { ticks_.setRunning(true); }
    void stopClock() { ticks_.setRunning(false); }
    /// Back to `seconds` (a resumed game starts from its saved time).
    void resetClock(int seconds = 0);
    void setClockInterval(int ms) { ticks_.setInterval(ms); }

    /// The profile's best for `variant`, if any.
    std::optional<double> bestFor(const QString& variant) const;
    void playSfx(const QString& name);
    /// Records a higher-is-better one-player score into `end` (best, hasBest, isNewBest);
    /// a failed write is logged under `failureText`.
    void recordScore(RoundEnd& end, const QString& variant, const QString& failureText);

    /// Ends a solved one-player puzzle: records `end.score` under `variant` and shows the
    /// figures Score, Moves, Time and, when the profile has one, Best.
    void finishSolved(RoundEnd end, const QString& variant, int moves, const QString& failureText);

    /// Records a pass-and-play round: one participant per player entry ({profileId, name,
    /// avatarKey}) with its score, `winner` the winning entry or none for a draw; the time
    /// is the session's since markStart.
    /// A failed write is also logged under the game's own `failureText` when one is given.
    void recordPassAndPlay(const QString& variant, const QVariantList& players, const std::vector<double>& scores,
                           std::optional<int> winner, const QString& failureText = {});
    /// The name of player entry `index`, or "Player N" when it has none.
    static QString playerName(const QVariantList& players, int index);

    /// Ends the round: the phase becomes `over`, the end sound plays once, and after a short
    /// beat on the final board the panel opens with `end`.
    void finishRound(RoundEnd end);

    /// The saved unfinished game of the active profile for this game (one per game).
    /// Without an active profile nothing is saved or found; failures are logged under the
    /// given text and count as "nothing saved".
    bool canSaveGame() const;
    bool saveGameState(const QJsonValue& record, const QString& failureText);
    std::optional<QJsonValue> loadGameState(const QString& failureText);
    void clearGameState(const QString& failureText);

    /// Called when the session, its game or its active profile changes: games with saved
    /// rounds look theirs up again here.
    virtual void sessionContextChanged() {}

private:
    enum class Panel { Closed, Beat, Open, Hidden };
    using Job = std::function<std::shared_ptr<void>(const std::atomic_bool&)>;
    /// The untyped core of runInBackground (kept out of the header so controllers compile quickly).
    void startJob(Job work, std::function<void(std::shared_ptr<void>)> done);
    void setPanel(Panel panel);

    QPointer<GameSession> session_;
    QString phase_ = QStringLiteral("menu");
    Random random_;
    Clock clock_;
    TickCounter ticks_;
    int clockOffset_ = 0;
    RoundEnd roundEnd_;
    Panel panel_ = Panel::Closed;
    int endBeatMs_ = kEndBeatMs;
    QObject* pending_ = nullptr;  // parent of every pending timer and job watcher
    std::shared_ptr<std::atomic_bool> cancelled_;
};

template <class Options>
QVariantList GameController::optionList(const Options& options) {
    QVariantList out;
    for (const auto& o : options) {
        QVariantMap entry{{QStringLiteral("id"), text(o.id)}, {QStringLiteral("label"), text(o.label)}};
        if constexpr (requires { o.description; }) {
            if (!std::string_view(o.description).empty()) entry.insert(QStringLiteral("description"), text(o.description));
        }
        if constexpr (requires { o.disabled; }) {
            if (o.disabled) entry.insert(QStringLiteral("disabled"), true);
        }
        if constexpr (requires { o.disabledHint; }) {
            if (!std::string_view(o.disabledHint).empty()) entry.insert(QStringLiteral("disabledHint"), text(o.disabledHint));
        }
        out << entry;
    }
    return out;
}

template <class R>
void GameController::runInBackground(std::function<R(const std::atomic_bool&)> work, std::function<void(R)> done) {
    startJob([work = std::move(work)](const std::atomic_bool& cancelled) -> std::shared_ptr<void> {
                 return std::make_shared<R>(work(cancelled));
             },
             [done = std::move(done)](std::shared_ptr<void> result) { done(std::move(*static_cast<R*>(result.get()))); });
}

}  // namespace quorvy
