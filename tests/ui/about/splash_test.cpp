// The splash, with a fake clock.
#include "support/test_support.h"
#include "ui/about/splash.h"
#include "ui/common/twips.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;
using namespace std::chrono_literals;

namespace {

QDateTime at(int h, int m, int s, int ms = 0, QDate day = QDate(2026, 6, 15))
{
    return QDateTime(day, QTime(h, m, s, ms));
}

template <typename T> T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

} // namespace

// The splash: on top, without a title bar, its size; a click closes it only after three seconds,
// never across midnight; a double click on its icon closes it at once; the timer at five seconds.
TEST(Splash, ClosesByItsRules)
{
    FakeClock clock(at(12, 0, 0));
    QPointer<SplashScreen> splash = new SplashScreen(clock);
    EXPECT_EQ(splash->size(), QSize(twipsToPixels(splash, 5760), twipsToPixels(splash, 2880)));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FLOAT_EQ(splash->shownAtSeconds(), 43200.0f);
    splash->show();
    clock.advanceSecs(2);
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(100, 100));
    clock.advanceSecs(1);
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(100, 100));
    QCoreApplication::processEvents();
    ASSERT_FALSE(splash.isNull());
    clock.advanceMSecs(500);
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(waitFor([&] { return splash.isNull(); }));

    clock.set(at(23, 59, 59));
    splash = new SplashScreen(clock);
    splash->show();
    clock.set(at(0, 0, 10, 0, QDate(2026, 6, 16)));
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(100, 100));
    QCoreApplication::processEvents();
    ASSERT_FALSE(splash.isNull());
    QTest::mouseDClick(child<QLabel>(splash, "Image1"), Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return splash.isNull(); }));

    clock.set(at(12, 0, 0));
    splash = new SplashScreen(clock);
    auto* timer = child<QTimer>(splash, "Timer1");
    EXPECT_EQ(timer->interval(), 5000);
    EXPECT_TRUE(timer->isActive());
    splash->show();
    EXPECT_TRUE(waitFor([&] { return splash.isNull(); }, 20s)); // closed by its own timer
}
