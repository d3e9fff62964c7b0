// The sign-in screens and account dialogs in the real window, by keyboard, against a
// scripted server: focus on entry, Tab order, Enter submits, the code cells, Escape
// closes the dialogs, the header's online parts, and no QML warning anywhere.

#include "app/core/AppContext.h"
#include "app/core/Fonts.h"
#include "app/icons/SvgImageProvider.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "app/store/ProfileActions.h"
#include "host/QmlWarningMonitor.h"
#include "online/GoogleSignIn.h"
#include "online/tests/fake_http_server.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QtQml/qqml.h>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

namespace quorvy::testing {
namespace {

// Each test starts a scripted server that answers by path, builds a window pointed at its address,
// and drives that window with key events. Results are read from visible items found by object
// name, from the router path and the store, and from the requests the server recorded. The server
// is declared before the window, so it is still there while the window shuts down. QML warnings
// gather in a shared monitor that is cleared when a window is built, so they are checked at the
// end of that window's life.
const QByteArray kSession =
    R"({"accessToken":"qa_1","refreshToken":"qr_1","account":{"id":"u_1","email":"sam@example.com","displayName":"Sam","avatarKey":"fox","authProviders":["password"]}})";

/// The program's window with online features on, talking to `baseUrl`.
struct OnlineWindow {
    // Declared first and so destroyed last: the folder is deleted only after the program that
    // keeps its data there is gone.
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Borrowed from the engine, which owns the root object. It is null when Main.qml fails to
    // load, so tests assert it before calling find() or key(), which use it unchecked.
    QQuickWindow* window = nullptr;

    OnlineWindow(const QString& baseUrl, QSize size, const QString& theme) {
        // The monitor is installed before anything can warn, then cleared once the fonts are
        // loaded, so what it holds later comes from this window and not from an earlier test.
        QmlWarningMonitor::install();
        loadFonts();
        QmlWarningMonitor::clear();
        StartOptions options;
        options.dataDir = dir.path();
        options.profileName = QStringLiteral("Sam");
        options.theme = theme;
        AppConfig config;
        config.apiBaseUrl = baseUrl;
        config.onlineEnabled = true;
        context = std::make_unique<AppContext>(options, config);
        engine = std::make_unique<QQmlApplicationEngine>();
        // The engine takes ownership of the provider. It has to be registered before the load,
        // because the QML may ask for "svg" images while it is being created.
        engine->addImageProvider("svg", new SvgImageProvider);
        engine->load(QUrl("qrc:/Quorvy/Main.qml"));
        window = engine->rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        if (window) {
            window->resize(size);
            window->show();
        }
        context->initApp();
        // Start-up settles the sign-in state while events run. Going on while it is still
        // "unknown" would let a test navigate before the program knows whether anyone is signed
        // in.
        QTest::qWaitFor([&] { return context->appStore()->authStatus() != QLatin1String("unknown"); }, 5000);
    }
    // The scene goes before the context, so no QML object is left alive to reach a store or router
    // that has already been destroyed.
    ~OnlineWindow() {
        engine.reset();
        context.reset();
    }
    QQuickItem* find(const char* name) const { return findIn(window->contentItem(), name); }
    // Searches depth first and returns the first visible match. isVisible() also takes the parents
    // into account, so an item inside a hidden one is not found. A null result therefore means
    // absent or hidden, which is what the EXPECT_FALSE checks on find() rely on.
    static QQuickItem* findIn(QQuickItem* item, const char* name) {
        if (item->objectName() == QLatin1String(name) && item->isVisible()) return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* hit = findIn(child, name)) return hit;
        return nullptr;
    }
    // The wait runs the event loop, so the new screen can be built and take the focus before the
    // test types into it.
    void go(const QString& path) {
        context->router()->navigate(path);
        QTest::qWait(150);
    }
    QQuickItem* focused() const { return window->activeFocusItem(); }
    /// True when the item with the keyboard focus lies inside the item called `name`.
    bool focusIn(const char* name) const {
        // Walking up from the focused item lets a test name the whole field even when an inner
        // text item holds the focus. If the named item is missing or nothing has focus, the loop
        // does not run and the answer is false.
        QQuickItem* target = find(name);
        for (QQuickItem* p = focused(); p && target; p = p->parentItem())
            if (p == target) return true;
        return false;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(window, k, m); }
    // Sends one key click per character to whatever has the focus. A character outside Latin-1
    // would turn into zero, so this suits plain text such as the addresses and codes used here.
    void type(const QString& text) {
        for (QChar c : text) QTest::keyClick(window, c.toLatin1());
    }
    // Does nothing unless the variable is set; its value is the folder for the pictures. The wait
    // lets animations finish, so a run with pictures is slower and has different timing between
    // steps.
    void shot(const QString& name) {
        if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) return;
        QTest::qWait(400);
        window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/" + name + ".png");
    }
};

