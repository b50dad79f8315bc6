/*
 * Turns an Automatic Termination record into the object that says when the session ends, and why.
 * MomentTrigger converts the record's local date and time to a UTC moment and caches it.
 * EventTrigger derives the moment from an event time, capped by an embedded MomentTrigger when the
 * record sets a latest moment. ProcessTrigger and IdleTrigger feed setEvent from ProcessWatch and
 * IdleMonitor signals. watch() must be called once before they do anything, and setEvent reports
 * to its callback only when the event really changes.
 */
#include "engine/trigger.h"

#include "engine/countdown.h"
#include "platform/clock.h"
#include "platform/idle_monitor.h"
#include "platform/process_watch.h"
#include "platform/sleep_watch.h"
#include "platform/wall_clock_alarm.h"
#include "settings/dates.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>

namespace haltbox {

// Only the date, time and exact-moment fields are copied; the rest of the record plays no part in
// the moment.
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
    // Floor division, so seconds before the epoch land in the right minute: now = 125 gives minute
    // 2, and now = -30 gives -30/60 = 0 minus 1 = -1.
    const qint64 minute = now / 60 - (now % 60 < 0 ? 1 : 0);
    if (!m_known || offset != m_offset || minute != m_minute) {
        const QDateTime t = terminationMoment(m_when);
        // An invalid result is cached as well (m_known turns true), so it is worked out again only
        // at the next minute or offset change.
        m_moment = t.isValid() ? t.toUTC() : QDateTime();
        m_known = true;
        m_offset = offset;
        m_minute = minute;
    }
    return m_moment;
}

namespace {

QString timeText(const QDateTime& utc)
{
    return utc.toLocalTime().toString(QStringLiteral("HH:mm"));
}

} // namespace

EventTrigger::EventTrigger(const ActiveTerminationRecord& active, TriggerServices services)
    : m_active(active), m_services(services), m_latest(active)
{
}

ActivationCheck EventTrigger::checkLatest(const QDateTime& now) const
{
    // Without a latest moment the activation is never refused here.
    return m_active.Trigger.Latest ? m_latest.check(now) : ActivationCheck::Accepted;
}

QDateTime EventTrigger::moment(const QDateTime& nowUtc)
{
    QDateTime moment;
    if (m_event) {
        // The next whole second after the event, and the warning's minutes from there.
        moment = wholeSeconds(*m_event).addSecs(1);
        if (m_active.WarningMessage.Enabled)
            moment = moment.addSecs(static_cast<qint64>(m_active.WarningMessage.Minutes) * 60);
    }
    if (m_active.Trigger.Latest) {
        const QDateTime latest = m_latest.moment(nowUtc);
        // The latest moment wins only when it is earlier, or alone when no event has come yet.
        if (latest.isValid() && (!moment.isValid() || latest < moment))
            moment = latest;
    }
    return moment;
}

void EventTrigger::watch(std::function<void()> changed)
{
    m_changed = std::move(changed);
    // The callback is stored before start() runs, so an event set during start (a process already
    // gone) still reaches it.
    start();
}

void EventTrigger::setEvent(std::optional<QDateTime> when)
{
    // A repeated event is dropped, so the callback fires only on a real change.
    if (when == m_event)
        return;
    m_event = std::move(when);
    if (m_changed)
        m_changed();
}

QString EventTrigger::endText(const QString& what, const QString& since, const QDateTime& nowUtc)
{
    // Both `since` and `at` are local HH:mm texts; `what` is empty for the idle trigger, whose
    // sentences do not use it.
    const QString at = timeText(moment(nowUtc));
    const bool ended = m_active.Trigger.Kind == kTriggerProgramEnds;
    switch (m_active.TerminationType.Type) {
    case kTypeLogOff:
        return ended ? QCoreApplication::translate("haltbox::Trigger", "%1 ended at %2; logging off at %3")
                           .arg(what, since, at)
                     : QCoreApplication::translate("haltbox::Trigger",
                                                   "You have been away since %1; logging off at %2")
                           .arg(since, at);
    case kTypeReboot:
        return ended ? QCoreApplication::translate("haltbox::Trigger", "%1 ended at %2; rebooting at %3")
                           .arg(what, since, at)
                     : QCoreApplication::translate("haltbox::Trigger",
                                                   "You have been away since %1; rebooting at %2")
                           .arg(since, at);
    default:
        return ended ? QCoreApplication::translate("haltbox::Trigger", "%1 ended at %2; shutting down at %3")
                           .arg(what, since, at)
                     : QCoreApplication::translate("haltbox::Trigger",
                                                   "You have been away since %1; shutting down at %2")
                           .arg(since, at);
    }
}

