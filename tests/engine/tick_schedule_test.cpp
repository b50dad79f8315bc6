// When the main window wakes: the rule of the next wake-up, and the schedule of its two timers over
// a fake clock, a fake alarm and fake sleep, with the tick's decisions taken as the window takes them.
#include "engine/countdown.h"
#include "engine/tick_schedule.h"
#include "settings/dates.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <optional>

using namespace haltbox;
using namespace haltbox::test;

namespace {

QDateTime fromUtc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toLocalTime();
}

QString utc(const std::optional<QDateTime>& moment)
{
    return moment ? moment->toUTC().toString(u"yyyy-MM-ddTHH:mm:ss.zzzZ") : QStringLiteral("never");
}

} // namespace

TEST(NextWakeUp, OnTheSecondWhileShownAndOnlyAtTheMomentsWhileHidden)
{
    struct Case
    {
        const char* name;
        const char* zone;
        const char* now;
        bool shown;
        const char* warning;     // nullptr: none to open
        const char* termination; // nullptr: deactivated
        const char* expected;    // nullptr: never
    };
    const Case cases[] = {
        {"ShownAtABoundary", "UTC", "2026-06-15T12:00:00.000Z", true, nullptr, nullptr,
         "2026-06-15T12:00:01Z"},
        {"ShownJustAfter", "UTC", "2026-06-15T12:00:00.003Z", true, nullptr, nullptr, "2026-06-15T12:00:01Z"},
        {"ShownJustBefore", "UTC", "2026-06-15T12:00:00.999Z", true, nullptr, nullptr,
         "2026-06-15T12:00:01Z"},
        {"HiddenDeactivated", "UTC", "2026-06-15T12:00:00.500Z", false, nullptr, nullptr, nullptr},
        {"HiddenWaitsForTheWarning", "UTC", "2026-06-15T12:00:00.500Z", false, "2026-06-15T12:05:00Z",
         "2026-06-15T12:10:00Z", "2026-06-15T12:05:00Z"},
        // The tick of the warning's own second has been taken.
        {"HiddenInTheWarningSecond", "UTC", "2026-06-15T12:05:00.002Z", false, "2026-06-15T12:05:00Z",
         "2026-06-15T12:10:00Z", "2026-06-15T12:10:00Z"},
        {"HiddenJustBeforeTheWarningSecond", "UTC", "2026-06-15T12:04:59.999Z", false, "2026-06-15T12:05:00Z",
         "2026-06-15T12:10:00Z", "2026-06-15T12:05:00Z"},
        {"HiddenAfterTheWarning", "UTC", "2026-06-15T12:06:00Z", false, "2026-06-15T12:05:00Z",
         "2026-06-15T12:10:00Z", "2026-06-15T12:10:00Z"},
        {"HiddenNoWarning", "UTC", "2026-06-15T12:00:00Z", false, nullptr, "2026-06-15T12:10:00Z",
         "2026-06-15T12:10:00Z"},
        // A moment that has passed is due at once.
        {"HiddenMomentPassed", "UTC", "2026-06-15T12:10:01.250Z", false, "2026-06-15T12:05:00Z",
         "2026-06-15T12:10:00Z", "2026-06-15T12:10:01.250Z"},
        {"ShownAndActivated", "UTC", "2026-06-15T12:04:58.700Z", true, "2026-06-15T12:05:00Z",
         "2026-06-15T12:10:00Z", "2026-06-15T12:04:59Z"},
        {"ShownLastSecondBeforeTheMoment", "UTC", "2026-06-15T12:09:59.010Z", true, nullptr,
         "2026-06-15T12:10:00Z", "2026-06-15T12:10:00Z"},
        // Berlin, autumn: the second after the first 02:59:59 is the second 02:00:00, one second on.
        {"ShownIntoTheRepeatedHour", "Europe/Berlin", "2027-10-31T00:59:59.400Z", true, nullptr, nullptr,
         "2027-10-31T01:00:00Z"},
        // Berlin, spring: hidden from 01:00 to a moment of 03:10 with its warning at 01:50.
        {"HiddenAcrossTheSkippedHour", "Europe/Berlin", "2027-03-28T00:00:00Z", false, "2027-03-28T00:50:00Z",
         "2027-03-28T01:10:00Z", "2027-03-28T00:50:00Z"},
        {"ShownAcrossTheSkippedHour", "Europe/Berlin", "2027-03-28T00:59:59.500Z", true, nullptr, nullptr,
         "2027-03-28T01:00:00Z"},
        {"LordHoweShownAcrossTheHalfHour", "Australia/Lord_Howe", "2027-10-02T15:29:59.900Z", true, nullptr,
         nullptr, "2027-10-02T15:30:00Z"},
        {"NewYorkHiddenIntoTheRepeatedHour", "America/New_York", "2027-11-07T05:30:00Z", false, nullptr,
         "2027-11-07T06:10:00Z", "2027-11-07T06:10:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTimeZone zone(c.zone);
        WakeNeeds needs;
        needs.everySecond = c.shown;
        if (c.warning != nullptr)
            needs.warning = fromUtc(c.warning);
        if (c.termination != nullptr)
            needs.termination = fromUtc(c.termination);
        const std::optional<QDateTime> next = nextWakeUp(fromUtc(c.now), needs);
        EXPECT_EQ(utc(next), c.expected == nullptr ? QStringLiteral("never") : utc(fromUtc(c.expected)));
    }
}

namespace {

// The schedule of a main window with the decisions of its ticks, as the window takes them; each tick
// is written down in the journal.
class Schedule : public ::testing::Test
{
protected:
    Schedule()
    {
        active.Year = 2026;
        active.Month = 6;
        active.Day = 15;
        active.Hour = 12;
        active.Minute = 10;
        active.Countdown = true;
        active.WarningMessage.Enabled = true;
        active.WarningMessage.Minutes = 5;
        QObject::connect(&schedule, &TickSchedule::clockTick, &schedule,
                         [this] { journal << QStringLiteral("clock ") + clock.now().toString(u"HH:mm:ss"); });
        QObject::connect(&schedule, &TickSchedule::terminationTick, &schedule, [this] { terminationTick(); });
    }

    void terminationTick()
    {
        const QDateTime now = wholeSeconds(clock.now());
        const TickDecision d = decideTick(active, now, previous);
        previous = now;
        QString line = QStringLiteral("tick ") + now.toString(u"HH:mm:ss");
        if (d.openWarning)
            line += QStringLiteral(" warning");
        if (d.startSequence) {
            line += QStringLiteral(" sequence");
            schedule.stopTermination();
        }
        journal << line;
    }

    void activate()
    {
        previous.reset();
        schedule.startTermination([this](const QDateTime&) { return tickMoments(active); });
        terminationTick();
    }

    // The alarm rings a few milliseconds after its moment, as a loaded machine wakes.
    void ringLate(int ms = 3)
    {
        ASSERT_TRUE(alarm.armedAt.has_value());
        clock.set(alarm.armedAt->addMSecs(ms));
        alarm.ring();
    }

    QDateTime at(int h, int m, int s, int ms = 0) const
    {
        return QDateTime(QDate(2026, 6, 15), QTime(h, m, s, ms));
    }

    ActiveTerminationRecord active;
    FakeClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0, 250))};
    FakeAlarm alarm;
    FakeSleepWatch sleepWatch;
    TickSchedule schedule{clock, alarm, &sleepWatch};
    std::optional<QDateTime> previous;
    QStringList journal;
};

} // namespace

