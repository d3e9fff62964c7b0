// Estimation Station and Guess the Price offscreen, played from the keyboard: a solo game of
// exact guesses set with the arrow and page keys, and a party whose guesses stay hidden until
// the reveal, with ties sharing the round.
#include "tests/support/app_window.h"
#include "games/quiz/guess-the-price/GuessThePriceController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"
#include "games/words-math/estimation-station/EstimationStationController.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {
// Every screen in the four looks: wide and small, light and dark.
constexpr Look kFourLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                               {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};
}  // namespace

namespace {

// The order is the seat order: Ann is 0, Ben 1 and Cy 2, as in the score checks. Tests that want
// fewer players take the first ones with mid().
const QVariantList kTrio{QVariantMap{{"name", "Ann"}, {"avatarKey", "fox"}}, QVariantMap{{"name", "Ben"}, {"avatarKey", "owl"}},
                         QVariantMap{{"name", "Cy"}, {"avatarKey", "panda"}}};

// A slider that is missing or hidden counts as not focused, so this can be polled while the screen
// is still being built.
bool sliderFocused(AppWindow& w) {
    QQuickItem* slider = w.find("estimateSlider");
    return slider && slider->isVisible() && slider->hasActiveFocus();
}

// Moves the guess from where it is to `target` with Page Up/Down and the arrows, one key at a time.
template <class C>
void steer(AppWindow& w, C* c, int target, int step, int pageSteps) {
    // The guard stops the loop after 400 presses, so a guess that no longer moves ends in a failed
    // check and not in a hang.
    for (int guard = 0; guard < 400 && c->guess() != target; ++guard) {
        // The distance in whole slider steps. The target must lie a whole number of steps away, or
        // the gap would reach 0 before the guess gets there.
        const int gap = (target - c->guess()) / step;
        // Pages first, then arrows: with a page of 10 steps and a gap of 23, two Page Ups leave 3,
        // which are three presses of Right.
        if (gap >= pageSteps) key(w, Qt::Key_PageUp);
        else if (gap <= -pageSteps) key(w, Qt::Key_PageDown);
        else key(w, gap > 0 ? Qt::Key_Right : Qt::Key_Left);
    }
}

}  // namespace

// Every guess is steered to the true number read from the controller, so the score is known
// whatever pictures the seed brings.
TEST(EstimateScreens, EstimationSoloByKeyboardScoresExactGuesses) {
    for (const Look& look : kFourLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<EstimationStationController>(w, "estimation-station", 21);
        ASSERT_TRUE(c);
        c->setEndBeatMs(0);
        shot(w, QString("estimation-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        for (int round = 1; round <= 5; ++round) {
            ASSERT_EQ(c->phase(), "guessing");
            ASSERT_EQ(c->round(), round);
            // The added 1 rounds a half upwards: a slider from 10 to 25 starts at 18, not 17.
            EXPECT_EQ(c->guess(), (c->sliderMin() + c->sliderMax() + 1) / 2) << "starts in the middle";
            // Keys pressed before the slider has the focus would go elsewhere and the guess would
            // not move.
            ASSERT_TRUE(QTest::qWaitFor([&] { return sliderFocused(w); }, 2000)) << "the slider takes the focus";
            // One step up and one down cancel out, so both keys are used without moving the
            // starting point.
            key(w, Qt::Key_Up);
            key(w, Qt::Key_Down);
            steer(w, c, c->challenge().actual, 1, c->pageSteps());
            ASSERT_EQ(c->guess(), c->challenge().actual);
            shot(w, QString("estimation-play-") + look.tag + "-" + c->picture().value("kind").toString());
            key(w, Qt::Key_Return);
            ASSERT_EQ(c->phase(), "reveal");
            // An exact guess earns the full 20, so five rounds come to the 100 checked at the end.
            EXPECT_EQ(c->lastPoints(), 20);
            EXPECT_EQ(c->pointsText(), "+20 of 20 points");
            EXPECT_EQ(c->revealText(), QString("It was %1 %2").arg(c->challenge().actual).arg(c->unit()));
            if (round == 2) shot(w, QString("estimation-reveal-") + look.tag);
            QQuickItem* next = w.find("estimationNext");
            ASSERT_TRUE(next);
            // Return works on the focused item, so the button must have the focus before the next
            // key is sent.
            ASSERT_TRUE(QTest::qWaitFor([&] { return next->hasActiveFocus(); }, 2000));
            key(w, Qt::Key_Return);
        }
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->total(), 100);
        EXPECT_EQ(c->roundEnd().title, "Eagle-eye estimator!");
        EXPECT_EQ(c->roundEnd().subtitle, "100 of 100 possible points");
        EXPECT_EQ(c->roundEnd().stars, 3);
        shot(w, QString("estimation-over-") + look.tag, 700);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("estimation-station", 5);
        ASSERT_EQ(plays.size(), 1);
        // No difficulty was chosen, so this also fixes easy as the default.
        EXPECT_EQ(plays[0].toMap().value("variant"), "easy");
        // The end panel may open a little after the phase changes. Waiting for it first means the
        // pending check is made once the game has come to rest.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 2000));
        EXPECT_EQ(c->pendingCount(), 0);
        EXPECT_EQ(warnings(), "");
    }
}

