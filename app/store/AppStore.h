#pragma once
// The observable application state every screen reads: profiles, theme, sound and
// the account. Each field has its own change signal, emitted only on a real change.

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvy {

class AppStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool initialized READ initialized NOTIFY initializedChanged)
    Q_PROPERTY(QVariantList profiles READ profiles NOTIFY profilesChanged)
    Q_PROPERTY(QVariant activeProfile READ activeProfile NOTIFY activeProfileChanged)
    Q_PROPERTY(bool hasActiveProfile READ hasActiveProfile NOTIFY activeProfileChanged)
    Q_PROPERTY(QString theme READ theme NOTIFY themeChanged)
    Q_PROPERTY(bool soundEnabled READ soundEnabled NOTIFY soundEnabledChanged)
    Q_PROPERTY(bool onlineAvailable READ onlineAvailable NOTIFY onlineAvailableChanged)
    Q_PROPERTY(QString authStatus READ authStatus NOTIFY authStatusChanged)
    Q_PROPERTY(QVariant account READ account NOTIFY accountChanged)
    Q_PROPERTY(QVariant guestIdentity READ guestIdentity NOTIFY guestIdentityChanged)
    Q_PROPERTY(QVariantList guestRooms READ guestRooms NOTIFY guestRoomsChanged)
    Q_PROPERTY(bool guestWasPromoted READ guestWasPromoted NOTIFY guestWasPromotedChanged)
    /// A notice that stays on screen while it holds, e.g. that nothing is being saved.
    Q_PROPERTY(QString storageNotice READ storageNotice NOTIFY storageNoticeChanged)

public:
    /// `onlineAvailable` comes from the build configuration; it also decides the initial `authStatus`.
    explicit AppStore(bool onlineAvailable, QObject* parent = nullptr);

    static AppStore* create(QQmlEngine*, QJSEngine*);

    bool initialized() const { return initialized_; }
    QVariantList profiles() const { return profiles_; }
    QVariant activeProfile() const { return activeProfile_; }
    bool hasActiveProfile() const { return activeProfile_.isValid() && !activeProfile_.isNull(); }
    QString theme() const { return theme_; }
    bool soundEnabled() const { return soundEnabled_; }
    bool onlineAvailable() const { return onlineAvailable_; }
    QString authStatus() const { return authStatus_; }
    QVariant account() const { return account_; }
    QVariant guestIdentity() const { return guestIdentity_; }
    QVariantList guestRooms() const { return guestRooms_; }
    bool guestWasPromoted() const { return guestWasPromoted_; }
    QString storageNotice() const { return storageNotice_; }

    /// The whole state as one record (field name → value).
    QVariantMap state() const;
    /// Shallow merge: each key present replaces that field. Unknown keys are ignored.
    void merge(const QVariantMap& partial);

signals:
    void initializedChanged();
    void profilesChanged();
    void activeProfileChanged();
    void themeChanged();
    void soundEnabledChanged();
    void onlineAvailableChanged();
    void authStatusChanged();
    void accountChanged();
    void guestIdentityChanged();
    void guestRoomsChanged();
    void guestWasPromotedChanged();
    void storageNoticeChanged();

private:
    bool initialized_ = false;
    QVariantList profiles_;
    QVariant activeProfile_;
    QString theme_ = QStringLiteral("light");
    bool soundEnabled_ = true;
    bool onlineAvailable_ = false;
    QString authStatus_;
    QVariant account_;
    QVariant guestIdentity_;
    QVariantList guestRooms_;
    QString storageNotice_;
    bool guestWasPromoted_ = false;
};

}  // namespace quorvy
