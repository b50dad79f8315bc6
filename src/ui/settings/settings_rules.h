#pragma once

#include "settings/registry.h"
#include "settings/settings.h"
#include "settings/settings_save.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

namespace haltbox {

// The rules of the two settings dialogs that need no window: the field checks, what OK accepts, the
// records that OK makes from what the dialog shows, and the order in which it writes them.

// The two dialogs: the Automatic Termination Settings (AutomaticTerminationSettings) and the Advanced
// Settings (AdvancedSettings).
enum class DialogKind { Settings, Advanced };

// The pages of the two settings dialogs. Each dialog shows some of them, in the order of its list.
enum class PageId {
    Welcome,
    StartupOptions, // Advanced Settings only
    Countdown,
    DoubleClickTermination, // Automatic Termination Settings only
    Deactivation,
    Eject,
    Folders,
    Name,
    PasswordProtect,
    Date,
    Time,
    TerminationType,
    WarningMessage,
    Confirmations, // Advanced Settings only
};

// ---- Field editors ---------------------------------------------------------------------------

// Which characters a text field takes, however they arrive (typed, pasted, dropped, composed).
enum class KeyFilter {
    None,      // anything
    Digits,    // "0" to "9"
    Printable, // codes 32 to 127
    Password,  // codes 32 to 126, as the deactivation password box
};
bool passesFilter(KeyFilter filter, QChar c);
bool passesFilter(KeyFilter filter, QStringView text);

// The date, time and minute fields that are checked when the focus leaves them.
enum class NumberField { Month, Day, Year, Hour, Minute, Second, WarningMinutes, MinutesAfter };

// The value of a field: the number its text spells (rounded), 0 for an empty text or a text
// without a number, held within the range of an int.
int fieldValue(QStringView text);

// Days of a month: the day before the first of the following month. A month outside 1-12 gives 31 and
// a year below 1 counts as a leap year, so that the day check never fails on a half-typed date.
int daysInMonth(int month, int year);

// The message that refuses the text of a field, or the empty text when it is accepted. The day is
// judged against the month and year fields as they stand; the year against the year of today.
QString fieldRefusal(NumberField field, QStringView text, QStringView monthText, QStringView yearText,
                     const QDate& today);

// An accepted text as the field shows it after the check: one digit below 10 gets a "0" in front in
// the fields that pad (month, day, hour, minute, second).
QString paddedField(NumberField field, const QString& text);

// A stored number as the load shows it: with a leading "0" below 10 when pad is set.
QString numberText(int value, bool pad);

// ---- What OK reads and checks --------------------------------------------------------------------

// What a dialog's controls hold when OK is pressed.
struct DialogInput
{
    bool countdown = false;
    bool doubleClickTermination = false; // AutomaticTerminationSettings only
    bool deactivation = false;
    EjectRecord eject;
    FoldersRecord folders;
    NameRecord name;
    PasswordProtectRecord passwordProtect; // Enabled is chkPP checked, texts as typed
    bool useDate = true;
    QString month, day, year;
    int weekday = 0; // the number of the selected weekday (1 Sunday ... 8 "On the same day"), 0 for none
    bool exactTime = true; // AdvancedSettings: optTTExact selected; AutomaticTerminationSettings always
    QString hour, minute, second, minutesAfter;
    bool force = false;
    std::optional<std::int32_t> type; // nothing when no termination type is selected
    bool warningEnabled = false;
    QString warningMinutes;
    bool customMessage = false;
    QString message;
    // AdvancedSettings only.
    StartupOptionsRecord startup;
    bool activatesAtStartup = false;
    ConfirmOptionsRecord confirm;
};

// A refusal of OK: the page that shows the offending field and the message.
struct Refusal
{
    PageId page;
    QString message;
    bool operator==(const Refusal&) const = default;
};

// The pages whose fields OK checks, and the check of each: the first refusal of that page, judged on
// everything the dialog holds (the time page reads the date; the Advanced Settings check nothing
// while activation at start-up is off, and the password and warning only with activatesAtStartup).
enum class CheckedPage { PasswordProtect, Date, Time, WarningMessage };
std::optional<Refusal> pageRefusal(DialogKind kind, CheckedPage page, const DialogInput& in,
                                   const QDateTime& now);

// The next date on weekday w (1-7) seen from today: today itself when w is today's weekday.
QDate nextWeekdayDate(int w, const QDate& today);

// The records that an accepted OK stores: the earlier record with the dialog's values put in.
TerminationSettingsRecord settingsRecordFrom(const DialogInput& in, TerminationSettingsRecord record,
                                             const QDateTime& now);
StartupTerminationSettingsRecord startupRecordFrom(const DialogInput& in,
                                                   StartupTerminationSettingsRecord record);

// ---- Writing -------------------------------------------------------------------------------------

// What OK writes, and in which order, is in startup/settings_save.h: one store transaction a dialog.

// A store's result in words, for a person.
QString regResultText(RegResult code);

} // namespace haltbox
