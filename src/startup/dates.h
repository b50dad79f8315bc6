#pragma once

#include <QDate>
#include <QDateTime>

namespace haltbox {

// A date from year, month and day, where a day beyond the end of its month and a month beyond 12
// (or below 1) carry into the neighbouring months and years, and day 0 is the last day of the
// month before. Gives an invalid date only outside the calendar's range.
QDate dateSerial(int year, int month, int day);

// The local moment at that carried date and the time of day hour:minute:second, where the time
// carries into the following or preceding days too.
QDateTime momentSerial(int year, int month, int day, int hour, int minute, int second);

// The weekday number of a date: 1 Sunday ... 7 Saturday.
int weekdayNumber(const QDate& date);

// A moment with its milliseconds dropped.
QDateTime wholeSeconds(const QDateTime& moment);

// Seconds from the time of day of `now` to hour:minute:second on the same day; negative when that
// time of day lies before `now`.
qint64 secondsToTimeOfDay(const QDateTime& now, int hour, int minute, int second);

} // namespace haltbox
