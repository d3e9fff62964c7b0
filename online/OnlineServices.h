#pragma once
// The online services. The REST client, accounts, guests, rooms, the realtime channel,
// presence and quiz packs are built (their own headers); the others are still minimal
// classes that perform no request and hold no state. With online features switched off
// (the default build) nothing resolves them.

#include "app/container/service_container.h"
#include "app/services/MessageService.h"
#include "data/DatabaseService.h"
#include "online/AjaxService.h"
#include "online/AuthService.h"
#include "online/GuestIdentityService.h"
#include "online/PresenceService.h"
#include "online/QuizContentService.h"
#include "online/RealtimeService.h"
#include "online/RoomService.h"

namespace quorvy {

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
