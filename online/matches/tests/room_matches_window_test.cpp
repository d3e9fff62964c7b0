// The match parts of the room screen through the real window, offscreen, against a scripted
// REST server and a scripted realtime server: challenge cards, the challenge dialog, an
// incoming notice and the game invitation, used by keyboard in every look, with no QML warning.

#include "app/core/AppContext.h"
#include "app/core/Fonts.h"
#include "app/icons/SvgImageProvider.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "host/QmlWarningMonitor.h"
#include "online/AccountActions.h"
#include "online/AuthService.h"
#include "online/GuestIdentityService.h"
#include "online/matches/RoomMatchesController.h"
#include "online/matches/tests/match_test_support.h"
#include "online/tests/fake_http_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <QDateTime>
#include <QJsonArray>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

namespace quorvy::testing {
namespace {

// Serialises a reply body. A value that is neither array nor object would come out as an empty
// object, because toObject() returns one for other types.
QByteArray json(const QJsonValue& v) {
    return v.isArray() ? QJsonDocument(v.toArray()).toJson() : QJsonDocument(v.toObject()).toJson();
}

// The same room object answers the REST calls and fills the realtime roomState, so the two sources
// cannot disagree about the room during a test.
const QJsonObject kRoom{{"id", "r1"}, {"name", "Family game night"}, {"code", "ABCD2345"}, {"iconKey", "rocket"},
                        {"accentColor", "#eab308"}, {"isLocked", false}, {"memberCount", 3}, {"onlineCount", 3},
                        {"role", "member"}, {"defaultGameId", "chess"}, {"settings", QJsonObject{{"allowGuestChallenges", true}}}};

// A UTC time s seconds from now, with milliseconds; a negative s gives a time in the past.
QString inSeconds(int s) {
    return QDateTime::currentDateTimeUtc().addSecs(s).toString(Qt::ISODateWithMs);
}

// An empty target is sent as JSON null, which makes the challenge open to the room instead of
// aimed at one member. The creation time lies as far back as the expiry lies ahead: with expiresIn
// 125 the challenge was made 125 s ago and is halfway through a life of 250 s.
QJsonObject challenge(const QString& id, const QString& from, const QString& target, const QString& game, const QString& variant,
                      int required, QJsonArray accepted, int expiresIn) {
    return {{"challengeId", id}, {"roomId", "r1"}, {"gameId", game}, {"variant", variant}, {"fromMemberId", from},
            {"targetMemberId", target.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(target)},
            {"requiredPlayers", required}, {"acceptedMemberIds", accepted}, {"status", "open"},
            {"createdAt", inSeconds(-expiresIn)}, {"expiresAt", inSeconds(expiresIn)}, {"sessionId", QJsonValue::Null}};
}

// One running app with its own data folder and two scripted servers. Tests build a new one for
// each look, so recorded requests and toasts do not carry over. The handler in the constructor
// captures this, so the object has to stay where it was built.
struct MatchWindow {
    QTemporaryDir dir;
    FakeRealtimeServer realtime;
    std::unique_ptr<FakeHttpServer> http;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Borrowed from the engine, which owns the root object. It is null when Main.qml gave no
    // window, so each test asserts it before using the helpers below.
    QQuickWindow* window = nullptr;
    // Holds two kinds of entry in order of arrival: the JSON body of a created challenge, and the
    // path of an accept request. A body starts with "{" and a path with "/", which is how a test
    // tells them apart.
    QList<QByteArray> posts;
    // The game ids whose leaderboard was requested, in order of arrival. Tests read it to see that
    // a choice on screen caused a fetch.
    QStringList boards;
    // One chess game from five minutes ago, won by u_1. That is the account id the scripted login
    // returns, so the game counts as the signed-in user's own.
    QJsonArray results{QJsonObject{{"sessionId", "s9"}, {"roomId", "r1"}, {"gameId", "chess"}, {"variant", "standard:blitz-5-0"},
                                   {"playedAt", QDateTime::currentDateTimeUtc().addSecs(-300).toString(Qt::ISODateWithMs)}, {"timeMs", 90000},
                                   {"participants", QJsonArray{QJsonObject{{"userId", "u_1"}, {"displayName", "Sam"}, {"avatarKey", "fox"},
                                                                           {"score", 1}, {"outcome", "win"}, {"isWinner", true}},
                                                               QJsonObject{{"userId", "u_2"}, {"displayName", "Mia"}, {"avatarKey", "owl"},
                                                                           {"score", 0}, {"outcome", "loss"}, {"isWinner", false}}}}}};
    QJsonArray leaders{QJsonObject{{"userId", "u_2"}, {"displayName", "Mia"}, {"avatarKey", "owl"}, {"plays", 3}, {"wins", 2}, {"winRate", 2.0 / 3}},
                       QJsonObject{{"userId", "u_1"}, {"displayName", "Sam"}, {"avatarKey", "fox"}, {"plays", 3}, {"wins", 1}, {"winRate", 1.0 / 3}}};
    // Three cases seen from m1, the member this client is told it is: c1 is open to the room, c2
    // is aimed at m1, and c3 is m1's own with m2 already accepted. The times are worked out when
    // the window is built, so the shortest still has about 40 s to run.
    QJsonArray listed{challenge("c1", "m2", {}, "chess", "standard:blitz-5-0", 2, {}, 125),
                      challenge("c2", "m3", "m1", "tic-tac-toe", "classic", 2, {}, 40),
                      challenge("c3", "m1", {}, "ludo", "classic", 4, {"m2"}, 500)};

