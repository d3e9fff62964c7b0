/*
 * Carries one room's live events from the shared realtime and presence services to whoever holds
 * the channel object. Service signals become changed(), while pushed messages either update the
 * stored room or go out as reclaimChanged(), memberGone() or resynced(). Since the realtime
 * service may be on another room, pushed messages and most readings pass through serving() first.
 * The destructor stops the message subscriptions and then gives back the hold taken by acquire().
 */
#include "online/rooms/RealtimeRoomChannel.h"

#include "app/core/AppContext.h"
#include "app/store/AppStore.h"

namespace quorvy {

namespace {
// A function-local static is built on first use, so setFactory() works at any point of start-up.
// Until then it is an empty function, which make() tests for.
RoomChannel::Factory& channelFactory() {
    static RoomChannel::Factory factory;
    return factory;
}
}  // namespace

void RoomChannel::setFactory(Factory factory) { channelFactory() = std::move(factory); }

// An installed factory wins before the application context is looked at, so it works without one.
// Otherwise the result is null when there is no context or online play is unavailable, and callers
// have to check for that.
std::unique_ptr<RoomChannel> RoomChannel::make() {
    if (channelFactory()) return channelFactory()();
    if (!AppContext::exists() || !AppContext::current().appStore()->onlineAvailable()) return nullptr;
    ServiceContainer& services = AppContext::current().services();
    return std::make_unique<RealtimeRoomChannel>(services.get<RealtimeService>("RealtimeService"),
                                                 services.get<PresenceService>("PresenceService"));
}

RealtimeRoomChannel::RealtimeRoomChannel(std::shared_ptr<RealtimeService> realtime, std::shared_ptr<PresenceService> presence)
    : realtime_(std::move(realtime)), presence_(std::move(presence)) {
    RealtimeService* r = realtime_.get();
    for (auto signal : {&RealtimeService::stateChanged, &RealtimeService::memberIdChanged, &RealtimeService::evictionReasonChanged,
                        &RealtimeService::roomStateChanged, &RealtimeService::roomChanged})
        connect(r, signal, this, &RoomChannel::changed);
    connect(presence_.get(), &PresenceService::rosterChanged, this, &RoomChannel::changed);
    // Each update replaces the previous one whole. An update without a room object is ignored, so
    // it cannot wipe what is stored.
    subscriptions_.push_back(realtime_->on(QStringLiteral("roomUpdated"), [this](const QJsonValue& payload) {
        const QJsonObject room = payload.toObject().value(QStringLiteral("room")).toObject();
        if (!serving() || room.isEmpty()) return;
        updatedRoom_ = room;
        emit changed();
    }));
    for (const char* name : {"reclaimCreated", "reclaimUpdated"}) {
        subscriptions_.push_back(realtime_->on(QLatin1String(name), [this](const QJsonValue& payload) {
            const QJsonObject reclaim = payload.toObject().value(QStringLiteral("reclaim")).toObject();
            if (serving() && !reclaim.value(QStringLiteral("requestId")).toString().isEmpty()) emit reclaimChanged(reclaim);
        }));
    }
    for (const char* name : {"memberLeft", "memberRemoved", "memberBlocked"}) {
        subscriptions_.push_back(realtime_->on(QLatin1String(name), [this](const QJsonValue& payload) {
            const QString memberId = payload.toObject().value(QStringLiteral("memberId")).toString();
            if (serving() && !memberId.isEmpty()) emit memberGone(memberId);
        }));
    }
    subscriptions_.push_back(realtime_->on(QStringLiteral("roomState"), [this](const QJsonValue&) {
        if (serving()) emit resynced();
    }));
    // A fresh room state supersedes an older update.
    connect(r, &RealtimeService::roomStateChanged, this, [this] { updatedRoom_ = {}; });
}

RealtimeRoomChannel::~RealtimeRoomChannel() {
    // The callbacks capture this, so they are stopped before anything else is torn down.
    for (auto& stop : subscriptions_) stop();
    release();
}

// The old hold goes first, so one object never keeps two rooms. The id is stored before the
// service is called, so that serving() already recognises the new room if signals arrive during
// the call.
void RealtimeRoomChannel::acquire(const QString& roomId) {
    release();
    roomId_ = roomId;
    updatedRoom_ = {};
    release_ = realtime_->acquire(roomId);
}

void RealtimeRoomChannel::release() {
    if (!release_) return;
    // The callable is moved out and the member cleared before the call, so a nested release()
    // finds nothing to do.
    auto r = std::move(release_);
    release_ = nullptr;
    r();
}

// An empty id never matches, so a channel that has not acquired a room serves nothing even while
// the service has no current room.
bool RealtimeRoomChannel::serving() const { return !roomId_.isEmpty() && realtime_->currentRoomId() == roomId_; }

QString RealtimeRoomChannel::state() const { return realtime_->stateName(); }
QString RealtimeRoomChannel::memberId() const { return serving() ? realtime_->currentMemberId() : QString(); }
QString RealtimeRoomChannel::evictionReason() const { return realtime_->evictionReason(); }

QJsonObject RealtimeRoomChannel::liveRoom() const {
    if (!serving()) return {};
    QJsonObject room = realtime_->roomState().value(QStringLiteral("room")).toObject();
    // Only top-level keys are laid over the room state: {name: A, isLocked: false} with an update
    // {isLocked: true} gives {name: A, isLocked: true}.
    for (auto it = updatedRoom_.begin(); it != updatedRoom_.end(); ++it) room.insert(it.key(), it.value());
    return room;
}

QVariantList RealtimeRoomChannel::roster() const { return serving() ? presence_->rosterVariant() : QVariantList(); }

}  // namespace quorvy
