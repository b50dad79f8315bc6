#include "engine/countdown.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace haltbox;

struct CountdownCase
{
    qint64 seconds;
    const char* text;
};

[[maybe_unused]] void PrintTo(const CountdownCase& c, std::ostream* os)
{
    *os << c.seconds;
}

class CountdownText : public ::testing::TestWithParam<CountdownCase>
{
};

TEST_P(CountdownText, Formats)
{
    EXPECT_EQ(countdownText(GetParam().seconds), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Engine, CountdownText,
                         ::testing::Values(CountdownCase{0, " 00:00:00"}, CountdownCase{9, " 00:00:09"},
                                           CountdownCase{10, " 00:00:10"}, CountdownCase{60, " 00:01:00"},
                                           CountdownCase{3600, " 01:00:00"},
                                           CountdownCase{86399, " 23:59:59"},
                                           CountdownCase{86400, "1 00:00:00"},
                                           CountdownCase{90061, "1 01:01:01"},
                                           CountdownCase{12 * 86400 + 5, "12 00:00:05"},
                                           // A late tick after the moment shows that no time is left.
                                           CountdownCase{-1, " 00:00:00"}, CountdownCase{-100, " 00:00:00"},
                                           CountdownCase{-90061, " 00:00:00"}));

namespace {

// Terminates at 12:10:00 with the warning five minutes before, at 12:05:00.
ActiveTerminationRecord active(int warningMinutes = 5, bool warning = true, bool countdown = true)
{
    ActiveTerminationRecord a;
    a.Year = 2026;
    a.Month = 6;
    a.Day = 15;
    a.Hour = 12;
    a.Minute = 10;
    a.Second = 0;
    a.Countdown = countdown;
    a.WarningMessage.Enabled = warning;
    a.WarningMessage.Minutes = static_cast<std::int16_t>(warningMinutes);
    return a;
}

QDateTime at(int h, int m, int s, int ms = 0)
{
    return QDateTime(QDate(2026, 6, 15), QTime(h, m, s, ms));
}

struct TickCase
{
    const char* name;
    ActiveTerminationRecord active;
    std::optional<QDateTime> previous;
    QDateTime now;
    bool openWarning;
    bool startSequence;
    qint64 secondsLeft;
};

[[maybe_unused]] void PrintTo(const TickCase& c, std::ostream* os)
{
    *os << c.name;
}

class Tick : public ::testing::TestWithParam<TickCase>
{
};

} // namespace

TEST_P(Tick, Decides)
{
    const TickCase& c = GetParam();
    const TickDecision d = decideTick(c.active, c.now, c.previous);
    EXPECT_EQ(d.openWarning, c.openWarning);
    EXPECT_EQ(d.startSequence, c.startSequence);
    EXPECT_EQ(d.secondsLeft, c.secondsLeft);
    if (c.active.Countdown)
        EXPECT_EQ(d.countdown, countdownText(c.secondsLeft));
    else
        EXPECT_FALSE(d.countdown.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Engine, Tick,
    ::testing::Values(
        TickCase{"BeforeWarning", active(), at(12, 4, 58), at(12, 4, 59), false, false, 301},
        TickCase{"AtWarning", active(), at(12, 4, 59), at(12, 5, 0), true, false, 300},
        TickCase{"AtWarningWithMilliseconds", active(), at(12, 4, 59, 400), at(12, 5, 0, 380), true, false,
                 300},
        // The second tick in the second of the warning brings the open dialog to the front again.
        TickCase{"SecondTickInWarningSecond", active(), at(12, 5, 0, 10), at(12, 5, 0, 990), true, false,
                 300},
        // A late tick that skipped the second of the warning still opens it.
        TickCase{"LateTickAfterWarning", active(), at(12, 4, 59), at(12, 5, 2), true, false, 298},
        TickCase{"AfterWarningOpened", active(), at(12, 5, 0), at(12, 5, 1), false, false, 299},
        // The first tick of an activation has no tick before it.
        TickCase{"FirstTickAtWarning", active(), std::nullopt, at(12, 5, 0), true, false, 300},
        // An activation inside the warning's minutes shows it at once.
        TickCase{"FirstTickAfterWarning", active(), std::nullopt, at(12, 5, 1), true, false, 299},
        TickCase{"FirstTickInTheLastSecond", active(), std::nullopt, at(12, 9, 59), true, false, 1},
        TickCase{"WarningOff", active(5, false), at(12, 4, 59), at(12, 5, 0), false, false, 300},
        TickCase{"Moment", active(), at(12, 9, 59), at(12, 10, 0), false, true, 0},
        TickCase{"LateTickAfterMoment", active(), at(12, 9, 59), at(12, 10, 3), false, true, -3},
        // With no warning minutes the warning opens in the tick that starts the sequence.
        TickCase{"ZeroMinutesAtMoment", active(0), at(12, 9, 59), at(12, 10, 0), true, true, 0},
        TickCase{"ZeroMinutesFirstTickAtMoment", active(0), std::nullopt, at(12, 10, 0), true, true, 0},
        TickCase{"ZeroMinutesLateTick", active(0), at(12, 9, 59), at(12, 10, 2), true, true, -2},
        TickCase{"NoCountdown", active(5, true, false), at(12, 0, 0), at(12, 0, 1), false, false, 599},
        TickCase{"DaysAhead", active(), std::nullopt, QDateTime(QDate(2026, 6, 13), QTime(12, 10, 0)), false,
                 false, 2 * 86400}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(TerminationMoment, CarriesValuesPastTheirUnit)
{
    ActiveTerminationRecord a;
    a.Year = 2026;
    a.Month = 4;
    a.Day = 31;
    a.Hour = 24;
    a.Minute = 0;
    a.Second = 5;
    EXPECT_EQ(terminationMoment(a), QDateTime(QDate(2026, 5, 2), QTime(0, 0, 5)));
}

TEST(DecideTick, CountsRealSecondsToAMomentInsideTheSkippedHour)
{
    // The case that used to end the session months early: 02:30 on the spring day in Berlin.
    test::ScopedTimeZone zone("Europe/Berlin");
    ActiveTerminationRecord a;
    a.Year = 2027;
    a.Month = 3;
    a.Day = 28;
    a.Hour = 2;
    a.Minute = 30;
    a.Countdown = true;
    const QDateTime oneAm(QDate(2027, 3, 28), QTime(1, 0, 0));
    const TickDecision d = decideTick(a, oneAm, std::nullopt);
    EXPECT_EQ(d.secondsLeft, 3600); // 01:00 to 03:00 is one hour
    EXPECT_EQ(d.countdown, QStringLiteral(" 01:00:00"));
    EXPECT_FALSE(d.startSequence);
    const TickDecision months = decideTick(a, QDateTime(QDate(2026, 12, 13), QTime(12, 0, 0)), std::nullopt);
    EXPECT_GT(months.secondsLeft, 100 * 86400);
    EXPECT_FALSE(months.startSequence);
}

TEST(WarningMoment, CountsTheWarningMinutesOnTheTimeLine)
{
    const auto fromUtc = [](const char* iso) {
        return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toLocalTime();
    };
    struct Case
    {
        const char* zone;
        QDate date;
        QTime time;
        int minutes;
        const char* exactUtc; // an exact moment carried by the record instead of the date and time
        const char* termination;
        const char* warning;      // UTC
        const char* warningReads; // local
    };
    const Case cases[] = {
        // 03:10 on the Berlin spring day less 20 minutes is 01:50: the clock reads one hour more.
        {"Europe/Berlin", QDate(2027, 3, 28), QTime(3, 10), 20, nullptr, "2027-03-28T01:10:00Z",
         "2027-03-28T00:50:00Z", "2027-03-28T01:50:00"},
        // A termination inside the skipped hour is the end of the gap, and the warning counts from there.
        {"Europe/Berlin", QDate(2027, 3, 28), QTime(2, 30), 1, nullptr, "2027-03-28T01:00:00Z",
         "2027-03-28T00:59:00Z", "2027-03-28T01:59:00"},
        // 03:10 on the autumn day less 60 minutes is 02:10 of the second pass.
        {"Europe/Berlin", QDate(2027, 10, 31), QTime(3, 10), 60, nullptr, "2027-10-31T02:10:00Z",
         "2027-10-31T01:10:00Z", "2027-10-31T02:10:00"},
        // An exact moment in the second pass, and a warning in the first.
        {"Europe/Berlin", QDate(2027, 10, 31), QTime(2, 10), 30, "2027-10-31T01:10:00Z",
         "2027-10-31T01:10:00Z", "2027-10-31T00:40:00Z", "2027-10-31T02:40:00"},
        {"America/New_York", QDate(2027, 11, 7), QTime(1, 10), 30, nullptr, "2027-11-07T05:10:00Z",
         "2027-11-07T04:40:00Z", "2027-11-07T00:40:00"},
        {"America/New_York", QDate(2027, 3, 14), QTime(3, 5), 10, nullptr, "2027-03-14T07:05:00Z",
         "2027-03-14T06:55:00Z", "2027-03-14T01:55:00"},
        {"Australia/Lord_Howe", QDate(2027, 10, 3), QTime(2, 45), 30, nullptr, "2027-10-02T15:45:00Z",
         "2027-10-02T15:15:00Z", "2027-10-03T01:45:00"},
        {"UTC", QDate(2027, 3, 28), QTime(3, 10), 20, nullptr, "2027-03-28T03:10:00Z", "2027-03-28T02:50:00Z",
         "2027-03-28T02:50:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + ' ' + c.termination);
        test::ScopedTimeZone zone(c.zone);
        ActiveTerminationRecord a;
        a.Year = static_cast<std::int16_t>(c.date.year());
        a.Month = static_cast<std::int16_t>(c.date.month());
        a.Day = static_cast<std::int16_t>(c.date.day());
        a.Hour = static_cast<std::int16_t>(c.time.hour());
        a.Minute = static_cast<std::int16_t>(c.time.minute());
        a.WarningMessage.Enabled = true;
        a.WarningMessage.Minutes = static_cast<std::int16_t>(c.minutes);
        if (c.exactUtc != nullptr)
            a.Moment = fromUtc(c.exactUtc);
        EXPECT_EQ(terminationMoment(a).toUTC().toString(Qt::ISODate), QString::fromLatin1(c.termination));
        const QDateTime w = warningMoment(a);
        EXPECT_EQ(w.toUTC().toString(Qt::ISODate), QString::fromLatin1(c.warning));
        EXPECT_EQ(w.toString(Qt::ISODate), QString::fromLatin1(c.warningReads));
        // The tick in the warning's second opens it, and not the second before.
        EXPECT_TRUE(decideTick(a, w, w.addSecs(-1)).openWarning);
        EXPECT_FALSE(decideTick(a, w.addSecs(-1), w.addSecs(-2)).openWarning);
        EXPECT_EQ(decideTick(a, w, std::nullopt).secondsLeft, static_cast<qint64>(c.minutes) * 60);
    }
}