// Three players guess in turn on one device. The test fixes how far off each of them is, and from
// that who wins every round.
TEST(EstimateScreens, EstimationPartyHidesGuessesAndTiesShareTheRound) {
    AppWindow w("Maya", "dark", {1280, 900});
    auto* c = open<EstimationStationController>(w, "estimation-station", 5);
    ASSERT_TRUE(c);
    c->setEndBeatMs(0);
    c->setMode("multi");
    c->setDifficulty("hard");
    // A single player is not enough for a party, so the start stays blocked until the whole trio
    // is set.
    c->setPlayers(kTrio.mid(0, 1));
    EXPECT_FALSE(c->canStart());
    EXPECT_EQ(c->startLabel(), "Add at least 2 players");
    c->setPlayers(kTrio);
    c->start();
    ASSERT_TRUE(w.settle());
    for (int round = 1; round <= 5; ++round) {
        const int actual = c->challenge().actual;
        // Read before anyone moves the slider, to check below that every player is given the same
        // start.
        const int mid = c->guess();
        // Ann and Cy are one off on either side (a tie) and Ben is far, in rounds 1–4; in round 5 Ben is exact.
        const int far = actual - c->sliderMin() > 40 ? c->sliderMin() : c->sliderMax();
        // In seat order. far is the lower end of the slider when the true number is more than 40
        // above it, otherwise the upper end: with a minimum of 10, a true number of 60 gives 10,
        // while 30 gives the maximum.
        const int targets[] = {actual - 1, round == 5 ? actual : far, actual + 1};
        for (int seat = 0; seat < 3; ++seat) {
            EXPECT_EQ(c->bannerText(), QString("%1, your guess \u2014 no peeking, everyone else!").arg(kTrio[seat].toMap()["name"].toString()));
            EXPECT_EQ(c->guess(), mid) << "each player starts in the middle, not at the last guess";
            // The players before this one have locked in, so the count equals the seat number.
            EXPECT_EQ(c->lockedPlayers().size(), seat);
            EXPECT_TRUE(c->partyResults().isEmpty()) << "nobody sees a guess before the reveal";
            ASSERT_TRUE(QTest::qWaitFor([&] { return sliderFocused(w); }, 2000));
            steer(w, c, targets[seat], 1, c->pageSteps());
            if (seat == 1) shot(w, "estimation-party-guessing-" + c->picture().value("kind").toString());
            // Locks the guess and passes the turn on; the third lock of the round brings the
            // reveal.
            key(w, Qt::Key_Return);
        }
        ASSERT_EQ(c->phase(), "reveal");
        const QVariantList shown = c->partyResults();
        ASSERT_EQ(shown.size(), 3);
        if (round == 1) shot(w, "estimation-party-reveal");
        if (round < 5) {
            EXPECT_TRUE(shown[0].toMap()["winner"].toBool());
            EXPECT_FALSE(shown[1].toMap()["winner"].toBool());
            EXPECT_TRUE(shown[2].toMap()["winner"].toBool()) << "equally close players share the round";
        } else {
            EXPECT_FALSE(shown[0].toMap()["winner"].toBool());
            EXPECT_TRUE(shown[1].toMap()["winner"].toBool());
            // The shown line holds the player's own guess, which for Ben in round 5 is the true
            // number.
            EXPECT_EQ(shown[1].toMap()["text"], QString("Ben: %1").arg(actual));
        }
        // Called directly, since the button's keyboard path is covered by the solo test. After
        // round 5 it ends the game.
        c->next();
    }
    ASSERT_EQ(c->phase(), "over");
    // Ann and Cy won four rounds each, Ben one: a tie at the top.
    const QVariantList players = c->scoredPlayers();
    // Party scores count rounds won, not points, and a shared round counts for both players.
    EXPECT_EQ(players[0].toMap()["score"].toInt(), 4);
    EXPECT_EQ(players[1].toMap()["score"].toInt(), 1);
    EXPECT_EQ(players[2].toMap()["score"].toInt(), 4);
    // With Ann and Cy level at 4 there is no single winner, and -1 says so.
    EXPECT_EQ(c->winnerIndex(), -1);
    EXPECT_EQ(c->roundEnd().title, "It's a tie!");
    EXPECT_EQ(c->roundEnd().outcome, "draw");
    EXPECT_EQ(c->roundEnd().subtitle, "Round wins after 5 rounds");
    shot(w, "estimation-party-over", 700);
    StatsQueries results;
    const QVariantList plays = results.historyForGame("estimation-station", 5);
    // One play is stored for each of the three players, under the difficulty with "-party" added.
    ASSERT_EQ(plays.size(), 3);
    EXPECT_EQ(plays[0].toMap().value("variant"), "hard-party");
    EXPECT_EQ(warnings(), "");
}

