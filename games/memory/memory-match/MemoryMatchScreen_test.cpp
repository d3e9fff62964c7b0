// Memory Match through the real screen, offscreen: a solo round played by keyboard to the
// end panel, pass-and-play rounds with turns, ties and winners, and the pause that back
// must cancel. QUORVY_TEST_SHOTS saves pictures; QUORVY_TEST_THEME and QUORVY_TEST_SIZE
// (e.g. 360x640) choose the look.

#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "games/memory/memory-match/MemoryMatchController.h"
#include "tests/support/app_window.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <QFontDatabase>
#include <QQmlComponent>
#include <map>

using namespace quorvy;

namespace {

// Reads a size such as 360x640 and falls back to 1280 × 900 when the text does not split into
// exactly two parts.
QSize windowSize() {
    const QStringList wh = qEnvironmentVariable("QUORVY_TEST_SIZE", "1280x900").split('x');
    return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize(1280, 900);
}

// Opens the app window on the memory-match route and keeps the controller it finds. If the window
// does not settle or no controller is found, c stays null, so the tests check it before use. Short
// pauses keep the rounds quick, and the fixed seed makes the deals repeatable.
struct Screen {
    AppWindow w{"Maya", qEnvironmentVariable("QUORVY_TEST_THEME"), windowSize()};
    MemoryMatchController* c = nullptr;

    Screen() {
        w.context->router()->navigate("/game/memory-match");
        if (!w.settle()) return;
        c = findObject<MemoryMatchController>(w);
        if (c) {
            c->setDelaysForTests(15, 30);
            c->setRandom(seededRandom(11));
        }
    }
    // Does nothing unless a picture folder is set, so normal runs skip the half-second wait. The
    // theme and size go into the name, as in memory-menu-light-1280x900.png.
    void shot(const QString& name) {
        if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) return;
        QTest::qWait(500);  // let the flips and panels finish moving
        const QString suffix = QStringLiteral("-%1-%2").arg(qEnvironmentVariable("QUORVY_TEST_THEME", "light"), qEnvironmentVariable("QUORVY_TEST_SIZE", "1280x900"));
        w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/memory-" + name + suffix + ".png");
    }
    // The card ids of each symbol, pair by pair, in deck order of their first card.
    std::vector<std::pair<int, int>> pairs() const {
        // The map sorts by symbol key, so a separate list remembers the order in which the symbols
        // first appear in the deck.
        std::map<QString, std::vector<int>> byKey;
        std::vector<QString> order;
        for (int i = 0; i < c->cards()->rowCount(); ++i) {
            const QString k = c->keyOf(i);
            if (byKey[k].empty()) order.push_back(k);
            byKey[k].push_back(i);
        }
        std::vector<std::pair<int, int>> out;
        // Reads two positions for each symbol, which relies on the deck holding every symbol as a
        // pair.
        for (const QString& k : order) out.emplace_back(byKey[k][0], byKey[k][1]);
        return out;
    }
    // Turns two cards and waits until the pause has passed, because flips made while the board is
    // locked are ignored. A failed assertion leaves just this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void flipPair(int a, int b) {
        c->flip(a);
        c->flip(b);
        ASSERT_EVENTUALLY(!c->locked(), 2000);
    }
    QVariant role(int id, int role) const { return c->cards()->data(c->cards()->index(id), role); }
};

void key(Screen& s, Qt::Key k) { QTest::keyClick(s.w.window, k); }

// Walks the focus card to `target` with the arrow keys.
void focusOn(Screen& s, int target) {
    // Goes to the right row first and then along it, picking the direction by comparison so that
    // it does not rely on wrapping. From card 0 to card 13 on four columns it presses Down three
    // times and Right once.
    const int cols = s.c->columns();
    while (s.c->focusCard() / cols < target / cols) key(s, Qt::Key_Down);
    while (s.c->focusCard() / cols > target / cols) key(s, Qt::Key_Up);
    while (s.c->focusCard() % cols < target % cols) key(s, Qt::Key_Right);
    while (s.c->focusCard() % cols > target % cols) key(s, Qt::Key_Left);
}

}  // namespace

