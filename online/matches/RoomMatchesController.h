#pragma once
// The match parts of the room screen: the challenge cards with their countdowns and actions,
// the challenge dialog's choices and sending, the incoming-challenge notices, the game
// invitation banner and "Your games in progress". It follows ChallengeService and the room's
// realtime channel (held by the room screen); the clock is injectable for tests.
//
// For QML (all notify through `changed`):
//   roomId              set by the screen
//   canChallenge        set by the screen (the room controller's rule)
//   defaultGameId       the room's default game, set by the screen
//   viewerId            the viewer's member id ("" while unknown)
//   cards               [{challengeId, gameId, gameName, tags [labels], who, seats, timeLeft,
//                        accept, secondary, cancel, waiting, busy}]
//   notices             [{challengeId, gameId, line, targeted}]
//   invitation          {sessionId, gameId, title, text} or {} when none
//   gamesInProgress     [{sessionId, gameId, gameName, question}]
//   dialogError         the challenge dialog's failure text, "" when none
//   sending             a challenge is being sent

#include "online/PresenceService.h"
#include "online/RealtimeService.h"
#include "online/matches/ChallengeService.h"
#include "online/matches/OnlineGameService.h"

#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <vector>

namespace quorvy {

class RoomMatchesController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString roomId READ roomId WRITE setRoomId NOTIFY changed)
    Q_PROPERTY(bool canChallenge READ canChallenge WRITE setCanChallenge NOTIFY changed)
    Q_PROPERTY(QString defaultGameId READ defaultGameId WRITE setDefaultGameId NOTIFY changed)
    Q_PROPERTY(QString viewerId READ viewerId NOTIFY changed)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(QVariantList notices READ notices NOTIFY changed)
    Q_PROPERTY(QVariantMap invitation READ invitation NOTIFY changed)
    Q_PROPERTY(QVariantList gamesInProgress READ gamesInProgress NOTIFY changed)
    Q_PROPERTY(QString dialogError READ dialogError NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
public:
    static constexpr int kTickMs = 1000;

    explicit RoomMatchesController(QObject* parent = nullptr);
    ~RoomMatchesController() override;

    QString roomId() const { return roomId_; }
    void setRoomId(const QString& roomId);
    bool canChallenge() const { return canChallenge_; }
    void setCanChallenge(bool on);
    QString defaultGameId() const { return defaultGameId_; }
    void setDefaultGameId(const QString& id);
    QString viewerId() const;
    QVariantList cards() const;
    QVariantList notices() const { return notices_; }
    QVariantMap invitation() const { return invitation_; }
    QVariantList gamesInProgress() const;
    QString dialogError() const { return dialogError_; }
    bool sending() const { return sending_; }

    // Cards
    Q_INVOKABLE void accept(const QString& challengeId);
    Q_INVOKABLE void decline(const QString& challengeId);
    Q_INVOKABLE void cancel(const QString& challengeId);
    Q_INVOKABLE void dismiss(const QString& challengeId);
    // Notices
    Q_INVOKABLE void noticeAccept(const QString& challengeId);
    Q_INVOKABLE void noticeDecline(const QString& challengeId);
    Q_INVOKABLE void noticeDismiss(const QString& challengeId);
    // Invitation and games in progress
    Q_INVOKABLE void openGame(const QString& sessionId, const QString& gameId);
    /// Sends `resign` (the screen asked first); false with a toast when it could not be sent.
    Q_INVOKABLE bool resignSession(const QString& sessionId);

    // The challenge dialog
    /// [{id, name}] of the online games in their order.
    Q_INVOKABLE QVariantList onlineGames() const;
    /// The room's default game when it is an online game, else the first online game.
    Q_INVOKABLE QString initialGame() const;
    /// Chess: [{category, controls: [{id, label, detail}]}]; empty for the other games.
    Q_INVOKABLE QVariantList timeControlGroups() const;
    /// Memory Match: [{id, label, description}] and [{id, label}].
    Q_INVOKABLE QVariantList boardSizes() const;
    Q_INVOKABLE QVariantList memoryThemes() const;
    /// The player counts an open request may ask for: max(2, min) … max.
    Q_INVOKABLE QVariantList playerChoices(const QString& gameId) const;
    /// The variant key for the chosen options (chess: the time control id; memory: grid and theme).
    Q_INVOKABLE static QString variantFor(const QString& gameId, const QString& first = {}, const QString& second = {});
    /// Sends the challenge; emits challengeSent() on success, else sets dialogError.
    Q_INVOKABLE void createChallenge(const QString& gameId, const QString& variant, const QString& targetMemberId,
                                     int players);
    Q_INVOKABLE void clearDialogError();

    /// The tags of a variant: the label of each choice that differs from its default.
    static QStringList variantTags(const QString& gameId, const QString& variant);

    // ---- for tests ----
    struct Services {
        std::shared_ptr<ChallengeService> challenges;
        std::shared_ptr<OnlineGameService> games;
        std::shared_ptr<RealtimeService> realtime;
        std::shared_ptr<PresenceService> presence;
    };
    void setServices(Services services);
    void setClock(std::function<qint64()> nowMs) { now_ = std::move(nowMs); }
    void setNavigator(std::function<void(const QString&)> navigate) { navigate_ = std::move(navigate); }
    /// Toasts go here instead of the message service (type, text).
    void setToaster(std::function<void(const QString&, const QString&)> toast) { toast_ = std::move(toast); }
    /// Re-reads the clock (the 1000 ms tick does this).
    void tick();

signals:
    void changed();
    void challengeSent();

private:
    void start();
    void stop();
    void listChanged(const std::vector<QJsonObject>& visible);
    void onChallengeCreated(const QJsonObject& challenge);
    void removeNotice(const QString& challengeId);
    void onSessionStarted(const QJsonObject& payload);
    void onGameOver(const QJsonObject& payload);
    void onRoomState(const QJsonObject& payload);
    void runCardRequest(const QString& challengeId, QFuture<QJsonObject> request, bool isAccept);
    void toast(const QString& type, const QString& text);
    void go(const QString& target);
    QString nameOf(const QString& memberId, const QString& fallback) const;
    qint64 now() const;

    Services services_;
    QString roomId_;
    bool canChallenge_ = false;
    QString defaultGameId_;
    std::vector<QJsonObject> visible_;
    QVariantList notices_;
    QVariantMap invitation_;
    std::vector<QJsonObject> sessions_;  // the room's sessions still being played
    QSet<QString> busy_;
    QString dialogError_;
    bool sending_ = false;
    QTimer tick_;
    std::function<qint64()> now_;
    std::function<void(const QString&)> navigate_;
    std::function<void(const QString&, const QString&)> toast_;
    std::vector<std::function<void()>> subscriptions_;
    int generation_ = 0;
};

}  // namespace quorvy
