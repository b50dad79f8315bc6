#pragma once

#include "platform/autostart.h"
#include "platform/clock.h"
#include "platform/command_channel.h"
#include "platform/drives.h"
#include "platform/event_log.h"
#include "platform/idle_monitor.h"
#include "platform/login_sessions.h"
#include "platform/notifications.h"
#include "platform/power_actions.h"
#include "platform/process_watch.h"
#include "platform/registry_backend.h"
#include "platform/session_end_signals.h"
#include "platform/session_exit.h"
#include "platform/session_instance.h"
#include "platform/sleep_watch.h"
#include "platform/termination_signals.h"
#include "platform/wall_clock_alarm.h"

#include <memory>

namespace haltbox {

// The operating-system services the program runs on, as this system provides them.
struct SystemServices
{
    std::unique_ptr<Clock> clock;
    std::unique_ptr<RegistryBackend> store;
    std::unique_ptr<SessionExit> sessionExit;
    std::unique_ptr<TerminationSignals> terminationSignals;
    std::unique_ptr<DriveService> drives;                // null where the system offers no drive service
    std::unique_ptr<Autostart> autostart;                // null where the system offers no session start
    std::unique_ptr<DesktopNotifications> notifications; // null where the system has none
    std::unique_ptr<SessionInstance> instance;           // null where the system cannot tell
    std::unique_ptr<WallClockAlarm> alarm;
    std::unique_ptr<SleepWatch> sleepWatch;               // null where the system tells nothing of sleep
    std::unique_ptr<EventLog> eventLog;                   // the program's history in the system log
    std::unique_ptr<SessionEndSignals> sessionEndSignals; // null where the system tells nothing
    std::unique_ptr<PowerActions> powerActions;           // null where the system offers no sleep or lock
    std::unique_ptr<ProcessWatch> processes;              // the user's processes, watched to their end
    std::unique_ptr<IdleMonitor> idle;                    // how long the user has been away
    std::unique_ptr<WallClockAlarm> triggerAlarm;         // the triggers' own alarm
};

// Builds every real service of this system for the program. Call it once, after the application
// object exists. Each system's platform folder has its own.
SystemServices makeSystemServices();

// What a command of the command line (--logoff ... --status) needs: the way to the session's running
// program, the terminal for a password, the start of the program when none runs, and the clock.
struct CommandServices
{
    std::unique_ptr<Clock> clock;
    std::unique_ptr<SessionCommandClient> client;
    std::unique_ptr<PasswordReader> password;
    std::unique_ptr<ProgramStarter> starter;
    std::unique_ptr<SessionExit> sessionExit;   // asked only where a plain request would go
    std::unique_ptr<PowerActions> powerActions; // the dry run's questions; null until the system offers them
};
// Call it once, after the application object exists; `program` is this program's own file.
CommandServices makeCommandServices(const QString& program);

// The current user's settings store alone, for the command-line tool.
std::unique_ptr<RegistryBackend> openSettingsStore();
// A settings store in the given file, for tools that draw or measure on a store of their own.
std::unique_ptr<RegistryBackend> openSettingsStoreAt(const QString& file);
// The user's processes alone, and the X server's idle counter of one display alone (no bus is
// asked), for the measurement of a trigger's wait.
std::unique_ptr<ProcessWatch> openProcessWatch();
std::unique_ptr<IdleMonitor> openXIdleMonitor(const QByteArray& display);

// The current user's start with the desktop session alone, and the file it keeps its entry in.
std::unique_ptr<Autostart> openAutostart();
QString autostartLocation();

// What the backstop (run as root) needs of the system: the login manager's sessions on the system
// bus, and the system log under the backstop's own name.
struct BackstopServices
{
    std::unique_ptr<LoginSessions> sessions;
    std::unique_ptr<EventLog> log;
};
BackstopServices makeBackstopServices();
// The way to this user's own running program on the session bus alone, for a process that asks only
// its status.
std::unique_ptr<SessionCommandClient> openCommandClient();

} // namespace haltbox
