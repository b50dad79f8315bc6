#include "settings/settings_save.h"

#include "platform/autostart.h"
#include "settings/registry.h"
#include "settings/settings_table.h"

#include <optional>
#include <vector>

namespace haltbox {

namespace {

// What the start-up entry holds: nothing, or the program with these switches.
using EntryState = std::optional<QString>;

EntryState entryFor(const StartupOptionsRecord& options)
{
    if (!options.StartWithWindows)
        return std::nullopt;
    return autostartSwitches(options);
}

// What both the old and the new options allow: the entry starts the program only when both do,
// and activates at start-up only when both do.
EntryState entryBoth(const StartupOptionsRecord& before, const StartupOptionsRecord& after)
{
    StartupOptionsRecord both = after;
    both.StartWithWindows = before.StartWithWindows && after.StartWithWindows;
    both.ActivateAtStartup = before.ActivateAtStartup && after.ActivateAtStartup;
    return entryFor(both);
}

bool setEntry(Autostart& autostart, const EntryState& state, QString* error)
{
    return state ? autostart.enable(*state, error) : autostart.disable(error);
}

// The changes that put back the values that `changes` touch, as the snapshot holds them.
std::vector<RegChange> undoOf(const std::vector<RegChange>& changes, const std::vector<RegValue>& before)
{
    std::vector<RegChange> undo;
    for (const RegChange& change : changes) {
        RegChange back;
        back.keyPath = change.keyPath;
        back.kind = RegChange::Kind::DeleteValue;
        back.value.name = change.value.name;
        const QString folded = change.value.name.toCaseFolded();
        for (const RegValue& v : before) {
            if (v.name.toCaseFolded() == folded) {
                back.kind = RegChange::Kind::SetValue;
                back.value = v;
                break;
            }
        }
        undo.push_back(std::move(back));
    }
    return undo;
}

// A value that a policy fixes is never written: the user's store keeps what it holds.
void dropFixed(const SettingsStore& reg, std::vector<RegChange>& changes)
{
    std::erase_if(changes, [&](const RegChange& c) { return fixedByPolicy(reg, c.value.name); });
}

// A value that the user's store does not hold and that OK would store as the machine's default holds
// it stays unstored, so that it follows the machine's default when an administrator changes it. A
// store that cannot be read holds nothing here: its write starts a fresh store, or fails on its own.
void dropMachineDefaults(SettingsStore& reg, std::vector<RegChange>& changes, RegDeadline deadline)
{
    const std::vector<RegValue>& machine = reg.systemLayer().machine;
    if (machine.empty())
        return;
    const RegSnapshot user = reg.readValues(RegistryRoot::CurrentUser, kSettingsPath, deadline);
    const auto textIn = [](const std::vector<RegValue>& values,
                           const QString& name) -> std::optional<QString> {
        const QString folded = name.toCaseFolded();
        for (const RegValue& v : values) {
            if (v.name.toCaseFolded() == folded)
                return SettingsStore::textOf(v);
        }
        return std::nullopt;
    };
    std::erase_if(changes, [&](const RegChange& c) {
        if (c.kind != RegChange::Kind::SetValue || textIn(user.values, c.value.name))
            return false;
        const std::optional<QString> byMachine = textIn(machine, c.value.name);
        return byMachine && byMachine == SettingsStore::textOf(c.value);
    });
}

} // namespace

QString autostartSwitches(const StartupOptionsRecord& options)
{
    QString switches;
    if (options.ActivateAtStartup)
        switches += QStringLiteral(" /ata");
    if (!options.StartInterface)
        switches += QStringLiteral(" /m");
    return switches;
}

std::optional<SaveFailure> saveSettings(SettingsStore& reg, const TerminationSettingsRecord& record,
                                        RegDeadline deadline)
{
    std::vector<RegChange> changes;
    appendSettingChanges(changes, record);
    dropFixed(reg, changes);
    dropMachineDefaults(reg, changes, deadline);
    const RegResult rc = reg.applyChanges(RegistryRoot::CurrentUser, changes, deadline);
    if (rc != regerr::Success)
        return SaveFailure{false, rc, {}};
    return std::nullopt;
}

std::optional<SaveFailure> saveAdvancedSettings(SettingsStore& reg, Autostart* autostart,
                                                const StartupOptionsRecord& stored,
                                                const AdvancedSettingsSave& settings, RegDeadline deadline)
{
    std::vector<RegChange> changes;
    appendSettingChanges(changes, settings.StartupOptions);
    if (settings.StartupTerminationSettings)
        appendSettingChanges(changes, *settings.StartupTerminationSettings);
    appendSettingChanges(changes, settings.ConfirmOptions);
    dropFixed(reg, changes);
    dropMachineDefaults(reg, changes, deadline);

    if (autostart == nullptr) {
        const RegResult rc = reg.applyChanges(RegistryRoot::CurrentUser, changes, deadline);
        if (rc != regerr::Success)
            return SaveFailure{false, rc, {}};
        return std::nullopt;
    }

    const EntryState before = entryFor(stored);
    const EntryState both = entryBoth(stored, settings.StartupOptions);
    const EntryState after = entryFor(settings.StartupOptions);
    QString error;

    // 1. The entry to what both allow.
    if (both != before && !setEntry(*autostart, both, &error))
        return SaveFailure{true, regerr::Success, error};
    const auto entryBack = [&] {
        if (both != before) {
            QString ignored;
            setEntry(*autostart, before, &ignored);
        }
    };

    // The last step sets the entry even when it should hold what it holds: that puts right an entry
    // that someone else changed. Only the entry that step 1 set already is left alone.
    const bool lastStep = !(both != before && after == both);
    // The values as they are, to put them back should the entry's last step fail.
    std::vector<RegValue> previous;
    if (lastStep) {
        const RegSnapshot snapshot = reg.readValues(RegistryRoot::CurrentUser, kSettingsPath, deadline);
        if (snapshot.result != regerr::Success && snapshot.result != regerr::FileNotFound) {
            entryBack();
            return SaveFailure{false, snapshot.result, {}};
        }
        previous = snapshot.values;
    }

    // 2. The store, all or nothing.
    const RegResult rc = reg.applyChanges(RegistryRoot::CurrentUser, changes, deadline);
    if (rc != regerr::Success) {
        entryBack();
        return SaveFailure{false, rc, {}};
    }

    // 3. The entry to the new options.
    if (lastStep && !setEntry(*autostart, after, &error)) {
        // The store goes back to what it held, and the entry to what it was.
        reg.applyChanges(RegistryRoot::CurrentUser, undoOf(changes, previous),
                         std::chrono::steady_clock::now() + kSettingsSaveWait);
        QString ignored;
        setEntry(*autostart, before, &ignored);
        return SaveFailure{true, regerr::Success, error};
    }
    return std::nullopt;
}

bool reconcileAutostart(Autostart& autostart, const StartupOptionsRecord& stored, QString* error)
{
    autostart.removeLeftovers();
    const EntryState wanted = entryFor(stored);
    if (autostart.current() == wanted)
        return true;
    return setEntry(autostart, wanted, error);
}

} // namespace haltbox
