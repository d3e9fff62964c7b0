#pragma once
// The program's one application context: the service container, the stores and the
// router, created before the QML engine and destroyed after it. QML singletons are
// handed out from here, so C++ and QML always see the same instances.

#include "app/container/service_container.h"
#include "app/core/AppConfig.h"

#include <QJSEngine>
#include <QObject>
#include <QString>
#include <memory>

namespace quorvy {

class AccountActions;
class AppStore;
class Router;
class MessageService;
class ProfileActions;
class ProgressStore;

/// Options given on the command line that change how the program starts.
struct StartOptions {
    QString dataDir;         ///< all local data lives here; empty: the per-user data folder
    QString theme;           ///< "light" or "dark" to force a theme; empty: the stored one
    QString profileName;     ///< select (or create and select) this profile after start-up
    QStringList deepLinks;   ///< URLs given on the command line
    QString initialPath = QStringLiteral("/");
};

class AppContext : public QObject {
    Q_OBJECT
public:
    explicit AppContext(const StartOptions& options, const AppConfig& config = AppConfig::build());
    ~AppContext() override;

    /// The context of this run; a programming error to call before one exists.
    static AppContext& current();
    static bool exists();

    /// Marks `object` as owned by C++ before QML sees it.
    template <class T>
    static T* exposeToQml(T* object) {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        return object;
    }

    ServiceContainer& services() { return container_; }
    AppStore* appStore() const { return store_.get(); }
    Router* router() const { return router_.get(); }
    MessageService* messages();
    ProfileActions* profiles() const { return profileActions_.get(); }
    /// The account operations of the store and the online identity start-up.
    AccountActions* accounts() const { return accountActions_.get(); }
    /// The active profile's progress per game (the home badges).
    ProgressStore* progress() const { return progress_.get(); }
    const StartOptions& options() const { return options_; }
    const AppConfig& config() const { return config_; }

    /// Loads settings and profiles and marks the store initialised (also when loading
    /// fails); then, with online features available, starts the online identity.
    void initApp();

signals:
    /// Emitted once `initApp` has finished its local part.
    void initialised();

private:
    /// The database's lasting notice (see DatabaseService::lastingNotice), for the shell.
    QString storageNotice();
    void startOnlineIdentity();

    StartOptions options_;
    AppConfig config_;
    ServiceContainer container_;
    std::unique_ptr<AppStore> store_;
    std::unique_ptr<Router> router_;
    std::unique_ptr<ProfileActions> profileActions_;
    std::unique_ptr<AccountActions> accountActions_;
    std::unique_ptr<ProgressStore> progress_;
};

}  // namespace quorvy
