#pragma once
// The controllers of the two account dialogs of the identity menu: the password dialog
// (change it, or for an account that signs in only with Google set one in two steps by a
// mailed code) and the delete-account dialog (the preview of what goes, the typed DELETE
// confirmation and a fresh proof of identity).

#include "online/account/AccountForm.h"

#include <QStringList>

namespace quorvy {

class PasswordDialogController : public AccountForm {
    Q_OBJECT
    QML_ELEMENT
    /// True when the account signs in with a password: "Change password"; else "Set a password".
    Q_PROPERTY(bool hasPassword READ hasPassword NOTIFY stepChanged)
    /// 1, or 2 once the code for setting a password was mailed.
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString title READ title NOTIFY stepChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY stepChanged)
    Q_PROPERTY(QString currentPassword MEMBER currentPassword_ NOTIFY fieldsChanged)
    Q_PROPERTY(QString newPassword MEMBER newPassword_ NOTIFY fieldsChanged)
    Q_PROPERTY(QString code MEMBER code_ NOTIFY fieldsChanged)
public:
    using AccountForm::AccountForm;
    bool hasPassword() const { return hasPassword_; }
    int step() const { return step_; }
    QString title() const;
    QString actionLabel() const;
    /// Opening: every field cleared, back to the first step, the account read afresh.
    Q_INVOKABLE void reset();
    /// The dialog's action button (or Enter in a field).
    Q_INVOKABLE void submit();
signals:
    void fieldsChanged();
    void stepChanged();
    /// Done: the dialog closes.
    void finished();
private:
    QString email_;
    bool hasPassword_ = true;
    int step_ = 1;
    QString currentPassword_, newPassword_, code_;
};

class DeleteAccountController : public AccountForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY previewChanged)
    /// True once a preview came back (the impact sentence and the re-auth method are known).
    Q_PROPERTY(bool previewLoaded READ previewLoaded NOTIFY previewChanged)
    Q_PROPERTY(QString impactSentence READ impactSentence NOTIFY previewChanged)
    Q_PROPERTY(QStringList ownedRoomNames READ ownedRoomNames NOTIFY previewChanged)
    /// "password" or "google".
    Q_PROPERTY(QString reauthMethod READ reauthMethod NOTIFY previewChanged)
    Q_PROPERTY(QString confirmText MEMBER confirmText_ NOTIFY fieldsChanged)
    Q_PROPERTY(QString password MEMBER password_ NOTIFY fieldsChanged)
    /// The typed word is DELETE (any case, spaces around) and the preview is not loading.
    Q_PROPERTY(bool confirmed READ confirmed NOTIFY fieldsChanged)
    /// "Delete my account" may be pressed.
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY fieldsChanged)
public:
    explicit DeleteAccountController(QObject* parent = nullptr);
    bool loading() const { return loading_; }
    bool previewLoaded() const { return previewLoaded_; }
    QString impactSentence() const;
    QStringList ownedRoomNames() const { return ownedRoomNames_; }
    QString reauthMethod() const { return reauthMethod_; }
    bool confirmed() const;
    bool canDelete() const;
    /// Opening: the fields cleared and the preview loaded.
    Q_INVOKABLE void open();
    /// "Delete my account" for an account with a password.
    Q_INVOKABLE void deleteWithPassword();
    /// The ID token of a fresh Google sign-in, for an account without a password.
    Q_INVOKABLE void deleteWithGoogle(const QString& idToken, const QString& nonce = {});
signals:
    void fieldsChanged();
    void previewChanged();
    void finished();
private:
    void remove(const QJsonObject& body);
    bool loading_ = false;
    bool previewLoaded_ = false;
    int owned_ = 0, joined_ = 0;
    QStringList ownedRoomNames_;
    QString reauthMethod_;
    QString confirmText_, password_;
    int generation_ = 0;
};

}  // namespace quorvy
