// The Birthday Mystery screen offscreen: a month read from honest answers (keys 1 and 2), the
// foggy crystal ball after impossible answers (keys Y), and a day read in day mode.
#include "games/magic/birthday-mystery/BirthdayMysteryController.h"
#include "games/magic/magic_screen_test.h"

using namespace quorvy;
using namespace quorvy::magictest;

namespace {

// Answers every card honestly for `secret` as the card shows it.
void answerFor(AppWindow& w, BirthdayMysteryController* c, const QString& secret, const QString& tag) {
    // A failed ASSERT here only returns from this helper, so callers check the phase afterwards.
    const int cards = c->cardCount();
    for (int i = 0; i < cards; ++i) {
        ASSERT_EQ(c->cardIndex(), i);
        if (i == 1) shot(w, "birthday-card-" + tag, 300);
        // The match is on the whole text, so "1" would not be found in "11". The secret must be
        // spelled as the card shows it: "May" in month mode, "31" in day mode.
        key(w, c->cardNumbers().contains(secret) ? Qt::Key_1 : Qt::Key_2);
    }
}

}  // namespace

// Each look plays three performances in one window: a month that is read, a total that is no
// month, and a day. The history counts below hold only if each new window starts with an empty
// history.
TEST(BirthdayMysteryScreen, MonthReadFoggyBallAndDayRead) {
    for (const Look& look : looks()) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<BirthdayMysteryController>(w, "birthday-mystery", 12);
        ASSERT_TRUE(c);
        c->setRevealTimeScale(0.1);
        shot(w, QString("birthday-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "think");
        EXPECT_EQ(c->thinkItems().size(), 12);
        shot(w, QString("birthday-think-") + look.tag);
        key(w, Qt::Key_Return);
        ASSERT_EQ(c->phase(), "cards");
        EXPECT_EQ(c->cardCount(), 4);
        answerFor(w, c, "May", QString("month-") + look.tag);
        ASSERT_EQ(c->phase(), "reveal");
        EXPECT_EQ(c->revealed().value("label"), "May");
        EXPECT_EQ(c->revealed().value("display"), QString::fromUtf8("🌞"));
        // The picture is taken only after the charging part of the reveal has ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !c->revealCharging(); }, 3000));
        shot(w, QString("birthday-reveal-") + look.tag, 600);
        ASSERT_EQ(history("birthday-mystery").size(), 1);
        EXPECT_EQ(history("birthday-mystery")[0].toMap().value("variant"), "month");

        // Perform again, then yes to every card: 15 is no month.
        QTest::qWait(50);
        key(w, Qt::Key_Return);
        ASSERT_EQ(c->phase(), "think");
        key(w, Qt::Key_Return);
        // The cards are worth 1, 2, 4 and 8, so the sum is 15 in whatever order they were dealt.
        for (int i = 0; i < 4; ++i) key(w, Qt::Key_Y);
        ASSERT_EQ(c->phase(), "confused");
        EXPECT_EQ(c->total(), 15);
        shot(w, QString("birthday-foggy-") + look.tag);
        QTest::qWait(50);
        key(w, Qt::Key_Return);  // "Try again"
        ASSERT_EQ(c->phase(), "think");
        EXPECT_EQ(history("birthday-mystery").size(), 1) << "a foggy ball records nothing";

        // setMode() is ignored outside the menu, so the order of these calls matters.
        c->toMenu();
        c->setMode("day");
        c->start();
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(c->thinkItems().size(), 31);
        shot(w, QString("birthday-think-day-") + look.tag);
        key(w, Qt::Key_Return);
        EXPECT_EQ(c->cardCount(), 5);
        // A day card lists 16 of the 31 numbers, whichever card the shuffle puts first.
        EXPECT_EQ(c->cardNumbers().size(), 16);
        EXPECT_EQ(c->prompt(), "Magic card 1 — do you see your day here?");
        // 31 is on all five cards, so the answers are all yes and 1 + 2 + 4 + 8 + 16 reaches the
        // largest day.
        answerFor(w, c, "31", QString("day-") + look.tag);
        ASSERT_EQ(c->phase(), "reveal");
        EXPECT_EQ(c->revealed().value("label"), "The 31st");
        EXPECT_EQ(c->revealed().value("display"), QString::fromUtf8("🎂 31"));
        // Unlike after the month, nothing waits here for the charging to end before leaving the
        // reveal.
        c->toMenu();
        EXPECT_EQ(c->pendingCount(), 0) << "leaving mid-show drops its sounds";
        // One entry for the month and one for the day; the foggy performance between them adds
        // none.
        EXPECT_EQ(history("birthday-mystery").size(), 2);
        EXPECT_EQ(warnings(), "");
    }
}

// The lower edge of the readable range: no card is counted, so the total stays 0, which names no
// month.
TEST(BirthdayMysteryScreen, NoToEveryCardFogsTheBall) {
    AppWindow w("Maya");
    auto* c = open<BirthdayMysteryController>(w, "birthday-mystery", 1);
    ASSERT_TRUE(c);
    c->start();
    c->ready();
    QTest::qWait(50);
    for (int i = 0; i < 4; ++i) key(w, Qt::Key_N);
    EXPECT_EQ(c->phase(), "confused");
    EXPECT_EQ(c->total(), 0);
    EXPECT_EQ(history("birthday-mystery").size(), 0);
}
