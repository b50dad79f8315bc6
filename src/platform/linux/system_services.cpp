/*
 * Builds the Linux implementations of the platform services. makeSystemServices fills the set used
 * by the main program, makeCommandServices the smaller set of a command process, and
 * makeBackstopServices only the session list and the log. The D-Bus services are handed Qt's
 * system and session bus connections, and the drive service takes a reference to the settings
 * store made just before it. The remaining open functions give one service each, for callers that
 * need only that one.
 */
#include "platform/system_services.h"

#include "platform/clock.h"
#include "platform/linux/dbus_command_client.h"
#include "platform/linux/dbus_notifications.h"
#include "platform/linux/dbus_power_actions.h"
#include "platform/linux/dbus_session_end_signals.h"
#include "platform/linux/dbus_session_exit.h"
#include "platform/linux/dbus_session_instance.h"
#include "platform/linux/logind_sessions.h"
#include "platform/linux/logind_sleep_watch.h"
#include "platform/linux/pidfd_process_watch.h"
#include "platform/linux/session_idle_monitor.h"
#include "platform/linux/sqlite_registry.h"
#include "platform/linux/syslog_event_log.h"
#include "platform/linux/timerfd_alarm.h"
#include "platform/linux/udisks2_drives.h"
#include "platform/linux/unix_signals.h"
#include "platform/linux/xdg_autostart.h"

#include <QDBusConnection>

#include <unistd.h>

namespace haltbox {

SystemServices makeSystemServices()
{
    SystemServices services;
    services.clock = std::make_unique<SystemClock>();
    // Opened before drives below, which is given *services.store; if drives were built first, that
    // would dereference a still-empty pointer.
    services.store = openSettingsStore();
    // The desktop name is read from XDG_CURRENT_DESKTOP once, here; when the variable is unset the
    // session exit gets an empty string.
    services.sessionExit =
        std::make_unique<DbusSessionExit>(QDBusConnection::systemBus(), QDBusConnection::sessionBus(),
                                          qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    services.terminationSignals = std::make_unique<UnixSignals>();
    services.autostart = std::make_unique<XdgAutostart>(XdgAutostart::forCurrentUser());
    services.drives = std::make_unique<Udisks2Drives>(QDBusConnection::systemBus(), *services.store);
    services.notifications = std::make_unique<DbusNotifications>(QDBusConnection::sessionBus());
    // Both this and openCommandClient pass the session bus and the real user id.
    services.instance = std::make_unique<DbusSessionInstance>(QDBusConnection::sessionBus(), ::getuid());
    // alarm and triggerAlarm are two separate TimerfdAlarm objects, each creating its own timerfd,
    // so arming or disarming one never touches the other.
    services.alarm = std::make_unique<TimerfdAlarm>();
    services.sleepWatch = std::make_unique<LogindSleepWatch>(QDBusConnection::systemBus());
    services.eventLog = std::make_unique<SyslogEventLog>();
    services.sessionEndSignals = std::make_unique<DbusSessionEndSignals>(QDBusConnection::sessionBus());
    services.powerActions =
        std::make_unique<DbusPowerActions>(QDBusConnection::systemBus(), QDBusConnection::sessionBus());
    services.processes = std::make_unique<PidfdProcessWatch>();
    services.idle = std::make_unique<SessionIdleMonitor>(IdleSession::current());
    services.triggerAlarm = std::make_unique<TimerfdAlarm>();
    return services;
}

CommandServices makeCommandServices(const QString& program)
{
    CommandServices services;
    services.clock = std::make_unique<SystemClock>();
    services.client = openCommandClient();
    // The command process is the one side that reads a password from the terminal and starts the
    // program given by its path, detached.
    services.password = std::make_unique<TerminalPasswordReader>();
    services.starter = std::make_unique<DetachedProgramStarter>(program);
    services.sessionExit =
        std::make_unique<DbusSessionExit>(QDBusConnection::systemBus(), QDBusConnection::sessionBus(),
                                          qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    // The dry run's questions to the login manager (a command process may wait for their answers).
    services.powerActions =
        std::make_unique<DbusPowerActions>(QDBusConnection::systemBus(), QDBusConnection::sessionBus());
    return services;
}

std::unique_ptr<RegistryBackend> openSettingsStore()
{
    return SqliteRegistry::forCurrentUser();
}

std::unique_ptr<RegistryBackend> openSettingsStoreAt(const QString& file)
{
    return std::make_unique<SqliteRegistry>(file);
}

std::unique_ptr<ProcessWatch> openProcessWatch()
{
    return std::make_unique<PidfdProcessWatch>();
}

std::unique_ptr<IdleMonitor> openXIdleMonitor(const QByteArray& display)
{
    // A QDBusConnection made from a name under which no connection is opened here is not
    // connected, so both bus arguments give the monitor no bus; only the X display is passed on.
    const QDBusConnection none(QStringLiteral("haltbox-no-bus"));
    return std::make_unique<SessionIdleMonitor>(IdleSession{none, none, display, false, QString(), {}});
}

std::unique_ptr<Autostart> openAutostart()
{
    return std::make_unique<XdgAutostart>(XdgAutostart::forCurrentUser());
}

QString autostartLocation()
{
    // A fresh XdgAutostart for the current user, used only to ask for the path of its entry.
    return XdgAutostart::forCurrentUser().entryPath();
}

BackstopServices makeBackstopServices()
{
    BackstopServices services;
    services.sessions = std::make_unique<LogindSessions>(QDBusConnection::systemBus());
    services.log = std::make_unique<SyslogEventLog>();
    return services;
}

std::unique_ptr<SessionCommandClient> openCommandClient()
{
    return std::make_unique<DbusCommandClient>(QDBusConnection::sessionBus(), ::getuid());
}

} // namespace haltbox
