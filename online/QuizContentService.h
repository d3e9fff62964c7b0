#pragma once
// Question packs from the server for the quizzes, kept in the local table quizPacks so they
// also serve offline and signed out. A pack missing or older than a week is fetched before the
// round (while signed in and online); a fresh one is used at once and refreshed behind it. One
// refresh per pack at a time; repeated fetches of one revision add up to a larger pool. No
// failure ever reaches the player: it is logged and the quiz falls back to its built-in bank.

#include "app/container/service_container.h"
#include "data/DatabaseService.h"
#include "framework/quiz/quiz_content.h"
#include "framework/random/random_source.h"
#include "online/AjaxService.h"
#include "online/AuthService.h"

#include <QJsonValue>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quorvy {

/// One question of a pack, as stored.
struct PackQuestion {
    QString questionId;
    QString prompt;
    QString display;  ///< empty when the pack has none
    QStringList choices;
    QString answer;
};

/// One stored pack.
struct StoredPack {
    QString packKey;
    QString gameId;
    QString category;
    QString difficulty;
    QJsonValue revision;
    std::vector<PackQuestion> questions;
    qint64 fetchedAt = 0;
};

class QuizContentService : public quiz::QuizPackSource {
public:
    static constexpr const char* serviceName = "QuizContentService";
    using Dependencies = DependsOn<AjaxService, AuthService, DatabaseService>;

    static constexpr qint64 kFreshMs = 604800000;  ///< seven days
    static constexpr int kMaxPacks = 60;
    static constexpr int kMinFetch = 60;

    QuizContentService(std::shared_ptr<AjaxService> ajax, std::shared_ptr<AuthService> auth,
                       std::shared_ptr<DatabaseService> db);
    ~QuizContentService() override;

    /// At most request.count questions of the pack in random order, or none; `failed` is never called.
    void getQuestions(const quiz::PackRequest& request, std::function<void(std::vector<quiz::QuizQuestion>)> done,
                      std::function<void(std::string)> failed) override;

    /// Signed in, and the machine reports being online.
    bool isRemoteAvailable() const;
    /// Empties the table (a failure is logged).
    void clearCache();

    /// "{gameId}#{category}#{difficulty}".
    static QString packKey(const QString& gameId, const QString& category, const QString& difficulty);
    /// The stored pack for a key (a read failure is logged and counts as none).
    std::optional<StoredPack> storedPack(const QString& key) const;

    // For tests: the clock, the random source and the online check.
    void setClock(std::function<qint64()> now) { now_ = std::move(now); }
    void setRandom(Random random) { random_ = std::move(random); }
    void setOnlineCheck(std::function<bool()> online) { online_ = std::move(online); }

private:
    using PackDone = std::function<void(std::optional<StoredPack>)>;
    void refresh(const QString& key, const quiz::PackRequest& request, std::optional<StoredPack> stored, PackDone done);
    void refreshEnded(const QString& key, const std::optional<StoredPack>& result);
    /// The pack an answer makes (merged with the stored one of the same revision), or nothing when it has no questions.
    std::optional<StoredPack> merged(const QString& key, const quiz::PackRequest& request,
                                     const std::optional<StoredPack>& stored, const QJsonValue& answer) const;
    void store(const StoredPack& pack);
    std::vector<quiz::QuizQuestion> selection(const StoredPack& pack, int count) const;

    std::shared_ptr<AjaxService> ajax_;
    std::shared_ptr<AuthService> auth_;
    std::shared_ptr<DatabaseService> db_;
    std::function<qint64()> now_;
    Random random_;
    std::function<bool()> online_;
    std::map<QString, std::vector<PackDone>> refreshing_;  ///< waiters per key while its refresh runs
    std::unique_ptr<QObject> context_;                     ///< ends pending callbacks with the service
};

}  // namespace quorvy
