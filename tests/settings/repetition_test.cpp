// Weekday repetition: the next occurrence on the mask's days (across summer-time changes), the
// start-up activation of a repeating record, the weekday a save writes beside the mask for earlier
// versions, and the stored names.
#include "settings/repetition.h"

#include "platform/clock.h"
#include "settings/dates.h"
#include "settings/registry.h"
#include "settings/settings_save.h"
#include "settings/startup_activation.h"
#include "support/memory_registry.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <optional>

using namespace haltbox;
using namespace haltbox::test;

namespace {

constexpr std::int32_t day(int weekday)
{
    return 1 << (weekday - 1);
}
constexpr std::int32_t kSun = day(1), kMon = day(2), kTue = day(3), kWed = day(4), kFri = day(6),
                       kSat = day(7);
constexpr std::int32_t kEveryDay = 0x7f;

QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

} // namespace

TEST(Repetition, NextOccurrenceOnTheMasksDays)
{
    ScopedTimeZone zone("Europe/Berlin");
    const struct
    {
        const char* name;
        std::int32_t mask;
        int hour, minute, second;
        const char* after; // UTC
        std::optional<QDate> day;
    } cases[] = {
        // Monday 15 June 2026, 12:00 in Berlin (10:00 UTC).
        {"later today", kMon | kWed, 18, 0, 0, "2026-06-15T10:00:00Z", QDate(2026, 6, 15)},
        {"strictly after: this very second is not next", kMon | kWed, 12, 0, 0, "2026-06-15T10:00:00Z",
         QDate(2026, 6, 17)},
        {"the second before is", kMon | kWed, 12, 0, 0, "2026-06-15T09:59:59Z", QDate(2026, 6, 15)},
        {"passed today: the next day of the mask", kMon | kWed, 11, 0, 0, "2026-06-15T10:00:00Z",
         QDate(2026, 6, 17)},
        {"passed on the only day: a week on", kMon, 11, 0, 0, "2026-06-15T10:00:00Z", QDate(2026, 6, 22)},
        {"across the week's end", kSun, 9, 0, 0, "2026-06-19T10:00:00Z", QDate(2026, 6, 21)},
        {"every day, just before midnight", kEveryDay, 23, 59, 59, "2026-06-15T21:59:59Z",
         QDate(2026, 6, 16)},
        {"bits above the seventh name no day", 0x80 | kTue, 8, 0, 0, "2026-06-15T10:00:00Z",
         QDate(2026, 6, 16)},
        {"no day", 0x80, 8, 0, 0, "2026-06-15T10:00:00Z", std::nullopt},
        {"no time of day", kMon, 24, 0, 0, "2026-06-15T10:00:00Z", std::nullopt},
        // Summer time starts Sunday 29 March 2026 at 02:00: 02:30 is skipped, and means 03:00.
        {"a skipped time on the day it is skipped", kSun, 2, 30, 0, "2026-03-28T12:00:00Z",
         QDate(2026, 3, 29)},
        {"the moment of the skipped time has passed", kSun, 2, 30, 0, "2026-03-29T01:00:00Z",
         QDate(2026, 4, 5)},
        // Summer time ends Sunday 25 October 2026: 02:30 comes twice, and means the first.
        {"a repeated time, before its first occurrence", kSun | kSat, 2, 30, 0, "2026-10-25T00:29:59Z",
         QDate(2026, 10, 25)},
        {"a repeated time, at its first occurrence", kSun | kSat, 2, 30, 0, "2026-10-25T00:30:00Z",
         QDate(2026, 10, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextRepeatDate(c.mask, c.hour, c.minute, c.second, utc(c.after)), c.day);
    }
}

// A daily action at 22:00 in Berlin across both summer-time changes: each occurrence is 22:00 on the
// clock, so the time between two is 23 or 25 hours on the time line.
TEST(Repetition, ADailyRecordKeepsItsTimeOfDayAcrossSummerTimeChanges)
{
    ScopedTimeZone zone("Europe/Berlin");
    ActiveTerminationRecord a;
    a.Hour = 22;
    a.RepeatDays = kEveryDay;
    a.Moment = utc("2026-03-27T12:00:00Z");        // an exact moment that a placement drops
    QDateTime after = utc("2026-03-28T20:00:00Z"); // Saturday 21:00 CET
    QStringList moments;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(placeAtNextOccurrence(a, after));
        EXPECT_FALSE(a.Moment.has_value());
        after = localMoment(QDate(a.Year, a.Month, a.Day), QTime(a.Hour, a.Minute, a.Second));
        moments << after.toUTC().toString(Qt::ISODate);
    }
    EXPECT_EQ(moments,
              (QStringList{QStringLiteral("2026-03-28T21:00:00Z"), QStringLiteral("2026-03-29T20:00:00Z"),
                           QStringLiteral("2026-03-30T20:00:00Z")}));
    after = utc("2026-10-24T19:00:00Z");
    moments.clear();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(placeAtNextOccurrence(a, after));
        after = localMoment(QDate(a.Year, a.Month, a.Day), QTime(a.Hour, a.Minute, a.Second));
        moments << after.toUTC().toString(Qt::ISODate);
    }
    EXPECT_EQ(moments,
              (QStringList{QStringLiteral("2026-10-24T20:00:00Z"), QStringLiteral("2026-10-25T21:00:00Z")}));

    ActiveTerminationRecord once = a;
    once.RepeatDays = 0;
    EXPECT_FALSE(placeAtNextOccurrence(once, after));
    EXPECT_EQ(once.Day, a.Day);
}

