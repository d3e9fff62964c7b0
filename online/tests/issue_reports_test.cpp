// Issue reports in the program: the report form's rules and the body it sends, the list of
// one's own reports, both against the real server; and the two dialogs driven by keyboard
// in the real window.

#include "app/services/MessageService.h"
#include "app/services/register_services.h"
#include "online/AuthService.h"
#include "online/IssueReportService.h"
#include "online/reports/IssueReportControllers.h"
#include "online/tests/fake_http_server.h"
#include "online/tests/server_process.h"
#include "online/tests/test_support.h"
#include "tests/support/screen_test_kit.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtQml/qqml.h>

#include <cstdlib>
#include <tuple>
#include <ctime>

namespace quorvy::testing {
namespace {

QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

// Keeps a copy of the message and passes it on, so the usual output still appears while tests
// search g_log. The null check covers the case where no earlier handler was installed.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    g_log << message;
    if (g_previousHandler) g_previousHandler(type, context, message);
}

/// One installation's online services against a server.
struct Client {
    ServiceContainer services;
    // Online services need both the address and the enabled flag; the same constructor serves the
    // real server, the fake ones and an address where no answer is expected.
    explicit Client(const QString& baseUrl)
    {
        AppConfig config;
        config.apiBaseUrl = baseUrl;
        config.onlineEnabled = true;
        registerServices(services, {}, config);
    }
    ~Client() { services.clearInstances(); }
    std::shared_ptr<AuthService> auth() { return services.get<AuthService>("AuthService"); }
    std::shared_ptr<MessageService> messages() { return services.get<MessageService>("MessageService"); }
    // Makes a new report service on each call, but over this container's own AjaxService, the
    // container in which signUp ran. Reports and lists therefore go out as that client's account,
    // or as a guest if nobody signed up.
    IssueReportDeps deps()
    {
        return {std::make_shared<IssueReportService>(services.get<AjaxService>("AjaxService")), messages()};
    }
};

// Reads the texts through the model's role, row by row, as a view would. Callers test with
// contains(), so other toasts such as those from signing up do not matter.
QStringList toastTexts(MessageService& m)
{
    QStringList out;
    for (int i = 0; i < m.rowCount(); ++i) out << m.data(m.index(i), MessageService::MessageRole).toString();
    return out;
}

class IssueReportsTest : public ::testing::Test {
protected:
    // Runs again for the derived screen suite, which therefore gets a server of its own. Without a
    // server binary it returns early and leaves server null, which SetUp turns into a skip. A
    // failed start leaves server set and fills startError instead, so that case fails rather than
    // skips.
    static void SetUpTestSuite()
    {
        // Dates show in local time; pin it so the expected texts hold on every machine.
        qputenv("TZ", "UTC");
        tzset();
        if (ServerProcess::binary().isEmpty()) return;
        server = new ServerProcess;
        if (!server->start()) startError = server->error();
        g_previousHandler = qInstallMessageHandler(collect);
    }
    static void TearDownTestSuite()
    {
        // Puts back the handler found at set-up. If set-up returned early this is null, which
        // makes Qt use its default handler.
        qInstallMessageHandler(g_previousHandler);
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        if (!server) GTEST_SKIP() << "quorvy-server is not built in this build";
        ASSERT_TRUE(startError.isEmpty()) << startError.toStdString();
        // Emptied per test so that a search of the log finds only lines this test caused.
        g_log.clear();
        IssueReportService::setRealtimeProbe({});
    }
    void TearDown() override { IssueReportService::setRealtimeProbe({}); }

