#pragma once

#include "engine/activation.h"
#include "engine/countdown.h"
#include "engine/event_history.h"
#include "engine/termination_jobs.h"
#include "platform/power_actions.h"
#include "settings/settings.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace haltbox {

struct ProgramState;
struct Services;
class TerminationSequence;
class TickSchedule;
class WallClockAlarm;

// Automatic Termination, as the program runs it: the termination in force (`ActiveTermination`,
// this object's own copy), its activation and deactivation, the two timers (tmrHaltBox and
// tmrCurrentTime, see TickSchedule), the decision of each tick, the termination sequence with its
// jobs, and the request to end the session. The windows show it through its signals and pass the
// user's commands on; the questions and messages around a command are theirs.
class Trigger;
struct TriggerServices;

// What became of a request to deactivate.
enum class DeactivationResult {
    Deactivated,
    NotActivated,     // nothing was activated
    Forbidden,        // the Automatic Termination in force may not be deactivated
    PasswordRequired, // a password protects it and the command carried none yet (nothing refused)
    WrongPassword,    // the password given is not the one that protects it
    AlreadyEnding,    // the termination sequence runs, or the session exit has been requested
};

// Where an Automatic Termination stands.
enum class TerminationPhase {
    Off,      // not activated
    Waiting,  // activated; the trigger has no moment yet
    Counting, // activated, counting down to a known moment
    Sequence, // the moment has come: the termination sequence runs
    Ended,    // the session exit has been requested, or the program ends
};

// What became of a request to put the moment off.
enum class SnoozeResult {
    Snoozed,
    NotActivated,   // nothing was activated
    NoMoment,       // the trigger has no moment yet: there is nothing to put off
    NotAllowed,     // the termination in force allows no snooze
    LimitReached,   // every snooze allowed has been taken
    LatestMoment,   // the moment stands at the latest one a policy allows
    InvalidMinutes, // not a number of minutes a snooze may take
    AlreadyEnding,  // the termination sequence runs, or the session exit has been requested
};

// Automatic Termination, as the program runs it: the termination in force (`ActiveTermination()`,
// this object's own copy), its activation and deactivation under their rules, the two timers
// (tmrHaltBox and tmrCurrentTime, see TickSchedule), the decision of each tick, the termination
// sequence with its jobs, and the request to end the session. The windows and the command line show
// it through its signals and pass the user's commands on; the questions and messages around a
// command are theirs, every rule is here.
class AutomaticTermination final : public QObject
{
    Q_OBJECT
public:
    // `state` gives the settings an activation starts from, and whether the history is kept.
    AutomaticTermination(ProgramState& state, Services& services, QObject* parent = nullptr);
    ~AutomaticTermination() override;

    // The jobs of the termination sequence; by default the real folder clearing and disk ejection.
    void setJobFactory(TerminationJobFactory jobs);
    // The trigger of a record; by default triggerFor().
    using TriggerFactory = std::function<std::unique_ptr<Trigger>(const ActiveTerminationRecord&)>;
    void setTriggerFactory(TriggerFactory triggers);

    // The Automatic Termination in force: the one activated last (or refused last).
    const ActiveTerminationRecord& ActiveTermination() const { return m_active; }
    bool isActivated() const { return m_activated; }
    // The session exit has been requested: set once, never cleared.
    bool isTerminating() const { return m_terminating; }
    // The termination can no longer be stopped by a deactivation: the sequence runs, the session
    // exit has been requested, or the program has ended.
    bool isEnding() const;
    TerminationPhase phase() const;

    // Puts the moment off by `minutes` (nothing: the snooze minutes of the record in force). Allowed
    // while counting down, when the record allows snoozes and not all of them have been taken. Where a
    // policy forbids deactivation or fixes the moment, only a snooze that a policy allows counts, and
    // the moment never goes past the latest one: the policy's moment plus the grace it gives the
    // system's backstop (stbckm; none without a backstop). A snooze that would pass it goes as far as
    // it. Each snooze, and each refusal, is recorded in the history.
    SnoozeResult snooze(std::optional<int> minutes, CommandOrigin origin);
    // Whether a snooze would be taken now, and how many have been.
    bool canSnooze() const;
    int snoozesTaken() const { return m_snoozes; }
    // The minutes of one snooze of the record in force, as the warning's button offers them.
    int snoozeMinutes() const;
    // The warning stage reached last (0 the first, -1 none), its minutes before the moment, and
    // whether it is the last stage (the urgent one).
    int warningStage() const { return m_warningStage; }
    int warningStageMinutes() const;
    bool isLastWarningStage() const;
    // The termination moment in force (snoozes included), in UTC; invalid while there is none.
    QDateTime currentMoment();

