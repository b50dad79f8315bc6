/*
 * Implements clsReg on a RegistryBackend. Each method first checks that the root is CurrentUser
 * and then hands the path to the backend. Any other root gives InvalidHandle, nothing or the
 * caller's default, and the store is not touched. Text is stored as REG_SZ in UTF-8, numbers as
 * 4-byte little-endian REG_DWORD, and raw bytes as REG_BINARY. textValue and textOf form the text
 * round trip shared by getString, setString and SaveSettingString. applyChanges and readValues
 * pass the caller's deadline through for work done in one go.
 */
#include "startup/registry.h"

#include "platform/prompts.h"
#include "platform/utf8_text.h"

#include <QtEndian>

#include <algorithm>
#include <utility>

namespace haltbox {

RegValue clsReg::textValue(const QString& name, const QString& text)
{
    // No trailing 0 byte is added. textOf reads up to the first 0 byte or to the end, so text
    // stored with or without one reads back alike.
    return {name, regtype::Sz, text.toUtf8()};
}

RegResult clsReg::applyChanges(RegistryRoot hKey, const std::vector<RegChange>& changes, RegDeadline deadline)
{
    if (hKey != RegistryRoot::CurrentUser)
        return regerr::InvalidHandle;
    return m_backend.applyBatchUntil(changes, deadline);
}

clsReg::clsReg(RegistryBackend& backend, Prompts* prompts) : m_backend(backend), m_prompts(prompts) {}

RegResult clsReg::deleteValue(RegistryRoot hKey, const QString& sPath, const QString& sValue)
{
    if (hKey != RegistryRoot::CurrentUser)
        return regerr::InvalidHandle;
    return m_backend.deleteValue(sPath, sValue);
}

RegResult clsReg::deleteKey(RegistryRoot hKey, const QString& sPath)
{
    if (hKey != RegistryRoot::CurrentUser)
        return regerr::InvalidHandle;
    return m_backend.deleteKey(sPath);
}

RegResult clsReg::createKey(RegistryRoot hKey, const QString& sPath)
{
    if (hKey != RegistryRoot::CurrentUser)
        return regerr::InvalidHandle;
    return m_backend.createKey(sPath);
}

QString clsReg::getString(RegistryRoot hKey, const QString& sPath, const QString& sValue,
                          const QString& sDefault)
{
    if (hKey != RegistryRoot::CurrentUser)
        return sDefault;
    const auto value = m_backend.queryValue(sPath, sValue);
    if (!value)
        return sDefault;
    // Any empty result of textOf falls back to sDefault, just like an absent value does.
    return textOf(*value).value_or(sDefault);
}

std::optional<QString> clsReg::textOf(const RegValue& value)
{
    if (value.type != regtype::Sz)
        return std::nullopt;
    // For the data "ab\0cd", end is 2 and the text is "ab"; without a 0 byte the whole data is
    // decoded.
    const qsizetype end = value.data.indexOf('\0');
    return textFromUtf8(QByteArrayView(value.data).first(end < 0 ? value.data.size() : end));
}

RegSnapshot clsReg::readValues(RegistryRoot hKey, const QString& sPath, RegDeadline deadline)
{
    if (hKey != RegistryRoot::CurrentUser) {
        RegSnapshot refused;
        refused.result = regerr::InvalidHandle;
        return refused;
    }
    return m_backend.readSnapshot(sPath, deadline);
}

RegResult clsReg::setString(RegistryRoot hKey, const QString& sPath, const QString& sValue,
                            const QString& sData)
{
    if (hKey != RegistryRoot::CurrentUser)
        return regerr::InvalidHandle;
    return m_backend.setValue(sPath, textValue(sValue, sData));
}

std::int32_t clsReg::getLong(RegistryRoot hKey, const QString& sPath, const QString& sValue,
                             std::int32_t lDefault)
{
    if (hKey != RegistryRoot::CurrentUser)
        return lDefault;
    const auto value = m_backend.queryValue(sPath, sValue);
    // A value longer than the 4-byte buffer fails to read; a shorter one fills its start.
    if (!value || value->type != regtype::Dword || value->data.size() > 4)
        return lDefault;
    // The buffer is zero-filled so that shorter values still read: the 2 bytes 0x34 0x12 give
    // 0x1234, and an empty value gives 0.
    char bytes[4] = {0, 0, 0, 0};
    std::copy(value->data.cbegin(), value->data.cend(), bytes);
    return qFromLittleEndian<std::int32_t>(bytes);
}

RegResult clsReg::setLong(RegistryRoot hKey, const QString& sPath, const QString& sValue, std::int32_t lData)
{
    if (hKey != RegistryRoot::CurrentUser)
        return regerr::InvalidHandle;
    char bytes[4];
    // The value is always written as 4 bytes, little-endian, in the form getLong reads back; -1 is
    // stored as FF FF FF FF.
    qToLittleEndian(lData, bytes);
    return m_backend.setValue(sPath, {sValue, regtype::Dword, QByteArray(bytes, 4)});
}

std::optional<QByteArray> clsReg::getByte(RegistryRoot hKey, const QString& sPath, const QString& sValue)
{
    if (hKey != RegistryRoot::CurrentUser)
        return std::nullopt;
    auto value = m_backend.queryValue(sPath, sValue);
    if (!value || value->type != regtype::Binary)
        return std::nullopt;
    // The bytes are moved out of the local optional, which is not used again.
    return std::move(value->data);
}

RegResult clsReg::setByte(RegistryRoot hKey, const QString& sPath, const QString& sValue,
                          const QByteArray& byData)
{
    if (hKey != RegistryRoot::CurrentUser)
        return regerr::InvalidHandle;
    return m_backend.setValue(sPath, {sValue, regtype::Binary, byData});
}

void clsReg::SaveSettingString(RegistryRoot hKey, const QString& strPath, const QString& strValue,
                               const QString& strData)
{
    // This is the same write that setString makes, but its result becomes a prompt instead of a
    // return value. Another root counts as a failure here and also raises the prompt.
    const RegResult rc = hKey == RegistryRoot::CurrentUser
                             ? m_backend.setValue(strPath, textValue(strValue, strData))
                             : regerr::InvalidHandle;
    // The prompt gives no reason, since only success or failure is checked.
    if (rc != regerr::Success && m_prompts)
        m_prompts->exclamation(QStringLiteral("An unexpected error occured while processing the registry."));
}

} // namespace haltbox
