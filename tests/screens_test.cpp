// Opens the real main window offscreen and visits every route and every game,
// failing on any QML warning or error.

#include "app/core/AppContext.h"
#include "app/icons/SvgImageProvider.h"
#include "app/routing/Router.h"
#include "app/services/MessageService.h"
#include "app/store/AppStore.h"
#include "app/store/ProfileActions.h"
#include "data/DatabaseService.h"
#include "data/ProfileService.h"
#include "data/stats/GameStatsService.h"
#include "data/stats/StatsQueries.h"
#include "framework/catalogue/catalogue.h"
#include "host/QmlWarningMonitor.h"
#include "tests/support/app_window.h"
#include "tests/support/wait_checks.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace quorvy;


// Walks through the routes in a single window, so leaving a screen is exercised as well as opening
// it. Warnings are collected over the whole walk and compared once at the end.
TEST(Screens, EveryRouteAndEveryGameOpensWithoutQmlWarnings) {
    AppWindow w("Tester");
    ASSERT_TRUE(w.window);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.context->router()->path(), "/");

    // Home comes first and again after the profiles page, so it is also opened from another
    // screen. The game paths are built from the catalogue, so a newly added game is covered
    // without touching this test.
    QStringList paths{"/", "/stats", "/profiles", "/"};
    for (const auto& g : gameCatalogue()) paths << QString::fromStdString("/game/" + g.id);
    for (const auto& path : paths) {
        w.context->router()->navigate(path);
        ASSERT_TRUE(w.settle()) << "a loader failed on " << path.toStdString();
        // An unchanged path shows that no redirect took place.
        EXPECT_EQ(w.context->router()->path(), path);
        QQuickItem* view = w.find("routeView");
        ASSERT_TRUE(view) << path.toStdString();
        // A route view can exist with nothing loaded in it; its item property is what proves that
        // a screen is there.
        EXPECT_TRUE(view->property("item").value<QObject*>()) << path.toStdString() << " shows nothing";
    }
    // Render one frame so scene-graph problems surface too.
    EXPECT_FALSE(w.window->grabWindow().isNull());
    // Joining the warnings and comparing with an empty string makes a failure print their full
    // text.
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

// Starts without a profile, in the dark theme and at phone size. Every route should lead to the
// welcome page until a profile has been created.
TEST(Screens, FirstStartShowsWelcomeAndCreatingAProfileOpensHome) {
    AppWindow w({}, "dark", {360, 640});
    ASSERT_TRUE(w.window);
    w.context->router()->navigate("/stats");
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.context->router()->path(), "/welcome");
    // If "/stats" stayed in the history, going back from the welcome page would land on it and be
    // redirected again.
    EXPECT_FALSE(w.context->router()->history().contains("/stats")) << "the redirect replaced the entry";
    EXPECT_EQ(w.context->appStore()->theme(), "dark");

    // Outer blanks are dropped and inner runs shrink to one: "  Anna   Lee " is stored as "Anna
    // Lee".
    const QVariantMap made = w.context->profiles()->createAndActivate("  Anna   Lee ", "fox", "kid");
    EXPECT_EQ(made.value("profile").toMap().value("name").toString(), "Anna Lee");
    // Names are compared without regard to case, so "anna lee" collides with the profile just
    // made. The refusal comes back as an error text in the map, not as an exception.
    EXPECT_EQ(w.context->profiles()->createAndActivate("anna lee", "cat", "kid").value("error").toString(),
              "A profile with this name already exists on this device.");
    w.context->router()->navigate("/", true);
    ASSERT_TRUE(w.settle());
    // With a profile active, the same kind of navigation now stays on home instead of ending at
    // the welcome page.
    EXPECT_EQ(w.context->router()->routeName(), "home");
    w.context->messages()->success("Welcome, Anna Lee!");
    // Switching the theme while home and a toast are up makes their colour bindings evaluate
    // again, and any warning from that is caught below.
    w.context->profiles()->toggleTheme();
    ASSERT_TRUE(w.settle());
    EXPECT_FALSE(w.window->grabWindow().isNull());
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