// A missing item reads as empty text, so comparing it with an expected label fails instead of
// crashing. A check for empty text needs the item asserted first, or a missing item would pass.
QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

std::string warnings() { return QmlWarningMonitor::warnings().join("\n").toStdString(); }

struct Look { QSize size; const char* theme; const char* tag; };
// The order matters: some tests pick the first two entries by index, for one wide light and one
// small dark window. The tag ends up in picture names and failure traces.
const Look kLooks[] = {{{1280, 900}, "light", "wide-light"}, {{360, 640}, "dark", "small-dark"},
                       {{1280, 900}, "dark", "wide-dark"}, {{360, 640}, "light", "small-light"}};

TEST(AccountScreensUi, SignInByKeyboardTabsThroughTheFormAndEnterSubmits) {
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path == "/auth/login") return FakeResponse{200, kSession};
        // Other paths get an empty success, so calls the program makes on its own do not show up
        // as errors.
        return FakeResponse{204, {}};
    });
    OnlineWindow w(server.baseUrl(), {1280, 900}, "light");
    ASSERT_TRUE(w.window);
    w.go("/signin");
    ASSERT_TRUE(w.find("signInScreen"));
    EXPECT_EQ(textOf(w.find("authTitle")), QStringLiteral("Welcome back"));
    EXPECT_TRUE(w.focusIn("emailField"));  // focused on entry

    // An empty form: Enter checks the fields and sends nothing.
    w.key(Qt::Key_Return);
    // Gives a request that was wrongly sent time to reach the server; without the wait the zero
    // below would prove little.
    QTest::qWait(50);
    EXPECT_EQ(server.requests().size(), 0);
    EXPECT_TRUE(w.find("fieldError"));

    // Typed with spaces around it, while the body checked below must hold the bare address.
    // Nothing sets the focus again first, so the refused submit must leave it in the email field.
    w.type(QStringLiteral(" sam@example.com "));
    w.key(Qt::Key_Tab);
    EXPECT_TRUE(w.focusIn("passwordField"));
    w.type(QStringLiteral("password1"));
    w.key(Qt::Key_Tab);
    EXPECT_TRUE(w.focusIn("forgotLink"));
    w.key(Qt::Key_Tab);
    EXPECT_TRUE(w.focusIn("submitButton"));
    w.shot("signin-filled");
    w.key(Qt::Key_Return);  // Enter presses the focused button
    // Returning to "/" is the sign that sign-in has finished. It is asserted, because the checks
    // below read a request and a state that exist only after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.context->router()->path() == QLatin1String("/"); }, 5000));
    ASSERT_EQ(server.count("/auth/login"), 1);
    // The login is the first request, since none had been made before the form was filled. Later
    // entries may be calls that follow the sign-in.
    const QJsonObject sent = QJsonDocument::fromJson(server.requests().front().body).object();
    EXPECT_EQ(sent.value("email").toString(), QStringLiteral("sam@example.com"));
    EXPECT_EQ(sent.value("password").toString(), QStringLiteral("password1"));
    EXPECT_EQ(w.context->appStore()->authStatus(), QStringLiteral("authenticated"));
    QTest::qWait(100);
    EXPECT_TRUE(w.find("signedInBadge"));
    EXPECT_EQ(warnings(), "");
}

