#pragma once

#include "platform/registry_backend.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace haltbox {

class Prompts;

// Root key handles, with the values Windows gives them. The store holds the current user's keys only.
using HKEY = std::uint32_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;

// The program's one gateway to its settings store: each method opens or creates its key, reads,
// writes or deletes one value, and is done. It keeps no state besides the backend it was given.
class clsReg
{
public:
    // prompts may be null; SaveSettingString then reports nothing.
    explicit clsReg(RegistryBackend& backend, Prompts* prompts = nullptr);

    RegResult deleteValue(HKEY hKey, const QString& sPath, const QString& sValue);
    RegResult deleteKey(HKEY hKey, const QString& sPath);
    RegResult createKey(HKEY hKey, const QString& sPath);

    // The text of a REG_SZ value, cut before its first character of code 0. sDefault for an absent
    // key or value, a value of another type, and any failure.
    QString getString(HKEY hKey, const QString& sPath, const QString& sValue, const QString& sDefault);
    RegResult setString(HKEY hKey, const QString& sPath, const QString& sValue, const QString& sData);

    std::int32_t getLong(HKEY hKey, const QString& sPath, const QString& sValue, std::int32_t lDefault);
    RegResult setLong(HKEY hKey, const QString& sPath, const QString& sValue, std::int32_t lData);

    // The bytes of a REG_BINARY value; nothing for an absent value or any other type.
    std::optional<QByteArray> getByte(HKEY hKey, const QString& sPath, const QString& sValue);
    RegResult setByte(HKEY hKey, const QString& sPath, const QString& sValue, const QByteArray& byData);

    // Writes a text value; a failure shows "An unexpected error occured while processing the
    // registry." with the exclamation icon.
    void SaveSettingString(HKEY hKey, const QString& strPath, const QString& strValue,
                           const QString& strData);

private:
    RegistryBackend& m_backend;
    Prompts* m_prompts;
};

} // namespace haltbox
