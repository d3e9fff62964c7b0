/*
 * Keeps a local map of challenges by id, fed by REST answers and by realtime events. Both sources
 * end in keep, forget or replace, which change the map and then call notify; that recomputes the
 * visible list, hands it to the listeners and emits changed. Dismissals only hide entries from the
 * visible list, they do not remove them. Pending acceptances are used up when a kept challenge
 * first carries a session, so a caller must set the mark before that answer or event arrives.
 */
#include "online/matches/ChallengeService.h"

#include <algorithm>

namespace quorvy {

namespace {
QString idOf(const QJsonObject& c) { return c.value(QStringLiteral("challengeId")).toString(); }
// Throwing inside a continuation makes the returned future fail with the ApiError, and it happens
// before keep, so a malformed answer leaves the kept challenges untouched.
QJsonObject objectOrFail(const QJsonValue& value) {
    if (!value.isObject()) throw ApiError::fromResponse(500, std::nullopt);
    return value.toObject();
}
}  // namespace

QJsonObject ChallengeDraft::toJson() const {
    return {{QStringLiteral("gameId"), gameId},
            {QStringLiteral("variant"), variant},
            {QStringLiteral("targetMemberId"), targetMemberId.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(targetMemberId)},
            {QStringLiteral("requiredPlayers"), requiredPlayers}};
}

ChallengeService::ChallengeService(std::shared_ptr<AjaxService> ajax, std::shared_ptr<RealtimeService> realtime)
    : ajax_(std::move(ajax)), realtime_(std::move(realtime)) {
    // Without a realtime service the object still works, but changes only through its own
    // requests.
    if (!realtime_) return;
    subscriptions_.push_back(realtime_->on(QStringLiteral("roomState"), [this](const QJsonValue& payload) {
        replace(payload.toObject().value(QStringLiteral("challenges")).toArray(), false);
    }));
    for (const char* kept : {"challengeCreated", "challengeUpdated"})
        subscriptions_.push_back(realtime_->on(QString::fromLatin1(kept), [this](const QJsonValue& payload) {
            const QJsonObject c = payload.toObject().value(QStringLiteral("challenge")).toObject();
            // An event without an id is dropped, otherwise it would be stored under the empty key.
            if (!idOf(c).isEmpty()) keep(c);
        }));
    for (const char* gone : {"challengeCancelled", "challengeExpired"})
        subscriptions_.push_back(realtime_->on(QString::fromLatin1(gone), [this](const QJsonValue& payload) {
            const QString id = payload.toObject().value(QStringLiteral("challengeId")).toString();
            // The dismissal goes first because forget may notify, and listeners should then find
            // no trace of the challenge.
            dismissed_.erase(id);
            forget(id);
        }));
    subscriptions_.push_back(realtime_->on(QStringLiteral("connectionState"), [this](const QJsonValue& payload) {
        if (payload.toString() != QLatin1String("offline")) return;
        // Pending acceptances and auto-open sessions are left alone, so they survive a lost
        // connection.
        kept_.clear();
        dismissed_.clear();
        notify();
    }));
}

ChallengeService::~ChallengeService() {
    // The handlers capture this, so they must be detached before the members go away.
    for (auto& unsubscribe : subscriptions_) unsubscribe();
}

QString ChallengeService::base(const QString& roomId) const {
    return QStringLiteral("/rooms/%1/challenges").arg(AjaxService::segment(roomId));
}

QFuture<QJsonArray> ChallengeService::list(const QString& roomId) {
    // With this as context the continuation runs in the object's thread and is cancelled if the
    // object is destroyed first. The map is replaced before the future delivers, and the caller
    // gets the server's array unfiltered.
    return ajax_->get(base(roomId), {.roomId = roomId}).then(this, [this](const QJsonValue& value) {
        if (!value.isArray()) throw ApiError::fromResponse(500, std::nullopt);
        replace(value.toArray(), true);
        return value.toArray();
    });
}

QFuture<QJsonObject> ChallengeService::create(const QString& roomId, const ChallengeDraft& draft) {
    return ajax_->post(base(roomId), draft.toJson(), {.roomId = roomId}).then(this, [this](const QJsonValue& value) {
        const QJsonObject c = objectOrFail(value);
        keep(c);
        return c;
    });
}

QFuture<QJsonObject> ChallengeService::accept(const QString& roomId, const QString& challengeId) {
    return ajax_->post(base(roomId) + QLatin1Char('/') + AjaxService::segment(challengeId) + QStringLiteral("/accept"),
                       std::nullopt, {.roomId = roomId})
        .then(this, [this](const QJsonValue& value) {
            const QJsonObject c = objectOrFail(value);
            // If the answer already has a sessionId and the id was marked pending, this call also
            // moves the session to auto-open; accept does not set the mark itself.
            keep(c);
            return c;
        });
}

QFuture<QJsonObject> ChallengeService::decline(const QString& roomId, const QString& challengeId) {
    return ajax_->post(base(roomId) + QLatin1Char('/') + AjaxService::segment(challengeId) + QStringLiteral("/decline"),
                       std::nullopt, {.roomId = roomId})
        .then(this, [this](const QJsonValue& value) {
            const QJsonObject c = objectOrFail(value);
            keep(c);
            return c;
        });
}

QFuture<void> ChallengeService::cancel(const QString& roomId, const QString& challengeId) {
    // A cancelled event for the same id may come before or after this answer; whichever is second
    // finds nothing to erase and does not notify again.
    return ajax_->del(base(roomId) + QLatin1Char('/') + AjaxService::segment(challengeId), std::nullopt, {.roomId = roomId})
        .then(this, [this, challengeId](const QJsonValue&) { forget(challengeId); });
}

void ChallengeService::dismiss(const QString& challengeId) {
    if (!dismissed_.insert(challengeId).second) return;
    notify();
}

void ChallengeService::keep(const QJsonObject& challenge) {
    const QString id = idOf(challenge);
    kept_[id] = challenge;
    const QString session = challenge.value(QStringLiteral("sessionId")).toString();
    // The mark is erased only when a session is present. With "c1" pending, an update without
    // sessionId keeps the mark, the next one with "s9" trades it for auto-open "s9", and a repeat
    // adds nothing.
    if (!session.isEmpty() && pending_.erase(id)) autoOpen_.insert(session);
    notify();
}

void ChallengeService::forget(const QString& challengeId) {
    if (kept_.erase(challengeId)) notify();
}

void ChallengeService::replace(const QJsonArray& challenges, bool clearDismissals) {
    kept_.clear();
    for (const auto& value : challenges) {
        const QJsonObject c = value.toObject();
        if (idOf(c).isEmpty()) continue;
        kept_[idOf(c)] = c;
        const QString session = c.value(QStringLiteral("sessionId")).toString();
        // A full list may be the first to show the session of an accepted challenge, so the same
        // trade as in keep is made here.
        if (!session.isEmpty() && pending_.erase(idOf(c))) autoOpen_.insert(session);
    }
    // Pruning needs the refilled map. With a and b dismissed and a new list of b and c, only b
    // stays dismissed; a clearing call would show b again.
    if (clearDismissals) dismissed_.clear();
    else std::erase_if(dismissed_, [this](const QString& id) { return !kept_.count(id); });
    notify();
}

std::vector<QJsonObject> ChallengeService::liveList() const {
    std::vector<QJsonObject> out;
    for (const auto& [id, c] : kept_) {
        const QString status = c.value(QStringLiteral("status")).toString();
        if ((status == QLatin1String("open") || status == QLatin1String("accepted")) && !isDismissed(id)) out.push_back(c);
    }
    // ISO times of one server compare as text; the id breaks ties so the order is stable.
    std::sort(out.begin(), out.end(), [](const QJsonObject& a, const QJsonObject& b) {
        const QString ta = a.value(QStringLiteral("createdAt")).toString(), tb = b.value(QStringLiteral("createdAt")).toString();
        // Greater-than on both keys puts the newest first; an entry without createdAt compares as
        // empty text and lands last.
        return ta != tb ? ta > tb : idOf(a) > idOf(b);
    });
    return out;
}

QJsonObject ChallengeService::challenge(const QString& challengeId) const {
    auto it = kept_.find(challengeId);
    return it == kept_.end() ? QJsonObject() : it->second;
}

std::function<void()> ChallengeService::subscribe(Listener listener) {
    const int id = nextListener_++;
    // Shared ownership keeps the callable alive in notify's snapshot even if the listener
    // unsubscribes while it is running.
    auto shared = std::make_shared<Listener>(std::move(listener));
    listeners_[id] = shared;
    (*shared)(liveList());
    // The returned function uses this, so it must not be called after the service is destroyed;
    // calling it twice is harmless.
    return [this, id] { listeners_.erase(id); };
}

void ChallengeService::notify() {
    const auto visible = liveList();
    // Listeners may subscribe or unsubscribe during the round, so the loop walks a copy. The count
    // check skips those removed meanwhile, and new ones already got the list in subscribe.
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot)
        if (listeners_.count(id)) (*listener)(visible);
    emit changed();
}

}  // namespace quorvy
