#include "platform/timer_alarm.h"

#include "platform/clock.h"

#include <algorithm>

namespace haltbox {

namespace {

// A timer runs on the elapsed time, which can part from the wall clock: a long wait is taken in
// pieces, each ending with a new look at the clock.
constexpr qint64 kLongestWaitMs = 60 * 60 * 1000;

} // namespace

TimerAlarm::TimerAlarm(const Clock& clock, QObject* parent) : WallClockAlarm(parent), m_clock(clock)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TimerAlarm::timedOut);
}

void TimerAlarm::arm(const QDateTime& moment)
{
    m_moment = moment;
    startTimer();
}

void TimerAlarm::disarm()
{
    m_moment.reset();
    m_timer.stop();
}

void TimerAlarm::startTimer()
{
    const qint64 wait = std::clamp<qint64>(m_clock.now().msecsTo(*m_moment), 0, kLongestWaitMs);
    m_timer.start(static_cast<int>(wait));
}

void TimerAlarm::timedOut()
{
    if (!m_moment)
        return;
    if (m_clock.now() < *m_moment) {
        startTimer();
        return;
    }
    m_moment.reset();
    Q_EMIT rang();
}

} // namespace haltbox