    // Activates from the Automatic Termination Settings (the window's command): a new record whose
    // moment is checked first. Anything but Accepted leaves Automatic Termination deactivated (the
    // refused record stays the one in force, as the display shows it); AlreadyActivated changes
    // nothing.
    ActivationCheck activate();
    // Activates this record, which the start-up has filled and tested: taken as it is.
    ActivationCheck activateAtStartup(const ActiveTerminationRecord& active);
    // Activates this record (a command-line activation): refused while activated or ending, when a
    // policy fixes the moment or the type, and when its moment has passed. A refusal keeps the
    // record in force unchanged.
    ActivationCheck activate(const ActiveTerminationRecord& active);
    // Deactivates under the rules of the Automatic Termination in force: allowed at all, and the
    // password when one protects it (nothing: the command carried none). A deactivation closes the
    // warning's desktop notification; a refusal is recorded in the history.
    DeactivationResult deactivate(const std::optional<QString>& password,
                                  CommandOrigin origin = CommandOrigin::Window);
    // Puts this record in force again after a session end was cancelled: its moment is not checked
    // against the clock (the caller sets one ahead) and its deactivation rules stay as they were.
    void activateAgain(const ActiveTerminationRecord& active);
    // A repeating record (weekday repetition) is put in force again at its next occurrence strictly
    // after `after`, or after the current second when that is later: an occurrence that has passed
    // meanwhile (the machine slept through it) is skipped, never caught up. The actions after which
    // the program lives on call it before their request goes out. False, changing nothing, when
    // nothing is activated, the sequence runs or the record does not repeat.
    bool putInForceAtNextOccurrence(const QDateTime& after);
    // A command refused by the window or the command line before it reached the engine, for the
    // history.
    void recordRefusal(RefusedCommand refusal, CommandOrigin origin);

    // One tick of tmrHaltBox: the countdown, the warning, and at the moment the sequence.
    void tick();
    // The clock timer runs while a window shows the clock.
    void startClock();
    void stopClock();
    bool clockTimerActive() const;
    // Whether tmrHaltBox runs: from the activation to the termination moment.
    bool terminationTimerActive() const;

    // Ends the session with these exit flags now (the last step of the sequence, a HaltBox Now
    // command, the tray's double click): the request goes out (a refusal is reported), then
    // exitRequested() tells the windows that the program ends; or, where the session's programs may
    // still cancel the end, exitAwaitingSessionEnd() says that the program stays until the session
    // really ends. Refused (false, nothing requested) once a request has gone out, and after end().
    bool requestExit(std::int32_t flags);
    // The session manager's end was cancelled: no request is under way any more.
    void sessionEndCancelled();

    // Whether this machine offers an action after which the session goes on (its Can* answer is
    // "yes"; an answer not known yet counts as yes, and the request then tells).
    bool sessionKeepingActionAvailable(SessionAction action) const;
    // Requests an action after which the session goes on now (a HaltBox Now command): the program and
    // the Automatic Termination in force go on. A refusal is reported. False when the system offers
    // no such action, and after end().
    bool requestSessionKeepingAction(SessionAction action);

    // The program ends: the timers stop, a running sequence stops without a session exit. Final.
    void end();
    bool hasEnded() const { return m_ended; }

