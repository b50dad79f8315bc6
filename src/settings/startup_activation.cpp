#include "settings/startup_activation.h"

#include "settings/dates.h"
#include "settings/repetition.h"

namespace haltbox {

namespace {

bool timePassedToday(const StartupTerminationSettingsRecord& S, const QDateTime& now)
{
    return timeOfDayPassed(now.date(), S.Hour, S.Minute, S.Second, now);
}

// The ranges of the fields that the Advanced Settings take.
bool timeOfDayInRange(const StartupTerminationSettingsRecord& S)
{
    return S.Hour >= 0 && S.Hour <= 23 && S.Minute >= 0 && S.Minute <= 59 && S.Second >= 0 && S.Second <= 59;
}

bool minutesAfterInRange(const StartupTerminationSettingsRecord& S)
{
    return S.MinutesAfter >= 1 && S.MinutesAfter <= 999;
}

} // namespace

bool startupRecordStored(const SettingsLoadReport& load, const StartupTerminationSettingsRecord& S)
{
    // A store that could not be read may hide what the user chose; no store at all is no choice, and
    // the values may then come from the system's layers.
    if (load.unreadable())
        return false;
    // The time: its mode switch and the time of day or the time after start-up that it chooses.
    if (!startupGroupStored(load, S, SettingsGroup::Time))
        return false;
    if (!S.ExactTime)
        return minutesAfterInRange(S);
    // The date: its switch and the date or the weekday that it chooses.
    return timeOfDayInRange(S) && startupGroupStored(load, S, SettingsGroup::Date);
}

std::optional<int> lateStartMinutes(const SettingsLoadReport& load, const StartupTerminationSettingsRecord& S)
{
    if (load.isFixed(u"stlatm")) {
        if (S.LateStartMinutes >= 1 && S.LateStartMinutes <= 999)
            return S.LateStartMinutes;
        return std::nullopt;
    }
    for (const char16_t* name : {u"sttexa", u"stthou", u"sttmin", u"sttsec"}) {
        if (load.isFixed(QStringView(name)))
            return kDefaultLateStartMinutes;
    }
    return std::nullopt;
}

namespace {

// The moment some minutes after `now`, on the time line, with the fields that show it.
void setMomentAfter(ActiveTerminationRecord& A, const QDateTime& now, qint64 minutes)
{
    const QDateTime moment = now.addSecs(minutes * 60);
    A.Day = static_cast<std::int16_t>(moment.date().day());
    A.Month = static_cast<std::int16_t>(moment.date().month());
    A.Year = static_cast<std::int16_t>(moment.date().year());
    A.Hour = static_cast<std::int16_t>(moment.time().hour());
    A.Minute = static_cast<std::int16_t>(moment.time().minute());
    A.Second = static_cast<std::int16_t>(moment.time().second());
    A.Moment = moment;
}

} // namespace

std::optional<ActiveTerminationRecord> startupActivation(const StartupTerminationSettingsRecord& S,
                                                         const QDateTime& nowWithMs,
                                                         std::optional<int> lateStartMinutes,
                                                         bool* passedToday)
{
    const QDateTime now = wholeSeconds(nowWithMs);
    const QDate today = now.date();
    ActiveTerminationRecord A;
    if (passedToday != nullptr)
        *passedToday = false;
    A.Trigger = S.Trigger;
    // A trigger with nothing to wait for, or idle minutes out of range, activates nothing.
    if ((S.Trigger.Kind == kTriggerProgramEnds && S.Trigger.Programs.isEmpty()) ||
        (S.Trigger.Kind == kTriggerIdle &&
         (S.Trigger.IdleMinutes < kIdleMinutesMin || S.Trigger.IdleMinutes > kIdleMinutesMax)))
        return std::nullopt;
    // A trigger without a latest moment names no moment at all: the trigger gives it later.
    if (S.Trigger.Kind != kTriggerMoment && !S.Trigger.Latest) {
        static_cast<TerminationOptions&>(A) = S;
        A.DoubleClickTermination = false;
        return A;
    }
    // Today's time of day has passed: nothing, or the late start.
    const auto passed = [&]() -> std::optional<ActiveTerminationRecord> {
        if (passedToday != nullptr)
            *passedToday = true;
        if (!lateStartMinutes || *lateStartMinutes < 1)
            return std::nullopt;
        setMomentAfter(A, now, *lateStartMinutes);
        static_cast<TerminationOptions&>(A) = S;
        A.DoubleClickTermination = false;
        return A;
    };

    const std::int32_t repeatDays = S.RepeatDays & kRepeatDayBits;
    if (!S.ExactTime) {
        // Some minutes after start-up: no test of the moment, but never less than a minute, which
        // would end the session at once, nor more than the field takes. With repetition days, only
        // a start on one of them activates.
        if (!minutesAfterInRange(S))
            return std::nullopt;
        if (repeats(repeatDays) && !repeatsOn(repeatDays, weekdayNumber(today)))
            return std::nullopt;
        setMomentAfter(A, now, S.MinutesAfter);
    } else if (repeats(repeatDays)) {
        // The next occurrence on one of the days; a start after today's occurrence takes the late
        // start where a policy asks for one, and the next day of the mask otherwise.
        if (!timeOfDayInRange(S))
            return std::nullopt;
        if (repeatsOn(repeatDays, weekdayNumber(today)) && timePassedToday(S, now) && lateStartMinutes &&
            *lateStartMinutes >= 1)
            return passed();
        A.Hour = S.Hour;
        A.Minute = S.Minute;
        A.Second = S.Second;
        A.RepeatDays = repeatDays;
        if (!placeAtNextOccurrence(A, now.addSecs(-1)))
            return std::nullopt;
    } else {
        // A time of day that no clock shows names no moment: never carried into another day.
        if (!timeOfDayInRange(S))
            return std::nullopt;
        if (!S.UseDate) {
            // The next occurrence of a weekday, or today for "On the same day". A weekday number the
            // dialogs never write names no day: nothing is activated rather than guessing one.
            const int w = S.Weekday;
            const int t = weekdayNumber(today);
            if (w < 1 || w > kWeekdaySameDay)
                return std::nullopt;
            QDate date = today;
            if (w == kWeekdaySameDay || w == t) {
                if (timePassedToday(S, now))
                    return passed();
            } else if (w < t) {
                date = today.addDays(7 - (t - w));
            } else {
                date = today.addDays(w - t);
            }
            A.Day = static_cast<std::int16_t>(date.day());
            A.Month = static_cast<std::int16_t>(date.month());
            A.Year = static_cast<std::int16_t>(date.year());
        } else {
            // A date whose day or month runs past the end carries forward for the test; the record
            // keeps the date as stored.
            const QDate date = dateSerial(S.Year, S.Month, S.Day);
            if (!date.isValid())
                return std::nullopt;
            const qint64 D = today.daysTo(date);
            if (D < 0)
                return std::nullopt;
            if (D == 0 && timePassedToday(S, now))
                return passed();
            A.Day = S.Day;
            A.Month = S.Month;
            A.Year = S.Year;
        }
        A.Hour = S.Hour;
        A.Minute = S.Minute;
        A.Second = S.Second;
    }

    static_cast<TerminationOptions&>(A) = S;
    A.DoubleClickTermination = false;
    return A;
}

} // namespace haltbox