    // The order matters: the servers must exist before their URLs go into the config, the config
    // before the context, and the QML before initApp. Signing in comes last, as an account or as a
    // guest with one room.
    MatchWindow(const QString& theme, QSize size, bool asGuest = true) {
        // Every connection is accepted as member m1, which ties the client to the challenges in
        // listed.
        realtime.authAnswer = [](const QJsonObject&, int) { return QJsonObject{{"ok", true}, {"memberId", "m1"}}; };
        // Routes are tried from top to bottom. Whole paths are compared with ==, so "/rooms/r1"
        // does not swallow "/rooms/r1/challenges".
        http = std::make_unique<FakeHttpServer>([this](const FakeRequest& r) -> FakeResponse {
            if (r.path == "/rooms/r1") return {200, json(kRoom)};
            if (r.path == "/auth/login")
                return {200, json(QJsonObject{{"accessToken", "qa_1"}, {"refreshToken", "qr_1"}, {"expiresIn", 900},
                                              {"account", QJsonObject{{"id", "u_1"}, {"email", "sam@example.com"}, {"displayName", "Sam"},
                                                                      {"avatarKey", "fox"}, {"authProviders", QJsonArray{"password"}}}}})};
            if (r.path == "/results/me") return {200, json(results)};
            if (r.path == "/rooms" && r.method == "GET") return {200, json(QJsonArray{kRoom})};
            if (r.path.startsWith("/results/leaderboard?roomId=r1&gameId=")) {
                // Skips the seven characters of "gameId=", so a path ending in "gameId=chess" is
                // recorded as "chess".
                boards << QString::fromUtf8(r.path.mid(r.path.indexOf("gameId=") + 7));
                // Chess answers with an empty board and the other games with two rows, so one run
                // draws both the empty and the filled leaderboard.
                return {200, json(r.path.endsWith("=chess") ? QJsonArray{} : leaders)};
            }
            // Has to stand before the plain "/rooms/r1/challenges" route below, which does not
            // look at the method and would answer a POST with the list.
            if (r.path == "/rooms/r1/challenges" && r.method == "POST") {
                posts << r.body;
                // Game, variant and player count are echoed from the request, so the created
                // challenge matches what the dialog sent.
                QJsonObject body = QJsonDocument::fromJson(r.body).object();
                return {201, json(challenge("made", "m1", {}, body.value("gameId").toString(), body.value("variant").toString(),
                                            body.value("requiredPlayers").toInt(), {}, 600))};
            }
            // Accepting always fails with a conflict. The message text is what the test later
            // looks for among the toasts.
            if (r.path.endsWith("/accept")) {
                posts << r.path;
                return {409, R"({"status":"CONFLICT","message":"Someone just took that seat! Keep an eye out for the next challenge."})"};
            }
            if (r.path == "/rooms/r1/challenges") return {200, json(listed)};
            if (r.path == "/rooms/r1/sessions") return {200, "[]"};
            return {404, R"({"status":"NOT_FOUND","message":"Nothing here."})"};
        });
        QmlWarningMonitor::install();
        loadFonts();
        // Warnings from an earlier window or from loading the fonts are dropped here. What the
        // tests compare with an empty string at their end therefore covers the app from its
        // creation onwards.
        QmlWarningMonitor::clear();
        StartOptions options;
        // A temporary folder keeps stored data of one window away from the next and from the
        // user's real profile.
        options.dataDir = dir.path();
        options.profileName = "Sam";
        options.theme = theme;
        AppConfig config;
        config.apiBaseUrl = http->baseUrl();
        config.realtimeBaseUrl = realtime.url();
        config.onlineEnabled = true;
        config.shareBaseUrl = "https://play.example";
        context = std::make_unique<AppContext>(options, config);
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImageProvider("svg", new SvgImageProvider);
        engine->load(QUrl("qrc:/Quorvy/Main.qml"));
        window = engine->rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        if (window) {
            window->resize(size);
            window->show();
        }
        // Start-up settles the sign-in state asynchronously. Waiting until it is no longer
        // "unknown" lets the sign-in below begin from a settled state.
        context->initApp();
        (void)QTest::qWaitFor([&] { return context->appStore()->authStatus() != QLatin1String("unknown"); }, 5000);
        if (!asGuest) {
            // Goes through the real login call against the scripted server. The wait keeps the
            // event loop running so the reply can arrive before the result is read.
            auto f = context->services().get<AuthService>("AuthService")->login("sam@example.com", "password1");
            (void)QTest::qWaitFor([&] { return f.isFinished(); }, 5000);
            context->accounts()->markAuthenticated(f.result());
            return;
        }
        auto guest = context->services().get<GuestIdentityService>("GuestIdentityService");
        // The room token is stored first, so it is already there when markGuest hands over the
        // room list and the app may start to use the room.
        guest->setRoomToken("r1", "qg_r1");
        context->accounts()->markGuest({{"guestId", "g_1"}, {"displayName", "Sam"}, {"avatarKey", "robot"}},
                                       QVariantList{QVariantMap{{"id", "r1"}, {"name", "Family game night"}, {"code", "ABCD2345"},
                                                                {"iconKey", "rocket"}, {"accentColor", "#eab308"}, {"isLocked", false},
                                                                {"memberCount", 3}, {"role", "member"}}});
    }
    // QML bindings refer to objects of the context, so the engine goes first. The servers and the
    // data folder are members and outlive both, because members are destroyed after this body.
    ~MatchWindow() {
        engine.reset();
        context.reset();
    }
    QQuickItem* find(const char* name) const { return findIn(window->contentItem(), name); }
    // Depth first, the item itself before its children, returning the first match or null. It
    // follows childItems because the visual tree, unlike QObject parents, reaches the items that
    // repeaters and views create.
    static QQuickItem* findIn(QQuickItem* item, const char* name) {
        if (item->objectName() == QLatin1String(name)) return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* hit = findIn(child, name)) return hit;
        return nullptr;
    }
    // A QML Popup is not an Item, so the item search cannot find it by name; it is looked up among
    // the QObject children and judged by "opened", which turns true after its opening transition.
    // For items, isVisible also takes hidden ancestors into account.
    bool shows(const char* name) const {
        if (QQuickItem* item = find(name)) return item->isVisible();
        for (QObject* root : engine->rootObjects())
            if (QObject* popup = root->findChild<QObject*>(QLatin1String(name))) return popup->property("opened").toBool();
        return false;
    }
    // Walks up from the focused item, so a name on an enclosing control counts as well. With
    // nothing focused the answer is false.
    bool focusedIn(const char* name) const {
        for (QQuickItem* p = window->activeFocusItem(); p; p = p->parentItem())
            if (p->objectName() == QLatin1String(name)) return true;
        return false;
    }
    // Checks before each press, so no key is sent if the focus is already there. It stops at the
    // first control of that name in tab order and gives up after 80 presses, so a focus trap ends
    // in a failure and not in an endless loop.
    bool tabTo(const char* name) {
        for (int i = 0; i < 80; ++i) {
            if (focusedIn(name)) return true;
            QTest::keyClick(window, Qt::Key_Tab);
        }
        return false;
    }
    void key(Qt::Key k) { QTest::keyClick(window, k); }
    // The texts a user can see: every visible text item's text.
    QStringList visibleTexts() const {
        QStringList out;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            // Leaving at a hidden item skips its whole subtree.
            if (!item->isVisible()) return;
            // inherits also accepts types derived from QQuickText, such as Label and components
            // written in QML, whose class names differ.
            if (item->inherits("QQuickText")) out << item->property("text").toString();
            for (QQuickItem* child : item->childItems()) walk(child);
        };
        walk(window->contentItem());
        return out;
    }
    // Saves a picture when QUORVY_TEST_SHOTS names a folder. The half second for animations to
    // settle is spent in that case alone, so ordinary runs are not slowed.
    void shot(const QString& name) {
        if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) return;
        QTest::qWait(500);
        window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/" + name + ".png");
    }
    // Reads the messages in the model at this moment, so callers poll it instead of looking once.
    QStringList toasts() {
        QStringList out;
        MessageService* m = context->messages();
        for (int i = 0; i < m->rowCount(); ++i) out << m->data(m->index(i), MessageService::MessageRole).toString();
        return out;
    }
};

