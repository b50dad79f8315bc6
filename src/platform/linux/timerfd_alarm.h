#pragma once

#include "platform/wall_clock_alarm.h"

#include <memory>

class QSocketNotifier;

namespace haltbox {

// The wall-clock alarm of Linux: a timerfd on CLOCK_REALTIME, armed at an absolute moment with
// TFD_TIMER_CANCEL_ON_SET. The kernel wakes the program once, at the moment, however the clock got
// there (a sleep of the machine included); a read that fails with ECANCELED says the clock was set,
// which is reported as clockChanged(). Delivered on the event loop of the thread that made it.
class TimerfdAlarm final : public WallClockAlarm
{
    Q_OBJECT
public:
    explicit TimerfdAlarm(QObject* parent = nullptr);
    ~TimerfdAlarm() override;

    TimerfdAlarm(const TimerfdAlarm&) = delete;
    TimerfdAlarm& operator=(const TimerfdAlarm&) = delete;

    // False when the kernel gave no timer; the alarm then never rings.
    bool isValid() const { return m_fd >= 0; }

    void arm(const QDateTime& moment) override;
    void disarm() override;

private:
    void readPending();

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace haltbox
