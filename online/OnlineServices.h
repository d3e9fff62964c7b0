#pragma once
// The online services. The REST client, accounts and guests are built (their own
// headers); the others are still minimal classes that perform no request and hold no
// state. With online features switched off (the default build) nothing resolves them.

#include "app/container/service_container.h"
#include "app/services/MessageService.h"
#include "data/DatabaseService.h"
#include "online/AjaxService.h"
#include "online/AuthService.h"
#include "online/GuestIdentityService.h"
#include "online/QuizContentService.h"

namespace quorvy {

/// Rooms (not built yet).
class RoomService {
public:
    static constexpr const char* serviceName = "RoomService";
    using Dependencies = DependsOn<AjaxService>;
    explicit RoomService(std::shared_ptr<AjaxService> a) : ajax_(std::move(a)) {}
private:
    std::shared_ptr<AjaxService> ajax_;
};

/// Realtime channel (not built yet: opens no connection).
class RealtimeService {
public:
    static constexpr const char* serviceName = "RealtimeService";
    using Dependencies = DependsOn<AuthService, GuestIdentityService, MessageService>;
    RealtimeService(std::shared_ptr<AuthService> a, std::shared_ptr<GuestIdentityService> g, std::shared_ptr<MessageService> m)
        : auth_(std::move(a)), guest_(std::move(g)), messages_(std::move(m)) {}
private:
    std::shared_ptr<AuthService> auth_;
    std::shared_ptr<GuestIdentityService> guest_;
    std::shared_ptr<MessageService> messages_;
};

/// Presence in rooms (not built yet).
class PresenceService {
public:
    static constexpr const char* serviceName = "PresenceService";
    using Dependencies = DependsOn<RealtimeService>;
    explicit PresenceService(std::shared_ptr<RealtimeService> r) : realtime_(std::move(r)) {}
private:
    std::shared_ptr<RealtimeService> realtime_;
};

/// Challenges (not built yet).
class ChallengeService {
public:
    static constexpr const char* serviceName = "ChallengeService";
    using Dependencies = DependsOn<AjaxService, RealtimeService>;
    ChallengeService(std::shared_ptr<AjaxService> a, std::shared_ptr<RealtimeService> r) : ajax_(std::move(a)), realtime_(std::move(r)) {}
private:
    std::shared_ptr<AjaxService> ajax_;
    std::shared_ptr<RealtimeService> realtime_;
};

/// Live matches (not built yet).
class OnlineGameService {
public:
    static constexpr const char* serviceName = "OnlineGameService";
    using Dependencies = DependsOn<RealtimeService, AjaxService>;
    OnlineGameService(std::shared_ptr<RealtimeService> r, std::shared_ptr<AjaxService> a) : realtime_(std::move(r)), ajax_(std::move(a)) {}
private:
    std::shared_ptr<RealtimeService> realtime_;
    std::shared_ptr<AjaxService> ajax_;
};

}  // namespace quorvy
