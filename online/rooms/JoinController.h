#pragma once
// Joining a room by its invite code: the preview, joining with the account or as a
// guest (a local profile or a free name and avatar), and the taken-name dialog with its
// reclaim request. Success makes the matching local profile active and opens the room.

#include "online/RoomService.h"

#include <QJsonObject>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace quorvy {

class JoinController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString roomCode READ roomCode WRITE setRoomCode NOTIFY changed)
    /// finding, notFound, locked or ready
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString notFoundText READ notFoundText NOTIFY changed)
    Q_PROPERTY(QString roomName READ roomName NOTIFY changed)
    Q_PROPERTY(QString roomEmoji READ roomEmoji NOTIFY changed)
    Q_PROPERTY(QString accent READ accent NOTIFY changed)
    Q_PROPERTY(QString playersText READ playersText NOTIFY changed)
    /// unknown (still settling), signedIn or guest
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(QString joiningAsText READ joiningAsText NOTIFY changed)
    /// Local profiles to pick from: {id, name, avatarKey}
    Q_PROPERTY(QVariantList profiles READ profiles NOTIFY profilesChanged)
    /// True while the "Who's playing?" list is shown instead of the free identity.
    Q_PROPERTY(bool pickingProfile READ pickingProfile NOTIFY changed)
    Q_PROPERTY(qint64 selectedProfileId READ selectedProfileId WRITE selectProfile NOTIFY changed)
    Q_PROPERTY(QString guestName READ guestName WRITE setGuestName NOTIFY changed)
    Q_PROPERTY(QString guestAvatar READ guestAvatar WRITE setGuestAvatar NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool conflictOpen READ conflictOpen NOTIFY changed)
    Q_PROPERTY(QString conflictName READ conflictName NOTIFY changed)
    Q_PROPERTY(QString reclaimError READ reclaimError NOTIFY changed)
    Q_PROPERTY(int guestNameMax READ guestNameMax CONSTANT)
public:
    explicit JoinController(QObject* parent = nullptr);
    ~JoinController() override;

    QString roomCode() const { return code_; }
    /// Starts the preview of this code.
    void setRoomCode(const QString& code);
    QString status() const { return status_; }
    QString notFoundText() const { return notFoundText_; }
    QString roomName() const;
    QString roomEmoji() const;
    QString accent() const;
    QString playersText() const;
    QString mode() const;
    QString joiningAsText() const;
    QVariantList profiles() const;
    bool pickingProfile() const { return picking_ && !profiles().isEmpty(); }
    qint64 selectedProfileId() const { return selectedProfile_; }
    void selectProfile(qint64 id);
    QString guestName() const { return name_; }
    void setGuestName(const QString& n);
    QString guestAvatar() const { return avatar_; }
    void setGuestAvatar(const QString& a);
    QString nameError() const { return nameError_; }
    QString errorText() const { return errorText_; }
    bool busy() const { return busy_; }
    bool conflictOpen() const { return conflict_.has_value(); }
    QString conflictName() const { return conflict_ ? conflict_->displayName : QString(); }
    QString reclaimError() const { return reclaimError_; }
    int guestNameMax() const;

    /// "Use a different name": the free identity form.
    Q_INVOKABLE void useDifferentName();
    /// "Back to my profiles".
    Q_INVOKABLE void backToProfiles();
    /// "Join room" for a signed-in player.
    Q_INVOKABLE void join();
    /// "Join & play" for a guest.
    Q_INVOKABLE void joinAsGuest();
    /// "Pick a different name": closes the name dialog, back to the form.
    Q_INVOKABLE void closeConflict();
    /// "That was me — request reclaim".
    Q_INVOKABLE void requestReclaim();

signals:
    void changed();
    void profilesChanged();

private:
    struct Conflict {
        QString memberId;
        QString displayName;
    };
    struct Identity {
        QString name;
        QString avatar;
    };
    void preview();
    void resetForm();
    Identity chosenIdentity() const;
    void enterAsGuest(const QJsonObject& guestSession, const QJsonObject& room, const Identity& who);
    void enterRoom(const QString& roomId);
    void fail(const QString& context, const std::exception& e, const QString& fallback);

    std::shared_ptr<RoomService> api_;
    QString code_;
    QString status_ = QStringLiteral("finding");
    QString notFoundText_;
    QJsonObject preview_;
    bool picking_ = true;
    qint64 selectedProfile_ = 0;
    QString name_, avatar_ = QStringLiteral("cat");
    QString nameError_, errorText_, reclaimError_;
    bool busy_ = false;
    std::optional<Conflict> conflict_;
    Identity pending_;  // the identity the name dialog is about
    int generation_ = 0;
};

}  // namespace quorvy