ProcessTrigger::ProcessTrigger(const ActiveTerminationRecord& active, TriggerServices services)
    : EventTrigger(active, services)
{
}

ProcessTrigger::~ProcessTrigger()
{
    // Each watched pid is released; the alarm is disarmed only if start() got far enough to use
    // it.
    if (m_services.processes != nullptr)
        for (const SeenProcess& p : m_watched)
            m_services.processes->unwatch(p.pid);
    if (m_started && m_services.alarm != nullptr)
        m_services.alarm->disarm();
}

ActivationCheck ProcessTrigger::check(const QDateTime& now) const
{
    if (m_services.processes == nullptr)
        return ActivationCheck::NoSuchProgram;
    bool running = false;
    if (m_active.ProcessId > 0) {
        // The id as it was chosen: a later process that has been given it is not the one.
        const std::optional<SeenProcess> p = m_services.processes->process(m_active.ProcessId);
        // The pid counts only when its start ticks match the recorded ones, so a reused id reads
        // as not running.
        running = p && p->startTicks == m_active.ProcessStart;
    } else {
        running = std::any_of(
            m_active.Trigger.Programs.cbegin(), m_active.Trigger.Programs.cend(),
            [this](const QString& name) { return !m_services.processes->processesNamed(name).empty(); });
    }
    return running ? checkLatest(now) : ActivationCheck::NoSuchProgram;
}

void ProcessTrigger::start()
{
    if (m_services.processes == nullptr)
        return;
    // Only set when a ProcessWatch exists; the destructor relies on this before disarming the
    // alarm.
    m_started = true;
    connect(m_services.processes, &ProcessWatch::ended, this, &ProcessTrigger::ended);
    if (m_services.alarm != nullptr)
        connect(m_services.alarm, &WallClockAlarm::rang, this, [this] {
            // A ring only leads to a new look while nothing is watched and no end has been seen
            // yet.
            if (!eventTime() && m_watched.empty())
                look();
        });
    if (m_active.ProcessId > 0) {
        SeenProcess p;
        p.pid = m_active.ProcessId;
        p.startTicks = m_active.ProcessStart;
        if (const std::optional<SeenProcess> now = m_services.processes->process(p.pid))
            p.name = now->name;
        if (m_services.processes->watch(p)) {
            m_watched.push_back(p);
        } else {
            // Gone between the check and the watch: it has ended.
            m_lastName = QStringLiteral("%1 (%2)").arg(p.name).arg(p.pid);
            setEvent(m_services.clock != nullptr ? m_services.clock->utcNow()
                                                 : QDateTime::currentDateTimeUtc());
        }
        // With a recorded pid the trigger never falls back to watching by name.
        return;
    }
    look();
}

bool ProcessTrigger::look()
{
    for (const QString& name : std::as_const(m_active.Trigger.Programs)) {
        for (const SeenProcess& p : m_services.processes->processesNamed(name)) {
            // Skipping pids already watched keeps each process in m_watched at most once.
            const bool known = std::any_of(m_watched.cbegin(), m_watched.cend(),
                                           [&p](const SeenProcess& w) { return w.pid == p.pid; });
            if (!known && m_services.processes->watch(p))
                m_watched.push_back(p);
        }
    }
    // Re-armed on every empty look, so the ring → look → arm cycle repeats every kLookAgainSeconds
    // until something runs.
    if (m_watched.empty() && m_services.alarm != nullptr && m_services.clock != nullptr) {
        // Nothing runs yet (a start-up before the program): one look a minute, on the wall clock.
        m_services.alarm->arm(m_services.clock->utcNow().addSecs(kLookAgainSeconds));
    }
    return !m_watched.empty();
}

void ProcessTrigger::ended(qint64 pid)
{
    const auto it = std::find_if(m_watched.begin(), m_watched.end(),
                                 [pid](const SeenProcess& p) { return p.pid == pid; });
    // Ends of processes this trigger does not watch are ignored.
    if (it == m_watched.end())
        return;
    // The time is read before the re-look below, so the event is the moment the process ended.
    const QDateTime at =
        m_services.clock != nullptr ? m_services.clock->utcNow() : QDateTime::currentDateTimeUtc();
    // The name is taken before erase() invalidates the iterator.
    m_lastName = QStringLiteral("%1 (%2)").arg(it->name).arg(it->pid);
    m_watched.erase(it);
    // With names, a process of the same name started meanwhile is waited for too.
    if (m_active.ProcessId == 0 && m_watched.empty()) {
        for (const QString& name : std::as_const(m_active.Trigger.Programs))
            for (const SeenProcess& p : m_services.processes->processesNamed(name))
                if (m_services.processes->watch(p))
                    m_watched.push_back(p);
    }
    if (m_watched.empty())
        setEvent(at);
}

