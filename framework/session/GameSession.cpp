/*
 * Connects a game screen to the active profile, the round clock, analytics and the stats store.
 * Setting the game or switching profile reloads a cached map of best scores, which the getters
 * read without touching the store. markStart starts the clock that submitResult later reads for a
 * one-player round, and recordScore wraps submitResult in a typed result. submitSession instead
 * takes its duration from the caller and writes one play row per participant. Both recording paths
 * check requireGame before they reach the services and draw their ids from one shared counter.
 */
#include "framework/session/GameSession.h"

#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "audio/AnalyticsService.h"
#include "framework/session/GameSounds.h"
#include "framework/session/session_rules.h"
#include "data/stats/GameStatsService.h"

#include <QDateTime>
#include <algorithm>

namespace quorvy {

namespace {

std::shared_ptr<GameStatsService> statsService() {
    return AppContext::current().services().get<GameStatsService>("GameStatsService");
}

std::shared_ptr<AnalyticsService> analytics() {
    return AppContext::current().services().get<AnalyticsService>("AnalyticsService");
}

QVariantMap activeProfile() { return AppContext::current().appStore()->activeProfile().toMap(); }

}  // namespace

GameSession::GameSession(QObject* parent) : QObject(parent) {
    if (AppContext::exists()) {
        // Passing this as the context object ends the connection when the session is destroyed, so
        // the lambda can't run on a dead session. profileChanged goes out before the reload, so a
        // directly connected handler still sees the previous profile's best scores and should wait
        // for bestScoresChanged to read the new ones.
        connect(AppContext::current().appStore(), &AppStore::activeProfileChanged, this, [this] {
            emit profileChanged();
            reloadBestScores();
        });
    }
}

void GameSession::setGame(const QVariantMap& game) {
    // Assigning an equal map stops here, which spares a stats query and keeps a QML binding that
    // re-evaluates to the same game from emitting again.
    if (game == game_) return;
    game_ = game;
    emit gameChanged();
    reloadBestScores();
}

std::optional<qint64> GameSession::profileId() const {
    // The context test must come first, because activeProfile() and the store lookup both go
    // through AppContext::current().
    if (!AppContext::exists() || !AppContext::current().appStore()->hasActiveProfile()) return std::nullopt;
    return activeProfile().value(QStringLiteral("id")).toLongLong();
}

QVariant GameSession::profileIdVariant() const {
    auto id = profileId();
    // Without a profile this is an invalid QVariant, which QML sees as undefined, so a missing
    // profile can't be mistaken for id 0.
    return id ? QVariant(*id) : QVariant();
}

std::optional<double> GameSession::bestFor(const QString& variant) const {
    auto it = bestScores_.find(variant);
    if (it == bestScores_.end()) return std::nullopt;
    return it->toDouble();
}

bool GameSession::requireGame(const char* operation) const {
    // Callers go on to use AppContext::current() and gameId() without further tests, so both
    // conditions have to hold before true is returned.
    if (!gameId().isEmpty() && AppContext::exists()) return true;
    qCCritical(lcQuorvy).noquote() << "useGame must be used inside GameHost" << "(" << operation << ")";
    return false;
}

void GameSession::reloadBestScores() {
    // The new scores are built in a separate map. With no profile or no game it stays empty, which
    // clears the previous profile's scores, and the comparison at the end emits the signal only
    // when the contents differ.
    QVariantMap next;
    auto profile = profileId();
    if (profile && !gameId().isEmpty() && AppContext::exists()) {
        try {
            for (const auto& r : statsService()->getStatsForGame(*profile, gameId().toStdString()))
                next.insert(QString::fromStdString(r.variant), r.bestScore);
        } catch (const std::exception& e) {
            logFailure(QStringLiteral("Failed loading game stats"), QString::fromUtf8(e.what()));
            // Rows inserted before the exception are dropped, so the cache holds either a full
            // result or nothing.
            next.clear();
        }
    }
    if (next != bestScores_) {
        bestScores_ = next;
        emit bestScoresChanged();
    }
}

void GameSession::markStart(const QString& variant) {
    if (!requireGame("markStart")) return;
    // Calling markStart again restarts the clock, so the time of a round counts from the latest
    // call.
    round_.start();
    // A new round starts at the top of the page.
    if (auto* router = AppContext::current().router()) router->requestScrollReset();
    analytics()->trackGameStart(gameId(), variant);
}

qint64 GameSession::sessionTimeMs() const { return round_.isValid() ? round_.elapsed() : 0; }

QString GameSession::nextSessionId() {
    // The counter is shared by all sessions in the process and is incremented before use, so the
    // first id ends in 1 and two ids taken in the same millisecond still differ.
    static qint64 counter = 0;
    return QString::fromStdString(sessionId(QDateTime::currentMSecsSinceEpoch(), ++counter));
}

RecordedScore GameSession::recordScore(const QString& variant, double score, const QString& failureText) {
    // higherIsBetter is not passed, so the default of true applies; a game where lower wins has to
    // call submitResult itself.
    const QVariantMap r = submitResult({{QStringLiteral("variant"), variant}, {QStringLiteral("score"), score}});
    if (r.contains(QStringLiteral("error"))) logFailure(failureText, r.value(QStringLiteral("error")).toString());
    // bestFor is asked after submitResult, which puts the variant into the cache on success, so a
    // first successful round already reports hasBest as true.
    return {r.value(QStringLiteral("isNewBest")).toBool(), bestFor(variant).has_value(),
            r.value(QStringLiteral("best"), score).toDouble()};
}

QVariantMap GameSession::submitResult(const QVariantMap& result) {
    const QString variant = result.value(QStringLiteral("variant")).toString();
    const double score = result.value(QStringLiteral("score")).toDouble();
    const bool higherIsBetter = result.value(QStringLiteral("higherIsBetter"), true).toBool();
    const QString outcome = result.value(QStringLiteral("outcome"), QStringLiteral("complete")).toString();
    // The clock is read once, ahead of the analytics and stats calls, so the event and the stored
    // records carry the same time and exclude the time those calls take.
    const qint64 timeMs = sessionTimeMs();
    if (!requireGame("submitResult")) return {{QStringLiteral("best"), score}, {QStringLiteral("isNewBest"), false}};

    // The game end is reported before the profile check, so rounds played without a profile still
    // reach analytics although nothing is stored for them.
    analytics()->trackGameEnd(gameId(), variant, score, timeMs);
    auto profile = profileId();
    if (!profile) return {{QStringLiteral("best"), score}, {QStringLiteral("isNewBest"), false}};

    auto stats = statsService();
    const std::string game = gameId().toStdString();
    try {
        // "New best" is decided against the stored best that this write reads.
        const std::optional<double> previous = stats->getBestScore(*profile, game, variant.toStdString());
        const stats::BestRecord record =
            stats->recordResult(*profile, {game, variant.toStdString(), score, timeMs}, higherIsBetter);

        const QVariantMap p = activeProfile();
        stats::Play play;
        play.profileId = *profile;
        play.playerName = p.value(QStringLiteral("name")).toString().toStdString();
        play.avatarKey = p.value(QStringLiteral("avatarKey")).toString().toStdString();
        play.gameId = game;
        play.variant = variant.toStdString();
        play.difficulty = difficultyOf(play.variant);
        play.score = score;
        play.outcome = outcome.toStdString();
        // With one player, finishing counts as winning, and "complete" is also the default
        // outcome. Any other outcome, such as "lose", stores the play as not won.
        play.isWinner = outcome == QLatin1String("win") || outcome == QLatin1String("complete");
        play.timeMs = timeMs;
        play.sessionId = nextSessionId().toStdString();
        play.playedAt = QDateTime::currentMSecsSinceEpoch();
        stats->recordPlay(play);

        // The cache takes the best returned by the write, which avoids a second query through
        // reloadBestScores.
        bestScores_.insert(variant, record.bestScore);
        emit bestScoresChanged();
        return {{QStringLiteral("best"), record.bestScore},
                {QStringLiteral("isNewBest"), isNewBest(score, previous, higherIsBetter)}};
    } catch (const std::exception& e) {
        // The error key is what tells a failed write from a round without a profile; recordScore
        // looks for it to decide whether to log.
        return {{QStringLiteral("best"), score},
                {QStringLiteral("isNewBest"), false},
                {QStringLiteral("error"), QString::fromUtf8(e.what())}};
    }
}

bool GameSession::submitSession(const QVariantMap& session) {
    if (!requireGame("submitSession")) return false;
    const QString variant = session.value(QStringLiteral("variant")).toString();
    const QVariantList participants = session.value(QStringLiteral("participants")).toList();
    const QVariant winnerValue = session.value(QStringLiteral("winnerIndex"));
    // toInt() would turn a missing or null index into 0 and make the first participant the winner.
    // With -1 no index matches, so nobody wins.
    const int winnerIndex = winnerValue.isValid() && !winnerValue.isNull() ? winnerValue.toInt() : -1;
    const qint64 timeMs = session.value(QStringLiteral("timeMs")).toLongLong();

    double top = 0;
    for (int i = 0; i < participants.size(); ++i) {
        const double s = participants[i].toMap().value(QStringLiteral("score")).toDouble();
        // The first score seeds the maximum, so negative scores survive: -5 and -3 report -3, not
        // 0. An empty list reports 0.
        top = i == 0 ? s : std::max(top, s);
    }
    analytics()->trackGameEnd(gameId(), variant, top, timeMs);

    auto stats = statsService();
    bool ok = true;
    // The id and the timestamp are taken once before the loop, so all rows of one round share them
    // and can be grouped again.
    const QString sid = nextSessionId();
    const qint64 playedAt = QDateTime::currentMSecsSinceEpoch();
    const std::string difficulty = difficultyOf(variant.toStdString());
    for (int i = 0; i < participants.size(); ++i) {
        const QVariantMap p = participants[i].toMap();
        const bool winner = i == winnerIndex;
        QString outcome = p.value(QStringLiteral("outcome")).toString();
        // An outcome supplied by the caller is kept. Otherwise winnerIndex decides: 1 with two
        // participants gives "lose" and "win", and -1 gives both "draw". isWinner follows the
        // index alone, whatever the outcome text says.
        if (outcome.isEmpty())
            outcome = winnerIndex < 0 ? QStringLiteral("draw") : winner ? QStringLiteral("win") : QStringLiteral("lose");
        const QVariant pid = p.value(QStringLiteral("profileId"));
        stats::Play play;
        // A participant without a profile id leaves this unset; the play is still recorded by
        // name, but no best is written for it.
        if (pid.isValid() && !pid.isNull()) play.profileId = pid.toLongLong();
        play.playerName = p.value(QStringLiteral("playerName")).toString().toStdString();
        play.avatarKey = p.value(QStringLiteral("avatarKey")).toString().toStdString();
        play.gameId = gameId().toStdString();
        play.variant = variant.toStdString();
        play.difficulty = difficulty;
        play.score = p.value(QStringLiteral("score")).toDouble();
        play.outcome = outcome.toStdString();
        play.isWinner = winner;
        play.timeMs = timeMs;
        play.sessionId = sid.toStdString();
        play.playedAt = playedAt;
        // A row that fails only clears ok, so the remaining participants are still written.
        if (!stats->recordPlay(play)) ok = false;
        // Bests are updated just for a winner who has a profile, with higher taken as better.
        if (play.profileId && winner) {
            try {
                stats->recordResult(*play.profileId, {play.gameId, play.variant, play.score, timeMs}, true);
            } catch (const std::exception& e) {
                logFailure(QStringLiteral("Failed to record session best"), QString::fromUtf8(e.what()));
                ok = false;
            }
        }
    }
    return ok;
}

void GameSession::playSfx(const QString& name) { GameSounds::play(name); }

void GameSession::playTone(double frequency, int durationMs, const QString& waveform, double volume) {
    GameSounds::playTone(frequency, durationMs, waveform, volume);
}

}  // namespace quorvy
