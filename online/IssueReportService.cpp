/*
 * Builds and sends issue reports and reads back the caller's own. Static helpers check the summary
 * and description, clean them and put them into a JSON body with the context from
 * ClientContext::current(); send() posts that body as given, so any checking has to happen before
 * it. list() fetches the reports and keeps those with an id and a title. The one shared state is a
 * process-wide realtime probe behind a mutex, which realtimeSnapshot() calls for the room and
 * connection state.
 */
#include "online/IssueReportService.h"

#include <QJsonArray>
#include <QLocale>
#include <QNetworkInformation>
#include <QSysInfo>
#include <QTimeZone>
#include <mutex>

#ifndef QUORVY_VERSION
// Fallback for builds that define no version. It has to be a string literal, because
// QStringLiteral wraps it below.
#define QUORVY_VERSION "0.0.1"
#endif

namespace quorvy {

namespace {

struct Category {
    const char* id;
    const char* label;
};
// Both categories() and isCategory() walk this table, so an entry added here is offered and
// accepted at once.
constexpr Category kCategories[] = {
    {"bug", "Something is broken"},
    {"gameplay", "Gameplay problem"},
    {"connection", "Connection trouble"},
    {"account", "Account issue"},
    {"other", "Something else"},
};

std::mutex& probeMutex()
{
    static std::mutex m;
    return m;
}
// Hold probeMutex() while using the returned reference. As a function-local static the slot is
// built on first use, so a probe can be installed even during static initialisation.
std::function<RealtimeSnapshot()>& probeSlot()
{
    static std::function<RealtimeSnapshot()> probe;
    return probe;
}

// A pasted tab or other control character would only get the report refused: a summary is one
// line (controls become spaces); a description keeps its line breaks and tabs.
QString cleanSummary(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        // Characters are swapped one for one and runs are not collapsed: "a\r\nb" becomes "a", two
        // spaces, "b".
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = u' ';
    }
    return out.trimmed();
}

QString cleanDescription(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Unicode line and paragraph separators become plain newlines, while a carriage return is
        // an ordinary control and is dropped, so "a\r\nb" becomes "a\nb".
        if (c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph) out += u'\n';
        else if (c.category() != QChar::Other_Control || c == u'\n' || c == u'\t') out += c;
    }
    return out.trimmed();
}

}  // namespace

IssueReport IssueReport::fromJson(const QJsonObject& item)
{
    IssueReport r;
    r.reportId = item.value(QStringLiteral("reportId")).toString();
    r.title = item.value(QStringLiteral("title")).toString();
    r.createdAt = QDateTime::fromString(item.value(QStringLiteral("createdAt")).toString(), Qt::ISODateWithMs);
    // Second try for a time the first format could not read. If both fail, createdAt stays invalid
    // and dateLine() leaves the date out.
    if (!r.createdAt.isValid())
        r.createdAt = QDateTime::fromString(item.value(QStringLiteral("createdAt")).toString(), Qt::ISODate);
    r.gameId = item.value(QStringLiteral("gameId")).toString();
    r.status = item.value(QStringLiteral("status")).toString();
    return r;
}

// The time is made local before its date is taken, so 23:30 UTC on 11 January reads as 12 January
// for a user at UTC+1.
QString IssueReport::dateLine() const
{
    // The date as the user's clock shows it; English month names, as every text of the program.
    QString line = createdAt.isValid() ? QLocale(QLocale::English).toString(createdAt.toLocalTime().date(), QStringLiteral("d MMM yyyy"))
                                       : QString();
    // The separator stands only between two parts: without a valid date the line is the game id
    // alone.
    if (!gameId.isEmpty()) line += (line.isEmpty() ? QString() : QStringLiteral(" · ")) + gameId;
    return line;
}

QJsonObject ClientContext::toJson() const
{
    return {{QStringLiteral("appVersion"), appVersion},
            {QStringLiteral("platform"), platform},
            {QStringLiteral("viewport"), viewport},
            {QStringLiteral("isOnline"), isOnline},
            {QStringLiteral("connectionState"), connectionState},
            {QStringLiteral("recentActions"), QJsonArray()}};
}

QString ClientContext::platformText()
{
    // Kept well inside what the server takes, however long the system's own names are.
    return QStringLiteral("Quorvy/%1 (%2; %3 %4) Qt/%5")
        .arg(QStringLiteral(QUORVY_VERSION), QSysInfo::prettyProductName().left(100), QSysInfo::kernelType().left(30),
             QSysInfo::kernelVersion().left(60), QString::fromLatin1(qVersion()))
        .left(240);
}

