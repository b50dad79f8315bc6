#pragma once

#include <QDate>
#include <QDateTime>

namespace haltbox {

// A date from year, month and day, where a day beyond the end of its month and a month beyond 12
// (or below 1) carry into the neighbouring months and years, and day 0 is the last day of the
// month before. Gives an invalid date only outside the calendar's range.
QDate dateSerial(int year, int month, int day);

// The one way a date and a wall-clock time of day become a moment, in the local time zone:
// - a time that the clocks skip (inside the hour lost when summer time starts) means the first
//   instant after the gap: 02:30 on a day whose clocks jump from 02:00 to 03:00 is 03:00;
// - a time that occurs twice (in the hour repeated when summer time ends) means its first
//   occurrence.
// Invalid only for an invalid date or time.
QDateTime localMoment(const QDate& date, const QTime& time);

// The local moment at that carried date and the time of day hour:minute:second, where the time
// carries into the following or preceding days too. Made by localMoment().
QDateTime momentSerial(int year, int month, int day, int hour, int minute, int second);

// The offset from UTC of local time at an instant (seconds since the epoch), in seconds.
int localOffsetAt(qint64 instant);

// The weekday number of a date: 1 Sunday ... 7 Saturday.
int weekdayNumber(const QDate& date);

// A moment with its milliseconds dropped.
QDateTime wholeSeconds(const QDateTime& moment);

// Whether the moment of hour:minute:second on `date` (made by localMoment(), the time carrying into
// other days) lies before the current second of `now`. The current second itself has not passed.
bool timeOfDayPassed(const QDate& date, int hour, int minute, int second, const QDateTime& now);

} // namespace haltbox
