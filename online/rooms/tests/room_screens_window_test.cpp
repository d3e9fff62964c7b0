// The room screens through the real window, offscreen, against a scripted server: each
// route opens, is used by keyboard, and raises no QML warning.

#include "app/core/Fonts.h"
#include "app/routing/DeepLinks.h"
#include "host/NativeBridge.h"
#include "app/icons/SvgImageProvider.h"
#include "host/QmlWarningMonitor.h"
#include "online/rooms/RoomController.h"
#include "online/rooms/tests/room_test_support.h"

#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvy::testing {
namespace {

/// The main window with online features on, talking to `server`.
struct OnlineWindow {
    // Members are destroyed in reverse order, so the directory is removed last, after the context
    // that was given its path.
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Belongs to the engine as its root object and dangles once the engine is reset. Null when
    // Main.qml gave no root or a root that is not a window. The helpers below use it unchecked, so
    // a test asserts it first.
    QQuickWindow* window = nullptr;

    OnlineWindow(const FakeHttpServer& server, const QString& theme, QSize size) {
        // The monitor is in place before the engine exists, so warnings raised while Main.qml
        // loads are caught too.
        QmlWarningMonitor::install();
        loadFonts();
        // Drops what earlier windows and the font loading left behind, including warnings raised
        // while the previous look was torn down. What warnings() returns later therefore belongs
        // to this window.
        QmlWarningMonitor::clear();
        StartOptions options;
        options.dataDir = dir.path();
        options.profileName = "Sam";
        options.theme = theme;
        AppConfig config;
        config.apiBaseUrl = server.baseUrl();
        config.onlineEnabled = true;
        config.shareBaseUrl = "https://play.example";
        context = std::make_unique<AppContext>(options, config);
        engine = std::make_unique<QQmlApplicationEngine>();
        // The engine takes ownership of the provider. It has to be registered before load(), as
        // the first screen may already ask for its images.
        engine->addImageProvider("svg", new SvgImageProvider);
        // A qrc address loads synchronously, so the root objects can be read on the next line.
        // After a failed load the list is empty and window stays null.
        engine->load(QUrl("qrc:/Quorvy/Main.qml"));
        window = engine->rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        if (window) {
            window->resize(size);
            window->show();
        }
        // The sign-in state starts as "unknown" and settles through the event loop. A timeout is
        // ignored here and shows up as a failed check in the test.
        context->initApp();
        (void)QTest::qWaitFor([&] { return context->appStore()->authStatus() != QLatin1String("unknown"); }, 5000);
    }
    ~OnlineWindow() {
        // The QML objects go while the context they were working with still exists; the other
        // order would leave them pointing at destroyed objects for a moment.
        engine.reset();
        context.reset();
    }
    QQuickItem* find(const char* name) const { return findIn(window->contentItem(), name); }
    // Depth first along the visual tree, so with duplicate names the first one met wins, even if
    // it is hidden and a later one is not. The item must not be null.
    static QQuickItem* findIn(QQuickItem* item, const char* name) {
        if (item->objectName() == QLatin1String(name)) return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* hit = findIn(child, name)) return hit;
        return nullptr;
    }
    /// Shown somewhere in the window; a popup (dialog) counts while it is open.
    bool shows(const char* name) const {
        // isVisible() also takes the ancestors into account, so an item inside a hidden panel does
        // not count. A popup is no QQuickItem and is missed by find(), so it is looked up among
        // the QObject children below. Its "opened" is true only once the opening transition has
        // ended, and an unknown name gives false, which is why callers poll with qWaitFor.
        if (QQuickItem* item = find(name)) return item->isVisible();
        for (QObject* root : engine->rootObjects())
            if (QObject* popup = root->findChild<QObject*>(QLatin1String(name)))
                return popup->property("opened").toBool();
        return false;
    }
    void go(const QString& path) {
        context->router()->navigate(path);
        // A fixed pause for the route change, not a wait for the server: whatever depends on an
        // answer needs its own qWaitFor afterwards.
        QTest::qWait(150);
    }
    /// Tabs until the item with this name has the focus; false when it never does.
    bool tabTo(const char* name) {
        // Focus runs in a circle, so the search needs a limit. The check comes before the key
        // press: an item that already has the focus takes no Tab, and the last one that can be
        // found is 59 Tabs away, since the focus is not checked after the 60th.
        for (int i = 0; i < 60; ++i) {
            QQuickItem* focused = window->activeFocusItem();
            // Climbs from the focused item to the root, so the name may sit on a control whose
            // inner part holds the focus. With no focus at all the loop is skipped and Tab is
            // pressed.
            for (QQuickItem* p = focused; p; p = p->parentItem())
                if (p->objectName() == QLatin1String(name)) return true;
            QTest::keyClick(window, Qt::Key_Tab);
        }
        return false;
    }
    void key(Qt::Key k) { QTest::keyClick(window, k); }
    void type(const QString& text) {
        // Meant for plain ASCII text; a character outside Latin-1 would turn into a zero byte.
        for (QChar ch : text) QTest::keyClick(window, ch.toLatin1());
    }
    void shot(const QString& name) {
        // The variable holds the target directory, which must exist: the result of save() is
        // ignored, so a wrong path yields neither picture nor failure.
        if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) return;
        QTest::qWait(500);
        window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/" + name + ".png");
    }
};