QJsonObject member(const QString& id, const QString& name) {
    return {{"memberId", id}, {"displayName", name}, {"avatarKey", "owl"}, {"role", "member"}, {"isOnline", true}};
}

TEST(RoomMatchesWindow, ChallengesNoticesAndInvitationsInEveryLookByKeyboard) {
    struct Look {
        const char* tag;
        const char* theme;
        QSize size;
    };
    // Two widths and two themes. Each look runs the whole scenario in a new window, and a failed
    // ASSERT ends the test with the remaining looks not run.
    const Look looks[] = {{"wide-light", "light", {1280, 900}}, {"wide-dark", "dark", {1280, 900}},
                          {"narrow-light", "light", {360, 640}}, {"narrow-dark", "dark", {360, 640}}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.tag);
        MatchWindow w(look.theme, look.size);
        ASSERT_TRUE(w.window);
        w.context->router()->navigate("/rooms/r1");
        // The state is sent to connection 0, so the client has to be connected first.
        ASSERT_TRUE(w.realtime.waitForPeers(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("challengesPanel"); }, 5000));
        w.realtime.send(0, "roomState",
                        QJsonObject{{"room", kRoom},
                                    {"members", QJsonArray{member("m1", "Sam"), member("m2", "Mia"), member("m3", "Leo")}},
                                    {"challenges", w.listed},
                                    {"activeSessions", QJsonArray{}}});
        // Waits for the first and the last card of the snapshot.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("challengeCard-c1") && w.shows("challengeCard-c3"); }, 5000));
        w.shot(QString("room-challenges-") + look.tag);

        // Accept by keyboard: the seat was just taken. The countdown's refresh while the button
        // has the focus must not rebuild the card and drop the focus.
        RoomMatchesController* matches = w.window->findChild<RoomMatchesController*>();
        ASSERT_TRUE(matches);
        // Shared ownership keeps the time value alive for as long as the controller holds the
        // clock function. The window outlives this local variable, so a captured reference would
        // dangle while the window is torn down.
        auto clock = std::make_shared<qint64>(QDateTime::currentMSecsSinceEpoch());
        matches->setClock([clock] { return *clock; });
        ASSERT_TRUE(w.tabTo("acceptChallenge"));
        // Three steps of one second take c1 from about 125 s to 122 s and c2 from 40 s to 37 s, so
        // no card expires and a lost focus can be blamed on the refresh.
        for (int second = 0; second < 3; ++second) {
            *clock += 1000;
            matches->tick();
            // Lets queued updates run before the focus is checked; a rebuild that happens later in
            // the event loop would otherwise go unnoticed.
            QCoreApplication::processEvents();
            ASSERT_TRUE(w.focusedIn("acceptChallenge")) << "after " << second + 1 << " countdown ticks";
        }
        w.key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return w.toasts().contains("Someone just took that seat! Keep an eye out for the next challenge.");
        }, 5000));

        // An incoming challenge and a game waiting to be opened.
        w.realtime.send(0, "challengeCreated", QJsonObject{{"challenge", challenge("c4", "m2", "m1", "connect-four", "classic", 2, {}, 600)}});
        // m1 is in playerOrder, so the session concerns this user. One message must produce both
        // the invitation and the entry in the games in progress.
        w.realtime.send(0, "sessionStarted",
                        QJsonObject{{"session", QJsonObject{{"sessionId", "s1"}, {"gameId", "chess"}, {"playerOrder", QJsonArray{"m2", "m1"}},
                                                            {"phase", "active"}, {"stateVersion", 0}}}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("notice-c4") && w.shows("gameInvitation") && w.shows("gamesInProgressPanel"); }, 5000));
        w.shot(QString("room-notice-invitation-") + look.tag);
        ASSERT_TRUE(w.tabTo("openInvitation"));
        w.key(Qt::Key_Return);
        // The route carries room and session in its query, so the game screen can tell which
        // online game to open.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.context->router()->location() == "/game/chess?room=r1&session=s1"; }, 5000))
            << w.context->router()->location().toStdString();
        w.context->router()->navigate("/rooms/r1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("lookingToPlayButton"); }, 5000));

        // Looking to play: Ludo for three, by keyboard.
        ASSERT_TRUE(w.tabTo("lookingToPlayButton"));
        w.key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("challengeDialog"); }, 3000));
        QTest::qWait(300);
        w.shot(QString("challenge-dialog-chess-") + look.tag);
        // The game is chosen before the player count. The dialog was first pictured with chess,
        // the room's default game.
        ASSERT_TRUE(w.tabTo("challengeGame-ludo"));
        w.key(Qt::Key_Return);
        ASSERT_TRUE(w.tabTo("challengePlayers-3"));
        w.key(Qt::Key_Space);
        w.shot(QString("challenge-dialog-ludo-") + look.tag);
        ASSERT_TRUE(w.tabTo("sendChallenge"));
        w.key(Qt::Key_Return);
        // The accept path from earlier is already in posts, so a non-empty list proves nothing;
        // waiting for a last entry that starts with "{" waits for the challenge body.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.posts.isEmpty() && w.posts.last().startsWith("{"); }, 5000));
        // Comparing parsed objects ignores the order of keys, but the null target has to be
        // present: a missing key would not be equal.
        EXPECT_EQ(QJsonDocument::fromJson(w.posts.last()).object(),
                  (QJsonObject{{"gameId", "ludo"}, {"variant", "classic"}, {"targetMemberId", QJsonValue::Null}, {"requiredPlayers", 3}}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.shows("challengeDialog"); }, 3000));
        // Joined into one string so that a failure prints the warnings themselves.
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

