/*
 * Checks the text builders of the main window, the warning dialog and its notification, the tray
 * tip and the help messages against exact strings. Most tests start from the record made by
 * active(), so one fixed moment runs through all of them. A parameterised suite crosses each
 * termination type, and one unknown type, with the force flag, and checks the main window, warning
 * and double-click sentences together. The dates are formatted in the German locale, so the
 * weekday and digits follow the locale while the sentence around them stays in English.
 */
#include "engine/display_texts.h"
#include "engine/manual_commands.h"
#include "engine/user_formats.h"

#include <gtest/gtest.h>

using namespace haltbox;

namespace {

// German formats are plain digits: short date dd.MM.yy, time HH:mm:ss. The weekday is the date
// locale's too ("Montag 15.06.26"); the sentence around it is the source text, as no catalogue is
// loaded here.
const QLocale kGerman(QLocale::German, QLocale::Germany);

// Monday 15 June 2026, 23:59:59.
ActiveTerminationRecord active(std::int32_t type = kTypeLogOff, bool force = false)
{
    ActiveTerminationRecord a;
    a.Year = 2026;
    a.Month = 6;
    a.Day = 15;
    a.Hour = 23;
    a.Minute = 59;
    a.Second = 59;
    // The braced pair puts the force flag first and the type second, in the same order the tests
    // pass them.
    a.TerminationType = {force, type};
    return a;
}

// One row of the parameterised table: a type and force flag, with the three sentences they must
// produce.
struct TypeCase
{
    std::int32_t type;
    bool force;
    const char* mainWindow;  // lblTermination of the main window
    const char* warningType; // lblType of the warning
    const char* doubleClick; // the Double Click Termination question
};

// gtest finds PrintTo by argument-dependent lookup and uses it to name a failing row, such as "2
// forced". The compiler sees no direct call, which is why the function is marked maybe_unused.
[[maybe_unused]] void PrintTo(const TypeCase& c, std::ostream* os)
{
    *os << c.type << (c.force ? " forced" : "");
}

// Empty fixture; deriving from TestWithParam is what gives the test GetParam.
class TypeTexts : public ::testing::TestWithParam<TypeCase>
{
};

} // namespace

TEST_P(TypeTexts, ForEveryTypeAndForce)
{
    const TypeCase& c = GetParam();
    const ActiveTerminationRecord a = active(c.type, c.force);
    EXPECT_EQ(terminationText(a, kGerman), QString::fromLatin1(c.mainWindow));
    EXPECT_EQ(warningTypeText(a.TerminationType), QString::fromLatin1(c.warningType));
    EXPECT_EQ(doubleClickQuestion(a.TerminationType), QString::fromLatin1(c.doubleClick));
    // This line has no type phrase, so every row expects the same date and time.
    EXPECT_EQ(warningTerminationText(a, kGerman), QStringLiteral("Montag 15.06.26 23:59:59"));
}

// Types 0, 1 and 2 give log off, shut down and reboot. A forced row adds "Forcefully" at the head
// of the main window line and "forcefully" inside the other two sentences.
INSTANTIATE_TEST_SUITE_P(
    Engine, TypeTexts,
    ::testing::Values(
        TypeCase{0, false, "Logging off on Montag 15.06.26 at 23:59:59", "HaltBox is logging off Windows at",
                 "Are you sure you wish to log off the current user?"},
        TypeCase{1, false, "Shutting down on Montag 15.06.26 at 23:59:59",
                 "HaltBox is shutting down this machine at",
                 "Are you sure you wish to shut down this machine?"},
        TypeCase{2, false, "Rebooting on Montag 15.06.26 at 23:59:59", "HaltBox is rebooting this machine at",
                 "Are you sure you wish to reboot this machine?"},
        TypeCase{0, true, "Forcefully Logging off on Montag 15.06.26 at 23:59:59",
                 "HaltBox is forcefully logging off Windows at",
                 "Are you sure you wish to forcefully log off the current user?"},
        TypeCase{1, true, "Forcefully Shutting down on Montag 15.06.26 at 23:59:59",
                 "HaltBox is forcefully shutting down this machine at",
                 "Are you sure you wish to forcefully shut down this machine?"},
        TypeCase{2, true, "Forcefully Rebooting on Montag 15.06.26 at 23:59:59",
                 "HaltBox is forcefully rebooting this machine at",
                 "Are you sure you wish to forcefully reboot this machine?"},
        // An unknown type leaves its phrase out and keeps the blanks around it.
        TypeCase{7, false, " Montag 15.06.26 at 23:59:59", "HaltBox is ", "Are you sure you wish to?"},
        TypeCase{7, true, "Forcefully  Montag 15.06.26 at 23:59:59", "HaltBox is forcefully ",
                 "Are you sure you wish to forcefully?"}));

