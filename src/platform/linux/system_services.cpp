#include "platform/system_services.h"

#include "platform/clock.h"
#include "platform/linux/dbus_session_exit.h"
#include "platform/linux/logind_sleep_watch.h"
#include "platform/linux/sqlite_registry.h"
#include "platform/linux/timerfd_alarm.h"
#include "platform/linux/unix_signals.h"

#include <QDBusConnection>

namespace haltbox {

SystemServices makeSystemServices()
{
    SystemServices services;
    services.clock = std::make_unique<SystemClock>();
    services.store = openSettingsStore();
    services.sessionExit =
        std::make_unique<DbusSessionExit>(QDBusConnection::systemBus(), QDBusConnection::sessionBus());
    services.terminationSignals = std::make_unique<UnixSignals>();
    services.alarm = std::make_unique<TimerfdAlarm>();
    services.sleepWatch = std::make_unique<LogindSleepWatch>(QDBusConnection::systemBus());
    return services;
}

std::unique_ptr<RegistryBackend> openSettingsStore()
{
    return SqliteRegistry::forCurrentUser();
}

} // namespace haltbox
