#pragma once

#include "platform/registry_backend.h"
#include "settings/system_layer.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace haltbox {

// Root keys (HKEY_CLASSES_ROOT, HKEY_CURRENT_USER...), with the handle values Windows gives them. The
// store holds the current user's keys only.
enum class RegistryRoot : std::uint32_t {
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
    Users = 0x80000003u,
};

// The program's one gateway to its settings store: each method opens its key (or creates it to
// write), reads every value of it, writes or deletes one value, and is done. It keeps no state besides
// the backend it was given and the system's settings. The current user's root is read and written;
// HKEY_LOCAL_MACHINE is read from the system layer (its two keys of the program) and never written;
// another root is InvalidHandle.
class SettingsStore
{
public:
    explicit SettingsStore(RegistryBackend& backend);

    // The system's settings that HKEY_LOCAL_MACHINE reads from (none until set).
    void setSystemLayer(SystemLayer layer) { m_system = std::move(layer); }
    const SystemLayer& systemLayer() const { return m_system; }

    RegResult deleteValue(RegistryRoot root, const QString& path, const QString& valueName);
    RegResult setString(RegistryRoot root, const QString& path, const QString& valueName,
                        const QString& data);

    // Every value of a key, read together in one read of the store; a busy store is waited for until
    // the deadline at most. The snapshot says why a read failed (InvalidHandle for another root).
    RegSnapshot readValues(RegistryRoot root, const QString& path, RegDeadline deadline);
    // The text of a REG_SZ value, cut before its first character of code 0; nothing for a value of
    // another type.
    static std::optional<QString> textOf(const RegValue& value);

    // The stored form of a text value, as setString writes it.
    static RegValue textValue(const QString& name, const QString& text);
    // Applies every change (key paths below root) or none of them, in one transaction; a busy store
    // is waited for until the deadline at most (then LockViolation, and nothing is changed).
    RegResult applyChanges(RegistryRoot root, const std::vector<RegChange>& changes, RegDeadline deadline);

private:
    RegistryBackend& m_backend;
    SystemLayer m_system;
};

} // namespace haltbox