TEST(MemoryMatchScreen, SoloRoundByKeyboardReachesTheEndPanelAndIsRecorded) {
    Screen s;
    ASSERT_TRUE(s.c);
    EXPECT_EQ(s.c->phase(), "menu");
    EXPECT_EQ(s.c->startLabel(), "Start game");
    EXPECT_EQ(s.c->bestText(), "") << "no best yet";
    s.shot("menu");
    // Chosen before start, because the theme is refused once the menu has been left.
    s.c->setTheme("emojis");
    s.c->start();
    ASSERT_EQ(s.c->phase(), "playing");
    EXPECT_EQ(s.c->pairs(), 8);
    EXPECT_EQ(s.c->columns(), 4);
    QQuickItem* board = s.w.find("memoryBoard");
    ASSERT_TRUE(board);
    // The arrow keys are sent to the window and reach the board only while it has the focus.
    ASSERT_EVENTUALLY(board->hasActiveFocus(), 1000);

    const auto pairs = s.pairs();
    ASSERT_EQ(pairs.size(), 8u);
    // A miss first: two cards of different pairs turn back after the pause.
    focusOn(s, pairs[0].first);
    // Return here, Space for the second card and Enter further down: the three keys must turn a
    // card alike.
    key(s, Qt::Key_Return);
    EXPECT_EQ(s.role(pairs[0].first, MemoryMatchCards::AccessibleNameRole).toString(), "Card showing " + s.c->keyOf(pairs[0].first));
    focusOn(s, pairs[1].first);
    key(s, Qt::Key_Space);
    // A move is counted when the second card turns up, before the pause has settled the pair.
    EXPECT_EQ(s.c->moves(), 1);
    EXPECT_TRUE(s.c->locked());
    // The next flips would be ignored while the miss is still showing.
    ASSERT_EVENTUALLY(!s.c->locked(), 2000);
    EXPECT_EQ(s.role(pairs[0].first, MemoryMatchCards::AccessibleNameRole).toString(), "Hidden card");
    EXPECT_EQ(s.c->matchedPairs(), 0);

    // Then every pair by keyboard; a screenshot half-way with one card up.
    for (size_t i = 0; i < pairs.size(); ++i) {
        focusOn(s, pairs[i].first);
        key(s, Qt::Key_Enter);
        if (i == 5) s.shot("play");
        focusOn(s, pairs[i].second);
        key(s, Qt::Key_Space);
        // The last pair leads to the end of the round, which is awaited by its phase after the
        // loop.
        if (i + 1 < pairs.size()) {
            ASSERT_EVENTUALLY(!s.c->locked(), 2000);
        }
    }
    ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("over"), 2000);
    // Eight matches and the one miss at the start.
    EXPECT_EQ(s.c->moves(), 9);
    EXPECT_EQ(s.c->matchedPairs(), 8);
    // Worked out again from the rules with the controller's stopped time, so it holds however long
    // the run took.
    EXPECT_EQ(s.c->roundEnd().score, memorymatch::soloScore(8, 9, s.c->elapsed()));
    EXPECT_EQ(s.c->roundEnd().stars, 3);
    EXPECT_TRUE(s.c->roundEnd().isNewBest);
    EXPECT_EQ(s.c->roundEnd().outcome, "win");
    EXPECT_EQ(s.c->roundEnd().subtitle, "You cleared the 4 × 4 board!");
    // The colour for a solo match, where no player owns the card.
    EXPECT_EQ(s.role(pairs[0].first, MemoryMatchCards::MatchColorRole).toString(), "#10b981");
    const QVariantList stats = s.c->roundEnd().stats;
    // Score, moves and time, plus the best score, which is listed because this first result is
    // already the best.
    ASSERT_EQ(stats.size(), 4);
    EXPECT_EQ(stats[3].toMap().value("label"), "Best score");
    EXPECT_EQ(stats[3].toMap().value("value").toInt(), s.c->roundEnd().score);
    s.shot("over");

    const QVariantList plays = StatsQueries().historyForGame("memory-match", 10);
    ASSERT_EQ(plays.size(), 1);
    EXPECT_EQ(plays[0].toMap().value("variant"), "4x4");
    // The history stores a solo round as complete, although the end panel calls it a win.
    EXPECT_EQ(plays[0].toMap().value("outcome"), "complete");
    EXPECT_EQ(plays[0].toMap().value("score").toInt(), s.c->roundEnd().score);

    // Back in the menu the best line is per grid, whatever the theme.
    s.c->toMenu();
    s.c->setTheme("shapes");
    // The theme has changed since the round, yet the best score still shows because it is looked
    // up by grid alone.
    EXPECT_EQ(s.c->bestText(), QString("Best score on 4 × 4: %1").arg(s.c->roundEnd().score));
    s.c->setGrid("6x6");
    // Nothing has been played on this grid, so the line is empty.
    EXPECT_EQ(s.c->bestText(), "");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(MemoryMatchScreen, TwoPlayersTakeTurnsAndATieHasNoWinner) {
    Screen s;
    ASSERT_TRUE(s.c);
    s.c->setMode("multi");
    // Multi mode has no participants yet and needs at least two.
    EXPECT_FALSE(s.c->canStart());
    EXPECT_EQ(s.c->startLabel(), "Add players to start");
    const QVariantMap maya = s.w.context->appStore()->activeProfile().toMap();
    // Maya is tied to the active profile while Sam has no profile id, so the round mixes both
    // kinds of player.
    s.c->setParticipants({QVariantMap{{"profileId", maya.value("id")}, {"name", "Maya"}, {"avatarKey", "cat"}, {"score", 0}},
                          QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}, {"score", 0}}});
    ASSERT_TRUE(s.c->canStart());
    s.shot("menu-multi");
    s.c->setTheme("shapes");
    s.c->start();
    const auto pairs = s.pairs();
    ASSERT_EQ(pairs.size(), 8u);

    // Maya misses: the turn passes to Sam.
    ASSERT_NO_FATAL_FAILURE(s.flipPair(pairs[0].first, pairs[1].first));
    // Players are counted from zero: 0 is Maya and 1 is Sam.
    EXPECT_EQ(s.c->currentPlayer(), 1);
    // Sam matches four pairs in a row, keeping the turn, then misses.
    for (int i = 0; i < 4; ++i) {
        ASSERT_NO_FATAL_FAILURE(s.flipPair(pairs[i].first, pairs[i].second));
        EXPECT_EQ(s.c->currentPlayer(), 1);
    }
    // The card carries the colour of player 1, who matched it.
    EXPECT_EQ(s.role(pairs[0].first, MemoryMatchCards::MatchColorRole).toString(), "#f59e0b");
    // With the shapes theme the spoken name comes from the shape, not from the symbol key as it
    // did with emojis.
    EXPECT_EQ(s.role(pairs[0].first, MemoryMatchCards::AccessibleNameRole).toString(), "Card showing " + s.role(pairs[0].first, MemoryMatchCards::ShapeRole).toString());
    s.c->flip(pairs[4].first);
    s.shot("play-multi");
    s.c->flip(pairs[5].first);
    s.c->flip(pairs[6].first);  // a third card during the pause does nothing
    EXPECT_EQ(s.c->faceUp().size(), 2u);
    ASSERT_EVENTUALLY(!s.c->locked(), 2000);
    EXPECT_EQ(s.c->currentPlayer(), 0);
    // Maya takes the other four: 4–4.
    for (int i = 4; i < 8; ++i) ASSERT_NO_FATAL_FAILURE(s.flipPair(pairs[i].first, pairs[i].second));
    // The last match still has its pause to run before the phase changes.
    ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("over"), 2000);
    EXPECT_EQ(s.role(pairs[7].first, MemoryMatchCards::MatchColorRole).toString(), "#8b5cf6");
    EXPECT_EQ(s.c->winnerIndex(), -1);
    EXPECT_EQ(s.c->roundEnd().outcome, "draw");
    EXPECT_EQ(s.c->roundEnd().title, "It's a tie!");
    EXPECT_EQ(s.c->roundEnd().subtitle, "4 pairs each — evenly matched!");
    // Maya's miss, Sam's four matches and his miss, then Maya's four matches: 1 + 4 + 1 + 4.
    EXPECT_EQ(s.c->moves(), 10);
    s.shot("over-tie");

    const QVariantList plays = StatsQueries().historyForGame("memory-match", 10);
    // One round is recorded as a row for each player, including the one without a profile.
    ASSERT_EQ(plays.size(), 2);
    for (const QVariant& p : plays) {
        EXPECT_EQ(p.toMap().value("outcome"), "draw");
        EXPECT_EQ(p.toMap().value("score").toInt(), 4);
        EXPECT_EQ(p.toMap().value("variant"), "4x4");
    }
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(MemoryMatchScreen, ThreePlayersTheTopScorerWins) {
    Screen s;
    ASSERT_TRUE(s.c);
    s.c->setMode("multi");
    s.c->setParticipants({QVariantMap{{"profileId", QVariant()}, {"name", "Ana"}, {"avatarKey", "fox"}, {"score", 0}},
                          QVariantMap{{"profileId", QVariant()}, {"name", "Ben"}, {"avatarKey", "owl"}, {"score", 0}},
                          QVariantMap{{"profileId", QVariant()}, {"name", "Cy"}, {"avatarKey", "panda"}, {"score", 0}}});
    s.c->setTheme("flags");
    s.c->start();
    const auto pairs = s.pairs();
    ASSERT_NO_FATAL_FAILURE(s.flipPair(pairs[0].first, pairs[1].first));  // Ana misses
    // The same two cards can be used again, because a miss turns them back.
    ASSERT_NO_FATAL_FAILURE(s.flipPair(pairs[0].first, pairs[1].first));  // Ben misses
    EXPECT_EQ(s.c->currentPlayer(), 2);
    ASSERT_NO_FATAL_FAILURE(s.flipPair(pairs[0].first, pairs[0].second));  // Cy matches
    s.shot("play-flags");
    ASSERT_NO_FATAL_FAILURE(s.flipPair(pairs[1].first, pairs[2].first));   // ... then misses: back to Ana
    // After the third player the turn wraps round to the first.
    EXPECT_EQ(s.c->currentPlayer(), 0);
    // A match keeps the turn, so Ana takes the seven pairs left without a break and wins by 7 to
    // 1.
    for (size_t i = 1; i < pairs.size(); ++i) ASSERT_NO_FATAL_FAILURE(s.flipPair(pairs[i].first, pairs[i].second));
    ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("over"), 2000);
    EXPECT_EQ(s.c->winnerIndex(), 0);
    EXPECT_EQ(s.c->roundEnd().title, "Ana wins!");
    EXPECT_EQ(s.c->roundEnd().subtitle, "7 pairs collected");
    const QVariantList players = s.c->players();
    ASSERT_EQ(players.size(), 3);
    EXPECT_EQ(players[2].toMap().value("score").toInt(), 1);
    s.shot("over-winner");
    QStringList outcomes;
    for (const QVariant& p : StatsQueries().historyForGame("memory-match", 10))
        outcomes << p.toMap().value("playerName").toString() + ":" + p.toMap().value("outcome").toString();
    // Sorted so that the comparison does not depend on the order in which the history lists the
    // players.
    outcomes.sort();
    EXPECT_EQ(outcomes, (QStringList{"Ana:win", "Ben:lose", "Cy:lose"}));
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(MemoryMatchScreen, TheTimeIsTakenWhenTheLastPairTurnsUp) {
    Screen s;
    ASSERT_TRUE(s.c);
    s.c->start();
    // Measures real time beside the game clock, to tell the moment of the last flip from the later
    // moment when the panel opens.
    QElapsedTimer wall;
    wall.start();
    const auto pairs = s.pairs();
    // Stops one pair short, so the final pair can be turned under a different pause.
    for (size_t i = 0; i + 1 < pairs.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(s.flipPair(pairs[i].first, pairs[i].second));
        ASSERT_EVENTUALLY(!s.c->locked(), 2000);
    }
    // A long pause after the last pair: none of it may count.
    s.c->setDelaysForTests(1500, 30);
    // The pause length is read when a pair turns up, so the longer one set just above applies to
    // this pair in the middle of the round.
    s.c->flip(pairs.back().first);
    s.c->flip(pairs.back().second);
    const qint64 atLastPair = wall.elapsed();
    const int elapsedAtLastPair = s.c->elapsed();
    EXPECT_EQ(s.c->phase(), "playing") << "the pair still shows before the panel";
    ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("over"), 4000);
    // The panel must really have waited out the pause of 1500 ms; 100 ms are left for the timers
    // and the measuring.
    EXPECT_GE(wall.elapsed(), atLastPair + 1400);
    // The clock stopped on the flip itself, so it reads the same after the pause.
    EXPECT_EQ(s.c->elapsed(), elapsedAtLastPair);
    // Eight pairs in eight moves, scored with the time held at the last flip.
    EXPECT_EQ(s.c->roundEnd().score, memorymatch::soloScore(8, 8, elapsedAtLastPair));
    const QVariantList plays = StatsQueries().historyForGame("memory-match", 10);
    ASSERT_EQ(plays.size(), 1);
    // The wall timer started slightly after the game clock, so the recorded time gets 50 ms of
    // slack. Had the pause been counted, it would be over by far more.
    EXPECT_LE(plays[0].toMap().value("timeMs").toLongLong(), atLastPair + 50);
}

