#include "settings/dates.h"

#include <QTimeZone>

#include <algorithm>
#include <optional>

namespace haltbox {

namespace {

constexpr qint64 kSecondsPerDay = 86400;

// Whether local time at an instant reads exactly `wall` (seconds since the epoch, as if UTC).
bool readsAs(qint64 instant, qint64 wall)
{
    return instant + localOffsetAt(instant) == wall;
}

} // namespace

int localOffsetAt(qint64 instant)
{
    // Read off the local reading itself: asking the value for its offset would convert it back.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(instant, Qt::LocalTime);
    return static_cast<int>(QDateTime(local.date(), local.time(), Qt::UTC).toSecsSinceEpoch() - instant);
}

QDateTime localMoment(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    // The wall-clock reading as a count of seconds; local time at instant u reads u + offset(u).
    const qint64 wall =
        QDateTime(date, QTime(time.hour(), time.minute(), time.second()), Qt::UTC).toSecsSinceEpoch();
    // Offsets change at most a few times a year and never by a day or more, so the offsets in force
    // a day either side bound every offset that can apply to this reading.
    const int before = localOffsetAt(wall - kSecondsPerDay);
    const int after = localOffsetAt(wall + kSecondsPerDay);
    const int high = std::max(before, after);
    const int low = std::min(before, after);

    // Every instant that reads as `wall`; the first one wins.
    std::optional<qint64> first;
    for (const int offset : {high, low}) {
        const qint64 candidate = wall - offset;
        if (readsAs(candidate, wall) && (!first || candidate < *first))
            first = candidate;
    }
    if (!first) {
        // The clocks skip this reading. The gap ends at the change of offset between the instant
        // that reads before it and the one that reads after it: find that first later instant.
        qint64 lo = wall - high; // reads before the gap
        qint64 hi = wall - low;  // reads after it
        while (hi - lo > 1) {
            const qint64 mid = lo + (hi - lo) / 2;
            if (mid + localOffsetAt(mid) < wall)
                lo = mid;
            else
                hi = mid;
        }
        first = hi;
    }
    return QDateTime::fromSecsSinceEpoch(*first, Qt::LocalTime);
}

QDate dateSerial(int year, int month, int day)
{
    // Months carry into years first, then the day is counted from the first of that month.
    const long long m0 = static_cast<long long>(month) - 1;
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
    qint64 days = secs / 86400;
    qint64 rest = secs % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const QDate date = dateSerial(year, month, day);
    if (!date.isValid())
        return {};
    return localMoment(date.addDays(days), QTime(0, 0).addSecs(static_cast<int>(rest)));
}

int weekdayNumber(const QDate& date)
{
    // Qt counts Monday 1 ... Sunday 7.
    return date.dayOfWeek() % 7 + 1;
}

QDateTime wholeSeconds(const QDateTime& moment)
{
    // On the time line, not on the clock's reading: in the hour that repeats, setting the time of day
    // would move the moment to the other occurrence.
    const qint64 ms = moment.toMSecsSinceEpoch() % 1000;
    return moment.addMSecs(-(ms < 0 ? ms + 1000 : ms));
}

bool timeOfDayPassed(const QDate& date, int hour, int minute, int second, const QDateTime& now)
{
    const QDateTime moment = momentSerial(date.year(), date.month(), date.day(), hour, minute, second);
    return moment.isValid() && moment < wholeSeconds(now);
}

} // namespace haltbox
