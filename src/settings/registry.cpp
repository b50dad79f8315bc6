#include "settings/registry.h"

#include "platform/utf8_text.h"

namespace haltbox {

RegValue SettingsStore::textValue(const QString& name, const QString& text)
{
    return {name, regtype::Sz, text.toUtf8()};
}

RegResult SettingsStore::applyChanges(RegistryRoot hKey, const std::vector<RegChange>& changes,
                                      RegDeadline deadline)
{
    if (hKey != RegistryRoot::CurrentUser)
        return regerr::InvalidHandle;
    return m_backend.applyBatchUntil(changes, deadline);
}

SettingsStore::SettingsStore(RegistryBackend& backend) : m_backend(backend) {}

RegResult SettingsStore::deleteValue(RegistryRoot hKey, const QString& sPath, const QString& sValue)
{
    if (hKey != RegistryRoot::CurrentUser)
        return regerr::InvalidHandle;
    return m_backend.deleteValue(sPath, sValue);
}

std::optional<QString> SettingsStore::textOf(const RegValue& value)
{
    if (value.type != regtype::Sz)
        return std::nullopt;
    const qsizetype end = value.data.indexOf('\0');
    return textFromUtf8(QByteArrayView(value.data).first(end < 0 ? value.data.size() : end));
}

RegSnapshot SettingsStore::readValues(RegistryRoot hKey, const QString& sPath, RegDeadline deadline)
{
    if (hKey == RegistryRoot::LocalMachine) {
        RegSnapshot system;
        if (sPath.compare(kMachineSettingsPath, Qt::CaseInsensitive) == 0)
            system.values = m_system.machine;
        else if (sPath.compare(kPolicySettingsPath, Qt::CaseInsensitive) == 0)
            system.values = m_system.policies;
        else
            system.result = regerr::FileNotFound;
        return system;
    }
    if (hKey != RegistryRoot::CurrentUser) {
        RegSnapshot refused;
        refused.result = regerr::InvalidHandle;
        return refused;
    }
    return m_backend.readSnapshot(sPath, deadline);
}

RegResult SettingsStore::setString(RegistryRoot hKey, const QString& sPath, const QString& sValue,
                                   const QString& sData)
{
    if (hKey != RegistryRoot::CurrentUser)
        return regerr::InvalidHandle;
    return m_backend.setValue(sPath, textValue(sValue, sData));
}

} // namespace haltbox
