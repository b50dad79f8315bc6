/*
 * Tests the date helpers. dateSerial and momentSerial carry out-of-range months, days and times of
 * day into neighbouring periods. weekdayNumber counts from Sunday. localMoment resolves a
 * wall-clock time in a real time zone: a skipped time means the end of the gap, and a repeated
 * time means its first occurrence. The zone cases also require momentSerial to agree with
 * localMoment, so both paths share one rule.
 */
#include "settings/dates.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace haltbox;

namespace {

// One call of dateSerial with fields that may be out of range, and the normalised date it must
// give.
struct SerialCase
{
    int year, month, day;
    QDate expected;
};

class DateSerial : public ::testing::TestWithParam<SerialCase>
{
};

// Traced examples: April has 30 days, so 2027-04-31 is 2027-05-01. Day 0 of March 2026 is the last
// day of February, the 28th. Month 0 is December of the year before, so month -12 is twelve months
// earlier still, December 2024.
TEST_P(DateSerial, CarriesDaysAndMonths)
{
    const SerialCase& c = GetParam();
    EXPECT_EQ(dateSerial(c.year, c.month, c.day), c.expected);
}

// The last case checks that an in-range date passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateSerial,
    ::testing::Values(SerialCase{2027, 4, 31, QDate(2027, 5, 1)}, SerialCase{2026, 13, 1, QDate(2027, 1, 1)},
                      SerialCase{2026, 12, 32, QDate(2027, 1, 1)}, SerialCase{2028, 2, 30, QDate(2028, 3, 1)},
                      SerialCase{2026, 3, 0, QDate(2026, 2, 28)}, SerialCase{2026, 0, 1, QDate(2025, 12, 1)},
                      SerialCase{2026, -11, 1, QDate(2025, 1, 1)},
                      SerialCase{2026, -12, 1, QDate(2024, 12, 1)},
                      SerialCase{2026, 6, 15, QDate(2026, 6, 15)}));

// Sunday is 1 and Saturday is 7, unlike QDate::dayOfWeek, where Monday is 1 and Sunday is 7.
TEST(Dates, WeekdayNumbersStartOnSunday)
{
    EXPECT_EQ(weekdayNumber(QDate(2026, 6, 14)), 1); // Sunday
    EXPECT_EQ(weekdayNumber(QDate(2026, 6, 15)), 2); // Monday
    EXPECT_EQ(weekdayNumber(QDate(2026, 6, 20)), 7); // Saturday
}

TEST(Dates, MomentCarriesTheTimeOfDay)
{
    // Hour 24 carries into the next day, and second -1 borrows from the day before. Day 31 of
    // April becomes May 1 before the time is added.
    EXPECT_EQ(momentSerial(2026, 6, 15, 24, 0, 1), QDateTime(QDate(2026, 6, 16), QTime(0, 0, 1)));
    EXPECT_EQ(momentSerial(2026, 6, 15, 0, 0, -1), QDateTime(QDate(2026, 6, 14), QTime(23, 59, 59)));
    EXPECT_EQ(momentSerial(2026, 4, 31, 23, 59, 59), QDateTime(QDate(2026, 5, 1), QTime(23, 59, 59)));
}

// Each case: in a time zone, the moment a date and a time of day name, as the UTC instant and as
// the local clock reads at that instant.
struct ZoneCase
{
    // An IANA zone id, handed to the scoped zone for one case.
    const char* zone;
    QDate date;
    QTime time;
    const char* utc;   // the instant, ISO in UTC
    const char* reads; // local time at that instant
};

