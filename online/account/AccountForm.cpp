/*
 * Supplies the error, busy and service handling that the account forms build on. A form calls
 * begin(), then check() per field, then run(), which reports a failure through fail() to both the
 * log and the error box. Services come from env(), and the setters emit only on a real change. The
 * free functions at the end adapt the shared account rules to Qt texts.
 */
#include "online/account/AccountForm.h"

#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "app/routing/Router.h"
#include "app/services/MessageService.h"
#include "online/AccountActions.h"
#include "online/ApiError.h"
#include "online/AuthService.h"
#include "online/rules/account_rules.h"

#include <QUrl>
#include <QUrlQuery>

namespace quorvy {

// auth is looked up at each call, while the other services are captured once as raw pointers. The
// form does not own them, so they must outlive it.
AccountEnv AccountEnv::fromApp() {
    AccountEnv env;
    AppContext& app = AppContext::current();
    ServiceContainer* services = &app.services();
    env.auth = [services] { return services->get<AuthService>("AuthService"); };
    env.accounts = app.accounts();
    env.messages = app.messages();
    Router* router = app.router();
    env.navigate = [router](const QString& target, bool replace) { router->navigate(target, replace); };
    return env;
}

AccountForm::AccountForm(QObject* parent) : QObject(parent) {}

void AccountForm::setEnv(AccountEnv env) { env_ = std::move(env); }

// Built on first use, so a form given setEnv() beforehand never touches AppContext.
AccountEnv& AccountForm::env() {
    if (!env_) env_ = AccountEnv::fromApp();
    return *env_;
}

void AccountForm::clearErrors() {
    if (fieldErrors_.isEmpty() && formError_.isEmpty()) return;
    fieldErrors_.clear();
    formError_.clear();
    emit errorsChanged();
}

// The form-level error stays; only clearErrors() drops both kinds.
void AccountForm::clearFieldError(const QString& field) {
    if (fieldErrors_.remove(field) > 0) emit errorsChanged();
}

QString AccountForm::queryValue(const QString& query, const QString& key) {
    // FullyDecoded matters because the default decoding can leave sequences such as %25 as they
    // are. The query is expected without its leading "?", which would otherwise become part of the
    // first key.
    return QUrlQuery(query).queryItemValue(key, QUrl::FullyDecoded);
}

// An empty message does not remove an older one for the field; that relies on begin() having
// cleared the errors first.
bool AccountForm::check(const QString& field, const QString& message) {
    if (message.isEmpty()) return false;
    fieldErrors_.insert(field, message);
    emit errorsChanged();
    return true;
}

void AccountForm::setFormError(const QString& message) {
    if (formError_ == message) return;
    formError_ = message;
    emit errorsChanged();
}

void AccountForm::setBusy(bool busy) {
    if (busy_ == busy) return;
    busy_ = busy;
    emit busyChanged();
}

void AccountForm::toast(const QString& type, const QString& message) {
    if (env().messages) env().messages->show(message, type);
}

void AccountForm::go(const QString& target, bool replace) {
    if (env().navigate) env().navigate(target, replace);
}

// Tests busy_ without setting it. run() does that, so a submit that stops at a failed check leaves
// the form ready for the next press.
bool AccountForm::begin() {
    if (busy_) return false;
    clearErrors();
    return true;
}

void AccountForm::fail(const QString& context, const std::exception_ptr& error) {
    logOnly(context, error);
    setFormError(errorText(error));
}

// Rethrowing is how the type behind the pointer is recovered, so `error` must not be null.
// ApiError is caught first to get its code and status into the log line.
void AccountForm::logOnly(const QString& context, const std::exception_ptr& error) {
    QString detail;
    try {
        std::rethrow_exception(error);
    } catch (const ApiError& e) {
        // The code, the status and the server's words: never the request's fields.
        detail = QStringLiteral("%1 (%2): %3").arg(e.statusFlag()).arg(e.httpStatus()).arg(e.message());
    } catch (const std::exception& e) {
        detail = QString::fromUtf8(e.what());
    } catch (...) {
        detail = QStringLiteral("unknown failure");
    }
    logFailure(context, detail);
}

namespace {
// No value means the rule passed, and the empty text it becomes is what check() treats as valid.
QString message(const std::optional<std::string>& m) { return m ? QString::fromStdString(*m) : QString(); }
}  // namespace

QString emailError(const QString& email) { return message(account::checkEmail(email.toStdString())); }
QString passwordError(const QString& password) { return message(account::checkPassword(password.toStdString())); }
QString displayNameError(const QString& name) { return message(account::checkDisplayName(name.toStdString())); }
QString codeError(const QString& code) { return message(account::checkCode(code.toStdString())); }

// The encoded bytes are plain ASCII, so fromLatin1 loses nothing: "ü" becomes "%C3%BC".
QString encodeQueryValue(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

}  // namespace quorvy
