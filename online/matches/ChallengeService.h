#pragma once
// Challenges of the room being looked at: the REST requests (room token) and the kept list,
// followed on the realtime channel.
//
//   roomState                          the kept challenges become its `challenges`; dismissals of
//                                      challenges that no longer exist are forgotten
//   challengeCreated, challengeUpdated {challenge} is kept
//   challengeCancelled, challengeExpired  {challengeId} is forgotten with its dismissal
//   connection "offline"               everything is forgotten
//
// Visible list: kept challenges whose status is open or accepted and that this player has not
// dismissed, newest first by createdAt. Listeners get it at once and after every change.
//
// Two sets live for the whole run, shared with the room screen: pending acceptances (the
// challenges this player has just accepted) and auto-open sessions (sessions to open without
// asking). Keeping a challenge that carries a sessionId and is a pending acceptance moves the
// session into the auto-open sessions.

#include "app/container/service_container.h"
#include "online/AjaxService.h"
#include "online/RealtimeService.h"

#include <QFuture>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace quorvy {

/// The body of a new challenge.
struct ChallengeDraft {
    QString gameId;
    QString variant;
    QString targetMemberId;  ///< empty: an open request
    int requiredPlayers = 2;
    /// {gameId, variant, targetMemberId (null when open), requiredPlayers}
    QJsonObject toJson() const;
};

class ChallengeService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* serviceName = "ChallengeService";
    using Dependencies = DependsOn<AjaxService, RealtimeService>;
    using Listener = std::function<void(const std::vector<QJsonObject>& visible)>;

    ChallengeService(std::shared_ptr<AjaxService> ajax, std::shared_ptr<RealtimeService> realtime);
    ~ChallengeService() override;

    /// GET …/challenges: replaces the kept challenges, clears dismissals, notifies.
    QFuture<QJsonArray> list(const QString& roomId);
    /// POST …/challenges; the answer is kept.
    QFuture<QJsonObject> create(const QString& roomId, const ChallengeDraft& draft);
    /// POST …/challenges/{id}/accept; the answer is kept.
    QFuture<QJsonObject> accept(const QString& roomId, const QString& challengeId);
    /// POST …/challenges/{id}/decline; the answer is kept.
    QFuture<QJsonObject> decline(const QString& roomId, const QString& challengeId);
    /// DELETE …/challenges/{id}; the challenge is forgotten.
    QFuture<void> cancel(const QString& roomId, const QString& challengeId);

    void dismiss(const QString& challengeId);
    bool isDismissed(const QString& challengeId) const { return dismissed_.count(challengeId) > 0; }

    [[nodiscard]] std::function<void()> subscribe(Listener listener);
    std::vector<QJsonObject> liveList() const;
    /// A kept challenge ({} when unknown).
    QJsonObject challenge(const QString& challengeId) const;

    void markPendingAcceptance(const QString& challengeId) { pending_.insert(challengeId); }
    void dropPendingAcceptance(const QString& challengeId) { pending_.erase(challengeId); }
    bool isPendingAcceptance(const QString& challengeId) const { return pending_.count(challengeId) > 0; }
    void addAutoOpen(const QString& sessionId) { autoOpen_.insert(sessionId); }
    bool isAutoOpen(const QString& sessionId) const { return autoOpen_.count(sessionId) > 0; }

signals:
    void changed();

private:
    void keep(const QJsonObject& challenge);
    void forget(const QString& challengeId);
    void replace(const QJsonArray& challenges, bool clearDismissals);
    void notify();
    QString base(const QString& roomId) const;

    std::shared_ptr<AjaxService> ajax_;
    std::shared_ptr<RealtimeService> realtime_;
    std::map<QString, QJsonObject> kept_;
    std::set<QString> dismissed_;
    std::set<QString> pending_;
    std::set<QString> autoOpen_;
    std::vector<RealtimeService::Unsubscribe> subscriptions_;
    std::map<int, std::shared_ptr<Listener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace quorvy