// Each look plays a solo game to its end and then the first item of a party, which is left halfway
// on purpose.
TEST(EstimateScreens, PriceSoloByKeyboardAndHiddenPartyLockIn) {
    for (const Look& look : kFourLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<GuessThePriceController>(w, "guess-the-price", 8);
        ASSERT_TRUE(c);
        c->setEndBeatMs(0);
        c->setPack("gadgets");
        shot(w, QString("price-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        int expected = 0;
        for (int item = 1; item <= 5; ++item) {
            ASSERT_EQ(c->phase(), "guessing");
            // The tag must show a question mark while guessing; the price may appear only with the
            // reveal.
            EXPECT_EQ(c->priceTag(), QString::fromUtf8("\u20B9 ?"));
            const auto* ch = c->current();
            ASSERT_TRUE(ch);
            // The range belongs to the item, so the starting guess is worked out anew for each
            // one.
            EXPECT_EQ(c->guess(), ch->range.midpoint());
            ASSERT_TRUE(QTest::qWaitFor([&] { return sliderFocused(w); }, 2000));
            // Items 1–4 at the price itself; item 5 left at the start.
            if (item < 5) steer(w, c, ch->range.clamp(ch->item.price), ch->range.step, ch->range.pageSteps());
            // Added up from the guess as it stands before locking. The target was clamped to the
            // slider's range and may differ from the price, so the sum is not a fixed number.
            expected += price::points(c->guess(), ch->item.price);
            if (item == 1) shot(w, QString("price-play-") + look.tag);
            key(w, Qt::Key_Enter);
            ASSERT_EQ(c->phase(), "reveal");
            EXPECT_EQ(c->priceTag(), QString::fromStdString(price::rupees(ch->item.price)));
            if (item == 1) shot(w, QString("price-reveal-") + look.tag);
            QQuickItem* next = w.find("priceNext");
            // The button may not be there yet when the reveal begins, so the null check is part of
            // what is waited for.
            ASSERT_TRUE(QTest::qWaitFor([&] { return next && next->hasActiveFocus(); }, 2000));
            key(w, Qt::Key_Space);
        }
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->score(), expected);
        // The fifth guess stays in the middle and may earn little, so the bound asks for 80 and
        // not for a full score.
        EXPECT_GE(expected, 80);
        EXPECT_EQ(c->roundEnd().title, "Super shopper!");
        shot(w, QString("price-over-") + look.tag, 700);
        StatsQueries results;
        EXPECT_EQ(results.historyForGame("guess-the-price", 5)[0].toMap().value("variant"), "gadgets");

        // A party of two: both lock the same price, so both take the item.
        c->toMenu();
        c->setMode("multi");
        c->setPlayers(kTrio.mid(0, 2));
        c->start();
        ASSERT_TRUE(w.settle());
        // Ben's start and the price both players lock are measured from this value.
        const int mid = c->guess();
        ASSERT_TRUE(QTest::qWaitFor([&] { return sliderFocused(w); }, 2000));
        // One step to the right puts Ann at mid plus one step. Ben gets to the same price below
        // with one click on the + button.
        key(w, Qt::Key_Right);
        EXPECT_EQ(c->bannerText(), "Ann, what does it cost?");
        key(w, Qt::Key_Return);
        EXPECT_EQ(c->guess(), mid) << "Ben starts from the middle";
        EXPECT_EQ(c->bannerText(), "Ben, what does it cost?");
        EXPECT_TRUE(c->partyResults().isEmpty());
        EXPECT_EQ(c->lockedPlayers().size(), 1);
        shot(w, QString("price-party-") + look.tag);
        // By mouse: "+" and "Lock my price" leave the keys on the slider.
        QQuickItem* higher = w.find("estimateHigher");
        ASSERT_TRUE(higher);
        // The click needs window coordinates, so the button's centre is mapped from its own
        // coordinates to the scene.
        QTest::mouseClick(w.window, Qt::LeftButton, {}, higher->mapToScene(QPointF(higher->width() / 2, higher->height() / 2)).toPoint());
        EXPECT_EQ(c->guess(), mid + c->step());
        EXPECT_TRUE(sliderFocused(w)) << "a click on + keeps the arrows working";
        QQuickItem* lock = w.find("estimateLock");
        ASSERT_TRUE(lock);
        QTest::qWait(800);  // two clicks in a row would count as a double click
        const QPoint lockAt = lock->mapToScene(QPointF(lock->width() / 2, lock->height() / 2)).toPoint();
        // A click below the window's lower edge would miss the button. The slider still has the
        // focus, so Return locks the guess instead.
        if (lockAt.y() < w.window->height()) {
            QTest::mouseClick(w.window, Qt::LeftButton, {}, lockAt);
        } else {
            key(w, Qt::Key_Return);  // below the fold on the small screen: by keyboard
        }
        ASSERT_EQ(c->phase(), "reveal");
        const QVariantList shown = c->partyResults();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown[0].toMap()["winner"].toBool());
        EXPECT_TRUE(shown[1].toMap()["winner"].toBool());
        shot(w, QString("price-party-reveal-") + look.tag);
        c->toMenu();  // Back mid-game leaves nothing pending and records nothing
        EXPECT_EQ(c->pendingCount(), 0);
        // Still only the solo game from before; the party left halfway adds nothing.
        EXPECT_EQ(results.historyForGame("guess-the-price", 5).size(), 1);
        EXPECT_EQ(warnings(), "");
    }
}

