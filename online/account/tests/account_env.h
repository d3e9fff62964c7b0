#pragma once
// One installation of the program for the account-screen tests: its services against a
// given server, the stores, and the forms' surroundings (where they navigate, the toasts,
// the log), with nothing of the window.

#include "app/core/AppConfig.h"
#include "app/services/MessageService.h"
#include "app/services/register_services.h"
#include "app/store/AppStore.h"
#include "app/store/ProfileActions.h"
#include "online/AccountActions.h"
#include "online/AuthService.h"
#include "online/account/AccountForm.h"

#include <QStringList>
#include <QTest>
#include <utility>
#include <vector>

namespace quorvy::testing {

/// Every log line while a test runs (to check that no secret is written).
QStringList& capturedLog();
void startCapturingLog();

struct AccountClient {
    ServiceContainer services;
    AppStore store{true};
    std::unique_ptr<ProfileActions> profiles;
    std::unique_ptr<AccountActions> accounts;
    std::vector<std::pair<QString, bool>> navigations;  ///< target, replace

    explicit AccountClient(const QString& baseUrl) {
        AppConfig config;
        config.apiBaseUrl = baseUrl;
        config.onlineEnabled = true;
        registerServices(services, {}, config);
        profiles = std::make_unique<ProfileActions>(services, &store);
        accounts = std::make_unique<AccountActions>(services, &store, profiles.get());
    }
    ~AccountClient() {
        accounts.reset();
        profiles.reset();
        services.clearInstances();
    }
    std::shared_ptr<AuthService> auth() { return services.get<AuthService>("AuthService"); }
    MessageService* messages() { return services.get<MessageService>("MessageService").get(); }

    AccountEnv env() {
        AccountEnv e;
        ServiceContainer* s = &services;
        e.auth = [s] { return s->get<AuthService>("AuthService"); };
        e.accounts = accounts.get();
        e.messages = messages();
        e.navigate = [this](const QString& target, bool replace) { navigations.emplace_back(target, replace); };
        return e;
    }
    /// The texts of the toasts shown so far.
    QStringList toasts() {
        QStringList out;
        for (int i = 0; i < messages()->rowCount(); ++i)
            out << messages()->data(messages()->index(i), MessageService::MessageRole).toString();
        return out;
    }
    QString lastTarget() const { return navigations.empty() ? QString() : navigations.back().first; }
};

/// Waits until the form is no longer busy (false when it stays busy).
bool settle(AccountForm& form, int ms = 10000);

}  // namespace quorvy::testing
