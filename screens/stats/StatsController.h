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
    // Online: the rooms whose leaderboards can be shown ({id, name, emoji}), the chosen source
    // ("" for this device, else a room id), and the chosen room's board for one online game.
    Q_PROPERTY(QVariantList rooms READ rooms NOTIFY changed)
    Q_PROPERTY(QString source READ source WRITE selectSource NOTIFY changed)
    Q_PROPERTY(QVariantList roomGames READ roomGames CONSTANT)
    Q_PROPERTY(QString roomGame READ roomGame WRITE selectRoomGame NOTIFY changed)
    Q_PROPERTY(bool roomBoardLoading READ roomBoardLoading NOTIFY changed)
    Q_PROPERTY(QVariantList roomBoard READ roomBoard NOTIFY changed)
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
    QVariantList rooms() const { return rooms_; }
    QString source() const { return source_; }
    void selectSource(const QString& roomId);
    QVariantList roomGames() const;
    QString roomGame() const { return roomGame_; }
    void selectRoomGame(const QString& gameId);
    bool roomBoardLoading() const { return roomBoardLoading_; }
    QVariantList roomBoard() const { return roomBoard_; }

    /// Reloads everything for the active profile.
    Q_INVOKABLE void reload();

signals:
    // Code that alters a member behind a property must emit this, or QML keeps showing the old
    // value. Emit it after the last member is updated: directly connected handlers run at once and
    // would otherwise read a half-updated state.
    void changed();

private:
    void loadLeaderboard();
    void loadOnline();
    void loadRoomBoard();
    QString accountId() const;

    int gamesPlayed_ = 0, differentGames_ = 0, cleared_ = 0, newToTry_ = 0;
    bool historyLoaded_ = false, boardsLoaded_ = false;
    QVariantList history_, boardGames_, leaderboard_;
    QString selectedGame_, selectedVariant_;
    QStringList variants_;
    QVariantList localHistory_, onlineHistory_;
    QVariantList rooms_, roomBoard_;
    QString source_, roomGame_ = QStringLiteral("memory-match");
    bool roomBoardLoading_ = false;
    int onlineGeneration_ = 0, boardGeneration_ = 0;
};

}  // namespace quorvy