namespace {

StartupTerminationSettingsRecord repeating(std::int32_t mask, int hour, int minute = 0)
{
    StartupTerminationSettingsRecord S;
    S.ExactTime = true;
    S.UseDate = true; // a long-past date that repetition does not use
    S.Day = 1;
    S.Month = 1;
    S.Year = 2000;
    S.Hour = static_cast<std::int16_t>(hour);
    S.Minute = static_cast<std::int16_t>(minute);
    S.RepeatDays = mask;
    return S;
}

StartupTerminationSettingsRecord afterStart(std::int32_t mask, int minutes)
{
    StartupTerminationSettingsRecord S = repeating(mask, 0);
    S.ExactTime = false;
    S.MinutesAfter = static_cast<std::int16_t>(minutes);
    return S;
}

} // namespace

TEST(Repetition, StartupActivatesAtTheNextOccurrenceOnTheMasksDays)
{
    ScopedTimeZone zone("UTC");
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0, 0)); // a Monday
    const struct
    {
        const char* name;
        StartupTerminationSettingsRecord settings;
        std::optional<int> lateStart;
        std::optional<QDateTime> moment;
        std::int32_t keptDays;
    } cases[] = {
        {"today is a day of the mask",
         repeating(kMon | kWed, 18),
         {},
         QDateTime(now.date(), QTime(18, 0)),
         kMon | kWed},
        {"this very second", repeating(kMon, 12), {}, now, kMon},
        {"passed today: the next day of the mask",
         repeating(kMon | kWed, 11),
         {},
         QDateTime(QDate(2026, 6, 17), QTime(11, 0)),
         kMon | kWed},
        {"not today", repeating(kTue, 8), {}, QDateTime(QDate(2026, 6, 16), QTime(8, 0)), kTue},
        {"passed today with a policy's late start", repeating(kMon | kWed, 11), 10, now.addSecs(600), 0},
        {"late start only for today's occurrence", repeating(kWed, 11), 10,
         QDateTime(QDate(2026, 6, 17), QTime(11, 0)), kWed},
        {"minutes after start-up on a day of the mask",
         afterStart(kMon | kFri, 60),
         {},
         now.addSecs(3600),
         0},
        {"minutes after start-up on another day", afterStart(kTue | kFri, 60), {}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto A = startupActivation(c.settings, now, c.lateStart);
        ASSERT_EQ(A.has_value(), c.moment.has_value());
        if (!A)
            continue;
        EXPECT_EQ(QDateTime(QDate(A->Year, A->Month, A->Day), QTime(A->Hour, A->Minute, A->Second)),
                  *c.moment);
        EXPECT_EQ(A->RepeatDays, c.keptDays);
    }
}

// A version that knows no repetition reads the weekday: a save writes one of the mask's days there,
// with the weekday switch, so that it acts (if at all) at an occurrence on one of the days.
TEST(Repetition, ASaveWritesADayOfTheMaskAsTheWeekday)
{
    TerminationSettingsRecord t;
    t.UseDate = true;
    t.RepeatDays = kWed | kFri;
    alignWeekdayWithRepetition(t, QDate(2026, 6, 15)); // a Monday
    EXPECT_FALSE(t.UseDate);
    EXPECT_EQ(t.Weekday, 4);
    EXPECT_EQ(QDate(t.WeekdayYear, t.WeekdayMonth, t.WeekdayDay), QDate(2026, 6, 17));

    StartupTerminationSettingsRecord s = repeating(kSat | kSun, 8);
    alignWeekdayWithRepetition(s);
    EXPECT_FALSE(s.UseDate);
    EXPECT_EQ(s.Weekday, 1);
    // With a time after start-up the mask is not stored, and the date stays.
    StartupTerminationSettingsRecord after = afterStart(kSat, 30);
    alignWeekdayWithRepetition(after);
    EXPECT_TRUE(after.UseDate);
}

TEST(Repetition, StoredAsItsOwnNamesAndReadBack)
{
    MemoryRegistry backend;
    SettingsStore reg(backend);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    TerminationSettingsRecord t;
    t.RepeatDays = kMon | kSat;
    ASSERT_FALSE(saveSettings(reg, t, deadline));
    EXPECT_EQ(backend.text(QStringLiteral("atdrep")), QStringLiteral("66"));

    AdvancedSettingsSave advanced;
    advanced.StartupTerminationSettings = repeating(kTue, 7);
    ASSERT_FALSE(saveAdvancedSettings(reg, nullptr, {}, advanced, deadline));
    EXPECT_EQ(backend.text(QStringLiteral("stdrep")), QStringLiteral("4"));

    FakeClock clock{QDateTime(QDate(2026, 6, 15), QTime(12, 0))};
    const StoredSettings loaded = loadSettings(reg, clock);
    EXPECT_EQ(loaded.TerminationSettings.RepeatDays, kMon | kSat);
    EXPECT_EQ(loaded.StartupTerminationSettings.RepeatDays, kTue);

    // No repetition: the values go, so that a load gives the default.
    t.RepeatDays = 0;
    advanced.StartupTerminationSettings->RepeatDays = 0;
    ASSERT_FALSE(saveSettings(reg, t, deadline));
    ASSERT_FALSE(saveAdvancedSettings(reg, nullptr, {}, advanced, deadline));
    EXPECT_TRUE(backend.text(QStringLiteral("atdrep")).isNull());
    EXPECT_TRUE(backend.text(QStringLiteral("stdrep")).isNull());
}
