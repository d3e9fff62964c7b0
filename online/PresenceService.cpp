/*
 * Keeps a room's roster in step with the realtime channel's messages. The constructor subscribes
 * one handler per message name; each handler edits roster_ and, when there is something to report,
 * ends in changed(), which sorts, emits rosterChanged() and then calls the listeners. Entries are
 * found by a linear search on memberId, and replace() and add() keep that id non-empty and unique.
 * The destructor ends the subscriptions, because the handlers hold a plain pointer to this object.
 */
#include "online/PresenceService.h"

#include <QCollator>
#include <QPointer>
#include <QJsonArray>
#include <algorithm>

namespace quorvy {

namespace {

QString text(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); }

int count(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    // Anything but a whole, non-negative number becomes 0: -3, 2.5 and the text "7" all do, as
    // toInt() returns its default 0 for a fraction.
    return v.isDouble() ? std::max(0, v.toInt()) : 0;
}

}  // namespace

RosterMember RosterMember::fromJson(const QJsonObject& member) {
    RosterMember m;
    m.memberId = text(member, "memberId");
    m.displayName = text(member, "displayName");
    m.avatarKey = text(member, "avatarKey");
    m.role = text(member, "role");
    // Comparing with a JSON true, rather than converting, makes 1, "true" and a missing key all
    // read as false.
    m.isGuest = member.value(QStringLiteral("isGuest")) == QJsonValue(true);
    m.isOnline = member.value(QStringLiteral("isOnline")) == QJsonValue(true);
    m.lastSeenAt = text(member, "lastSeenAt");
    m.plays = count(member, "plays");
    m.wins = count(member, "wins");
    return m;
}

QVariantMap RosterMember::toVariant() const {
    return {
        {QStringLiteral("memberId"), memberId},
        {QStringLiteral("displayName"), displayName},
        {QStringLiteral("avatarKey"), avatarKey},
        {QStringLiteral("role"), role},
        {QStringLiteral("isGuest"), isGuest},
        {QStringLiteral("isOnline"), isOnline},
        {QStringLiteral("lastSeenAt"), lastSeenAt.isEmpty() ? QVariant() : QVariant(lastSeenAt)},
        {QStringLiteral("plays"), plays},
        {QStringLiteral("wins"), wins},
    };
}

PresenceService::PresenceService(std::shared_ptr<RealtimeService> realtime, std::function<QDateTime()> now)
    : realtime_(std::move(realtime)), now_(std::move(now)) {
    if (!now_) now_ = [] { return QDateTime::currentDateTimeUtc(); };
    // Without a channel there are no subscriptions, so the roster stays empty and the other
    // methods still work.
    if (!realtime_) return;
    // Stores each removal function as it subscribes, so a handler added through this helper is
    // also ended by the destructor.
    auto on = [this](const char* name, std::function<void(const QJsonValue&)> handler) {
        subscriptions_.push_back(realtime_->on(QString::fromLatin1(name), std::move(handler)));
    };
    on("roomState", [this](const QJsonValue& p) { replace(p.toObject().value(QStringLiteral("members")).toArray()); });
    on("presenceUpdate", [this](const QJsonValue& p) {
        if (p.isArray()) return applyPresence(p.toArray());
        const QJsonObject o = p.toObject();
        // With neither key present the value is undefined, toArray() gives an empty array and
        // nothing changes.
        applyPresence(o.contains(QStringLiteral("members")) ? o.value(QStringLiteral("members")).toArray()
                                                            : o.value(QStringLiteral("updates")).toArray());
    });
    on("rosterUpdate", [this](const QJsonValue& p) { applyRosterUpdate(p.toObject()); });
    on("memberJoined", [this](const QJsonValue& p) { add(p.toObject().value(QStringLiteral("member")).toObject()); });
    for (const char* name : {"memberLeft", "memberRemoved", "memberBlocked"}) {
        on(name, [this](const QJsonValue& p) { drop(p.toObject().value(QStringLiteral("memberId")).toString()); });
    }
    // A roster belongs to one room: moving the channel to another room empties it.
    connect(realtime_.get(), &RealtimeService::roomChanged, this, [this] {
        // An empty roster has nothing to clear, so listeners are not called for it.
        if (roster_.empty()) return;
        roster_.clear();
        changed();
    });
    on("connectionState", [this](const QJsonValue& state) {
        if (state.toString() == QLatin1String("offline") && !roster_.empty()) {
            roster_.clear();
            changed();
        }
    });
}

PresenceService::~PresenceService() {
    // Must run while realtime_ is still held; members are destroyed only after this body.
    for (auto& stop : subscriptions_) stop();
}

void PresenceService::sortRoster(std::vector<RosterMember>& roster) {
    // The user's locale; the bare C locale would compare code points ("Zoe" before "ava").
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    // For example, online "Zoe" comes before offline "Ava", and two online members both named
    // "Ava" are ordered by id. Since ids are unique, the result does not depend on the order in
    // which messages arrived.
    std::stable_sort(roster.begin(), roster.end(), [&collator](const RosterMember& a, const RosterMember& b) {
        if (a.isOnline != b.isOnline) return a.isOnline;
        const int byName = collator.compare(a.displayName, b.displayName);
        if (byName != 0) return byName < 0;
        return a.memberId < b.memberId;
    });
}

