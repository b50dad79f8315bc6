#pragma once

#include "platform/wall_clock_alarm.h"

#include <QTimer>

#include <optional>

namespace haltbox {

class Clock;

// A wall-clock alarm made of an ordinary timer over a Clock, for systems without a timer on the
// real-time clock. It measures the time to the moment when armed, and once more when its timer
// runs out early; it does not notice clock changes or sleep.
class TimerAlarm final : public WallClockAlarm
{
    Q_OBJECT
public:
    explicit TimerAlarm(const Clock& clock, QObject* parent = nullptr);

    void arm(const QDateTime& moment) override;
    void disarm() override;

private:
    void startTimer();
    void timedOut();

    const Clock& m_clock;
    QTimer m_timer;
    std::optional<QDateTime> m_moment;
};

} // namespace haltbox
