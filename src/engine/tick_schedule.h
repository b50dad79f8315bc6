#pragma once

#include "settings/settings.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace haltbox {

class Clock;
class SleepWatch;
struct TickMoments;
class WallClockAlarm;

// What the main window needs to be woken for.
struct WakeNeeds
{
    bool everySecond = false;             // the window is shown: its clock changes with each second
    std::optional<QDateTime> warning;     // the warning moment, while one is to open
    std::vector<QDateTime> stages;        // the warning's later stages
    std::optional<QDateTime> termination; // the termination moment, while activated
};

// When the main window next has to wake at `now`: just at the next second boundary while it shows
// its clock; otherwise at the warning moment while that lies after the current second, else at the
// termination moment (at once when that has passed); never, when it needs nothing. The warning's
// later stages count as the warning moment does.
std::optional<QDateTime> nextWakeUp(const QDateTime& now, const WakeNeeds& needs);

// The main window's two timers, placed on the wall clock: the clock timer ticks at each change of the
// second while it runs (while the window is shown); the termination timer, while an Automatic
// Termination is activated, ticks with the clock timer and otherwise only at the warning and the
// termination moments. One alarm serves both. A clock change or a wake from sleep makes every running
// timer tick at once, with the new time. What each tick does is the window's decision; this only
// says when.
class TickSchedule final : public QObject
{
    Q_OBJECT
public:
    // `sleep` may be null: no news of sleep then (the alarm still rings at its moment).
    TickSchedule(const Clock& clock, WallClockAlarm& alarm, SleepWatch* sleep, QObject* parent = nullptr);

    // The termination timer; `moments` gives the termination and warning moments at a time (in UTC),
    // asked when the alarm is set while the window is hidden.
    using MomentsAt = std::function<TickMoments(const QDateTime& nowUtc)>;
    void startTermination(MomentsAt moments);
    void stopTermination();
    bool terminationActive() const { return static_cast<bool>(m_moments); }

    // The clock timer.
    void startClock();
    void stopClock();
    bool clockActive() const { return m_clock; }

    // The moments may have changed other than by the clock (a snooze, a trigger's news): the alarm
    // is set again from them.
    void momentsChanged() { rearm(); }

    // Where the alarm is set; nothing while it rests.
    std::optional<QDateTime> armedAt() const { return m_armedAt; }

    // Every running timer ticks now (the alarm rang, the clock was set, the machine woke up); the
    // alarm is set again from the time the ticks read.
    void wake();

Q_SIGNALS:
    void clockTick();
    void terminationTick();

private:
    void rearm();

    const Clock& m_clockSource;
    WallClockAlarm& m_alarm;
    MomentsAt m_moments; // set while the termination timer runs
    bool m_clock = false;
    std::optional<QDateTime> m_armedAt;
};

} // namespace haltbox