    // Registers and then verifies, since the code can be taken from the server only once
    // registration has finished. Each call within a suite needs a fresh email, because all its
    // tests share one server.
    void signUp(Client& client, const QString& email)
    {
        auto registered = client.auth()->registerAccount(QStringLiteral("Rep Orter"), email, QStringLiteral("password1"),
                                                         QStringLiteral("cat"));
        ASSERT_TRUE(waitFor(registered));
        auto verified = client.auth()->verifyEmail(email, server->takeCode(email));
        ASSERT_TRUE(waitFor(verified));
        ASSERT_EQ(endingOf(verified), Ending::Value);
    }
    // True only if the form accepted the texts, finished within ten seconds and emitted sent
    // exactly once. False covers both a refusal by the field rules and a failed request, so tests
    // that expect false also look at formError. The form is reset first, which also puts the
    // category back to "bug".
    static bool sendReport(ReportIssueController& form, const QString& summary, const QString& description)
    {
        // The spy must exist before submit(), or a signal emitted early would be missed.
        QSignalSpy sent(&form, &ReportIssueController::sent);
        form.reset();
        form.setSummary(summary);
        form.setDescription(description);
        form.submit();
        // submit() raises busy before it returns when a request goes out, so an idle form here
        // means it was refused on the spot.
        if (!form.busy()) return false;
        return QTest::qWaitFor([&] { return !form.busy(); }, 10000) && sent.count() == 1;
    }
    // Loads and waits, then returns the titles in the order the list holds them. An empty result
    // can mean no reports or a failed load; callers tell these apart with empty() and errorText().
    static QStringList listedTitles(MyReportsController& list)
    {
        list.load();
        // This wait relies on load() raising loading before it returns; otherwise it would end at
        // once and read the old rows.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list.loading(); }, 10000));
        QStringList titles;
        for (const QVariant& row : list.reports()) titles << row.toMap().value("title").toString();
        return titles;
    }