TEST(MainWindowTexts, WhoActivated)
{
    ActiveTerminationRecord a = active();
    const QString anonymous = QStringLiteral("Automatic Termination has been activated.");
    // The record from active() carries no name, so the anonymous sentence comes out.
    EXPECT_EQ(whoText(a), anonymous);
    a.Name = {true, QStringLiteral("Alice")};
    EXPECT_EQ(whoText(a), QStringLiteral("Automatic Termination has been activated by Alice."));
    a.Name = {true, QString()};
    EXPECT_EQ(whoText(a), anonymous);
    a.Name = {false, QStringLiteral("Alice")};
    EXPECT_EQ(whoText(a), anonymous);
}

// The steps go in order: with the password flag on, "can deactivate" gets "with a valid password".
// Once deactivation is off, the password no longer matters. With deactivation still off, the
// policy flag then replaces the sentence.
TEST(MainWindowTexts, Deactivation)
{
    ActiveTerminationRecord a = active();
    a.Deactivation = true;
    EXPECT_EQ(deactivationText(a), QStringLiteral("You can deactivate Automatic Termination."));
    a.PasswordProtect.Enabled = true;
    EXPECT_EQ(deactivationText(a),
              QStringLiteral("You can deactivate Automatic Termination with a valid password."));
    a.Deactivation = false;
    EXPECT_EQ(deactivationText(a), QStringLiteral("You cannot deactivate Automatic Termination."));
    a.DeactivationSetByPolicy = true;
    EXPECT_EQ(deactivationText(a),
              QStringLiteral("Your administrator does not allow Automatic Termination to be deactivated."));
}

TEST(MainWindowTexts, DateCarriesAndTimeWrapsIntoTheDay)
{
    ActiveTerminationRecord a = active();
    a.Month = 4;
    // April has 30 days, so day 31 carries into 1 May. The single-digit hour, minute and second
    // come out padded to two digits.
    a.Day = 31; // 1 May 2026, a Friday
    a.Hour = 7;
    a.Minute = 5;
    a.Second = 3;
    EXPECT_EQ(terminationText(a, kGerman), QStringLiteral("Logging off on Freitag 01.05.26 at 07:05:03"));
}

// German gives dd.MM.yy. French gives a four-digit year with slashes and a lower-case weekday.
// Both use the same date, 14 June 2026, a Sunday.
TEST(MainWindowTexts, ClockStateAndTip)
{
    EXPECT_EQ(currentTimeText(QDateTime(QDate(2026, 6, 14), QTime(8, 1, 2)), kGerman),
              QStringLiteral("Sonntag 14.06.26 08:01:02"));
    EXPECT_EQ(currentTimeText(QDateTime(QDate(2026, 6, 14), QTime(8, 1, 2)),
                              QLocale(QLocale::French, QLocale::France)),
              QStringLiteral("dimanche 14/06/2026 08:01:02"));
    // Only the weekday prefix is pinned for the C locale; the digits after it are not checked.
    EXPECT_TRUE(
        currentTimeText(QDateTime(QDate(2026, 6, 14), QTime(8, 1, 2)), QLocale::c()).startsWith(u"Sunday "));
    EXPECT_EQ(stateText(true), QStringLiteral("Automatic Termination is currently activated."));
    EXPECT_EQ(stateText(false), QStringLiteral("Automatic Termination is currently deactivated."));
    // Only the active tip names the state; the inactive tip is the bare program name.
    EXPECT_EQ(trayTip(true), QStringLiteral("HaltBox - Automatic Termination Activated"));
    EXPECT_EQ(trayTip(false), QStringLiteral("HaltBox"));
}

