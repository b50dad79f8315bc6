/*
 * Drives one activated Automatic Termination from activation to the end of the session. The active
 * record is built from the settings, a start-up record or a command, and a trigger gives its
 * moment. TickSchedule then calls tick(), which asks decideTick() for countdowns, warnings and the
 * start of the TerminationSequence. The sequence's exit request becomes either a session exit
 * through requestExit() or a session-keeping power action, which is asked again while another
 * program blocks sleep. Snoozes shift the trigger's moment by m_snoozeSeconds, and a repeating
 * record moves to its next occurrence after a session-keeping action or a missed moment found on
 * waking. m_activated, m_phase, m_terminating and m_ended are shared by every path, and end()
 * stops everything for good.
 */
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
#include "platform/sleep_watch.h"
#include "platform/timer_alarm.h"
#include "settings/dates.h"
#include "settings/registry.h"

#include "settings/repetition.h"
#include <algorithm>
#include <array>

#include <QCoreApplication>

#include <utility>

namespace haltbox {

AutomaticTermination::AutomaticTermination(ProgramState& state, Services& services, QObject* parent)
    : QObject(parent), m_state(state), m_services(services)
{
    WallClockAlarm* alarm = m_services.alarm;
    // Without an injected alarm the object owns a TimerAlarm. The destructor deletes the schedule
    // before this member goes, so the schedule never holds a dangling alarm.
    if (alarm == nullptr) {
        m_ownAlarm = std::make_unique<TimerAlarm>(m_services.clock);
        alarm = m_ownAlarm.get();
    }
    // Before the schedule's own wake, so that the wake's tick sees the occurrence moved on.
    if (m_services.sleepWatch != nullptr)
        connect(m_services.sleepWatch, &SleepWatch::wokeUp, this,
                &AutomaticTermination::skipMissedOccurrence);
    m_schedule = new TickSchedule(m_services.clock, *alarm, m_services.sleepWatch, this);
    connect(m_schedule, &TickSchedule::clockTick, this, &AutomaticTermination::clockTicked);
    connect(m_schedule, &TickSchedule::terminationTick, this, &AutomaticTermination::tick);
    // Empty factories install the defaults. setJobFactory() also creates m_sequence, which
    // isEnding() and phase() dereference, so it must run here before anything else.
    setJobFactory({});
    setTriggerFactory({});
    m_blockWait.setSingleShot(true);
    // The block wait ends the retry window: a refusal still waiting is reported with the result
    // kept from its last refusal. std::exchange clears the action first, so a late timeout after
    // an acceptance does nothing.
    connect(&m_blockWait, &QTimer::timeout, this, [this] {
        if (m_blockedAction == SessionAction::None)
            return;
        const SessionAction action = std::exchange(m_blockedAction, SessionAction::None);
        reportSessionKeepingRefusal(action, m_blockedResult);
    });
    // Without PowerActions no answer ever arrives, and sessionKeepingActionAvailable() reports
    // every such action unavailable.
    if (m_services.powerActions != nullptr) {
        connect(m_services.powerActions, &PowerActions::finished, this,
                &AutomaticTermination::sessionKeepingAnswered);
        connect(m_services.powerActions, &PowerActions::sleepBlockLifted, this,
                &AutomaticTermination::sleepBlockLifted);
    }
}

AutomaticTermination::~AutomaticTermination()
{
    // The trigger, the sequence and the schedule go first: they hold the alarms and the record.
    m_trigger.reset();
    delete m_sequence;
    delete m_schedule;
}

void AutomaticTermination::setTriggerFactory(TriggerFactory triggers)
{
    m_triggers =
        triggers ? std::move(triggers) : TriggerFactory([this](const ActiveTerminationRecord& active) {
            return triggerFor(active, triggerServices());
        });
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
    // Replacing the factory deletes the previous sequence, and its connections go with it; the new
    // sequence is wired to the same handlers.
    delete m_sequence;
    m_sequence = new TerminationSequence(std::move(jobs), this);
    connect(m_sequence, &TerminationSequence::folderClearingStarted, this,
            &AutomaticTermination::folderClearingStarted);
    connect(m_sequence, &TerminationSequence::diskEjectionStarted, this,
            &AutomaticTermination::diskEjectionStarted);
    connect(m_sequence, &TerminationSequence::exitRequested, this, [this](std::int32_t flags) {
        if (m_ended)
            return;
        // A termination type with a session-keeping action never asks for a session exit; it asks
        // PowerActions for that action instead.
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
    // An exit request in flight, end(), or a running sequence each count as ending. Activation,
    // snooze and deactivation all refuse then.
    return m_terminating || m_ended || m_sequence->isRunning();
}

TerminationPhase AutomaticTermination::phase() const
{
    // The ended states override the stored phase, which is not updated when the sequence starts or
    // the exit is requested.
    if (m_ended || m_terminating)
        return TerminationPhase::Ended;
    if (m_sequence->isRunning())
        return TerminationPhase::Sequence;
    return m_phase;
}

bool AutomaticTermination::deactivationSetByPolicy(SettingsRecordKind record) const
{
    // Deactivation counts as set by policy only when the record forbids it and a policy also fixes
    // that record's Deactivation group. A user's own refusal alone does not count.
    return !m_active.Deactivation && fixedByPolicy(m_services.reg, record, SettingsGroup::Deactivation);
}

ActivationCheck AutomaticTermination::activate()
{
    if (m_activated || isEnding())
        return ActivationCheck::AlreadyActivated;
    m_active = activeTerminationFrom(m_state.TerminationSettings);
    m_active.DeactivationSetByPolicy = deactivationSetByPolicy(SettingsRecordKind::TerminationSettings);
    // A repeating record starts at its next occurrence; the current second has not passed.
    placeAtNextOccurrence(m_active, wholeSeconds(m_services.clock.now()).addSecs(-1));
    // A throwaway trigger from the factory judges the moment; activateNow() builds the one that is
    // kept.
    ActivationCheck check = m_triggers(m_active)->check(m_services.clock.now());
    m_source = SettingsRecordKind::TerminationSettings;
    // Availability is tested only after an accepted moment, so a passed moment reports its own
    // refusal first. NotAvailable returns without a history line.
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
    m_source = SettingsRecordKind::StartupTerminationSettings;
    // No moment, availability or policy check is made here; the caller must have made them.
    activateNow(CommandOrigin::Startup);
    return ActivationCheck::Accepted;
}

ActivationCheck AutomaticTermination::activate(const ActiveTerminationRecord& active)
{
    if (m_activated || isEnding()) {
        recordRefusal(RefusedCommand::AlreadyActivated, CommandOrigin::CommandLine);
        return ActivationCheck::AlreadyActivated;
    }
    // The command line's order of checks is: already active, policy, availability, then moment.
    // Unlike the window path, the record is not moved to its next occurrence first.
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
    const ActivationCheck check = m_triggers(active)->check(m_services.clock.now());
    if (check != ActivationCheck::Accepted) {
        recordRefusal(RefusedCommand::MomentPassed, CommandOrigin::CommandLine);
        return check;
    }
    m_active = active;
    m_active.DeactivationSetByPolicy = deactivationSetByPolicy(SettingsRecordKind::TerminationSettings);
    m_source = SettingsRecordKind::TerminationSettings;
    activateNow(CommandOrigin::CommandLine);
    return check;
}

void AutomaticTermination::activateNow(CommandOrigin origin)
{
    record(EventSeverity::Info, activatedLine(m_active, origin));
    m_trigger = m_triggers(m_active);
    // The callback compares against the current trigger, so a change reported by a trigger that
    // has since been replaced is ignored.
    m_trigger->watch([this, trigger = m_trigger.get()] {
        if (trigger == m_trigger.get())
            triggerChanged();
    });
    m_activated = true;
    // Snoozes, warning stage and the previous tick belong to one activation and start afresh; -1
    // means no warning stage has been shown.
    m_snoozeSeconds = 0;
    m_snoozes = 0;
    m_warningStage = -1;
    m_previousTick.reset();
    // A trigger that already knows its moment starts counting; one that waits for an event (a
    // program's end, idleness) starts in Waiting.
    m_phase = m_trigger->moment(wholeSeconds(m_services.clock.utcNow())).isValid()
                  ? TerminationPhase::Counting
                  : TerminationPhase::Waiting;
    Q_EMIT activatedChanged(true);
    m_schedule->startTermination([this](const QDateTime& nowUtc) { return momentsAt(nowUtc); });
    // An immediate tick lets an activation inside the warning's minutes open the warning at once
    // instead of at the schedule's first timing.
    tick();
}

TriggerServices AutomaticTermination::triggerServices()
{
    // The own trigger alarm is made once and reused by every later trigger.
    if (m_services.triggerAlarm == nullptr && !m_ownTriggerAlarm)
        m_ownTriggerAlarm = std::make_unique<TimerAlarm>(m_services.clock);
    WallClockAlarm* alarm =
        m_services.triggerAlarm != nullptr ? m_services.triggerAlarm : m_ownTriggerAlarm.get();
    return {&m_services.clock, m_services.processes, m_services.idle, alarm, m_services.sleepWatch};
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

TickMoments AutomaticTermination::momentsAt(const QDateTime& nowUtc)
{
    const QDateTime base = m_trigger->moment(nowUtc);
    if (!base.isValid())
        return {};
    // Snoozes move the trigger's moment: a base of 12:00:00 after two 5-minute snoozes (600
    // seconds) gives 12:10:00. A base that is not yet known gives empty moments, which callers
    // test through termination.isValid().
    return tickMomentsAt(m_active, base.addSecs(m_snoozeSeconds));
}

QDateTime AutomaticTermination::currentMoment()
{
    if (!m_activated || !m_trigger)
        return {};
    return momentsAt(wholeSeconds(m_services.clock.utcNow())).termination;
}

void AutomaticTermination::triggerChanged()
{
    // A change reported after deactivation or while ending is dropped, so it cannot restart a
    // finished countdown.
    if (!m_activated || isEnding())
        return;
    Q_EMIT momentChanged();
    // The schedule is told before the tick so that its next timing follows the new moment.
    m_schedule->momentsChanged();
    tick();
}

void AutomaticTermination::followMoment(const QDateTime& nowUtc)
{
    // Only the Waiting and Counting phases change here; Off and Sequence are left alone. Resetting
    // m_previousTick makes decideTick() treat the next tick as a first one.
    const bool known = momentsAt(nowUtc).termination.isValid();
    if (known && m_phase == TerminationPhase::Waiting) {
        // A moment that appears is met as a new activation's is: inside the warning's minutes, the
        // warning opens at once.
        m_phase = TerminationPhase::Counting;
        m_previousTick.reset();
        showMoment(momentsAt(nowUtc).termination);
    } else if (!known && m_phase == TerminationPhase::Counting) {
        m_phase = TerminationPhase::Waiting;
        m_previousTick.reset();
        withdrawWarning();
    }
}

void AutomaticTermination::withdrawWarning()
{
    m_warningStage = -1;
    if (m_services.notifications != nullptr)
        m_services.notifications->close();
    Q_EMIT warningWithdrawn();
}

void AutomaticTermination::showMoment(const QDateTime& momentUtc)
{
    const QDateTime local = momentUtc.toLocalTime();
    // The local copy of the moment, and its parts, become what displays and histories show; this
    // keeps them current after a snooze or a trigger's change.
    m_active.Moment = local;
    m_active.Day = static_cast<std::int16_t>(local.date().day());
    m_active.Month = static_cast<std::int16_t>(local.date().month());
    m_active.Year = static_cast<std::int16_t>(local.date().year());
    m_active.Hour = static_cast<std::int16_t>(local.time().hour());
    m_active.Minute = static_cast<std::int16_t>(local.time().minute());
    m_active.Second = static_cast<std::int16_t>(local.time().second());
}

int AutomaticTermination::snoozeMinutes() const
{
    return m_active.Snooze.Minutes;
}

int AutomaticTermination::warningStageMinutes() const
{
    const std::vector<int> stages = haltbox::warningStageMinutes(m_active.WarningMessage);
    // A stage of -1, or one past the list, yields 0 minutes.
    if (m_warningStage < 0 || static_cast<std::size_t>(m_warningStage) >= stages.size())
        return 0;
    return stages[static_cast<std::size_t>(m_warningStage)];
}

bool AutomaticTermination::isLastWarningStage() const
{
    const std::vector<int> stages = haltbox::warningStageMinutes(m_active.WarningMessage);
    return m_warningStage >= 0 && static_cast<std::size_t>(m_warningStage) + 1 == stages.size();
}

bool AutomaticTermination::snoozeFixedByPolicy() const
{
    static constexpr std::array<QStringView, 3> kManual{u"asnzen", u"asnzmi", u"asnzcn"};
    static constexpr std::array<QStringView, 3> kStartup{u"ssnzen", u"ssnzmi", u"ssnzcn"};
    // The names of the record in force are chosen by m_source. Snoozing counts as fixed only when
    // a policy fixes all three names of that set.
    const auto& names = m_source == SettingsRecordKind::StartupTerminationSettings ? kStartup : kManual;
    return std::all_of(names.begin(), names.end(),
                       [this](QStringView name) { return fixedByPolicy(m_services.reg, name); });
}

namespace {

// How far snoozes may put the moment off in all: without bound, unless a policy fixes the moment;
// then as far as the grace the policy gives the system's backstop after it (none without one).
std::optional<qint64> snoozeRoom(const SettingsStore& reg, SettingsRecordKind source,
                                 const ProgramState& state)
{
    // For example, a policy-fixed time with a BackstopMinutes of 15 gives 900 seconds of room; a
    // negative value gives 0, which refuses every snooze.
    if (!fixedByPolicy(reg, source, SettingsGroup::Date) && !fixedByPolicy(reg, source, SettingsGroup::Time))
        return std::nullopt;
    return static_cast<qint64>(std::max<int>(0, state.StartupTerminationSettings.BackstopMinutes)) * 60;
}

} // namespace

bool AutomaticTermination::canSnooze() const
{
    // Mirrors the checks of snooze() without recording a refusal, so the window can offer or hide
    // the command.
    if (!m_activated || isEnding() || m_phase != TerminationPhase::Counting || !m_active.Snooze.Enabled)
        return false;
    if (m_snoozes >= std::min<int>(m_active.Snooze.Count, kMaxSnoozeCount))
        return false;
    const int minutes = m_active.Snooze.Minutes;
    if (minutes < kMinSnoozeMinutes || minutes > kMaxSnoozeMinutes)
        return false;
    const std::optional<qint64> room = snoozeRoom(m_services.reg, m_source, m_state);
    if ((m_active.DeactivationSetByPolicy || room) && !snoozeFixedByPolicy())
        return false;
    // Once the snoozes have used all the room, no further snooze is offered.
    return !room || m_snoozeSeconds < *room;
}

SnoozeResult AutomaticTermination::snooze(std::optional<int> minutes, CommandOrigin origin)
{
    if (!m_activated || m_ended)
        return SnoozeResult::NotActivated;
    const auto refuse = [this, origin](SnoozeResult result) {
        recordRefusal(RefusedCommand::Snooze, origin);
        return result;
    };
    if (isEnding())
        return refuse(SnoozeResult::AlreadyEnding);
    const QDateTime now = wholeSeconds(m_services.clock.utcNow());
    const QDateTime moment = momentsAt(now).termination;
    if (!moment.isValid())
        return refuse(SnoozeResult::NoMoment);
    // With the moment already at or before now, the tick may start the sequence; the snooze is
    // still counted as refused.
    if (moment <= now) {
        // The moment has come and its tick is still on its way (a late alarm, a wake from sleep):
        // it is taken now, not put off.
        tick();
        return refuse(SnoozeResult::AlreadyEnding);
    }
    if (!m_active.Snooze.Enabled)
        return refuse(SnoozeResult::NotAllowed);
    // A policy that forbids deactivation is not got round by snoozes the user allowed himself.
    const bool fixedMoment = snoozeRoom(m_services.reg, m_source, m_state).has_value();
    if ((m_active.DeactivationSetByPolicy || fixedMoment) && !snoozeFixedByPolicy())
        return refuse(SnoozeResult::NotAllowed);
    // A command's own minutes replace the record's, within the same bounds.
    const int step = minutes.value_or(m_active.Snooze.Minutes);
    if (step < kMinSnoozeMinutes || step > kMaxSnoozeMinutes)
        return refuse(SnoozeResult::InvalidMinutes);
    if (m_snoozes >= std::min<int>(m_active.Snooze.Count, kMaxSnoozeCount))
        return refuse(SnoozeResult::LimitReached);
    qint64 seconds = static_cast<qint64>(step) * 60;
    if (const std::optional<qint64> room = snoozeRoom(m_services.reg, m_source, m_state)) {
        if (m_snoozeSeconds >= *room)
            return refuse(SnoozeResult::LatestMoment);
        // The last snooze is cut to the room left. With 900 seconds of room, 600 used and a
        // 10-minute step, only 300 seconds are added.
        seconds = std::min(seconds, *room - m_snoozeSeconds);
    }
    m_snoozeSeconds += seconds;
    ++m_snoozes;
    const TickMoments moved = momentsAt(now);
    showMoment(moved.termination);
    // The history shows whole minutes rounded up: 300 seconds is 5, and 90 seconds would be 2.
    record(EventSeverity::Info, snoozedLine(m_active, static_cast<int>((seconds + 59) / 60), m_snoozes,
                                            m_active.Snooze.Count, origin));
    // The warning stands again from the new moment: put off past it, it closes and opens at its new
    // moment; still inside it, the next tick shows it with the new moment.
    m_previousTick.reset();
    if (moved.warning && *moved.warning > now) {
        if (m_warningStage >= 0)
            withdrawWarning();
    } else {
        // With the warning already due at the new moment, clearing the stage makes the next tick's
        // stage count as new. That tick records the warning line again and shows the new moment.
        m_warningStage = -1;
    }
    Q_EMIT momentChanged();
    m_schedule->momentsChanged();
    tick();
    return SnoozeResult::Snoozed;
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
    // A missing password is tested as an empty one, so an unprotected record or an empty stored
    // password accepts it.
    if (!deactivationPasswordAccepted(m_active.PasswordProtect, password.value_or(QString()))) {
        // A command without a password is answered with the need for one; nothing is refused yet.
        if (!password)
            return DeactivationResult::PasswordRequired;
        recordRefusal(RefusedCommand::WrongPassword, origin);
        return DeactivationResult::WrongPassword;
    }
    record(EventSeverity::Info, deactivatedLine(origin));
    // The schedule stops before the state is cleared, so no timing can tick an activation that is
    // half taken down.
    m_schedule->stopTermination();
    m_activated = false;
    m_phase = TerminationPhase::Off;
    m_warningStage = -1;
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
    if (!m_activated || m_phase == TerminationPhase::Sequence)
        return;
    const QDateTime now = wholeSeconds(m_services.clock.utcNow());
    // This may move the phase between Waiting and Counting before the decision below.
    followMoment(now);
    // Without a moment there is nothing to decide: the trigger tells when it has one.
    if (m_phase != TerminationPhase::Counting)
        return;
    const TickMoments moments = momentsAt(now);
    if (!moments.termination.isValid()) {
        // No moment yet (a trigger waits): nothing is decided, and nothing is due.
        m_previousTick.reset();
        return;
    }
    const TickDecision d = decideTick(m_active, moments, now, m_previousTick);
    // The previous tick lets decideTick() see what was crossed between two ticks, for example a
    // warning stage passed during sleep.
    m_previousTick = now;
    if (d.countdown)
        Q_EMIT countdownChanged(*d.countdown);
    if (d.openWarning) {
        // The history gets one line per stage. warningDue is sent on each tick that decides to
        // open the warning, so the window can bring it back up.
        const bool sameStage = d.warningStage == m_warningStage;
        m_warningStage = d.warningStage;
        if (!sameStage)
            record(EventSeverity::Info, d.warningStage <= 0
                                            ? warningLine(m_active)
                                            : warningStageLine(m_active, warningStageMinutes()));
        Q_EMIT warningDue();
    }
    if (d.startSequence && !m_ended)
        takeMomentAction();
}

void AutomaticTermination::takeMomentAction()
{
    // The Sequence phase makes every later tick return early; only the sequence's exit request
    // moves on from here.
    m_phase = TerminationPhase::Sequence;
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
    // m_terminating is set before the exit call, so isEnding() holds during it and a nested
    // request returns false.
    m_terminating = true;
    Q_EMIT exitRequestStarting(flags);
    const SessionExitResult result = m_services.sessionExit.exitWindows(flags);
    // In the history before a refusal waits for the user's answer.
    record(result.accepted ? EventSeverity::Notice : EventSeverity::Warning, exitRequestLine(flags, result));
    reportSessionExit(m_services.prompts, result);
    // Only an accepted request that the session may still cancel waits for the session's end; a
    // refusal and a final exit both send exitRequested.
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
    // An availability that cannot be told is tried rather than refused; the refusal then comes
    // from PowerActions' answer.
    return answer == ActionAvailability::Yes || answer == ActionAvailability::Unknown;
}

void AutomaticTermination::takeSessionKeepingAction(SessionAction action)
{
    // The record is moved on or deactivated before the request, so the answer, which arrives later
    // by signal, finds the next occurrence already in force.
    afterSessionKeepingAction();
    requestSessionKeepingAction(action);
}

void AutomaticTermination::afterSessionKeepingAction()
{
    if (m_services.notifications != nullptr)
        m_services.notifications->close();
    // A repeating record waits for its next occurrence; any other is deactivated.
    if (putInForceAtNextOccurrence(wholeSeconds(m_services.clock.now())))
        return;
    m_schedule->stopTermination();
    m_activated = false;
    m_phase = TerminationPhase::Off;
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
    // Only one action is pending at a time; a second request replaces the one whose answer is
    // awaited.
    m_pendingAction = action;
    m_services.powerActions->request(action);
    return true;
}

void AutomaticTermination::sessionKeepingAnswered(SessionAction action, const PowerActionResult& result)
{
    // Answers to actions that this object did not ask for, or did not ask for last, are ignored.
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
    // For example, InhibitMinutes 5 and a first refusal at 10:00 give a deadline of 10:05. Further
    // refusals of the same action keep that deadline, and Lock is never retried.
    if (result.blockedByInhibitor && minutes > 0 && action != SessionAction::Lock) {
        const QDateTime now = m_services.clock.utcNow();
        if (m_blockedAction != action) {
            m_blockedAction = action;
            m_blockWaitUntil = now.addSecs(qint64(minutes) * 60);
            m_blockWait.start(std::chrono::minutes(minutes));
        }
        if (now <= m_blockWaitUntil) {
            // The latest refusal is kept, so the timeout or a lifted block past the deadline
            // reports what the system last said.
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
    // A lift while a request is pending is left to that request's answer.
    if (m_blockedAction == SessionAction::None || m_ended || m_pendingAction != SessionAction::None)
        return;
    if (m_services.clock.utcNow() > m_blockWaitUntil) {
        const SessionAction action = std::exchange(m_blockedAction, SessionAction::None);
        m_blockWait.stop();
        reportSessionKeepingRefusal(action, m_blockedResult);
        return;
    }
    // m_blockedAction stays set, so a refusal of this retry keeps the first deadline instead of
    // starting a new one.
    requestSessionKeepingAction(m_blockedAction);
}

void AutomaticTermination::reportSessionKeepingRefusal(SessionAction action, const PowerActionResult& result)
{
    record(EventSeverity::Warning, sessionKeepingRequestLine(static_cast<std::int32_t>(action), result));
    Q_EMIT sessionKeepingActionFinished(action, result);
    // The failure message is shown only for actions of the known table.
    if (const SessionKeepingAction* row = findSessionKeepingAction(static_cast<std::int32_t>(action)))
        m_services.prompts.exclamation(row->failureText(result.reason));
}

void AutomaticTermination::sessionEndCancelled()
{
    // Another request may follow, and a deactivation is judged by its rules again.
    m_terminating = false;
    // A still-active record keeps its phase, which is Sequence at this point; the caller may put
    // it in force again through activateAgain().
    if (!m_activated)
        m_phase = TerminationPhase::Off;
}

void AutomaticTermination::activateAgain(const ActiveTerminationRecord& active)
{
    if (m_ended)
        return;
    m_schedule->stopTermination();
    // The given record is taken whole, including its DeactivationSetByPolicy; m_source stays as it
    // was.
    m_active = active;
    activateNow(CommandOrigin::CancelledEnd);
}

bool AutomaticTermination::putInForceAtNextOccurrence(const QDateTime& after)
{
    if (!m_activated || m_ended || !repeats(m_active.RepeatDays))
        return false;
    const QDateTime now = wholeSeconds(m_services.clock.now());
    // The later of the two moments counts, so a caller's stale time cannot place an occurrence in
    // the past.
    const QDateTime from = after > now ? after : now;
    ActiveTerminationRecord next = m_active;
    if (!placeAtNextOccurrence(next, from))
        return false;
    m_schedule->stopTermination();
    m_active = next;
    // The new trigger replaces the old one; activateNow()'s callback ignores any change the old
    // one still reports.
    m_trigger = m_triggers(m_active);
    record(EventSeverity::Info, nextOccurrenceLine(m_active));
    m_previousTick.reset();
    m_snoozeSeconds = 0;
    m_snoozes = 0;
    m_warningStage = -1;
    // The phase goes straight to Counting and the snoozes start afresh for the new occurrence.
    m_phase = TerminationPhase::Counting;
    m_schedule->startTermination([this](const QDateTime& nowUtc) { return momentsAt(nowUtc); });
    tick();
    return true;
}

void AutomaticTermination::skipMissedOccurrence()
{
    if (!m_activated || m_trigger == nullptr || isEnding() || !repeats(m_active.RepeatDays))
        return;
    const QDateTime now = wholeSeconds(m_services.clock.utcNow());
    const QDateTime moment = m_trigger->moment(now);
    // Only a moment already passed is skipped; a moment still ahead is left to the schedule's own
    // wake tick.
    if (moment.isValid() && moment < now)
        putInForceAtNextOccurrence(now);
}

void AutomaticTermination::recordRefusal(RefusedCommand refusal, CommandOrigin origin)
{
    record(EventSeverity::Notice, refusalLine(refusal, origin));
}

void AutomaticTermination::record(EventSeverity severity, const QString& line)
{
    // Every history line passes through the start-up options, which recordEvent() is given to
    // decide how the line is kept.
    recordEvent(m_services, m_state.StartupOptions, severity, line);
}

void AutomaticTermination::end()
{
    if (m_ended)
        return;
    // Set first, so the handlers that abort() and the stops below may trigger find the object
    // ended and return early.
    m_ended = true;
    // A termination sequence that is still running ends here, without a session exit.
    m_sequence->abort();
    m_schedule->stopTermination();
    m_schedule->stopClock();
}

} // namespace haltbox