ClientContext ClientContext::current(int viewportWidth, int viewportHeight, const RealtimeSnapshot& realtime)
{
    ClientContext c;
    c.appVersion = QStringLiteral(QUORVY_VERSION);
    c.platform = platformText();
    // Negative sizes count as zero: -5 by 600 gives "0x600".
    c.viewport = QStringLiteral("%1x%2").arg(std::max(0, viewportWidth)).arg(std::max(0, viewportHeight));
    // Without a network-information backend the platform says nothing: count as online.
    if (!QNetworkInformation::instance()) QNetworkInformation::loadDefaultBackend();
    if (auto* info = QNetworkInformation::instance()) {
        // Only a definite Disconnected reads as offline; Unknown, Local and Site count as online.
        c.isOnline = info->reachability() != QNetworkInformation::Reachability::Disconnected;
    }
    c.connectionState = realtime.connectionState.isEmpty() ? QStringLiteral("offline") : realtime.connectionState;
    return c;
}

QVariantList IssueReportService::categories()
{
    QVariantList list;
    for (const auto& c : kCategories)
        list.append(QVariantMap{{QStringLiteral("id"), QString::fromLatin1(c.id)}, {QStringLiteral("label"), QString::fromLatin1(c.label)}});
    return list;
}

bool IssueReportService::isCategory(const QString& id)
{
    for (const auto& c : kCategories) {
        if (id == QLatin1String(c.id)) return true;
    }
    return false;
}

QString IssueReportService::statusLabel(const QString& status)
{
    if (status == QLatin1String("new")) return QStringLiteral("New");
    if (status == QLatin1String("triaged")) return QStringLiteral("In review");
    if (status == QLatin1String("resolved")) return QStringLiteral("Resolved");
    if (status == QLatin1String("wontFix")) return QStringLiteral("Closed");
    return status;
}

QString IssueReportService::summaryError(const QString& summary)
{
    // Measured after cleaning, so padding does not help: "  ab\t" has size 2 and gets the message.
    return cleanSummary(summary).size() < 4 ? QStringLiteral("Add a short summary (at least 4 characters)") : QString();
}

QString IssueReportService::descriptionError(const QString& description)
{
    return cleanDescription(description).size() < 10 ? QStringLiteral("Describe what happened (at least 10 characters)") : QString();
}

QJsonObject IssueReportService::reportBody(const QString& category, const QString& summary, const QString& description,
                                           const QString& roomId, const ClientContext& context)
{
    // The texts get the same cleaning as in summaryError() and descriptionError(), so what was
    // measured there is what goes out.
    QJsonObject body{{QStringLiteral("category"), category},
                     {QStringLiteral("title"), cleanSummary(summary)},
                     {QStringLiteral("description"), cleanDescription(description)},
                     {QStringLiteral("clientContext"), context.toJson()}};
    if (!roomId.isEmpty()) body.insert(QStringLiteral("roomId"), roomId);
    return body;
}

void IssueReportService::setRealtimeProbe(std::function<RealtimeSnapshot()> probe)
{
    std::lock_guard lock(probeMutex());
    // An empty function uninstalls the probe; realtimeSnapshot() then returns the default
    // snapshot.
    probeSlot() = std::move(probe);
}

RealtimeSnapshot IssueReportService::realtimeSnapshot()
{
    std::function<RealtimeSnapshot()> probe;
    {
        // Only the copy happens under the lock. Calling the probe inside it would deadlock if the
        // probe called setRealtimeProbe(), since the mutex is not recursive. A probe that was just
        // replaced may therefore still run once more.
        std::lock_guard lock(probeMutex());
        probe = probeSlot();
    }
    return probe ? probe() : RealtimeSnapshot{};
}

IssueReportService::IssueReportService(std::shared_ptr<AjaxService> ajax) : ajax_(std::move(ajax)) {}

QFuture<QJsonValue> IssueReportService::send(const QJsonObject& body)
{
    return ajax_->post(QStringLiteral("/issues"), QJsonValue(body));
}

QFuture<QList<IssueReport>> IssueReportService::list()
{
    // The continuation captures nothing, so it does not need this object when the answer arrives.
    // If the future from get() holds an exception, Qt skips the continuation and hands the
    // exception on to the returned future.
    return ajax_->get(QStringLiteral("/issues")).then([](const QJsonValue& value) {
        QList<IssueReport> reports;
        // An answer that is not an array reads as an empty one and gives an empty list.
        for (const QJsonValue& item : value.toArray()) {
            if (!item.isObject()) continue;
            IssueReport r = IssueReport::fromJson(item.toObject());
            if (r.reportId.isEmpty() || r.title.isEmpty()) continue;
            reports.append(std::move(r));
        }
        return reports;
    });
}

}  // namespace quorvy