TEST(AccountScreensUi, GoogleButtonsShowOnlyWithAClientIdAndTheirTokenSignsIn) {
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path == "/auth/google") return FakeResponse{200, kSession};
        return FakeResponse{204, {}};
    });
    OnlineWindow w(server.baseUrl(), {1280, 900}, "dark");
    ASSERT_TRUE(w.window);
    struct Case { const char* route; const char* label; };
    // Sign-in comes last because its pass really signs in and leaves the screen.
    const Case cases[] = {{"/signup", "Sign up with Google"}, {"/signin", "Sign in with Google"}};
    for (const Case& c : cases) {
        w.go(c.route);
        // Wrapped in QByteArray so that the text is compared and not the pointers.
        QQuickItem* screen = w.find(QByteArray(c.route) == "/signin" ? "signInScreen" : "signUpScreen");
        ASSERT_TRUE(screen);
        // Found by its C++ type among the screen's child objects, since find() only sees visual
        // items.
        auto* google = screen->findChild<GoogleSignIn*>();
        ASSERT_TRUE(google);
        // This must hold on the second route too, so settings given to the first screen's object
        // may not carry over to the next one.
        EXPECT_FALSE(w.find("googleButton"));  // this build has no desktop client id
        GoogleDesktopSettings settings;
        settings.clientId = QStringLiteral("1234-test.apps.googleusercontent.com");
        google->setSettings(settings);
        QTest::qWait(50);
        QQuickItem* button = w.find("googleButton");
        ASSERT_TRUE(button) << c.route;
        EXPECT_EQ(textOf(button), QString::fromUtf8(c.label));
        // mid(1) drops the leading slash, so "/signup" is saved as "google-signup".
        w.shot(QStringLiteral("google-%1").arg(QString::fromLatin1(c.route).mid(1)));
        if (QByteArray(c.route) == "/signin") {
            // The bridge's answer signs in like the form does.
            emit google->finished(QStringLiteral("id-token-1"), QStringLiteral("0123456789abcdef0123456789abcdef"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.context->router()->path() == QLatin1String("/"); }, 5000));
            const QJsonObject sent = QJsonDocument::fromJson(server.requests().back().body).object();
            EXPECT_EQ(sent.value("idToken").toString(), QStringLiteral("id-token-1"));
            EXPECT_EQ(sent.value("nonce").toString(), QStringLiteral("0123456789abcdef0123456789abcdef"));
            EXPECT_EQ(w.context->appStore()->authStatus(), QStringLiteral("authenticated"));
        }
    }
    EXPECT_EQ(warnings(), "");
}

TEST(AccountScreensUi, ALongMenuScrollsInsideTheWindowAndItsLastEntryIsReachable) {
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path == "/auth/login") return FakeResponse{200, kSession};
        return FakeResponse{204, {}};
    });
    for (const Look& look : {kLooks[1], kLooks[0]}) {
        SCOPED_TRACE(look.tag);
        // The height is 640 at both widths, because the wide look's own 900 could leave room for
        // the whole menu.
        OnlineWindow w(server.baseUrl(), {look.size.width(), 640}, look.theme);
        ASSERT_TRUE(w.window);
        // Six more profiles next to the starting one make the menu long.
        for (const char* name : {"Ann", "Ben", "Cleo", "Dev", "Eli", "Fay"})
            w.context->profiles()->createAndActivate(QString::fromLatin1(name), QStringLiteral("owl"), QStringLiteral("kid"));
        w.go("/signin");
        w.type(QStringLiteral("sam@example.com"));
        w.key(Qt::Key_Tab);
        w.type(QStringLiteral("password1"));
        w.key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.context->router()->path() == QLatin1String("/"); }, 5000));
        QTest::qWait(150);
        QQuickItem* chip = w.find("identityChip");
        ASSERT_TRUE(chip);
        // Focus is set directly rather than by counting Tab presses, so a new control in the
        // header does not break the test. The reason given is Tab, so the item is focused as if
        // from the keyboard.
        chip->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Return);
        QTest::qWait(300);
        QQuickItem* last = w.find("menuDeleteAccount");
        ASSERT_TRUE(last);
        // Taking the focus is what must bring the entry into view; the test does no scrolling
        // itself.
        last->forceActiveFocus(Qt::TabFocusReason);
        QTest::qWait(100);
        // Scene coordinates include the menu's scroll offset, so they can be compared with the
        // window's height. An entry 40 high, for example, must start no lower than 600 in this 640
        // window.
        const QPointF top = last->mapToScene(QPointF(0, 0));
        EXPECT_GE(top.y(), 0);
        EXPECT_LE(top.y() + last->height(), w.window->height()) << "the last entry is scrolled into the window";
        w.shot(QStringLiteral("menu-long-%1").arg(QString::fromLatin1(look.tag)));
        w.key(Qt::Key_Return);  // opens the deletion dialog
        QTest::qWait(300);
        EXPECT_TRUE(w.find("deleteAccountDialogBody"));
        w.key(Qt::Key_Escape);
        QTest::qWait(300);
        EXPECT_EQ(warnings(), "");
    }
}