// As a std::string, so that a failed comparison with "" prints the warnings themselves.
std::string warnings() { return QmlWarningMonitor::warnings().join("\n").toStdString(); }

// Base record that the handler copies and alters for the other rooms. "adminUserId" equals the id
// of kAccount, the account that /auth/login answers with.
const QJsonObject kRoom{{"id", "r1"}, {"name", "Family game night"}, {"code", "ABCD2345"}, {"iconKey", "rocket"},
                        {"accentColor", "#eab308"}, {"isLocked", true}, {"memberCount", 3}, {"onlineCount", 2},
                        {"role", "admin"}, {"adminUserId", "u_1"}, {"settings", QJsonObject{{"allowGuestChallenges", true}}}};

// The rules are tried from top to bottom and the first match answers. Nothing is remembered
// between requests: a created room does not appear in the list afterwards. `joins` is kept as a
// bare pointer, so the counter must outlive the server.
FakeHttpServer::Handler roomsServer(int* joins = nullptr) {
    return [joins](const FakeRequest& r) {
        if (r.path == "/auth/login") return sessionAnswer();
        if (r.path == "/rooms" && r.method == "GET") {
            // A copy; writing to it leaves kRoom as it was. The order in the array decides the
            // card names: r1 becomes roomCard0 and r2 roomCard1.
            QJsonObject second = kRoom;
            second["id"] = "r2";
            second["name"] = "Chess club with a rather long name for small screens";
            second["iconKey"] = "chess";
            second["accentColor"] = "#0ea5e9";
            second["isLocked"] = false;
            second["role"] = "member";
            second["onlineCount"] = 0;
            return answer(200, QJsonArray{kRoom, second});
        }
        if (r.path == "/rooms" && r.method == "POST") {
            QJsonObject made = kRoom;
            made["id"] = "r3";
            // Echoes the name that was sent, whereas the GET of r3 below answers with a fixed
            // "xy". The two agree only as long as the test types exactly that name.
            made["name"] = bodyOf(r).value("name");
            return answer(201, made);
        }
        if (r.path == "/rooms/r3" && r.method == "GET") {
            QJsonObject made = kRoom;
            made["id"] = "r3";
            made["name"] = "xy";
            return answer(200, made);
        }
        if (r.path == "/rooms/r1" && r.method == "GET") return answer(200, kRoom);
        if (r.path == "/rooms/r2" && r.method == "GET") return failure(404, "Gone.");
        if (r.path == "/rooms/r1/reclaim")
            return answer(200, QJsonArray{QJsonObject{{"requestId", "q1"}, {"status", "pending"}, {"requesterDisplayName", "Mia"},
                                                      {"targetDisplayName", "Mia"}, {"expiresAt", "2099-01-03T12:00:00Z"}}});
        if (r.path == "/rooms/r1/blocks")
            return answer(200, QJsonArray{QJsonObject{{"memberId", "m9"}, {"displayNameAtBlock", "Rex"},
                                                      {"blockedAt", "2026-12-05T10:00:00Z"}, {"reason", "Rude in chat"}}});
        // The removal through the row menu depends on this answer; without it the request would
        // end in the 404 at the bottom.
        if (r.path == "/rooms/r1/members/m2" && r.method == "DELETE") return FakeResponse{204, {}};
        // Paths are compared whole, so the longer ".../join" path does not stop here but reaches
        // its own rule further down.
        if (r.path == "/rooms/code/ABCD2345")
            return answer(200, QJsonObject{{"name", "Family game night"}, {"iconKey", "rocket"}, {"accentColor", "#eab308"},
                                           {"memberCount", 3}, {"isLocked", false}});
        if (r.path == "/rooms/code/NOPE1234") return failure(404, "This invite link does not match any room.");
        if (r.path == "/auth/guest") {
            const QJsonObject b = bodyOf(r);
            return answer(201, QJsonObject{{"guest", QJsonObject{{"id", "g_1"}, {"displayName", b.value("displayName")}, {"avatarKey", b.value("avatarKey")}}},
                                           {"room", QJsonObject{{"id", "r1"}}}, {"token", "qg_1"}});
        }
        if (r.path == "/rooms/code/ABCD2345/join") {
            // Counted before the name is looked at, so a join refused for its name counts as well.
            if (joins) ++*joins;
            const QJsonObject b = bodyOf(r);
            // A taken name is a normal 200 answer with its own status, not an HTTP error. The
            // match is exact: "Mia" conflicts, "Pixel" joins.
            if (b.value("displayName").toString() == "Mia")
                return answer(200, QJsonObject{{"status", "nameConflict"}, {"conflictMemberId", "m2"}, {"conflictDisplayName", "Mia"}});
            return answer(200, QJsonObject{{"status", "joined"}, {"room", QJsonObject{{"id", "r1"}}}});
        }
        return failure(404, "Nothing here.");
    };
}

