/*
 * Answers native commands from a table of handlers keyed by full name, and passes native events to
 * listeners keyed by token. A command runs only if it is both on the permitted list and in the
 * table; otherwise the answer is the refusal text. Handlers run inside invoke(), but their answer
 * is delivered from the event loop.
 */
#include "host/NativeBridge.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace quorvy {

namespace {
const QString kSignInUnavailable = QStringLiteral("Google Sign-In is only available on Android");
}

// Registers one handler for each name in permittedCommands(); a new command must be added in both
// places or invoke() refuses it.
NativeBridge::NativeBridge(QStringList startUrls, QObject* parent) : QObject(parent) {
    handlers_[QStringLiteral("plugin:app|name")] = [](const QVariantMap&) {
        return CommandResult{true, QStringLiteral("Quorvy"), {}};
    };
    handlers_[QStringLiteral("plugin:app|version")] = [](const QVariantMap&) {
        return CommandResult{true, QCoreApplication::applicationVersion(), {}};
    };
    handlers_[QStringLiteral("plugin:app|identifier")] = [](const QVariantMap&) {
        return CommandResult{true, QStringLiteral("com.nemlark.quorvy"), {}};
    };
    // The links are moved into the handler, so each call gives the same start links; with none the
    // value is an invalid QVariant, not an empty list.
    handlers_[QStringLiteral("plugin:deep-link|get_current")] = [urls = std::move(startUrls)](const QVariantMap&) {
        return CommandResult{true, urls.isEmpty() ? QVariant() : QVariant(urls), {}};
    };
    // The platform sign-in exists only on Android; on the desktop both commands fail.
    handlers_[QStringLiteral("plugin:google-signin|sign_in")] = [](const QVariantMap&) {
        return CommandResult{false, {}, kSignInUnavailable};
    };
    handlers_[QStringLiteral("plugin:google-signin|sign_out")] = [](const QVariantMap&) {
        return CommandResult{false, {}, kSignInUnavailable};
    };
}

const QStringList& NativeBridge::permittedCommands() {
    static const QStringList permitted{
        QStringLiteral("plugin:app|name"),          QStringLiteral("plugin:app|version"),
        QStringLiteral("plugin:app|identifier"),    QStringLiteral("plugin:deep-link|get_current"),
        QStringLiteral("plugin:google-signin|sign_in"), QStringLiteral("plugin:google-signin|sign_out"),
    };
    return permitted;
}

QString NativeBridge::refusedText(const QString& command) {
    return QStringLiteral("Command %1 not allowed").arg(command);
}

void NativeBridge::invoke(const QString& command, const QVariantMap& args, Callback done) {
    CommandResult result;
    auto handler = handlers_.find(command);
    if (!permittedCommands().contains(command) || handler == handlers_.end())
        result = {false, {}, refusedText(command)};
    else
        result = handler->second(args);
    // The timer is tied to this object, so if the bridge is destroyed first the callback is
    // dropped without an answer. An empty callback is allowed.
    QPointer<NativeBridge> self(this);
    QTimer::singleShot(0, this, [self, done = std::move(done), result] {
        if (self && done) done(result);
    });
}

// Tokens count up from 1 and are not reused, so an old token cannot remove a later subscription.
int NativeBridge::subscribe(const QString& event, Listener listener) {
    const int token = nextToken_++;
    listeners_[token] = {event, std::move(listener)};
    return token;
}

void NativeBridge::unsubscribe(int token) { listeners_.erase(token); }

void NativeBridge::emitEvent(const QString& event, const QVariant& payload) {
    // Copy first: a listener may unsubscribe while we deliver.
    const auto snapshot = listeners_;
    // The map is ordered by token, so listeners hear the event in order of subscription. One
    // removed during delivery is skipped by the count() test, and one added during delivery waits
    // for the next event.
    for (const auto& [token, entry] : snapshot)
        if (entry.first == event && listeners_.count(token)) entry.second(payload);
}

}  // namespace quorvy