// Going directly from one game to another changes only the id in the path, so this guards against
// the first game's screen being kept for the second.
TEST(Screens, EachGameIdGetsAFreshScreen) {
    AppWindow w("Tester");
    w.context->router()->navigate("/game/chess");
    ASSERT_TRUE(w.settle());
    // Recognises the game screen by its data: the first item whose game property is a map with an
    // id. Returns null when there is none.
    auto gameScreen = [&] {
        for (QObject* o : w.allItems())
            if (o->property("game").isValid() && o->property("game").toMap().contains("id")) return o;
        return static_cast<QObject*>(nullptr);
    };
    // A QPointer turns null when its object is destroyed. A plain pointer would dangle, and could
    // even equal the second screen if the memory were used again.
    QPointer<QObject> first = gameScreen();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->property("game").toMap().value("id").toString(), "chess");
    w.context->router()->navigate("/game/sudoku");
    ASSERT_TRUE(w.settle());
    QObject* second = gameScreen();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->property("game").toMap().value("id").toString(), "sudoku");
    // Either outcome is fine: the old screen is already gone, or it still exists next to a
    // different new one.
    EXPECT_TRUE(first.isNull() || first != second);
}

// QML and C++ must share one object per service. With a second instance, state set from C++ would
// never show up in the QML bindings.
TEST(Screens, QmlSingletonsAreTheApplicationsOwnInstances) {
    AppWindow w("Tester");
    ASSERT_TRUE(w.window);
    auto instance = [&](const char* name) {
        // Looks the type up by module, version and name. An unregistered name gives -1, for which
        // the engine has no instance, so the comparison below fails.
        const int id = qmlTypeId("Quorvy", 1, 0, name);
        return w.engine->singletonInstance<QObject*>(id);
    };
    EXPECT_EQ(instance("MessageService"), w.context->messages()) << "toasts raised in C++ must reach the toast host";
    EXPECT_EQ(instance("ProgressStore"), w.context->progress());
    EXPECT_EQ(instance("AppStore"), w.context->appStore());
    EXPECT_EQ(instance("Router"), w.context->router());
    EXPECT_EQ(instance("ProfileActions"), w.context->profiles());
}

TEST(Screens, IdentityMenuOpensAsPopOverAndAsSheet) {
    // Each size gets a window of its own: 1280 wide for the pop-over and 400 wide for the sheet.
    for (QSize size : {QSize(1280, 900), QSize(400, 700)}) {
        AppWindow w("Tester", {}, size);
        ASSERT_TRUE(w.settle());
        QQuickItem* chip = w.find("identityChip");
        ASSERT_TRUE(chip);
        // Raises the signal directly, so the test does not depend on where the chip lies in either
        // layout.
        QMetaObject::invokeMethod(chip, "clicked");
        // Gives the opening animation time to run, so the picture shows the menu and not its first
        // frame.
        QTest::qWait(400);
        const QImage shot = w.window->grabWindow();
        EXPECT_FALSE(shot.isNull());
        // Pictures are saved only on request. The variable's value is the target folder, and the
        // width keeps the files apart: menu-1280.png and menu-400.png.
        if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS"))
            shot.save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + QString("/menu-%1.png").arg(size.width()));
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

// The history holds "/" and then "/stats", so a single step back has to arrive at home.
TEST(Screens, AltLeftGoesBackButBackspaceDoesNot) {
    AppWindow w("Tester");
    w.context->router()->navigate("/stats");
    ASSERT_TRUE(w.settle());
    // Backspace belongs to text fields and games (clearing a cell), never to navigation.
    QTest::keyClick(w.window, Qt::Key_Backspace);
    // Settling first gives a wrongly handled Backspace time to navigate; without it, the path
    // could be compared too early and pass.
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.context->router()->path(), "/stats");
    QTest::keyClick(w.window, Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.context->router()->path(), "/");
}