TEST(StatsOnlineWindow, OnlineResultsAndARoomLeaderboardInEveryLookByKeyboard) {
    struct Look {
        const char* tag;
        const char* theme;
        QSize size;
    };
    const Look looks[] = {{"wide-light", "light", {1280, 900}}, {"wide-dark", "dark", {1280, 900}},
                          {"narrow-light", "light", {360, 640}}, {"narrow-dark", "dark", {360, 640}}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.tag);
        // The false selects the password login, since this test needs an account with results and
        // rooms of its own.
        MatchWindow w(look.theme, look.size, false);
        ASSERT_TRUE(w.window);
        ASSERT_EQ(w.context->appStore()->authStatus(), "authenticated");
        w.context->router()->navigate("/stats");
        // The online result is a history row with its tag.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            QObject* c = nullptr;
            for (QObject* o : w.window->findChildren<QObject*>())
                if (o->metaObject()->className() == QByteArray("quorvy::StatsController")) c = o;
            if (!c) return false;
            const QVariantList rows = c->property("history").toList();
            // History and rooms come from separate requests, so both are awaited. Session s9
            // appears as "online-s9", and /rooms lists one room.
            return !rows.isEmpty() && rows.first().toMap().value("id") == "online-s9" && c->property("rooms").toList().size() == 1;
        }, 5000));
        w.shot(QString("stats-online-history-") + look.tag);
        // The chess row names its time control as the chess screens do, never by its variant key.
        const QStringList texts = w.visibleTexts();
        // At 360 wide the time control opens a longer text joined by a dot, while at 1280 it may
        // stand alone as a text.
        const QString expected = look.size.width() < 600 ? QStringLiteral("5 + 0 · ") : QStringLiteral("5 + 0");
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(expected); }))
            << texts.join(" | ").toStdString();
        // The key "standard:blitz-5-0" begins with this word, so finding it in any case means a
        // raw key reached the screen.
        EXPECT_FALSE(texts.join("\n").contains("standard", Qt::CaseInsensitive)) << texts.join(" | ").toStdString();
        // Leaderboards, then the room's source, by keyboard.
        ASSERT_TRUE(w.tabTo("leaderboardsTab"));
        w.key(Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("leaderboardSources"); }, 3000));
        ASSERT_TRUE(w.tabTo("leaderboardSource-r1"));
        w.key(Qt::Key_Space);
        // No game has been chosen yet: picking the room alone must request the board of
        // memory-match.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.shows("roomLeaderboard") && w.boards.contains("memory-match"); }, 3000));
        QTest::qWait(200);
        w.shot(QString("stats-room-board-") + look.tag);
        ASSERT_TRUE(w.tabTo("roomGame-chess"));
        w.key(Qt::Key_Space);
        // The stub records the id as the request arrives, so this proves that the choice caused a
        // fetch, even though the chess board comes back empty.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.boards.contains("chess"); }, 3000));
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

