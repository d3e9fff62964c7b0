/*
 * Turns URLs from the host into router navigations. deepLinkPath checks one URL and reduces it to
 * its in-app part, firstDeepLinkPath picks the first usable one, and DeepLinkHandler passes that
 * to the router. The handler first asks the bridge for the start-up links and subscribes to later
 * ones only once that answer has arrived.
 */
#include "app/routing/DeepLinks.h"

#include "app/core/Log.h"
#include "app/routing/Router.h"
#include "host/NativeBridge.h"

#include <QUrl>

namespace quorvy {

namespace {

bool isAbsolute(const QUrl& url) { return url.isValid() && !url.scheme().isEmpty() && !url.isRelative(); }

QString originOf(const QUrl& url) {
    QString origin = url.scheme().toLower() + QStringLiteral("://") + url.host().toLower();
    if (url.port() != -1) origin += u':' + QString::number(url.port());
    return origin;
}

}  // namespace

std::optional<QString> deepLinkPath(const QString& text, const QString& shareBaseUrl) {
    const QUrl url(text, QUrl::StrictMode);
    if (!isAbsolute(url) || url.host().isEmpty()) {
        logFailure(QStringLiteral("Deep link: received an invalid URL"),
                   text + QStringLiteral(" (") + (url.isValid() ? QStringLiteral("not an absolute URL") : url.errorString()) + u')');
        return std::nullopt;
    }
    if (!shareBaseUrl.isEmpty()) {
        const QUrl base(shareBaseUrl, QUrl::StrictMode);
        if (!isAbsolute(base) || base.host().isEmpty()) {
            // A broken setting must not switch the origin check off.
            logFailure(QStringLiteral("Deep link: share base URL is not a valid URL"), shareBaseUrl);
            return std::nullopt;
        }
        if (originOf(url) != originOf(base)) {
            logFailure(QStringLiteral("Deep link: ignoring URL from an unexpected origin"), originOf(url));
            return std::nullopt;
        }
    }
    // The encoded form keeps an escaped "%3F" in the path from turning into a query separator in
    // the joined string.
    QString path = url.path(QUrl::FullyEncoded);
    if (path.isEmpty()) path = QStringLiteral("/");
    if (url.hasQuery()) path += u'?' + url.query(QUrl::FullyEncoded);
    if (url.hasFragment()) path += u'#' + url.fragment(QUrl::FullyEncoded);
    return path;
}

// A refused URL is logged by deepLinkPath and the search goes on with the next.
std::optional<QString> firstDeepLinkPath(const QStringList& urls, const QString& shareBaseUrl) {
    for (const auto& u : urls)
        if (auto path = deepLinkPath(u, shareBaseUrl)) return path;
    return std::nullopt;
}

DeepLinkHandler::DeepLinkHandler(NativeBridge* bridge, Router* router, QString shareBaseUrl, QObject* parent)
    : QObject(parent), bridge_(bridge), router_(router), shareBaseUrl_(std::move(shareBaseUrl)) {}

DeepLinkHandler::~DeepLinkHandler() { cancel(); }

void DeepLinkHandler::start() {
    if (!bridge_) return;
    // The answer may come after this handler is destroyed; the QPointer is then null and the
    // callback does nothing.
    QPointer<DeepLinkHandler> self(this);
    bridge_->invoke(QStringLiteral("plugin:deep-link|get_current"), {}, [self](const CommandResult& r) {
        if (!self || self->cancelled_) return;
        if (!r.ok) {
            logFailure(QStringLiteral("Deep link: failed to initialise handler"), r.error);
            return;
        }
        // Start-up links are routed before the subscription exists, so they come ahead of later
        // ones.
        self->handle(r.value);
        self->subscription_ = self->bridge_->subscribe(QStringLiteral("deep-link://new-url"),
                                                       [self](const QVariant& payload) {
                                                           if (self && !self->cancelled_) self->handle(payload);
                                                       });
    });
}

void DeepLinkHandler::cancel() {
    // The flag stops an answer still in flight, which unsubscribing alone would not. Zero means no
    // subscription, so the destructor may call this again after an explicit cancel.
    cancelled_ = true;
    if (bridge_ && subscription_) bridge_->unsubscribe(subscription_);
    subscription_ = 0;
}

void DeepLinkHandler::handle(const QVariant& urls) {
    // A value without any URLs gives an empty list, and the router stays where it is.
    if (auto path = firstDeepLinkPath(urls.toStringList(), shareBaseUrl_)) router_->navigate(*path);
}

}  // namespace quorvy