    static inline ServerProcess* server = nullptr;
    static inline QString startError;
};

TEST_F(IssueReportsTest, FieldRulesStopTheRequestAndTheTextsSentAreTrimmed)
{
    Client client(server->baseUrl());
    signUp(client, QStringLiteral("rules@example.com"));
    ReportIssueController form;
    form.setDeps(client.deps());

    struct Case {
        const char* name;
        QString summary, description;
        QString summaryError, descriptionError;
    };
    const QString shortSummary = QStringLiteral("Add a short summary (at least 4 characters)");
    const QString shortDescription = QStringLiteral("Describe what happened (at least 10 characters)");
    // Lengths count after trimming: "  abc   " is 8 characters but only 3 count, below the minimum
    // of 4, and "  123456789  " counts as 9, one below 10. The last row shows that both fields are
    // checked, not just the first that fails.
    const Case refused[] = {
        {"three letters and spaces", "  abc   ", "The board froze after my move.", shortSummary, ""},
        {"empty summary", "", "The board froze after my move.", shortSummary, ""},
        {"nine-character description", "Board froze", "  123456789  ", "", shortDescription},
        {"both too short", "ab", "short", shortSummary, shortDescription},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        form.reset();
        form.setSummary(c.summary);
        form.setDescription(c.description);
        form.submit();
        EXPECT_FALSE(form.busy()) << "nothing is sent";
        EXPECT_EQ(form.summaryError(), c.summaryError);
        EXPECT_EQ(form.descriptionError(), c.descriptionError);
    }
    // Editing a field clears its message; a fresh opening clears everything and picks "bug".
    form.setSummary(QStringLiteral("abcd"));
    // The last refused case left messages on both fields; editing the summary removes its own one.
    EXPECT_EQ(form.summaryError(), QString());
    form.setCategory(QStringLiteral("account"));
    // An unknown category id is ignored and the earlier choice stays, so the form cannot hold a
    // value outside the offered kinds.
    form.setCategory(QStringLiteral("nonsense"));
    EXPECT_EQ(form.category(), QStringLiteral("account"));
    form.reset();
    EXPECT_EQ(form.category(), QStringLiteral("bug"));
    EXPECT_EQ(form.summary(), QString());
    EXPECT_EQ(form.descriptionError(), QString());

    // The limits cut what is typed beyond them.
    form.setSummary(QString(100, u's'));
    // Of the 100 characters set, 80 are kept; the description below goes from 2500 to 2000. The
    // setter itself cuts, so the limit holds for code that sets the field as well as for typing.
    EXPECT_EQ(form.summary().size(), 80);
    form.setDescription(QString(2500, u'd'));
    EXPECT_EQ(form.description().size(), 2000);

    ASSERT_TRUE(sendReport(form, QStringLiteral("   Board froze   "), QStringLiteral("  I moved a knight and nothing happened.  ")));
    EXPECT_TRUE(toastTexts(*client.messages()).contains(QStringLiteral("Thanks! Your report has been sent.")));
    MyReportsController list;
    list.setDeps(client.deps());
    // The title is read back from the server, which proves the trimmed text was what was stored,
    // not merely what the form displayed.
    EXPECT_EQ(listedTitles(list), QStringList{QStringLiteral("Board froze")});
}

TEST_F(IssueReportsTest, TheBodyCarriesTheContextAndTheOpenRoomOnly)
{
    // An empty snapshot stands for no realtime channel, which the context reports as "offline"
    // with an empty state behind it.
    const ClientContext context = ClientContext::current(1280, 900, {});
    const QJsonObject json = context.toJson();
    QStringList keys = json.keys();
    keys.sort();
    // The exact key set is compared, so adding a field to the context fails here until this list
    // is changed on purpose.
    EXPECT_EQ(keys, (QStringList{"appVersion", "connectionState", "isOnline", "platform", "recentActions", "viewport"}));
    // The version is written out here and in the platform prefix below, so both expectations
    // change together with the program's version.
    EXPECT_EQ(json.value("appVersion").toString(), QStringLiteral("0.0.1"));
    EXPECT_EQ(json.value("viewport").toString(), QStringLiteral("1280x900"));
    EXPECT_TRUE(json.value("platform").toString().startsWith(QStringLiteral("Quorvy/0.0.1 (")));
    EXPECT_EQ(json.value("connectionState").toString(), QStringLiteral("offline"));
    EXPECT_EQ(json.value("recentActions").toArray(), QJsonArray());

    struct Case {
        const char* name;
        RealtimeSnapshot realtime;
        bool hasRoom;
    };
    const Case cases[] = {
        {"no channel", RealtimeSnapshot{}, false},
        {"a room's channel is live", RealtimeSnapshot{QStringLiteral("r_42"), QStringLiteral("live")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The room id and the snapshot are separate arguments: the first decides whether roomId is
        // in the body, the second supplies connectionState.
        const QJsonObject body = IssueReportService::reportBody(
            QStringLiteral("connection"), QStringLiteral("  Lag  spikes "), QStringLiteral("\nIt stutters every minute.\n"),
            c.realtime.roomId, ClientContext::current(360, 640, c.realtime));
        // Only the ends are trimmed: "  Lag  spikes " becomes "Lag  spikes", with its inner double
        // space kept.
        EXPECT_EQ(body.value("title").toString(), QStringLiteral("Lag  spikes"));
        EXPECT_EQ(body.value("description").toString(), QStringLiteral("It stutters every minute."));
        // With no room the key is left out altogether rather than sent as an empty string.
        EXPECT_EQ(body.contains("roomId"), c.hasRoom);
        if (c.hasRoom) {
            EXPECT_EQ(body.value("roomId").toString(), QStringLiteral("r_42"));
        }
        EXPECT_FALSE(body.contains("gameId"));
        EXPECT_FALSE(body.contains("sessionId"));
        EXPECT_EQ(body.value("clientContext").toObject().value("connectionState").toString(),
                  c.hasRoom ? QStringLiteral("live") : QStringLiteral("offline"));
    }

    // Pasted control characters would only get the report refused: they are cleaned before sending.
    const std::tuple<QString, QString, QString, QString> pasted[] = {
        {QStringLiteral("tab\there"), QStringLiteral("line one\r\nline two"), QStringLiteral("tab here"),
         QStringLiteral("line one\nline two")},
        {QStringLiteral("para\u2029graph"), QStringLiteral("a\u2028b and \u0007bell\tok"), QStringLiteral("para graph"),
         QStringLiteral("a\nb and bell\tok")},
    };
    // The title is a single line, so a tab or a paragraph separator in it becomes a space. The
    // description keeps its lines: CRLF and U+2028 both become "\n", the tab stays, and the bell
    // character is dropped, giving "a\nb and bell\tok" for the second row.
    for (const auto& [summary, description, sentSummary, sentDescription] : pasted) {
        const QJsonObject body = IssueReportService::reportBody(QStringLiteral("bug"), summary, description, {},
                                                                ClientContext::current(1, 1, {}));
        EXPECT_EQ(body.value("title").toString(), sentSummary);
        EXPECT_EQ(body.value("description").toString(), sentDescription);
    }

    // Through the form: the channel's room at the moment of sending goes along, and the server takes it.
    Client client(server->baseUrl());
    signUp(client, QStringLiteral("room@example.com"));
    // The probe is static and so reaches services made later; it is a function because the room is
    // asked for when the report is sent, not when the form is set up.
    IssueReportService::setRealtimeProbe([] { return RealtimeSnapshot{QStringLiteral("r_7"), QStringLiteral("live")}; });
    ReportIssueController form;
    form.setDeps(client.deps());
    EXPECT_TRUE(sendReport(form, QStringLiteral("Room froze"), QStringLiteral("Nobody could move in the room.")));
}

TEST_F(IssueReportsTest, EachAccountListsOnlyItsOwnReportsWithStatusLabels)
{
    // Three containers mean three separate sessions on one server, so what one list shows cannot
    // come from another's sign-in.
    Client sam(server->baseUrl());
    signUp(sam, QStringLiteral("sam.reports@example.com"));
    Client ada(server->baseUrl());
    signUp(ada, QStringLiteral("ada.reports@example.com"));
    Client guest(server->baseUrl());  // no account: the report carries no token

    ReportIssueController samForm, adaForm, guestForm;
    samForm.setDeps(sam.deps());
    adaForm.setDeps(ada.deps());
    guestForm.setDeps(guest.deps());
    MyReportsController samList, adaList, guestList;
    samList.setDeps(sam.deps());
    adaList.setDeps(ada.deps());
    guestList.setDeps(guest.deps());

    EXPECT_TRUE(listedTitles(adaList).isEmpty());
    // empty() is true after a load that succeeded with no rows; the guest's case further down
    // shows that it stays false after an error.
    EXPECT_TRUE(adaList.empty());
    ASSERT_TRUE(sendReport(samForm, QStringLiteral("Sam's first"), QStringLiteral("Something went wrong for Sam.")));
    // A few milliseconds apart, the two reports get different creation times, so the newest-first
    // order checked below does not hang on a tie.
    QTest::qWait(5);
    ASSERT_TRUE(sendReport(samForm, QStringLiteral("Sam's second"), QStringLiteral("Something else went wrong.")));
    ASSERT_TRUE(sendReport(adaForm, QStringLiteral("Ada's only"), QStringLiteral("Ada found a problem too.")));
    ASSERT_TRUE(sendReport(guestForm, QStringLiteral("Guest's note"), QStringLiteral("A guest can report as well.")));

    // Newest first, and neither Ada's nor the guest's report appears.
    EXPECT_EQ(listedTitles(samList), (QStringList{QStringLiteral("Sam's second"), QStringLiteral("Sam's first")}));
    EXPECT_EQ(listedTitles(adaList), QStringList{QStringLiteral("Ada's only")});
    EXPECT_FALSE(adaList.empty());
    const QVariantMap row = adaList.reports().first().toMap();
    EXPECT_EQ(row.value("statusLabel").toString(), QStringLiteral("New"));
    // The expected day uses local time, which the suite pinned to UTC, so it agrees with the date
    // the list formats.
    EXPECT_EQ(row.value("dateLine").toString(),
              QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("d MMM yyyy")));

    // Without an account there is nothing of one's own to list: the server's sentence is shown.
    EXPECT_TRUE(listedTitles(guestList).isEmpty());
    EXPECT_EQ(guestList.errorText(), QStringLiteral("Sign in to an account to see your reports."));
    // Having no rows because of an error must not look like having no reports, or the guest would
    // be told the wrong thing.
    EXPECT_FALSE(guestList.empty());
    EXPECT_FALSE(g_log.filter(QStringLiteral("Failed to load issues")).isEmpty());
}

TEST_F(IssueReportsTest, FailuresShowTheServersWordsAndNeverLogWhatWasTyped)
{
    // Nothing is expected to listen on port 1 of the loopback address, so the connection is
    // refused quickly instead of running into a timeout.
    Client offline(QStringLiteral("http://127.0.0.1:1"));
    ReportIssueController form;
    form.setDeps(offline.deps());
    const QString secretish = QStringLiteral("my password is hunter2hunter2");
    // Both texts pass the field rules, so the false here comes from the failed request, as the
    // offline text in formError confirms.
    EXPECT_FALSE(sendReport(form, QStringLiteral("Cannot sign in"), secretish));
    EXPECT_EQ(form.formError(), ApiError::offlineText());
    EXPECT_FALSE(form.busy());
    // Confirms that the failure was logged at all; without this the loop below could pass on an
    // empty log.
    EXPECT_FALSE(g_log.filter(QStringLiteral("Issue report failed")).isEmpty());
    for (const QString& line : g_log) {
        EXPECT_FALSE(line.contains(QStringLiteral("hunter2"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("Cannot sign in"))) << line.toStdString();
    }
    MyReportsController list;
    list.setDeps(offline.deps());
    // The returned titles are not needed; the call is made to run a load to its end before
    // errorText is read.
    listedTitles(list);
    EXPECT_EQ(list.errorText(), ApiError::offlineText());
}

TEST_F(IssueReportsTest, WithoutInjectedServicesTheProgramsOwnAreUsed)
{
    {
        AppConfig config;
        config.apiBaseUrl = server->baseUrl();
        config.onlineEnabled = true;
        QTemporaryDir dir;
        StartOptions options;
        options.dataDir = dir.path();
        // With no setDeps call, the controllers below fall back on the services of the running
        // AppContext. The block ends this context before the next one is built, so the two never
        // exist together. The folder is declared earlier and is therefore removed after the
        // context has gone.
        AppContext context(options, config);
        ReportIssueController form;
        ASSERT_TRUE(sendReport(form, QStringLiteral("From the program"), QStringLiteral("Sent through its own client.")));
        EXPECT_TRUE(toastTexts(*context.messages()).contains(QStringLiteral("Thanks! Your report has been sent.")));
        MyReportsController list;
        listedTitles(list);
        // Sending worked without an account, while listing does not, just as for the guest client.
        EXPECT_EQ(list.errorText(), QStringLiteral("Sign in to an account to see your reports."));
    }
    {
        QTemporaryDir dir;
        StartOptions options;
        options.dataDir = dir.path();
        // A default config leaves online features off. The texts set below are long enough to pass
        // the field rules, so the form's message can only be about the missing online services.
        AppContext context(options, AppConfig{});  // online features off
        ReportIssueController form;
        form.setSummary(QStringLiteral("Offline build"));
        form.setDescription(QStringLiteral("Nothing can be sent from here."));
        form.submit();
        EXPECT_FALSE(form.busy());
        EXPECT_EQ(form.formError(), QStringLiteral("Online features are not available in this version of Quorvy."));
    }
}

// Uses no fixture, since these are plain functions that need no server; it runs even where the
// server binary is absent.
TEST(IssueReportTexts, StatusLabelsAndDateLines)
{
    const std::pair<const char*, const char*> labels[] = {
        {"new", "New"}, {"triaged", "In review"}, {"resolved", "Resolved"}, {"wontFix", "Closed"},
    };
    for (const auto& [status, label] : labels)
        EXPECT_EQ(IssueReportService::statusLabel(QString::fromLatin1(status)), QString::fromLatin1(label));

    QStringList ids, names;
    for (const QVariant& c : IssueReportService::categories()) {
        ids << c.toMap().value("id").toString();
        names << c.toMap().value("label").toString();
    }
    // The order matters as well as the content: the form shows the kinds in this order, and the
    // keyboard steps in the screen test count on it.
    EXPECT_EQ(ids, (QStringList{"bug", "gameplay", "connection", "account", "other"}));
    EXPECT_EQ(names, (QStringList{"Something is broken", "Gameplay problem", "Connection trouble", "Account issue",
                                  "Something else"}));

    struct Case {
        const char* createdAt;
        const char* gameId;
        const char* line;
    };
    // The fixture's time zone set-up does not apply to this test, so it pins its own. In a zone
    // ahead of UTC, 23:59:59 on 30 November would show as 1 December.
    qputenv("TZ", "UTC");
    tzset();
    const Case dates[] = {
        {"2027-01-02T18:50:37.123Z", "", "2 Jan 2027"},
        {"2026-11-30T23:59:59.000Z", "chess", "30 Nov 2026 · chess"},
        {"not a date", "ludo", "ludo"},
    };
    // The separator appears only between two parts that exist: a date without a game is "2 Jan
    // 2027", and an unreadable date with a game leaves just "ludo".
    for (const Case& c : dates) {
        const IssueReport r = IssueReport::fromJson(QJsonObject{{"reportId", "is_1"}, {"title", "t"},
                                                                {"createdAt", c.createdAt}, {"gameId", c.gameId},
                                                                {"status", "new"}});
        // The expected text holds a middle dot outside ASCII, so it has to be read as UTF-8.
        EXPECT_EQ(r.dateLine(), QString::fromUtf8(c.line)) << c.createdAt;
    }
}

// The dialogs in the real window, by keyboard, at both sizes and in both themes.
class IssueDialogsScreenTest : public IssueReportsTest {};

TEST_F(IssueDialogsScreenTest, ReportByKeyboardThenSeeItListed)
{
    struct Look {
        const char* tag;
        const char* theme;
        QSize size;
    };
    const Look looks[] = {
        {"wide-light", "light", {1280, 900}},
        {"wide-dark", "dark", {1280, 900}},
        {"small-light", "light", {360, 640}},
        {"small-dark", "dark", {360, 640}},
    };
    int n = 0;
    for (const Look& look : looks) {
        SCOPED_TRACE(look.tag);
        Client client(server->baseUrl());
        // The number gives each look its own account on the shared server, so each one starts with
        // an empty list.
        signUp(client, QStringLiteral("screen%1@example.com").arg(++n));
        AppWindow w(QStringLiteral("Maya"), QString::fromLatin1(look.theme), look.size);
        ASSERT_TRUE(w.window);
        ASSERT_TRUE(w.settle());
        QObject* root = w.engine->rootObjects().first();
        // The controllers are created by the window's own QML, so they can be found only after it
        // has loaded.
        auto* form = root->findChild<ReportIssueController*>();
        auto* list = root->findChild<MyReportsController*>();
        ASSERT_TRUE(form && list);
        IssueReportDeps deps = client.deps();
        // Requests go through the signed-up test client, while messages go to the window's own
        // service so that its toasts appear on screen.
        deps.messages = w.context->services().get<MessageService>("MessageService");
        form->setDeps(deps);
        list->setDeps(deps);
        auto* dialogs = w.engine->singletonInstance<IssueDialogs*>(qmlTypeId("Quorvy", 1, 0, "IssueDialogs"));
        ASSERT_TRUE(dialogs);

        // An empty list first.
        dialogs->openMyReports();
        // Waiting for empty() rather than for the end of loading also rules out a failed load.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->empty(); }, 10000));
        screentest::shot(w, QStringLiteral("reports-empty-%1").arg(look.tag));
        screentest::key(w, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->myReportsOpen(); }, 2000));

        // The report form: the first kind has focus; arrows are not needed, Tab walks the kinds.
        dialogs->openReport();
        // Gives the dialog time to open and take focus; keys sent sooner could land elsewhere.
        QTest::qWait(400);
        ASSERT_TRUE(dialogs->reportOpen());
        screentest::key(w, Qt::Key_Right);    // arrows move the choice: "Gameplay problem"
        EXPECT_EQ(form->category(), QStringLiteral("gameplay"));
        screentest::key(w, Qt::Key_Left);
        // From "gameplay" the first Left reaches "bug", the first of five kinds, and the second
        // wraps to "other", the last.
        screentest::key(w, Qt::Key_Left);     // wraps round to "Something else"
        EXPECT_EQ(form->category(), QStringLiteral("other"));
        screentest::key(w, Qt::Key_Right);    // back to the first
        screentest::key(w, Qt::Key_Tab);      // Tab walks the kinds too: "Gameplay problem"
        // Tab moves only the focus; Space makes the focused kind the choice.
        screentest::key(w, Qt::Key_Space);
        EXPECT_EQ(form->category(), QStringLiteral("gameplay"));
        // Focus is on the second of five kinds, so three Tabs reach "connection", "account" and
        // "other", and the fourth reaches the summary.
        for (int i = 0; i < 4; ++i) screentest::key(w, Qt::Key_Tab);  // past the other kinds to the summary
        screentest::type(w, "abc");
        screentest::key(w, Qt::Key_Return);    // Enter sends: refused, the field says why
        EXPECT_EQ(form->summaryError(), QStringLiteral("Add a short summary (at least 4 characters)"));
        EXPECT_EQ(form->descriptionError(), QStringLiteral("Describe what happened (at least 10 characters)"));
        screentest::shot(w, QStringLiteral("report-errors-%1").arg(look.tag));
        // Focus stayed in the summary after the refusal, so this continues "abc" into "abcd
        // froze", which is long enough.
        screentest::type(w, "d froze");
        screentest::key(w, Qt::Key_Tab);
        screentest::type(w, "The pieces stopped moving.");
        screentest::shot(w, QStringLiteral("report-filled-%1").arg(look.tag));
        screentest::key(w, Qt::Key_Tab);       // Cancel
        screentest::key(w, Qt::Key_Tab);       // Send report
        screentest::key(w, Qt::Key_Return);
        // The dialog closes itself once the report is sent; if it stays open, the form's error is
        // printed with the failure.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->reportOpen(); }, 10000)) << form->formError().toStdString();
        // The window size has to reach the form, because the report's context carries it as the
        // viewport.
        EXPECT_EQ(form->property("viewportWidth").toInt(), look.size.width());
        EXPECT_EQ(form->property("viewportHeight").toInt(), look.size.height());
        // Closing leaves the texts in place; they are cleared by the next opening, as checked
        // below.
        EXPECT_EQ(form->summary(), QStringLiteral("abcd froze"));
        screentest::shot(w, QStringLiteral("report-sent-%1").arg(look.tag), 300);

        // Opening again starts afresh.
        dialogs->openReport();
        QTest::qWait(300);
        EXPECT_EQ(form->summary(), QString());
        EXPECT_EQ(form->category(), QStringLiteral("bug"));
        screentest::key(w, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->reportOpen(); }, 2000));

