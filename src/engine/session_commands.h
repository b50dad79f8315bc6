#pragma once

#include "engine/activation.h"
#include "platform/command_channel.h"
#include "platform/session_exit.h"
#include "settings/command_line.h"
#include "settings/settings.h"

#include <QDateTime>
#include <QString>

#include <cstdio>
#include <optional>

namespace haltbox {

class AutomaticTermination;
class Clock;
struct ProgramState;
class ProcessWatch;

// The exit codes of a command of the command line (--logoff ... --status).
namespace cmdexit {
inline constexpr int kOk = 0;
inline constexpr int kNoAnswer = 1; // no program answered, it could not be started, or another error
inline constexpr int kUsage = 2;
inline constexpr int kNotActivated = 3; // --status, and --cancel, when nothing is activated
inline constexpr int kAlreadyActivated = 4;
inline constexpr int kMomentPassed = 5;
inline constexpr int kDeactivationForbidden = 6;
inline constexpr int kWrongPassword = 7;
inline constexpr int kNoTerminal = 8; // a password is needed and standard input is not a terminal
inline constexpr int kFixedByPolicy = 9;
inline constexpr int kSnoozeRefused = 11;  // --snooze: no (more) snooze allowed, or no moment to put off
inline constexpr int kNotAvailable = 10;   // the action is not available on this machine
inline constexpr int kTriggerRefused = 12; // no such program is running, or no idle source
} // namespace cmdexit

// The exit code of an answer of the running program.
int commandExitCode(CommandAnswer answer);

// The Automatic Termination of a command-line activation: every field from the Automatic
// Termination Settings, but the type and its force from the command, and the moment from `when` read
// at `now`: a time of day today or a date and time of day as the settings' own moment fields (made a
// moment by localMoment() as the dialog's are), +MINUTES as an exact moment that many real minutes
// after the current second.
// `action`: an action after which the session goes on (type is then kTypeSessionKeeping), or 0.
ActiveTerminationRecord commandActivation(const TerminationSettingsRecord& settings, std::int32_t type,
                                          bool forced, const WhenSpec& when, const QDateTime& now,
                                          std::int32_t action = 0);

// Whether a system policy fixes the moment (the date, the weekday or the time of day) or the type of
// Automatic Termination, so that the command line may not choose them. The one place where a
// command-line activation asks it.
bool activationFixedByPolicy(const SettingsStore& reg);
QString fixedByPolicyText();

// A moment as --status prints it: ISO 8601 in local time with its offset from UTC,
// "2026-06-15T12:10:00+02:00".
QString isoMomentText(const QDateTime& moment);

// The lines of --status that follow the policy's: the trigger ("moment", "process", "idle"; empty
// when not activated) and what it still waits for.
QString triggerStatusLines(const StatusReply& status);
// The --status lines: activated, moment, type, forced, seconds_left, saves_work, each "key=value\n"
// (the values after "activated=no" empty). saves_work is "yes" only for a plain request that a
// desktop session manager (`plainManager`, as this session has it) takes: only that lets programs
// save their work.
QString statusLines(const StatusReply& status, std::optional<SessionManagerKind> plainManager);

// The running program's side of the commands: activates from the settings in `state` (never
// written), deactivates through the Automatic Termination's own rules, and tells the state.
class SessionCommands final : public SessionCommandHandler
{
public:
    // `processes` tells the process of a command's id as it runs now (null: none is known).
    SessionCommands(ProgramState& state, AutomaticTermination& termination, const Clock& clock,
                    const ProcessWatch* processes = nullptr);

    CommandReply activate(const QString& type, bool forced, const QString& when) override;
    CommandReply cancel(const QString& password) override;
    StatusReply status() override;
    CommandReply snooze(int minutes) override;

private:
    ProgramState& m_state;
    AutomaticTermination& m_termination;
    const Clock& m_clock;
    const ProcessWatch* m_processes;
};

// The command line's side: carries out `command` on the session's running program (starting one,
// hidden, for an activation when none runs), prints its result on `out` and its refusal, one line,
// on `errors`, and gives the exit code. `reg` holds the system's policies, which a program that is
// started is asked about first.
// `sessionExit` tells --status where a plain request would go.
int runSessionCommand(const SessionCommand& command, SessionCommandClient& client, PasswordReader& password,
                      ProgramStarter& starter, SessionExit& sessionExit, const SettingsStore& reg,
                      const Clock& clock, std::FILE* out, std::FILE* errors);

} // namespace haltbox