TEST(AccountScreensUi, TheCodeCellsTakeDigitsOnlyAndAPastedCodeFillsThemAll) {
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path == "/auth/verify-email") {
            // One code is refused and any other is accepted, so a single server covers both the
            // failure and the success.
            if (QJsonDocument::fromJson(r.body).object().value("code").toString() == QLatin1String("111111"))
                return FakeResponse{400, R"({"status":"INVALID_CODE","message":"That code is not right. Check your email and try again."})"};
            return FakeResponse{200, kSession};
        }
        return FakeResponse{204, {}};
    });
    OnlineWindow w(server.baseUrl(), {360, 640}, "dark");
    ASSERT_TRUE(w.window);
    w.go("/verify-email?email=sam%2Bkid%40example.com");
    ASSERT_TRUE(w.find("verifyEmailScreen"));
    QQuickItem* email = w.find("emailField");
    ASSERT_TRUE(email);
    QQuickItem* code = w.find("codeInput");
    ASSERT_TRUE(code);
    ASSERT_TRUE(code->parentItem());
    // The accessible name sits on the item around the input, not on the input itself.
    EXPECT_EQ(code->parentItem()->property("accessibleName").toString(), QStringLiteral("Email verification code"));
    EXPECT_TRUE(w.focusIn("codeInput"));  // focused on entry

    // A refused code: the server's words in the error box; a resend: the note stays.
    w.type(QStringLiteral("111111"));
    w.key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.find("formError") != nullptr; }, 5000));
    EXPECT_EQ(w.find("formError")->property("message").toString(), QStringLiteral("That code is not right. Check your email and try again."));
    QQuickItem* resend = w.find("resendButton");
    ASSERT_TRUE(resend);
    resend->forceActiveFocus(Qt::TabFocusReason);
    w.key(Qt::Key_Return);
    // The note must appear while the dialogue with the server goes on from the same screen; the
    // newest request then has to be the resend, carrying the address from the route.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.find("resendNote") != nullptr; }, 5000));
    EXPECT_EQ(QJsonDocument::fromJson(server.requests().back().body).object().value("email").toString(), QStringLiteral("sam+kid@example.com"));
    w.shot("verify-refused-resent-small-dark");
    code->forceActiveFocus(Qt::TabFocusReason);
    // The refused code is still in the cells, so six presses empty them.
    for (int i = 0; i < 6; ++i) w.key(Qt::Key_Backspace);
    EXPECT_EQ(textOf(code), QString());

    w.type(QStringLiteral("12a-3"));
    EXPECT_EQ(textOf(code), QStringLiteral("123"));
    // The space is dropped, and the paste replaces what was there: with "123" already typed, the
    // result is 987654 and not 123987.
    QGuiApplication::clipboard()->setText(QStringLiteral("987 654"));
    w.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(textOf(code), QStringLiteral("987654"));
    w.type(QStringLiteral("1"));
    EXPECT_EQ(textOf(code), QStringLiteral("987654"));  // full: a seventh digit is ignored
    w.shot("verify-small-dark");
    w.key(Qt::Key_Return);
    // Two, because the refused code was the first call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.count("/auth/verify-email") == 2; }, 5000));
    const QJsonObject sent = QJsonDocument::fromJson(server.requests().back().body).object();
    EXPECT_EQ(sent.value("email").toString(), QStringLiteral("sam+kid@example.com"));
    EXPECT_EQ(sent.value("code").toString(), QStringLiteral("987654"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.context->router()->path() == QLatin1String("/"); }, 5000));
    EXPECT_EQ(warnings(), "");
}

