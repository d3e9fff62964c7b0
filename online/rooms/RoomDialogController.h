#pragma once
// The create and settings dialog of a room: the choices, the name check, saving, and
// (for an admin, in settings) deleting the room.

#include "online/RoomService.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace quorvy {

class RoomDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool settings READ settings NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY changed)
    Q_PROPERTY(bool showDangerArea READ showDangerArea NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString iconKey READ iconKey WRITE setIconKey NOTIFY changed)
    Q_PROPERTY(QString accentColor READ accentColor WRITE setAccentColor NOTIFY changed)
    Q_PROPERTY(QString defaultGameId READ defaultGameId WRITE setDefaultGameId NOTIFY changed)
    Q_PROPERTY(bool allowGuestChallenges READ allowGuestChallenges WRITE setAllowGuestChallenges NOTIFY changed)
    Q_PROPERTY(bool isLocked READ isLocked WRITE setLocked NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString deleteQuestion READ deleteQuestion NOTIFY changed)
    Q_PROPERTY(QVariantList icons READ icons CONSTANT)
    Q_PROPERTY(QStringList accents READ accents CONSTANT)
    Q_PROPERTY(QVariantList gameChoices READ gameChoices CONSTANT)
    Q_PROPERTY(int nameMax READ nameMax CONSTANT)
public:
    explicit RoomDialogController(QObject* parent = nullptr);

    /// A new room: the default icon and accent, no default game, guests may challenge.
    Q_INVOKABLE void openCreate();
    /// The shown room's settings; the danger area only for an admin.
    Q_INVOKABLE void openSettings(const QVariantMap& room, bool admin);
    /// Checks the name, then creates or updates; `saved(room)` on success.
    Q_INVOKABLE void save();
    /// Deletes the room (after the screen has asked); toasts, then `deleted()`.
    Q_INVOKABLE void deleteRoom();

    bool settings() const { return !roomId_.isEmpty(); }
    QString title() const { return settings() ? QStringLiteral("Room settings") : QStringLiteral("Create a room"); }
    QString confirmLabel() const { return settings() ? QStringLiteral("Save changes") : QStringLiteral("Create room"); }
    bool showDangerArea() const { return settings() && admin_; }
    QString name() const { return name_; }
    void setName(const QString& n);
    QString iconKey() const { return iconKey_; }
    void setIconKey(const QString& k);
    QString accentColor() const { return accent_; }
    void setAccentColor(const QString& a);
    QString defaultGameId() const { return defaultGame_; }
    void setDefaultGameId(const QString& g);
    bool allowGuestChallenges() const { return allowGuests_; }
    void setAllowGuestChallenges(bool on);
    bool isLocked() const { return locked_; }
    void setLocked(bool on);
    QString nameError() const { return nameError_; }
    QString errorText() const { return errorText_; }
    bool busy() const { return busy_; }
    QString deleteQuestion() const;
    QVariantList icons() const;
    QStringList accents() const;
    QVariantList gameChoices() const;
    int nameMax() const;

signals:
    void changed();
    void saved(const QVariantMap& room);
    void deleted();

private:
    std::shared_ptr<RoomService> api_;
    QString roomId_;
    QString originalName_;
    bool admin_ = false;
    QString name_, iconKey_, accent_, defaultGame_;
    bool allowGuests_ = true, locked_ = false;
    QString nameError_, errorText_;
    bool busy_ = false;
};

}  // namespace quorvy
