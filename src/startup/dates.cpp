/*
 * Date arithmetic with carries, where out-of-range months, days and times of day roll over into
 * neighbouring periods, plus weekday numbering from Sunday and time-of-day differences.
 * momentSerial builds on dateSerial, first folding the time into whole days and a remainder.
 */
#include "startup/dates.h"

#include <QTimeZone>

namespace haltbox {

QDate dateSerial(int year, int month, int day)
{
    // Months carry into years first, then the day is counted from the first of that month.
    const long long m0 = static_cast<long long>(month) - 1;
    // A negative m0 is floored rather than truncated: month 0 gives m0 -1, year - 1 and month 12;
    // month 13 gives m0 12, year + 1 and month 1.
    long long y = year + (m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12));
    const long long m = ((m0 % 12) + 12) % 12 + 1;
    if (y < -9999 || y > 9999)
        return {};
    const QDate first(static_cast<int>(y), static_cast<int>(m), 1);
    return first.addDays(static_cast<qint64>(day) - 1);
}

QDateTime momentSerial(int year, int month, int day, int hour, int minute, int second)
{
    const qint64 secs = static_cast<qint64>(hour) * 3600 + static_cast<qint64>(minute) * 60 + second;
    // Division truncates toward zero, so a negative total is floored by hand: -1 second gives days
    // 0 and rest -1, then days -1 and rest 86399, which is 23:59:59 the day before.
    qint64 days = secs / 86400;
    qint64 rest = secs % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const QDate date = dateSerial(year, month, day);
    if (!date.isValid())
        return {};
    return QDateTime(date.addDays(days), QTime(0, 0).addSecs(static_cast<int>(rest)));
}

// Qt's Sunday 7 gives 7 % 7 + 1 = 1, and Monday 1 gives 2.
int weekdayNumber(const QDate& date)
{
    // Qt counts Monday 1 ... Sunday 7.
    return date.dayOfWeek() % 7 + 1;
}

QDateTime wholeSeconds(const QDateTime& moment)
{
    QDateTime out = moment;
    const QTime t = moment.time();
    // Rebuilding the time from hour, minute and second alone drops the milliseconds, while the
    // date is kept.
    out.setTime(QTime(t.hour(), t.minute(), t.second()));
    return out;
}

qint64 secondsToTimeOfDay(const QDateTime& now, int hour, int minute, int second)
{
    const QTime t = now.time();
    const qint64 target = static_cast<qint64>(hour) * 3600 + static_cast<qint64>(minute) * 60 + second;
    return target - (t.hour() * 3600 + t.minute() * 60 + t.second());
}

} // namespace haltbox
