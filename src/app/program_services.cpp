/*
 * Builds one Services value for the engine and windows: the clock and session exit by reference,
 * each optional system service as a raw pointer, plus the caller's prompts, store, shell and
 * folder browser.
 */
#include "app/program_services.h"

namespace haltbox {

Services servicesOf(const SystemServices& system, Prompts& prompts, SettingsStore& reg, Shell& shell,
                    FolderBrowser* folderBrowser)
{
    // The clock and session exit are dereferenced unchecked, so `system` must hold both; the
    // optional ones stay null when absent, and `system` must outlive the result.
    Services services{*system.clock, prompts, reg, *system.sessionExit, shell};
    services.drives = system.drives.get();
    services.autostart = system.autostart.get();
    services.folderBrowser = folderBrowser;
    services.notifications = system.notifications.get();
    services.alarm = system.alarm.get();
    services.sleepWatch = system.sleepWatch.get();
    services.powerActions = system.powerActions.get();
    services.eventLog = system.eventLog.get();
    services.sessionEndSignals = system.sessionEndSignals.get();
    services.processes = system.processes.get();
    services.idle = system.idle.get();
    services.triggerAlarm = system.triggerAlarm.get();
    return services;
}

} // namespace haltbox
