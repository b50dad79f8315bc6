#pragma once

#include "platform/registry_backend.h"
#include "settings/settings.h"

#include <QString>

#include <chrono>
#include <optional>

namespace haltbox {

class Autostart;
class SettingsStore;

// How long the OK of a settings dialog waits, in all, for a store that another process keeps busy.
// A whole dialog is written in a few milliseconds, so a store held for longer is held by something
// that will not let go soon: the window stays responsive, and the refusal is reported like any failed
// write, with nothing written. A termination signal ends the wait at once.
inline constexpr std::chrono::milliseconds kSettingsSaveWait{500};

// The switches of the start-with-session entry: " /ata" when activating at start-up, then " /m" for
// the start with the tray icon only.
QString autostartSwitches(const StartupOptionsRecord& options);

// A save that failed. Nothing of it was kept: the store holds the values it held before, and the
// start-up entry agrees with them.
struct SaveFailure
{
    bool entry = false;               // the start-up entry could not be changed (else the store failed)
    RegResult code = regerr::Success; // the store's result
    QString reason;                   // the entry's reason, for a person
};

// What the Advanced Settings store: the start-up options, the start-up termination settings when
// activation at start-up is on (nothing otherwise: they stay as stored), and the confirmations.
struct AdvancedSettingsSave
{
    StartupOptionsRecord StartupOptions;
    std::optional<StartupTerminationSettingsRecord> StartupTerminationSettings;
    ConfirmOptionsRecord ConfirmOptions;
};

// Both saves leave out the values that the system's policy fixes, and the values that the user's store
// does not hold and that would be stored as the machine's default holds them.

// Stores the Automatic Termination Settings in one store transaction: all of them or none.
std::optional<SaveFailure> saveSettings(SettingsStore& reg, const TerminationSettingsRecord& record,
                                        RegDeadline deadline);

// Stores the Advanced Settings in one store transaction and brings the start-up entry (when there is
// one: autostart may be null) in line with them. `stored` are the start-up options that the store
// holds now; the entry agrees with them (the start-up makes sure of it, see reconcileAutostart).
//
// The entry and the store are two files, so a process killed between the two writes leaves them
// apart for a moment. The order makes that moment harmless: first the entry goes to what both the old
// and the new options allow (present only when both start with the session, " /ata" only when both
// activate at start-up), then the store is committed, then the entry goes to the new options. Killed
// at any moment, the store holds all the old or all the new values, and the entry never starts the
// program, nor activates it at start-up, where the store holding it does not ask for that; the next
// start puts the entry right. When the last step fails, the store is put back as it was.
std::optional<SaveFailure> saveAdvancedSettings(SettingsStore& reg, Autostart* autostart,
                                                const StartupOptionsRecord& stored,
                                                const AdvancedSettingsSave& settings, RegDeadline deadline);

// Brings the start-up entry in line with the stored start-up options: present exactly when they
// start with the session, with their switches, and nothing left over from a write that was cut off.
// Changes nothing else when it agrees. False with a reason when the entry could not be changed.
bool reconcileAutostart(Autostart& autostart, const StartupOptionsRecord& stored, QString* error);

} // namespace haltbox
