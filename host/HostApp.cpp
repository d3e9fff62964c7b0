/*
 * Starts the program, runs its event loop and returns the exit code. Options are parsed before the
 * application object exists, then the data folder is created and locked, and only the lock holder
 * goes on to build the context and load the interface. Local objects depend on one another, so
 * their order of declaration matters: they are destroyed in reverse, the interface first and the
 * folder lock after the context. A screenshot run takes the same path but neither contacts a
 * running instance nor listens for one.
 */
#include "host/HostApp.h"

#include "app/core/AppContext.h"
#include "app/core/Fonts.h"
#include "app/icons/SvgImageProvider.h"
#include "app/routing/DeepLinks.h"
#include "app/routing/Router.h"
#include "framework/catalogue/catalogue.h"
#include "host/CaretBlinkLimiter.h"
#include "host/DataFolderLock.h"
#include "host/HostContext.h"
#include "host/HostOptions.h"
#include "host/NativeBridge.h"
#include "host/QmlWarningMonitor.h"
#include "host/Screenshot.h"
#include "host/StartupProbe.h"

#include <QDir>
#include <QGuiApplication>
#include <QStyleHints>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

namespace quorvy {

int runHost(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("Quorvy"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("nemlark.com"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVY_VERSION));

    // Options first: --help, --version and mistakes need no window system.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    int exitCode = 0;
    auto options = parseHostOptions(arguments, &error, &exitCode);
    if (!options) {
        if (!error.isEmpty()) std::fprintf(stderr, "quorvy: %s\n", qPrintable(error));
        return exitCode;
    }
    if (options->showVersion) {
        std::printf("Quorvy %s\n", QUORVY_VERSION);
        return 0;
    }

    // Must happen before QGuiApplication is constructed, since that is when Qt picks its platform
    // plugin. A value already set in the environment wins.
    if (!options->screenshotRoute.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QmlWarningMonitor::install();

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quorvy"));

    const HostContext host = buildHostContextOnWorker();

    // The default location is built from the application name set at the top, so that call has to
    // come earlier.
    if (options->start.dataDir.isEmpty())
        options->start.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // mkpath also succeeds when the folder exists. It has to run before the lock, whose file lies
    // inside this folder.
    if (!QDir().mkpath(options->start.dataDir)) {
        std::fprintf(stderr, "quorvy: cannot create the data folder %s\n", qPrintable(options->start.dataDir));
        return 1;
    }
    // One running program per data folder.
    DataFolderLock folderLock(options->start.dataDir);
    if (!folderLock.tryLock()) {
        // A screenshot run cannot be served by the other window, so it skips the request and ends
        // with the busy text and code 6. An ordinary start ends with 0 if the owner answers.
        if (options->screenshotRoute.isEmpty() && folderLock.askOwnerToShow()) {
            std::printf("quorvy: Quorvy is already running with the data folder %s; its window was brought forward.\n",
                        qPrintable(QDir::toNativeSeparators(options->start.dataDir)));
            return 0;
        }
        std::fprintf(stderr, "quorvy: %s\n", qPrintable(folderLock.busyText()));
        return 6;
    }

    loadFonts();
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/favicon.svg")));
    // Lets the desktop match the window to the installed launcher entry and its badge.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.nemlark.quorvy"));

    AppContext context(options->start);
    NativeBridge bridge(options->start.deepLinks);
    CaretBlinkLimiter caret(QGuiApplication::styleHints());
    int status = 0;
    {
        // The inner scope destroys the engine, and the window it owns, before the caret limiter,
        // bridge and context declared outside.
        QQmlApplicationEngine engine;
        // The engine takes ownership of the provider, so it is not deleted here.
        engine.addImageProvider(QStringLiteral("svg"), new SvgImageProvider);
        engine.load(QUrl(host.entryPage));
        // A failed load leaves no root object, and a root that is not a window makes the cast
        // return null; both end in the error below.
        auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        if (!window) {
            std::fprintf(stderr, "quorvy: running the application failed: the main window did not load\n");
            return 1;
        }
        window->resize(options->size);
        if (QScreen* screen = window->screen()) {
            const QRect area = screen->availableGeometry();
            // Centres the window in the area left free by panels: for 1280x900 the top left corner
            // lies 640 left of and 450 above the centre.
            window->setPosition(area.center() - QPoint(options->size.width() / 2, options->size.height() / 2));
        }
        window->show();
        window->requestActivate();
        if (options->screenshotRoute.isEmpty()) {
            // With the window as context object the connection ends when the window is destroyed,
            // so the captured pointer is not used afterwards.
            QObject::connect(&folderLock, &DataFolderLock::showRequested, window, [window] {
                // Clears only the minimised bit, so a maximised window comes back maximised.
                window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
                window->show();
                window->raise();
                window->requestActivate();
            });
            // Listening starts after the handler is connected, so no request is answered without
            // the window reacting.
            folderLock.listen();
        }

        DeepLinkHandler deepLinks(&bridge, context.router(), context.config().shareBaseUrl);
        deepLinks.start();
        // Queued with a zero delay, so initApp runs once the event loop below has started.
        QTimer::singleShot(0, &context, &AppContext::initApp);

        std::unique_ptr<StartupProbe> probe;
        if (options->startupProbe) probe = std::make_unique<StartupProbe>(window, static_cast<int>(gameCatalogue().size()));
        std::unique_ptr<ScreenshotTaker> screenshot;
        if (!options->screenshotRoute.isEmpty()) {
            screenshot = std::make_unique<ScreenshotTaker>(window, &context, options->screenshotRoute, options->screenshotFile,
                                                         options->settleMs);
            screenshot->start();
        }
        // Blocks until the application quits. The probe and the screenshot taker are declared
        // outside their if blocks so that they live through this call.
        status = QGuiApplication::exec();
        deepLinks.cancel();
    }
    return status;
}

}  // namespace quorvy
