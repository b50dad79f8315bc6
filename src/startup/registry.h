#pragma once

#include "platform/registry_backend.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace haltbox {

class Prompts;

// Root keys (HKEY_CLASSES_ROOT, HKEY_CURRENT_USER...), with the handle values Windows gives them. The
// store holds the current user's keys only.
enum class RegistryRoot : std::uint32_t {
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
    Users = 0x80000003u,
};

// The program's one gateway to its settings store: each method opens or creates its key, reads,
// writes or deletes one value, and is done. It keeps no state besides the backend it was given.
class clsReg
{
public:
    // prompts may be null; SaveSettingString then reports nothing.
    explicit clsReg(RegistryBackend& backend, Prompts* prompts = nullptr);

    RegResult deleteValue(RegistryRoot hKey, const QString& sPath, const QString& sValue);
    RegResult deleteKey(RegistryRoot hKey, const QString& sPath);
    RegResult createKey(RegistryRoot hKey, const QString& sPath);

    // The text of a REG_SZ value, cut before its first character of code 0. sDefault for an absent
    // key or value, a value of another type, and any failure.
    QString getString(RegistryRoot hKey, const QString& sPath, const QString& sValue,
                      const QString& sDefault);
    RegResult setString(RegistryRoot hKey, const QString& sPath, const QString& sValue, const QString& sData);

    std::int32_t getLong(RegistryRoot hKey, const QString& sPath, const QString& sValue,
                         std::int32_t lDefault);
    RegResult setLong(RegistryRoot hKey, const QString& sPath, const QString& sValue, std::int32_t lData);

    // The bytes of a REG_BINARY value; nothing for an absent value or any other type.
    std::optional<QByteArray> getByte(RegistryRoot hKey, const QString& sPath, const QString& sValue);
    RegResult setByte(RegistryRoot hKey, const QString& sPath, const QString& sValue,
                      const QByteArray& byData);

    // Every value of a key, read together in one read of the store; a busy store is waited for until
    // the deadline at most. The snapshot says why a read failed (InvalidHandle for another root).
    RegSnapshot readValues(RegistryRoot hKey, const QString& sPath, RegDeadline deadline);
    // The text of a value as getString reads it; nothing for a value that is not REG_SZ.
    static std::optional<QString> textOf(const RegValue& value);

    // The stored form of a text value, as setString writes it.
    static RegValue textValue(const QString& name, const QString& text);
    // Applies every change (key paths below hKey) or none of them, in one transaction; a busy store
    // is waited for until the deadline at most (then LockViolation, and nothing is changed).
    RegResult applyChanges(RegistryRoot hKey, const std::vector<RegChange>& changes, RegDeadline deadline);

    // Writes a text value; a failure shows "An unexpected error occured while processing the
    // registry." with the exclamation icon.
    void SaveSettingString(RegistryRoot hKey, const QString& strPath, const QString& strValue,
                           const QString& strData);

private:
    RegistryBackend& m_backend;
    Prompts* m_prompts;
};

} // namespace haltbox
