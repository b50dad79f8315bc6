/*
 * Checks the rules applied when Automatic Termination is switched on and off.
 * activeTerminationFrom turns the settings into the record in force, and checkActivationMoment
 * accepts that record's moment only if it is not before the current second. The refusal texts
 * follow from that result, and the password and reminder checks decide whether a deactivation or a
 * reminder succeeds. A parameterized suite tests the moment against a fixed noon, and a last test
 * repeats the check across Berlin's summer time changes with each clock given in UTC.
 */
#include "engine/activation.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace haltbox;

namespace {

// Monday 15 June 2026, noon.
const QDateTime kNow(QDate(2026, 6, 15), QTime(12, 0, 0));

// Builds a record that holds only a moment, narrowing each part to int16 to match the record's
// fields.
ActiveTerminationRecord at(int year, int month, int day, int hour, int minute, int second)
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

// Every field is set, and the two date sets differ (20 July 2026 by date, 17 June 2026 by
// weekday), so a test can tell which one activeTerminationFrom copies.
TerminationSettingsRecord fullSettings()
{
    TerminationSettingsRecord t;
    t.Countdown = true;
    t.DoubleClickTermination = true;
    t.Deactivation = true;
    t.Eject = {true, QStringLiteral("AD")};
    t.Folders = {true, {QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b")}};
    t.Name = {true, QStringLiteral("Alice")};
    t.PasswordProtect = {true, QStringLiteral("Secret"), true, QStringLiteral("Pet?"), QStringLiteral("Rex")};
    t.Day = 20;
    t.Month = 7;
    t.Year = 2026;
    t.Weekday = 4;
    t.WeekdayDay = 17;
    t.WeekdayMonth = 6;
    t.WeekdayYear = 2026;
    t.Hour = 21;
    t.Minute = 30;
    t.Second = 15;
    t.TerminationType = {true, kTypeReboot};
    t.WarningMessage = {true, 3, true, QStringLiteral("Save your work")};
    return t;
}

} // namespace

TEST(ActiveTerminationFrom, CopiesEveryFieldAndTheDateOfTheModeInUse)
{
    TerminationSettingsRecord t = fullSettings();
    t.UseDate = true;
    const ActiveTerminationRecord byDate = activeTerminationFrom(t);
    EXPECT_EQ(byDate.Day, 20);
    EXPECT_EQ(byDate.Month, 7);
    EXPECT_EQ(byDate.Year, 2026);

    // With UseDate false the weekday mode's day, month and year are copied. Every other field is
    // copied in either mode, as the checks that follow show.
    t.UseDate = false;
    const ActiveTerminationRecord byWeekday = activeTerminationFrom(t);
    EXPECT_EQ(byWeekday.Day, 17);
    EXPECT_EQ(byWeekday.Month, 6);
    EXPECT_EQ(byWeekday.Year, 2026);

    EXPECT_TRUE(byWeekday.Countdown);
    EXPECT_TRUE(byWeekday.DoubleClickTermination);
    EXPECT_TRUE(byWeekday.Deactivation);
    EXPECT_EQ(byWeekday.Eject.Drives, QStringLiteral("AD"));
    EXPECT_EQ(byWeekday.Folders.List, t.Folders.List);
    EXPECT_EQ(byWeekday.Name.Text, QStringLiteral("Alice"));
    EXPECT_EQ(byWeekday.PasswordProtect.Password, QStringLiteral("Secret"));
    EXPECT_EQ(byWeekday.PasswordProtect.Answer, QStringLiteral("Rex"));
    EXPECT_EQ(byWeekday.Hour, 21);
    EXPECT_EQ(byWeekday.Minute, 30);
    EXPECT_EQ(byWeekday.Second, 15);
    EXPECT_TRUE(byWeekday.TerminationType.Force);
    EXPECT_EQ(byWeekday.TerminationType.Type, kTypeReboot);
    EXPECT_EQ(byWeekday.WarningMessage.Minutes, 3);
    EXPECT_EQ(byWeekday.WarningMessage.Message, QStringLiteral("Save your work"));
}

struct MomentCase
{
    const char* name;
    ActiveTerminationRecord active;
    QDateTime now;
    ActivationCheck expected;
};

// Makes gtest print a failing case by its name instead of as raw bytes.
[[maybe_unused]] void PrintTo(const MomentCase& c, std::ostream* os)
{
    *os << c.name;
}

class ActivationMoment : public ::testing::TestWithParam<MomentCase>
{
};

// An earlier day gives DatePassed and an earlier second of today gives TimePassed. Noon is still
// accepted 900 ms into the noon second, so only whole seconds count. 01:00 tomorrow is accepted
// though its hour is before noon, because the whole moment is compared. Year 0 gives DatePassed.
TEST_P(ActivationMoment, AcceptsOnlyMomentsNotPassed)
{
    EXPECT_EQ(checkActivationMoment(GetParam().active, GetParam().now), GetParam().expected);
}

// The last argument names each instance after its case, so a case name must stay a valid gtest
// identifier made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Engine, ActivationMoment,
    ::testing::Values(
        MomentCase{"Yesterday", at(2026, 6, 14, 23, 59, 59), kNow, ActivationCheck::DatePassed},
        MomentCase{"LastYear", at(2025, 12, 31, 12, 0, 0), kNow, ActivationCheck::DatePassed},
        MomentCase{"TodayOneSecondAgo", at(2026, 6, 15, 11, 59, 59), kNow, ActivationCheck::TimePassed},
        MomentCase{"TodayThisSecond", at(2026, 6, 15, 12, 0, 0), kNow, ActivationCheck::Accepted},
        MomentCase{"ThisSecondWithMilliseconds", at(2026, 6, 15, 12, 0, 0),
                   QDateTime(QDate(2026, 6, 15), QTime(12, 0, 0, 900)), ActivationCheck::Accepted},
        MomentCase{"TodayLater", at(2026, 6, 15, 12, 0, 1), kNow, ActivationCheck::Accepted},
        MomentCase{"TomorrowJustAfterMidnight", at(2026, 6, 16, 0, 0, 1),
                   QDateTime(QDate(2026, 6, 15), QTime(23, 59, 59)), ActivationCheck::Accepted},
        MomentCase{"TomorrowAnEarlierHour", at(2026, 6, 16, 1, 0, 0), kNow, ActivationCheck::Accepted},
        // 31 April is 1 May, which has passed; 31 June is 1 July, still to come.
        MomentCase{"CarriedIntoThePast", at(2026, 4, 31, 12, 0, 0), kNow, ActivationCheck::DatePassed},
        MomentCase{"CarriedIntoTheFuture", at(2026, 6, 31, 0, 0, 0), kNow, ActivationCheck::Accepted},
        MomentCase{"NoSuchYear", at(0, 6, 15, 12, 0, 0), kNow, ActivationCheck::DatePassed}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Only the two refusals have texts, and Accepted gives an empty one.
TEST(ActivationMoment, RefusalTexts)
{
    EXPECT_EQ(
        activationRefusalText(ActivationCheck::DatePassed),
        QStringLiteral("The date entered for Automatic Termination has already passed. Please specify an "
                       "alternate date before activating Automatic Termination."));
    EXPECT_EQ(
        activationRefusalText(ActivationCheck::TimePassed),
        QStringLiteral("The time entered for Automatic Termination has already passed. Please specify a "
                       "different time before activating Automatic Termination."));
    EXPECT_TRUE(activationRefusalText(ActivationCheck::Accepted).isEmpty());
}

TEST(DeactivationPassword, ComparesExactlyOnlyWhenProtected)
{
    // The reminder fields are empty because only Enabled and Password matter here. The comparison
    // is exact: a change of letter case, a trailing space and an empty entry all fail. With
    // protection off, any entry is accepted.
    PasswordProtectRecord protect{true, QStringLiteral("Secret"), true, QString(), QString()};
    EXPECT_TRUE(deactivationPasswordAccepted(protect, QStringLiteral("Secret")));
    EXPECT_FALSE(deactivationPasswordAccepted(protect, QStringLiteral("secret")));
    EXPECT_FALSE(deactivationPasswordAccepted(protect, QStringLiteral("Secret ")));
    EXPECT_FALSE(deactivationPasswordAccepted(protect, QString()));
    protect.Enabled = false;
    EXPECT_TRUE(deactivationPasswordAccepted(protect, QStringLiteral("anything")));
}

TEST(PasswordReminder, PromptAndAnswers)
{
    EXPECT_EQ(reminderPrompt(QStringLiteral("Pet?")),
              QStringLiteral("The Password Reminder Question is:\n\nPet?\n\nEnter the Answer to the Question "
                             "below. Note that this is not case sensitive."));
    // The answer is matched without regard to letter case but without trimming, so a leading or
    // trailing space makes it wrong. A right answer shows the stored password in the result text.
    const PasswordProtectRecord protect{true, QStringLiteral("Secret"), true, QStringLiteral("Pet?"),
                                        QStringLiteral("Rex")};
    const QString shown = QStringLiteral("Your Password is: \n\nSecret");
    const QString wrong = QStringLiteral("The Answer you entered is incorrect. Please try again.");
    EXPECT_EQ(reminderResultText(protect, QStringLiteral("Rex")), shown);
    EXPECT_EQ(reminderResultText(protect, QStringLiteral("rEX")), shown);
    EXPECT_EQ(reminderResultText(protect, QStringLiteral(" Rex")), wrong);
    EXPECT_EQ(reminderResultText(protect, QStringLiteral("Rex ")), wrong);
    EXPECT_EQ(reminderResultText(protect, QStringLiteral("Max")), wrong);
}

TEST(ActivationMoment, ComparesMomentsAcrossSummerTimeChanges)
{
    test::ScopedTimeZone zone("Europe/Berlin");
    // Parses a UTC instant and converts it to Berlin local time, so each case fixes one exact
    // instant even where the wall clock skips or repeats.
    const auto at = [](const char* utc) {
        return QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate).toLocalTime();
    };
    struct Case
    {
        QDate date;
        QTime time;
        const char* nowUtc;
        ActivationCheck expected;
    };
    // Berlin is UTC+1 in winter and UTC+2 in summer. In spring 00:59:59Z is 01:59:59, and
    // 01:00:00Z is 03:00:00, where the 02:30 moment lands. In autumn 00:15Z is the first 02:15 and
    // 01:15Z the second. The first 02:45 is 00:45Z, before 01:15Z, while 03:00 is 02:00Z and still
    // ahead.
    const Case cases[] = {
        // 02:30 on the spring day is 03:00: the current second is still accepted, the next one is not.
        {QDate(2027, 3, 28), QTime(2, 30), "2027-03-28T00:59:59Z", ActivationCheck::Accepted},
        {QDate(2027, 3, 28), QTime(2, 30), "2027-03-28T01:00:00Z", ActivationCheck::Accepted},
        {QDate(2027, 3, 28), QTime(2, 30), "2027-03-28T01:00:01Z", ActivationCheck::TimePassed},
        // In the repeated hour 02:45 is its first occurrence: still ahead during the first 02:15, but
        // already passed during the second 02:15, though the clock reads earlier.
        {QDate(2027, 10, 31), QTime(2, 45), "2027-10-31T00:15:00Z", ActivationCheck::Accepted},
        {QDate(2027, 10, 31), QTime(2, 45), "2027-10-31T01:15:00Z", ActivationCheck::TimePassed},
        {QDate(2027, 10, 31), QTime(3, 0), "2027-10-31T01:15:00Z", ActivationCheck::Accepted},
        // A moment months away, inside the skipped hour, is no moment passed.
        {QDate(2027, 3, 28), QTime(2, 30), "2026-12-13T12:00:00Z", ActivationCheck::Accepted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nowUtc);
        // The record is filled field by field because the `at` lambda above hides the file's
        // helper of the same name.
        ActiveTerminationRecord a;
        a.Year = static_cast<std::int16_t>(c.date.year());
        a.Month = static_cast<std::int16_t>(c.date.month());
        a.Day = static_cast<std::int16_t>(c.date.day());
        a.Hour = static_cast<std::int16_t>(c.time.hour());
        a.Minute = static_cast<std::int16_t>(c.time.minute());
        a.Second = static_cast<std::int16_t>(c.time.second());
        EXPECT_EQ(checkActivationMoment(a, at(c.nowUtc)), c.expected);
    }
}