TEST(AccountScreensUi, TheAccountDialogsOpenFromTheMenuAndEscapeClosesThemInEveryLook) {
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path == "/auth/login") return FakeResponse{200, kSession};
        if (r.path == "/profile/deletion-preview")
            return FakeResponse{200, R"({"ownedRoomCount":1,"joinedRoomCount":2,"ownedRoomNames":["Family night"],"reauthMethod":"password"})"};
        return FakeResponse{204, {}};
    });
    // A new window is built for each look, but the server and its counts are shared. The zero
    // checks below therefore cover the earlier looks as well.
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.tag);
        OnlineWindow w(server.baseUrl(), look.size, look.theme);
        ASSERT_TRUE(w.window);
        const QString tag = QString::fromLatin1(look.tag);
        // Visiting the routes matters even without pictures, since a QML warning from any of them
        // fails the check at the end of this look.
        for (const char* route : {"/signin", "/signup", "/forgot-password", "/reset-password?email=sam%40example.com", "/verify-email?email=sam%40example.com"}) {
            w.go(route);
            // The query is cut off and slashes become dashes, so "/reset-password?email=..." in
            // the first look gives "route-reset-password-wide-light".
            w.shot(QStringLiteral("route%1-%2").arg(QString::fromLatin1(route).section('?', 0, 0).replace('/', '-'), tag));
        }
        // A guest who joined a room by invitation: the tag, and the guest's own section.
        w.context->appStore()->merge({{"authStatus", "guest"},
                                      {"guestIdentity", QVariantMap{{"guestId", "g_1"}, {"displayName", "Kit"}, {"avatarKey", "panda"}}}});
        // The guest state was merged straight into the store, so no invitation has to be played
        // through the server.
        w.go("/");
        QTest::qWait(100);
        // At 360 wide this passes with or without the tag; only the wide looks really test it.
        EXPECT_TRUE(w.find("guestTag") || look.size.width() <= 360);  // the tag follows the name where the name shows
        QQuickItem* guestChip = w.find("identityChip");
        ASSERT_TRUE(guestChip);
        guestChip->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Return);
        QTest::qWait(200);
        EXPECT_EQ(textOf(w.find("identityDetail")), QStringLiteral("Guest — not saved across devices"));
        EXPECT_TRUE(w.find("menuSignUp"));
        EXPECT_TRUE(w.find("menuRooms"));
        EXPECT_TRUE(w.find("menuReport"));
        // A guest has no account, so the entries that act on one must be missing, not merely
        // disabled.
        EXPECT_FALSE(w.find("menuPassword"));
        EXPECT_FALSE(w.find("menuSignOut"));
        EXPECT_FALSE(w.find("menuDeleteAccount"));
        EXPECT_FALSE(w.find("signedInBadge"));
        w.shot("menu-guest-" + tag);
        w.key(Qt::Key_Escape);
        QTest::qWait(200);
        // Clears the identity along with the status, so the signed-out menu is not tested with a
        // guest record left behind.
        w.context->appStore()->merge({{"authStatus", "anonymous"}, {"guestIdentity", QVariant()}});

        // Signed out: the menu offers signing in and up.
        w.go("/");
        QQuickItem* chip = w.find("identityChip");
        ASSERT_TRUE(chip);
        chip->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Return);
        QTest::qWait(200);
        EXPECT_TRUE(w.find("menuSignIn"));
        EXPECT_TRUE(w.find("menuSignUp"));
        EXPECT_FALSE(w.find("menuSignOut"));
        w.shot("menu-signedout-" + tag);
        w.key(Qt::Key_Escape);
        QTest::qWait(200);

        w.go("/signin");
        w.type(QStringLiteral("sam@example.com"));
        w.key(Qt::Key_Tab);
        w.type(QStringLiteral("password1"));
        w.key(Qt::Key_Return);  // Enter in the field submits
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.context->router()->path() == QLatin1String("/"); }, 5000));
        QTest::qWait(150);

        // Looked up again because the program has moved to the sign-in screen and back since the
        // last use.
        chip = w.find("identityChip");
        ASSERT_TRUE(chip);
        chip->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Return);
        QTest::qWait(200);
        QQuickItem* passwordEntry = w.find("menuPassword");
        ASSERT_TRUE(passwordEntry);
        EXPECT_EQ(textOf(passwordEntry), QStringLiteral("Change password"));
        EXPECT_TRUE(w.find("menuSignOut"));
        EXPECT_TRUE(w.find("menuDeleteAccount"));
        EXPECT_FALSE(w.find("menuSignIn"));
        EXPECT_EQ(textOf(w.find("identityDetail")), QStringLiteral("sam@example.com"));
        w.shot("menu-account-" + tag);

        // "Report an issue" opens the report dialog of the main window.
        QQuickItem* reportEntry = w.find("menuReport");
        ASSERT_TRUE(reportEntry);
        ASSERT_TRUE(w.find("menuReports"));
        reportEntry->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Return);
        QTest::qWait(300);
        // Asks the engine for the singleton that the QML itself uses, so the property shows
        // whether the real dialog is open. The lookup needs the module name and version under
        // which the type is registered.
        QObject* issueDialogs = w.engine->singletonInstance<QObject*>(qmlTypeId("Quorvy", 1, 0, "IssueDialogs"));
        ASSERT_TRUE(issueDialogs);
        EXPECT_TRUE(issueDialogs->property("reportOpen").toBool());
        w.key(Qt::Key_Escape);
        QTest::qWait(300);
        EXPECT_FALSE(issueDialogs->property("reportOpen").toBool());

        chip->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Return);
        QTest::qWait(200);
        // The menu has been closed and opened since, so its entry is fetched anew and the earlier
        // pointer is not reused.
        passwordEntry = w.find("menuPassword");
        ASSERT_TRUE(passwordEntry);

        passwordEntry->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Return);
        QTest::qWait(300);
        ASSERT_TRUE(w.find("passwordDialogBody"));
        EXPECT_TRUE(w.focusIn("currentPasswordField"));
        w.type(QStringLiteral("typed pass"));
        w.key(Qt::Key_Tab);
        // The new password is too short, so the answer comes from the form's own rules. The count
        // of zero after closing confirms that no change was sent.
        w.type(QStringLiteral("short"));
        w.key(Qt::Key_Return);  // Enter submits: the rules answer under the field
        QTest::qWait(100);
        EXPECT_TRUE(w.find("fieldError"));
        w.shot("password-dialog-" + tag);
        w.key(Qt::Key_Escape);
        QTest::qWait(300);
        EXPECT_FALSE(w.find("passwordDialogBody"));
        EXPECT_EQ(server.count("/auth/password/change"), 0);

        chip->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Return);
        QTest::qWait(200);
        QQuickItem* deleteEntry = w.find("menuDeleteAccount");
        ASSERT_TRUE(deleteEntry);
        deleteEntry->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Return);
        QTest::qWait(300);
        ASSERT_TRUE(w.find("deleteAccountDialogBody"));
        // The sentence depends on the server's preview, so it can appear later than the dialog.
        // Its counts of 1 and 2 come from the scripted answer.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.find("impactSentence") != nullptr; }, 5000));
        EXPECT_EQ(textOf(w.find("impactSentence")),
                  QStringLiteral("1 room you created will be deleted, and you will leave 2 rooms you joined."));
        QQuickItem* deleteButton = w.find("deleteButton");
        ASSERT_TRUE(deleteButton);
        // The button is disabled until the word and the password are filled in. The word is typed
        // with spaces and in small letters to show that the dialog uses the same lenient match as
        // the rule.
        EXPECT_FALSE(deleteButton->isEnabled());
        EXPECT_TRUE(w.focusIn("confirmField"));
        w.type(QStringLiteral(" delete "));
        w.key(Qt::Key_Tab);
        w.type(QStringLiteral("password1"));
        QTest::qWait(50);
        EXPECT_TRUE(deleteButton->isEnabled());
        w.shot("delete-dialog-" + tag);
        w.key(Qt::Key_Escape);
        QTest::qWait(300);
        EXPECT_FALSE(w.find("deleteAccountDialogBody"));
        // The preview was requested under a longer path that begins the same way, so this count
        // has to match whole paths to stay at zero.
        EXPECT_EQ(server.count("/profile"), 0);  // closing deletes nothing
        EXPECT_EQ(w.context->appStore()->authStatus(), QStringLiteral("authenticated"));
        EXPECT_EQ(warnings(), "");
    }
}