// One run of a screen test; the tag ends up in the picture names and in failure messages.
struct Look {
    const char* theme;
    QSize size;
    const char* tag;
};
// The widths 1280 and 360 lie on either side of the 480 at which the list test expects the other
// create button.
const Look kLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {1280, 900}, "wide-dark"},
                       {"light", {360, 640}, "narrow-light"}, {"dark", {360, 640}, "narrow-dark"}};

TEST(RoomScreensWindow, AnonymousRoomListPitchLeadsToSignIn) {
    for (const Look& look : kLooks) {
        // Declared before the window, so the server is still there while the window is torn down.
        FakeHttpServer server(roomsServer());
        OnlineWindow w(server, look.theme, look.size);
        ASSERT_TRUE(w.window);
        w.go("/rooms");
        ASSERT_TRUE(w.shows("roomsScreen"));
        ASSERT_TRUE(w.shows("pitchSignIn"));
        w.shot(QString("rooms-pitch-") + look.tag);
        ASSERT_TRUE(w.tabTo("pitchSignIn"));
        w.key(Qt::Key_Return);
        QTest::qWait(50);
        EXPECT_EQ(w.context->router()->path(), "/signin");
        EXPECT_EQ(warnings(), "") << look.tag;
    }
}

TEST(RoomScreensWindow, SignedInListOpensARoomAndItsSettingsByKeyboard) {
    // The factory is shared by the whole process and must be set before the first room screen
    // opens, since a screen takes its channel from it.
    installScriptedChannels();
    for (const Look& look : kLooks) {
        FakeHttpServer server(roomsServer());
        OnlineWindow w(server, look.theme, look.size);
        ASSERT_TRUE(w.window);
        // Signing in through the context, as the sign-in screen would.
        auto f = w.context->services().get<AuthService>("AuthService")->login("sam@example.com", "password1");
        ASSERT_TRUE(waitFor(f));
        w.context->accounts()->markAuthenticated(f.result());
        w.go("/rooms");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("roomCard1"); }, 5000));
        w.shot(QString("rooms-list-") + look.tag);

        // The create dialog: a short name is refused in the dialog.
        const char* createName = look.size.width() < 480 ? "createRoomButtonNarrow" : "createRoomButton";
        {
            ASSERT_TRUE(w.shows(createName)) << look.tag;
            ASSERT_TRUE(w.tabTo(createName));
            w.key(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("roomDialog"); }, 2000));
            // No Tab comes first: the dialog itself has to put the focus into its name field on
            // opening.
            w.type("x");
            w.key(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("roomNameError"); }, 2000));
            w.shot(QString("room-dialog-create-") + look.tag);
            // A valid name creates the room and opens it.
            ASSERT_TRUE(w.tabTo("roomNameField"));
            // Moves behind the "x" left from the refused try and drops any selection, so that "y"
            // makes "xy". Typed over a selection it would leave "y", again too short.
            w.key(Qt::Key_End);
            w.type("y");
            w.key(Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.context->router()->path() == "/rooms/r3"; }, 3000)) << look.tag;
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("roomTitle"); }, 3000));
            EXPECT_EQ(w.find("roomTitle")->property("text").toString(), "xy");
            w.go("/rooms");
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("roomCard1"); }, 5000));
        }

        ASSERT_TRUE(w.tabTo("roomCard0"));
        w.key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.context->router()->path() == "/rooms/r1"; }, 2000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("playersPanel"); }, 5000));
        // Room r3 was opened before, but the factory stores each new channel in this slot, so it
        // now holds that of r1. The screen owns it, so the pointer is good only while the room
        // stays open.
        ScriptedChannel* channel = lastChannel();
        ASSERT_TRUE(channel);
        // These are plain fields; the screen hears of them only through update(), so all are set
        // first and announced together. "m1" marks the user's own row, which carries the admin
        // role.
        channel->stateValue = "live";
        channel->member = "m1";
        channel->members = {rosterMember("m1", "Sam", true, "admin"), rosterMember("m2", "Mia", true, "member", true, QVariant(), 5, 3),
                            rosterMember("m3", "Leo", false, "member", false, "2027-01-01T11:00:00Z")};
        channel->update();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("blocksPanel") && w.shows("reclaimPanel"); }, 5000));
        w.shot(QString("room-admin-") + look.tag);

        // The row menu of another player, by keyboard: Remove from room.
        ASSERT_TRUE(w.tabTo("memberMenu-m2"));
        w.key(Qt::Key_Return);
        QTest::qWait(200);
        // One Down must land on the removal entry, so a new entry above it would change what
        // Return triggers.
        w.key(Qt::Key_Down);
        w.key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            MessageService* m = w.context->messages();
            for (int i = 0; i < m->rowCount(); ++i)
                if (m->data(m->index(i), MessageService::MessageRole).toString() == "Mia was removed from the room") return true;
            return false;
        }, 3000)) << look.tag;
        // The button must exist in the user's own row and merely be hidden; if it were left out,
        // find() would return null here.
        EXPECT_FALSE(w.find("memberMenu-m1")->isVisible());  // never on oneself

        ASSERT_TRUE(w.tabTo("copyLinkButton"));
        w.key(Qt::Key_Space);
        // Read without waiting, so the label has to change while the key press is being handled.
        EXPECT_TRUE(w.find("copyLinkButton")->property("text").toString() == "Copied!");

        ASSERT_TRUE(w.tabTo("roomSettingsButton"));
        w.key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("deleteRoomButton"); }, 2000));
        w.shot(QString("room-dialog-settings-") + look.tag);
        w.key(Qt::Key_Escape);
        QTest::qWait(300);

        channel->stateValue = "evicted";
        channel->reason = "You were removed from this room.";
        channel->update();
        // Also without waiting: update() emits the signal directly, and the banner must be visible
        // by the time it returns.
        ASSERT_TRUE(w.shows("roomBanner"));
        w.shot(QString("room-evicted-") + look.tag);
        EXPECT_EQ(warnings(), "") << look.tag;
    }
    // Takes the scripted factory away, so that tests running later in this process do not inherit
    // it.
    RoomChannel::setFactory({});
}

