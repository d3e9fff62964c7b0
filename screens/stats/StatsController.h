/*
 * Holds the stats screen's values as cached members and hands them to QML as properties. The
 * getters defined here only copy those members, so a binding that reads them never starts a load.
 * Only selectedGame and selectedVariant can be written from QML, and such an assignment goes
 * through selectGame() or selectVariant(). All properties share one changed() signal, so a single
 * emission makes QML read every bound value again.
 */
#pragma once
// The stats screen's state: summary figures, recent history, and the device leaderboards
// with their game and variant choice. Loads when the screen opens and when the active
// profile changes; reads never fail towards the screen.

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class StatsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(int gamesPlayed READ gamesPlayed NOTIFY changed)
    Q_PROPERTY(int differentGames READ differentGames NOTIFY changed)
    Q_PROPERTY(int cleared READ cleared NOTIFY changed)
    Q_PROPERTY(int newToTry READ newToTry NOTIFY changed)
    Q_PROPERTY(bool historyLoaded READ historyLoaded NOTIFY changed)
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
    Q_PROPERTY(bool boardsLoaded READ boardsLoaded NOTIFY changed)
    Q_PROPERTY(QVariantList boardGames READ boardGames NOTIFY changed)
    Q_PROPERTY(QString selectedGame READ selectedGame WRITE selectGame NOTIFY changed)
    Q_PROPERTY(QStringList variants READ variants NOTIFY changed)
    Q_PROPERTY(QString selectedVariant READ selectedVariant WRITE selectVariant NOTIFY changed)
    Q_PROPERTY(QVariantList leaderboard READ leaderboard NOTIFY changed)
public:
    explicit StatsController(QObject* parent = nullptr);

    QString subtitle() const;
    int gamesPlayed() const { return gamesPlayed_; }
    int differentGames() const { return differentGames_; }
    int cleared() const { return cleared_; }
    int newToTry() const { return newToTry_; }
    bool historyLoaded() const { return historyLoaded_; }
    QVariantList history() const { return history_; }
    bool boardsLoaded() const { return boardsLoaded_; }
    QVariantList boardGames() const { return boardGames_; }
    QString selectedGame() const { return selectedGame_; }
    void selectGame(const QString& gameId);
    QStringList variants() const { return variants_; }
    QString selectedVariant() const { return selectedVariant_; }
    void selectVariant(const QString& variant);
    QVariantList leaderboard() const { return leaderboard_; }

    /// Reloads everything for the active profile.
    Q_INVOKABLE void reload();

signals:
    // Code that alters a member behind a property must emit this, or QML keeps showing the old
    // value. Emit it after the last member is updated: directly connected handlers run at once and
    // would otherwise read a half-updated state.
    void changed();

private:
    void loadLeaderboard();

    int gamesPlayed_ = 0, differentGames_ = 0, cleared_ = 0, newToTry_ = 0;
    // The lists start out empty, so these flags are what separates "not loaded yet" from "loaded,
    // with nothing to show".
    bool historyLoaded_ = false, boardsLoaded_ = false;
    QVariantList history_, boardGames_, leaderboard_;
    QString selectedGame_, selectedVariant_;
    QStringList variants_;
};

}  // namespace quorvy
