/*
 * Checks the date helpers: dateSerial and momentSerial accept out-of-range months, days, hours and
 * seconds and carry them into the neighbouring unit, and weekdayNumber counts Sunday as 1 through
 * Saturday as 7.
 */
#include "startup/dates.h"

#include <gtest/gtest.h>

using namespace haltbox;

namespace {

struct SerialCase
{
    int year, month, day;
    QDate expected;
};

class DateSerial : public ::testing::TestWithParam<SerialCase>
{};

TEST_P(DateSerial, CarriesDaysAndMonths)
{
    const SerialCase& c = GetParam();
    EXPECT_EQ(dateSerial(c.year, c.month, c.day), c.expected);
}

// Month 13 of 2026 is January 2027, day 0 is the last day of the month before, month 0 is the
// December before, and month -12 steps back to December 2024.
INSTANTIATE_TEST_SUITE_P(Dates, DateSerial,
                         ::testing::Values(SerialCase{2027, 4, 31, QDate(2027, 5, 1)},
                                           SerialCase{2026, 13, 1, QDate(2027, 1, 1)},
                                           SerialCase{2026, 12, 32, QDate(2027, 1, 1)},
                                           SerialCase{2028, 2, 30, QDate(2028, 3, 1)},
                                           SerialCase{2026, 3, 0, QDate(2026, 2, 28)},
                                           SerialCase{2026, 0, 1, QDate(2025, 12, 1)},
                                           SerialCase{2026, -11, 1, QDate(2025, 1, 1)},
                                           SerialCase{2026, -12, 1, QDate(2024, 12, 1)},
                                           SerialCase{2026, 6, 15, QDate(2026, 6, 15)}));

TEST(Dates, WeekdayNumbersStartOnSunday)
{
    EXPECT_EQ(weekdayNumber(QDate(2026, 6, 14)), 1); // Sunday
    EXPECT_EQ(weekdayNumber(QDate(2026, 6, 15)), 2); // Monday
    EXPECT_EQ(weekdayNumber(QDate(2026, 6, 20)), 7); // Saturday
}

// An hour of 24 or a second of -1 moves the date by a day: 15 June at 24:00:01 is 16 June
// 00:00:01.
TEST(Dates, MomentCarriesTheTimeOfDay)
{
    EXPECT_EQ(momentSerial(2026, 6, 15, 24, 0, 1), QDateTime(QDate(2026, 6, 16), QTime(0, 0, 1)));
    EXPECT_EQ(momentSerial(2026, 6, 15, 0, 0, -1), QDateTime(QDate(2026, 6, 14), QTime(23, 59, 59)));
    EXPECT_EQ(momentSerial(2026, 4, 31, 23, 59, 59), QDateTime(QDate(2026, 5, 1), QTime(23, 59, 59)));
}

} // namespace
