#pragma once
// The profile, theme and sound operations of the application store: each updates the
// stored settings or profiles, then merges the new values into the store.

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvy {

class AppStore;
class ServiceContainer;

class ProfileActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    ProfileActions(ServiceContainer& services, AppStore* store, QObject* parent = nullptr);
    static ProfileActions* create(QQmlEngine*, QJSEngine*);

    /// Creates a profile and makes it active. Returns {profile} or {error: text}.
    Q_INVOKABLE QVariantMap createAndActivate(const QString& name, const QString& avatarKey, const QString& ageGroup);
    /// Uses the profile with this name (ignoring case and spaces) or creates one; then activates it.
    Q_INVOKABLE QVariantMap findOrCreateAndActivate(const QString& name, const QString& avatarKey = QStringLiteral("cat"),
                                                    const QString& ageGroup = QStringLiteral("kid"));
    Q_INVOKABLE void select(qint64 profileId);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void refreshProfiles();
    Q_INVOKABLE bool isNameAvailable(const QString& name, qint64 exceptId = 0) const;
    Q_INVOKABLE void toggleTheme();
    Q_INVOKABLE void toggleSound();
    /// The eight avatar keys in alphabetical order.
    Q_INVOKABLE QStringList avatarKeys() const;

private:
    QVariantMap activate(const QVariantMap& profile);

    ServiceContainer& services_;
    AppStore* store_;
};

}  // namespace quorvy
