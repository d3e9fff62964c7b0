/*
 * Drives one room's screen by merging REST answers and live channel data into a single room object
 * and deriving the shown texts, rights and lists from it. setRoomId() clears the old room, then
 * starts a load and a channel side by side, and whichever delivers first can make the screen
 * ready. Generation counters discard answers that belong to an earlier load or room. The changed()
 * signal also rebuilds the member rows, so state is updated before it is emitted. Name reclaim
 * requests have their own change log, which reconciles list answers with live messages.
 */
#include "online/rooms/RoomController.h"

#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "app/routing/Router.h"
#include "app/services/MessageService.h"
#include "app/store/AppStore.h"
#include "online/AccountActions.h"
#include "online/GuestIdentityService.h"
#include "online/rooms/room_texts.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QJsonArray>

namespace quorvy {

namespace {
// Null without an application context, so the helpers and methods below test the result before
// using it.
AppStore* store() { return AppContext::exists() ? AppContext::current().appStore() : nullptr; }
bool signedIn() { return store() && store()->authStatus() == QLatin1String("authenticated"); }
QString accountId() { return store() ? store()->account().toMap().value(QStringLiteral("id")).toString() : QString(); }
MessageService* messages() { return AppContext::exists() ? AppContext::current().messages() : nullptr; }
void toastError(const QString& text) {
    if (auto* m = messages()) m->error(text);
}
// Arriving keys win and absent ones stay: {name: A, role: admin} merged with {name: B} gives
// {name: B, role: admin}. A partial answer therefore never erases fields learned elsewhere. Nested
// objects are replaced whole.
void merge(QJsonObject& into, const QJsonObject& from) {
    for (auto it = from.begin(); it != from.end(); ++it) into.insert(it.key(), it.value());
}

}  // namespace


// Without a store or online play, api_ stays null and reload() ends in the error state.
RoomController::RoomController(QObject* parent) : QObject(parent) {
    if (AppStore* s = store()) {
        if (s->onlineAvailable()) api_ = AppContext::current().services().get<RoomService>("RoomService");
        // reload() only waits while the sign-in state is unknown, and this signal is what resumes
        // it. A room already shown is not loaded again, but the new state may now permit a
        // channel.
        connect(s, &AppStore::authStatusChanged, this, [this] {
            if (status_ != QLatin1String("ready")) reload();
            startChannel();
            emit changed();
        });
        // The account id takes part in isAdmin(), so a changed account can change the rights
        // shown.
        connect(s, &AppStore::accountChanged, this, &RoomController::changed);
    }
    // Connected in the constructor, before outside listeners can connect, so directly connected
    // ones find the member rows already rebuilt when they hear changed().
    connect(this, &RoomController::changed, this, &RoomController::refreshMembers);
    copiedTimer_.setSingleShot(true);
    copiedTimer_.setInterval(kCopiedMs);
    connect(&copiedTimer_, &QTimer::timeout, this, [this] {
        copied_ = false;
        emit changed();
    });
    // "Seen 5 minutes ago" moves on while the screen is open.
    clockTimer_.setInterval(60000);
    // Going through changed() recomputes the presence lines in the member rows, although no data
    // has arrived.
    connect(&clockTimer_, &QTimer::timeout, this, &RoomController::changed);
    // "Expires in 2 days" moves on too, and an expired request goes.
    connect(&clockTimer_, &QTimer::timeout, this, &RoomController::refreshReclaims);
}

RoomController::~RoomController() { stopChannel(); }

// An installed clock function replaces the system time, which makes time-dependent texts and
// expiry repeatable.
qint64 RoomController::now() const { return now_ ? now_() : QDateTime::currentMSecsSinceEpoch(); }

void RoomController::setRoomId(const QString& id) {
    // Setting the same id again must not throw away the loaded room or drop the channel.
    if (id == roomId_) return;
    stopChannel();
    roomId_ = id;
    // The last live room is cleared along with the room. Otherwise a live object equal to the old
    // one would count as already merged and the new, empty room would stay empty.
    room_ = lastLive_ = {};
    // Reclaim answers still under way for the previous room are recognised by this number and
    // ignored, which is why the load counter can be set to zero below.
    ++roomGeneration_;
    reclaims_.clear();
    reclaimRecords_.clear();
    reclaimLog_.clear();
    reclaimLoads_ = 0;
    blocks_.clear();
    blocksLoaded_ = blocksRequested_ = false;
    emit listsChanged();
    reload();
    startChannel();
}

// Can be called repeatedly: each call raises the generation, so only the newest load may change
// the state. Missing service or room id is an error at once, while an unknown sign-in state leaves
// the screen loading until the store reports a change.
void RoomController::reload() {
    const int generation = ++generation_;
    if (!api_ || roomId_.isEmpty()) {
        status_ = QStringLiteral("error");
        errorText_ = QStringLiteral("Could not open this room.");
        emit changed();
        return;
    }
    if (store() && store()->authStatus() == QLatin1String("unknown")) {
        status_ = QStringLiteral("loading");
        emit changed();
        return;
    }
    // A room already on display stays visible while it is fetched again; only an empty one shows
    // the loading state.
    if (room_.isEmpty()) status_ = QStringLiteral("loading");
    emit changed();
    api_->getRoom(roomId_)
        .then(this, [this, generation](const QJsonObject& room) {
            // A later reload() or another room has taken over. With loads 3 and 4 under way, the
            // answer to 3 is dropped even if it arrives last.
            if (generation != generation_) return;
            // Merged rather than assigned, because the channel may already have added fields while
            // the request ran.
            merge(room_, room);
            status_ = QStringLiteral("ready");
            errorText_.clear();
            clockTimer_.start();
            emit changed();
            loadSideLists();
        })
        .onFailed(this, [this, generation](const std::exception& e) {
            if (generation != generation_) return;
            logFailure(QStringLiteral("Room load failed"), QString::fromUtf8(e.what()));
            status_ = QStringLiteral("error");
            errorText_ = rooms::screenError(e, QStringLiteral("Could not open this room."));
            emit changed();
        });
}

// An account always counts as access, whereas a guest needs a stored token for this particular
// room. While the sign-in state is unknown the answer is no.
bool RoomController::hasAccess() const {
    if (signedIn()) return true;
    if (!AppContext::exists() || roomId_.isEmpty() || !store() || store()->authStatus() != QLatin1String("guest")) return false;
    auto guest = AppContext::current().services().get<GuestIdentityService>("GuestIdentityService");
    return !guest->getRoomToken(roomId_).isEmpty();
}

// Does nothing when a channel exists or access is missing, so it can be called after every sign-in
// change.
void RoomController::startChannel() {
    if (channel_ || roomId_.isEmpty() || !hasAccess()) return;
    channel_ = RoomChannel::make();
    // No channel is a normal result, for example when online play is unavailable; the room then
    // lives on REST data alone.
    if (!channel_) return;
    connect(channel_.get(), &RoomChannel::changed, this, &RoomController::channelChanged);
    connect(channel_.get(), &RoomChannel::reclaimChanged, this, &RoomController::reclaimChanged);
    connect(channel_.get(), &RoomChannel::memberGone, this, &RoomController::reclaimMemberGone);
    // Requests made or settled while the channel was down were not heard: read the list again.
    connect(channel_.get(), &RoomChannel::resynced, this, &RoomController::loadReclaims);
    // The signals are connected before this call, so nothing emitted during it is lost. The
    // explicit channelChanged() afterwards picks up state the channel already had, for which no
    // signal may come.
    channel_->acquire(roomId_);
    channelChanged();
}

void RoomController::stopChannel() {
    if (!channel_) return;
    // Disconnected first, so signals raised while the hold is released cannot call back into a
    // controller that is switching rooms or being destroyed.
    channel_->disconnect(this);
    channel_->release();
    channel_.reset();
}

void RoomController::channelChanged() {
    const QJsonObject live = channel_ ? channel_->liveRoom() : QJsonObject();
    // Many signals, such as roster changes, leave the room itself untouched. Merging only a live
    // room that differs from the last one keeps newer local data: after roomSaved() sets name B, a
    // roster signal with the live room still at A does not bring A back.
    if (!live.isEmpty() && live != lastLive_) {
        lastLive_ = live;
        merge(room_, live);
        // The channel can make the screen ready before the REST answer, or after a failed load,
        // but only once the room has an id.
        if (status_ != QLatin1String("ready") && !room_.value(QStringLiteral("id")).toString().isEmpty()) {
            status_ = QStringLiteral("ready");
            errorText_.clear();
        }
    }
    // Becoming admin (roster arrives) shows the blocked players.
    if (status_ == QLatin1String("ready") && isAdmin() && !blocksRequested_) loadBlocks();
    emit changed();
}

QJsonObject RoomController::shownRoom() const { return room_; }
QString RoomController::roomName() const { return room_.value(QStringLiteral("name")).toString(); }
QString RoomController::roomEmoji() const { return rooms::roomEmoji(room_.value(QStringLiteral("iconKey")).toString()); }
QString RoomController::accent() const { return rooms::safeAccent(room_.value(QStringLiteral("accentColor")).toString()); }
bool RoomController::isLocked() const { return room_.value(QStringLiteral("isLocked")).toBool(); }

QString RoomController::connectionState() const {
    if (!hasAccess() || !channel_) return QStringLiteral("offline");
    return channel_->state();
}

QString RoomController::connectionLabel() const {
    return rooms::connectionLabel(connectionState(), hasAccess() && channel_);
}

// A roster, once present, is counted directly: three rows with two online give 2 of 3. Until it
// arrives, the counts stored in the room are used.
QString RoomController::onlineText() const {
    const QVariantList roster = channel_ ? channel_->roster() : QVariantList();
    if (roster.isEmpty())
        return rooms::onlineOfTotalText(room_.value(QStringLiteral("onlineCount")).toInt(), room_.value(QStringLiteral("memberCount")).toInt());
    int online = 0;
    for (const QVariant& m : roster) online += m.toMap().value(QStringLiteral("isOnline")).toBool() ? 1 : 0;
    return rooms::onlineOfTotalText(online, static_cast<int>(roster.size()));
}

// The viewer's own roster row, or an empty map while the member id or the roster is not there yet.
// Callers read fields from it without a check and get empty strings.
QVariantMap RoomController::viewer() const {
    if (!channel_) return {};
    const QString me = channel_->memberId();
    if (me.isEmpty()) return {};
    for (const QVariant& m : channel_->roster())
        if (m.toMap().value(QStringLiteral("memberId")).toString() == me) return m.toMap();
    return {};
}

bool RoomController::isAdmin() const {
    // The room's own `role` is the viewer's role in it, as the server sees it.
    QString role = viewer().value(QStringLiteral("role")).toString();
    // The roster role comes first because it is live, and the room's stored role fills in before
    // the roster arrives. The account id is passed along as well, for comparison with the room's
    // admin id.
    if (role.isEmpty()) role = room_.value(QStringLiteral("role")).toString();
    return rooms::viewerIsAdmin(role, signedIn(), accountId(), room_.value(QStringLiteral("adminUserId")).toString());
}

// Needs a live connection, so challenges are held back while the channel is connecting or
// reconnecting.
bool RoomController::canChallenge() const {
    return rooms::challengingAllowed(hasAccess(), connectionState() == QLatin1String("live"), signedIn(), room_);
}

QString RoomController::banner() const {
    const QString state = connectionState();
    if (state == QLatin1String("takenOver")) return QStringLiteral("takenOver");
    if (state == QLatin1String("evicted")) return QStringLiteral("evicted");
    return QStringLiteral("none");
}

QString RoomController::evictionText() const {
    const QString reason = channel_ ? channel_->evictionReason() : QString();
    return reason.isEmpty() ? QStringLiteral("You cannot play here anymore. Head back to your rooms to keep playing.") : reason;
}

// Empty until the room's code is known, which copyLink() treats as a failure.
QString RoomController::shareLink() const {
    const QString code = room_.value(QStringLiteral("code")).toString();
    return api_ && !code.isEmpty() ? api_->shareLink(code) : QString();
}

// Builds each row from the roster entry plus derived fields. The rights and the time are worked
// out once before the loop, so all rows agree with each other and isAdmin() does not walk the
// roster again for every member.
QVariantList RoomController::computeMembers() const {
    QVariantList rows;
    if (!channel_) return rows;
    const QString me = channel_->memberId();
    const bool admin = isAdmin();
    const bool challenge = canChallenge();
    const qint64 t = now();
    for (const QVariant& v : channel_->roster()) {
        QVariantMap m = v.toMap();
        // The check for an empty id keeps a row without a member id from being taken for the
        // viewer before the viewer is known.
        const bool isViewer = !me.isEmpty() && m.value(QStringLiteral("memberId")).toString() == me;
        const bool online = m.value(QStringLiteral("isOnline")).toBool();
        const rooms::MemberActions a = rooms::memberActions(admin, isViewer, online, challenge);
        m.insert(QStringLiteral("isViewer"), isViewer);
        m.insert(QStringLiteral("isAdmin"), m.value(QStringLiteral("role")).toString() == QLatin1String("admin"));
        m.insert(QStringLiteral("line"), rooms::presenceLine(m, t));
        m.insert(QStringLiteral("canChallenge"), a.challenge);
        m.insert(QStringLiteral("canRemove"), a.remove);
        m.insert(QStringLiteral("canBlock"), a.block);
        m.insert(QStringLiteral("hasActions"), a.any());
        rows << m;
    }
    return rows;
}

// Runs on every changed(), so equal rows are filtered out here and membersChanged() is emitted
// only when something visible differs.
void RoomController::refreshMembers() {
    QVariantList rows = computeMembers();
    if (rows == members_) return;
    members_ = std::move(rows);
    emit membersChanged();
}

// Empty when the channel is gone or the member is no longer on the roster, so callers fetch the
// name before they start a removal.
QString RoomController::memberName(const QString& memberId) const {
    if (channel_)
        for (const QVariant& v : channel_->roster())
            if (v.toMap().value(QStringLiteral("memberId")).toString() == memberId)
                return v.toMap().value(QStringLiteral("displayName")).toString();
    return QString();
}

// The list of blocked players is requested for an admin only. If the admin role becomes known
// later, channelChanged() makes up for it.
void RoomController::loadSideLists() {
    loadReclaims();
    if (isAdmin()) loadBlocks();
}

// A list answer may be older than live messages heard while it was under way. The next change
// number is therefore noted at the start, and changes from that number on are replayed over the
// answer. With the counter at 5, a settlement heard during the load gets number 5, so a list that
// still shows the request as pending is corrected.
void RoomController::loadReclaims() {
    if (!api_ || roomId_.isEmpty()) return;
    const int generation = roomGeneration_;
    const quint64 from = reclaimChanges_;
    ++reclaimLoads_;
    // Loads can overlap, so the log is kept until the last one has finished; an earlier clear
    // would take away changes another load still has to replay.
    const auto finished = [this] {
        if (--reclaimLoads_ == 0) reclaimLog_.clear();
    };
    api_->listReclaims(roomId_)
        .then(this, [this, generation, from, finished](const QJsonArray& list) {
            // Leaves without calling finished(), since setRoomId() has already reset the counter
            // and counting down here would make it wrong for the new room.
            if (generation != roomGeneration_) return;
            reclaimRecords_.clear();
            for (const QJsonValue& v : list) {
                const QJsonObject r = v.toObject();
                if (r.value(QStringLiteral("status")).toString() == QLatin1String("pending") &&
                    !r.value(QStringLiteral("requestId")).toString().isEmpty())
                    reclaimRecords_ << r;
            }
            // The log can hold changes from before this load when another one started earlier.
            // Those are skipped, as they came before this request was sent.
            for (const auto& [number, change] : std::as_const(reclaimLog_))
                if (number >= from) applyReclaimChange(change);
            finished();
            refreshReclaims();
        })
        .onFailed(this, [this, generation, finished](const std::exception& e) {
            logFailure(QStringLiteral("Failed to load name reclaim requests"), QString::fromUtf8(e.what()));
            // A failed load keeps the present records but must still be counted off, or the log
            // would go on growing.
            if (generation == roomGeneration_) finished();
        });
}

void RoomController::reclaimChanged(const QJsonObject& reclaim) {
    // The number is taken before the increment, so the first change after a load starts has
    // exactly the number that load noted. Changes are logged only while a load is running, but
    // they are applied at once in either case.
    const quint64 number = reclaimChanges_++;
    if (reclaimLoads_ > 0) reclaimLog_.append({number, reclaim});
    applyReclaimChange(reclaim);
    refreshReclaims();
}

void RoomController::reclaimMemberGone(const QString& memberId) {
    // Requests naming that member went with them.
    reclaimChanged(QJsonObject{{QStringLiteral("goneMemberId"), memberId}});
}

// Applying the same change twice has the same effect as once, which the replay in loadReclaims()
// relies on. A departure removes requests on both sides, a pending record is replaced or added by
// id, and a settled one is removed. A settled request that is not in the list is ignored.
void RoomController::applyReclaimChange(const QJsonObject& change) {
    const QString gone = change.value(QStringLiteral("goneMemberId")).toString();
    if (!gone.isEmpty()) {
        reclaimRecords_.removeIf([&](const QJsonObject& r) {
            return r.value(QStringLiteral("requesterMemberId")).toString() == gone ||
                   r.value(QStringLiteral("targetMemberId")).toString() == gone;
        });
        return;
    }
    const QString id = change.value(QStringLiteral("requestId")).toString();
    if (id.isEmpty()) return;
    const bool pending = change.value(QStringLiteral("status")).toString() == QLatin1String("pending");
    for (qsizetype i = 0; i < reclaimRecords_.size(); ++i) {
        if (reclaimRecords_[i].value(QStringLiteral("requestId")).toString() != id) continue;
        if (pending) reclaimRecords_[i] = change;
        else reclaimRecords_.removeAt(i);
        return;
    }
    if (pending) reclaimRecords_ << change;
}

void RoomController::refreshReclaims() {
    QVariantList rows;
    const qint64 t = now();
    for (const QJsonObject& r : std::as_const(reclaimRecords_)) {
        const qint64 expires = rooms::isoToMs(r.value(QStringLiteral("expiresAt")).toString());
        // Expired records are only hidden, not removed. A request expiring exactly now is hidden,
        // while a negative time does not count as an expiry and leaves the row visible.
        if (expires >= 0 && expires <= t) continue;  // the server counts it as expired
        // Both names go into one arg() call, so a display name that itself contains %2 is inserted
        // as plain text and not filled in again.
        rows << QVariantMap{
            {QStringLiteral("requestId"), r.value(QStringLiteral("requestId")).toString()},
            {QStringLiteral("text"), QStringLiteral("%1 wants to reclaim “%2”")
                                         .arg(r.value(QStringLiteral("requesterDisplayName")).toString(),
                                              r.value(QStringLiteral("targetDisplayName")).toString())},
            {QStringLiteral("expires"), rooms::expiresText(r.value(QStringLiteral("expiresAt")).toString(), t)}};
    }
    if (rows == reclaims_) return;
    reclaims_ = std::move(rows);
    emit listsChanged();
}

void RoomController::loadBlocks() {
    if (!api_) return;
    // Set before the request goes out, so channel signals arriving in the meantime do not start a
    // second one.
    blocksRequested_ = true;
    const int generation = generation_;
    api_->listBlocks(roomId_)
        .then(this, [this, generation](const QJsonArray& list) {
            // This compares the load generation, not the room generation, so a reload() started
            // meanwhile also drops this answer. When that load succeeds, loadSideLists() asks
            // again for an admin.
            if (generation != generation_) return;
            blocks_.clear();
            for (const QJsonValue& v : list) {
                const QJsonObject b = v.toObject();
                blocks_ << QVariantMap{{QStringLiteral("memberId"), b.value(QStringLiteral("memberId")).toString()},
                                       {QStringLiteral("name"), b.value(QStringLiteral("displayNameAtBlock")).toString()},
                                       {QStringLiteral("line"), rooms::blockedLine(b.value(QStringLiteral("blockedAt")).toString(),
                                                                                   b.value(QStringLiteral("reason")).toString())}};
            }
            blocksLoaded_ = true;
            emit listsChanged();
            emit changed();
        })
        .onFailed(this, [](const std::exception& e) {
            logFailure(QStringLiteral("Failed to load blocked players"), QString::fromUtf8(e.what()));
        });
}

void RoomController::dropRow(QVariantList& list, const char* key, const QString& id) {
    for (int i = 0; i < list.size(); ++i)
        if (list[i].toMap().value(QLatin1String(key)).toString() == id) {
            list.removeAt(i);
            // Steps back because the next row has moved into this index; without it, the second of
            // two adjacent matches would be skipped.
            --i;
        }
}

void RoomController::copyLink() {
    const QString link = shareLink();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (link.isEmpty() || !clipboard) {
        logFailure(QStringLiteral("Copy link failed"), link.isEmpty() ? QStringLiteral("no link") : QStringLiteral("no clipboard"));
        toastError(QStringLiteral("Could not copy the link. Long-press or select it manually."));
        return;
    }
    clipboard->setText(link);
    copied_ = true;
    // Starting a running timer restarts it, so a second copy keeps the confirmation for its full
    // time again.
    copiedTimer_.start();
    emit changed();
}

// The old channel has to go first, since startChannel() does nothing while one exists. The fresh
// object then acquires the room anew.
void RoomController::useThisTab() {
    stopChannel();
    startChannel();
}

// Refuses the viewer's own id; leaving goes through leave(). No row is removed here: the member
// list follows the channel's roster.
void RoomController::removeMember(const QString& memberId) {
    if (!api_ || !isAdmin() || memberId == viewer().value(QStringLiteral("memberId")).toString()) return;
    // Read now, because by the time the answer arrives the roster may no longer contain the member
    // and the message would lack a name.
    const QString name = memberName(memberId);
    api_->removeMember(roomId_, memberId)
        .then(this, [name] {
            if (auto* m = messages()) m->success(QStringLiteral("%1 was removed from the room").arg(name));
        })
        .onFailed(this, [](const std::exception& e) {
            logFailure(QStringLiteral("Member remove failed"), QString::fromUtf8(e.what()));
            toastError(rooms::screenError(e, ApiError::defaultText()));
        });
}

void RoomController::blockMember(const QString& memberId) {
    if (!api_ || !isAdmin() || memberId == viewer().value(QStringLiteral("memberId")).toString()) return;
    const QString name = memberName(memberId);
    api_->blockMember(roomId_, memberId)
        .then(this, [this, name](const QJsonValue&) {
            if (auto* m = messages()) m->success(QStringLiteral("%1 is now blocked from this room").arg(name));
            // The list is fetched again because the blocked rows show a name, time and reason
            // taken from the server's record.
            loadBlocks();
        })
        .onFailed(this, [](const std::exception& e) {
            logFailure(QStringLiteral("Member block failed"), QString::fromUtf8(e.what()));
            toastError(rooms::screenError(e, ApiError::defaultText()));
        });
}

void RoomController::unblockMember(const QString& memberId) {
    if (!api_) return;
    api_->unblockMember(roomId_, memberId)
        .then(this, [this, memberId] {
            // The row goes only after the server has accepted, so a failed request leaves the list
            // as it was.
            dropRow(blocks_, "memberId", memberId);
            emit listsChanged();
        })
        .onFailed(this, [](const std::exception& e) {
            logFailure(QStringLiteral("Unblock failed"), QString::fromUtf8(e.what()));
            toastError(rooms::screenError(e, QStringLiteral("Could not unblock this player.")));
        });
}

void RoomController::approveReclaim(const QString& requestId) { settleReclaim(requestId, true); }
void RoomController::rejectReclaim(const QString& requestId) { settleReclaim(requestId, false); }

// A successful answer is fed through reclaimChanged() like a live message. It is thus logged too,
// and a list load under way cannot bring the settled request back.
void RoomController::settleReclaim(const QString& requestId, bool approve) {
    if (!api_ || !isAdmin()) return;
    QFuture<QJsonValue> call = approve ? api_->approveReclaim(roomId_, requestId) : api_->rejectReclaim(roomId_, requestId);
    call.then(this, [this, requestId, approve](const QJsonValue&) {
            // Settled: the row goes now (the room hears it too; either way it goes once).
            reclaimChanged(QJsonObject{{QStringLiteral("requestId"), requestId},
                                       {QStringLiteral("status"), approve ? QStringLiteral("approved") : QStringLiteral("rejected")}});
        })
        .onFailed(this, [](const std::exception& e) {
            logFailure(QStringLiteral("Name reclaim update failed"), QString::fromUtf8(e.what()));
            toastError(rooms::screenError(e, QStringLiteral("Could not update this request.")));
        });
}

void RoomController::leave() {
    // The busy flag blocks a second request while the first is running; both outcomes clear it.
    if (!api_ || busy_) return;
    busy_ = true;
    emit changed();
    // The guest state and the room id are fixed before the request, since both may have changed
    // when the answer comes.
    const bool guest = store() && store()->authStatus() == QLatin1String("guest");
    const QString roomId = roomId_;
    api_->leaveRoom(roomId)
        .then(this, [this, guest, roomId] {
            busy_ = false;
            // The channel is let go before the guest's token is cleared, so the connection does
            // not outlive the access it was opened with.
            stopChannel();
            if (guest) {
                AppContext::current().services().get<GuestIdentityService>("GuestIdentityService")->clearRoomToken(roomId);
                // The guest's room list no longer shows it.
                QVariantList rooms;
                // Keeps every other room: leaving r2 from r1, r2, r3 writes r1, r3 back to the
                // store.
                for (const QVariant& r : store()->guestRooms())
                    if (r.toMap().value(QStringLiteral("id")).toString() != roomId) rooms << r;
                store()->merge({{QStringLiteral("guestRooms"), rooms}});
            }
            emit changed();
            AppContext::current().router()->navigate(QStringLiteral("/rooms"));
        })
        .onFailed(this, [this](const std::exception& e) {
            logFailure(QStringLiteral("Leave room failed"), QString::fromUtf8(e.what()));
            busy_ = false;
            emit changed();
            toastError(rooms::screenError(e, ApiError::defaultText()));
        });
}

// Merging keeps fields the saved room does not carry, such as the viewer's role. The last live
// room is left alone, so an unchanged live object does not undo the edit.
void RoomController::roomSaved(const QVariantMap& room) {
    merge(room_, QJsonObject::fromVariantMap(room));
    emit changed();
}

void RoomController::roomDeleted() {
    // Stopped before navigating, so later channel signals do not update a screen whose room is
    // gone.
    stopChannel();
    if (AppContext::exists()) AppContext::current().router()->navigate(QStringLiteral("/rooms"));
}

}  // namespace quorvy
