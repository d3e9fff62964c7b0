/*
 * Puts the services into the container as factories, so that each one finds its collaborators by
 * full name when it is made. The three addresses from the configuration and the database path are
 * copied into the factories that use them, because those may run after this call has returned. Two
 * things are shared beyond the container: the secret store, held jointly by the account and guest
 * factories, and the probe through which issue reports read the realtime channel.
 */
#include "app/services/register_services.h"

#include "app/container/service_container.h"
#include "app/services/MessageService.h"
#include "audio/AnalyticsService.h"
#include "audio/AudioService.h"
#include "data/DatabaseService.h"
#include "data/GameStatsService.h"
#include "data/ProfileService.h"
#include "data/SettingsService.h"
#include "online/IssueReportService.h"
#include "online/OnlineServices.h"

#include <QDir>

namespace quorvy {

namespace {

// Kept by hand in step with the registrations below, in the same order. A service added there has
// to be added here too, or callers that walk this list miss it.
const char* const kNames[] = {
    "MessageService",   "DatabaseService", "SettingsService",  "ProfileService",   "GameStatsService",
    "AudioService",     "AnalyticsService", "AjaxService",     "AuthService",      "GuestIdentityService",
    "RoomService",      "RealtimeService", "PresenceService",  "ChallengeService", "OnlineGameService",
    "QuizContentService",
};

}  // namespace

// The array is static, so the returned pointer stays valid for the whole run and must not be
// freed. `count` is written unconditionally and must not be null.
const char* const* serviceNames(int* count) {
    *count = static_cast<int>(std::size(kNames));
    return kNames;
}

// The check for an earlier call looks at the name registered last, so finding it means the whole
// chain below has run. A service appended after it should take over that role in the check.
void registerServices(ServiceContainer& c, const QString& dataDir, const AppConfig& config) {
    // A second call for the same container does nothing.
    if (c.has("QuizContentService")) return;

    // An empty folder gives an empty path rather than a file name relative to the working
    // directory.
    const QString databaseFile = dataDir.isEmpty() ? QString() : QDir(dataDir).filePath(DatabaseService::kFileName);
    // The account and guest services share one secret store, made when the first of them is.
    auto secretStore = [holder = std::make_shared<std::shared_ptr<SecretStore>>(), databaseFile] {
        // The holder is a pointer to a pointer: both factories own a copy of this lambda, but the
        // copies point at the same inner slot. Whichever service is made first fills it, and the
        // other then finds it filled. With a plain captured pointer each copy would make its own
        // store.
        if (!*holder) *holder = makeSecretStore(databaseFile);
        return *holder;
    };

    // The toast service starts with exit animations on; setReducedMotion() can turn them off
    // later.
    c.registerSingletonFactory("MessageService", "$message",
                               [](Resolver&) { return makeInstance(std::make_shared<MessageService>(false)); })
        .registerSingletonFactory(
            "DatabaseService", "$db",
            [path = databaseFile](Resolver& r) {
                return makeInstance(std::make_shared<DatabaseService>(r.get<MessageService>("MessageService"), path));
            },
            DatabaseService::Dependencies::names())
        .registerSingleton<SettingsService>("SettingsService", "$settings")
        .registerSingleton<ProfileService>("ProfileService", "$profile")
        .registerSingleton<GameStatsService>("GameStatsService", "$stats")
        .registerSingleton<AudioService>("AudioService", "$audio")
        .registerSingleton<AnalyticsService>("AnalyticsService", "$analytics")
        .registerSingletonFactory(
            "AjaxService", "$ajax",
            [base = config.apiBaseUrl](Resolver& r) {
                return makeInstance(std::make_shared<AjaxService>(r.get<MessageService>("MessageService"), base));
            },
            AjaxService::Dependencies::names())
        .registerSingletonFactory(
            "AuthService", "$auth",
            [secretStore](Resolver& r) {
                return makeInstance(std::make_shared<AuthService>(
                    r.get<AjaxService>("AjaxService"), r.get<DatabaseService>("DatabaseService"), secretStore()));
            },
            AuthService::Dependencies::names())
        .registerSingletonFactory(
            "GuestIdentityService", "$guest",
            [secretStore](Resolver& r) {
                return makeInstance(std::make_shared<GuestIdentityService>(
                    r.get<DatabaseService>("DatabaseService"), r.get<AjaxService>("AjaxService"), secretStore()));
            },
            GuestIdentityService::Dependencies::names())
        .registerSingletonFactory(
            "RoomService", "$room",
            [share = config.shareBaseUrl](Resolver& r) {
                return makeInstance(std::make_shared<RoomService>(r.get<AjaxService>("AjaxService"), share));
            },
            RoomService::Dependencies::names())
        .registerSingletonFactory(
            "RealtimeService", "$realtime",
            [realtime = config.realtimeBaseUrl](Resolver& r) {
                // The service is kept in a local first because the probe below needs a weak
                // reference to it before it is moved into the container's instance.
                auto service = std::make_shared<RealtimeService>(
                    r.get<AuthService>("AuthService"), r.get<GuestIdentityService>("GuestIdentityService"),
                    r.get<MessageService>("MessageService"), realtime);
                // Issue reports name the room whose channel is open, and the channel's state.
                IssueReportService::setRealtimeProbe([weak = std::weak_ptr<RealtimeService>(service)] {
                    // The probe is reached through a static function and can outlive the
                    // container, so it must not keep the service alive. Once the service is gone
                    // the lock fails and reports get an empty snapshot.
                    const auto channel = weak.lock();
                    return channel ? RealtimeSnapshot{channel->currentRoomId(), channel->stateName()} : RealtimeSnapshot{};
                });
                return makeInstance(std::move(service));
            },
            RealtimeService::Dependencies::names())
        .registerSingleton<PresenceService>("PresenceService", "$presence")
        .registerSingleton<ChallengeService>("ChallengeService", "$challenge")
        .registerSingleton<OnlineGameService>("OnlineGameService", "$onlineGame")
        .registerSingleton<QuizContentService>("QuizContentService", "$quizContent");
}

}  // namespace quorvy
