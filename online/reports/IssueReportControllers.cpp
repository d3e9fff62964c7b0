/*
 * Keeps the state behind the two issue dialogs and runs their requests. Each controller takes its
 * service from the injected deps or falls back to the program's own, then handles the answer in
 * callbacks bound to itself. A request remembers the value of generation_ at its start, and an
 * answer whose number no longer matches is dropped before it touches any state. Views follow along
 * through the changed signal, emitted after the fields are set.
 */
#include "online/reports/IssueReportControllers.h"

#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "app/services/MessageService.h"
#include "online/ApiError.h"

namespace quorvy {

namespace {

// Null means there is no application context or online use is off; callers turn that into
// offText(). Each call builds a new service, so the controllers keep the one they get.
std::shared_ptr<IssueReportService> programService()
{
    if (!AppContext::exists() || !AppContext::current().config().onlineAvailable()) return nullptr;
    return std::make_shared<IssueReportService>(AppContext::current().services().get<AjaxService>("AjaxService"));
}

QString offText() { return QStringLiteral("Online features are not available in this version of Quorvy."); }

}  // namespace

void IssueDialogs::openReport()
{
    reportOpen_ = true;
    myReportsOpen_ = false;
    emit changed();
}

void IssueDialogs::openMyReports()
{
    reportOpen_ = false;
    myReportsOpen_ = true;
    emit changed();
}

void IssueDialogs::close()
{
    // Closing with nothing open emits no signal.
    if (!reportOpen_ && !myReportsOpen_) return;
    reportOpen_ = myReportsOpen_ = false;
    emit changed();
}

ReportIssueController::ReportIssueController(QObject* parent) : QObject(parent) {}
ReportIssueController::~ReportIssueController() = default;

std::shared_ptr<IssueReportService> ReportIssueController::service()
{
    // A null result is not remembered as final: the next call tries again, so a form opened before
    // the context exists can still send later.
    if (!deps_.service) deps_.service = programService();
    return deps_.service;
}

std::shared_ptr<MessageService> ReportIssueController::messages()
{
    if (!deps_.messages && AppContext::exists())
        deps_.messages = AppContext::current().services().get<MessageService>("MessageService");
    return deps_.messages;
}

void ReportIssueController::setCategory(const QString& id)
{
    // An id outside the service's list is ignored and the old category stays.
    if (id == category_ || !IssueReportService::isCategory(id)) return;
    category_ = id;
    emit changed();
}

void ReportIssueController::setSummary(const QString& text)
{
    const QString cut = text.left(IssueReportService::kSummaryMax);
    // The comparison uses the cut text, so typing past the limit changes nothing and leaves an
    // existing error in place.
    if (cut == summary_) return;
    summary_ = cut;
    summaryError_.clear();
    emit changed();
}

void ReportIssueController::setDescription(const QString& text)
{
    const QString cut = text.left(IssueReportService::kDescriptionMax);
    if (cut == description_) return;
    description_ = cut;
    descriptionError_.clear();
    emit changed();
}

void ReportIssueController::reset()
{
    // Disowns a running send without stopping it. A submit made at generation 1 finds 2 here when
    // its answer comes, and returns early; that is why busy_ must be cleared below.
    ++generation_;
    category_ = QStringLiteral("bug");
    summary_.clear();
    description_.clear();
    summaryError_.clear();
    descriptionError_.clear();
    formError_.clear();
    busy_ = false;
    emit changed();
}

void ReportIssueController::submit()
{
    if (busy_) return;
    summaryError_ = IssueReportService::summaryError(summary_);
    descriptionError_ = IssueReportService::descriptionError(description_);
    formError_.clear();
    if (!summaryError_.isEmpty() || !descriptionError_.isEmpty()) {
        emit changed();
        return;
    }
    auto svc = service();
    if (!svc) {
        formError_ = offText();
        emit changed();
        return;
    }
    // One snapshot feeds both the context and the room id, so the two describe the same moment.
    const RealtimeSnapshot realtime = IssueReportService::realtimeSnapshot();
    const ClientContext context = ClientContext::current(viewportWidth_, viewportHeight_, realtime);
    const QJsonObject body = IssueReportService::reportBody(category_, summary_, description_, realtime.roomId, context);
    busy_ = true;
    emit changed();

    const int generation = generation_;
    // The body is already built, so edits made while sending do not reach this request.
    svc->send(body)
        .then(this,
              [this, generation](const QJsonValue&) {
                  if (generation != generation_) return;
                  busy_ = false;
                  emit changed();
                  if (auto m = messages()) m->success(QStringLiteral("Thanks! Your report has been sent."));
                  // Emitted last, when busy_ is down, so a listener may call reset() at once.
                  emit sent();
              })
        .onFailed(this,
                  [this, generation](const std::exception& e) {
                      if (generation != generation_) return;
                      // Only the server's sentence goes to the log: never the texts the user typed.
                      logFailure(QStringLiteral("Issue report failed"), errorText(e));
                      busy_ = false;
                      formError_ = errorText(e);
                      emit changed();
                  })
        .onCanceled(this, [this, generation] {
            // The typed texts stay, ready for another submit.
            if (generation != generation_) return;
            busy_ = false;
            emit changed();
        });
}

MyReportsController::MyReportsController(QObject* parent) : QObject(parent) {}
MyReportsController::~MyReportsController() = default;

std::shared_ptr<IssueReportService> MyReportsController::service()
{
    if (!deps_.service) deps_.service = programService();
    return deps_.service;
}

void MyReportsController::load()
{
    // A second load is not refused but replaces the first, whose answer then carries the older
    // number.
    const int generation = ++generation_;
    errorText_.clear();
    reports_.clear();
    auto svc = service();
    if (!svc) {
        loading_ = false;
        loaded_ = true;
        errorText_ = offText();
        emit changed();
        return;
    }
    // Set before the signal: with the rows already cleared, empty() would otherwise report an
    // empty list during a reload.
    loading_ = true;
    emit changed();
    svc->list()
        .then(this,
              [this, generation](const QList<IssueReport>& list) {
                  if (generation != generation_) return;
                  QVariantList rows;
                  for (const IssueReport& r : list) {
                      rows.append(QVariantMap{{QStringLiteral("reportId"), r.reportId},
                                              {QStringLiteral("title"), r.title},
                                              {QStringLiteral("dateLine"), r.dateLine()},
                                              {QStringLiteral("status"), r.status},
                                              {QStringLiteral("statusLabel"), IssueReportService::statusLabel(r.status)}});
                  }
                  reports_ = rows;
                  loading_ = false;
                  loaded_ = true;
                  emit changed();
              })
        .onFailed(this,
                  [this, generation](const std::exception& e) {
                      if (generation != generation_) return;
                      // Qualified because the member errorText() hides the free function here.
                      logFailure(QStringLiteral("Failed to load issues"), quorvy::errorText(e, fallbackText()));
                      errorText_ = quorvy::errorText(e, fallbackText());
                      loading_ = false;
                      loaded_ = true;
                      emit changed();
                  })
        .onCanceled(this, [this, generation] {
            if (generation != generation_) return;
            loading_ = false;
            loaded_ = true;
            // Without a text, empty() would turn true and a canceled load would look like an
            // account with no reports.
            errorText_ = fallbackText();
            emit changed();
        });
}

}  // namespace quorvy