TEST(RoomScreensWindow, AGuestJoinsByTheInviteLinkWithTheKeyboard) {
    installScriptedChannels();
    for (const Look& look : kLooks) {
        int joins = 0;
        FakeHttpServer server(roomsServer(&joins));
        OnlineWindow w(server, look.theme, look.size);
        ASSERT_TRUE(w.window);
        w.go("/join/NOPE1234");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("roomNotFound"); }, 5000));
        w.shot(QString("join-not-found-") + look.tag);

        // Goes from one invite to another in the same window, so the not-found state of the first
        // code must give way to the new room.
        w.go("/join/ABCD2345");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("joinCard"); }, 5000));
        w.shot(QString("join-profiles-") + look.tag);
        ASSERT_TRUE(w.tabTo("differentName"));
        w.key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("guestNameField"); }, 2000));
        ASSERT_TRUE(w.tabTo("guestNameField"));
        // Select all and delete first, since the field may already hold a name and typing would
        // add to it.
        QTest::keyClick(w.window, Qt::Key_A, Qt::ControlModifier);
        w.key(Qt::Key_Backspace);
        w.type("Mia");
        w.key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("nameTakenDialog"); }, 5000));
        w.shot(QString("join-name-taken-") + look.tag);
        ASSERT_TRUE(w.tabTo("pickDifferentName"));
        w.key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.shows("nameTakenDialog"); }, 2000));

        ASSERT_TRUE(w.tabTo("guestNameField"));
        QTest::keyClick(w.window, Qt::Key_A, Qt::ControlModifier);
        w.key(Qt::Key_Backspace);
        w.type("Pixel");
        w.shot(QString("join-guest-form-") + look.tag);
        ASSERT_TRUE(w.tabTo("guestJoinButton"));
        w.key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.context->router()->path() == "/rooms/r1"; }, 5000));
        // "Mia" was refused and "Pixel" accepted, which makes two requests; a third would mean
        // that a key press was sent twice.
        EXPECT_EQ(joins, 2);
        // The window started with the profile "Sam"; joining must have made the guest the active
        // one.
        EXPECT_EQ(w.context->appStore()->activeProfile().toMap().value("name").toString(), "Pixel");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("playersPanel"); }, 5000));
        ScriptedChannel* channel = lastChannel();
        ASSERT_TRUE(channel);
        channel->stateValue = "live";
        channel->member = "m4";
        channel->members = {rosterMember("m1", "Sam", true, "admin"), rosterMember("m4", "Pixel", true, "member", true)};
        channel->update();
        // Gives the screen time to react, as the two EXPECT_FALSE checks below could otherwise
        // pass on a state not yet updated.
        QTest::qWait(100);
        EXPECT_TRUE(w.shows("leaveRoomButton"));
        EXPECT_FALSE(w.shows("roomSettingsButton"));
        EXPECT_FALSE(w.shows("blocksPanel"));
        w.shot(QString("room-guest-") + look.tag);
        // A member's menu of another player holds only "Challenge to a game": Down reaches it.
        ASSERT_TRUE(w.tabTo("memberMenu-m1"));
        w.key(Qt::Key_Return);
        QTest::qWait(200);
        w.key(Qt::Key_Down);
        w.key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("challengeDialog"); }, 3000)) << look.tag;
        w.key(Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.shows("challengeDialog"); }, 3000)) << look.tag;
        EXPECT_EQ(warnings(), "") << look.tag;
    }
    RoomChannel::setFactory({});
}

