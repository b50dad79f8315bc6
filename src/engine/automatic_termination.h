#pragma once

#include "engine/activation.h"
#include "engine/countdown.h"
#include "engine/event_history.h"
#include "engine/termination_jobs.h"
#include "startup/settings.h"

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
class AutomaticTermination final : public QObject
{
    Q_OBJECT
public:
    // `state` keeps the flags that the windows and the start-up read (bATActivated, bTerminating)
    // and the settings an activation starts from.
    AutomaticTermination(ProgramState& state, Services& services, QObject* parent = nullptr);
    ~AutomaticTermination() override;

    // The jobs of the termination sequence; by default the real folder clearing and disk ejection.
    void setJobFactory(TerminationJobFactory jobs);

    // The Automatic Termination in force: the one activated last (or being activated), or the
    // start-up's prepared one.
    const ActiveTerminationRecord& ActiveTermination() const { return m_active; }
    bool isActivated() const;
    bool isTerminating() const;

    // The start-up has filled and tested this record: the next activation takes it unchanged.
    void prepareStartupActivation(const ActiveTerminationRecord& active);
    bool startupActivationPrepared() const { return m_startupPrepared; }

    // Activates: the prepared start-up record as it is, or else a new record from the settings, whose
    // moment is checked first. Anything but Accepted leaves Automatic Termination deactivated (the
    // refused record stays the one in force, as the display shows it).
    ActivationCheck activate();
    // Activates this record (a command-line activation), its moment checked first. A refusal keeps
    // the record in force unchanged. A prepared start-up activation is dropped when it is accepted.
    ActivationCheck activate(const ActiveTerminationRecord& active);
    // Deactivates, at a command from `origin`.
    void deactivate(CommandOrigin origin = CommandOrigin::Window);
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
    TickSchedule& schedule() const { return *m_schedule; }
    // Whether tmrHaltBox runs: from the activation to the termination moment.
    bool terminationTimerActive() const;
    TerminationSequence& sequence() const { return *m_sequence; }

    // Ends the session with these exit flags now (the last step of the sequence, a HaltBox Now
    // command, the tray's double click): bTerminating is set, the request goes out (a refusal is
    // reported), then exitRequested() tells the windows that the program ends; or, where the session's
    // programs may still cancel the end, exitAwaitingSessionEnd() says that the program stays until
    // the session really ends.
    void requestExit(std::int32_t flags);

    // The program ends: the timers stop, a running sequence stops without a session exit. Final.
    void end();
    bool hasEnded() const { return m_ended; }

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

private:
    void activateNow(CommandOrigin origin);
    void record(EventSeverity severity, const QString& line);
    void runTerminationSequence();
    // Whether the record in force may not be deactivated because a policy fixes the deactivation
    // value of the settings it comes from.
    bool deactivationSetByPolicy(SettingsRecordKind record) const;

    ProgramState& m_state;
    Services& m_services;
    ActiveTerminationRecord m_active;
    bool m_startupPrepared = false;
    bool m_ended = false;
    std::unique_ptr<WallClockAlarm> m_ownAlarm; // when the services bring none
    TickSchedule* m_schedule = nullptr;
    TerminationSequence* m_sequence = nullptr;
    std::optional<QDateTime> m_previousTick; // the tick before, in this activation
    TickMomentCache m_moments;               // the moments of this activation
};

} // namespace haltbox
