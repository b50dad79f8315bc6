#pragma once

#include "engine/activation.h"
#include "settings/settings.h"

#include <QDateTime>

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace haltbox {

class Clock;
class IdleMonitor;
class ProcessWatch;
class SleepWatch;
class WallClockAlarm;
struct SeenProcess;

// What makes an activated Automatic Termination end the session. Automatic Termination asks its
// trigger whether it may be activated, and at each tick when it is due; it never reads the record's
// date and time itself. A trigger that waits for something other than a moment of the clock (a
// process that ends, the user idle) gives no moment until it has one.
class Trigger
{
public:
    virtual ~Trigger() = default;

    // Whether an activation may start at `now` (a refused moment says why).
    virtual ActivationCheck check(const QDateTime& now) const = 0;
    // The termination moment as far as it is known at `nowUtc` (in UTC); invalid when it is not
    // known, or the record names no moment of the calendar (no time is left then).
    virtual QDateTime moment(const QDateTime& nowUtc) = 0;
    // Called once at the activation: from then on `changed` is called whenever the moment may have
    // changed other than by the clock (a watched program ended, the user came back). A moment of the
    // clock never calls it.
    virtual void watch(std::function<void()> changed) { (void)changed; }
    // What the trigger still waits for, for people and --status ("firefox (4242)"); empty for a
    // moment of the clock, and once the moment is known.
    virtual QString waitingFor() const { return {}; }
    // Why the moment came, for the warning ("firefox (4242) ended at 22:14; shutting down at
    // 22:19"); empty for a moment of the clock.
    virtual QString reason(const QDateTime& nowUtc)
    {
        (void)nowUtc;
        return {};
    }
    // The word of --status: "moment", "process", "idle".
    virtual QString kindName() const { return QStringLiteral("moment"); }
};

// A moment of the clock: a date (given as such or worked out from a weekday) and a time of day, made
// a local moment, or the exact moment some minutes after start-up or after a command. The moment is
// worked out again only when the offset of local time from UTC changes, and at the first tick of
// each minute (a new time zone whose rules differ at the moment).
class MomentTrigger final : public Trigger
{
public:
    explicit MomentTrigger(const ActiveTerminationRecord& active);

    ActivationCheck check(const QDateTime& now) const override;
    QDateTime moment(const QDateTime& nowUtc) override;

private:
    ActiveTerminationRecord m_when; // only its date, time of day and exact moment count
    QDateTime m_moment;
    bool m_known = false;
    int m_offset = 0;
    qint64 m_minute = 0;
};

// What the triggers that wait for the system use; any may be null (a trigger that needs it then
// refuses, or waits).
struct TriggerServices
{
    const Clock* clock = nullptr;
    ProcessWatch* processes = nullptr;
    IdleMonitor* idle = nullptr;
    WallClockAlarm* alarm = nullptr; // for a later look; rings on the wall clock
    SleepWatch* sleep = nullptr;
};

// The base of the triggers that wait for an event E: the moment is the next whole second after E
// plus the warning's minutes (the warning opens at once), or the record's date and time when those
// stand as a latest moment and come sooner.
class EventTrigger : public QObject, public Trigger
{
    Q_OBJECT
public:
    EventTrigger(const ActiveTerminationRecord& active, TriggerServices services);
    QDateTime moment(const QDateTime& nowUtc) override;
    void watch(std::function<void()> changed) override;

protected:
    // The trigger's own start, once watch() is called.
    virtual void start() = 0;
    // The event came at `when` (UTC), or (nothing) was withdrawn.
    void setEvent(std::optional<QDateTime> when);
    std::optional<QDateTime> eventTime() const { return m_event; }
    ActivationCheck checkLatest(const QDateTime& now) const;
    // The warning's sentence for the termination type: what ended (nothing: the user went away),
    // since when, and the moment.
    QString endText(const QString& what, const QString& since, const QDateTime& nowUtc);

    ActiveTerminationRecord m_active;
    TriggerServices m_services;
    std::function<void()> m_changed;

private:
    std::optional<QDateTime> m_event;
    MomentTrigger m_latest;
};

// The end of a program: one process (a command's id, checked against its start), or every process
// of the user with one of the record's names, the last of which ends the wait. A name that matches
// nothing is looked for again once a minute, on the wall clock.
class ProcessTrigger final : public EventTrigger
{
    Q_OBJECT
public:
    ProcessTrigger(const ActiveTerminationRecord& active, TriggerServices services);
    ~ProcessTrigger() override;

    ActivationCheck check(const QDateTime& now) const override;
    QString waitingFor() const override;
    QString reason(const QDateTime& nowUtc) override;
    QString kindName() const override { return QStringLiteral("process"); }

    // How long a name that matches nothing waits before the next look.
    static constexpr int kLookAgainSeconds = 60;

private:
    void start() override;
    // Watches every process that matches; true when any is watched.
    bool look();
    void ended(qint64 pid);

    std::vector<SeenProcess> m_watched;
    QString m_lastName; // "firefox (4242)", the one whose end came last
    bool m_started = false;
};

// The user away for the record's idle minutes, counted from the latest of the activation, the
// last input and the last wake. Input before the moment withdraws it.
class IdleTrigger final : public EventTrigger
{
    Q_OBJECT
public:
    IdleTrigger(const ActiveTerminationRecord& active, TriggerServices services);
    ~IdleTrigger() override;

    ActivationCheck check(const QDateTime& now) const override;
    QString waitingFor() const override;
    QString reason(const QDateTime& nowUtc) override;
    QString kindName() const override { return QStringLiteral("idle"); }

private:
    void start() override;
    void idleSince(const QDateTime& since);

    QDateTime m_activatedAt;
    QDateTime m_wokeAt;
    std::optional<QDateTime> m_idleSince;
};

// The trigger of an Automatic Termination record.
std::unique_ptr<Trigger> triggerFor(const ActiveTerminationRecord& active, TriggerServices services = {});

} // namespace haltbox
