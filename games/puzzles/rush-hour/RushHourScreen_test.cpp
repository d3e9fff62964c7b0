// The Rush Hour screen offscreen: jams freed from the keyboard (Space picks a vehicle, the
// arrows of its axis slide it) are scored, recorded and ticked; taps select vehicles; the
// last jam of a pack shows the pack panel.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "data/stats/StatsQueries.h"
#include "games/puzzles/rush-hour/RushHourController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"

#include <gtest/gtest.h>

using namespace quorvy;

namespace {

RushHourController* openRushHour(AppWindow& w) {
    w.context->router()->navigate("/game/rush-hour");
    if (!w.settle()) return nullptr;
    return findObject<RushHourController>(w);
}

using screentest::shot;

void key(AppWindow& w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(w.window, k, mods); }

bool waitForPanel(AppWindow& w, GameController* c) {
    for (int i = 0; i < 200 && !c->panelOpen(); ++i) QTest::qWait(10);
    QTest::qWait(60);
    w.settle();
    return c->panelOpen();
}

// Plays the solver's route with the keyboard only: Space until the vehicle is selected, then
// its axis's arrows.
void playRoute(AppWindow& w, RushHourController* c, const rushhour::Level& level) {
    const auto route = rushhour::solve(rushhour::parseVehicles(level.vehicles).vehicles);
    ASSERT_TRUE(route.has_value());
    for (const rushhour::SolutionMove& m : *route) {
        for (int guard = 0; c->selected() != m.vehicle && guard < 12; ++guard) key(w, Qt::Key_Space);
        const bool horizontal = c->selectedHorizontal();
        const Qt::Key arrow = horizontal ? (m.cells > 0 ? Qt::Key_Right : Qt::Key_Left) : (m.cells > 0 ? Qt::Key_Down : Qt::Key_Up);
        for (int k = 0; k < std::abs(m.cells); ++k) key(w, arrow);
    }
}

QVariantList ints(std::initializer_list<int> values) {
    QVariantList out;
    for (int v : values) out << v;
    return out;
}

struct Look {
    const char* theme;
    QSize size;
    const char* tag;
};
const Look kLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                       {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};

}  // namespace

