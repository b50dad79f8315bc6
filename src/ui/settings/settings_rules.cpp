/*
 * Holds the window-free rules of the two settings dialogs: key filters, checks on single number
 * fields, the page checks that OK runs, and the records that OK builds from a DialogInput. Field
 * text becomes a number through fieldValue, which fieldRefusal range-checks per field.
 * fieldsRefusal walks a list of fields and stops at the first refusal, and pageRefusal picks that
 * list by dialog kind and options, then adds the date-passed and time-passed checks against `now`.
 * settingsRecordFrom and startupRecordFrom take the earlier record by value, so any field they do
 * not set keeps its stored value. Every message is translated through said under one context.
 */
#include "ui/settings/settings_rules.h"

#include "settings/dates.h"
#include "settings/settings_codec.h"
#include "settings/weekdays.h"

#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace haltbox {

namespace {

// The messages, as English source texts; said in the user's language.
constexpr const char* kContext = "haltbox::SettingsRules";
// These are only marked for extraction; the translation happens in said when a refusal is built,
// so the user's current language is used at that moment.
constexpr const char* kPasswordShort =
    QT_TRANSLATE_NOOP("haltbox::SettingsRules", "The password must be at least 5 characters in length.");
constexpr const char* kReminderMissing =
    QT_TRANSLATE_NOOP("haltbox::SettingsRules", "Please enter something for the Question and Answer.");
constexpr const char* kAnswerShort = QT_TRANSLATE_NOOP(
    "haltbox::SettingsRules", "The Reminder Answer must be at least 6 characters in length.");
constexpr const char* kDatePassed =
    QT_TRANSLATE_NOOP("haltbox::SettingsRules", "The entered date has already passed.");
constexpr const char* kTimePassed =
    QT_TRANSLATE_NOOP("haltbox::SettingsRules", "The time you specified has already passed.");
constexpr const char* kNoWeekday =
    QT_TRANSLATE_NOOP("haltbox::SettingsRules",
                      "In order to use the Weekday feature, you must select a day from the dropdown list.");
constexpr const char* kWarningMinutes = QT_TRANSLATE_NOOP(
    "haltbox::SettingsRules",
    "Please enter a valid value for the number of minutes before Termination to display the message.");
constexpr const char* kNoCustomMessage = QT_TRANSLATE_NOOP(
    "haltbox::SettingsRules", "To use the custom message feature, please enter a custom message.");

// The context here must equal the one written into each QT_TRANSLATE_NOOP, or the lookup finds no
// translation and the English source comes back.
QString said(const char* source)
{
    return QCoreApplication::translate(kContext, source);
}

constexpr PageId kPagePP = PageId::PasswordProtect;
constexpr PageId kPageTD = PageId::Date;
constexpr PageId kPageTT = PageId::Time;
constexpr PageId kPageWM = PageId::WarningMessage;

// Fields that show a leading zero below 10; Year, WarningMinutes and MinutesAfter are shown as
// typed.
bool pads(NumberField field)
{
    switch (field) {
    case NumberField::Month:
    case NumberField::Day:
    case NumberField::Hour:
    case NumberField::Minute:
    case NumberField::Second:
        return true;
    default:
        return false;
    }
}

// The checks run in a fixed order and the first failure wins. A 4-character password is refused
// but 5 pass; a 5-character answer is refused but 6 pass. An empty answer gets the reminder
// message, not the length one.
std::optional<Refusal> passwordRefusal(const PasswordProtectRecord& pp)
{
    if (pp.Password.size() <= 4)
        return Refusal{kPagePP, said(kPasswordShort)};
    if (pp.Answer.isEmpty() || pp.Question.isEmpty())
        return Refusal{kPagePP, said(kReminderMissing)};
    if (pp.Answer.size() <= 5)
        return Refusal{kPagePP, said(kAnswerShort)};
    return std::nullopt;
}

// Each field is matched to its text in the input and checked in list order; the first refusal
// carries the given page. The month and year texts are always passed along so the day check can
// judge the day against them. An empty list gives nothing.
std::optional<Refusal> fieldsRefusal(const DialogInput& in, PageId page,
                                     std::initializer_list<NumberField> fields, const QDate& today)
{
    for (NumberField f : fields) {
        QStringView text;
        switch (f) {
        case NumberField::Month:
            text = in.month;
            break;
        case NumberField::Day:
            text = in.day;
            break;
        case NumberField::Year:
            text = in.year;
            break;
        case NumberField::Hour:
            text = in.hour;
            break;
        case NumberField::Minute:
            text = in.minute;
            break;
        case NumberField::Second:
            text = in.second;
            break;
        case NumberField::WarningMinutes:
            text = in.warningMinutes;
            break;
        case NumberField::MinutesAfter:
            text = in.minutesAfter;
            break;
        }
        const QString message = fieldRefusal(f, text, in.month, in.year, today);
        if (!message.isEmpty())
            return Refusal{page, message};
    }
    return std::nullopt;
}

// Each part goes through fieldValue, so an empty or huge text arrives as a clamped int rather than
// failing.
QDate enteredDate(const DialogInput& in)
{
    return dateSerial(fieldValue(in.year), fieldValue(in.month), fieldValue(in.day));
}

// The typed hour, minute and second are taken on now's date and compared with now.
bool enteredTimePassed(const DialogInput& in, const QDateTime& now)
{
    return timeOfDayPassed(now.date(), fieldValue(in.hour), fieldValue(in.minute), fieldValue(in.second),
                           now);
}

// The minutes are read only when the warning is on, and the message only when a custom one is
// chosen. For example "0" or "-3" minutes are refused.
std::optional<Refusal> warningRefusal(const DialogInput& in)
{
    if (in.warningEnabled && readNumber(in.warningMinutes).value <= 0)
        return Refusal{kPageWM, said(kWarningMinutes)};
    if (in.customMessage && in.message.isEmpty())
        return Refusal{kPageWM, said(kNoCustomMessage)};
    return std::nullopt;
}

std::int16_t toInt16(QStringView text)
{
    return readInt16(text, 0);
}

} // namespace

