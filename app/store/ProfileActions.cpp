#include "app/store/ProfileActions.h"

#include "app/container/service_container.h"
#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "app/store/AppStore.h"
#include "audio/AudioService.h"
#include "data/ProfileService.h"
#include "data/SettingsService.h"

namespace quorvy {

ProfileActions::ProfileActions(ServiceContainer& services, AppStore* store, QObject* parent)
    : QObject(parent), services_(services), store_(store) {}

ProfileActions* ProfileActions::create(QQmlEngine*, QJSEngine*) {
    return AppContext::exposeToQml(AppContext::current().profiles());
}

QStringList ProfileActions::avatarKeys() const { return quorvy::avatarKeys(); }

bool ProfileActions::isNameAvailable(const QString& name, qint64 exceptId) const {
    auto profiles = services_.get<ProfileService>("ProfileService");
    return profiles->isNameAvailable(name, exceptId ? std::optional<qint64>(exceptId) : std::nullopt);
}

void ProfileActions::refreshProfiles() {
    auto profiles = services_.get<ProfileService>("ProfileService");
    QVariantList list;
    QVariant active;
    const qint64 activeId = store_->hasActiveProfile() ? store_->activeProfile().toMap().value("id").toLongLong() : 0;
    for (const auto& p : profiles->getProfiles()) {
        list << p.toVariant();
        if (p.id == activeId) active = p.toVariant();
    }
    store_->merge({{QStringLiteral("profiles"), list}, {QStringLiteral("activeProfile"), active}});
}

QVariantMap ProfileActions::activate(const QVariantMap& profile) {
    auto settings = services_.get<SettingsService>("SettingsService");
    settings->setActiveProfile(profile.value(QStringLiteral("id")).toLongLong());
    auto profiles = services_.get<ProfileService>("ProfileService");
    QVariantList list;
    for (const auto& p : profiles->getProfiles()) list << p.toVariant();
    store_->merge({{QStringLiteral("profiles"), list}, {QStringLiteral("activeProfile"), profile}});
    return {{QStringLiteral("profile"), profile}};
}

QVariantMap ProfileActions::createAndActivate(const QString& name, const QString& avatarKey, const QString& ageGroup) {
    try {
        auto profiles = services_.get<ProfileService>("ProfileService");
        return activate(profiles->createProfile(name, avatarKey, ageGroup).toVariant());
    } catch (const std::exception& e) {
        return {{QStringLiteral("error"), QString::fromUtf8(e.what())}};
    }
}

QVariantMap ProfileActions::findOrCreateAndActivate(const QString& name, const QString& avatarKey,
                                                    const QString& ageGroup) {
    auto profiles = services_.get<ProfileService>("ProfileService");
    if (auto found = profiles->findByName(name)) return activate(found->toVariant());
    return createAndActivate(name, avatarKey, ageGroup);
}

void ProfileActions::select(qint64 profileId) {
    auto profiles = services_.get<ProfileService>("ProfileService");
    if (auto p = profiles->getProfile(profileId)) activate(p->toVariant());
}

void ProfileActions::clearSelection() {
    services_.get<SettingsService>("SettingsService")->setActiveProfile(std::nullopt);
    store_->merge({{QStringLiteral("activeProfile"), QVariant()}});
}

void ProfileActions::toggleTheme() {
    const QString next = store_->theme() == QLatin1String("dark") ? QStringLiteral("light") : QStringLiteral("dark");
    store_->merge({{QStringLiteral("theme"), next}});
    services_.get<SettingsService>("SettingsService")->setTheme(next);
}

void ProfileActions::toggleSound() {
    const bool next = !store_->soundEnabled();
    services_.get<AudioService>("AudioService")->setEnabled(next);
    store_->merge({{QStringLiteral("soundEnabled"), next}});
    services_.get<SettingsService>("SettingsService")->setSoundEnabled(next);
}

}  // namespace quorvy