TEST(LocalMoment, SkippedTimesMeanTheEndOfTheGapAndRepeatedTimesTheirFirstOccurrence)
{
    // Berlin: 02:00, 02:30 and 03:00 on the spring day all give 03:00, which is 01:00Z. On the
    // autumn day 02:30 occurs first under summer time at 00:30Z and is kept. Lord Howe: 02:15 lies
    // in the half-hour gap and gives 02:30 at +11, which is 15:30Z. In April, 01:45 repeats and
    // its first occurrence is at +11, which is 14:45Z.
    const ZoneCase cases[] = {
        // Berlin: 28/3/2027 02:00 -> 03:00, 31/10/2027 03:00 -> 02:00.
        {"Europe/Berlin", QDate(2027, 3, 28), QTime(1, 59, 59), "2027-03-28T00:59:59Z",
         "2027-03-28T01:59:59"},
        {"Europe/Berlin", QDate(2027, 3, 28), QTime(2, 0, 0), "2027-03-28T01:00:00Z", "2027-03-28T03:00:00"},
        {"Europe/Berlin", QDate(2027, 3, 28), QTime(2, 30, 0), "2027-03-28T01:00:00Z", "2027-03-28T03:00:00"},
        {"Europe/Berlin", QDate(2027, 3, 28), QTime(3, 0, 0), "2027-03-28T01:00:00Z", "2027-03-28T03:00:00"},
        {"Europe/Berlin", QDate(2027, 3, 28), QTime(3, 0, 1), "2027-03-28T01:00:01Z", "2027-03-28T03:00:01"},
        {"Europe/Berlin", QDate(2027, 10, 31), QTime(1, 59, 59), "2027-10-30T23:59:59Z",
         "2027-10-31T01:59:59"},
        {"Europe/Berlin", QDate(2027, 10, 31), QTime(2, 0, 0), "2027-10-31T00:00:00Z", "2027-10-31T02:00:00"},
        {"Europe/Berlin", QDate(2027, 10, 31), QTime(2, 30, 0), "2027-10-31T00:30:00Z",
         "2027-10-31T02:30:00"},
        {"Europe/Berlin", QDate(2027, 10, 31), QTime(3, 0, 0), "2027-10-31T02:00:00Z", "2027-10-31T03:00:00"},
        {"Europe/Berlin", QDate(2027, 6, 15), QTime(12, 0, 0), "2027-06-15T10:00:00Z", "2027-06-15T12:00:00"},
        // New York: 14/3/2027 02:00 -> 03:00, 7/11/2027 02:00 -> 01:00.
        {"America/New_York", QDate(2027, 3, 14), QTime(2, 30, 0), "2027-03-14T07:00:00Z",
         "2027-03-14T03:00:00"},
        {"America/New_York", QDate(2027, 11, 7), QTime(1, 30, 0), "2027-11-07T05:30:00Z",
         "2027-11-07T01:30:00"},
        {"America/New_York", QDate(2027, 11, 7), QTime(2, 30, 0), "2027-11-07T07:30:00Z",
         "2027-11-07T02:30:00"},
        // Lord Howe Island moves by half an hour: 3/10/2027 02:00 -> 02:30, 4/4/2027 02:00 -> 01:30.
        {"Australia/Lord_Howe", QDate(2027, 10, 3), QTime(2, 15, 0), "2027-10-02T15:30:00Z",
         "2027-10-03T02:30:00"},
        {"Australia/Lord_Howe", QDate(2027, 4, 4), QTime(1, 45, 0), "2027-04-03T14:45:00Z",
         "2027-04-04T01:45:00"},
        {"Australia/Lord_Howe", QDate(2027, 4, 4), QTime(2, 0, 0), "2027-04-03T15:30:00Z",
         "2027-04-04T02:00:00"},
        // UTC has no changes.
        {"UTC", QDate(2027, 3, 28), QTime(2, 30, 0), "2027-03-28T02:30:00Z", "2027-03-28T02:30:00"},
    };
    for (const ZoneCase& c : cases) {
        // Labels any failure with the zone, date and time of the case, since every case shares one
        // loop.
        SCOPED_TRACE(std::string(c.zone) + ' ' + c.date.toString(Qt::ISODate).toStdString() + ' ' +
                     c.time.toString(Qt::ISODate).toStdString());
        // The zone object lives only for this iteration, so each case is read in its own zone.
        test::ScopedTimeZone zone(c.zone);
        const QDateTime moment = localMoment(c.date, c.time);
        // A fatal failure here ends the whole test, not just this case, because the string checks
        // below would be meaningless on an invalid moment.
        ASSERT_TRUE(moment.isValid());
        EXPECT_EQ(moment.toUTC().toString(Qt::ISODate), QString::fromLatin1(c.utc));
        // The local reading carries no offset in ISO form, so only the clock reading is compared.
        EXPECT_EQ(moment.toString(Qt::ISODate), QString::fromLatin1(c.reads));
        // Every path goes through the same rule.
        EXPECT_EQ(momentSerial(c.date.year(), c.date.month(), c.date.day(), c.time.hour(), c.time.minute(),
                               c.time.second()),
                  moment);
    }
}

} // namespace
