#include "engine/tick_schedule.h"

#include "engine/countdown.h"
#include "platform/clock.h"
#include "platform/sleep_watch.h"
#include "platform/wall_clock_alarm.h"
#include "settings/dates.h"

namespace haltbox {

std::optional<QDateTime> nextWakeUp(const QDateTime& now, const WakeNeeds& needs)
{
    const QDateTime second = wholeSeconds(now);
    std::optional<QDateTime> next;
    const auto consider = [&next](const QDateTime& moment) {
        if (!next || moment < *next)
            next = moment;
    };
    if (needs.everySecond)
        consider(second.addSecs(1));
    // The tick of the current second has been taken: a warning in it is behind.
    if (needs.warning && *needs.warning > second)
        consider(*needs.warning);
    if (needs.termination)
        consider(*needs.termination > now ? *needs.termination : now);
    return next;
}

TickSchedule::TickSchedule(const Clock& clock, WallClockAlarm& alarm, SleepWatch* sleep, QObject* parent)
    : QObject(parent), m_clockSource(clock), m_alarm(alarm)
{
    connect(&m_alarm, &WallClockAlarm::rang, this, &TickSchedule::wake);
    connect(&m_alarm, &WallClockAlarm::clockChanged, this, &TickSchedule::wake);
    if (sleep != nullptr)
        connect(sleep, &SleepWatch::wokeUp, this, &TickSchedule::wake);
}

void TickSchedule::startTermination(MomentsAt moments)
{
    m_moments = std::move(moments);
    rearm();
}

void TickSchedule::stopTermination()
{
    m_moments = nullptr;
    rearm();
}

void TickSchedule::startClock()
{
    m_clock = true;
    rearm();
}

void TickSchedule::stopClock()
{
    m_clock = false;
    rearm();
}

void TickSchedule::wake()
{
    // The alarm is set again before the ticks, from the time they will read: a tick that opens a
    // window of its own (and waits in it) leaves the clock running, and a tick that stops a timer
    // sets the alarm again itself.
    m_armedAt.reset();
    rearm();
    if (m_clock)
        Q_EMIT clockTick();
    if (m_moments)
        Q_EMIT terminationTick();
}

void TickSchedule::rearm()
{
    WakeNeeds needs;
    needs.everySecond = m_clock;
    // While the clock ticks every second, no moment can come sooner than its next tick (moments are
    // whole seconds, and a passed one is taken by the tick that finds it): they are not worked out.
    const QDateTime now = m_clockSource.utcNow();
    if (m_moments && !m_clock) {
        const TickMoments moments = m_moments(now);
        // No moment (a trigger still waits): nothing is due until the trigger tells of one.
        if (moments.termination.isValid()) {
            needs.termination = moments.termination;
            needs.warning = moments.warning;
        }
    }
    const std::optional<QDateTime> next = nextWakeUp(now, needs);
    if (next == m_armedAt)
        return;
    m_armedAt = next;
    if (next)
        m_alarm.arm(*next);
    else
        m_alarm.disarm();
}

} // namespace haltbox
