#pragma once

#include "settings/settings.h"

#include <QDate>
#include <QDateTime>

#include <cstdint>
#include <optional>

namespace haltbox {

// Weekday repetition: a mask whose bit (n-1) is weekday number n (1 Sunday ... 7 Saturday). A
// repeating record names a time of day and the days; its date or weekday is then not used (for
// earlier versions, which read the weekday, a save writes one of the mask's days there). Bits above
// the seventh name no day and are ignored.
inline constexpr std::int32_t kRepeatDayBits = 0x7f;

bool repeats(std::int32_t mask);
bool repeatsOn(std::int32_t mask, int weekday);
// The lowest weekday number of the mask; 0 when it names no day.
int firstRepeatDay(std::int32_t mask);

// The first date on one of the mask's days whose time of day hour:minute:second, made a local moment
// (localMoment()), lies strictly after `after`: the next occurrence. Nothing when the mask names no
// day or the time of day is outside 00:00:00-23:59:59.
std::optional<QDate> nextRepeatDate(std::int32_t mask, int hour, int minute, int second,
                                    const QDateTime& after);

// Puts a repeating record at its next occurrence strictly after `after`: its date becomes that day
// and an exact moment it carried goes. False (and the record unchanged) when it does not repeat.
bool placeAtNextOccurrence(ActiveTerminationRecord& active, const QDateTime& after);

// The settings as a save writes them: a repeating record is stored with the weekday switch and one
// of the mask's days as its weekday, so that a version that knows no repetition acts, if at all, at
// an occurrence this one acts on too.
void alignWeekdayWithRepetition(TerminationSettingsRecord& settings, const QDate& today);
void alignWeekdayWithRepetition(StartupTerminationSettingsRecord& settings);

} // namespace haltbox
