#pragma once
// The room list: nothing while the account state is unknown, a sign-in pitch when
// anonymous, else the viewer's rooms (the account's from the server, a guest's from the
// store) with their counts refreshed room by room.

#include "online/RoomService.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace quorvy {

class RoomListController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// waiting, pitch, loading, error or ready
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(bool guest READ guest NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    /// Cards: {id, name, code, emoji, accent, isLocked, memberText, onlineCount, onlineText, isAdmin}
    Q_PROPERTY(QVariantList rooms READ rooms NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
public:
    explicit RoomListController(QObject* parent = nullptr);
    ~RoomListController() override;

    QString status() const { return status_; }
    bool signedIn() const;
    bool guest() const;
    QString subtitle() const;
    QVariantList rooms() const { return rooms_; }
    QString errorText() const { return errorText_; }
    QString emptyText() const;

    Q_INVOKABLE void reload();

signals:
    void changed();

private:
    void show(const QJsonArray& summaries);
    void refreshDetail(const QString& roomId);
    static QVariantMap card(const QJsonObject& room);

    std::shared_ptr<RoomService> api_;
    QString status_ = QStringLiteral("waiting");
    QVariantList rooms_;
    QString errorText_;
    int generation_ = 0;
};

}  // namespace quorvy