TEST(UserFormats, TimeAlwaysShowsSecondsAndNoZone)
{
    // For each locale, the time format must keep seconds and must not hold 't', the time-zone
    // letter in Qt's format strings.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::French, QLocale::France), kGerman}) {
        const QString format = userTimeFormat(locale);
        EXPECT_TRUE(format.contains(QStringLiteral("ss"))) << format.toStdString();
        EXPECT_FALSE(format.contains(u't')) << format.toStdString();
        // At 13:04:05 the text "05" can only come from the seconds, because the hour is 13 (or 1
        // in a 12-hour locale) and the minute is 04.
        EXPECT_TRUE(formatTimeOfDay(QTime(13, 4, 5), locale).contains(QStringLiteral("05")));
    }
}

TEST(WarningTexts, MessageAndClose)
{
    // The third field decides: the custom text is returned only when it is true. The second call
    // gets an empty string even though the text is set.
    EXPECT_EQ(warningMessageText({true, 5, true, QStringLiteral("Save!")}), QStringLiteral("Save!"));
    EXPECT_EQ(warningMessageText({true, 5, false, QStringLiteral("Save!")}), QString());
    EXPECT_EQ(warningCloseText(10), QStringLiteral("This window will automatically close in 10 seconds."));
    // Zero seconds still uses the plural sentence; the count is inserted as it is.
    EXPECT_EQ(warningCloseText(0), QStringLiteral("This window will automatically close in 0 seconds."));
}

// The body is the warning's type sentence, a space and the date-time line, then a newline and the
// fixed advice. A custom message follows after one more newline, with its own newlines kept.
TEST(WarningTexts, NotificationFromTheDialogsTexts)
{
    ActiveTerminationRecord a = active(kTypeLogOff, false);
    const QString head = QStringLiteral("HaltBox - WARNING");
    const QString first = QStringLiteral(
        "HaltBox is logging off Windows at Montag 15.06.26 23:59:59\nIt is strongly recommended that you "
        "prepare "
        "in advance for Termination to avoid losing unsaved data in any currently running applications.");
    EXPECT_EQ(warningNotificationSummary(), head);
    EXPECT_EQ(warningNotificationBody(a, kGerman), first); // no custom message
    a.WarningMessage = {true, 5, true, QStringLiteral("Save!\nNow.")};
    EXPECT_EQ(warningNotificationBody(a, kGerman), first + QStringLiteral("\nSave!\nNow."));
    a.WarningMessage.Custom = false;
    EXPECT_EQ(warningNotificationBody(a, kGerman), first);
}

TEST(HelpTexts, DirectoryAndMessages)
{
    // A slash is appended only when the path does not already end with one, so "/" stays "/".
    EXPECT_EQ(helpDirectory(QStringLiteral("/opt/haltbox")), QStringLiteral("/opt/haltbox/"));
    EXPECT_EQ(helpDirectory(QStringLiteral("/")), QStringLiteral("/"));
    EXPECT_EQ(helpMissingText(QStringLiteral("/opt/haltbox/")),
              QStringLiteral("The help file [HaltBox.chm] could not be found in this application's directory "
                             "[/opt/haltbox/]. The help file appears to be missing."));
    EXPECT_EQ(helpOpenFailedText(),
              QStringLiteral("An error was encountered while HaltBox was attempting to load the help file."));
}

// Sentences with a changing part keep it as an argument: a user's text with "%1" in it stays as typed.
TEST(SentenceArguments, ChangingPartsAreInsertedOnce)
{
    // A name containing %1 and %2 must come out unchanged. This shows the name is put in by a
    // single substitution and is not scanned again for markers.
    ActiveTerminationRecord a = active();
    a.Name = {true, QStringLiteral("Bob %1 %2")};
    EXPECT_EQ(whoText(a), QStringLiteral("Automatic Termination has been activated by Bob %1 %2."));
    EXPECT_EQ(helpMissingText(QStringLiteral("/opt/%1/")),
              QStringLiteral("The help file [HaltBox.chm] could not be found in this application's directory "
                             "[/opt/%1/]. The help file appears to be missing."));
}
