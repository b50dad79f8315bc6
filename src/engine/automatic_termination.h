#pragma once

#include "engine/activation.h"
#include "engine/countdown.h"
#include "engine/event_history.h"
#include "engine/termination_jobs.h"
#include "settings/settings.h"

#include <QDateTime>
#include <QObject>

#include <cstdint>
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

    // The Automatic Termination in force: the one activated last (or refused last).
    const ActiveTerminationRecord& ActiveTermination() const { return m_active; }
    bool isActivated() const { return m_activated; }
    // The session exit has been requested: set once, never cleared.
    bool isTerminating() const { return m_terminating; }
    // The termination can no longer be stopped by a deactivation: the sequence runs, the session
    // exit has been requested, or the program has ended.
    bool isEnding() const;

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

    // The program ends: the timers stop, a running sequence stops without a session exit. Final.
    void end();
    bool hasEnded() const { return m_ended; }

    // What the trigger in force says: why its moment came (for the warning), what it still waits
    // for, and its kind ("moment", "process", "idle"); empty while not activated.
    QString triggerReason() const;
    QString waitingFor() const;
    QString triggerKind() const;
    // The termination moment as the trigger knows it now (local time); invalid while it waits.
    QDateTime currentMoment() const;

Q_SIGNALS:
    void activatedChanged(bool activated);
    void countdownChanged(const QString& text);
    void clockTicked();
    // The warning's moment has come (the window opens it, or brings it to the front).
    void warningDue();
    void folderClearingStarted(haltbox::FolderClearingJob* job);
    void diskEjectionStarted(haltbox::DiskEjectionJob* job);
    // The session exit is about to be requested (what the session says from now on is about it).
    void exitRequestStarting(std::int32_t flags);
    // The session exit has been requested (accepted or refused): the program ends now.
    void exitRequested(std::int32_t flags);
    // A session manager took the request and asks the session's programs first: the program stays.
    void exitAwaitingSessionEnd(std::int32_t flags, const QString& route);
    // The trigger withdrew its moment (the user came back): the warning closes, the wait goes on.
    void momentWithdrawn();

private:
    void activateNow(CommandOrigin origin);
    TickMoments momentsAt(const QDateTime& nowUtc);
    void record(EventSeverity severity, const QString& line);
    void runTerminationSequence();
    TriggerServices triggerServices();
    void triggerChanged();
    // Whether the record in force may not be deactivated because a policy fixes the deactivation
    // value of the settings it comes from.
    bool deactivationSetByPolicy(SettingsRecordKind record) const;

    ProgramState& m_state;
    Services& m_services;
    ActiveTerminationRecord m_active;
    std::unique_ptr<Trigger> m_trigger; // of the record in force, while activated
    bool m_activated = false;
    bool m_terminating = false;
    bool m_ended = false;
    std::unique_ptr<WallClockAlarm> m_ownAlarm; // when the services bring none
    std::unique_ptr<WallClockAlarm> m_ownTriggerAlarm;
    TickSchedule* m_schedule = nullptr;
    TerminationSequence* m_sequence = nullptr;
    std::optional<QDateTime> m_previousTick; // the tick before, in this activation
};

} // namespace haltbox