TEST(GuestEndPanelWindow, TheRegisterCallToActionStaysInsideTheCardAtEverySize) {
    for (const QSize size : {QSize(1280, 900), QSize(360, 640)}) {
        SCOPED_TRACE(size.width());
        MatchWindow w("light", size);
        ASSERT_TRUE(w.window);
        ASSERT_EQ(w.context->appStore()->authStatus(), "guest");
        // Uses the app's own engine, so the panel sees the same context and singletons as the real
        // screens, including the guest's state.
        QQmlComponent component(w.engine.get());
        component.setData(R"(
import QtQuick
import Quorvy
Item {
    anchors.fill: parent
    GameOverPanel { objectName: "guestOver"; visible: true; title: "Mia wins!"; subtitle: "Sam vs Mia" }
}
)", QUrl("qrc:/Quorvy/GuestOverTest.qml"));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        // The parent is given at creation because the root's anchors.fill refers to it at once.
        // The unique_ptr is declared after the window, so the panel is destroyed before the engine
        // that made it.
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{"parent", QVariant::fromValue(w.window->contentItem())}}));
        ASSERT_TRUE(made);
        qobject_cast<QQuickItem*>(made.get())->setParentItem(w.window->contentItem());
        QQuickItem* button = nullptr;
        // The button whose label is the call to action.
        std::function<QQuickItem*(QQuickItem*)> findButton = [&](QQuickItem* item) -> QQuickItem* {
            if (item->inherits("QQuickAbstractButton") && item->property("text").toString().startsWith("Playing as a guest")) return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* hit = findButton(child)) return hit;
            return nullptr;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // Searched again on each poll, because the button may not exist yet. A width above 0
            // shows that the layout has given it a size.
            button = findButton(w.window->contentItem());
            return button && button->isVisible() && button->width() > 0;
        }, 3000));
        QTest::qWait(300);  // the popup's opening transition
        w.shot(QString("guest-over-%1").arg(size.width()));
        // Finds the text item inside the button that draws the label, since the painted size has
        // to be measured there and not on the button.
        std::function<QQuickItem*(QQuickItem*)> findLabel = [&](QQuickItem* item) -> QQuickItem* {
            if (item->inherits("QQuickText") && item->property("text").toString() == button->property("text").toString()) return item;
            for (QQuickItem* child : item->childItems())
                if (QQuickItem* hit = findLabel(child)) return hit;
            return nullptr;
        };
        QQuickItem* label = findLabel(button);
        ASSERT_TRUE(label);
        // "1 room" comes from the single room that the constructor passes to markGuest.
        EXPECT_EQ(label->property("text").toString(), "Playing as a guest — register to keep your games in 1 room on every device.");
        // The whole sentence is drawn within the button, and the button within the window.
        const QRectF text = label->mapRectToScene(QRectF(0, 0, label->property("contentWidth").toReal(), label->property("contentHeight").toReal()));
        // Both rectangles are mapped to scene coordinates so they can be compared directly. The
        // text rectangle uses contentWidth and contentHeight, the painted size, which can exceed
        // the item's own size when a sentence does not fit.
        const QRectF box = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        // Half a pixel of tolerance absorbs rounding from centring and fractional text sizes.
        EXPECT_GE(text.left() + 0.5, box.left());
        EXPECT_LE(text.right(), box.right() + 0.5);
        EXPECT_LE(text.bottom(), box.bottom() + 0.5);
        EXPECT_GE(box.left(), 0);
        // At 360 the long sentence has to wrap to stay within this limit.
        EXPECT_LE(box.right(), size.width());
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

