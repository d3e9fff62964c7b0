#pragma once
// What every sign-in and account form shares: the services it calls (taken from the
// running program, or handed in by a test), the per-field errors, the one form-level
// error, the busy flag, and running one request at a time with its failure logged under
// the form's own context text. Typed passwords and codes stay in the form: they are
// never logged, shown in a toast or stored.

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace quorvy {

class AccountActions;
class AuthService;
class MessageService;

/// The services a form works with.
struct AccountEnv {
    std::function<std::shared_ptr<AuthService>()> auth;
    AccountActions* accounts = nullptr;
    MessageService* messages = nullptr;
    /// Goes to an in-app path; `replace` overwrites the current history entry.
    std::function<void(const QString& target, bool replace)> navigate;

    /// The running program's services, router and configuration.
    static AccountEnv fromApp();
};

class AccountForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the account forms")
    /// Field name -> message under that field.
    Q_PROPERTY(QVariantMap fieldErrors READ fieldErrors NOTIFY errorsChanged)
    /// The error box above the fields (the server's words), or empty.
    Q_PROPERTY(QString formError READ formError NOTIFY errorsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit AccountForm(QObject* parent = nullptr);
    /// For tests: the services to use instead of the running program's.
    void setEnv(AccountEnv env);

    QVariantMap fieldErrors() const { return fieldErrors_; }
    QString formError() const { return formError_; }
    bool busy() const { return busy_; }
    /// The message under `field`, or empty.
    Q_INVOKABLE QString errorFor(const QString& field) const { return fieldErrors_.value(field).toString(); }
    /// Forgets every error (a field was edited, the dialog reopened).
    Q_INVOKABLE void clearErrors();
    /// Forgets the error of one field (it was edited).
    Q_INVOKABLE void clearFieldError(const QString& field);
    /// The decoded value of `key` in a query text ("email=a%40b.io" -> "a@b.io"), or empty.
    Q_INVOKABLE static QString queryValue(const QString& query, const QString& key);

signals:
    void errorsChanged();
    void busyChanged();

protected:
    AccountEnv& env();
    std::shared_ptr<AuthService> auth() { return env().auth(); }
    /// Sets `field`'s message when `message` is not empty; true when it was set.
    bool check(const QString& field, const QString& message);
    void setFormError(const QString& message);
    void setBusy(bool busy);
    void toast(const QString& type, const QString& message);
    void go(const QString& target, bool replace);

    /// Runs one request: busy while it runs, then `ok` with its value, or the failure logged
    /// as `failureLog` and shown in the error box. `onError`, when given, may take the
    /// failure over (returns true) before that.
    template <class T, class Ok>
    void run(QFuture<T> future, const QString& failureLog, Ok ok,
             std::function<bool(const std::exception_ptr&)> onError = {}) {
        setBusy(true);
        QPointer<AccountForm> self(this);
        future.then(this, [self, failureLog, ok, onError](QFuture<T> done) {
            if (!self) return;
            try {
                if constexpr (std::is_void_v<T>) {
                    done.waitForFinished();
                    self->setBusy(false);
                    ok();
                } else {
                    T value = done.result();
                    self->setBusy(false);
                    ok(value);
                }
            } catch (...) {
                if (!self) return;
                self->setBusy(false);
                const std::exception_ptr error = std::current_exception();
                if (onError && onError(error)) return;
                self->fail(failureLog, error);
            }
        });
    }
    /// Logs the failure under `context` (the error's code and the server's words only) and
    /// shows its text in the error box.
    void fail(const QString& context, const std::exception_ptr& error);
    /// Only logs it, for a failure the form answers otherwise.
    static void logOnly(const QString& context, const std::exception_ptr& error);
    /// True when a new request may start (none is running); clears the old errors.
    bool begin();

private:
    std::optional<AccountEnv> env_;
    QVariantMap fieldErrors_;
    QString formError_;
    bool busy_ = false;
};

/// The shared account rules on Qt texts: the message, or an empty text when the value is fine.
QString emailError(const QString& email);
QString passwordError(const QString& password);
QString displayNameError(const QString& name);
QString codeError(const QString& code);

/// The URL-encoded form of a query value ("a+b@x.io" -> "a%2Bb%40x.io").
QString encodeQueryValue(const QString& value);

}  // namespace quorvy