TEST_F(Schedule, HiddenItWakesOnlyAtTheWarningAndAtTheMoment)
{
    activate();
    EXPECT_EQ(alarm.armedAt, at(12, 5, 0));
    ringLate();
    EXPECT_EQ(alarm.armedAt, at(12, 10, 0));
    ringLate();
    EXPECT_EQ(alarm.armedAt, std::nullopt);
    EXPECT_FALSE(schedule.terminationActive());
    EXPECT_EQ(journal, QStringList({QStringLiteral("tick 12:00:00"), QStringLiteral("tick 12:05:00 warning"),
                                    QStringLiteral("tick 12:10:00 sequence")}));
}

TEST_F(Schedule, ShownItTicksOnceInEverySecondWithoutSkippingOne)
{
    schedule.startClock();
    activate();
    // Wake-ups between 1 and 900 ms late never lose or repeat a second.
    const int delays[] = {1, 900, 3, 450, 899, 2, 1, 700, 5, 10};
    for (const int delay : delays)
        ringLate(delay);
    QStringList clockSeconds;
    for (const QString& line : journal) {
        if (line.startsWith(QStringLiteral("clock")))
            clockSeconds << line.mid(6);
    }
    QStringList expected;
    for (int s = 1; s <= 10; ++s)
        expected << at(12, 0, s).toString(u"HH:mm:ss");
    EXPECT_EQ(clockSeconds, expected);
    EXPECT_EQ(journal.count(), 1 + 2 * 10); // the activation's tick, then the clock and the countdown
    EXPECT_EQ(alarm.armedAt, at(12, 0, 11));

    // Hidden again: the next wake-up is the warning.
    schedule.stopClock();
    EXPECT_EQ(alarm.armedAt, at(12, 5, 0));
}

