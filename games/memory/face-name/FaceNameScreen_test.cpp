// The Face-Name Recall screen offscreen: the friends studied, then every face named from the
// keyboard (one miss); no face comes twice, and the result is scored and recorded.

#include "games/memory/face-name/FaceNameController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"
#include "tests/support/app_window.h"

#include <set>

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {
// Each theme meets each window size once. The tag goes into the screenshot names and keeps the
// looks apart.
const Look kAllLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                          {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};
}  // namespace

// Plays a whole hard game for each look, in a new window every time. Exactly one recorded play is
// expected on each pass, so every window has to start with an empty history.
TEST(FaceNameScreen, FriendsNamedFromTheKeyboardAreScoredAndRecorded) {
    for (const Look& look : kAllLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<FaceNameController>(w, "face-name", 17);
        ASSERT_TRUE(c);
        ASSERT_EQ(c->difficulty(), "easy");
        c->setDifficulty("hard");
        shot(w, QString("facename-menu-") + look.tag);
        // The countdown starts at 25, so at 150 ms a tick the study takes about 3.75 seconds, well
        // inside the 8 second wait below.
        c->setStudyTickMs(150);  // a quick study second
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "study");
        EXPECT_EQ(c->remaining(), 25);
        EXPECT_EQ(c->total(), 8);
        shot(w, QString("facename-study-") + look.tag, 100);
        // The names are not offered during the study.
        key(w, Qt::Key_1);
        EXPECT_TRUE(c->picked().isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "quiz"; }, 8000));
        // The digit keys only reach the quiz once its play area has the focus.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.find("faceNamePlay")->hasActiveFocus(); }, 1000));

        std::set<QString> shown;
        for (int i = 0; i < 8; ++i) {
            ASSERT_EQ(c->friendNumber(), i + 1);
            const QString name = c->currentName();
            EXPECT_TRUE(shown.insert(name).second) << "face of " << name.toStdString() << " came twice";
            const QStringList choices = c->choices();
            ASSERT_EQ(choices.size(), 4);
            // The third face is the one deliberate miss, which is why 7 of 8 are right at the end.
            const QString pick = i == 2 ? wrongOf(choices, name) : name;
            ASSERT_TRUE(pressChoice(w, choices, pick));
            EXPECT_EQ(c->picked(), pick);
            // The face is already answered, so another digit must leave the pick as it was.
            key(w, Qt::Key_2);  // once per face
            EXPECT_EQ(c->picked(), pick);
            if (i == 2) shot(w, QString("facename-quiz-") + look.tag, 200);
            // Waits for the next face, since the loop's first check would otherwise run too early.
            // The last face has no successor, so there the phase ends the wait.
            ASSERT_TRUE(QTest::qWaitFor([&] { return c->friendNumber() == i + 2 || c->phase() == "over"; }, 4000));
        }
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(shown.size(), 8u);
        EXPECT_EQ(c->correct(), 7);
        EXPECT_EQ(c->roundEnd().outcome, "win");
        EXPECT_EQ(c->roundEnd().title, "Nice to meet you!");
        EXPECT_EQ(c->roundEnd().subtitle, "You named 7 of 8 friends");
        // Ten points for each of the 7 right names; a single miss gives two stars.
        EXPECT_EQ(c->roundEnd().score, 70);
        EXPECT_EQ(c->roundEnd().stars, 2);
        EXPECT_EQ(c->roundEnd().stats[0].toMap().value("value"), "7/8");
        shot(w, QString("facename-over-") + look.tag, 1200);

        // Reads the stored history rather than the controller, which shows that the round was
        // really recorded and under which difficulty.
        StatsQueries results;
        const QVariantList plays = results.historyForGame("face-name", 10);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "hard");
        c->toMenu();
        EXPECT_EQ(c->pendingCount(), 0);
        EXPECT_EQ(c->bestText(), "Best on Hard: 70 points");
        EXPECT_EQ(warnings(), "");
    }
}

// Starts on the default difficulty with 4 friends. The one pending callback is the countdown, and
// going back to the menu has to cancel it, or a late tick would act on a game that was left.
TEST(FaceNameScreen, BackDuringTheStudyDropsTheCountdown) {
    AppWindow w("Maya", "light", {1280, 900});
    auto* c = open<FaceNameController>(w, "face-name", 3);
    ASSERT_TRUE(c);
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->total(), 4);
    EXPECT_EQ(c->pendingCount(), 1);
    c->toMenu();
    EXPECT_EQ(c->pendingCount(), 0);
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(warnings(), "");
}
