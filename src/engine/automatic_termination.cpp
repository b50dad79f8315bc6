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
#include "platform/prompts.h"
#include "platform/session_exit.h"
#include "platform/timer_alarm.h"
#include "settings/dates.h"

#include <QCoreApplication>

#include <utility>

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
    m_blockWait.setSingleShot(true);
    connect(&m_blockWait, &QTimer::timeout, this, [this] {
        if (m_blockedAction == SessionAction::None)
            return;
        const SessionAction action = std::exchange(m_blockedAction, SessionAction::None);
        reportSessionKeepingRefusal(action, m_blockedResult);
    });
    if (m_services.powerActions != nullptr) {
        connect(m_services.powerActions, &PowerActions::finished, this,
                &AutomaticTermination::sessionKeepingAnswered);
        connect(m_services.powerActions, &PowerActions::sleepBlockLifted, this,
                &AutomaticTermination::sleepBlockLifted);
    }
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
        if (m_ended)
            return;
        if (const SessionKeepingAction* action = sessionKeepingAction(m_active.TerminationType))
            takeSessionKeepingAction(static_cast<SessionAction>(action->code));
        else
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
    ActivationCheck check = triggerFor(m_active)->check(m_services.clock.now());
    if (const SessionKeepingAction* action = sessionKeepingAction(m_active.TerminationType);
        check == ActivationCheck::Accepted && action != nullptr &&
        !sessionKeepingActionAvailable(static_cast<SessionAction>(action->code)))
        return ActivationCheck::NotAvailable;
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
    if (const SessionKeepingAction* action = sessionKeepingAction(active.TerminationType);
        action != nullptr && !sessionKeepingActionAvailable(static_cast<SessionAction>(action->code))) {
        record(EventSeverity::Notice,
               QStringLiteral("refused: %1 is not available on this machine (command line)")
                   .arg(action->commandName));
        return ActivationCheck::NotAvailable;
    }
    const ActivationCheck check = triggerFor(active)->check(m_services.clock.now());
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
    m_trigger = triggerFor(m_active);
    m_activated = true;
    Q_EMIT activatedChanged(true);
    m_previousTick.reset();
    m_schedule->startTermination([this](const QDateTime& nowUtc) { return momentsAt(nowUtc); });
    tick();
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

bool AutomaticTermination::sessionKeepingActionAvailable(SessionAction action) const
{
    if (m_services.powerActions == nullptr)
        return false;
    const ActionAvailability answer = m_services.powerActions->availability(action);
    return answer == ActionAvailability::Yes || answer == ActionAvailability::Unknown;
}

void AutomaticTermination::takeSessionKeepingAction(SessionAction action)
{
    afterSessionKeepingAction();
    requestSessionKeepingAction(action);
}

void AutomaticTermination::afterSessionKeepingAction()
{
    m_schedule->stopTermination();
    m_activated = false;
    if (m_services.notifications != nullptr)
        m_services.notifications->close();
    Q_EMIT activatedChanged(false);
}

bool AutomaticTermination::requestSessionKeepingAction(SessionAction action)
{
    const SessionKeepingAction* row = findSessionKeepingAction(static_cast<std::int32_t>(action));
    if (m_ended || row == nullptr)
        return false;
    if (m_services.powerActions == nullptr) {
        PowerActionResult refused;
        refused.reason = QCoreApplication::translate("haltbox::AutomaticTermination",
                                                     "it is not available on this machine");
        reportSessionKeepingRefusal(action, refused);
        return false;
    }
    m_pendingAction = action;
    m_services.powerActions->request(action);
    return true;
}

void AutomaticTermination::sessionKeepingAnswered(SessionAction action, const PowerActionResult& result)
{
    if (action != m_pendingAction)
        return;
    m_pendingAction = SessionAction::None;
    if (result.accepted) {
        m_blockedAction = SessionAction::None;
        m_blockWait.stop();
        record(EventSeverity::Notice, sessionKeepingRequestLine(static_cast<std::int32_t>(action), result));
        Q_EMIT sessionKeepingActionFinished(action, result);
        return;
    }
    // Refused while another program blocks sleep: asked once more when the block is lifted, within the
    // minutes of the termination's record (counted from the first refusal).
    const int minutes = m_active.TerminationType.InhibitMinutes;
    if (result.blockedByInhibitor && minutes > 0 && action != SessionAction::Lock) {
        const QDateTime now = m_services.clock.utcNow();
        if (m_blockedAction != action) {
            m_blockedAction = action;
            m_blockWaitUntil = now.addSecs(qint64(minutes) * 60);
            m_blockWait.start(std::chrono::minutes(minutes));
        }
        if (now <= m_blockWaitUntil) {
            m_blockedResult = result;
            record(EventSeverity::Notice,
                   sessionKeepingRequestLine(static_cast<std::int32_t>(action), result) +
                       QStringLiteral("; waiting until %1 for the block to be lifted")
                           .arg(m_blockWaitUntil.toString(Qt::ISODate)));
            return;
        }
        m_blockedAction = SessionAction::None;
        m_blockWait.stop();
    }
    reportSessionKeepingRefusal(action, result);
}

void AutomaticTermination::sleepBlockLifted()
{
    if (m_blockedAction == SessionAction::None || m_ended || m_pendingAction != SessionAction::None)
        return;
    if (m_services.clock.utcNow() > m_blockWaitUntil) {
        const SessionAction action = std::exchange(m_blockedAction, SessionAction::None);
        m_blockWait.stop();
        reportSessionKeepingRefusal(action, m_blockedResult);
        return;
    }
    requestSessionKeepingAction(m_blockedAction);
}

void AutomaticTermination::reportSessionKeepingRefusal(SessionAction action, const PowerActionResult& result)
{
    record(EventSeverity::Warning, sessionKeepingRequestLine(static_cast<std::int32_t>(action), result));
    Q_EMIT sessionKeepingActionFinished(action, result);
    if (const SessionKeepingAction* row = findSessionKeepingAction(static_cast<std::int32_t>(action)))
        m_services.prompts.exclamation(row->failureText(result.reason));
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
