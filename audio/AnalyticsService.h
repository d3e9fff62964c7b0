#pragma once
// Receives game start and end events. No analytics sink is configured, so the events
// go nowhere: the calls exist so games report them in one place.

#include <QString>
#include <QVariantMap>

namespace quorvy {

class AnalyticsService {
public:
    static constexpr const char* serviceName = "AnalyticsService";

    /// Delivers nothing; no analytics sink is configured.
    void trackEvent(const QString& name, const QVariantMap& data) { (void)name; (void)data; }
    /// Reports "game_start" with the game and its variant.
    void trackGameStart(const QString& gameId, const QString& variant) {
        trackEvent(QStringLiteral("game_start"), {{QStringLiteral("gameId"), gameId}, {QStringLiteral("variant"), variant}});
    }
    /// Reports "game_end" with the game, its variant, the score and the time played.
    void trackGameEnd(const QString& gameId, const QString& variant, double score, qint64 timeMs) {
        trackEvent(QStringLiteral("game_end"), {{QStringLiteral("gameId"), gameId},
                                                {QStringLiteral("variant"), variant},
                                                {QStringLiteral("score"), score},
                                                {QStringLiteral("timeMs"), timeMs}});
    }
};

}  // namespace quorvy
