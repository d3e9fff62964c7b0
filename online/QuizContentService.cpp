/*
 * Looks up the stored pack for a request first, then decides whether to wait for the server,
 * answer from the table or give an empty list. refresh sends the request and collects the waiting
 * callbacks under the pack key; however it turns out, refreshEnded frees that key and hands them
 * one shared result. On the way an answer is checked question by question, merged with the stored
 * pack and written back, so a later lookup finds it. Database errors are caught and logged where
 * they occur, so a failed write does not cost the callers their questions.
 */
#include "online/QuizContentService.h"

#include "app/core/Log.h"
#include "data/Sqlite.h"
#include "framework/quiz/quiz_question.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInformation>
#include <QRandomGenerator>

#include <algorithm>

namespace quorvy {

namespace {

// An empty display is left out; packQuestion reads the absent key back as an empty string, so a
// pack survives the round trip unchanged.
QJsonArray questionsJson(const std::vector<PackQuestion>& questions)
{
    QJsonArray out;
    for (const PackQuestion& q : questions) {
        QJsonObject o{{"questionId", q.questionId}, {"prompt", q.prompt}, {"choices", QJsonArray::fromStringList(q.choices)},
                      {"answer", q.answer}};
        if (!q.display.isEmpty()) o.insert("display", q.display);
        out.append(o);
    }
    return out;
}

// A question as a pack keeps it, or nothing when it lacks an id, a prompt, choices or an answer.
std::optional<PackQuestion> packQuestion(const QJsonValue& value)
{
    const QJsonObject o = value.toObject();
    PackQuestion q;
    q.questionId = o.value("questionId").toString();
    q.prompt = o.value("prompt").toString();
    q.display = o.value("display").toString();
    q.answer = o.value("answer").toString();
    for (const QJsonValue& c : o.value("choices").toArray()) {
        if (!c.isString()) return std::nullopt;
        q.choices.append(c.toString());
    }
    if (q.questionId.isEmpty() || q.prompt.isEmpty() || q.answer.isEmpty() || q.choices.isEmpty()) return std::nullopt;
    return q;
}

// Reads server answers and the stored column alike. Unusable entries are dropped one by one, and
// text that does not parse arrives here as an empty array, so the result may be empty.
std::vector<PackQuestion> questionsFrom(const QJsonArray& list)
{
    std::vector<PackQuestion> out;
    for (const QJsonValue& v : list) {
        if (auto q = packQuestion(v)) out.push_back(std::move(*q));
    }
    return out;
}

bool machineOnline()
{
    // Without a network backend there is nothing to ask: a failed fetch then tells.
    static const bool loaded = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const auto* info = loaded ? QNetworkInformation::instance() : nullptr;
    // Only a definite Disconnected counts as offline; an unknown reachability still lets a fetch
    // be tried.
    return !info || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

}  // namespace

// The continuations in refresh capture this and are bound to context_. That member is declared
// last and therefore destroyed first, so they are cut off while the other members still exist.
QuizContentService::QuizContentService(std::shared_ptr<AjaxService> ajax, std::shared_ptr<AuthService> auth,
                                       std::shared_ptr<DatabaseService> db)
    : ajax_(std::move(ajax)),
      auth_(std::move(auth)),
      db_(std::move(db)),
      now_([] { return QDateTime::currentMSecsSinceEpoch(); }),
      random_([] { return QRandomGenerator::global()->generateDouble(); }),
      online_(machineOnline),
      context_(std::make_unique<QObject>())
{
}

QuizContentService::~QuizContentService() = default;

QString QuizContentService::packKey(const QString& gameId, const QString& category, const QString& difficulty)
{
    return gameId + u'#' + category + u'#' + difficulty;
}

bool QuizContentService::isRemoteAvailable() const
{
    return auth_ && auth_->isAuthenticated() && online_ && online_();
}

void QuizContentService::clearCache()
{
    try {
        db_->connection().exec(QStringLiteral("DELETE FROM quizPacks"));
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("QuizContentService failed to clear the quiz cache"), QString::fromUtf8(e.what()));
    }
}

std::optional<StoredPack> QuizContentService::storedPack(const QString& key) const
{
    try {
        SqliteStatement s = db_->prepare(QStringLiteral(
            "SELECT packKey, gameId, category, difficulty, revision, questions, fetchedAt FROM quizPacks WHERE packKey = ?"));
        s.bind(1, key);
        if (!s.step()) return std::nullopt;
        StoredPack p;
        p.packKey = s.columnText(0);
        p.gameId = s.columnText(1);
        p.category = s.columnText(2);
        p.difficulty = s.columnText(3);
        // A NULL column leaves revision as a JSON null, not as 0; merged relies on that to tell a
        // missing number from revision 0.
        if (!s.isNull(4)) p.revision = s.columnDouble(4);
        p.questions = questionsFrom(QJsonDocument::fromJson(s.columnText(5).toUtf8()).array());
        p.fetchedAt = s.columnInt64(6);
        return p;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("QuizContentService failed to read the quiz cache"), QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

std::vector<quiz::QuizQuestion> QuizContentService::selection(const StoredPack& pack, int count) const
{
    std::vector<quiz::QuizQuestion> out;
    // Takes the front of a shuffled order, so a question comes twice only if the pack holds it
    // twice. A pack smaller than count gives all it has, and a count of 0 gives none.
    for (const PackQuestion& q : quiz::shuffled(pack.questions, random_)) {
        if (static_cast<int>(out.size()) >= count) break;
        quiz::QuizQuestion question;
        question.prompt = q.prompt.toStdString();
        question.display = q.display.toStdString();
        for (const QString& c : q.choices) question.choices.push_back(c.toStdString());
        question.answer = q.answer.toStdString();
        out.push_back(std::move(question));
    }
    return out;
}

void QuizContentService::getQuestions(const quiz::PackRequest& request,
                                      std::function<void(std::vector<quiz::QuizQuestion>)> done,
                                      std::function<void(std::string)>)
{
    const QString key = packKey(QString::fromStdString(request.gameId), QString::fromStdString(request.category),
                                QString::fromStdString(request.difficulty));
    const std::optional<StoredPack> stored = storedPack(key);
    const bool remote = isRemoteAvailable();
    const int count = std::max(0, request.count);
    // With no pack, or one past kFreshMs, the caller waits for the server: 8 days are 691200000
    // ms, above the limit, while exactly 604800000 ms still counts as fresh. If the fetch fails,
    // refresh passes back the stored pack, so an old one is still used.
    if (remote && (!stored || now_() - stored->fetchedAt > kFreshMs)) {
        refresh(key, request, stored, [this, done, count](std::optional<StoredPack> pack) {
            done(pack && !pack->questions.empty() ? selection(*pack, count) : std::vector<quiz::QuizQuestion>{});
        });
        return;
    }
    if (stored && !stored->questions.empty()) {
        // The round uses the copy read above; what this refresh stores is seen by a later call.
        if (remote) refresh(key, request, stored, [](std::optional<StoredPack>) {});
        done(selection(*stored, count));
        return;
    }
    done({});
}

void QuizContentService::refresh(const QString& key, const quiz::PackRequest& request, std::optional<StoredPack> stored,
                                 PackDone done)
{
    // The entry in refreshing_ marks a running fetch. A later caller only adds its callback, so
    // the first caller's count decides how many questions are asked for.
    auto [waiting, first] = refreshing_.try_emplace(key);
    waiting->second.push_back(std::move(done));
    if (!first) return;  // that key's refresh is running: share its result

    const QString path = QStringLiteral("/quiz/pack?gameId=%1&category=%2&difficulty=%3&count=%4")
                             .arg(AjaxService::queryValue(QString::fromStdString(request.gameId)),
                                  AjaxService::queryValue(QString::fromStdString(request.category)),
                                  AjaxService::queryValue(QString::fromStdString(request.difficulty)))
                             .arg(std::max(request.count, kMinFetch));
    const bool background = stored && !stored->questions.empty() && now_() - stored->fetchedAt <= kFreshMs;
    // Success, failure and cancellation all end in refreshEnded. If one did not, the key would
    // stay in refreshing_ and later fetches for it would wait for ever.
    ajax_->get(path)
        .then(context_.get(),
              [this, key, request, stored](const QJsonValue& answer) {
                  std::optional<StoredPack> fresh = merged(key, request, stored, answer);
                  // Nothing is written here, so fetchedAt keeps its old value and an overdue pack
                  // is asked for again next time.
                  if (!fresh) return refreshEnded(key, stored);  // nothing new: the stored pack stays the result
                  store(*fresh);
                  refreshEnded(key, fresh);
              })
        .onFailed(context_.get(),
                  [this, key, stored, background](const std::exception& e) {
                      logFailure(background ? QStringLiteral("QuizContentService background refresh failed")
                                            : QStringLiteral("QuizContentService failed to fetch a quiz pack"),
                                 QString::fromUtf8(e.what()));
                      refreshEnded(key, stored);
                  })
        .onCanceled(context_.get(), [this, key, stored] { refreshEnded(key, stored); });
}

void QuizContentService::refreshEnded(const QString& key, const std::optional<StoredPack>& result)
{
    auto it = refreshing_.find(key);
    // An exception from a callback below lands in refresh's onFailed, which calls this a second
    // time; the key has then been erased already.
    if (it == refreshing_.end()) return;
    // Moved out because a callback may call getQuestions for this key again, which would otherwise
    // grow the vector being walked.
    std::vector<PackDone> waiters = std::move(it->second);
    refreshing_.erase(it);  // the key is free again before anyone hears the result
    for (auto& w : waiters) w(result);
}

std::optional<StoredPack> QuizContentService::merged(const QString& key, const quiz::PackRequest& request,
                                                     const std::optional<StoredPack>& stored, const QJsonValue& answer) const
{
    const QJsonObject o = answer.toObject();
    std::vector<PackQuestion> fresh = questionsFrom(o.value("questions").toArray());
    if (fresh.empty()) return std::nullopt;
    StoredPack pack;
    pack.packKey = key;
    pack.gameId = QString::fromStdString(request.gameId);
    pack.category = QString::fromStdString(request.category);
    pack.difficulty = QString::fromStdString(request.difficulty);
    pack.revision = o.value("revision");
    pack.fetchedAt = now_();
    if (stored && !pack.revision.isUndefined() && stored->revision.toDouble() == pack.revision.toDouble() &&
        stored->revision.isDouble() == pack.revision.isDouble()) {
        // The same revision: keep what was collected, adding and replacing by question id.
        pack.questions = stored->questions;
        // A known id keeps its position. The search also covers questions just appended, so an id
        // repeated within one answer ends up once, in its last version.
        for (PackQuestion& q : fresh) {
            auto same = std::find_if(pack.questions.begin(), pack.questions.end(),
                                     [&](const PackQuestion& p) { return p.questionId == q.questionId; });
            if (same != pack.questions.end()) *same = std::move(q);
            else pack.questions.push_back(std::move(q));
        }
    } else {
        pack.questions = std::move(fresh);
    }
    return pack;
}

void QuizContentService::store(const StoredPack& pack)
{
    try {
        SqliteStatement put = db_->prepare(QStringLiteral(
            "INSERT OR REPLACE INTO quizPacks (packKey, gameId, category, difficulty, revision, questions, fetchedAt)"
            " VALUES (?, ?, ?, ?, ?, ?, ?)"));
        put.bind(1, pack.packKey).bind(2, pack.gameId).bind(3, pack.category).bind(4, pack.difficulty);
        if (pack.revision.isDouble()) put.bind(5, pack.revision.toDouble());
        else put.bindNull(5);
        put.bind(6, QString::fromUtf8(QJsonDocument(questionsJson(pack.questions)).toJson(QJsonDocument::Compact)));
        put.bind(7, static_cast<long long>(pack.fetchedAt));
        put.run();
        // Keep the newest packs only: the ones fetched longest ago go first.
        SqliteStatement trim = db_->prepare(QStringLiteral(
            "DELETE FROM quizPacks WHERE packKey IN (SELECT packKey FROM quizPacks ORDER BY fetchedAt DESC, packKey LIMIT -1 OFFSET ?)"));
        // SQLite reads LIMIT -1 as no limit, which OFFSET needs beside it. The 60 newest rows are
        // skipped and the rest deleted: with 61 packs, one goes. packKey settles ties between
        // equal times.
        trim.bind(1, kMaxPacks);
        trim.run();
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("QuizContentService failed to store a quiz pack"), QString::fromUtf8(e.what()));
    }
}

}  // namespace quorvy
