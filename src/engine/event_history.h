#pragma once

#include "platform/event_log.h"
#include "settings/settings.h"

#include <QString>

#include <cstdint>

namespace haltbox {

struct ProgramState;
struct SessionExitResult;
struct PowerActionResult;
struct Services;
struct SystemProblem;

// The lines of the program's history in the system log (see EventLog): stable English, the same in
// every language, never a password or the custom warning message.

// Where a command came from.
enum class CommandOrigin {
    Window,       // the main window (or the tray, which acts through it)
    Startup,      // the activation at start-up
    CommandLine,  // haltbox --logoff ... --cancel
    CancelledEnd, // a session end that the session manager requested and a program cancelled
};

// What was refused.
enum class RefusedCommand {
    MomentPassed,          // an activation whose moment has passed
    AlreadyActivated,      // an activation while one is in force, or the session is ending
    FixedByPolicy,         // an activation that would choose what a policy fixes
    DeactivationForbidden, // a deactivation that the termination in force does not allow
    WrongPassword,         // a deactivation with a wrong password
};

// "activated: logoff at 2026-12-13T17:30:00+01:00 (start-up)"; "forced logoff" when forced.
QString activatedLine(const ActiveTerminationRecord& active, CommandOrigin origin);
// "warning shown: logoff at 2026-12-13T17:30:00+01:00"
QString warningLine(const ActiveTerminationRecord& active);
// "exit requested: logoff, plain, via org.gnome.SessionManager: accepted", or "...: refused: why".
QString exitRequestLine(std::int32_t flags, const SessionExitResult& result);
// "requested: suspend, via logind Suspend: accepted" (or ": refused: why").
QString sessionKeepingRequestLine(std::int32_t action, const PowerActionResult& result);
// "deactivated (window)"
QString deactivatedLine(CommandOrigin origin);
// "refused: deactivation forbidden (command line)"
QString refusalLine(RefusedCommand refusal, CommandOrigin origin);
// "policy problem: /etc/xdg/Morvane/HaltBox/policies.reg: stthou: why", or "machine settings
// problem: ..." for the machine's defaults.
QString systemProblemLine(const SystemProblem& problem);

// Records one line in the services' history, unless there is none or the start-up options switch
// it off (sulogd).
void recordEvent(const Services& services, const StartupOptionsRecord& options, EventSeverity severity,
                 const QString& line);

} // namespace haltbox