TEST(MemoryMatchScreen, BackCancelsThePendingPauseAndRestartDealsAfresh) {
    Screen s;
    ASSERT_TRUE(s.c);
    // Long enough to leave the round while the pause is pending, and short enough for the waits of
    // 150 ms below to outlast it.
    s.c->setDelaysForTests(60, 60);
    s.c->start();
    auto pairs = s.pairs();
    s.c->flip(pairs[0].first);
    s.c->flip(pairs[0].second);
    // Shows that a pause really is pending, without which the cancelling below would prove
    // nothing.
    ASSERT_TRUE(s.c->locked());
    s.c->toMenu();
    EXPECT_FALSE(s.c->locked());
    EXPECT_TRUE(s.c->faceUp().empty());
    // Waits past the moment at which the cancelled pair would have settled.
    QTest::qWait(150);
    EXPECT_EQ(s.c->matchedPairs(), 0) << "the cancelled match never lands";
    EXPECT_EQ(s.c->phase(), "menu");
    s.c->flip(pairs[1].first);
    EXPECT_TRUE(s.c->faceUp().empty()) << "no turning outside a round";

    // Accepted because the round has been left; while playing, the call would be ignored.
    s.c->setGrid("8x8");
    s.c->setTheme("numbers");
    s.c->start();
    EXPECT_EQ(s.c->moves(), 0);
    // A new grid size has to reach the card model too, which goes from 16 rows to 64.
    EXPECT_EQ(s.c->cards()->rowCount(), 64);
    EXPECT_EQ(s.c->columns(), 8);
    // Read again after a deal, since the old positions say nothing about the new deck.
    pairs = s.pairs();
    s.c->flip(pairs[0].first);
    s.c->flip(pairs[1].first);
    s.c->start();  // play again while a miss is pending
    // Gives the miss of the earlier round time to fire, had the restart not cancelled it.
    QTest::qWait(150);
    EXPECT_EQ(s.c->moves(), 0);
    EXPECT_FALSE(s.c->locked());
    pairs = s.pairs();  // a new deal
    ASSERT_NO_FATAL_FAILURE(s.flipPair(pairs[0].first, pairs[0].first));  // the same card twice is one card
    // The repeated flip was ignored, so the board did not lock and flipPair returned at once with
    // one card still up.
    EXPECT_EQ(s.c->faceUp().size(), 1u);
    // Completes the pair with the card already showing, so the ignored flip has done no harm to
    // the turn.
    s.c->flip(pairs[0].second);
    ASSERT_EVENTUALLY(!s.c->locked(), 2000);
    EXPECT_EQ(s.c->matchedPairs(), 1);
    s.c->flip(pairs[1].first);
    s.shot("play-8x8");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

// Draws five emoji in the app window and looks for coloured pixels in the grabbed picture, since a
// missing or monochrome glyph would still count as drawn text.
TEST(MemoryMatchScreen, EmojiFacesRenderInColour) {
    AppWindow w("Maya");
    ASSERT_TRUE(w.window);
    // Checked first, so that a missing font is reported by name and not just as faces without
    // colour.
    EXPECT_TRUE(QFontDatabase::families().contains("Noto Color Emoji")) << "fonts-noto-color-emoji is not installed";
    QQmlComponent component(w.engine.get());
    component.setData(R"(
import QtQuick
Rectangle {
    anchors.fill: parent; color: "white"
    Row {
        Repeater {
            // One face of each kind: plain, text-default (no U+FE0F), flag pair, old symbol, newest.
            model: ["🐶", "🐿", "🇯🇵", "⛵", "🪁"]
            Text { width: 80; height: 80; text: modelData; font.family: "Noto Color Emoji"; font.pixelSize: 56 }
        }
    }
}
)", QUrl());
    std::unique_ptr<QObject> obj(component.create());
    ASSERT_TRUE(obj) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(obj.get());
    // A created object is not shown until it has a visual parent; the high z value then lifts it
    // above the app's own screen, so the grab sees the faces on white.
    item->setParentItem(w.window->contentItem());
    item->setZ(1000);
    // Gives the window time to draw the new item before the grab.
    QTest::qWait(100);
    const QImage img = w.window->grabWindow();
    if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) img.save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/memory-emoji.png");
    // The row gives each face a square of 80 pixels, so face 2 covers x from 160 to 239.
    for (int face = 0; face < 5; ++face) {
        int colourful = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = face * 80; x < face * 80 + 80; ++x) {
                const QColor p = img.pixelColor(x, y);
                // The spread between the strongest and weakest channel is 0 for white, grey and
                // black, so plain text adds next to nothing. A red of (200, 40, 40) has a spread
                // of 160 and counts.
                if (std::max({p.red(), p.green(), p.blue()}) - std::min({p.red(), p.green(), p.blue()}) > 60) ++colourful;
            }
        // 150 of the 6400 pixels in a square are enough, which leaves room for faces that are
        // mostly white or grey.
        EXPECT_GT(colourful, 150) << "face " << face << " drew without colour";
    }
}

// Memory Match has a rule set for rooms but no online screen: a match's route opens the local
// game, with its menu, and a round starts as usual.
TEST(MemoryMatchScreen, AMatchRouteOpensTheLocalGame) {
    AppWindow w("Maya");
    // The room and session in the query must not keep the screen from opening in its menu phase.
    w.context->router()->navigate("/game/memory-match?room=room-1&session=s1");
    ASSERT_TRUE(w.settle());
    auto* c = findObject<MemoryMatchController>(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->phase(), "menu");
    // With solo as the default mode a round can start without adding players.
    c->start();
    EXPECT_NE(c->phase(), "menu");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
