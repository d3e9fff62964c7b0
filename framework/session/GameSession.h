#pragma once
// The session controller every game screen gets: it knows the game and the active
// profile, keeps the profile's best scores for the game, times the round and records
// finished rounds. Usable from C++ controllers and from QML.

#include <QElapsedTimer>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace quorvy {

/// What recording a one-player score means for the end panel.
struct RecordedScore {
    bool isNewBest = false;
    bool hasBest = false;  ///< the profile has a best for the variant (after this round)
    double best = 0;       ///< max(stored best, this score); this score when nothing was stored
};

class GameSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap game READ game WRITE setGame NOTIFY gameChanged)
    Q_PROPERTY(QVariant profileId READ profileIdVariant NOTIFY profileChanged)
    Q_PROPERTY(QVariantMap bestScores READ bestScores NOTIFY bestScoresChanged)

public:
    explicit GameSession(QObject* parent = nullptr);

    QVariantMap game() const { return game_; }
    void setGame(const QVariantMap& game);
    QString gameId() const { return game_.value(QStringLiteral("id")).toString(); }
    std::optional<qint64> profileId() const;
    QVariant profileIdVariant() const;
    QVariantMap bestScores() const { return bestScores_; }
    /// The best score of a variant, if the profile has one.
    std::optional<double> bestFor(const QString& variant) const;

    /// Begins timing a round and reports the game start.
    Q_INVOKABLE void markStart(const QString& variant);
    /// Records a one-player round: {variant, score, higherIsBetter = true, outcome = "complete"}.
    /// Returns {best, isNewBest}; on a failed write also {error}.
    Q_INVOKABLE QVariantMap submitResult(const QVariantMap& result);
    /// Records a higher-is-better score for `variant`; a failed write is logged under
    /// `failureText` and counts as no new best.
    RecordedScore recordScore(const QString& variant, double score, const QString& failureText);
    /// Records a pass-and-play round: {variant, participants: [{profileId, playerName, avatarKey,
    /// score, outcome?}], winnerIndex (-1 or absent for none), timeMs}.
    /// False when a row or a best could not be written (each failure is logged).
    Q_INVOKABLE bool submitSession(const QVariantMap& session);
    /// Milliseconds since the last markStart, or 0.
    Q_INVOKABLE qint64 sessionTimeMs() const;
    Q_INVOKABLE void playSfx(const QString& name);
    Q_INVOKABLE void playTone(double frequency, int durationMs = 300, const QString& waveform = QStringLiteral("sine"),
                              double volume = 0.3);
    /// Reloads the best scores of the active profile for this game.
    Q_INVOKABLE void reloadBestScores();

    /// The next session id of this run ("s-{time base 36}-{counter}").
    static QString nextSessionId();

signals:
    void gameChanged();
    void profileChanged();
    void bestScoresChanged();

private:
    bool requireGame(const char* operation) const;

    QVariantMap game_;
    QVariantMap bestScores_;
    QElapsedTimer round_;
};

}  // namespace quorvy
