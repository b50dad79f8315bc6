/*
 * Works with weekday repetition masks, where bit 0 stands for weekday 1 and bit 6 for weekday 7,
 * using the 1-to-7 numbering of weekdayNumber. nextRepeatDate finds the next day after a moment on
 * which the mask repeats at a given time of day. The place and align functions copy that day, or
 * the first repeating weekday, into settings records.
 */
#include "settings/repetition.h"

#include "settings/dates.h"

namespace haltbox {

bool repeats(std::int32_t mask)
{
    // Only bits inside kRepeatDayBits count as repetition.
    return (mask & kRepeatDayBits) != 0;
}

bool repeatsOn(std::int32_t mask, int weekday)
{
    // Mask 0b101 repeats on weekdays 1 and 3; a weekday outside 1 to 7 never matches.
    return weekday >= 1 && weekday <= 7 && (mask & (1 << (weekday - 1))) != 0;
}

int firstRepeatDay(std::int32_t mask)
{
    // The lowest weekday set, so mask 0b110 gives 2; 0 when no day is set.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        if (repeatsOn(mask, weekday))
            return weekday;
    }
    return 0;
}

std::optional<QDate> nextRepeatDate(std::int32_t mask, int hour, int minute, int second,
                                    const QDateTime& after)
{
    // No date for a mask without days or a time outside a valid clock reading.
    if (!repeats(mask) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const QTime time(hour, minute, second);
    // From the day before (a moment after midnight in another offset) to eight days on: every weekday
    // comes at least once after any moment of `after`'s day.
    const QDate start = after.toLocalTime().date().addDays(-1);
    // Ten days from the day before: after a Monday at 10:00 with only Monday set and a time of
    // 09:00, that Monday is not later, so the next Monday, eight days past the start, is returned.
    for (int i = 0; i <= 9; ++i) {
        const QDate day = start.addDays(i);
        if (repeatsOn(mask, weekdayNumber(day)) && localMoment(day, time) > after)
            return day;
    }
    return std::nullopt;
}

bool placeAtNextOccurrence(ActiveTerminationRecord& active, const QDateTime& after)
{
    const std::optional<QDate> day =
        nextRepeatDate(active.RepeatDays, active.Hour, active.Minute, active.Second, after);
    // Without a next date the record is left unchanged and false tells the caller.
    if (!day)
        return false;
    active.Day = static_cast<std::int16_t>(day->day());
    active.Month = static_cast<std::int16_t>(day->month());
    active.Year = static_cast<std::int16_t>(day->year());
    // Moment is cleared whenever the date fields are replaced.
    active.Moment.reset();
    return true;
}

void alignWeekdayWithRepetition(TerminationSettingsRecord& settings, const QDate& today)
{
    // Records without repetition keep their own date or weekday.
    if (!repeats(settings.RepeatDays))
        return;
    settings.UseDate = false;
    settings.Weekday = firstRepeatDay(settings.RepeatDays);
    // The concrete date of that weekday, as a save of the weekday mode keeps it.
    const int shift = (settings.Weekday - weekdayNumber(today) + 7) % 7;
    const QDate day = today.addDays(shift);
    settings.WeekdayDay = static_cast<std::int16_t>(day.day());
    settings.WeekdayMonth = static_cast<std::int16_t>(day.month());
    settings.WeekdayYear = static_cast<std::int16_t>(day.year());
}

void alignWeekdayWithRepetition(StartupTerminationSettingsRecord& settings)
{
    // Only exact-time records with repetition are switched to weekday mode; no concrete date is
    // kept in this record.
    if (!settings.ExactTime || !repeats(settings.RepeatDays))
        return;
    settings.UseDate = false;
    settings.Weekday = firstRepeatDay(settings.RepeatDays);
}

} // namespace haltbox
