/*
 * Turns six raw build strings into settings the rest of the program can use. The rules sit in
 * normalise, which works on whatever values it is given, while build feeds it the compile-time
 * macros. The share address is worked out last because it may be derived from the already cleaned
 * API address.
 */
#include "app/core/AppConfig.h"

#include <QUrl>

namespace quorvy {

namespace {

QString stripTrailingSlashes(QString s) {
    while (s.endsWith(u'/')) s.chop(1);
    return s;
}

}  // namespace

AppConfig AppConfig::normalise(const RawConfig& raw) {
    AppConfig c;
    c.apiBaseUrl = stripTrailingSlashes(raw.apiBaseUrl.trimmed());

    QString rt = stripTrailingSlashes(raw.realtimeBaseUrl.trimmed());
    if (rt.startsWith(QLatin1String("http://")) || rt.startsWith(QLatin1String("https://")))
        rt.replace(0, 4, QStringLiteral("ws"));
    c.realtimeBaseUrl = rt;

    c.googleWebClientId = raw.googleWebClientId.trimmed();
    c.googleServerClientId = raw.googleServerClientId.trimmed();
    // Other words, such as "yes" or "1", leave the online features off.
    c.onlineEnabled = raw.onlineEnabled.trimmed().toLower() == QLatin1String("true");

    // A desktop program has no page origin: share links fall back to the API's origin.
    c.shareBaseUrl = stripTrailingSlashes(raw.shareBaseUrl.trimmed());
    if (c.shareBaseUrl.isEmpty() && !c.apiBaseUrl.isEmpty()) {
        const QUrl api(c.apiBaseUrl);
        if (api.isValid() && !api.scheme().isEmpty() && !api.host().isEmpty())
            c.shareBaseUrl = api.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                          QUrl::RemoveUserInfo)
                                 .toString(QUrl::StripTrailingSlash);
    }
    return c;
}

const AppConfig& AppConfig::build() {
    // The initialiser is positional and its fields are all strings, so a changed order still
    // compiles but mixes up the settings.
    static const AppConfig config = normalise({
        QStringLiteral(QUORVY_API_BASE_URL),
        QStringLiteral(QUORVY_REALTIME_BASE_URL),
        QStringLiteral(QUORVY_GOOGLE_WEB_CLIENT_ID),
        QStringLiteral(QUORVY_GOOGLE_SERVER_CLIENT_ID),
        QStringLiteral(QUORVY_ONLINE_ENABLED),
        QStringLiteral(QUORVY_SHARE_BASE_URL),
    });
    return config;
}

}  // namespace quorvy