TEST(AccountScreensUi, AGoogleOnlyAccountSetsAPasswordInTwoStepsAndConfirmsDeletionWithGoogle) {
    // Differs from the shared session only in its provider list, which is what changes the menu
    // entry to "Set a password".
    const QByteArray googleSession =
        R"({"accessToken":"qa_1","refreshToken":"qr_1","account":{"id":"u_1","email":"sam@example.com","displayName":"Sam","avatarKey":"fox","authProviders":["google"]}})";
    // The lambda refers to the session by reference, so the session must be declared before the
    // server and outlive it.
    FakeHttpServer server([&](const FakeRequest& r) {
        if (r.path == "/auth/login") return FakeResponse{200, googleSession};
        if (r.path == "/profile/deletion-preview")
            return FakeResponse{200, R"({"ownedRoomCount":0,"joinedRoomCount":3,"ownedRoomNames":[],"reauthMethod":"google"})"};
        return FakeResponse{204, {}};
    });
    for (const Look& look : {kLooks[0], kLooks[1]}) {
        SCOPED_TRACE(look.tag);
        const QString tag = QString::fromLatin1(look.tag);
        OnlineWindow w(server.baseUrl(), look.size, look.theme);
        ASSERT_TRUE(w.window);
        w.go("/signin");
        // The password form is only a quick way in: the scripted server accepts the login and
        // answers with the Google account.
        w.type(QStringLiteral("sam@example.com"));
        w.key(Qt::Key_Tab);
        w.type(QStringLiteral("password1"));
        w.key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.context->router()->path() == QLatin1String("/"); }, 5000));
        QTest::qWait(150);

        QQuickItem* chip = w.find("identityChip");
        ASSERT_TRUE(chip);
        chip->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Return);
        QTest::qWait(200);
        QQuickItem* passwordEntry = w.find("menuPassword");
        ASSERT_TRUE(passwordEntry);
        EXPECT_EQ(textOf(passwordEntry), QStringLiteral("Set a password"));
        passwordEntry->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Return);
        QTest::qWait(300);
        ASSERT_TRUE(w.find("passwordDialogBody"));
        // This account has no current password to ask for, so the first step holds only the button
        // that requests a code, and the focus starts there.
        EXPECT_FALSE(w.find("currentPasswordField"));
        EXPECT_TRUE(w.focusIn("actionButton"));
        EXPECT_EQ(textOf(w.find("actionButton")), QStringLiteral("Email me a code"));
        w.shot("set-password-1-" + tag);
        w.key(Qt::Key_Return);  // "Email me a code"
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.count("/auth/password/forgot") == 1; }, 5000));
        QTest::qWait(200);
        // The second step reuses the same button name with a new label, so the text tells the
        // steps apart.
        EXPECT_EQ(textOf(w.find("actionButton")), QStringLiteral("Set password"));
        EXPECT_TRUE(w.focusIn("codeInput"));
        // One digit short of the six-digit code, so the form must stop it before the server is
        // asked.
        w.type(QStringLiteral("12345"));
        w.key(Qt::Key_Return);  // five digits: the rule answers, nothing is sent
        QTest::qWait(50);
        EXPECT_EQ(server.count("/auth/password/reset"), 0);
        w.shot("set-password-2-" + tag);
        w.key(Qt::Key_Escape);
        QTest::qWait(300);
        EXPECT_FALSE(w.find("passwordDialogBody"));

        chip->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Return);
        QTest::qWait(200);
        QQuickItem* deleteEntry = w.find("menuDeleteAccount");
        ASSERT_TRUE(deleteEntry);
        deleteEntry->forceActiveFocus(Qt::TabFocusReason);
        w.key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.find("impactSentence") != nullptr; }, 5000));
        EXPECT_EQ(textOf(w.find("impactSentence")), QStringLiteral("you will leave 3 rooms you joined."));
        EXPECT_FALSE(w.find("deleteButton"));         // no danger button: Google confirms
        EXPECT_FALSE(w.find("deletePasswordField"));
        EXPECT_FALSE(w.find("googleConfirm"));        // not before the word is typed
        // Typed without moving the focus first, so the dialog must have put it in the confirmation
        // field when it opened.
        w.type(QStringLiteral("delete"));
        QTest::qWait(50);
        EXPECT_TRUE(w.find("googleConfirm"));
        w.shot("delete-google-" + tag);
        w.key(Qt::Key_Escape);
        QTest::qWait(300);
        EXPECT_FALSE(w.find("deleteAccountDialogBody"));
        EXPECT_EQ(warnings(), "");
    }
}

}  // namespace
}  // namespace quorvy::testing
