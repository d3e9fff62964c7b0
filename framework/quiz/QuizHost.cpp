/*
 * Connects the quiz engines to Qt: a single-shot timer for their pauses, a bridge that converts
 * plain C++ values to Qt types for the GameSession, and converters for player lists. The bridge
 * holds the session through a QPointer, which turns null when the session is destroyed, so calls
 * that need it check it first and otherwise do nothing or return a neutral result. Exceptions from
 * the two write calls stop here and become failure results.
 */
#include "framework/quiz/QuizHost.h"

#include "app/core/Log.h"
#include "framework/session/GameSession.h"

namespace quorvy {

QtPauseTimer::QtPauseTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // The callback is moved out and done_ cleared before the call, because the callback may
        // itself call start() for the next pause; clearing afterwards would wipe the callback it
        // had just stored.
        auto done = std::move(done_);
        done_ = nullptr;
        if (done) done();
    });
}

void QtPauseTimer::start(int ms, std::function<void()> done) {
    // Starting while a pause runs replaces it: the old callback is dropped uncalled and the timer
    // counts from the beginning. A fixed delay of 0 counts as set.
    done_ = std::move(done);
    timer_.start(fixedMs_ >= 0 ? fixedMs_ : ms);
}

void QtPauseTimer::cancel() {
    timer_.stop();
    done_ = nullptr;
}

void GameSessionBridge::markStart(const std::string& variant) {
    if (session_) session_->markStart(QString::fromStdString(variant));
}

void GameSessionBridge::playSfx(const std::string& name) {
    if (session_) session_->playSfx(QString::fromStdString(name));
}

quiz::SoloRecord GameSessionBridge::submitResult(const std::string& variant, int score) {
    if (!session_) return {};
    QVariantMap r;
    try {
        r = session_->submitResult({{QStringLiteral("variant"), QString::fromStdString(variant)}, {QStringLiteral("score"), score}});
    } catch (const std::exception& e) {
        quorvy::logFailure(QStringLiteral("Quiz result write failed"), QString::fromUtf8(e.what()));
        return {false, false};
    }
    // The session can also report a failure through an error key in its map, which gives the same
    // result as an exception.
    if (r.contains(QStringLiteral("error"))) return {false, false};
    return {true, r.value(QStringLiteral("isNewBest")).toBool()};
}

bool GameSessionBridge::submitSession(const std::string& variant, const std::vector<quiz::Participant>& participants,
                                      std::optional<int> winnerIndex, long long timeMs) {
    // With no session there is nothing to write, and that counts as success, so the caller sees no
    // failed save.
    if (!session_) return true;
    QVariantList people;
    // A player without a profile id is still listed, with an invalid QVariant as the id.
    for (const auto& p : participants)
        people << QVariantMap{{QStringLiteral("profileId"), p.profileId ? QVariant(qint64(*p.profileId)) : QVariant()},
                              {QStringLiteral("playerName"), QString::fromStdString(p.name)},
                              {QStringLiteral("avatarKey"), QString::fromStdString(p.avatarKey)},
                              {QStringLiteral("score"), p.score}};
    QVariantMap round{{QStringLiteral("variant"), QString::fromStdString(variant)},
                      {QStringLiteral("participants"), people},
                      {QStringLiteral("timeMs"), qint64(timeMs)}};
    // Without a winner the key is left out instead of carrying a marker value.
    if (winnerIndex) round.insert(QStringLiteral("winnerIndex"), *winnerIndex);
    // The engine logs a failed write with its own context text; the cause is logged here.
    try {
        return session_->submitSession(round);  // the session logs what failed
    } catch (const std::exception& e) {
        quorvy::logFailure(QStringLiteral("Quiz session write failed"), QString::fromUtf8(e.what()));
        return false;
    }
}

long long GameSessionBridge::sessionTimeMs() const { return session_ ? session_->sessionTimeMs() : 0; }

std::optional<double> GameSessionBridge::best(const std::string& variant) const {
    if (!session_) return std::nullopt;
    return session_->bestFor(QString::fromStdString(variant));
}

void GameSessionBridge::logFailure(const std::string& context, const std::string& detail) {
    quorvy::logFailure(QString::fromStdString(context), QString::fromStdString(detail));
}

QVariantList participantsToVariant(const std::vector<quiz::Participant>& players) {
    QVariantList out;
    for (const auto& p : players)
        out << QVariantMap{{QStringLiteral("profileId"), p.profileId ? QVariant(qint64(*p.profileId)) : QVariant()},
                           {QStringLiteral("name"), QString::fromStdString(p.name)},
                           {QStringLiteral("avatarKey"), QString::fromStdString(p.avatarKey)},
                           {QStringLiteral("score"), p.score}};
    return out;
}

std::vector<quiz::Participant> participantsFromVariant(const QVariantList& players) {
    std::vector<quiz::Participant> out;
    for (const QVariant& v : players) {
        const QVariantMap m = v.toMap();
        quiz::Participant p;
        const QVariant id = m.value(QStringLiteral("profileId"));
        // A missing id and a null id both leave profileId empty, so a player without a profile
        // survives the round trip through participantsToVariant. Other missing keys become an
        // empty string or 0.
        if (id.isValid() && !id.isNull()) p.profileId = id.toLongLong();
        p.name = m.value(QStringLiteral("name")).toString().toStdString();
        p.avatarKey = m.value(QStringLiteral("avatarKey")).toString().toStdString();
        p.score = m.value(QStringLiteral("score")).toInt();
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace quorvy
