#pragma once
// Issue reports: POST /issues with the automatic device context, and GET /issues (the
// caller's own reports). Both follow the REST client's token rule without a room: an
// account's access token when one is held, else no token (so a guest's report is
// anonymous). Not one of the container's services: the dialogs make one over AjaxService.

#include "online/AjaxService.h"

#include <QDateTime>
#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

namespace quorvy {

/// A report as GET /issues lists it.
struct IssueReport {
    QString reportId;
    QString title;
    QDateTime createdAt;  ///< invalid when the server sent none readable
    QString gameId;       ///< empty when the report names no game
    QString status;

    /// Reads one list item; items without an id or title are skipped by the caller.
    static IssueReport fromJson(const QJsonObject& item);
    /// "12 Jan 2027", followed by " · {gameId}" when the report names a game.
    QString dateLine() const;
};

/// What the realtime channel is doing right now (the report's room and connection state).
struct RealtimeSnapshot {
    QString roomId;  ///< the room whose channel is open, else empty
    QString connectionState = QStringLiteral("offline");
};

/// The device details attached to every report. Never holds anything the user typed.
struct ClientContext {
    QString appVersion;
    QString platform;
    QString viewport;  ///< "{width}x{height}"
    bool isOnline = true;
    QString connectionState = QStringLiteral("offline");

    QJsonObject toJson() const;
    /// This program on this machine, with the window's content size and the channel's state.
    static ClientContext current(int viewportWidth, int viewportHeight, const RealtimeSnapshot& realtime);
    /// "Quorvy/0.0.1 ({OS name}; {kernel} {version}) Qt/{version}".
    static QString platformText();
};

class IssueReportService {
public:
    /// The report categories in the order the dialog offers them: {id, label}.
    static QVariantList categories();
    static bool isCategory(const QString& id);
    /// "New", "In review", "Resolved", "Closed"; an unknown status shows as it is.
    static QString statusLabel(const QString& status);

    /// Field messages (empty when the field is fine); the texts are checked trimmed.
    static QString summaryError(const QString& summary);
    static QString descriptionError(const QString& description);
    static constexpr int kSummaryMax = 80;
    static constexpr int kDescriptionMax = 2000;

    /// The POST /issues body: trimmed texts, the room only when one is open, the context.
    static QJsonObject reportBody(const QString& category, const QString& summary, const QString& description,
                                  const QString& roomId, const ClientContext& context);

    /// The realtime channel installs this so reports carry its room and state; without it
    /// reports say "offline" and name no room.
    static void setRealtimeProbe(std::function<RealtimeSnapshot()> probe);
    static RealtimeSnapshot realtimeSnapshot();

    explicit IssueReportService(std::shared_ptr<AjaxService> ajax);

    /// POST /issues; resolves to the server's answer ({reportId, status, createdAt}).
    QFuture<QJsonValue> send(const QJsonObject& body);
    /// GET /issues; the caller's reports as the server ordered them (newest first).
    QFuture<QList<IssueReport>> list();

private:
    std::shared_ptr<AjaxService> ajax_;
};

}  // namespace quorvy
