#pragma once
// The online services. Not built yet: each is a minimal class that performs no request
// and holds no state. With online features switched off (the default build) nothing
// resolves them; the REST client, accounts, rooms and matches replace them one by one.

#include "app/container/service_container.h"
#include "app/services/MessageService.h"
#include "data/DatabaseService.h"

namespace quorvy {

/// REST client (not built yet: sends nothing).
class AjaxService {
public:
    static constexpr const char* serviceName = "AjaxService";
    using Dependencies = DependsOn<MessageService>;
    explicit AjaxService(std::shared_ptr<MessageService> m) : messages_(std::move(m)) {}
private:
    std::shared_ptr<MessageService> messages_;
};

/// Accounts and sessions (not built yet: nobody is ever signed in).
class AuthService {
public:
    static constexpr const char* serviceName = "AuthService";
    using Dependencies = DependsOn<AjaxService, DatabaseService>;
    AuthService(std::shared_ptr<AjaxService> a, std::shared_ptr<DatabaseService> d) : ajax_(std::move(a)), db_(std::move(d)) {}
private:
    std::shared_ptr<AjaxService> ajax_;
    std::shared_ptr<DatabaseService> db_;
};

/// Guest identities (not built yet: holds none).
class GuestIdentityService {
public:
    static constexpr const char* serviceName = "GuestIdentityService";
    using Dependencies = DependsOn<DatabaseService, AjaxService>;
    GuestIdentityService(std::shared_ptr<DatabaseService> d, std::shared_ptr<AjaxService> a) : db_(std::move(d)), ajax_(std::move(a)) {}
private:
    std::shared_ptr<DatabaseService> db_;
    std::shared_ptr<AjaxService> ajax_;
};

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

/// Quiz packs from the server (not built yet: offers none, so quizzes use their built-in banks).
class QuizContentService {
public:
    static constexpr const char* serviceName = "QuizContentService";
    using Dependencies = DependsOn<AjaxService, AuthService, DatabaseService>;
    QuizContentService(std::shared_ptr<AjaxService> a, std::shared_ptr<AuthService> u, std::shared_ptr<DatabaseService> d)
        : ajax_(std::move(a)), auth_(std::move(u)), db_(std::move(d)) {}
private:
    std::shared_ptr<AjaxService> ajax_;
    std::shared_ptr<AuthService> auth_;
    std::shared_ptr<DatabaseService> db_;
};

}  // namespace quorvy