TEST_F(Schedule, AClockSetForwardOrBackDecidesAtOnceWithTheNewTime)
{
    struct Case
    {
        const char* name;
        QDateTime before; // the clock when it is set
        QDateTime after;
        QStringList ticks; // the ticks at the change
        std::optional<QDateTime> next;
    };
    const Case cases[] = {
        {"ForwardPastTheWarning",
         at(12, 1, 0),
         at(12, 7, 0),
         {QStringLiteral("tick 12:07:00 warning")},
         at(12, 10, 0)},
        {"ForwardPastTheMoment",
         at(12, 1, 0),
         at(13, 0, 0),
         {QStringLiteral("tick 13:00:00 warning sequence")},
         std::nullopt},
        {"ForwardBeforeTheWarning",
         at(12, 1, 0),
         at(12, 3, 0),
         {QStringLiteral("tick 12:03:00")},
         at(12, 5, 0)},
        // Set back before the warning after it had opened: the clock will pass it again.
        {"BackBeforeTheWarning", at(12, 6, 0), at(12, 3, 0), {QStringLiteral("tick 12:03:00")}, at(12, 5, 0)},
        {"BackAfterTheWarning", at(12, 9, 0), at(12, 6, 0), {QStringLiteral("tick 12:06:00")}, at(12, 10, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.set(at(12, 0, 0));
        schedule.stopTermination();
        activate();
        if (c.before >= at(12, 5, 0))
            ringLate(); // the warning opened in its second
        clock.set(c.before);
        journal.clear();
        clock.set(c.after);
        alarm.clockSet();
        EXPECT_EQ(journal, c.ticks);
        EXPECT_EQ(alarm.armedAt, c.next);
    }
}

TEST_F(Schedule, WakingFromSleepDecidesAtOnce)
{
    struct Case
    {
        const char* name;
        QDateTime wokeAt;
        QStringList ticks;
        std::optional<QDateTime> next;
    };
    const Case cases[] = {
        {"SleptBeforeTheWarning", at(12, 4, 0), {QStringLiteral("tick 12:04:00")}, at(12, 5, 0)},
        // The warning passed during sleep: it opens on waking (the late-tick rule).
        {"SleptAcrossTheWarning", at(12, 7, 30), {QStringLiteral("tick 12:07:30 warning")}, at(12, 10, 0)},
        // Both passed: the warning opens first, then the sequence starts.
        {"SleptAcrossBoth", at(14, 0, 0), {QStringLiteral("tick 14:00:00 warning sequence")}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.set(at(12, 0, 0));
        schedule.stopTermination();
        activate();
        journal.clear();
        sleepWatch.sleep();
        EXPECT_TRUE(journal.isEmpty());
        clock.set(c.wokeAt);
        sleepWatch.wake();
        EXPECT_EQ(journal, c.ticks);
        EXPECT_EQ(alarm.armedAt, c.next);
    }
}

TEST_F(Schedule, ShownAcrossTheAutumnChangeEverySecondOnTheTimeLine)
{
    ScopedTimeZone zone("Europe/Berlin");
    // Terminate at 02:10 of the second pass, the exact moment of "20 minutes after" at 02:50.
    active.Moment = fromUtc("2027-10-31T01:10:00Z");
    active.WarningMessage.Minutes = 5;
    clock.set(fromUtc("2027-10-31T00:59:57.100Z")); // 02:59:57 of the first pass
    schedule.startClock();
    activate();
    for (int i = 0; i < 4; ++i)
        ringLate(2);
    EXPECT_EQ(journal, QStringList({QStringLiteral("tick 02:59:57"), QStringLiteral("clock 02:59:58"),
                                    QStringLiteral("tick 02:59:58"), QStringLiteral("clock 02:59:59"),
                                    QStringLiteral("tick 02:59:59"), QStringLiteral("clock 02:00:00"),
                                    QStringLiteral("tick 02:00:00"), QStringLiteral("clock 02:00:01"),
                                    QStringLiteral("tick 02:00:01")}));
    // Hidden, it wakes next at the warning (02:05 of the second pass) and then at the moment.
    schedule.stopClock();
    EXPECT_EQ(utc(alarm.armedAt), utc(fromUtc("2027-10-31T01:05:00Z")));
    ringLate();
    ringLate();
    EXPECT_EQ(journal.mid(journal.size() - 2), QStringList({QStringLiteral("tick 02:05:00 warning"),
                                                            QStringLiteral("tick 02:10:00 sequence")}));
}
