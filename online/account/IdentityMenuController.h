#pragma once
// The header's online parts: who the identity chip shows (the active profile, else the
// account or guest, else "Guest" with the cat), the "Signed in" badge and "Guest" tag,
// which online section the identity menu shows, and signing out.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvy {

class AppStore;
class AccountActions;

class IdentityMenuController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString chipName READ chipName NOTIFY changed)
    Q_PROPERTY(QString chipAvatar READ chipAvatar NOTIFY changed)
    Q_PROPERTY(bool signedInBadge READ signedInBadge NOTIFY changed)
    Q_PROPERTY(bool guestTag READ guestTag NOTIFY changed)
    /// "" (online off), "signedOut", "account" or "guest".
    Q_PROPERTY(QString onlineSection READ onlineSection NOTIFY changed)
    Q_PROPERTY(QString identityName READ identityName NOTIFY changed)
    Q_PROPERTY(QString identityAvatar READ identityAvatar NOTIFY changed)
    Q_PROPERTY(QString identityDetail READ identityDetail NOTIFY changed)
    /// "Change password", or "Set a password" for an account without one.
    Q_PROPERTY(QString passwordEntry READ passwordEntry NOTIFY changed)
public:
    explicit IdentityMenuController(QObject* parent = nullptr);
    /// For tests: the store and account actions to use instead of the running program's.
    void attach(AppStore* store, AccountActions* accounts);

    QString chipName() const { return chipName_; }
    QString chipAvatar() const { return chipAvatar_; }
    bool signedInBadge() const { return signedInBadge_; }
    bool guestTag() const { return guestTag_; }
    QString onlineSection() const { return onlineSection_; }
    QString identityName() const { return identityName_; }
    QString identityAvatar() const { return identityAvatar_; }
    QString identityDetail() const { return identityDetail_; }
    QString passwordEntry() const { return passwordEntry_; }

    /// Signs out; never fails towards the user (a failure is logged as "Sign out failed").
    Q_INVOKABLE void signOut();

signals:
    void changed();

private:
    void recompute();

    AppStore* store_ = nullptr;
    AccountActions* accounts_ = nullptr;
    QString chipName_, chipAvatar_, onlineSection_, identityName_, identityAvatar_, identityDetail_, passwordEntry_;
    bool signedInBadge_ = false, guestTag_ = false;
};

}  // namespace quorvy
