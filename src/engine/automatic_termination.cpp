#include "engine/automatic_termination.h"

#include "engine/exit_windows.h"
#include "engine/program_state.h"
#include "engine/session_commands.h"
#include "engine/termination_jobs.h"
#include "engine/termination_sequence.h"
#include "engine/tick_schedule.h"
#include "engine/trigger.h"
#include "platform/clock.h"
#include "platform/notifications.h"
#include "platform/session_exit.h"
#include "platform/timer_alarm.h"
#include "settings/dates.h"

namespace haltbox {

AutomaticTermination::AutomaticTermination(ProgramState& state, Services& services, QObject* parent)
    : QObject(parent), m_state(state), m_services(services)
{
    WallClockAlarm* alarm = m_services.alarm;
    if (alarm == nullptr) {
        m_ownAlarm = std::make_unique<TimerAlarm>(m_services.clock);
        alarm = m_ownAlarm.get();
    }
    m_schedule = new TickSchedule(m_services.clock, *alarm, m_services.sleepWatch, this);
    connect(m_schedule, &TickSchedule::clockTick, this, &AutomaticTermination::clockTicked);
    connect(m_schedule, &TickSchedule::terminationTick, this, &AutomaticTermination::tick);
    setJobFactory({});
}

AutomaticTermination::~AutomaticTermination()
{
    // The trigger, the sequence and the schedule go first: they hold the alarms and the record.
    m_trigger.reset();
    delete m_sequence;
    delete m_schedule;
}

void AutomaticTermination::setJobFactory(TerminationJobFactory jobs)
{
    if (!jobs.folderClearing)
        jobs.folderClearing = [](const QStringList& folders) {
            return std::make_unique<FolderClearingJob>(folders);
        };
    if (!jobs.diskEjection)
        jobs.diskEjection = [&services = m_services](const QString& drives) {
            return std::make_unique<DiskEjectionJob>(drives, services.drives);
        };
    delete m_sequence;
    m_sequence = new TerminationSequence(std::move(jobs), this);
    connect(m_sequence, &TerminationSequence::folderClearingStarted, this,
            &AutomaticTermination::folderClearingStarted);
    connect(m_sequence, &TerminationSequence::diskEjectionStarted, this,
            &AutomaticTermination::diskEjectionStarted);
    connect(m_sequence, &TerminationSequence::exitRequested, this, [this](std::int32_t flags) {
        if (!m_ended)
            requestExit(flags);
    });
}

bool AutomaticTermination::terminationTimerActive() const
{
    return m_schedule->terminationActive();
}

bool AutomaticTermination::clockTimerActive() const
{
    return m_schedule->clockActive();
}

bool AutomaticTermination::isEnding() const
{
    return m_terminating || m_ended || m_sequence->isRunning();
}

bool AutomaticTermination::deactivationSetByPolicy(SettingsRecordKind record) const
{
    return !m_active.Deactivation && fixedByPolicy(m_services.reg, record, SettingsGroup::Deactivation);
}

ActivationCheck AutomaticTermination::activate()
{
    if (m_activated || isEnding())
        return ActivationCheck::AlreadyActivated;
    m_active = activeTerminationFrom(m_state.TerminationSettings);
    m_active.DeactivationSetByPolicy = deactivationSetByPolicy(SettingsRecordKind::TerminationSettings);
    const ActivationCheck check = triggerFor(m_active, triggerServices())->check(m_services.clock.now());
    if (check == ActivationCheck::Accepted)
        activateNow(CommandOrigin::Window);
    else
        recordRefusal(RefusedCommand::MomentPassed, CommandOrigin::Window);
    return check;
}

ActivationCheck AutomaticTermination::activateAtStartup(const ActiveTerminationRecord& active)
{
    if (m_activated || isEnding())
        return ActivationCheck::AlreadyActivated;
    // Start-up has filled and tested the record already: it is used as it is.
    m_active = active;
    m_active.DeactivationSetByPolicy =
        deactivationSetByPolicy(SettingsRecordKind::StartupTerminationSettings);
    activateNow(CommandOrigin::Startup);
    return ActivationCheck::Accepted;
}

ActivationCheck AutomaticTermination::activate(const ActiveTerminationRecord& active)
{
    if (m_activated || isEnding()) {
        recordRefusal(RefusedCommand::AlreadyActivated, CommandOrigin::CommandLine);
        return ActivationCheck::AlreadyActivated;
    }
    if (activationFixedByPolicy(m_services.reg)) {
        recordRefusal(RefusedCommand::FixedByPolicy, CommandOrigin::CommandLine);
        return ActivationCheck::FixedByPolicy;
    }
    const ActivationCheck check = triggerFor(active, triggerServices())->check(m_services.clock.now());
    if (check != ActivationCheck::Accepted) {
        recordRefusal(RefusedCommand::MomentPassed, CommandOrigin::CommandLine);
        return check;
    }
    m_active = active;
    m_active.DeactivationSetByPolicy = deactivationSetByPolicy(SettingsRecordKind::TerminationSettings);
    activateNow(CommandOrigin::CommandLine);
    return check;
}

void AutomaticTermination::activateNow(CommandOrigin origin)
{
    record(EventSeverity::Info, activatedLine(m_active, origin));
    m_trigger = triggerFor(m_active, triggerServices());
    m_activated = true;
    Q_EMIT activatedChanged(true);
    m_previousTick.reset();
    m_schedule->startTermination([this](const QDateTime& nowUtc) { return momentsAt(nowUtc); });
    m_trigger->watch([this, trigger = m_trigger.get()] {
        if (trigger == m_trigger.get())
            triggerChanged();
    });
    tick();
}

TriggerServices AutomaticTermination::triggerServices()
{
    if (m_services.triggerAlarm == nullptr && !m_ownTriggerAlarm)
        m_ownTriggerAlarm = std::make_unique<TimerAlarm>(m_services.clock);
    WallClockAlarm* alarm =
        m_services.triggerAlarm != nullptr ? m_services.triggerAlarm : m_ownTriggerAlarm.get();
    return {&m_services.clock, m_services.processes, m_services.idle, alarm, m_services.sleepWatch};
}

void AutomaticTermination::triggerChanged()
{
    if (!m_activated || isEnding() || m_ended)
        return;
    // The moment came, moved or was withdrawn: the next tick is the first of the new moment, so a
    // warning whose moment has come opens at once.
    m_previousTick.reset();
    const QDateTime moment = m_trigger->moment(wholeSeconds(m_services.clock.utcNow()));
    if (moment.isValid()) {
        // The record in force shows the moment as the windows and the warning read it.
        const QDateTime local = moment.toLocalTime();
        m_active.Moment = local;
        m_active.Day = static_cast<std::int16_t>(local.date().day());
        m_active.Month = static_cast<std::int16_t>(local.date().month());
        m_active.Year = static_cast<std::int16_t>(local.date().year());
        m_active.Hour = static_cast<std::int16_t>(local.time().hour());
        m_active.Minute = static_cast<std::int16_t>(local.time().minute());
        m_active.Second = static_cast<std::int16_t>(local.time().second());
    } else {
        if (m_services.notifications != nullptr)
            m_services.notifications->close();
        Q_EMIT momentWithdrawn();
    }
    m_schedule->startTermination([this](const QDateTime& nowUtc) { return momentsAt(nowUtc); });
    tick();
}

QString AutomaticTermination::triggerReason() const
{
    return m_activated && m_trigger ? m_trigger->reason(wholeSeconds(m_services.clock.utcNow())) : QString();
}

QString AutomaticTermination::waitingFor() const
{
    return m_activated && m_trigger ? m_trigger->waitingFor() : QString();
}

QString AutomaticTermination::triggerKind() const
{
    return m_activated && m_trigger ? m_trigger->kindName() : QString();
}

QDateTime AutomaticTermination::currentMoment() const
{
    if (!m_activated || !m_trigger)
        return {};
    const QDateTime moment = m_trigger->moment(wholeSeconds(m_services.clock.utcNow()));
    return moment.isValid() ? moment.toLocalTime() : QDateTime();
}

TickMoments AutomaticTermination::momentsAt(const QDateTime& nowUtc)
{
    TickMoments moments;
    moments.termination = m_trigger->moment(nowUtc);
    if (moments.termination.isValid() && m_active.WarningMessage.Enabled)
        moments.warning = warningMoment(m_active, moments.termination);
    return moments;
}

DeactivationResult AutomaticTermination::deactivate(const std::optional<QString>& password,
                                                    CommandOrigin origin)
{
    if (!m_activated)
        return DeactivationResult::NotActivated;
    if (isEnding())
        return DeactivationResult::AlreadyEnding;
    if (!m_active.Deactivation) {
        recordRefusal(RefusedCommand::DeactivationForbidden, origin);
        return DeactivationResult::Forbidden;
    }
    if (!deactivationPasswordAccepted(m_active.PasswordProtect, password.value_or(QString()))) {
        // A command without a password is answered with the need for one; nothing is refused yet.
        if (!password)
            return DeactivationResult::PasswordRequired;
        recordRefusal(RefusedCommand::WrongPassword, origin);
        return DeactivationResult::WrongPassword;
    }
    record(EventSeverity::Info, deactivatedLine(origin));
    m_schedule->stopTermination();
    m_activated = false;
    m_trigger.reset();
    // The warning of a termination that will not come goes too.
    if (m_services.notifications != nullptr)
        m_services.notifications->close();
    Q_EMIT activatedChanged(false);
    return DeactivationResult::Deactivated;
}

void AutomaticTermination::tick()
{
    if (m_ended)
        return;
    if (!m_activated)
        return;
    const QDateTime now = wholeSeconds(m_services.clock.utcNow());
    const TickMoments moments = momentsAt(now);
    if (!moments.termination.isValid()) {
        // No moment yet (a trigger waits): nothing is decided, and nothing is due.
        m_previousTick.reset();
        return;
    }
    const TickDecision d = decideTick(m_active, moments, now, m_previousTick);
    m_previousTick = now;
    if (d.countdown)
        Q_EMIT countdownChanged(*d.countdown);
    if (d.openWarning) {
        record(EventSeverity::Info, warningLine(m_active));
        Q_EMIT warningDue();
    }
    if (d.startSequence && !m_ended)
        runTerminationSequence();
}

void AutomaticTermination::runTerminationSequence()
{
    m_schedule->stopTermination();
    m_sequence->start(m_active);
}

void AutomaticTermination::startClock()
{
    if (!m_ended)
        m_schedule->startClock();
}

void AutomaticTermination::stopClock()
{
    m_schedule->stopClock();
}

bool AutomaticTermination::requestExit(std::int32_t flags)
{
    // One request per run: a second one (a menu command while the first one's refusal is shown)
    // would end the session in another way than the one asked first.
    if (m_ended || m_terminating)
        return false;
    m_terminating = true;
    Q_EMIT exitRequestStarting(flags);
    const SessionExitResult result = m_services.sessionExit.exitWindows(flags);
    // In the history before a refusal waits for the user's answer.
    record(result.accepted ? EventSeverity::Notice : EventSeverity::Warning, exitRequestLine(flags, result));
    reportSessionExit(m_services.prompts, result);
    if (result.accepted && result.cancellable && !m_ended)
        Q_EMIT exitAwaitingSessionEnd(flags, result.route);
    else
        Q_EMIT exitRequested(flags);
    return true;
}

void AutomaticTermination::sessionEndCancelled()
{
    // Another request may follow, and a deactivation is judged by its rules again.
    m_terminating = false;
}

void AutomaticTermination::activateAgain(const ActiveTerminationRecord& active)
{
    if (m_ended)
        return;
    m_schedule->stopTermination();
    m_active = active;
    activateNow(CommandOrigin::CancelledEnd);
}

void AutomaticTermination::recordRefusal(RefusedCommand refusal, CommandOrigin origin)
{
    record(EventSeverity::Notice, refusalLine(refusal, origin));
}

void AutomaticTermination::record(EventSeverity severity, const QString& line)
{
    recordEvent(m_services, m_state.StartupOptions, severity, line);
}

void AutomaticTermination::end()
{
    if (m_ended)
        return;
    m_ended = true;
    // A termination sequence that is still running ends here, without a session exit.
    m_sequence->abort();
    m_schedule->stopTermination();
    m_schedule->stopClock();
}

} // namespace haltbox
