/*
 * Runs a wall-clock alarm on a timerfd. The constructor makes the timer and a socket notifier on
 * it; arm and disarm set and clear an absolute expiry; readPending, run by the event loop when the
 * descriptor turns readable, turns the read into rang() or clockChanged().
 */
#include "platform/linux/timerfd_alarm.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace haltbox {

TimerfdAlarm::TimerfdAlarm(QObject* parent) : WallClockAlarm(parent)
{
    // On failure m_fd stays negative and no notifier is made, so arm and disarm do nothing.
    m_fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_fd < 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TimerfdAlarm::readPending);
}

TimerfdAlarm::~TimerfdAlarm()
{
    // The notifier goes first, so it never watches a descriptor already closed.
    m_notifier.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

void TimerfdAlarm::arm(const QDateTime& moment)
{
    if (m_fd < 0)
        return;
    const qint64 ms = moment.toMSecsSinceEpoch();
    itimerspec spec = {};
    spec.it_value.tv_sec = static_cast<time_t>(ms / 1000);
    // Example: 1500 ms gives 1 s and 500000000 ns.
    spec.it_value.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    if (ms <= 0) {
        // A zero value would disarm; any moment at or before the epoch has passed long ago.
        spec.it_value.tv_sec = 0;
        spec.it_value.tv_nsec = 1;
    }
    ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr);
}

void TimerfdAlarm::disarm()
{
    if (m_fd < 0)
        return;
    const itimerspec none = {};
    ::timerfd_settime(m_fd, 0, &none, nullptr);
}

void TimerfdAlarm::readPending()
{
    std::uint64_t expirations = 0;
    const ssize_t n = ::read(m_fd, &expirations, sizeof expirations);
    if (n == static_cast<ssize_t>(sizeof expirations)) {
        if (expirations > 0)
            Q_EMIT rang();
        return;
    }
    if (n < 0 && errno == ECANCELED)
        Q_EMIT clockChanged();
    // EAGAIN: nothing is pending (a re-arm since the notice came).
}

} // namespace haltbox
