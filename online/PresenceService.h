#pragma once
// Presence in the room the realtime channel serves: the roster with online flags, kept
// from the channel's messages and sorted online first, then by display name in the
// user's locale collation.
//
//     roomState          the roster becomes `members`
//     presenceUpdate     [{memberId, isOnline, lastSeenAt}, ...] for members already known
//                        (also accepted wrapped as {members: [...]} or {updates: [...]})
//     rosterUpdate       {memberId, isOnline}; going offline sets lastSeenAt to now,
//                        coming online keeps the old value
//     memberJoined       {member}: added or replaced, online
//     memberLeft, memberRemoved, memberBlocked   {memberId}: dropped
//     connectionState "offline"                  the roster is emptied
//
// A member is online only when the server said exactly true.
//
//     auto stop = presence->subscribe([](const std::vector<RosterMember>& roster) { ... });
// calls the listener at once and after every change; QML reads `roster` (a list of maps
// with the member fields) and `onlineCount`.

#include "app/container/service_container.h"
#include "online/RealtimeService.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace quorvy {

/// One roster entry (a room member).
struct RosterMember {
    QString memberId;
    QString displayName;
    QString avatarKey;
    QString role;  ///< "admin" or another role
    bool isGuest = false;
    bool isOnline = false;
    QString lastSeenAt;  ///< ISO time text, empty when never seen
    int plays = 0;
    int wins = 0;

    /// Reads a member record; isOnline only for an exact true. Empty memberId when it has none.
    static RosterMember fromJson(const QJsonObject& member);
    /// {memberId, displayName, avatarKey, role, isGuest, isOnline, lastSeenAt, plays, wins};
    /// lastSeenAt is null when never seen.
    QVariantMap toVariant() const;
    bool isAdmin() const { return role == QLatin1String("admin"); }
};

class PresenceService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList roster READ rosterVariant NOTIFY rosterChanged)
    Q_PROPERTY(int onlineCount READ onlineCount NOTIFY rosterChanged)
    Q_PROPERTY(int size READ size NOTIFY rosterChanged)

public:
    static constexpr const char* serviceName = "PresenceService";
    using Dependencies = DependsOn<RealtimeService>;
    using Listener = std::function<void(const std::vector<RosterMember>& roster)>;

    /// `now` gives the time a member is seen going offline (default: the system clock).
    explicit PresenceService(std::shared_ptr<RealtimeService> realtime, std::function<QDateTime()> now = {});
    ~PresenceService() override;

    /// The roster in its sorted order.
    const std::vector<RosterMember>& roster() const { return roster_; }
    QVariantList rosterVariant() const;
    int onlineCount() const;
    int size() const { return static_cast<int>(roster_.size()); }
    /// The member with that id, or none.
    const RosterMember* member(const QString& memberId) const;

    /// Calls the listener at once with the roster and after every change; returns its removal.
    [[nodiscard]] std::function<void()> subscribe(Listener listener);

    /// Online first, then by display name (locale collation), then by member id.
    static void sortRoster(std::vector<RosterMember>& roster);

signals:
    void rosterChanged();

private:
    void changed();
    void replace(const QJsonArray& members);
    void applyPresence(const QJsonArray& updates);
    void applyRosterUpdate(const QJsonObject& payload);
    void add(const QJsonObject& member);
    void drop(const QString& memberId);

    std::shared_ptr<RealtimeService> realtime_;
    std::function<QDateTime()> now_;
    std::vector<RosterMember> roster_;
    std::vector<RealtimeService::Unsubscribe> subscriptions_;
    std::map<int, std::shared_ptr<Listener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace quorvy