namespace {

// A non-visual object (a pop-over, a dialog) by name, anywhere below the window's items.
QObject* findNamed(const AppWindow& w, const char* name) {
    // Pop-ups are plain objects and not visual items, so they are missing from the item list
    // itself. As allItems() visits the items one by one, looking at direct children is enough. The
    // inner loop returns at its first match; the result is null when nothing has that name.
    for (QQuickItem* item : w.allItems())
        for (QObject* child : item->findChildren<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            return child;
    return nullptr;
}

// The focus reason matters: Qt Quick Controls set visualFocus for keyboard reasons such as Tab,
// but not for a plain forceActiveFocus() call.
void keyFocus(QQuickItem* item) { item->forceActiveFocus(Qt::TabFocusReason); }

}  // namespace

// Drives home and a game's menu by keyboard alone. The steps build on each other: the arrow checks
// expect the first card in the top left place, and the option checks need the sudoku menu opened
// by the card before.
TEST(Screens, EnterActivatesTheFocusedCardAndOption) {
    AppWindow w("Tester");
    ASSERT_TRUE(w.settle());
    QTest::qWait(700);   // the cards' entrance
    QQuickItem* first = w.find("gameCard-memory-match");
    ASSERT_TRUE(first);

    // Arrows move between cards: right along the row, down by a row, back up and left.
    keyFocus(first);
    QTest::keyClick(w.window, Qt::Key_Right);
    QQuickItem* second = w.window->activeFocusItem();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->objectName().startsWith("gameCard-")) << second->objectName().toStdString();
    // x() and y() are relative to the parent item, so these comparisons rely on the cards sharing
    // one parent.
    EXPECT_GT(second->x(), first->x());
    EXPECT_EQ(second->y(), first->y());
    QTest::keyClick(w.window, Qt::Key_Down);
    QQuickItem* below = w.window->activeFocusItem();
    // Down has to keep the column: same x, larger y.
    EXPECT_EQ(below->x(), second->x());
    EXPECT_GT(below->y(), second->y());
    QTest::keyClick(w.window, Qt::Key_Up);
    QTest::keyClick(w.window, Qt::Key_Left);
    EXPECT_EQ(w.window->activeFocusItem(), first);
    QTest::keyClick(w.window, Qt::Key_Left);   // the first card stays put
    EXPECT_EQ(w.window->activeFocusItem(), first);

    // The last card is below the fold at 900 px: focusing it scrolls it into view.
    QQuickItem* main = w.find("mainArea");
    ASSERT_TRUE(main);
    QList<QQuickItem*> cards;
    for (QQuickItem* i : w.allItems())
        if (i->objectName().startsWith("gameCard-")) cards << i;
    // Cards that are out of view must exist too. If some were created only on scrolling, the
    // search for the last one would stop too early.
    ASSERT_EQ(cards.size(), static_cast<qsizetype>(gameCatalogue().size()));
    // The item order need not be the visual order, so the last card is found by position: the
    // lowest row, and within it the furthest right.
    QQuickItem* last = cards.last();
    for (QQuickItem* c : cards)
        if (c->y() > last->y() || (c->y() == last->y() && c->x() > last->x())) last = c;
    // Nothing has scrolled so far, so the card can only come into view through the focus change
    // that follows.
    EXPECT_EQ(main->property("contentY").toReal(), 0);
    keyFocus(last);
    QTest::qWait(50);
    // Mapped to the scrolling area itself, the position already accounts for contentY: zero is the
    // upper edge of the visible part and main->height() the lower one.
    const QPointF inView = last->mapToItem(main, QPointF(0, 0));
    EXPECT_GE(inView.y(), 0);
    EXPECT_LE(inView.y() + last->height(), main->height()) << "the focused card is visible";

