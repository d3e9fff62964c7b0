// quorvy-server: reads its settings, opens the database, listens, and on
// SIGINT/SIGTERM stops accepting, finishes the answers in progress, delivers
// queued mail and closes the database before it exits.

#include "server/app/application.h"
#include "server/core/config.h"
#include "server/core/logger.h"
#include "server/core/worker_pool.h"
#include "server/http/http_server.h"
#include "server/storage/postgres_database.h"

#include <curl/curl.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <thread>

using namespace quorvy::server;

namespace {

constexpr int kMaintenanceEveryMinutes = 10;

// Waits for SIGINT or SIGTERM, running maintenance now and then; returns the signal.
int waitForStop(const sigset_t& signals, WorkerPool& pool, Application& app)
{
    int minutes = 0;
    // The first run starts at once. It goes to the pool so that this thread stays free to take the
    // signal.
    pool.submit([&app] { app.runMaintenance(); });
    for (;;) {
        const timespec minute{60, 0};
        // Returns -1 when the 60 seconds pass without a signal. The counter then goes up, and
        // maintenance is queued at 10, 20, 30 and so on. The signals must already be blocked for
        // this call to collect them.
        const int sig = sigtimedwait(&signals, nullptr, &minute);
        if (sig == SIGINT || sig == SIGTERM) return sig;
        if (sig < 0 && ++minutes % kMaintenanceEveryMinutes == 0) pool.submit([&app] { app.runMaintenance(); });
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ConfigResult parsed = parseConfig(args, processEnvironment());
    if (parsed.showHelp) {
        std::cout << configHelp();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "quorvy-server: " << parsed.error << "\n";
        return 2;
    }
    const Config& config = parsed.config;
    setLogLevel(config.logLevel);

    // Every thread started from here on inherits the blocked signals; only sigtimedwait takes them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    curl_global_init(CURL_GLOBAL_DEFAULT);

    int exitCode = 0;
    try {
        Application app(config);
        WorkerPool pool(config.workers, 1024);
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        // Hashing runs at a lower priority, so under a sign-in flood the processor goes to the
        // network threads first. Each Argon2id hash maps and unmaps its own large block of
        // memory, which briefly stalls the process's other threads: more than a few hashing
        // threads at once made /health wait over 100 ms, so the default stays at a quarter of
        // the cores, at most four.
        const int hashWorkers = config.hashWorkers > 0 ? config.hashWorkers : std::clamp(cores / 4, 1, 4);
        WorkerPool hashPool(hashWorkers, config.hashQueue, /*niceness=*/10);
        HttpServerOptions options;
        options.host = config.host;
        options.port = config.port;
        options.ioThreads = config.ioThreads;
        options.maxBodyBytes = config.maxBodyBytes;
        options.maxHeaderBytes = config.maxHeaderBytes;
        options.realtimePath = config.realtimePath;
        options.trustProxy = config.trustProxy;
        options.maxConnectionsPerAddress = config.maxConnectionsPerAddress;
        options.headerTimeout = std::chrono::seconds(config.headerTimeoutSeconds);
        HttpServer server(options, [&app](const HttpRequest& request) { return app.handle(request); }, app.realtime(), pool,
                          HashingLane{&hashPool, &Application::usesPasswordHashing});
        const std::uint16_t port = server.start();

        Config shown = config;
        shown.port = port;
        std::printf("Quorvy server listening on http://%s:%u\n", config.host.c_str(), static_cast<unsigned>(port));
        std::printf("Realtime channel: ws://%s:%u%s\n", config.host.c_str(), static_cast<unsigned>(port),
                    config.realtimePath.c_str());
        std::printf("Database: %s\n", describeDatabaseLocation(config.effectiveDbPath()).c_str());
        std::printf("Mail: %s\n", app.mailDescription().c_str());
        std::printf("Public URL: %s\n", shown.effectivePublicUrl().c_str());
        std::fflush(stdout);

        const int sig = waitForStop(signals, pool, app);
        logInfo(std::string("Stopping on ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
        server.stop(std::chrono::seconds(10));
        hashPool.shutdown();  // requests already taken finish and commit
        pool.shutdown();
        app.shutdown(std::chrono::seconds(10));
        logInfo("Stopped");
    } catch (const std::exception& e) {
        logError(std::string("The server could not run: ") + e.what());
        exitCode = 1;
    }
    curl_global_cleanup();
    return exitCode;
}