        dialogs->openMyReports();
        // Exactly one report shows that the refused attempt with "abc" was not sent.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->loading() && list->reports().size() == 1; }, 10000));
        EXPECT_EQ(list->reports().first().toMap().value("title").toString(), QStringLiteral("abcd froze"));
        screentest::shot(w, QStringLiteral("reports-list-%1").arg(look.tag));
        screentest::key(w, Qt::Key_Return);    // the focused Close button
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->myReportsOpen(); }, 2000));

        // A server that never answers: placeholders while loading, the spinner while sending.
        QTcpServer silent;
        // Port 0 lets the system choose a free port. Connections are accepted by the system but no
        // reply is written, so requests stay pending.
        ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
        Client stuck(QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
        IssueReportDeps stuckDeps = stuck.deps();
        stuckDeps.messages = deps.messages;
        // Only the list is moved to the silent server here; the form follows once the list's
        // dialog is closed.
        list->setDeps(stuckDeps);
        dialogs->openMyReports();
        QTest::qWait(300);
        // After 300 ms the load is still pending, so the picture below shows the placeholders and
        // not a result.
        EXPECT_TRUE(list->loading());
        screentest::shot(w, QStringLiteral("reports-loading-%1").arg(look.tag), 100);
        screentest::key(w, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->myReportsOpen(); }, 2000));
        form->setDeps(stuckDeps);
        dialogs->openReport();
        QTest::qWait(300);
        form->setSummary(QStringLiteral("Waiting forever"));
        form->setDescription(QStringLiteral("This server never answers."));
        form->submit();
        EXPECT_TRUE(form->busy());
        screentest::shot(w, QStringLiteral("report-sending-%1").arg(look.tag), 200);
        screentest::key(w, Qt::Key_Escape);
        EXPECT_TRUE(dialogs->reportOpen()) << "a report being sent is not dropped by Escape";
        // Clears busy, which is what held the dialog open, so the next Escape can close it.
        form->reset();  // what a new opening does; the late answer is then ignored
        QTest::qWait(50);
        screentest::key(w, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->reportOpen(); }, 2000));

        // Every status with its label (the makers set them; this server answers as the real one would).
        FakeHttpServer statuses([](const FakeRequest&) {
            return FakeResponse{200, R"([
                {"reportId":"is_4","title":"Dice roll looked unfair in a long Ludo match with four players","createdAt":"2027-01-02T10:00:00.000Z","gameId":"ludo","status":"wontFix"},
                {"reportId":"is_3","title":"Clock kept running","createdAt":"2026-12-24T10:00:00.000Z","gameId":"chess","status":"resolved"},
                {"reportId":"is_2","title":"Room invite failed","createdAt":"2026-12-01T10:00:00.000Z","gameId":null,"status":"triaged"},
                {"reportId":"is_1","title":"Sound too loud","createdAt":"2026-11-05T10:00:00.000Z","gameId":null,"status":"new"}])"};
        });
        Client faked(statuses.baseUrl());
        list->setDeps(faked.deps());
        dialogs->openMyReports();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->loading() && list->reports().size() == 4; }, 10000));
        QStringList labels, lines;
        for (const QVariant& row : list->reports()) {
            labels << row.toMap().value("statusLabel").toString();
            lines << row.toMap().value("dateLine").toString();
        }
        EXPECT_EQ(labels, (QStringList{"Closed", "Resolved", "In review", "New"}));
        // A null gameId is treated like a missing one: the last two lines are the date alone, with
        // no separator.
        EXPECT_EQ(lines, (QStringList{"2 Jan 2027 · ludo", "24 Dec 2026 · chess", "1 Dec 2026", "5 Nov 2026"}));
        screentest::shot(w, QStringLiteral("reports-statuses-%1").arg(look.tag));
        screentest::key(w, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->myReportsOpen(); }, 2000));

        // A server that cannot be reached: the error box.
        Client offline(QStringLiteral("http://127.0.0.1:1"));
        list->setDeps(offline.deps());
        dialogs->openMyReports();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->loading(); }, 10000));
        // The list held four rows from the fake server just before, so this also covers a failure
        // after a successful load.
        EXPECT_EQ(list->errorText(), ApiError::offlineText());
        screentest::shot(w, QStringLiteral("reports-error-%1").arg(look.tag));
        screentest::key(w, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->myReportsOpen(); }, 2000));
        // Checked at the end of each look, so a warning is reported under the tag of the size and
        // theme where it was found.
        EXPECT_EQ(screentest::warnings(), "");
    }
}

}  // namespace
}  // namespace quorvy::testing