// Printable takes code 127 but Password stops at 126, and both refuse control codes such as tab
// (9). Digits takes only ASCII 0-9, so other scripts' digits are refused.
bool passesFilter(KeyFilter filter, QChar c)
{
    const char16_t u = c.unicode();
    switch (filter) {
    case KeyFilter::None:
        return true;
    case KeyFilter::Digits:
        return u >= u'0' && u <= u'9';
    case KeyFilter::Printable:
        return u >= 32 && u <= 127;
    case KeyFilter::Password:
        // The same characters as the deactivation password box takes: a password typed here must
        // be one the user can type there.
        return u >= 32 && u <= 126;
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// A paste or drop is accepted only if every character passes; empty text passes because all_of
// over nothing is true.
bool passesFilter(KeyFilter filter, QStringView text)
{
    return std::all_of(text.begin(), text.end(), [filter](QChar c) { return passesFilter(filter, c); });
}

// An overflowing reading takes its sign from the trimmed text, so "99999999999" gives INT_MAX and
// "-99999999999" gives INT_MIN. The range checks therefore refuse such input instead of seeing a
// wrapped value.
int fieldValue(QStringView text)
{
    const NumberReading r = readNumber(text);
    if (r.overflow)
        return text.trimmed().startsWith(u'-') ? std::numeric_limits<int>::min()
                                               : std::numeric_limits<int>::max();
    return static_cast<int>(
        std::clamp<std::int64_t>(r.value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int daysInMonth(int month, int year)
{
    if (month < 1 || month > 12)
        return 31;
    // QDate has no year 0, so a year below 1 becomes 2000, a leap year, and February accepts 29
    // while the year is half typed. Years above 9999 are held at 9999.
    const int y = year < 1 ? 2000 : std::min(year, 9999);
    return QDate(y, month, 1).daysInMonth();
}

// Ranges per field: month 1-12, day up to the month's length, hour 0-23, minute and second 0-59,
// year at least today's year. WarningMinutes must be positive, while MinutesAfter only needs to be
// non-zero, so negatives pass. For example day "30" with month "2" and year "2024" gives 29 days
// and is refused.
QString fieldRefusal(NumberField field, QStringView text, QStringView monthText, QStringView yearText,
                     const QDate& today)
{
    const int v = fieldValue(text);
    switch (field) {
    case NumberField::Month:
        return v < 1 || v > 12 ? said(QT_TRANSLATE_NOOP("haltbox::SettingsRules",
                                                        "Invalid month entered. Please try again."))
                               : QString();
    case NumberField::Day:
        return v < 1 || v > daysInMonth(fieldValue(monthText), fieldValue(yearText))
                   ? said(QT_TRANSLATE_NOOP("haltbox::SettingsRules",
                                            "Invalid day entered. Please try again."))
                   : QString();
    case NumberField::Year:
        return v < today.year() ? said(QT_TRANSLATE_NOOP("haltbox::SettingsRules",
                                                         "Invalid year entered. Please try again."))
                                : QString();
    case NumberField::Hour:
        return v < 0 || v > 23 ? said(QT_TRANSLATE_NOOP("haltbox::SettingsRules",
                                                        "Invalid hour entered. Please try again."))
                               : QString();
    case NumberField::Minute:
        return v < 0 || v > 59 ? said(QT_TRANSLATE_NOOP("haltbox::SettingsRules",
                                                        "Invalid minute entered. Please try again."))
                               : QString();
    case NumberField::Second:
        return v < 0 || v > 59 ? said(QT_TRANSLATE_NOOP("haltbox::SettingsRules",
                                                        "Invalid second entered. Please try again."))
                               : QString();
    case NumberField::WarningMinutes:
        return v <= 0 ? said(QT_TRANSLATE_NOOP("haltbox::SettingsRules", "Please enter a valid value."))
                      : QString();
    case NumberField::MinutesAfter:
        return v == 0 ? said(QT_TRANSLATE_NOOP("haltbox::SettingsRules", "Please enter a non-zero value."))
                      : QString();
    }
    return QString();
}

// Only a single-character text is padded, so "5" becomes "05", while "10" and "05" stay as they
// are.
QString paddedField(NumberField field, const QString& text)
{
    if (pads(field) && text.size() == 1 && fieldValue(text) < 10)
        return QLatin1Char('0') + text;
    return text;
}

// Negative values and values of 10 or more are never padded: 7 gives "07", -3 gives "-3".
QString numberText(int value, bool pad)
{
    if (pad && value >= 0 && value < 10)
        return QLatin1Char('0') + QString::number(value);
    return QString::number(value);
}

// Called once per checked page, and returns that page's first refusal. In the Advanced Settings,
// password and warning are checked only with activatesAtStartup. The date is checked against today
// only when the exact time is used.
std::optional<Refusal> pageRefusal(DialogKind kind, CheckedPage page, const DialogInput& in,
                                   const QDateTime& now)
{
    const bool advanced = kind == DialogKind::Advanced;
    // The Advanced Settings check nothing while activation at start-up is off.
    if (advanced && !in.startup.ActivateAtStartup)
        return std::nullopt;
    const QDate today = now.date();
    switch (page) {
    case CheckedPage::PasswordProtect:
        if (in.passwordProtect.Enabled && (!advanced || in.activatesAtStartup))
            return passwordRefusal(in.passwordProtect);
        return std::nullopt;
    case CheckedPage::Date:
        // In weekday mode the only rule is that a weekday is selected; 0 means none.
        if (!in.useDate)
            return in.weekday == 0 ? std::optional<Refusal>(Refusal{kPageTD, said(kNoWeekday)})
                                   : std::nullopt;
        // In the Advanced Settings the date is judged against today only when the exact time is
        // used: the time-after start never looks at it.
        if (advanced && !in.exactTime)
            return fieldsRefusal(in, kPageTD, {NumberField::Month, NumberField::Day}, today);
        // Month and day are checked before the year, so a bad month is reported before a past
        // year.
        if (auto r =
                fieldsRefusal(in, kPageTD, {NumberField::Month, NumberField::Day, NumberField::Year}, today))
            return r;
        // Only fields that passed their checks reach this comparison.
        if (enteredDate(in) < today)
            return Refusal{kPageTD, said(kDatePassed)};
        return std::nullopt;
    case CheckedPage::Time: {
        if (advanced && !in.exactTime)
            return fieldsRefusal(in, kPageTT, {NumberField::MinutesAfter}, today);
        if (auto r = fieldsRefusal(in, kPageTT, {NumberField::Hour, NumberField::Minute, NumberField::Second},
                                   today))
            return r;
        // Reached only when the date page accepted its fields.
        const bool sameDay =
            in.useDate ? enteredDate(in) == today : !advanced && in.weekday == weekdayNumber(today);
        if (sameDay && enteredTimePassed(in, now))
            return Refusal{kPageTT, said(kTimePassed)};
        return std::nullopt;
    }
    case CheckedPage::WarningMessage:
        if (!advanced || in.activatesAtStartup)
            return warningRefusal(in);
        return std::nullopt;
    }
    return std::nullopt;
}

// Counts forward to the next w. With t=4 and w=2 the result is 7-(4-2)=5 days on; with w=6 it is 2
// days on. The result lies 0 to 6 days ahead.
QDate nextWeekdayDate(int w, const QDate& today)
{
    const int t = weekdayNumber(today);
    if (w > t)
        return today.addDays(w - t);
    if (w < t)
        return today.addDays(7 - (t - w));
    return today;
}

// In date mode the Weekday fields keep their earlier values, and in weekday mode Day, Month and
// Year do. The termination type is kept when none is selected.
TerminationSettingsRecord settingsRecordFrom(const DialogInput& in, TerminationSettingsRecord r,
                                             const QDateTime& now)
{
    r.Countdown = in.countdown;
    r.DoubleClickTermination = in.doubleClickTermination;
    r.Deactivation = in.deactivation;
    r.Eject = in.eject;
    r.Folders = in.folders;
    r.Name = in.name;
    r.PasswordProtect = in.passwordProtect;
    r.UseDate = in.useDate;
    if (in.useDate) {
        const QDate date = enteredDate(in);
        r.Day = static_cast<std::int16_t>(date.day());
        r.Month = static_cast<std::int16_t>(date.month());
        r.Year = static_cast<std::int16_t>(date.year());
    } else {
        r.Weekday = in.weekday;
        // The weekday's date is fixed relative to now, that is, when OK is pressed.
        const QDate date = nextWeekdayDate(r.Weekday, now.date());
        r.WeekdayDay = static_cast<std::int16_t>(date.day());
        r.WeekdayMonth = static_cast<std::int16_t>(date.month());
        r.WeekdayYear = static_cast<std::int16_t>(date.year());
    }
    // The time is always stored here, with no exactTime switch.
    r.Hour = toInt16(in.hour);
    r.Minute = toInt16(in.minute);
    r.Second = toInt16(in.second);
    r.TerminationType.Force = in.force;
    if (in.type)
        r.TerminationType.Type = *in.type;
    r.WarningMessage.Custom = in.customMessage;
    r.WarningMessage.Enabled = in.warningEnabled;
    r.WarningMessage.Minutes = toInt16(in.warningMinutes);
    r.WarningMessage.Message = in.message;
    return r;
}

// No `now` is needed because no weekday date is computed. An invalid entered date leaves the
// earlier day, month and year, and only the chosen time mode's fields are written, while the other
// mode keeps its stored values.
StartupTerminationSettingsRecord startupRecordFrom(const DialogInput& in, StartupTerminationSettingsRecord r)
{
    r.Countdown = in.countdown;
    r.Deactivation = in.deactivation;
    r.Eject = in.eject;
    r.Folders = in.folders;
    r.Name = in.name;
    r.PasswordProtect = in.passwordProtect;
    r.UseDate = in.useDate;
    if (in.useDate) {
        const QDate date = enteredDate(in);
        if (date.isValid()) {
            r.Day = static_cast<std::int16_t>(date.day());
            r.Month = static_cast<std::int16_t>(date.month());
            r.Year = static_cast<std::int16_t>(date.year());
        }
    } else {
        r.Weekday = in.weekday;
    }
    r.ExactTime = in.exactTime;
    if (in.exactTime) {
        r.Hour = toInt16(in.hour);
        r.Minute = toInt16(in.minute);
        r.Second = toInt16(in.second);
    } else {
        r.MinutesAfter = toInt16(in.minutesAfter);
    }
    r.TerminationType.Force = in.force;
    if (in.type)
        r.TerminationType.Type = *in.type;
    r.WarningMessage.Custom = in.customMessage;
    r.WarningMessage.Enabled = in.warningEnabled;
    r.WarningMessage.Minutes = toInt16(in.warningMinutes);
    r.WarningMessage.Message = in.message;
    return r;
}

// Known codes give a lowercase phrase that fits into a sentence, and any other code gives "error"
// followed by its number.
QString regResultText(RegResult code)
{
    switch (code) {
    case regerr::AccessDenied:
        return said(QT_TRANSLATE_NOOP("haltbox::SettingsRules", "access was denied"));
    case regerr::LockViolation:
        return said(QT_TRANSLATE_NOOP("haltbox::SettingsRules", "the settings file stayed busy"));
    case regerr::BadDatabase:
        return said(QT_TRANSLATE_NOOP("haltbox::SettingsRules", "the settings file is damaged"));
    case regerr::CantOpen:
        return said(QT_TRANSLATE_NOOP("haltbox::SettingsRules", "the settings file cannot be opened"));
    case regerr::CantRead:
        return said(QT_TRANSLATE_NOOP("haltbox::SettingsRules", "the settings file cannot be read"));
    case regerr::CantWrite:
        return said(
            QT_TRANSLATE_NOOP("haltbox::SettingsRules",
                              "the settings file cannot be written (the disk may be full or read-only)"));
    default:
        return said(QT_TRANSLATE_NOOP("haltbox::SettingsRules", "error %1")).arg(code);
    }
}

} // namespace haltbox