    // What the trigger in force says: why its moment came (for the warning), what it still waits
    // for, and its kind ("moment", "process", "idle"); empty while not activated.
    QString triggerReason() const;
    QString waitingFor() const;
    QString triggerKind() const;

Q_SIGNALS:
    void activatedChanged(bool activated);
    void countdownChanged(const QString& text);
    void clockTicked();
    // The warning's moment has come, or one of its later stages (the window opens it, or brings it to
    // the front with the texts of now: see warningStage()).
    void warningDue();
    // The warning no longer stands (a snooze put the moment off past it, or the trigger withdrew the
    // moment): the window and the desktop notification close.
    void warningWithdrawn();
    // The moment moved (a snooze, or the trigger's news).
    void momentChanged();
    void folderClearingStarted(haltbox::FolderClearingJob* job);
    void diskEjectionStarted(haltbox::DiskEjectionJob* job);
    // The session exit is about to be requested (what the session says from now on is about it).
    void exitRequestStarting(std::int32_t flags);
    // The session exit has been requested (accepted or refused): the program ends now.
    void exitRequested(std::int32_t flags);
    // A session manager took the request and asks the session's programs first: the program stays.
    void exitAwaitingSessionEnd(std::int32_t flags, const QString& route);
    // What became of a request for an action after which the session goes on.
    void sessionKeepingActionFinished(haltbox::SessionAction action,
                                      const haltbox::PowerActionResult& result);

private:
    void activateNow(CommandOrigin origin);
    // The machine woke up: a repeating record whose occurrence passed in its sleep moves on to the
    // next one before the tick of the wake decides anything.
    void skipMissedOccurrence();
    TickMoments momentsAt(const QDateTime& nowUtc);
    void record(EventSeverity severity, const QString& line);
    // The one place where the moment's action is taken, once the moment has come.
    void takeMomentAction();
    // The trigger says its moment may have changed.
    void triggerChanged();
    // The moment is known (counting) or not (waiting), as the trigger and snoozes now give it.
    void followMoment(const QDateTime& nowUtc);
    void withdrawWarning();
    // The record shows this moment (the windows and --status read it from the record).
    void showMoment(const QDateTime& momentUtc);
    bool snoozeFixedByPolicy() const;
    // The moment's action keeps the session: the engine first leaves the moment behind, then asks.
    void takeSessionKeepingAction(SessionAction action);
    // The state after an action that keeps the session: a repeating record in force again at its next
    // occurrence, any other deactivated with nothing armed, so that no tick after a wake acts again on
    // the moment behind it.
    void afterSessionKeepingAction();
    void sessionKeepingAnswered(SessionAction action, const PowerActionResult& result);
    void sleepBlockLifted();
    void reportSessionKeepingRefusal(SessionAction action, const PowerActionResult& result);
    TriggerServices triggerServices();
    // Whether the record in force may not be deactivated because a policy fixes the deactivation
    // value of the settings it comes from.
    bool deactivationSetByPolicy(SettingsRecordKind record) const;

    ProgramState& m_state;
    Services& m_services;
    ActiveTerminationRecord m_active;
    TriggerFactory m_triggers;
    std::unique_ptr<Trigger> m_trigger; // of the record in force, while activated
    bool m_activated = false;
    bool m_terminating = false;
    bool m_ended = false;
    std::unique_ptr<WallClockAlarm> m_ownAlarm; // when the services bring none
    std::unique_ptr<WallClockAlarm> m_ownTriggerAlarm;
    TickSchedule* m_schedule = nullptr;
    TerminationSequence* m_sequence = nullptr;
    std::optional<QDateTime> m_previousTick; // the tick before, in this activation
    TerminationPhase m_phase = TerminationPhase::Off;
    SettingsRecordKind m_source = SettingsRecordKind::TerminationSettings; // of the record in force
    qint64 m_snoozeSeconds = 0; // how far the snoozes have put the moment off
    int m_snoozes = 0;
    int m_warningStage = -1;
    // The action after which the session goes on whose answer is awaited (None: none).
    SessionAction m_pendingAction = SessionAction::None;
    // While another program blocks sleep: the action that waits for the block to be lifted, and until
    // when (the minutes of the record that asked for it).
    SessionAction m_blockedAction = SessionAction::None;
    QDateTime m_blockWaitUntil;
    PowerActionResult m_blockedResult;
    QTimer m_blockWait;
};

} // namespace haltbox