TEST(RoomScreensWindow, ShareLinksOpenTheJoinScreenAndOthersAreIgnored) {
    FakeHttpServer server(roomsServer());
    OnlineWindow w(server, "light", {1280, 900});
    ASSERT_TRUE(w.window);
    // Started by a link from elsewhere, then handed the room's own share link.
    NativeBridge bridge({"https://evil.example/join/ABCD2345"});
    // Holds pointers to the bridge and the router, so it is declared after both and destroyed
    // before them.
    DeepLinkHandler links(&bridge, w.context->router(), w.context->config().shareBaseUrl);
    links.start();
    // Time for a wrong navigation to show; the foreign link has a valid path and code, so only its
    // host can be the ground for ignoring it.
    QTest::qWait(100);
    EXPECT_EQ(w.context->router()->path(), "/");
    // Starts with the shareBaseUrl that OnlineWindow configures, so the rest of the link becomes
    // the route.
    bridge.emitEvent("deep-link://new-url", QStringList{"https://play.example/join/ABCD2345"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("joinCard"); }, 5000));
    EXPECT_EQ(w.context->router()->path(), "/join/ABCD2345");
    EXPECT_EQ(w.find("joinRoomName")->property("text").toString(), "Family game night");
    links.cancel();
    EXPECT_EQ(warnings(), "");
}

}  // namespace
}  // namespace quorvy::testing