QString ProcessTrigger::waitingFor() const
{
    if (eventTime())
        return {};
    QStringList parts;
    for (const SeenProcess& p : m_watched)
        parts.append(QStringLiteral("%1 (%2)").arg(p.name).arg(p.pid));
    // Before any process is found, the record's names are shown instead.
    if (parts.isEmpty())
        return m_active.Trigger.Programs.join(QStringLiteral(", "));
    return parts.join(QStringLiteral(", "));
}

QString ProcessTrigger::reason(const QDateTime& nowUtc)
{
    if (!eventTime())
        return {};
    // The sentence names the last process that ended and the local time of its end.
    return endText(m_lastName, timeText(*eventTime()), nowUtc);
}

IdleTrigger::IdleTrigger(const ActiveTerminationRecord& active, TriggerServices services)
    : EventTrigger(active, services)
{
}

IdleTrigger::~IdleTrigger()
{
    // The idle source is disarmed only if start() armed it.
    if (m_services.idle != nullptr && !m_activatedAt.isNull())
        m_services.idle->disarm();
}

ActivationCheck IdleTrigger::check(const QDateTime& now) const
{
    // While the sources are still being tried, the activation waits for the answer.
    if (m_services.idle == nullptr || (m_services.idle->isReady() && !m_services.idle->available()))
        return ActivationCheck::NoIdleSource;
    return checkLatest(now);
}

void IdleTrigger::start()
{
    m_activatedAt =
        m_services.clock != nullptr ? m_services.clock->utcNow() : QDateTime::currentDateTimeUtc();
    if (m_services.idle == nullptr)
        return;
    connect(m_services.idle, &IdleMonitor::idleSince, this, &IdleTrigger::idleSince);
    // Any input withdraws the event, so the moment goes back to unknown (or to the latest moment).
    connect(m_services.idle, &IdleMonitor::activeAgain, this, [this] {
        m_idleSince.reset();
        setEvent(std::nullopt);
    });
    if (m_services.sleep != nullptr)
        connect(m_services.sleep, &SleepWatch::wokeUp, this, [this] {
            m_wokeAt =
                m_services.clock != nullptr ? m_services.clock->utcNow() : QDateTime::currentDateTimeUtc();
            if (m_idleSince)
                idleSince(*m_idleSince);
        });
    // The record's minutes are clamped to kIdleMinutesMin..kIdleMinutesMax, the same range used in
    // idleSince() and waitingFor().
    const int minutes = std::clamp<int>(m_active.Trigger.IdleMinutes, kIdleMinutesMin, kIdleMinutesMax);
    m_services.idle->arm(std::chrono::minutes(minutes));
}

void IdleTrigger::idleSince(const QDateTime& since)
{
    m_idleSince = since;
    // Counted from the latest of the activation, the last input and the last wake.
    QDateTime from = std::max(since, m_activatedAt);
    if (m_wokeAt.isValid())
        from = std::max(from, m_wokeAt);
    const int minutes = std::clamp<int>(m_active.Trigger.IdleMinutes, kIdleMinutesMin, kIdleMinutesMax);
    setEvent(from.addSecs(static_cast<qint64>(minutes) * 60));
}

QString IdleTrigger::waitingFor() const
{
    if (eventTime())
        return {};
    const int minutes = std::clamp<int>(m_active.Trigger.IdleMinutes, kIdleMinutesMin, kIdleMinutesMax);
    // "min" reads right with any number, in English without a catalogue too.
    return QCoreApplication::translate("haltbox::Trigger", "away for %1 min").arg(minutes);
}

QString IdleTrigger::reason(const QDateTime& nowUtc)
{
    if (!m_idleSince)
        return {};
    // Idleness that began before the activation is reported from the activation time.
    return endText(QString(), timeText(std::max(*m_idleSince, m_activatedAt)), nowUtc);
}

std::unique_ptr<Trigger> triggerFor(const ActiveTerminationRecord& active, TriggerServices services)
{
    // Any kind other than program-ends or idle falls back to a moment of the clock.
    switch (active.Trigger.Kind) {
    case kTriggerProgramEnds:
        return std::make_unique<ProcessTrigger>(active, services);
    case kTriggerIdle:
        return std::make_unique<IdleTrigger>(active, services);
    default:
        return std::make_unique<MomentTrigger>(active);
    }
}

} // namespace haltbox
