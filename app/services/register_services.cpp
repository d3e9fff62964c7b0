#include "app/services/register_services.h"

#include "app/container/service_container.h"
#include "app/services/MessageService.h"
#include "audio/AnalyticsService.h"
#include "audio/AudioService.h"
#include "data/DatabaseService.h"
#include "data/GameStatsService.h"
#include "data/ProfileService.h"
#include "data/SettingsService.h"
#include "online/OnlineServices.h"

#include <QDir>

namespace quorvy {

namespace {

const char* const kNames[] = {
    "MessageService",   "DatabaseService", "SettingsService",  "ProfileService",   "GameStatsService",
    "AudioService",     "AnalyticsService", "AjaxService",     "AuthService",      "GuestIdentityService",
    "RoomService",      "RealtimeService", "PresenceService",  "ChallengeService", "OnlineGameService",
    "QuizContentService",
};

}  // namespace

const char* const* serviceNames(int* count) {
    *count = static_cast<int>(std::size(kNames));
    return kNames;
}

void registerServices(ServiceContainer& c, const QString& dataDir) {
    // A second call for the same container does nothing.
    if (c.has("QuizContentService")) return;

    c.registerSingletonFactory("MessageService", "$message",
                               [](Resolver&) { return makeInstance(std::make_shared<MessageService>(false)); })
        .registerSingletonFactory(
            "DatabaseService", "$db",
            [path = dataDir.isEmpty() ? QString() : QDir(dataDir).filePath(DatabaseService::kFileName)](Resolver& r) {
                return makeInstance(std::make_shared<DatabaseService>(r.get<MessageService>("MessageService"), path));
            },
            DatabaseService::Dependencies::names())
        .registerSingleton<SettingsService>("SettingsService", "$settings")
        .registerSingleton<ProfileService>("ProfileService", "$profile")
        .registerSingleton<GameStatsService>("GameStatsService", "$stats")
        .registerSingleton<AudioService>("AudioService", "$audio")
        .registerSingleton<AnalyticsService>("AnalyticsService", "$analytics")
        .registerSingleton<AjaxService>("AjaxService", "$ajax")
        .registerSingleton<AuthService>("AuthService", "$auth")
        .registerSingleton<GuestIdentityService>("GuestIdentityService", "$guest")
        .registerSingleton<RoomService>("RoomService", "$room")
        .registerSingleton<RealtimeService>("RealtimeService", "$realtime")
        .registerSingleton<PresenceService>("PresenceService", "$presence")
        .registerSingleton<ChallengeService>("ChallengeService", "$challenge")
        .registerSingleton<OnlineGameService>("OnlineGameService", "$onlineGame")
        .registerSingleton<QuizContentService>("QuizContentService", "$quizContent");
}

}  // namespace quorvy
