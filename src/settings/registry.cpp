/*
 * Gives the program one place to read and write its settings, routing each call by root: the
 * current user's keys go to the backend, HKEY_LOCAL_MACHINE reads come from the system layer held
 * in memory, and any other root is refused with InvalidHandle. Only the current user's root is
 * ever written. Texts go in as UTF-8 with no terminating zero, and textOf reads them back cut at
 * the first zero.
 */
#include "settings/registry.h"

#include "platform/utf8_text.h"

namespace haltbox {

RegValue SettingsStore::textValue(const QString& name, const QString& text)
{
    // UTF-8 with no terminating zero, the form textOf reads back.
    return {name, regtype::Sz, text.toUtf8()};
}

RegResult SettingsStore::applyChanges(RegistryRoot root, const std::vector<RegChange>& changes,
                                      RegDeadline deadline)
{
    // HKEY_LOCAL_MACHINE is refused here too, since it is never written.
    if (root != RegistryRoot::CurrentUser)
        return regerr::InvalidHandle;
    return m_backend.applyBatchUntil(changes, deadline);
}

SettingsStore::SettingsStore(RegistryBackend& backend) : m_backend(backend) {}

RegResult SettingsStore::deleteValue(RegistryRoot root, const QString& path, const QString& valueName)
{
    if (root != RegistryRoot::CurrentUser)
        return regerr::InvalidHandle;
    return m_backend.deleteValue(path, valueName);
}

std::optional<QString> SettingsStore::textOf(const RegValue& value)
{
    if (value.type != regtype::Sz)
        return std::nullopt;
    // Stops at the first zero byte, so the data "ab\0c" gives "ab"; with no zero the whole data is
    // used.
    const qsizetype end = value.data.indexOf('\0');
    return textFromUtf8(QByteArrayView(value.data).first(end < 0 ? value.data.size() : end));
}

RegSnapshot SettingsStore::readValues(RegistryRoot root, const QString& path, RegDeadline deadline)
{
    // Only the two program paths exist there, matched case-insensitively; any other path reads as
    // FileNotFound, and the deadline plays no part.
    if (root == RegistryRoot::LocalMachine) {
        RegSnapshot system;
        if (path.compare(kMachineSettingsPath, Qt::CaseInsensitive) == 0)
            system.values = m_system.machine;
        else if (path.compare(kPolicySettingsPath, Qt::CaseInsensitive) == 0)
            system.values = m_system.policies;
        else
            system.result = regerr::FileNotFound;
        return system;
    }
    if (root != RegistryRoot::CurrentUser) {
        RegSnapshot refused;
        refused.result = regerr::InvalidHandle;
        return refused;
    }
    return m_backend.readSnapshot(path, deadline);
}

RegResult SettingsStore::setString(RegistryRoot root, const QString& path, const QString& valueName,
                                   const QString& data)
{
    if (root != RegistryRoot::CurrentUser)
        return regerr::InvalidHandle;
    // Goes through textValue so stored texts have one form.
    return m_backend.setValue(path, textValue(valueName, data));
}

} // namespace haltbox
