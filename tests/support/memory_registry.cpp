#include "support/memory_registry.h"

#include "startup/settings.h"

#include <QtEndian>

#include <algorithm>

namespace haltbox::test {

MemoryRegistry::Values* MemoryRegistry::find(const QString& keyPath)
{
    const auto it = m_keys.find(fold(keyPath));
    return it == m_keys.end() ? nullptr : &it->second;
}

const MemoryRegistry::Values* MemoryRegistry::find(const QString& keyPath) const
{
    const auto it = m_keys.find(fold(keyPath));
    return it == m_keys.end() ? nullptr : &it->second;
}

RegResult MemoryRegistry::openKey(const QString& keyPath)
{
    return find(keyPath) ? regerr::Success : regerr::FileNotFound;
}

RegResult MemoryRegistry::createKey(const QString& keyPath)
{
    QString path;
    for (const QString& level : keyPath.split(u'\\', Qt::SkipEmptyParts)) {
        path = path.isEmpty() ? level : path + u'\\' + level;
        m_keys.try_emplace(fold(path));
    }
    return regerr::Success;
}

RegResult MemoryRegistry::deleteKey(const QString& keyPath)
{
    return m_keys.erase(fold(keyPath)) ? regerr::Success : regerr::FileNotFound;
}

RegResult MemoryRegistry::deleteTree(const QString& keyPath)
{
    const QString prefix = fold(keyPath) + u'\\';
    std::erase_if(m_keys,
                  [&](const auto& kv) { return kv.first == fold(keyPath) || kv.first.startsWith(prefix); });
    return regerr::Success;
}

std::optional<RegValue> MemoryRegistry::queryValue(const QString& keyPath, const QString& name,
                                                   RegResult* error)
{
    if (m_reads.isEmpty() || m_reads.last() != name)
        m_reads.append(name);
    const Values* values = find(keyPath);
    if (values) {
        for (const RegValue& v : *values) {
            if (v.name.compare(name, Qt::CaseInsensitive) == 0)
                return v;
        }
    }
    if (error)
        *error = regerr::FileNotFound;
    return std::nullopt;
}

RegResult MemoryRegistry::setValue(const QString& keyPath, const RegValue& value)
{
    createKey(keyPath);
    Values& values = *find(keyPath);
    for (RegValue& v : values) {
        if (v.name.compare(value.name, Qt::CaseInsensitive) == 0) {
            v.type = value.type;
            v.data = value.data;
            return regerr::Success;
        }
    }
    values.push_back(value);
    return regerr::Success;
}

RegResult MemoryRegistry::deleteValue(const QString& keyPath, const QString& name)
{
    Values* values = find(keyPath);
    if (!values)
        return regerr::FileNotFound;
    const auto removed = std::erase_if(
        *values, [&](const RegValue& v) { return v.name.compare(name, Qt::CaseInsensitive) == 0; });
    return removed ? regerr::Success : regerr::FileNotFound;
}

RegResult MemoryRegistry::listValues(const QString& keyPath, std::vector<RegValue>& values)
{
    const Values* found = find(keyPath);
    if (!found)
        return regerr::FileNotFound;
    values = *found;
    return regerr::Success;
}

RegResult MemoryRegistry::listSubkeys(const QString& keyPath, QStringList& names)
{
    if (!find(keyPath))
        return regerr::FileNotFound;
    const QString prefix = keyPath.isEmpty() ? QString() : fold(keyPath) + u'\\';
    names.clear();
    for (const auto& kv : m_keys) {
        if (kv.first.startsWith(prefix) && kv.first.size() > prefix.size() &&
            !kv.first.sliced(prefix.size()).contains(u'\\'))
            names.append(kv.first.sliced(prefix.size()));
    }
    return regerr::Success;
}

RegResult MemoryRegistry::applyBatch(const std::vector<RegChange>& changes)
{
    for (const RegChange& c : changes) {
        switch (c.kind) {
        case RegChange::Kind::CreateKey:
            createKey(c.keyPath);
            break;
        case RegChange::Kind::DeleteTree:
            deleteTree(c.keyPath);
            break;
        case RegChange::Kind::SetValue:
            setValue(c.keyPath, c.value);
            break;
        case RegChange::Kind::DeleteValue:
            deleteValue(c.keyPath, c.value.name);
            break;
        }
    }
    return regerr::Success;
}

void MemoryRegistry::putText(const QString& name, const QString& text)
{
    setValue(kSettingsPath, RegValue{name, regtype::Sz, text.toUtf8()});
}

void MemoryRegistry::putDword(const QString& name, quint32 number)
{
    QByteArray data(4, '\0');
    qToLittleEndian(number, data.data());
    setValue(kSettingsPath, RegValue{name, regtype::Dword, data});
}

QString MemoryRegistry::text(const QString& name) const
{
    const Values* values = find(kSettingsPath);
    if (values) {
        for (const RegValue& v : *values) {
            if (v.name.compare(name, Qt::CaseInsensitive) == 0 && v.type == regtype::Sz)
                return QString::fromUtf8(v.data);
        }
    }
    return {};
}

QStringList MemoryRegistry::valueNames() const
{
    QStringList out;
    if (const Values* values = find(kSettingsPath)) {
        for (const RegValue& v : *values)
            out.append(v.name);
    }
    return out;
}

} // namespace haltbox::test
