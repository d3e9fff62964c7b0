/*
 * Holds the form state of one room dialog and turns it into service calls. Opening resets each
 * field, and settings mode then copies the given room over the defaults. An empty roomId_ means a
 * new room, so it decides the texts, the danger area and whether saving creates or updates. Saving
 * and deleting share busy_, so one request runs at a time, and their answers arrive as
 * continuations tied to this object. All bound values notify through the single changed signal.
 */
#include "online/rooms/RoomDialogController.h"

#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "app/services/MessageService.h"
#include "app/store/AppStore.h"
#include "online/rooms/room_texts.h"

#include <QJsonObject>

namespace quorvy {

RoomDialogController::RoomDialogController(QObject* parent) : QObject(parent) {
    // Without an online store api_ stays null; the form still works, but save() and deleteRoom()
    // stop before sending anything.
    if (AppContext::exists() && AppContext::current().appStore()->onlineAvailable()) api_ = AppContext::current().services().get<RoomService>("RoomService");
    openCreate();
}


// Clears roomId_ and admin_ too, so nothing of a room opened earlier can leak into a new one or
// keep the danger area showing.
void RoomDialogController::openCreate() {
    roomId_.clear();
    originalName_.clear();
    admin_ = false;
    name_.clear();
    iconKey_ = QString::fromLatin1(rooms::kDefaultIcon);
    accent_ = QString::fromLatin1(rooms::kDefaultAccent);
    defaultGame_.clear();
    allowGuests_ = true;
    locked_ = false;
    nameError_.clear();
    errorText_.clear();
    busy_ = false;
    emit changed();
}

void RoomDialogController::openSettings(const QVariantMap& room, bool admin) {
    // Starting from the defaults means a key missing from the map leaves a usable value instead of
    // the previous room's. A map without an id leaves the dialog in create mode.
    openCreate();
    roomId_ = room.value(QStringLiteral("id")).toString();
    admin_ = admin;
    name_ = originalName_ = room.value(QStringLiteral("name")).toString();
    const QString icon = room.value(QStringLiteral("iconKey")).toString();
    if (!icon.isEmpty()) iconKey_ = icon;
    accent_ = rooms::safeAccent(room.value(QStringLiteral("accentColor")).toString());
    const QString game = room.value(QStringLiteral("defaultGameId")).toString();
    // A game that can't be played online becomes "no default", so the picker always has a matching
    // row.
    defaultGame_ = rooms::onlineGameIds().contains(game) ? game : QString();
    const QVariant allow = room.value(QStringLiteral("settings")).toMap().value(QStringLiteral("allowGuestChallenges"));
    // Only a real bool counts: a missing or differently typed setting means guests may challenge,
    // the same reading as rooms::challengingAllowed().
    allowGuests_ = allow.typeId() == QMetaType::Bool ? allow.toBool() : true;
    locked_ = room.value(QStringLiteral("isLocked")).toBool();
    emit changed();
}

void RoomDialogController::setName(const QString& n) {
    const QString cut = n.left(rooms::kRoomNameMax);
    if (cut == name_) return;
    // Typing clears the old name error at once; the name is not checked again until save().
    name_ = cut;
    nameError_.clear();
    emit changed();
}
void RoomDialogController::setIconKey(const QString& k) {
    if (k == iconKey_) return;
    iconKey_ = k;
    emit changed();
}
void RoomDialogController::setAccentColor(const QString& a) {
    if (a == accent_) return;
    accent_ = rooms::safeAccent(a);
    emit changed();
}
void RoomDialogController::setDefaultGameId(const QString& g) {
    // Filtering comes before the comparison, so an unknown id while no default is set changes
    // nothing and emits nothing.
    const QString id = rooms::onlineGameIds().contains(g) ? g : QString();
    if (id == defaultGame_) return;
    defaultGame_ = id;
    emit changed();
}
void RoomDialogController::setAllowGuestChallenges(bool on) {
    if (on == allowGuests_) return;
    allowGuests_ = on;
    emit changed();
}
void RoomDialogController::setLocked(bool on) {
    if (on == locked_) return;
    locked_ = on;
    emit changed();
}

// Asks with the name the room was opened with, so an unsaved edit in the name field can't make the
// question name a room that doesn't exist.
QString RoomDialogController::deleteQuestion() const {
    return QStringLiteral("Delete “%1” for everyone? This cannot be undone.").arg(originalName_);
}
QVariantList RoomDialogController::icons() const { return rooms::roomIcons(); }
QStringList RoomDialogController::accents() const { return rooms::roomAccents(); }
QVariantList RoomDialogController::gameChoices() const { return rooms::defaultGameChoices(); }
int RoomDialogController::nameMax() const { return rooms::kRoomNameMax; }

void RoomDialogController::save() {
    if (busy_) return;
    nameError_ = rooms::roomNameError(name_);
    errorText_.clear();
    // Returns before busy_ is set, so the form stays editable and shows the name error, if there
    // is one.
    if (!nameError_.isEmpty() || !api_) {
        emit changed();
        return;
    }
    busy_ = true;
    emit changed();
    RoomDraft draft;
    draft.name = name_;
    draft.iconKey = iconKey_;
    draft.accentColor = accent_;
    draft.defaultGameId = defaultGame_;
    draft.allowGuestChallenges = allowGuests_;
    // The lock is sent only for an existing room; a create leaves the draft's own initial value.
    if (settings()) draft.isLocked = locked_;
    QFuture<QJsonObject> call = settings() ? api_->updateRoom(roomId_, draft) : api_->createRoom(draft);
    call.then(this, [this](const QJsonObject& room) {
            // busy_ falls before saved is emitted, so a handler that reopens or closes the dialog
            // finds it idle.
            busy_ = false;
            emit changed();
            emit saved(room.toVariantMap());
        })
        .onFailed(this, [this](const std::exception& e) {
            logFailure(QStringLiteral("Room save failed"), QString::fromUtf8(e.what()));
            busy_ = false;
            errorText_ = rooms::screenError(e, ApiError::defaultText());
            emit changed();
        });
}

void RoomDialogController::deleteRoom() {
    // Repeats the danger area's conditions, because QML can invoke this whatever the screen shows.
    if (busy_ || !settings() || !admin_ || !api_) return;
    busy_ = true;
    emit changed();
    api_->deleteRoom(roomId_)
        .then(this, [this] {
            busy_ = false;
            emit changed();
            if (AppContext::exists()) AppContext::current().messages()->success(QStringLiteral("Room deleted"));
            emit deleted();
        })
        .onFailed(this, [this](const std::exception& e) {
            logFailure(QStringLiteral("Room delete failed"), QString::fromUtf8(e.what()));
            busy_ = false;
            emit changed();
            // A failed delete is reported as a toast; errorText_ is left to save().
            if (AppContext::exists()) AppContext::current().messages()->error(rooms::screenError(e, ApiError::defaultText()));
        });
}

}  // namespace quorvy
