/*
 * Builds the program's long-lived objects in dependency order, takes them down again and fills the
 * store with the saved settings and profiles. The constructor only registers services and creates
 * the objects that use them; loading waits for initApp, which needs a finished context. There,
 * services are fetched from the container by name and their results are merged into the store for
 * the shell to read. A file-level pointer tracks the one live context.
 */
#include "app/core/AppContext.h"

#include "app/core/KeyActivation.h"
#include "app/core/Log.h"
#include "app/routing/Router.h"
#include "app/services/MessageService.h"
#include "app/services/register_services.h"
#include "app/store/AppStore.h"
#include "data/DatabaseService.h"
#include "app/store/ProfileActions.h"
#include "data/ProfileService.h"
#include "data/stats/StatsQueries.h"
#include "data/SettingsService.h"
#include "online/AccountActions.h"

namespace quorvy {

namespace {
AppContext* g_current = nullptr;
}

AppContext::AppContext(const StartOptions& options, const AppConfig& config)
    : options_(options), config_(config) {
    Q_ASSERT(!g_current);
    // Set before the members are built, so current() already answers during the lines below,
    // though each accessor returns null until its own member exists.
    g_current = this;
    registerServices(container_, options_.dataDir, config_);
    store_ = std::make_unique<AppStore>(config_.onlineAvailable());
    router_ = std::make_unique<Router>(store_.get(), options_.initialPath);
    profileActions_ = std::make_unique<ProfileActions>(container_, store_.get());
    accountActions_ = std::make_unique<AccountActions>(container_, store_.get(), profileActions_.get());
    progress_ = std::make_unique<ProgressStore>(nullptr);
    // The filter becomes a child of this context, so the QObject base destructor deletes it, after
    // the members are gone.
    KeyActivation::install(this);
}

AppContext::~AppContext() {
    // Users go before what they use: the router and both action objects hold the store, and
    // accountActions_ was also given profileActions_.
    router_.reset();
    progress_.reset();
    accountActions_.reset();
    profileActions_.reset();
    store_.reset();
    // Runs once the action objects that were given the container are gone, and before g_current is
    // cleared, so current() still answers while services are disposed.
    container_.clearInstances();
    g_current = nullptr;
}

AppContext& AppContext::current() {
    if (!g_current) qFatal("AppContext::current() called before the application context exists");
    return *g_current;
}

bool AppContext::exists() { return g_current != nullptr; }

// The shared_ptr ends with this statement, so the raw pointer lasts only while something else
// holds the service.
MessageService* AppContext::messages() { return container_.get<MessageService>("MessageService").get(); }

void AppContext::initApp() {
    try {
        auto record = container_.resolve({"SettingsService", "ProfileService"});
        auto settingsService = record.get<SettingsService>("$settings");
        auto profileService = record.get<ProfileService>("$profile");
        Settings settings = settingsService->getSettings();
        // Each setter's result replaces the local copy, so the merge below passes on the values
        // after the command-line changes.
        if (!options_.theme.isEmpty()) settings = settingsService->setTheme(options_.theme);
        // A profile named on the command line is selected (or made) before the shell decides where to go.
        if (!options_.profileName.trimmed().isEmpty()) {
            auto chosen = profileService->findByName(options_.profileName);
            if (!chosen) chosen = profileService->createProfile(options_.profileName, QStringLiteral("cat"), QStringLiteral("kid"));
            settings = settingsService->setActiveProfile(chosen->id);
        }
        // Read after the step above, so a profile created there is in the list.
        const auto profiles = profileService->getProfiles();

        QVariantList list;
        QVariant active;
        // `active` stays an invalid QVariant when no profile is selected or the stored id matches
        // none in the list.
        for (const auto& p : profiles) {
            list << p.toVariant();
            if (settings.activeProfileId && p.id == *settings.activeProfileId) active = p.toVariant();
        }
        store_->merge({{QStringLiteral("initialized"), true},
                       {QStringLiteral("storageNotice"), storageNotice()},
                       {QStringLiteral("profiles"), list},
                       {QStringLiteral("activeProfile"), active},
                       {QStringLiteral("theme"), settings.theme},
                       {QStringLiteral("soundEnabled"), settings.soundEnabled}});
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("initApp failed"), QString::fromUtf8(e.what()));
        // The store is marked initialised on failure too, so a shell waiting for that flag can
        // still go on.
        store_->merge({{QStringLiteral("initialized"), true}, {QStringLiteral("storageNotice"), storageNotice()}});
    }

    emit initialised();
    if (config_.onlineAvailable()) startOnlineIdentity();
}

// Catches its own exceptions because initApp also calls it from its catch block, where a second
// throw would escape. An unavailable database gives an empty notice.
QString AppContext::storageNotice() {
    try {
        if (auto db = container_.get<DatabaseService>("DatabaseService")) return db->lastingNotice();
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("initApp failed"), QString::fromUtf8(e.what()));
    }
    return {};
}

void AppContext::startOnlineIdentity() {
    // In the background: the shell does not wait for the online identity.
    accountActions_->initOnlineIdentity();
}

}  // namespace quorvy
