/*
 * Builds the server's parts from the settings in dependency order, then passes each request to the
 * router that holds the routes. Storage comes first, with its schema and quiz packs, then keys,
 * mail and limits, then the realtime hub, and last the account, room and match services that use
 * them. A PostgreSQL location also switches on what several instances must share: the rate limits
 * and the room bus. Shutdown stops the sources of new work before the mail outbox and the database
 * they write to, so its order matters as much as the construction order.
 */
#include "server/app/application.h"

#include "server/auth/email_codes.h"
#include "server/core/logger.h"
#include "server/core/secret_file.h"
#include "server/http/router.h"
#include "server/issues/issue_routes.h"
#include "server/mail/folder_sender.h"
#include "server/mail/smtp_sender.h"
#include "server/quiz/quiz_packs.h"
#include "server/realtime/realtime_hub.h"
#include "server/matches/match_service.h"
#include "server/realtime/store_room_gate.h"
#include "server/rooms/room_routes.h"
#include "server/storage/migrations.h"
#include "server/storage/postgres_database.h"
#include "server/storage/shared_rate_limiter.h"
#include "server/storage/sqlite_database.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <fstream>
#include <stdexcept>

namespace quorvy::server {

namespace {

// Creates the folder that will hold a file, private to the server's user when it is new.
void ensureParentFolder(const std::string& file)
{
    // A bare name such as "app.db" has an empty parent, so there is nothing to create. A folder
    // that already exists keeps its permissions.
    const auto parent = std::filesystem::path(file).parent_path();
    if (parent.empty() || std::filesystem::exists(parent)) return;
    std::filesystem::create_directories(parent);
    ::chmod(parent.c_str(), 0700);
}

// Any level other than "moderate" or "min" gets the interactive cost, a misspelt one included.
PasswordCost costFor(const std::string& level)
{
    if (level == "moderate") return PasswordCost::moderate();
    if (level == "min") return PasswordCost::minimum();
    return PasswordCost::interactive();
}

std::unique_ptr<MailSender> senderFor(const Config& config, const Clock& clock)
{
    if (!config.smtpUrl.empty()) {
        SmtpSettings smtp{config.smtpUrl, config.smtpUser, config.smtpPassword, config.mailFrom, config.smtpTls, 30};
        return std::make_unique<SmtpMailSender>(std::move(smtp), clock);
    }
    // The helper creates the parent of the path it is given, so the dummy name "x" makes it create
    // the mail folder itself.
    ensureParentFolder(config.effectiveMailDir() + "/x");
    return std::make_unique<FolderMailSender>(config.effectiveMailDir(), config.mailFrom, clock);
}

// Null when no client ids are set. A key file takes precedence over the URL, so with one set no
// UrlKeySet is built.
std::shared_ptr<KeySet> googleKeysFor(const Config& config, const Clock& clock)
{
    if (config.googleClientIds.empty()) return nullptr;
    if (!config.googleJwksFile.empty()) return StaticKeySet::fromFile(config.googleJwksFile);
    return std::make_shared<UrlKeySet>(config.googleJwksUrl, clock);
}

AccountSettings accountSettingsFor(const Config& config)
{
    AccountSettings s;
    // The settings count in seconds and the services in milliseconds: 900 becomes 900000.
    s.tokens = TokenLifetimes{config.accessTokenTtlSeconds * 1000, config.refreshTokenTtlSeconds * 1000};
    s.guestTokenTtlMs = config.guestTokenTtlSeconds * 1000;
    s.rateLogin = config.rateLogin;
    s.rateMail = config.rateMail;
    s.rateCode = config.rateCode;
    s.rateRefresh = config.rateRefresh;
    s.rateGuest = config.rateGuest;
    s.refreshGraceMs = config.refreshGraceSeconds * 1000;
    return s;
}

// The location alone picks the backend: a PostgreSQL URL or else a SQLite file path. Without a
// configured pool size, PostgreSQL gets four connections more than there are workers, up to 24: 8
// workers give 12, and 30 give 24.
std::unique_ptr<Database> openDatabase(const Config& config)
{
    const std::string location = config.effectiveDbPath();
    if (isPostgresUrl(location)) {
        PostgresOptions options;
        options.url = location;
        options.password = config.dbPassword;
        // A worker waits on the disk through each write it makes, so there are many; PostgreSQL's
        // connections are dearer (a process each, and the server's own limit shared by every instance).
        options.poolSize = config.dbPool > 0 ? config.dbPool : std::min(config.workers + 4, 24);
        auto database = std::make_unique<PostgresDatabase>(options);
        logInfo("Database: " + database->describe());
        return database;
    }
    // Only the SQLite branch has a local file that needs a folder. Its pool follows the worker
    // count within 2 to 16, so 1 worker gives 2 and 40 give 16.
    ensureParentFolder(location);
    // Writers share one connection per group commit, so readers are what the pool serves.
    return std::make_unique<SqliteDatabase>(location, std::clamp(config.workers, 2, 16));
}

void seedPacks(const Config& config, Database& database, std::int64_t nowMs)
{
    std::string text(builtInQuizPackFile());
    // A configured file replaces the built-in packs entirely. If it can't be opened the exception
    // leaves the Application constructor, so the server doesn't start with the wrong packs.
    if (!config.quizPackFile.empty()) {
        std::ifstream in(config.quizPackFile);
        if (!in) throw std::runtime_error("cannot read the quiz pack file " + config.quizPackFile);
        std::stringstream content;
        content << in.rdbuf();
        text = content.str();
    }
    const int stored = seedQuizPacks(database, text, nowMs);
    if (stored > 0) logInfo("Quiz packs: " + std::to_string(stored) + " packs stored or updated");
}

}  // namespace

// Members are destroyed in reverse order of declaration, so a part must stand below everything it
// refers to: the gate above the hub, the channel above the match service. Moving a line here can
// leave a destructor using an object that is already gone.
struct Application::Parts {
    SystemClock systemClock;
    // Points to an injected clock or to systemClock above. Parts lives on the heap, so that
    // address stays valid for the parts that keep it.
    const Clock* clock = nullptr;
    std::unique_ptr<Database> database;
    std::unique_ptr<PasswordHasher> hasher;
    std::unique_ptr<Outbox> outbox;
    std::unique_ptr<RateLimiter> limiter;
    std::unique_ptr<WorkerPool> background;
    std::unique_ptr<GoogleIdTokenVerifier> google;
    std::shared_ptr<RoomEvents> roomEvents;
    std::unique_ptr<RoomDirectory> rooms;
    std::unique_ptr<AccountServices> accounts;
    std::unique_ptr<RoomServices> roomServices;
    std::unique_ptr<StoreRoomGate> roomGate;
    std::shared_ptr<RealtimeHub> realtime;
    std::shared_ptr<PostgresRoomBus> roomBus;
    Router router;
    // Challenges and matches; their timer thread is declared last so it stops before anything it calls goes.
    std::shared_ptr<MatchAwareRoomEvents> matchEvents;
    std::unique_ptr<MatchChannel> matchChannel;
    std::unique_ptr<MatchService> matches;
    std::unique_ptr<ThreadMatchTimers> ownMatchTimers;
};

// Each step uses parts made before it, so a new dependency must be built above its first user. If
// a step throws, ~Application() doesn't run and neither does shutdown(); the parts built so far
// are released by their own destructors.
Application::Application(Config config, ApplicationParts parts) : config_(std::move(config)), parts_(std::make_unique<Parts>())
{
    initCrypto();
    Parts& p = *parts_;
    p.clock = parts.clock ? parts.clock : &p.systemClock;

    p.database = openDatabase(config_);
    // The schema must be current before the quiz packs are written.
    const int version = migrate(*p.database, serverMigrations(), p.clock->nowMs());
    logInfo("Database ready at schema version " + std::to_string(version));
    seedPacks(config_, *p.database, p.clock->nowMs());

    ensureParentFolder(config_.effectiveSecretFile());
    // One stored key serves two uses: it goes to the account services as it is, and a second key
    // is derived from it under its own label. Replacing the file changes both.
    const SecretKey codeKey = loadOrCreateSecretKey(config_.effectiveSecretFile());

    p.hasher = std::make_unique<PasswordHasher>(parts.passwordCost ? *parts.passwordCost : costFor(config_.passwordCost));
    // An injected cost is a deliberate choice by the caller, so only the setting triggers the
    // warning.
    if (config_.passwordCost == "min" && !parts.passwordCost) {
        logWarn("Password hashing uses the minimum cost: fine for tests, too weak for real accounts");
    }
    p.outbox = std::make_unique<Outbox>(parts.mailSender ? std::move(parts.mailSender) : senderFor(config_, *p.clock));
    const bool shared = isPostgresUrl(config_.effectiveDbPath());
    // Several instances may share a PostgreSQL: their sign-in and code limits must count together.
    if (shared) p.limiter = std::make_unique<DatabaseRateLimiter>(*p.database, *p.clock, config_.rateWindowSeconds * 1000);
    else p.limiter = std::make_unique<RateLimiter>(*p.clock, config_.rateWindowSeconds * 1000);
    p.background = std::make_unique<WorkerPool>(1, 1024);
    auto keys = parts.googleKeys ? parts.googleKeys : googleKeysFor(config_, *p.clock);
    p.google = std::make_unique<GoogleIdTokenVerifier>(config_.googleClientIds, std::move(keys), *p.clock);
    p.roomGate = std::make_unique<StoreRoomGate>(*p.database, *p.clock);
    p.realtime = std::make_shared<RealtimeHub>(*p.roomGate, *p.clock, config_.maxJsonDepth);
    if (shared) {
        // The bus gets its own connection settings for the same database and doesn't borrow from
        // the pool opened above.
        PostgresOptions busDatabase;
        busDatabase.url = config_.effectiveDbPath();
        busDatabase.password = config_.dbPassword;
        p.roomBus = std::make_shared<PostgresRoomBus>(busDatabase, parts.roomBus.value_or(PostgresRoomBusOptions{}));
        p.realtime->attachBus(p.roomBus);
        logInfo("Realtime rooms are shared with other instances on the database (instance " + p.roomBus->instanceId() + ")");
    }
    // The room services need an event target before the match service exists. The wrapper is
    // therefore made now, around the injected events or the hub, and is told about matches at the
    // end.
    p.matchEvents = std::make_shared<MatchAwareRoomEvents>(parts.roomEvents ? parts.roomEvents : p.realtime);
    p.roomEvents = p.matchEvents;
    p.rooms = parts.rooms ? std::move(parts.rooms) : std::make_unique<SqlRoomDirectory>(*p.roomEvents);
    p.accounts = std::make_unique<AccountServices>(AccountServices{*p.database, *p.clock, *p.hasher, codeKey,
                                                                   deriveKey(codeKey, "quorvy refresh grace"), *p.outbox,
                                                                   *p.background, *p.limiter, *p.google, *p.rooms,
                                                                   accountSettingsFor(config_)});

    // Must come before the first add(), since assigning a new router would discard the routes
    // already in it.
    p.router = Router(config_.maxJsonDepth);
    p.router.add("GET", "/health", [](RequestContext&) { return HttpResponse::json(200, {{"status", "ok"}}); });
    addAccountRoutes(p.router, *p.accounts);
    addGoogleRoutes(p.router, *p.accounts);
    addProfileRoutes(p.router, *p.accounts);
    addGuestRoutes(p.router, *p.accounts);
    p.roomServices = std::make_unique<RoomServices>(*p.accounts, *p.roomEvents);
    // Reclaim requests go to the hub itself (the match-aware wrapper passes on RoomEvents only), or to
    // injected events that also take them.
    if (parts.roomEvents) p.roomServices->reclaimEvents = dynamic_cast<ReclaimEvents*>(parts.roomEvents.get());
    else p.roomServices->reclaimEvents = p.realtime.get();
    addRoomRoutes(p.router, *p.roomServices);
    addQuizPackRoutes(p.router, *p.accounts);
    // Injected timers stay the caller's property and must outlive this object; shutdown() stops
    // only the thread made here.
    MatchTimers* timers = parts.matchTimers;
    if (!timers) {
        p.ownMatchTimers = std::make_unique<ThreadMatchTimers>(*p.clock);
        timers = p.ownMatchTimers.get();
    }
    p.matchChannel = hubChannel(*p.realtime);
    p.matches = std::make_unique<MatchService>(*p.database, *p.clock, *timers, *p.matchChannel);
    p.matches->addRoutes(p.router);
    p.matches->attach(*p.realtime);
    p.matches->rearm();
    // Comes after the service has its routes, its hub and its timers, so room events reach it only
    // once it is set up.
    p.matchEvents->setMatches(p.matches.get());
    addIssueRoutes(p.router, *p.accounts, IssueSettings{config_.rateIssues});
}

Application::~Application()
{
    // A repeat after an explicit shutdown() and the only call otherwise; the zero deadline leaves
    // no time for delivering mail.
    shutdown(std::chrono::milliseconds(0));
}

HttpResponse Application::handle(const HttpRequest& request) const
{
    return parts_->router.handle(request);
}

RealtimeHandler& Application::realtime()
{
    return *parts_->realtime;
}

void Application::runMaintenance()
{
    // Read once, so all the sweeps judge expiry against the same moment.
    const std::int64_t now = parts_->clock->nowMs();
    std::int64_t removed = 0;
    parts_->database->write([&](Connection& c) {
        removed += sweepExpiredTokens(c, now);
        removed += sweepExpiredCodes(c, now);
        removed += sweepExpiredGuestTokens(c, now);
        // The bus exists only with PostgreSQL, which is also when the limiter keeps its counts in
        // the database; with SQLite there are no such rows to sweep.
        if (parts_->roomBus) removed += DatabaseRateLimiter::sweep(c, now, config_.rateWindowSeconds * 1000);
    });
    if (removed > 0) logInfo("Maintenance removed " + std::to_string(removed) + " expired record(s)");
}

// Timers stop and the match service is detached first, so no new match work starts. The outbox
// follows the background pool, whose last tasks may still mail, and the database closes last
// because those tasks may also write. The destructor calls this again, so every step must accept
// being repeated.
void Application::shutdown(std::chrono::milliseconds mailDeadline)
{
    if (!parts_) return;
    if (parts_->ownMatchTimers) parts_->ownMatchTimers->stop();
    if (parts_->matchEvents) parts_->matchEvents->setMatches(nullptr);
    parts_->background->shutdown();  // work queued after answering may still write and mail
    parts_->outbox->shutdown(mailDeadline);
    if (parts_->roomBus) parts_->roomBus->stop();  // this instance's members go offline at once
    parts_->database->close();
}

std::string Application::mailDescription() const
{
    return parts_->outbox->describe();
}

// Needs no instance, so a caller can choose the lane before handing the request over. Matching is
// by exact method and path: a new route that hashes must be added to the table, or it will run
// outside the hashing lane.
bool Application::usesPasswordHashing(const HttpRequest& request)
{
    // The routes that hash or check a password (Argon2id), by method and path.
    static const std::pair<const char*, const char*> routes[] = {
        {"POST", "/auth/register"},       {"POST", "/auth/login"},         {"POST", "/auth/password/reset"},
        {"POST", "/auth/password/change"}, {"POST", "/auth/guest/promote"}, {"DELETE", "/profile"},
    };
    // Drops the query and one trailing slash, so "/auth/login/?a=1" becomes "/auth/login". Without
    // a "?" the whole target is kept, and a lone "/" stays as it is.
    std::string path = request.target.substr(0, request.target.find('?'));
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    for (const auto& [method, route] : routes) {
        // Both must match: POST /auth/login is true, GET /auth/login is false.
        if (request.method == method && path == route) return true;
    }
    return false;
}

WorkerPool& Application::backgroundTasks()
{
    return *parts_->background;
}

// With PostgreSQL this is the limiter whose counts are shared through the database; otherwise they
// belong to this process.
RateLimiter& Application::rateLimiter()
{
    return *parts_->limiter;
}

// Null unless the database is PostgreSQL, so callers must check it.
PostgresRoomBus* Application::roomBus()
{
    return parts_->roomBus.get();
}

Outbox& Application::outbox()
{
    return *parts_->outbox;
}

}  // namespace quorvy::server