TEST(RushHourScreen, JamsFreedFromTheKeyboardAreScoredRecordedAndTicked) {
    AppWindow w("Maya");
    auto* c = openRushHour(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->packId(), "easy");
    c->startPack();
    ASSERT_TRUE(w.settle());
    ASSERT_EQ(c->phase(), "playing");
    EXPECT_EQ(c->title(), "1. One in the Way");
    auto* lot = w.find("rushHourLot");
    ASSERT_TRUE(lot);
    EXPECT_TRUE(lot->hasActiveFocus());
    EXPECT_EQ(c->selected(), 0) << "the red car is selected at the start";
    const QVariantMap red = c->vehicles()[0].toMap();
    EXPECT_EQ(red.value("name"), "Red car (escape me!)");
    EXPECT_EQ(c->vehicles()[1].toMap().value("name"), "Vehicle 1");
    EXPECT_EQ(c->vehicles()[1].toMap().value("colour"), "#3b82f6");

    // Up and down do nothing to a horizontal car; left at the edge is blocked and free.
    key(w, Qt::Key_Up);
    key(w, Qt::Key_Left);
    EXPECT_EQ(c->moves(), 0);
    // The red car runs into the vertical car: one move, however far it slid.
    key(w, Qt::Key_Right);
    key(w, Qt::Key_Right);
    key(w, Qt::Key_Right);
    EXPECT_EQ(c->moves(), 1);
    EXPECT_EQ(c->game().vehicles[0].col, 1);
    // Space selects the vertical car; selecting costs nothing; left and right do nothing to it.
    key(w, Qt::Key_Space);
    EXPECT_EQ(c->selected(), 1);
    EXPECT_FALSE(c->selectedHorizontal());
    key(w, Qt::Key_Right);
    EXPECT_EQ(c->moves(), 1);
    key(w, Qt::Key_Up);
    EXPECT_EQ(c->moves(), 2);
    key(w, Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(c->selected(), 0);
    // Digits pick a vehicle by its number; a number with no vehicle changes nothing.
    key(w, Qt::Key_1);
    EXPECT_EQ(c->selected(), 1);
    key(w, Qt::Key_5);
    EXPECT_EQ(c->selected(), 1);
    key(w, Qt::Key_0);
    EXPECT_EQ(c->selected(), 0);
    for (int i = 0; i < 3; ++i) key(w, Qt::Key_Right);
    EXPECT_EQ(c->phase(), "levelClear");
    EXPECT_EQ(c->moves(), 3);
    EXPECT_EQ(c->roundEnd().title, "The car escaped!");
    EXPECT_EQ(c->roundEnd().subtitle, "3 moves (par 2)");
    EXPECT_EQ(c->roundEnd().score, 233);
    EXPECT_EQ(c->roundEnd().stars, 2);
    EXPECT_EQ(c->completedList(), ints({0}));
    ASSERT_TRUE(waitForPanel(w, c));

    // Play again opens level 2, which the keyboard frees in par.
    key(w, Qt::Key_Return);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->title(), "2. Tall Truck");
    playRoute(w, c, rushhour::packs()[0].levels[1]);
    EXPECT_EQ(c->phase(), "levelClear");
    EXPECT_EQ(c->moves(), 2);
    EXPECT_EQ(c->roundEnd().score, 350);
    EXPECT_EQ(c->roundEnd().stars, 3);
    EXPECT_EQ(c->completedList(), ints({0, 1}));

    StatsQueries results;
    const QVariantList plays = results.historyForGame("rush-hour", 10);
    ASSERT_EQ(plays.size(), 2);
    QStringList variants;
    for (const QVariant& p : plays) variants << p.toMap().value("variant").toString();
    variants.sort();
    EXPECT_EQ(variants, QStringList({"easy-1", "easy-2"}));
    ASSERT_TRUE(waitForPanel(w, c));
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(RushHourScreen, TapsSelectAndTheLastJamShowsThePackPanelInEveryLook) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.tag);
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openRushHour(w);
        ASSERT_TRUE(c);
        shot(w, QString("rush-hour-menu-") + look.tag);
        c->setPackId("hard");
        c->pickLevel(3);
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(c->title(), "4. Full Lot");
        auto* lot = w.find("rushHourLot");
        ASSERT_TRUE(lot);
        EXPECT_LE(lot->width() + 50, look.size.width()) << "the lot and its exit fit the width";
        const QPointF bottom = lot->mapToScene(QPointF(0, lot->height()));
        EXPECT_LE(bottom.y(), look.size.height());

        // A tap on vehicle 7 (the car at 0,0) selects it.
        const double cell = (lot->width() - 20) / 6;
        const QPointF inCar = lot->mapToScene(QPointF(10 + cell * 0.5, 10 + cell * 0.5));
        QTest::mouseClick(w.window, Qt::LeftButton, Qt::NoModifier, inCar.toPoint());
        EXPECT_EQ(c->selected(), 7);
        EXPECT_EQ(c->moves(), 0) << "selecting costs nothing";
        EXPECT_TRUE(lot->hasActiveFocus());
        shot(w, QString("rush-hour-play-") + look.tag);

        playRoute(w, c, rushhour::packs()[2].levels[3]);
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().title, "Pack complete!");
        EXPECT_EQ(c->roundEnd().subtitle, "Every hard jam untangled!");
        EXPECT_EQ(c->roundEnd().stats[0].toMap().value("label"), "Final level score");
        EXPECT_EQ(c->roundEnd().stats[0].toMap().value("value").toInt(), 350);
        EXPECT_EQ(c->game().vehicles[0].col, 4) << "the red car stays in the lot";
        ASSERT_TRUE(waitForPanel(w, c));
        shot(w, QString("rush-hour-over-") + look.tag);
        key(w, Qt::Key_Return);
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(c->title(), "1. Gridlock");
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}
