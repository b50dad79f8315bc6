// LogindSleepWatch against python3-dbusmock's logind on a bus of the test's own: the mock emits
// PrepareForSleep as logind does around a sleep, and the main window's schedule ticks on waking.
#include "engine/countdown.h"
#include "engine/tick_schedule.h"
#include "platform/linux/logind_sleep_watch.h"
#include "support/private_bus.h"
#include "support/test_support.h"

#include <QDBusConnectionInterface>
#include <QDBusVariant>

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;
using namespace Qt::Literals::StringLiterals;

TEST(LogindSleepWatch, HearsLogindAnnounceSleepAndWakeAndTheScheduleDecidesOnWaking)
{
    PrivateBus bus(u"sleep"_s);
    QString error;
    ASSERT_TRUE(bus.start(&error)) << error.toStdString();
    ASSERT_TRUE(
        bus.startMock({u"--system"_s, u"--template"_s, u"logind"_s}, u"org.freedesktop.login1"_s, &error))
        << error.toStdString();

    LogindSleepWatch watch(bus.client());
    ASSERT_TRUE(watch.isListening());
    // A call on the same connection: the bus has taken the watch's match rule when it answers.
    ASSERT_TRUE(bus.client().interface()->isServiceRegistered(u"org.freedesktop.login1"_s).value());

    QStringList heard;
    QObject::connect(&watch, &SleepWatch::goingToSleep, &watch, [&] { heard << u"sleep"_s; });
    QObject::connect(&watch, &SleepWatch::wokeUp, &watch, [&] { heard << u"woke"_s; });

    // Hidden in the tray, activated for 12:10 with the warning at 12:05: the alarm waits for 12:05.
    ActiveTerminationRecord active;
    active.Year = 2026;
    active.Month = 6;
    active.Day = 15;
    active.Hour = 12;
    active.Minute = 10;
    active.WarningMessage.Enabled = true;
    active.WarningMessage.Minutes = 5;
    FakeClock clock(QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0)));
    FakeAlarm alarm;
    TickSchedule schedule(clock, alarm, &watch);
    schedule.startTermination([&active](const QDateTime&) { return tickMoments(active); });

    QObject::connect(&schedule, &TickSchedule::terminationTick, &schedule,
                     [&] { heard << u"tick "_s + clock.now().toString(u"HH:mm"); });

    MockObject manager(bus.control(), u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s);
    const QString iface = u"org.freedesktop.login1.Manager"_s;
    ASSERT_FALSE(
        manager.emitSignal(iface, u"PrepareForSleep"_s, u"b"_s, {QVariant::fromValue(QDBusVariant(true))})
            .isValid());
    EXPECT_TRUE(waitFor([&] { return heard == QStringList{u"sleep"_s}; }))
        << heard.join(u", "_s).toStdString();

    // The machine sleeps past the warning.
    clock.set(QDateTime(QDate(2026, 6, 15), QTime(12, 7, 0)));
    ASSERT_FALSE(
        manager.emitSignal(iface, u"PrepareForSleep"_s, u"b"_s, {QVariant::fromValue(QDBusVariant(false))})
            .isValid());
    EXPECT_TRUE(waitFor([&] { return heard.size() >= 3; }));
    EXPECT_EQ(heard, QStringList({u"sleep"_s, u"woke"_s, u"tick 12:07"_s}));
    EXPECT_EQ(alarm.armedAt, QDateTime(QDate(2026, 6, 15), QTime(12, 10, 0)));
}
