#pragma once
// The two issue-report dialogs: "Report an issue" (a category, a summary and a description,
// sent with the device context) and "My reports" (the account's reports with their status).
//
// Opening them from anywhere (the identity menu):
//
//     IssueDialogs.openReport()      // "Report an issue"
//     IssueDialogs.openMyReports()   // "My reports"
//
// The dialogs themselves (ReportIssueDialog, MyReportsDialog) are placed once in the main
// window and follow IssueDialogs.reportOpen / myReportsOpen.

#include "online/IssueReportService.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace quorvy {

class MessageService;

/// Which issue dialog is open.
class IssueDialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reportOpen READ reportOpen NOTIFY changed)
    Q_PROPERTY(bool myReportsOpen READ myReportsOpen NOTIFY changed)

public:
    using QObject::QObject;
    bool reportOpen() const { return reportOpen_; }
    bool myReportsOpen() const { return myReportsOpen_; }
    /// Opens one dialog (closing the other).
    Q_INVOKABLE void openReport();
    Q_INVOKABLE void openMyReports();
    Q_INVOKABLE void close();

signals:
    void changed();

private:
    bool reportOpen_ = false;
    bool myReportsOpen_ = false;
};

/// Where the dialogs send their requests and toasts. Left empty, they use the program's
/// REST client and toasts (the application context's services).
struct IssueReportDeps {
    std::shared_ptr<IssueReportService> service;
    std::shared_ptr<MessageService> messages;
};

/// The "Report an issue" form.
class ReportIssueController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY changed)
    Q_PROPERTY(QString summary READ summary WRITE setSummary NOTIFY changed)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY changed)
    Q_PROPERTY(QString summaryError READ summaryError NOTIFY changed)
    Q_PROPERTY(QString descriptionError READ descriptionError NOTIFY changed)
    Q_PROPERTY(QString formError READ formError NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(int summaryMax READ summaryMax CONSTANT)
    Q_PROPERTY(int descriptionMax READ descriptionMax CONSTANT)
    /// The window's content size, for the report's viewport (set by the dialog).
    Q_PROPERTY(int viewportWidth MEMBER viewportWidth_)
    Q_PROPERTY(int viewportHeight MEMBER viewportHeight_)

public:
    explicit ReportIssueController(QObject* parent = nullptr);
    ~ReportIssueController() override;
    void setDeps(IssueReportDeps deps) { deps_ = std::move(deps); }

    QVariantList categories() const { return IssueReportService::categories(); }
    QString category() const { return category_; }
    void setCategory(const QString& id);
    QString summary() const { return summary_; }
    /// Longer texts are cut to the field's limit.
    void setSummary(const QString& text);
    QString description() const { return description_; }
    void setDescription(const QString& text);
    QString summaryError() const { return summaryError_; }
    QString descriptionError() const { return descriptionError_; }
    QString formError() const { return formError_; }
    bool busy() const { return busy_; }
    int summaryMax() const { return IssueReportService::kSummaryMax; }
    int descriptionMax() const { return IssueReportService::kDescriptionMax; }

    /// Back to a fresh form: kind "bug", empty texts, no errors (every opening).
    Q_INVOKABLE void reset();
    /// Checks the fields; with both fine, sends the report. Does nothing while sending.
    Q_INVOKABLE void submit();

signals:
    void changed();
    /// The report was accepted (the toast is shown); the dialog closes.
    void sent();

private:
    std::shared_ptr<IssueReportService> service();
    std::shared_ptr<MessageService> messages();

    IssueReportDeps deps_;
    QString category_ = QStringLiteral("bug");
    QString summary_, description_;
    QString summaryError_, descriptionError_, formError_;
    bool busy_ = false;
    int generation_ = 0;  // a reset while sending makes the late answer stale
    int viewportWidth_ = 0, viewportHeight_ = 0;
};

/// The "My reports" list.
class MyReportsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    /// [{reportId, title, dateLine, status, statusLabel}]
    Q_PROPERTY(QVariantList reports READ reports NOTIFY changed)
    /// Loaded without error and nothing to list.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)

public:
    explicit MyReportsController(QObject* parent = nullptr);
    ~MyReportsController() override;
    void setDeps(IssueReportDeps deps) { deps_ = std::move(deps); }

    bool loading() const { return loading_; }
    QString errorText() const { return errorText_; }
    QVariantList reports() const { return reports_; }
    bool empty() const { return loaded_ && !loading_ && errorText_.isEmpty() && reports_.isEmpty(); }

    static QString fallbackText() { return QStringLiteral("Could not load your reports."); }

    /// GET /issues again (every opening).
    Q_INVOKABLE void load();

signals:
    void changed();

private:
    std::shared_ptr<IssueReportService> service();

    IssueReportDeps deps_;
    bool loading_ = false;
    bool loaded_ = false;
    QString errorText_;
    QVariantList reports_;
    int generation_ = 0;
};

}  // namespace quorvy
