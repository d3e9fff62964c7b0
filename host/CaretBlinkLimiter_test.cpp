// The caret stops blinking after a quiet spell and blinks again with the next input.

#include "host/CaretBlinkLimiter.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QTest>

namespace quorvy {
namespace {

TEST(CaretBlinkLimiter, StopsAfterQuietAndBlinksAgainOnInput) {
    QStyleHints* hints = QGuiApplication::styleHints();
    hints->setCursorFlashTime(1000);
    {
        QObject target;
        CaretBlinkLimiter limiter(hints, 60);
        EXPECT_TRUE(limiter.blinking());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !limiter.blinking(); }, 2000));
        EXPECT_EQ(hints->cursorFlashTime(), 0);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&target, &key);
        EXPECT_EQ(hints->cursorFlashTime(), 1000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !limiter.blinking(); }, 2000));
    }
    // Gone, it leaves the caret blinking as it found it.
    EXPECT_EQ(hints->cursorFlashTime(), 1000);
}

}  // namespace
}  // namespace quorvy
