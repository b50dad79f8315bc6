#include "engine/trigger.h"

#include "engine/countdown.h"
#include "settings/dates.h"

namespace haltbox {

MomentTrigger::MomentTrigger(const ActiveTerminationRecord& active)
{
    m_when.Day = active.Day;
    m_when.Month = active.Month;
    m_when.Year = active.Year;
    m_when.Hour = active.Hour;
    m_when.Minute = active.Minute;
    m_when.Second = active.Second;
    m_when.Moment = active.Moment;
}

ActivationCheck MomentTrigger::check(const QDateTime& now) const
{
    return checkActivationMoment(m_when, now);
}

QDateTime MomentTrigger::moment(const QDateTime& nowUtc)
{
    // Working a local date and time out as a moment costs several readings of the time-zone rules:
    // kept from tick to tick while the offset and the minute stay.
    const qint64 now = nowUtc.toSecsSinceEpoch();
    const int offset = localOffsetAt(now);
    const qint64 minute = now / 60 - (now % 60 < 0 ? 1 : 0);
    if (!m_known || offset != m_offset || minute != m_minute) {
        const QDateTime t = terminationMoment(m_when);
        m_moment = t.isValid() ? t.toUTC() : QDateTime();
        m_known = true;
        m_offset = offset;
        m_minute = minute;
    }
    return m_moment;
}

std::unique_ptr<Trigger> triggerFor(const ActiveTerminationRecord& active)
{
    return std::make_unique<MomentTrigger>(active);
}

} // namespace haltbox
