#pragma once
// The controllers of the five sign-in screens: sign in, create an account, verify the
// e-mail address, forgotten password and password reset. Each keeps its fields, checks
// them with the shared account rules, calls AuthService and says where to go next.

#include "online/account/AccountForm.h"

namespace quorvy {

struct Account;

/// Shared by the forms that sign in: the store is marked signed in, a local profile is
/// adopted for the account, and the screen moves on.
class SigningInForm : public AccountForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the signing-in forms")
public:
    using AccountForm::AccountForm;
protected:
    void signedIn(const Account& account);
};

class SignInController : public SigningInForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email MEMBER email_ NOTIFY fieldsChanged)
    Q_PROPERTY(QString password MEMBER password_ NOTIFY fieldsChanged)
    /// The path the player came from (the navigation state); followed only inside the program.
    Q_PROPERTY(QString from MEMBER from_ NOTIFY fieldsChanged)
public:
    using SigningInForm::SigningInForm;
    /// Checks the fields and signs in; an unverified address goes to verification.
    Q_INVOKABLE void submit();
    /// A Google ID token (and the nonce used, if any) from the Google button.
    Q_INVOKABLE void googleCredential(const QString& idToken, const QString& nonce = {});
signals:
    void fieldsChanged();
private:
    QString email_, password_, from_;
};

class SignUpController : public SigningInForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString displayName MEMBER displayName_ NOTIFY fieldsChanged)
    Q_PROPERTY(QString email MEMBER email_ NOTIFY fieldsChanged)
    Q_PROPERTY(QString password MEMBER password_ NOTIFY fieldsChanged)
    Q_PROPERTY(QString avatarKey MEMBER avatarKey_ NOTIFY fieldsChanged)
public:
    using SigningInForm::SigningInForm;
    /// Starts from the active local profile (name and avatar), or an empty name and `cat`.
    Q_INVOKABLE void startFrom(const QVariant& profile);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void googleCredential(const QString& idToken, const QString& nonce = {});
signals:
    void fieldsChanged();
private:
    QString displayName_, email_, password_, avatarKey_ = QStringLiteral("cat");
};

class VerifyEmailController : public SigningInForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email MEMBER email_ NOTIFY fieldsChanged)
    Q_PROPERTY(QString code MEMBER code_ NOTIFY fieldsChanged)
    /// "If that email is registered, a fresh code is on its way." stays once a resend went out.
    Q_PROPERTY(bool resent READ resent NOTIFY resentChanged)
public:
    using SigningInForm::SigningInForm;
    bool resent() const { return resent_; }
    Q_INVOKABLE void submit();
    Q_INVOKABLE void resend();
signals:
    void fieldsChanged();
    void resentChanged();
private:
    QString email_, code_;
    bool resent_ = false;
};

class ForgotPasswordController : public AccountForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email MEMBER email_ NOTIFY fieldsChanged)
public:
    using AccountForm::AccountForm;
    Q_INVOKABLE void submit();
signals:
    void fieldsChanged();
private:
    QString email_;
};

class ResetPasswordController : public AccountForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email MEMBER email_ NOTIFY fieldsChanged)
    Q_PROPERTY(QString code MEMBER code_ NOTIFY fieldsChanged)
    Q_PROPERTY(QString password MEMBER password_ NOTIFY fieldsChanged)
public:
    using AccountForm::AccountForm;
    Q_INVOKABLE void submit();
signals:
    void fieldsChanged();
private:
    QString email_, code_, password_;
};

}  // namespace quorvy