TEST(OnlineStatusBarWindow, EveryConnectionStateResyncAndErrorInEveryLook) {
    struct Look {
        const char* tag;
        const char* theme;
        QSize size;
    };
    // All five bars are created together, so each look draws every state next to the others, with
    // and without resyncing and an error.
    const Look looks[] = {{"wide-light", "light", {1280, 900}}, {"wide-dark", "dark", {1280, 900}},
                          {"narrow-light", "light", {360, 640}}, {"narrow-dark", "dark", {360, 640}}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.tag);
        MatchWindow w(look.theme, look.size);
        ASSERT_TRUE(w.window);
        QQmlComponent component(w.engine.get());
        component.setData(R"(
import QtQuick
import Quorvy
Rectangle {
    anchors.fill: parent
    color: Theme.background
    Column {
        x: 16; y: 80
        width: parent.width - 32
        spacing: 14
        OnlineStatusBar { objectName: "barLive"; width: parent.width; connectionState: "live"; connectionLabel: "Live" }
        OnlineStatusBar { width: parent.width; connectionState: "connecting"; connectionLabel: "Connecting…" }
        OnlineStatusBar { objectName: "barBusy"; width: parent.width; connectionState: "reconnecting"; connectionLabel: "Reconnecting…"; resyncing: true
                          errorText: "You are offline right now — the move was not sent." }
        OnlineStatusBar { width: parent.width; connectionState: "takenOver"; connectionLabel: "Opened in another tab"; errorText: "That square is already taken." }
        OnlineStatusBar { width: parent.width; connectionState: "offline"; connectionLabel: "Offline"; resyncing: true }
    }
}
)", QUrl("qrc:/Quorvy/StatusBarsTest.qml"));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        // The object has no QObject parent, so this test owns it and deletes it below.
        QObject* made = component.createWithInitialProperties({{"parent", QVariant::fromValue(w.window->contentItem())}});
        ASSERT_TRUE(made);
        auto* item = qobject_cast<QQuickItem*>(made);
        item->setParentItem(w.window->contentItem());
        // Raises the bars above the app's own screen, which stays loaded in the same window.
        item->setZ(1000);
        QTest::qWait(100);
        // The alert reads out the error; a bar without one is only as tall as its pill.
        QQuickItem* live = w.find("barLive");
        QQuickItem* busy = w.find("barBusy");
        ASSERT_TRUE(live && busy);
        // The added 1 lets equal heights pass, so the bar without an error may be up to a pixel
        // taller but no more.
        EXPECT_LT(live->height(), busy->height() + 1);
        // The busy bar has the long error text and the resync mark together, which makes it the
        // hardest to fit at 360 wide.
        EXPECT_LE(busy->childrenRect().width(), w.window->width());
        w.shot(QString("status-bar-") + look.tag);
        // Deleted before the warnings are read, so bindings that complain during destruction are
        // counted, and before the window takes its engine down.
        delete made;
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

}  // namespace
}  // namespace quorvy::testing