QVariantList PresenceService::rosterVariant() const {
    QVariantList list;
    list.reserve(static_cast<qsizetype>(roster_.size()));
    for (const auto& m : roster_) list.push_back(m.toVariant());
    return list;
}

int PresenceService::onlineCount() const {
    return static_cast<int>(std::count_if(roster_.begin(), roster_.end(), [](const RosterMember& m) { return m.isOnline; }));
}

// The pointer goes into roster_, so the next change may leave it dangling or showing another
// member, because entries are sorted, added and erased in place. Use it at once or copy the entry.
const RosterMember* PresenceService::member(const QString& memberId) const {
    auto it = std::find_if(roster_.begin(), roster_.end(), [&](const RosterMember& m) { return m.memberId == memberId; });
    return it == roster_.end() ? nullptr : &*it;
}

std::function<void()> PresenceService::subscribe(Listener listener) {
    // Ids are not reused, so calling a removal function twice cannot remove a later listener.
    const int id = nextListener_++;
    auto shared = std::make_shared<Listener>(std::move(listener));
    listeners_.emplace(id, shared);
    (*shared)(roster_);
    // The removal function may outlive the service; the guarded pointer then turns it into a
    // no-op.
    QPointer<PresenceService> self(this);
    return [self, id] {
        if (self) self->listeners_.erase(id);
    };
}

// Every roster edit ends here, after the edit is complete. Sorting comes first so that signal
// handlers and listeners see the final order.
void PresenceService::changed() {
    sortRoster(roster_);
    // A slot or listener may destroy this service, so the guard is checked after the signal and
    // before each listener, ahead of any use of a member.
    QPointer<PresenceService> self(this);
    emit rosterChanged();
    if (!self) return;
    // Iterating over a copy lets listeners subscribe or unsubscribe during the round, and its
    // shared pointers keep a listener alive while it removes itself. The count() test below skips
    // one removed earlier in the round; one added meanwhile already got the roster from
    // subscribe().
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot) {
        if (!self) return;
        if (listeners_.count(id)) (*listener)(roster_);
    }
}

void PresenceService::replace(const QJsonArray& members) {
    roster_.clear();
    for (const QJsonValue& v : members) {
        RosterMember m = RosterMember::fromJson(v.toObject());
        if (m.memberId.isEmpty()) continue;
        // When an id occurs twice in the message, the later record wins and the roster keeps one
        // entry.
        auto same = std::find_if(roster_.begin(), roster_.end(), [&](const RosterMember& r) { return r.memberId == m.memberId; });
        if (same != roster_.end()) {
            *same = std::move(m);
        } else {
            roster_.push_back(std::move(m));
        }
    }
    changed();
}

void PresenceService::applyPresence(const QJsonArray& updates) {
    // A batch is announced once: five updates of which two match known members cause a single
    // changed(), and none matching causes no call. Leaving the sort until after the loop also
    // keeps the search and edits on a stable order.
    bool any = false;
    for (const QJsonValue& v : updates) {
        const QJsonObject u = v.toObject();
        const QString id = u.value(QStringLiteral("memberId")).toString();
        auto it = std::find_if(roster_.begin(), roster_.end(), [&](const RosterMember& m) { return m.memberId == id; });
        if (id.isEmpty() || it == roster_.end()) continue;
        it->isOnline = u.value(QStringLiteral("isOnline")) == QJsonValue(true);
        // Unlike in applyRosterUpdate(), the time is taken from the message as it is, so a missing
        // one clears the old value.
        it->lastSeenAt = u.value(QStringLiteral("lastSeenAt")).toString();
        any = true;
    }
    if (any) changed();
}

void PresenceService::applyRosterUpdate(const QJsonObject& payload) {
    const QString id = payload.value(QStringLiteral("memberId")).toString();
    auto it = std::find_if(roster_.begin(), roster_.end(), [&](const RosterMember& m) { return m.memberId == id; });
    if (id.isEmpty() || it == roster_.end()) return;
    const bool online = payload.value(QStringLiteral("isOnline")) == QJsonValue(true);
    // Has to run before the flag is overwritten, since it looks for the step from online to
    // offline. A repeated offline message therefore keeps the first time.
    if (!online && it->isOnline) it->lastSeenAt = now_().toUTC().toString(Qt::ISODateWithMs);
    it->isOnline = online;
    changed();
}

void PresenceService::add(const QJsonObject& member) {
    RosterMember m = RosterMember::fromJson(member);
    if (m.memberId.isEmpty()) return;
    // Joining implies being online, whatever the record's own flag says.
    m.isOnline = true;
    auto it = std::find_if(roster_.begin(), roster_.end(), [&](const RosterMember& r) { return r.memberId == m.memberId; });
    if (it != roster_.end()) {
        *it = std::move(m);
    } else {
        roster_.push_back(std::move(m));
    }
    changed();
}

void PresenceService::drop(const QString& memberId) {
    auto it = std::find_if(roster_.begin(), roster_.end(), [&](const RosterMember& m) { return m.memberId == memberId; });
    // An unknown id is ignored without a notification, so a repeated leave message has no effect.
    if (memberId.isEmpty() || it == roster_.end()) return;
    roster_.erase(it);
    changed();
}

}  // namespace quorvy
