#include "settings/startup_activation.h"

#include "engine/activation.h"
#include "engine/countdown.h"
#include "settings/dates.h"
#include "settings/registry.h"
#include "support/memory_registry.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

using namespace haltbox;

namespace {

// Monday 15 June 2026, noon.
const QDateTime kNow(QDate(2026, 6, 15), QTime(12, 0, 0));

StartupTerminationSettingsRecord dateMode(int day, int month, int year, int h, int m, int s)
{
    StartupTerminationSettingsRecord S;
    S.ExactTime = true;
    S.UseDate = true;
    S.Day = static_cast<std::int16_t>(day);
    S.Month = static_cast<std::int16_t>(month);
    S.Year = static_cast<std::int16_t>(year);
    S.Hour = static_cast<std::int16_t>(h);
    S.Minute = static_cast<std::int16_t>(m);
    S.Second = static_cast<std::int16_t>(s);
    return S;
}

StartupTerminationSettingsRecord weekdayMode(int weekday, int h, int m, int s)
{
    StartupTerminationSettingsRecord S = dateMode(1, 1, 2000, h, m, s); // a long-past date, unused
    S.UseDate = false;
    S.Weekday = weekday;
    return S;
}

StartupTerminationSettingsRecord minutesAfter(int minutes)
{
    StartupTerminationSettingsRecord S = dateMode(1, 1, 2000, 3, 4, 5); // unused in this mode
    S.ExactTime = false;
    S.MinutesAfter = static_cast<std::int16_t>(minutes);
    return S;
}

QDateTime momentOf(const ActiveTerminationRecord& A)
{
    return QDateTime(QDate(A.Year, A.Month, A.Day), QTime(A.Hour, A.Minute, A.Second));
}

struct Case
{
    const char* name;
    StartupTerminationSettingsRecord settings;
    QDateTime now;
    std::optional<QDateTime> moment; // nothing: start-up does not activate
};

class StartupActivation : public ::testing::TestWithParam<Case>
{
};

TEST_P(StartupActivation, WorksOutTheMoment)
{
    const Case& c = GetParam();
    const auto A = startupActivation(c.settings, c.now);
    ASSERT_EQ(A.has_value(), c.moment.has_value());
    if (A) {
        EXPECT_EQ(momentOf(*A), *c.moment);
    }
}

const QDate kToday = kNow.date();

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupActivation,
    ::testing::Values(
        Case{"TomorrowJustAfterMidnight", dateMode(16, 6, 2026, 0, 0, 1), kNow,
             QDateTime(kToday.addDays(1), QTime(0, 0, 1))},
        Case{"TomorrowAtTheLastSecondOfToday", dateMode(16, 6, 2026, 0, 0, 1),
             QDateTime(kToday, QTime(23, 59, 59)), QDateTime(kToday.addDays(1), QTime(0, 0, 1))},
        Case{"TodayOneSecondAgo", dateMode(15, 6, 2026, 11, 59, 59), kNow, std::nullopt},
        Case{"TodayThisSecond", dateMode(15, 6, 2026, 12, 0, 0), kNow, kNow},
        Case{"TodayThisSecondPartway", dateMode(15, 6, 2026, 12, 0, 0), kNow.addMSecs(700), kNow},
        Case{"TodayLater", dateMode(15, 6, 2026, 18, 30, 0), kNow, QDateTime(kToday, QTime(18, 30))},
        Case{"Yesterday", dateMode(14, 6, 2026, 23, 0, 0), kNow, std::nullopt},
        Case{"NextYearEarlierInTheDay", dateMode(1, 1, 2027, 0, 0, 0), kNow,
             QDateTime(QDate(2027, 1, 1), QTime(0, 0))},
        // Weekdays: today is a Monday (2).
        Case{"SameWeekdayTimePassed", weekdayMode(2, 11, 0, 0), kNow, std::nullopt},
        Case{"SameWeekdayLater", weekdayMode(2, 13, 0, 0), kNow, QDateTime(kToday, QTime(13, 0))},
        Case{"SameWeekdayThisSecond", weekdayMode(2, 12, 0, 0), kNow, kNow},
        Case{"YesterdaysWeekdayIsSixDaysAhead", weekdayMode(1, 9, 0, 0), kNow,
             QDateTime(kToday.addDays(6), QTime(9, 0))},
        Case{"SaturdayIsFiveDaysAhead", weekdayMode(7, 9, 0, 0), kNow,
             QDateTime(kToday.addDays(5), QTime(9, 0))},
        Case{"TuesdayIsTomorrowWhateverTheTime", weekdayMode(3, 0, 0, 0), kNow,
             QDateTime(kToday.addDays(1), QTime(0, 0))},
        Case{"OnTheSameDayPassed", weekdayMode(8, 11, 59, 59), kNow, std::nullopt},
        Case{"OnTheSameDayLater", weekdayMode(8, 23, 0, 0), kNow, QDateTime(kToday, QTime(23, 0))},
        Case{"WeekdayNeverWrittenIsNotActivated", weekdayMode(0, 23, 0, 0), kNow, std::nullopt},
        Case{"WeekdayBeyondEightIsNotActivated", weekdayMode(9, 23, 0, 0), kNow, std::nullopt},
        // Minutes after start-up ignore the date settings and test nothing.
        Case{"SixtyMinutesAfter", minutesAfter(60), kNow, kNow.addSecs(3600)},
        Case{"MinutesAfterCrossMidnight", minutesAfter(90), QDateTime(kToday, QTime(23, 30, 15)),
             QDateTime(kToday.addDays(1), QTime(1, 0, 15))},
        Case{"MinutesAfterDropMilliseconds", minutesAfter(1), kNow.addMSecs(999), kNow.addSecs(60)}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST(StartupActivationCarrying, KeepsTheDateAsStoredAfterCarryingItForTheTest)
{
    // 31 April 2027 carries to 1 May for the test; the record keeps day 31 of month 4.
    const auto A = startupActivation(dateMode(31, 4, 2027, 8, 0, 0), kNow);
    ASSERT_TRUE(A);
    EXPECT_EQ(A->Day, 31);
    EXPECT_EQ(A->Month, 4);
    EXPECT_EQ(A->Year, 2027);

    // 31 April of this year is 1 May: on 1 May it is today, so only the time counts.
    const QDateTime mayFirst(QDate(2026, 5, 1), QTime(10, 0));
    EXPECT_TRUE(startupActivation(dateMode(31, 4, 2026, 10, 0, 1), mayFirst));
    EXPECT_FALSE(startupActivation(dateMode(31, 4, 2026, 9, 59, 59), mayFirst));
    EXPECT_FALSE(startupActivation(dateMode(31, 4, 2026, 23, 0, 0), mayFirst.addDays(1)));
}

// A start after today's time of day has passed: nothing for the user's own settings (which is said),
// the session ended some minutes after the start where a policy asks for it.
TEST(StartupActivationLate, APassedTimeOfDayActivatesOnlyALateStart)
{
    const QDateTime evening(QDate(2026, 5, 1), QTime(17, 45, 10));
    const StartupTerminationSettingsRecord lab = dateMode(1, 5, 2026, 17, 30, 0);
    bool passed = false;
    EXPECT_FALSE(startupActivation(lab, evening, std::nullopt, &passed));
    EXPECT_TRUE(passed);
    const auto late = startupActivation(lab, evening, 10, &passed);
    ASSERT_TRUE(late);
    EXPECT_TRUE(passed);
    EXPECT_EQ(late->Moment, QDateTime(QDate(2026, 5, 1), QTime(17, 55, 10)));
    EXPECT_EQ(std::tuple(late->Hour, late->Minute, late->Second), std::tuple(17, 55, 10));
    // Before the moment, or on another day, the moment is the stored one, and nothing has passed.
    const auto onTime = startupActivation(lab, QDateTime(QDate(2026, 5, 1), QTime(17, 0)), 10, &passed);
    ASSERT_TRUE(onTime);
    EXPECT_FALSE(passed);
    EXPECT_EQ(std::tuple(onTime->Hour, onTime->Minute), std::tuple(17, 30));
    EXPECT_FALSE(startupActivation(lab, evening.addDays(1), 10, &passed));
    EXPECT_FALSE(passed);
}

TEST(StartupActivationLate, OnlyAPolicyAsksForALateStart)
{
    struct LateCase
    {
        const char* what;
        QStringList fixed;
        std::int16_t stored;
        std::optional<int> minutes;
    };
    const LateCase cases[] = {
        {"the user's own settings", {}, 0, std::nullopt},
        {"a policy of the time of day",
         {QStringLiteral("stthou"), QStringLiteral("sttmin")},
         0,
         kDefaultLateStartMinutes},
        {"a policy's own minutes", {QStringLiteral("stthou"), QStringLiteral("stlatm")}, 3, 3},
        {"a policy that never ends a late start",
         {QStringLiteral("stthou"), QStringLiteral("stlatm")},
         0,
         std::nullopt},
    };
    for (const LateCase& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsLoadReport load;
        load.fixed = c.fixed;
        StartupTerminationSettingsRecord S = dateMode(1, 5, 2026, 17, 30, 0);
        S.LateStartMinutes = c.stored;
        EXPECT_EQ(lateStartMinutes(load, S), c.minutes);
    }
}

TEST(StartupActivationCopy, TakesTheStartupSettingsAndNeverDoubleClickTermination)
{
    StartupTerminationSettingsRecord S = dateMode(16, 6, 2026, 8, 0, 0);
    S.Countdown = true;
    S.Deactivation = false;
    S.Eject = {true, QStringLiteral("AD")};
    S.Folders = {true, {QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b")}};
    S.Name = {true, QStringLiteral("Ann")};
    S.PasswordProtect = {true, QStringLiteral("pw"), true, QStringLiteral("q?"), QStringLiteral("a")};
    S.TerminationType = {true, kTypeReboot};
    S.WarningMessage = {true, 3, true, QStringLiteral("Save your work")};

    const auto A = startupActivation(S, kNow);
    ASSERT_TRUE(A);
    EXPECT_TRUE(A->Countdown);
    EXPECT_FALSE(A->Deactivation);
    EXPECT_FALSE(A->DoubleClickTermination);
    EXPECT_EQ(A->Eject.Drives, QStringLiteral("AD"));
    EXPECT_EQ(A->Folders.List, S.Folders.List);
    EXPECT_EQ(A->Name.Text, QStringLiteral("Ann"));
    EXPECT_EQ(A->PasswordProtect.Password, QStringLiteral("pw"));
    EXPECT_EQ(A->PasswordProtect.Answer, QStringLiteral("a"));
    EXPECT_EQ(exitFlags(A->TerminationType), 6);
    EXPECT_EQ(A->WarningMessage.Minutes, 3);
    EXPECT_EQ(A->WarningMessage.Message, QStringLiteral("Save your work"));

    // The copy shares nothing with the settings it came from.
    ActiveTerminationRecord copy = *A;
    copy.Folders.List[0] = QStringLiteral("/changed");
    EXPECT_EQ(A->Folders.List[0], QStringLiteral("/tmp/a"));
    EXPECT_EQ(S.Folders.List[0], QStringLiteral("/tmp/a"));
}

} // namespace

namespace {

QDateTime fromUtc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toLocalTime();
}

// Each case: in a time zone, start-up at an instant (given in UTC) with some settings; the moment
// that start-up puts in force (UTC), the clock reading its record shows, or nothing when it does not
// activate.
struct ZoneCase
{
    const char* name;
    const char* zone;
    StartupTerminationSettingsRecord settings;
    const char* nowUtc;
    const char* momentUtc; // nullptr: not activated
    const char* reads;     // the record's date and time of day, as shown
};

} // namespace

TEST(StartupActivationZones, EveryModeMeetsTheSummerTimeChanges)
{
    const ZoneCase cases[] = {
        // Minutes after start-up count on the time line. In the hour that repeats, 02:50 of the first
        // pass and 20 minutes make 02:10 of the second pass: still 20 minutes ahead, not passed.
        {"AfterMinutesIntoTheRepeatedHour", "Europe/Berlin", minutesAfter(20), "2027-10-31T00:50:00Z",
         "2027-10-31T01:10:00Z", "2027-10-31T02:10:00"},
        {"AfterMinutesWithinTheFirstPass", "Europe/Berlin", minutesAfter(5), "2027-10-31T00:50:00Z",
         "2027-10-31T00:55:00Z", "2027-10-31T02:55:00"},
        {"AfterMinutesAcrossTheSkippedHour", "Europe/Berlin", minutesAfter(20), "2027-03-28T00:50:00Z",
         "2027-03-28T01:10:00Z", "2027-03-28T03:10:00"},
        {"AfterMinutesNewYorkAutumn", "America/New_York", minutesAfter(20), "2027-11-07T05:50:00Z",
         "2027-11-07T06:10:00Z", "2027-11-07T01:10:00"},
        // Lord Howe goes back half an hour: 01:50 of the first pass and 20 minutes read 01:40.
        {"AfterMinutesLordHoweAutumn", "Australia/Lord_Howe", minutesAfter(20), "2027-04-03T14:50:00Z",
         "2027-04-03T15:10:00Z", "2027-04-04T01:40:00"},
        {"AfterMinutesUtc", "UTC", minutesAfter(20), "2027-10-31T00:50:00Z", "2027-10-31T01:10:00Z",
         "2027-10-31T01:10:00"},
        // Weekdays: Sunday 28 March 2027 and Sunday 31 October 2027 are change days in Berlin.
        {"WeekdayTodayInTheSkippedHour", "Europe/Berlin", weekdayMode(1, 2, 30, 0), "2027-03-28T00:00:00Z",
         "2027-03-28T01:00:00Z", "2027-03-28T02:30:00"},
        {"WeekdayTodaySkippedHourJustPassed", "Europe/Berlin", weekdayMode(1, 2, 30, 0),
         "2027-03-28T01:00:01Z", nullptr, nullptr},
        {"WeekdayNextDayIsTheChangeDay", "Europe/Berlin", weekdayMode(1, 2, 30, 0), "2027-03-27T11:00:00Z",
         "2027-03-28T01:00:00Z", "2027-03-28T02:30:00"},
        // 02:45 means its first pass: during the second 02:15 it has passed.
        {"SameDayRepeatedTimeFirstPassAhead", "Europe/Berlin", weekdayMode(8, 2, 45, 0),
         "2027-10-31T00:15:00Z", "2027-10-31T00:45:00Z", "2027-10-31T02:45:00"},
        {"SameDayRepeatedTimeSecondPassPassed", "Europe/Berlin", weekdayMode(8, 2, 45, 0),
         "2027-10-31T01:15:00Z", nullptr, nullptr},
        {"WeekdayNewYorkSpring", "America/New_York", weekdayMode(1, 2, 30, 0), "2027-03-14T06:00:00Z",
         "2027-03-14T07:00:00Z", "2027-03-14T02:30:00"},
        {"WeekdayLordHoweSpring", "Australia/Lord_Howe", weekdayMode(1, 2, 15, 0), "2027-10-02T14:00:00Z",
         "2027-10-02T15:30:00Z", "2027-10-03T02:15:00"},
        // A date: the same rule.
        {"DateInTheSkippedHour", "Europe/Berlin", dateMode(28, 3, 2027, 2, 30, 0), "2027-03-28T00:59:59Z",
         "2027-03-28T01:00:00Z", "2027-03-28T02:30:00"},
        {"DateRepeatedTimeSecondPassPassed", "Europe/Berlin", dateMode(31, 10, 2027, 2, 45, 0),
         "2027-10-31T01:15:00Z", nullptr, nullptr},
        {"DateUtc", "UTC", dateMode(28, 3, 2027, 2, 30, 0), "2027-03-28T02:29:59Z", "2027-03-28T02:30:00Z",
         "2027-03-28T02:30:00"},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedTimeZone zone(c.zone);
        const QDateTime now = fromUtc(c.nowUtc);
        const auto A = startupActivation(c.settings, now);
        ASSERT_EQ(A.has_value(), c.momentUtc != nullptr);
        if (!A)
            continue;
        const QDateTime T = terminationMoment(*A);
        EXPECT_EQ(T.toUTC().toString(Qt::ISODate), QString::fromLatin1(c.momentUtc));
        // The fields as written, not as a moment: a reading inside the skipped hour is no moment.
        EXPECT_EQ(QDate(A->Year, A->Month, A->Day).toString(Qt::ISODate) + u'T' +
                      QTime(A->Hour, A->Minute, A->Second).toString(Qt::ISODate),
                  QString::fromLatin1(c.reads));
        // The moment is ahead (or now): the first tick counts down and does not end the session.
        const TickDecision d = decideTick(*A, now, std::nullopt);
        EXPECT_EQ(d.secondsLeft, wholeSeconds(now).secsTo(T));
        EXPECT_EQ(d.startSequence, d.secondsLeft == 0);
        EXPECT_EQ(checkActivationMoment(*A, now), ActivationCheck::Accepted);
        EXPECT_NE(checkActivationMoment(*A, T.addSecs(1)), ActivationCheck::Accepted);
    }
}

// ---- Start-up records from the store, with values out of range ----------------------------------

namespace {

struct StoredCase
{
    const char* what;
    std::vector<std::pair<const char*, const char*>> texts; // over the base record
    bool activates;
};

void PrintTo(const StoredCase& c, std::ostream* os)
{
    *os << c.what;
}

class StartupFromTheStore : public ::testing::TestWithParam<StoredCase>
{
};

// The base record: exact time, tomorrow (Tuesday 16 June 2026) at 22:00:00; a time after start-up of
// 45 minutes stands beside it for the cases that switch sttexa off.
TEST_P(StartupFromTheStore, ActivatesOnlyFromValuesInRangeAsStored)
{
    const StoredCase& c = GetParam();
    test::MemoryRegistry store;
    SettingsStore reg(store);
    std::map<QString, QString> texts = {
        {QStringLiteral("sttexa"), QStringLiteral("1")},    {QStringLiteral("stdusd"), QStringLiteral("1")},
        {QStringLiteral("stddda"), QStringLiteral("16")},   {QStringLiteral("stddmo"), QStringLiteral("6")},
        {QStringLiteral("stddyr"), QStringLiteral("2026")}, {QStringLiteral("stdwkd"), QStringLiteral("3")},
        {QStringLiteral("stthou"), QStringLiteral("22")},   {QStringLiteral("sttmin"), QStringLiteral("0")},
        {QStringLiteral("sttsec"), QStringLiteral("0")},    {QStringLiteral("sttaft"), QStringLiteral("45")},
    };
    for (const auto& [name, text] : c.texts)
        texts[QString::fromLatin1(name)] = QString::fromLatin1(text);
    for (const auto& [name, text] : texts)
        ASSERT_EQ(reg.setString(RegistryRoot::CurrentUser, kSettingsPath, name, text), regerr::Success);

    const test::FakeClock clock(kNow);
    SettingsLoadReport load;
    const StoredSettings s = loadSettings(reg, clock, &load);
    const StartupTerminationSettingsRecord& S = s.StartupTerminationSettings;
    const bool activates = startupRecordStored(load, S) && startupActivation(S, kNow).has_value();
    EXPECT_EQ(activates, c.activates);
    // Whatever the load says, a time of day or a time after start-up out of range never makes a
    // moment of its own.
    const bool timeOutOfRange =
        S.Hour < 0 || S.Hour > 23 || S.Minute < 0 || S.Minute > 59 || S.Second < 0 || S.Second > 59;
    const bool afterOutOfRange = S.MinutesAfter < 1 || S.MinutesAfter > 999;
    if (S.ExactTime ? timeOutOfRange : afterOutOfRange) {
        EXPECT_FALSE(startupActivation(S, kNow).has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFromTheStore,
    ::testing::Values(
        StoredCase{"the base record", {}, true},
        StoredCase{"the last second of a day", {{"stthou", "23"}, {"sttmin", "59"}, {"sttsec", "59"}}, true},
        StoredCase{"spaces around a number", {{"stthou", " 7 "}}, true},
        StoredCase{"hour -30 would land yesterday", {{"stthou", "-30"}}, false},
        StoredCase{"hour 24", {{"stthou", "24"}}, false},
        StoredCase{"hour 70000, beyond the field", {{"stthou", "70000"}}, false},
        StoredCase{"minute -5000", {{"sttmin", "-5000"}}, false},
        StoredCase{"minute 60", {{"sttmin", "60"}}, false},
        StoredCase{"second -1", {{"sttsec", "-1"}}, false},
        StoredCase{"second 60", {{"sttsec", "60"}}, false},
        StoredCase{"hour 7.5", {{"stthou", "7.5"}}, false},
        StoredCase{"hour 1e1", {{"stthou", "1e1"}}, false},
        StoredCase{"hour without a number", {{"stthou", "ten"}}, false},
        StoredCase{"minute empty", {{"sttmin", ""}}, false},
        StoredCase{"day 16.0", {{"stddda", "16.0"}}, false},
        StoredCase{"weekday 3.0", {{"stdusd", "0"}, {"stdwkd", "3.0"}}, false},
        StoredCase{"weekday 3", {{"stdusd", "0"}}, true},
        StoredCase{"45 minutes after start-up", {{"sttexa", "0"}}, true},
        StoredCase{"1 minute after start-up", {{"sttexa", "0"}, {"sttaft", "1"}}, true},
        StoredCase{"999 minutes after start-up", {{"sttexa", "0"}, {"sttaft", "999"}}, true},
        StoredCase{"0 minutes after start-up", {{"sttexa", "0"}, {"sttaft", "0"}}, false},
        StoredCase{"1000 minutes after start-up", {{"sttexa", "0"}, {"sttaft", "1000"}}, false},
        StoredCase{"65537 minutes, read as the default 60", {{"sttexa", "0"}, {"sttaft", "65537"}}, false},
        StoredCase{"-60 minutes after start-up", {{"sttexa", "0"}, {"sttaft", "-60"}}, false},
        StoredCase{"45.5 minutes after start-up", {{"sttexa", "0"}, {"sttaft", "45.5"}}, false},
        StoredCase{"minutes after start-up in words", {{"sttexa", "0"}, {"sttaft", "many"}}, false}));

} // namespace

// A trigger at start-up: without a latest moment it activates with no moment at all (whatever the
// stored date, which is past for the versions that know no trigger); with nothing to wait for, or
// idle minutes out of range, it activates nothing.
TEST(StartupActivationTrigger, ActivatesWithoutAMomentOrNotAtAll)
{
    test::ScopedTimeZone zone("Europe/Berlin");
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0, 0));
    struct Case
    {
        const char* what;
        TriggerRecord trigger;
        bool activates;
    };
    const Case cases[] = {
        {"a program", {kTriggerProgramEnds, {QStringLiteral("render")}, 60, false}, true},
        {"no program named", {kTriggerProgramEnds, {}, 60, false}, false},
        {"idle one minute", {kTriggerIdle, {}, 1, false}, true},
        {"idle 999 minutes", {kTriggerIdle, {}, 999, false}, true},
        {"idle no minutes", {kTriggerIdle, {}, 0, false}, false},
        {"idle 1000 minutes", {kTriggerIdle, {}, 1000, false}, false},
        // The latest moment is a moment like any: past here.
        {"a program with a latest moment",
         {kTriggerProgramEnds, {QStringLiteral("render")}, 60, true},
         false},
    };
    for (const Case& c : cases) {
        StartupTerminationSettingsRecord s;
        s.ExactTime = true;
        s.UseDate = true;
        s.Day = 1;
        s.Month = 1;
        s.Year = 2000;
        s.Trigger = c.trigger;
        s.WarningMessage.Enabled = true;
        s.WarningMessage.Minutes = 3;
        const std::optional<ActiveTerminationRecord> a = startupActivation(s, now);
        ASSERT_EQ(a.has_value(), c.activates) << c.what;
        if (!a)
            continue;
        EXPECT_EQ(a->Trigger.Kind, c.trigger.Kind) << c.what;
        EXPECT_EQ(a->Trigger.Programs, c.trigger.Programs) << c.what;
        EXPECT_FALSE(a->Moment.has_value()) << c.what;
        EXPECT_EQ(a->WarningMessage.Minutes, 3) << c.what;
        EXPECT_EQ(a->ProcessId, 0) << c.what;
    }
}
