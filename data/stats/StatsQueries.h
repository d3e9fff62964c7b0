#pragma once
// What the screens read from the results: the progress store behind the home badges, and
// history, leaderboards and variants as lists for QML. Reads never fail towards screens.

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvy {

/// The active profile's progress per game: status played or cleared, counters.
class ProgressStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QVariant profileId READ profileId NOTIFY changed)
    Q_PROPERTY(QVariantMap progress READ progress NOTIFY changed)
    Q_PROPERTY(int triedCount READ triedCount NOTIFY changed)
public:
    /// Not default-constructible on purpose: QML must use the application's instance (see create()).
    explicit ProgressStore(QObject* parent) : QObject(parent) {}
    static ProgressStore* create(QQmlEngine*, QJSEngine*);
    bool loaded() const { return loaded_; }
    QVariant profileId() const { return profileId_; }
    QVariantMap progress() const { return progress_; }
    int triedCount() const;
    /// "unplayed", "played" or "cleared".
    Q_INVOKABLE QString statusOf(const QString& gameId) const;
    /// Reloads for the active profile (empty without one).
    Q_INVOKABLE void load();
signals:
    void changed();
private:
    bool loaded_ = false;
    QVariant profileId_;
    QVariantMap progress_;
};

/// History, leaderboards and variants as records for QML.
class StatsQueries : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Results)
    QML_SINGLETON
public:
    using QObject::QObject;
    /// [{profileId, playerName, avatarKey, bestScore, wins, plays, lastPlayedAt}]
    Q_INVOKABLE QVariantList leaderboard(const QString& gameId, const QString& variant = {}) const;
    /// Plays of a game, newest first.
    Q_INVOKABLE QVariantList historyForGame(const QString& gameId, int limit = 100) const;
    /// Plays of the active profile, newest first.
    Q_INVOKABLE QVariantList historyForProfile(int limit = 100) const;
    Q_INVOKABLE QStringList variantsForGame(const QString& gameId) const;
    /// The game stats dialog's two lists at once: {leaderboard (all variants), history (40
    /// newest)}; a failed read leaves a list empty and is logged as "Failed to load game stats modal".
    Q_INVOKABLE QVariantMap gameStats(const QString& gameId) const;
    /// Reads that have failed so far (see GameStatsService::readFailures).
    static std::uint64_t readFailures();
    /// "5 minutes ago" style text for a time in milliseconds.
    Q_INVOKABLE static QString relativeTime(qint64 whenMs);
    /// "Win", "Try again", "Draw", or "Done"/"Completed" for complete (`long` picks "Completed").
    Q_INVOKABLE static QString outcomeLabel(const QString& outcome, bool longForm = false);
};

/// Relative time with a suffix, in English, as of `nowMs`.
QString relativeTimeText(qint64 whenMs, qint64 nowMs);

}  // namespace quorvy
