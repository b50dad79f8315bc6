#include "engine/automatic_termination.h"

#include "engine/exit_windows.h"
#include "engine/program_state.h"
#include "engine/termination_jobs.h"
#include "engine/termination_sequence.h"
#include "engine/tick_schedule.h"
#include "platform/clock.h"
#include "platform/session_exit.h"
#include "platform/timer_alarm.h"
#include "startup/dates.h"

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
    // The sequence and the schedule go first: they hold the alarm and the record.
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

bool AutomaticTermination::isActivated() const
{
    return m_state.bATActivated;
}

bool AutomaticTermination::terminationTimerActive() const
{
    return m_schedule->terminationActive();
}

bool AutomaticTermination::isTerminating() const
{
    return m_state.bTerminating;
}

void AutomaticTermination::prepareStartupActivation(const ActiveTerminationRecord& active)
{
    m_active = active;
    m_active.DeactivationSetByPolicy =
        deactivationSetByPolicy(SettingsRecordKind::StartupTerminationSettings);
    m_startupPrepared = true;
}

bool AutomaticTermination::deactivationSetByPolicy(SettingsRecordKind record) const
{
    return !m_active.Deactivation && fixedByPolicy(m_services.reg, record, SettingsGroup::Deactivation);
}

ActivationCheck AutomaticTermination::activate()
{
    if (m_ended || m_state.bATActivated)
        return ActivationCheck::Accepted;
    if (m_startupPrepared) {
        // Start-up has filled and tested the record already: it is used as it is.
        m_startupPrepared = false;
        activateNow(CommandOrigin::Startup);
        return ActivationCheck::Accepted;
    }
    m_active = activeTerminationFrom(m_state.TerminationSettings);
    m_active.DeactivationSetByPolicy = deactivationSetByPolicy(SettingsRecordKind::TerminationSettings);
    const ActivationCheck check = checkActivationMoment(m_active, m_services.clock.now());
    if (check == ActivationCheck::Accepted)
        activateNow(CommandOrigin::Window);
    else
        recordRefusal(RefusedCommand::MomentPassed, CommandOrigin::Window);
    return check;
}

ActivationCheck AutomaticTermination::activate(const ActiveTerminationRecord& active)
{
    if (m_ended || m_state.bATActivated)
        return ActivationCheck::Accepted;
    const ActivationCheck check = checkActivationMoment(active, m_services.clock.now());
    if (check != ActivationCheck::Accepted) {
        recordRefusal(RefusedCommand::MomentPassed, CommandOrigin::CommandLine);
        return check;
    }
    m_startupPrepared = false;
    m_active = active;
    m_active.DeactivationSetByPolicy = deactivationSetByPolicy(SettingsRecordKind::TerminationSettings);
    activateNow(CommandOrigin::CommandLine);
    return check;
}

void AutomaticTermination::activateNow(CommandOrigin origin)
{
    record(EventSeverity::Info, activatedLine(m_active, origin));
    m_state.bATActivated = true;
    Q_EMIT activatedChanged(true);
    m_previousTick.reset();
    m_moments.forget();
    m_schedule->startTermination(m_active);
    tick();
}

void AutomaticTermination::deactivate(CommandOrigin origin)
{
    if (!m_state.bATActivated)
        return;
    record(EventSeverity::Info, deactivatedLine(origin));
    m_schedule->stopTermination();
    m_state.bATActivated = false;
    Q_EMIT activatedChanged(false);
}

void AutomaticTermination::tick()
{
    if (m_ended)
        return;
    const QDateTime now = wholeSeconds(m_services.clock.utcNow());
    const TickMoments& moments = m_moments.at(m_active, now);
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

void AutomaticTermination::requestExit(std::int32_t flags)
{
    if (m_ended)
        return;
    m_state.bTerminating = true;
    Q_EMIT exitRequestStarting(flags);
    const SessionExitResult result = m_services.sessionExit.exitWindows(flags);
    // In the history before a refusal waits for the user's answer.
    record(result.accepted ? EventSeverity::Notice : EventSeverity::Warning, exitRequestLine(flags, result));
    reportSessionExit(m_services.prompts, result);
    if (result.accepted && result.cancellable && !m_ended)
        Q_EMIT exitAwaitingSessionEnd(flags, result.route);
    else
        Q_EMIT exitRequested(flags);
}

void AutomaticTermination::activateAgain(const ActiveTerminationRecord& active)
{
    if (m_ended)
        return;
    m_startupPrepared = false;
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