    // Enter on a focused card opens its game, as Space does.
    QQuickItem* sudoku = w.find("gameCard-sudoku");
    ASSERT_TRUE(sudoku);
    keyFocus(sudoku);
    QTest::keyClick(w.window, Qt::Key_Return);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.context->router()->path(), "/game/sudoku");

    // Enter on a focused option chooses it (the keypad's Enter too).
    QTest::qWait(100);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Searched afresh for each key, because the first pass changes which options count as
        // chosen.
        QQuickItem* option = nullptr;
        for (QQuickItem* i : w.allItems())
            if (i->objectName().startsWith("option-") && !i->property("chosen").toBool() && i->isEnabled()) {
                option = i;
                break;
            }
        ASSERT_TRUE(option);
        keyFocus(option);
        // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter with
        // the keypad modifier; a handler for one does not see the other.
        QTest::keyClick(w.window, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        ASSERT_EVENTUALLY(option->property("chosen").toBool(), 1000);
        // Choosing must not move the focus, or the arrow keys would continue from somewhere else.
        EXPECT_TRUE(option->hasActiveFocus());
    }
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

// Opens each pop-up with Return and closes it with Escape. Focus has to move inside and then
// return to the button that opened it, otherwise a keyboard user would have to start again from
// the top.
TEST(Screens, EscapeClosesMenusAndTheFocusComesBack) {
    // The identity menu on a wide window, the filter pop-over on a narrow one.
    struct Case { QSize size; const char* opener; const char* popup; };
    for (const Case& c : {Case{{1280, 900}, "identityChip", "identityMenu"}, Case{{800, 900}, "filterButton", "filterPopup"}}) {
        AppWindow w("Tester", {}, c.size);
        ASSERT_TRUE(w.settle());
        QQuickItem* opener = w.find(c.opener);
        // Found before it is opened, so the pop-up object has to exist while it is still closed.
        QObject* popup = findNamed(w, c.popup);
        ASSERT_TRUE(opener && popup) << c.popup;
        keyFocus(opener);
        QTest::keyClick(w.window, Qt::Key_Return);
        ASSERT_EVENTUALLY(popup->property("opened").toBool(), 1000);
        QTest::qWait(50);
        EXPECT_NE(w.window->activeFocusItem(), opener) << c.popup << ": opened from the keyboard, the first entry has the focus";
        // The lookup runs for both cases, but the text is only required for the identity menu.
        // QUORVY_VERSION is a string literal, so the compiler joins it to the text in front.
        if (QQuickItem* about = w.find("aboutText"); QString(c.popup) == "identityMenu") {
            ASSERT_TRUE(about);
            EXPECT_EQ(about->property("text").toString(), QStringLiteral("Quorvy " QUORVY_VERSION)) << "the menu names the version --version prints";
        }
        QTest::keyClick(w.window, Qt::Key_Escape);
        // Waits on visible, not opened: opened already turns false when the closing animation
        // starts, while visible lasts until it has ended.
        ASSERT_EVENTUALLY(!popup->property("visible").toBool(), 1000);
        ASSERT_EVENTUALLY_EQ(w.window->activeFocusItem(), opener, 1000);
        // Having the focus is not enough. It has to come back with a keyboard reason, or the ring
        // would stay hidden.
        EXPECT_TRUE(opener->property("visualFocus").toBool()) << c.opener << " shows its focus ring again";
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

TEST(Screens, LeaderboardTagsGuestsAndTheStatsDialogClosesWithEscape) {
    AppWindow w("Tester");
    ASSERT_TRUE(w.settle());
    auto stats = w.context->services().get<GameStatsService>("GameStatsService");
    ASSERT_TRUE(stats);
    // This play names a player and an avatar but no profile, which is what makes it a guest's. It
    // is recorded before the game opens, so the leaderboard has an entry to show.
    stats::Play guest;
    guest.playerName = "Visitor";
    guest.avatarKey = "owl";
    guest.gameId = "sudoku";
    guest.variant = "9-easy";
    guest.score = 420;
    guest.outcome = "win";
    guest.playedAt = QDateTime::currentMSecsSinceEpoch();
    stats->recordPlay(guest);

    w.context->router()->navigate("/game/sudoku");
    ASSERT_TRUE(w.settle());
    QQuickItem* button = w.find("statsButton");
    ASSERT_TRUE(button);
    keyFocus(button);
    QTest::keyClick(w.window, Qt::Key_Return);
    // The header has a "guestTag" of its own (hidden for a profile): look inside the dialog.
    const auto dialogGuestTag = [&]() -> QQuickItem* {
        // Climbs from each tag through its visual parents and accepts it only below a pop-up's
        // item. That Qt class is private, so it is matched by its name instead of a cast. The
        // search is repeated on every poll, as the dialog's content may not be there yet.
        for (QQuickItem* item : w.allItems()) {
            if (item->objectName() != QLatin1String("guestTag")) continue;
            for (QQuickItem* p = item->parentItem(); p; p = p->parentItem())
                if (p->inherits("QQuickPopupItem")) return item;
        }
        return nullptr;
    };
    ASSERT_EVENTUALLY(dialogGuestTag(), 1000);
    ASSERT_EVENTUALLY(dialogGuestTag()->isVisible(), 1000);
    QTest::keyClick(w.window, Qt::Key_Escape);
    // The focus returning to the button shows that the dialog is closed and the keyboard user is
    // back at the starting point.
    ASSERT_EVENTUALLY_EQ(w.window->activeFocusItem(), button, 1000);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

// Covers the state between a first start and normal use: profiles are stored, but none has been
// chosen.
TEST(Screens, ProfilesWithNoneActiveStartWithoutWarnings) {
    QTemporaryDir dir;
    {
        // The first window only prepares the data folder. Its block ends before the second window
        // opens the same folder, so the database is closed in between.
        AppWindow first({}, {}, {1280, 900}, dir.path());
        ASSERT_TRUE(first.settle());
        auto profiles = first.context->services().get<ProfileService>("ProfileService");
        ASSERT_TRUE(profiles);
        // createProfile() only stores a profile. createAndActivate(), used in the welcome test,
        // would also select it and defeat the purpose here.
        profiles->createProfile("Sam", "fox", "kid");
        profiles->createProfile("Ana", "owl", "teen");
    }
    AppWindow w({}, {}, {1280, 900}, dir.path());
    ASSERT_TRUE(w.settle());
    // Unlike the welcome case, every route has to end at the profile list, since there is
    // something to pick from.
    for (const char* path : {"/", "/stats", "/game/sudoku", "/profiles"}) {
        w.context->router()->navigate(path);
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(w.context->router()->path(), "/profiles") << path;
    }
    EXPECT_FALSE(w.window->grabWindow().isNull());
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

// Opening data from a newer version must not pass quietly: the warning has to stay visible for as
// long as the window is open, in a large window and in a small one.
TEST(Screens, ANewerDataFolderKeepsItsNoticeOnScreen) {
    QTemporaryDir dir;
    {
        // A database from a later version of the program: only its version number matters.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QDir(dir.path()).filePath(DatabaseService::kFileName).toUtf8().constData(), &db), SQLITE_OK);
        // user_version is an integer that SQLite keeps in the file header for the application's
        // own use; 99 stands for a schema this program does not know yet.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE later (x); PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the application starts, so it meets a finished file that nobody else has
        // open.
        sqlite3_close(db);
    }
    // Both passes use the same folder. The second one sees the notice only if the first window
    // left the stored version number as it was.
    for (const QSize size : {QSize{1280, 900}, QSize{360, 640}}) {
        AppWindow w("Tester", {}, size, dir.path());
        ASSERT_TRUE(w.settle());
        QQuickItem* notice = w.find("storageNotice");
        ASSERT_TRUE(notice);
        QTest::qWait(3700);  // longer than a toast stays
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(w.context->appStore()->storageNotice(),
                  "This data folder was written by a newer version of Quorvy: nothing you do now is saved");
        // Scene coordinates are window coordinates, so the box can be compared with the window's
        // height directly.
        const QRectF box = notice->mapRectToScene(QRectF(0, 0, notice->width(), notice->height()));
        EXPECT_GE(box.top(), 0);
        EXPECT_LE(box.bottom(), size.height()) << "the notice lies inside the window";
        // A notice collapsed to no height would pass both edge checks, so a minimum height is
        // asked for as well.
        EXPECT_GT(box.height(), 20);
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

// On a 360 by 640 window a game's menu can be longer than the screen. The button that starts the
// game should be reachable without scrolling first.
TEST(Screens, TheMenuKeepsItsPlayButtonInReachOnSmallWindows) {
    AppWindow w("Tester", {}, {360, 640});
    ASSERT_TRUE(w.settle());
    for (const char* game : {"chess", "gk-quiz", "sudoku", "tic-tac-toe"}) {
        SCOPED_TRACE(game);
        w.context->router()->navigate(QString("/game/") + game);
        ASSERT_TRUE(w.settle());
        QQuickItem* play = w.find("menuPlayButton");
        QQuickItem* main = w.find("mainArea");
        ASSERT_TRUE(play && main);
        // Only the vertical position is measured, against the window height of 640. It is a lambda
        // because the box must be computed again after scrolling.
        const auto inWindow = [&] {
            const QRectF box = play->mapRectToScene(QRectF(0, 0, play->width(), play->height()));
            return box.top() >= 0 && box.bottom() <= 640;
        };
        EXPECT_TRUE(inWindow()) << "at the top of the menu";
        // Scrolled to the end, the button is back in its place in the menu and still in view.
        main->setProperty("contentY", std::max(0.0, main->property("contentHeight").toDouble() - main->height()));
        QTest::qWait(50);
        EXPECT_TRUE(play->isVisible());
        // isVisible() stays true for an item that is scrolled out of sight, so its place is
        // checked as well while the menu reports the button as stuck.
        if (QQuickItem* menu = play->parentItem(); menu && menu->property("playStuck").toBool()) {
            EXPECT_TRUE(inWindow()) << "scrolled down";
        }
        // Goes back to the top, so that the next game's first check does not start from this
        // scroll position.
        main->setProperty("contentY", 0);
    }
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

// Two ways out for a small window: tabbing to a filter that lies further down the list, and
// clearing a search that found nothing.
TEST(Screens, EveryFilterCanBeReachedOnASmallWindowAndAnEmptySearchOffersToClear) {
    AppWindow w("Tester", {}, {360, 640});
    ASSERT_TRUE(w.settle());
    QQuickItem* opener = w.find("filterButton");
    QObject* popup = findNamed(w, "filterPopup");
    ASSERT_TRUE(opener && popup);
    keyFocus(opener);
    QTest::keyClick(w.window, Qt::Key_Return);
    ASSERT_EVENTUALLY(popup->property("opened").toBool(), 1000);
    QQuickItem* newToMe = nullptr;
    // Twenty Tabs are the limit, so an unreachable filter fails the assertion below instead of
    // looping for ever. The short wait in each round lets the focus change and the scrolling take
    // effect.
    for (int i = 0; i < 20 && !newToMe; ++i) {
        QTest::keyClick(w.window, Qt::Key_Tab);
        QTest::qWait(30);
        QQuickItem* focused = w.window->activeFocusItem();
        // There may be no focused item for a moment, so the pointer is tested before its name is
        // read.
        if (focused && focused->objectName() == "filterNewToMe") newToMe = focused;
    }
    ASSERT_TRUE(newToMe) << "Tab reaches \"New to me\"";
    QTest::qWait(50);
    const QRectF box = newToMe->mapRectToScene(QRectF(0, 0, newToMe->width(), newToMe->height()));
    // Having the focus does not prove that the filter can be seen; the list also has to scroll it
    // between 0 and 640.
    EXPECT_GE(box.top(), 0);
    EXPECT_LE(box.bottom(), 640) << "the list scrolled it into the window";
    if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS"))
        w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/home-filters-small.png");
    QTest::keyClick(w.window, Qt::Key_Escape);
    ASSERT_EVENTUALLY(!popup->property("visible").toBool(), 1000);

    QQuickItem* search = w.find("searchField");
    ASSERT_TRUE(search);
    search->forceActiveFocus();
    // Typed key by key, because setting the text property would not count as user input. No game
    // is expected to match "zzzq", so the list becomes empty and the clear button appears.
    for (char c : std::string("zzzq")) QTest::keyClick(w.window, c);
    QQuickItem* clear = w.find("clearSearchButton");
    ASSERT_TRUE(clear);
    ASSERT_EVENTUALLY(clear->isVisible(), 2000);
    clear->forceActiveFocus();
    QTest::keyClick(w.window, Qt::Key_Return);
    // One press has to do both: empty the field and, with the results back, hide the button again.
    ASSERT_EVENTUALLY(!clear->isVisible(), 2000);
    EXPECT_EQ(search->property("text").toString(), "");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

// Covers what home keeps between visits: the row of games to continue, the scroll position and the
// search text. All parts share one window, so each starts from the state the previous one left.
TEST(Screens, HomeRemembersItsPlaceAndOffersToContinue) {
    AppWindow w("Tester", {}, {1280, 900});
    ASSERT_TRUE(w.settle());
    auto stats = w.context->services().get<GameStatsService>("GameStatsService");
    const qint64 me = w.context->appStore()->activeProfile().toMap().value("id").toLongLong();
    // Three kinds of history are set up: sudoku has a saved game, sokoban only a list of completed
    // levels, and hangman, below, just a finished play. The first and the last should appear in
    // the row.
    stats->saveGameState(me, "sudoku", QJsonObject{{"cells", "x"}});
    stats->saveGameState(me, "sokoban", QJsonObject{{"completed", QJsonArray{}}});  // level progress, nothing to resume
    stats::Play play;
    play.profileId = me;
    play.playerName = "Tester";
    play.gameId = "hangman";
    play.variant = "animals";
    play.outcome = "win";
    play.playedAt = QDateTime::currentMSecsSinceEpoch();
    stats->recordPlay(play);

    // The data was written while home was already open, so the test leaves and returns to have the
    // row built from it.
    w.context->router()->navigate("/stats");
    ASSERT_TRUE(w.settle());
    w.context->router()->navigate("/");
    ASSERT_TRUE(w.settle());
    QQuickItem* row = w.find("continuePlaying");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->isVisible());
    ASSERT_TRUE(w.find("continue-sudoku") && w.find("continue-hangman"));
    EXPECT_FALSE(w.find("continue-sokoban"));
    if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS"))
        w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/home-continue-wide.png");
    // Back from a game, the cards are there at once: the entrance played once.
    QQuickItem* card = w.find("gameCard-memory-match");
    ASSERT_TRUE(card);
    // Read straight after settling and without a wait, so a replayed entrance would still show an
    // opacity below 1.
    EXPECT_DOUBLE_EQ(card->opacity(), 1.0);

    // The scroll position and the search survive a game.
    QQuickItem* main = w.find("mainArea");
    ASSERT_TRUE(main);
    main->setProperty("contentY", 420);
    w.context->router()->navigate("/game/sudoku");
    ASSERT_TRUE(w.settle());
    w.context->router()->navigate("/");
    ASSERT_TRUE(w.settle());
    // Polled for up to a second, because the position can only be restored once the content is
    // tall enough to scroll that far.
    ASSERT_EVENTUALLY_EQ(main->property("contentY").toDouble(), 420.0, 1000);

    QQuickItem* search = w.find("searchField");
    ASSERT_TRUE(search);
    search->forceActiveFocus();
    for (char c : std::string("sud")) QTest::keyClick(w.window, c);
    QTest::qWait(50);
    QQuickItem* sudoku = w.find("gameCard-sudoku");
    ASSERT_TRUE(sudoku);
    EXPECT_DOUBLE_EQ(sudoku->opacity(), 1.0) << "typing does not replay the entrance";
    // The row still exists during a search, so it is found and then has to be hidden.
    EXPECT_FALSE(w.find("continuePlaying")->isVisible()) << "a search shows only its results";
    w.context->router()->navigate("/game/sudoku");
    ASSERT_TRUE(w.settle());
    w.context->router()->navigate("/");
    ASSERT_TRUE(w.settle());
    // Looked up again, because the field found earlier belonged to the home screen that was left
    // for the game.
    search = w.find("searchField");
    EXPECT_EQ(search->property("text").toString(), "sud");
    search->setProperty("text", "");   // leaves the memory clean for later tests in this process
    // Qt emits textEdited only for typing, not when code sets the text, so it is raised by hand
    // for the screen to take over the empty search.
    QMetaObject::invokeMethod(search, "textEdited");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

namespace {
// Qt's message handler is a plain function pointer without a context argument, so the captured
// lines need a variable at file level.
QStringList g_logged;
void keepLog(QtMsgType, const QMessageLogContext&, const QString& text) { g_logged << text; }
// SQLite calls this while it compiles a statement. For SQLITE_READ the first name is the table and
// the second the column, so any statement reading a gamePlays column fails to compile, while
// everything else is allowed. For other actions the name can be null, hence the test before
// comparing.
int denyPlays(void*, int action, const char* table, const char*, const char*, const char*) {
    return action == SQLITE_READ && table && qstrcmp(table, "gamePlays") == 0 ? SQLITE_DENY : SQLITE_OK;
}
}  // namespace

// Makes real queries fail in a healthy database and checks that each of the two screens leaves its
// own line in the log.
TEST(Screens, StatsThatCannotBeReadAreLoggedUnderTheScreensTexts) {
    AppWindow w("Tester");
    ASSERT_TRUE(w.settle());
    auto db = w.context->services().get<DatabaseService>("DatabaseService");
    ASSERT_TRUE(db);
    // The list outlives a single test, so lines from an earlier run in this process have to go
    // first.
    g_logged.clear();
    const auto previous = qInstallMessageHandler(keepLog);
    sqlite3_set_authorizer(db->connection().handle(), &denyPlays, nullptr);
    w.context->router()->navigate("/stats");
    // From here to the restoring calls there is no ASSERT: it would return early and leave the
    // handler installed for later tests. That is why the results of settle() are ignored and the
    // button is tested with a plain if.
    w.settle();
    w.context->router()->navigate("/game/sudoku");
    w.settle();
    QQuickItem* button = w.find("statsButton");
    if (button) {
        keyFocus(button);
        QTest::keyClick(w.window, Qt::Key_Return);
        QTest::qWait(200);
    }
    // A null callback removes the restriction. Both hooks are undone before the expectations, so a
    // failure there is reported under normal conditions.
    sqlite3_set_authorizer(db->connection().handle(), nullptr, nullptr);
    qInstallMessageHandler(previous);
    const QString log = g_logged.join("\n");
    // The first text comes from the stats page and the second from the dialog in the game; the
    // captured log is printed if either is missing.
    EXPECT_TRUE(log.contains("Failed to load stats")) << log.toStdString();
    EXPECT_TRUE(log.contains("Failed to load game stats modal")) << log.toStdString();
}
