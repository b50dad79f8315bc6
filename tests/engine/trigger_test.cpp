// The trigger of a moment: which activations it accepts, and the moment it gives as the time zone
// changes under it.
#include "engine/trigger.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace haltbox;
using namespace haltbox::test;

namespace {

QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

ActiveTerminationRecord on(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    ActiveTerminationRecord a;
    a.Year = static_cast<std::int16_t>(year);
    a.Month = static_cast<std::int16_t>(month);
    a.Day = static_cast<std::int16_t>(day);
    a.Hour = static_cast<std::int16_t>(hour);
    a.Minute = static_cast<std::int16_t>(minute);
    a.Second = static_cast<std::int16_t>(second);
    return a;
}

} // namespace

TEST(MomentTrigger, FollowsANewTimeZoneAtOnceOrWithinTheMinute)
{
    // Midsummer noon, local time, of whichever zone is in force.
    MomentTrigger trigger(on(2027, 7, 1, 12));
    {
        ScopedTimeZone zone("Europe/Berlin");
        EXPECT_EQ(trigger.moment(utc("2027-01-10T08:00:00Z")), utc("2027-07-01T10:00:00Z"));
    }
    {
        // Another offset today: followed at the next tick.
        ScopedTimeZone zone("America/New_York");
        EXPECT_EQ(trigger.moment(utc("2027-01-10T08:00:01Z")), utc("2027-07-01T16:00:00Z"));
    }
    {
        ScopedTimeZone zone("Europe/Berlin");
        EXPECT_EQ(trigger.moment(utc("2027-01-10T08:00:02Z")), utc("2027-07-01T10:00:00Z"));
    }
    {
        // Lagos reads as Berlin does in winter, but keeps no summer time: followed in the next minute.
        ScopedTimeZone zone("Africa/Lagos");
        EXPECT_EQ(trigger.moment(utc("2027-01-10T08:00:03Z")), utc("2027-07-01T10:00:00Z"));
        EXPECT_EQ(trigger.moment(utc("2027-01-10T08:01:00Z")), utc("2027-07-01T11:00:00Z"));
    }
}

// An exact moment is that moment, whatever the clock reads there.
TEST(MomentTrigger, ExactMomentsAndCarriedDates)
{
    ScopedTimeZone zone("Europe/Berlin");
    ActiveTerminationRecord exact = on(2026, 10, 25, 2, 30);
    exact.Moment = utc("2026-10-25T01:30:00Z"); // the second 02:30 of the night summer time ends
    MomentTrigger fixed(exact);
    EXPECT_EQ(fixed.moment(utc("2026-10-25T00:00:00Z")), utc("2026-10-25T01:30:00Z"));
    // Values past the end of their unit carry into the next one, as the dialogs' dates do.
    MomentTrigger carried(on(2026, 2, 30, 12));
    EXPECT_EQ(carried.moment(utc("2026-02-01T00:00:00Z")), utc("2026-03-02T11:00:00Z"));
}

TEST(MomentTrigger, AcceptsTheCurrentSecondAndRefusesWhatHasPassed)
{
    ScopedTimeZone zone("UTC");
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0, 0, 700));
    const struct
    {
        const char* name;
        ActiveTerminationRecord when;
        ActivationCheck check;
    } cases[] = {
        {"tomorrow, earlier in the day", on(2026, 6, 16, 8), ActivationCheck::Accepted},
        {"the current second", on(2026, 6, 15, 12), ActivationCheck::Accepted},
        {"the second before", on(2026, 6, 14, 23, 59, 59), ActivationCheck::DatePassed},
        {"earlier today", on(2026, 6, 15, 11, 59, 59), ActivationCheck::TimePassed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MomentTrigger(c.when).check(now), c.check);
        EXPECT_EQ(triggerFor(c.when)->check(now), c.check);
    }
}