// Sets the guesses through the controller, without keys, to reach the end of a whole party and
// check who wins and what is stored.
TEST(EstimateScreens, PricePartyEndsWithTheClosestShopperAndRecordsTheSession) {
    AppWindow w("Maya", "light", {1280, 900});
    auto* c = open<GuessThePriceController>(w, "guess-the-price", 14);
    ASSERT_TRUE(c);
    c->setEndBeatMs(0);
    c->setPack("everyday");
    c->setMode("multi");
    c->setPlayers(kTrio);
    c->start();
    ASSERT_TRUE(w.settle());
    for (int item = 1; item <= 5; ++item) {
        const auto* ch = c->current();
        ASSERT_TRUE(ch);
        // Ben is nearest every time but the last, where Cy matches him exactly: both take it.
        const int price = ch->range.clamp(ch->item.price);
        // The calls follow the seat order, Ann, Ben, Cy, and each lock hands the turn to the next
        // player. The expected scores need every drawn price to lie inside its range: at an end,
        // Ann or Cy would match Ben.
        c->setGuess(ch->range.min);
        c->lockIn();
        c->setGuess(price);
        c->lockIn();
        // Cy sits at the top of the range until the last item, where the same guess as Ben's makes
        // them share it.
        c->setGuess(item == 5 ? price : ch->range.max);
        c->lockIn();
        ASSERT_EQ(c->phase(), "reveal");
        c->next();
    }
    ASSERT_EQ(c->phase(), "over");
    const QVariantList players = c->scoredPlayers();
    EXPECT_EQ(players[0].toMap()["score"].toInt(), 0);
    // Ben takes all five items, the shared one included, and Cy's 1 is that shared item. The
    // totals add up to 6 for 5 items.
    EXPECT_EQ(players[1].toMap()["score"].toInt(), 5);
    EXPECT_EQ(players[2].toMap()["score"].toInt(), 1);
    // A shared item does not make the game a draw: Ben leads 5 to 1 and is the only winner.
    EXPECT_EQ(c->winnerIndex(), 1);
    EXPECT_EQ(c->roundEnd().title, "Ben knows the market!");
    EXPECT_EQ(c->roundEnd().subtitle, "Round wins after 5 items");
    EXPECT_EQ(c->roundEnd().outcome, "win");
    shot(w, "price-party-over", 700);
    StatsQueries results;
    const QVariantList plays = results.historyForGame("guess-the-price", 5);
    // One play for each player, all under the pack's name with "-party" added.
    ASSERT_EQ(plays.size(), 3);
    for (const QVariant& p : plays) EXPECT_EQ(p.toMap().value("variant"), "everyday-party");
    EXPECT_EQ(warnings(), "");
}
