/*
 * Turns the sign-in state into one of the list's statuses and, for guests and accounts, into
 * cards. Each reload starts from an empty list; guest rooms come straight from the store, account
 * rooms from an asynchronous request, and both go through show(). That publishes the cards first
 * and then asks for each room's detail, which patches the counts in place. generation_ ties each
 * answer to the reload that asked for it, so late answers can't mix with a newer list.
 */
#include "online/rooms/RoomListController.h"

#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "app/store/AppStore.h"
#include "online/rooms/room_texts.h"

#include <QJsonArray>
#include <QPointer>

namespace quorvy {

namespace {
AppStore* store() { return AppContext::exists() ? AppContext::current().appStore() : nullptr; }
// No store counts as anonymous. So signedIn() or guest() being true also proves that store() is
// not null, which subtitle() relies on.
QString authOf(const AppStore* s) { return s ? s->authStatus() : QStringLiteral("anonymous"); }
}  // namespace

RoomListController::RoomListController(QObject* parent) : QObject(parent) {
    if (AppStore* s = store()) {
        api_ = AppContext::current().services().get<RoomService>("RoomService");
        connect(s, &AppStore::authStatusChanged, this, &RoomListController::reload);
        connect(s, &AppStore::guestRoomsChanged, this, [this] {
            // The stored guest rooms are the list's source only for a guest; for an account a
            // reload would just repeat the request.
            if (guest()) reload();
        });
        // An account change only affects the subtitle's name, so the bindings are refreshed
        // without loading the rooms again.
        connect(s, &AppStore::accountChanged, this, &RoomListController::changed);
    }
    // The signals report later changes only, so the present state needs this first load.
    reload();
}

RoomListController::~RoomListController() = default;

bool RoomListController::signedIn() const { return authOf(store()) == QLatin1String("authenticated"); }
bool RoomListController::guest() const { return authOf(store()) == QLatin1String("guest"); }

QString RoomListController::subtitle() const {
    const AppStore* s = store();
    if (guest()) {
        const QString name = s->guestIdentity().toMap().value(QStringLiteral("displayName")).toString();
        return QStringLiteral("Playing as guest %1. Create an account to keep your rooms on every device.").arg(name);
    }
    if (signedIn()) {
        const QString name = s->account().toMap().value(QStringLiteral("displayName")).toString();
        return QStringLiteral("Signed in as %1. Invite friends with a room link and play live.").arg(name);
    }
    return QStringLiteral("Invite friends with a room link and play live.");
}

QString RoomListController::emptyText() const {
    return guest() ? QStringLiteral("Ask a friend for their room link to join the fun.")
                   : QStringLiteral("Create your first room and share the invite link with friends or family.");
}

// Absent keys read as 0, false or empty, so a summary without counts shows "0 members" and "0
// online" until its detail arrives. The plain numbers are kept beside the texts because
// refreshDetail() falls back on them.
QVariantMap RoomListController::card(const QJsonObject& room) {
    const int members = room.value(QStringLiteral("memberCount")).toInt();
    const int online = room.value(QStringLiteral("onlineCount")).toInt();
    return {{QStringLiteral("id"), room.value(QStringLiteral("id")).toString()},
            {QStringLiteral("name"), room.value(QStringLiteral("name")).toString()},
            {QStringLiteral("code"), room.value(QStringLiteral("code")).toString()},
            {QStringLiteral("emoji"), rooms::roomEmoji(room.value(QStringLiteral("iconKey")).toString())},
            {QStringLiteral("accent"), rooms::safeAccent(room.value(QStringLiteral("accentColor")).toString())},
            {QStringLiteral("isLocked"), room.value(QStringLiteral("isLocked")).toBool()},
            {QStringLiteral("memberCount"), members},
            {QStringLiteral("memberText"), rooms::memberCountText(members)},
            {QStringLiteral("onlineCount"), online},
            {QStringLiteral("onlineText"), QStringLiteral("%1 online").arg(online)},
            {QStringLiteral("isAdmin"), room.value(QStringLiteral("role")).toString() == QLatin1String("admin")}};
}

void RoomListController::reload() {
    // Must come before anything else: if a request went out under generation 4 and the user signs
    // out, this makes it 5, and the old answer is dropped instead of filling the signed-out
    // screen.
    ++generation_;
    const QString auth = authOf(store());
    errorText_.clear();
    rooms_.clear();
    if (auth == QLatin1String("unknown")) {
        status_ = QStringLiteral("waiting");
    } else if (auth == QLatin1String("anonymous") || !api_) {
        // Testing api_ here, ahead of the guest and account branches, is what lets show() and
        // refreshDetail() use it without a check of their own.
        status_ = QStringLiteral("pitch");
    } else if (auth == QLatin1String("guest")) {
        show(QJsonArray::fromVariantList(store()->guestRooms()));
    } else {
        // Reached for any remaining state, so an account is the case that asks the server. The
        // shared emit at the end shows "loading" while the request runs.
        status_ = QStringLiteral("loading");
        const int generation = generation_;
        api_->listRooms()
            .then(this, [this, generation](const QJsonArray& list) {
                if (generation == generation_) show(list);
            })
            .onFailed(this, [this, generation](const std::exception& e) {
                // A failure from an outdated reload must not replace the newer status with an
                // error.
                if (generation != generation_) return;
                logFailure(QStringLiteral("Failed to load rooms"), QString::fromUtf8(e.what()));
                errorText_ = rooms::screenError(e, QStringLiteral("Could not load your rooms right now."));
                status_ = QStringLiteral("error");
                emit changed();
            });
    }
    emit changed();
}

void RoomListController::show(const QJsonArray& summaries) {
    rooms_.clear();
    for (const QJsonValue& v : summaries)
        if (v.isObject() && !v.toObject().value(QStringLiteral("id")).toString().isEmpty()) rooms_ << card(v.toObject());
    // The list is ready before any detail is asked for, so slow or failing details never hold back
    // the cards.
    status_ = QStringLiteral("ready");
    emit changed();
    for (const QVariant& r : std::as_const(rooms_)) refreshDetail(r.toMap().value(QStringLiteral("id")).toString());
}

// Sends one request per card. The card is looked up again by id when the answer comes, and only
// its counts change; name, icon and lock stay as the summary gave them.
void RoomListController::refreshDetail(const QString& roomId) {
    const int generation = generation_;
    api_->getRoom(roomId)
        .then(this, [this, generation, roomId](const QJsonObject& room) {
            if (generation != generation_) return;
            for (QVariant& r : rooms_) {
                QVariantMap m = r.toMap();
                if (m.value(QStringLiteral("id")).toString() != roomId) continue;
                // A count missing from the detail keeps the card's value. With a card at 3 members
                // and 1 online, a detail holding only onlineCount 2 gives "3 members" and "2
                // online"; reading the absent key directly would show 0 members.
                const int members = room.contains(QStringLiteral("memberCount")) ? room.value(QStringLiteral("memberCount")).toInt()
                                                                                  : m.value(QStringLiteral("memberCount")).toInt();
                const int online = room.contains(QStringLiteral("onlineCount")) ? room.value(QStringLiteral("onlineCount")).toInt()
                                                                                 : m.value(QStringLiteral("onlineCount")).toInt();
                m.insert(QStringLiteral("memberCount"), members);
                m.insert(QStringLiteral("memberText"), rooms::memberCountText(members));
                m.insert(QStringLiteral("onlineCount"), online);
                m.insert(QStringLiteral("onlineText"), QStringLiteral("%1 online").arg(online));
                // toMap() returned a copy, so the edited map has to be written back into the list.
                r = m;
            }
            emit changed();
        })
        .onFailed(this, [roomId](const std::exception& e) {
            // Only logged: the card keeps the counts from its summary and the list stays ready.
            logFailure(QStringLiteral("Failed to load room detail for %1").arg(roomId), QString::fromUtf8(e.what()));
        });
}

}  // namespace quorvy
