/*
 * Looks up a room by its code and takes the player into it. A new code starts a preview that
 * settles status_, and joining is possible from "ready" alone, by the path that fits mode(). The
 * guest path first creates a guest session, then joins with its token, and ends either in
 * enterAsGuest() or in an open conflict_ that requestReclaim() can carry on from. busy_ keeps a
 * second join or reclaim from starting while one runs, while generation_ guards the previews. Both
 * paths activate a local profile before enterRoom() navigates away.
 */
#include "online/rooms/JoinController.h"

#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "app/store/ProfileActions.h"
#include "online/AccountActions.h"
#include "online/GuestIdentityService.h"
#include "online/rules/account_rules.h"
#include "online/rooms/room_texts.h"

#include <QJsonArray>

namespace quorvy {

namespace {
// Null without an application context. The getters check for that; the join answers use the store
// directly, because api_ is set only when the constructor found a store.
AppStore* store() { return AppContext::exists() ? AppContext::current().appStore() : nullptr; }
}  // namespace

JoinController::JoinController(QObject* parent) : QObject(parent) {
    if (AppStore* s = store()) {
        // With online use off, api_ stays null: previews then end as notFound and the join methods
        // return at once.
        if (s->onlineAvailable()) api_ = AppContext::current().services().get<RoomService>("RoomService");
        connect(s, &AppStore::authStatusChanged, this, &JoinController::changed);
        // The profiles feed two signals, since pickingProfile() depends on them too and is
        // announced by changed.
        connect(s, &AppStore::profilesChanged, this, &JoinController::changed);
        connect(s, &AppStore::profilesChanged, this, &JoinController::profilesChanged);
        // A guest identity restored after the screen opened still fills an empty name.
        connect(s, &AppStore::guestIdentityChanged, this, [this] {
            // A running join keeps its form. enterAsGuest() calls markGuest() with busy_ still
            // true, so an identity change raised during that call does not refill the fields.
            if (!busy_) resetForm();
        });
    }
    resetForm();
}

JoinController::~JoinController() = default;

void JoinController::setRoomCode(const QString& code) {
    // status_ starts as "finding", so even an empty first code, equal to the initial code_, gets
    // through and settles as notFound. Once a preview has settled, setting the same code again
    // does nothing.
    if (code == code_ && status_ != QLatin1String("finding")) return;
    code_ = code;
    preview();
}

void JoinController::preview() {
    // Raised before the early return below as well, so a blank code also outdates a running
    // request. With codes A and B set in turn, A holds 1 and B holds 2; a late answer for A sees 2
    // and is dropped.
    const int generation = ++generation_;
    status_ = QStringLiteral("finding");
    // The room getters read preview_ directly, so emptying it takes the previous room off the
    // screen while the new one is looked up.
    preview_ = {};
    errorText_.clear();
    emit changed();
    if (!api_ || code_.trimmed().isEmpty()) {
        status_ = QStringLiteral("notFound");
        notFoundText_ = QStringLiteral("This invite link does not match any room.");
        emit changed();
        return;
    }
    api_->previewByCode(code_)
        .then(this, [this, generation](const QJsonObject& value) {
            if (generation != generation_) return;
            preview_ = value;
            // An answer without isLocked reads as false and gives "ready".
            status_ = preview_.value(QStringLiteral("isLocked")).toBool() ? QStringLiteral("locked") : QStringLiteral("ready");
            emit changed();
        })
        .onFailed(this, [this, generation](const std::exception& e) {
            if (generation != generation_) return;
            logFailure(QStringLiteral("Room preview failed"), QString::fromUtf8(e.what()));
            // Every failure of the request lands in this one status; the difference is in the
            // text.
            status_ = QStringLiteral("notFound");
            notFoundText_ = rooms::screenError(e, QStringLiteral("This invite link does not match any room."));
            emit changed();
        });
}

// These getters compute from preview_ on each call. While it is empty the name is an empty string
// and the member count 0.
QString JoinController::roomName() const { return preview_.value(QStringLiteral("name")).toString(); }
QString JoinController::roomEmoji() const { return rooms::roomEmoji(preview_.value(QStringLiteral("iconKey")).toString()); }
QString JoinController::accent() const { return rooms::safeAccent(preview_.value(QStringLiteral("accentColor")).toString()); }
QString JoinController::playersText() const { return rooms::playersInsideText(preview_.value(QStringLiteral("memberCount")).toInt()); }
int JoinController::guestNameMax() const { return rooms::kGuestNameMax; }

QString JoinController::mode() const {
    const QString auth = store() ? store()->authStatus() : QStringLiteral("anonymous");
    // Kept apart from "guest" so that neither join path opens before the account status settles:
    // join() wants signedIn and joinAsGuest() wants guest. Other statuses, and a missing store,
    // count as guest.
    if (auth == QLatin1String("unknown")) return QStringLiteral("unknown");
    return auth == QLatin1String("authenticated") ? QStringLiteral("signedIn") : QStringLiteral("guest");
}

QString JoinController::joiningAsText() const {
    const QString name = store() ? store()->account().toMap().value(QStringLiteral("displayName")).toString() : QString();
    return QStringLiteral("Joining as %1").arg(name);
}

QVariantList JoinController::profiles() const { return store() ? store()->profiles() : QVariantList(); }

// Fills the form from the store, the active profile first and the guest identity for what it
// leaves open. picking_, the error texts and a conflict are left alone.
void JoinController::resetForm() {
    const AppStore* s = store();
    const QVariantMap active = s ? s->activeProfile().toMap() : QVariantMap();
    const QVariantMap guest = s ? s->guestIdentity().toMap() : QVariantMap();
    selectedProfile_ = active.value(QStringLiteral("id")).toLongLong();
    // Id 0 stands for no selection. Without an active profile and with profiles 4 and 9 listed in
    // that order, 4 is selected.
    if (selectedProfile_ == 0 && !profiles().isEmpty()) selectedProfile_ = profiles().first().toMap().value(QStringLiteral("id")).toLongLong();
    name_ = active.value(QStringLiteral("name")).toString().left(rooms::kGuestNameMax);
    avatar_ = active.value(QStringLiteral("avatarKey")).toString();
    if (avatar_.isEmpty()) avatar_ = QStringLiteral("cat");
    if (!guest.isEmpty()) {
        if (name_.trimmed().isEmpty()) name_ = guest.value(QStringLiteral("displayName")).toString().left(rooms::kGuestNameMax);
        const QString guestAvatar = guest.value(QStringLiteral("avatarKey")).toString();
        // For an active profile with no avatar and a guest with "fox", the result is "fox"; a
        // profile with "owl" keeps it.
        if (avatar_ == QLatin1String("cat") && !guestAvatar.isEmpty()) avatar_ = guestAvatar;
    }
    emit changed();
}

void JoinController::selectProfile(qint64 id) {
    if (id == selectedProfile_) return;
    selectedProfile_ = id;
    // The error belonged to the name chosen before.
    nameError_.clear();
    emit changed();
}
void JoinController::setGuestName(const QString& n) {
    const QString cut = n.left(rooms::kGuestNameMax);
    if (cut == name_) return;
    name_ = cut;
    nameError_.clear();
    emit changed();
}
void JoinController::setGuestAvatar(const QString& a) {
    // An empty key is ignored, so the guest form keeps an avatar to send.
    if (a == avatar_ || a.isEmpty()) return;
    avatar_ = a;
    emit changed();
}
void JoinController::useDifferentName() {
    picking_ = false;
    nameError_.clear();
    emit changed();
}
void JoinController::backToProfiles() {
    // This is a wish, not the final state: pickingProfile() also needs at least one profile, so
    // without any the free form remains.
    picking_ = true;
    nameError_.clear();
    emit changed();
}

// Gives the picked profile's name and avatar, or the typed ones. The typed ones also serve when
// the selected id matches no profile in the list, for instance after that profile was removed. The
// name is returned untrimmed; callers trim it.
JoinController::Identity JoinController::chosenIdentity() const {
    if (pickingProfile())
        for (const QVariant& p : profiles()) {
            const QVariantMap m = p.toMap();
            if (m.value(QStringLiteral("id")).toLongLong() == selectedProfile_)
                return {m.value(QStringLiteral("name")).toString(), m.value(QStringLiteral("avatarKey")).toString()};
        }
    return {name_, avatar_};
}

// Common ending of a failed join: the raw message goes to the log, the text from screenError() to
// the form, and busy_ drops so the player can try again.
void JoinController::fail(const QString& context, const std::exception& e, const QString& fallback) {
    logFailure(context, QString::fromUtf8(e.what()));
    busy_ = false;
    errorText_ = rooms::screenError(e, fallback);
    emit changed();
}

// Callers make this their last step. busy_ is cleared and announced before navigate(), after which
// no member is touched.
void JoinController::enterRoom(const QString& roomId) {
    busy_ = false;
    emit changed();
    if (AppContext::exists()) AppContext::current().router()->navigate(QStringLiteral("/rooms/") + roomId, true);
}

void JoinController::join() {
    if (busy_ || !api_ || status_ != QLatin1String("ready") || mode() != QLatin1String("signedIn")) return;
    busy_ = true;
    errorText_.clear();
    emit changed();
    api_->joinByCode(code_, QJsonObject{})
        .then(this, [this](const JoinAnswer& answer) {
            const QString roomId = answer.roomId();
            // An answer without a room id cannot be opened. The throw passes to the onFailed
            // below, which ends it like a failed request and clears busy_.
            if (roomId.isEmpty()) throw ApiError(ApiError::defaultText(), QStringLiteral("SERVER_ERROR"), 200);
            const QVariantMap account = store()->account().toMap();
            // Runs before the navigation, so the profile matching the account is chosen before the
            // room opens.
            AppContext::current().profiles()->findOrCreateAndActivate(account.value(QStringLiteral("displayName")).toString(),
                                                                       account.value(QStringLiteral("avatarKey")).toString(),
                                                                       QStringLiteral("kid"));
            enterRoom(roomId);
        })
        .onFailed(this, [this](const std::exception& e) { fail(QStringLiteral("Room join failed"), e, ApiError::defaultText()); });
}

void JoinController::joinAsGuest() {
    if (busy_ || !api_ || status_ != QLatin1String("ready") || mode() != QLatin1String("guest")) return;
    // A copy, so changes to the form or the selection while the requests run do not alter who is
    // joining.
    const Identity who = chosenIdentity();
    if (auto problem = account::checkDisplayName(who.name.toStdString())) {
        nameError_ = QString::fromStdString(*problem);
        emit changed();
        return;
    }
    busy_ = true;
    nameError_.clear();
    errorText_.clear();
    emit changed();
    auto guest = AppContext::current().services().get<GuestIdentityService>("GuestIdentityService");
    // Trimmed once, so the session and the join request carry the same name.
    const QString name = who.name.trimmed();
    // The callback holds guest as well, because it needs the client key after this method has
    // returned.
    guest->createGuestSession(code_, name, who.avatar)
        .then(this, [this, guest, who, name](const QJsonObject& session) {
            // The last argument is what sets this body apart from the one in requestReclaim(),
            // which passes true.
            const QJsonObject body = RoomService::guestJoinBody(name, who.avatar, guest->getClientKey(), false);
            // This inner chain has its own onFailed: its future is not returned to the outer
            // chain, whose handler would not see its failures.
            api_->joinByCode(code_, body, session.value(QStringLiteral("token")).toString())
                .then(this, [this, session, who](const JoinAnswer& answer) {
                    // A taken name is a normal answer, not an error. The identity goes to pending_
                    // for a reclaim, and busy_ drops because requestReclaim() refuses to start
                    // while it is set.
                    if (answer.isNameConflict()) {
                        busy_ = false;
                        pending_ = who;
                        reclaimError_.clear();
                        conflict_ = Conflict{answer.conflictMemberId,
                                             answer.conflictDisplayName.isEmpty() ? who.name.trimmed() : answer.conflictDisplayName};
                        emit changed();
                        return;
                    }
                    const QJsonObject room = answer.room;
                    if (answer.roomId().isEmpty())
                        throw ApiError(ApiError::defaultText(), QStringLiteral("SERVER_ERROR"), 200);
                    enterAsGuest(session, room, who);
                })
                .onFailed(this, [this](const std::exception& e) { fail(QStringLiteral("Guest join failed"), e, ApiError::defaultText()); });
        })
        .onFailed(this, [this](const std::exception& e) { fail(QStringLiteral("Guest join failed"), e, ApiError::defaultText()); });
}

// Stores the guest and the room, activates the profile and opens the room, for a plain join and
// for a reclaim. Needs a store and a room with an id; both callers check the id first.
void JoinController::enterAsGuest(const QJsonObject& guestSession, const QJsonObject& room, const Identity& who) {
    const QJsonObject g = guestSession.value(QStringLiteral("guest")).toObject();
    const QString roomId = room.value(QStringLiteral("id")).toString();
    // The fallbacks from who apply when the session lacks the field or holds something other than
    // a string.
    const QVariantMap identity{{QStringLiteral("guestId"), g.value(QStringLiteral("id")).toString()},
                               {QStringLiteral("displayName"), g.value(QStringLiteral("displayName")).toString(who.name.trimmed())},
                               {QStringLiteral("avatarKey"), g.value(QStringLiteral("avatarKey")).toString(who.avatar)}};
    // The room list of a guest comes from the store: the new room joins it at once.
    QVariantList rooms;
    // Leaves out an older entry of the same room, so joining again does not list it twice: rooms a
    // and b, joined again through a, become b and the new a.
    for (const QVariant& r : store()->guestRooms())
        if (r.toMap().value(QStringLiteral("id")).toString() != roomId) rooms << r;
    // Fields missing from the join answer come from the preview. Its member count was taken before
    // this guest joined, hence the added one: 3 previewed gives 4.
    QVariantMap summary{{QStringLiteral("id"), roomId},
                        {QStringLiteral("name"), room.value(QStringLiteral("name")).toString(roomName())},
                        {QStringLiteral("code"), room.value(QStringLiteral("code")).toString(code_)},
                        {QStringLiteral("iconKey"), room.value(QStringLiteral("iconKey")).toString(preview_.value(QStringLiteral("iconKey")).toString())},
                        {QStringLiteral("accentColor"), room.value(QStringLiteral("accentColor")).toString(preview_.value(QStringLiteral("accentColor")).toString())},
                        {QStringLiteral("isLocked"), false},
                        {QStringLiteral("memberCount"), room.value(QStringLiteral("memberCount")).toInt(preview_.value(QStringLiteral("memberCount")).toInt() + 1)},
                        {QStringLiteral("role"), room.value(QStringLiteral("role")).toString(QStringLiteral("member"))}};
    rooms << summary;
    // Receives the whole list, earlier rooms included, not just the new one.
    AppContext::current().accounts()->markGuest(identity, rooms);
    AppContext::current().profiles()->findOrCreateAndActivate(who.name.trimmed(), who.avatar, QStringLiteral("kid"));
    enterRoom(roomId);
}

// Leaves name_, avatar_ and the selection as they were, so the player can correct the name and
// join again.
void JoinController::closeConflict() {
    conflict_.reset();
    reclaimError_.clear();
    emit changed();
}

// Makes three requests in turn: a new guest session, a join with the reclaim flag, and the reclaim
// itself, which needs the room id from the join. The session from the first attempt was not kept.
void JoinController::requestReclaim() {
    if (busy_ || !conflict_ || !api_) return;
    busy_ = true;
    reclaimError_.clear();
    emit changed();
    // Copies again, since closeConflict() can empty conflict_ while the requests run.
    const Identity who = pending_;
    const QString name = who.name.trimmed();
    const QString targetId = conflict_->memberId;
    auto guest = AppContext::current().services().get<GuestIdentityService>("GuestIdentityService");
    // Shared by the three nested chains. The error goes to reclaimError_ and conflict_ is kept, so
    // the dialog stays open with the message and a retry is possible.
    auto failed = [this](const std::exception& e) {
        logFailure(QStringLiteral("Name reclaim failed"), QString::fromUtf8(e.what()));
        busy_ = false;
        reclaimError_ = rooms::screenError(e, QStringLiteral("Could not request the name reclaim."));
        emit changed();
    };
    guest->createGuestSession(code_, name, who.avatar)
        .then(this, [this, guest, who, name, targetId, failed](const QJsonObject& session) {
            const QJsonObject body = RoomService::guestJoinBody(name, who.avatar, guest->getClientKey(), true);
            api_->joinByCode(code_, body, session.value(QStringLiteral("token")).toString())
                .then(this, [this, session, who, targetId, failed](const JoinAnswer& answer) {
                    const QJsonObject room = answer.room;
                    const QString roomId = answer.roomId();
                    // Both cases leave no room to reclaim in, so the chain stops before
                    // createReclaim().
                    if (answer.isNameConflict() || roomId.isEmpty()) {
                        busy_ = false;
                        reclaimError_ = QStringLiteral("Could not start the reclaim. Try a different name instead.");
                        emit changed();
                        return;
                    }
                    api_->createReclaim(roomId, targetId)
                        .then(this, [this, session, room, who](const QJsonValue&) {
                            // Cleared only after the reclaim is accepted, and without a signal
                            // here, because enterRoom() emits changed at the end of
                            // enterAsGuest().
                            conflict_.reset();
                            enterAsGuest(session, room, who);
                        })
                        .onFailed(this, failed);
                })
                .onFailed(this, failed);
        })
        .onFailed(this, failed);
}

}  // namespace quorvy
