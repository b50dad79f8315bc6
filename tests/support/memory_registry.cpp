/*
 * Keeps an in-memory tree of registry keys in a std::map keyed by case-folded path, where each
 * entry holds the key's name as first written and its values in order of first write. splitKeyPath
 * validates every path. find looks keys up, and make creates a key together with any missing
 * ancestors. Value names are matched case-folded. queryValue and readSnapshot also append to the
 * read log. applyBatch copies the whole map before it starts and restores that copy at the first
 * failing change.
 */
#include "support/memory_registry.h"

#include "platform/registry_path.h"
#include "settings/settings.h"

#include <QtEndian>

#include <algorithm>
#include <optional>

namespace haltbox::test {

namespace {

// Case folding is the single rule for case-insensitive matching of both key levels and value
// names.
QString fold(const QString& name)
{
    return name.toCaseFolded();
}

// The map key of a key path: its case-folded levels joined by "\"; nothing for a path that is not
// a key path.
std::optional<QString> foldedPath(const QString& keyPath)
{
    const auto levels = splitKeyPath(keyPath);
    if (!levels)
        return std::nullopt;
    // For example, levels "Software" and "HaltBox" give "software\haltbox". An empty level list
    // joins to "", which is the root's map key.
    return fold(levels->join(u'\\'));
}

// Whether the key at path lies below the key at parent (at any depth).
bool isBelow(const QString& path, const QString& parent)
{
    // Every non-empty path lies below the root "".
    if (parent.isEmpty())
        return !path.isEmpty();
    // The separator check stops "a\bc" from counting as below "a\b".
    return path.size() > parent.size() && path.startsWith(parent) && path.at(parent.size()) == u'\\';
}

bool sameName(const QString& a, const QString& b)
{
    return fold(a) == fold(b);
}

} // namespace

// Returns null for an unparseable path or a missing key. The pointer stays valid while other keys
// are added, but not after its own key is erased or the whole map is reassigned.
MemoryRegistry::Values* MemoryRegistry::find(const QString& keyPath)
{
    const auto path = foldedPath(keyPath);
    const auto it = path ? m_keys.find(*path) : m_keys.end();
    return it == m_keys.end() ? nullptr : &it->second.values;
}

const MemoryRegistry::Values* MemoryRegistry::find(const QString& keyPath) const
{
    const auto path = foldedPath(keyPath);
    const auto it = path ? m_keys.find(*path) : m_keys.end();
    return it == m_keys.end() ? nullptr : &it->second.values;
}

// Starts from the root entry, so an empty level list returns the root's values. try_emplace leaves
// an existing level with its first-written name. For example, with "a" present, make({"A","b"})
// keeps "a" and adds "a\b" named "b".
MemoryRegistry::Values& MemoryRegistry::make(const QStringList& levels)
{
    auto it = m_keys.find(QString());
    QString path;
    for (const QString& level : levels) {
        path = path.isEmpty() ? fold(level) : path + u'\\' + fold(level);
        it = m_keys.try_emplace(path, Key{level, {}}).first;
    }
    return it->second.values;
}

// Only checks that the key exists and creates nothing.
RegResult MemoryRegistry::openKey(const QString& keyPath)
{
    const auto path = foldedPath(keyPath);
    if (!path)
        return regerr::BadPathname;
    return m_keys.contains(*path) ? regerr::Success : regerr::FileNotFound;
}

RegResult MemoryRegistry::createKey(const QString& keyPath)
{
    const auto levels = splitKeyPath(keyPath);
    if (!levels)
        return regerr::BadPathname;
    // Ancestors are created as needed. A key that already exists still gives Success.
    make(*levels);
    return regerr::Success;
}

RegResult MemoryRegistry::removeKey(const QString& keyPath, bool withSubkeys)
{
    const auto path = foldedPath(keyPath);
    if (!path)
        return regerr::BadPathname;
    // The root can never be removed.
    if (path->isEmpty())
        return regerr::AccessDenied;
    if (!m_keys.contains(*path))
        return regerr::FileNotFound;
    const auto below = [&](const auto& entry) { return isBelow(entry.first, *path); };
    // Without withSubkeys, any descendant causes a refusal before anything is erased.
    if (!withSubkeys && std::any_of(m_keys.begin(), m_keys.end(), below))
        return regerr::AccessDenied;
    // Descendants are erased first, then the key itself.
    std::erase_if(m_keys, below);
    m_keys.erase(*path);
    return regerr::Success;
}

RegResult MemoryRegistry::deleteKey(const QString& keyPath)
{
    return removeKey(keyPath, false);
}

RegResult MemoryRegistry::deleteTree(const QString& keyPath)
{
    return removeKey(keyPath, true);
}

std::optional<RegValue> MemoryRegistry::queryValue(const QString& keyPath, const QString& name,
                                                   RegResult* error)
{
    // The log compares names exactly, so "Foo" followed by "foo" logs both entries. The read is
    // logged even when it fails.
    if (m_reads.isEmpty() || m_reads.last() != name)
        m_reads.append(name);
    RegResult rc = regerr::BadPathname;
    std::optional<RegValue> found;
    // A bad path gives BadPathname. A missing key and a missing value both give FileNotFound.
    if (foldedPath(keyPath)) {
        rc = regerr::FileNotFound;
        if (const Values* values = find(keyPath)) {
            const auto it = std::find_if(values->begin(), values->end(),
                                         [&](const RegValue& v) { return sameName(v.name, name); });
            if (it != values->end()) {
                found = *it;
                rc = regerr::Success;
            }
        }
    }
    if (error)
        *error = rc;
    return found;
}

RegResult MemoryRegistry::setValue(const QString& keyPath, const RegValue& value)
{
    const auto levels = splitKeyPath(keyPath);
    if (!levels)
        return regerr::BadPathname;
    Values& values = make(*levels);
    for (RegValue& v : values) {
        // An overwrite keeps the stored name's first-written case and its place in the list.
        if (sameName(v.name, value.name)) {
            v.type = value.type;
            v.data = value.data;
            return regerr::Success;
        }
    }
    // New values go at the end, so listValues returns them in order of first write.
    values.push_back(value);
    return regerr::Success;
}

RegResult MemoryRegistry::deleteValue(const QString& keyPath, const QString& name)
{
    if (!foldedPath(keyPath))
        return regerr::BadPathname;
    Values* values = find(keyPath);
    if (!values)
        return regerr::FileNotFound;
    // Every value whose folded name matches is removed. Success means at least one was removed.
    const auto removed = std::erase_if(*values, [&](const RegValue& v) { return sameName(v.name, name); });
    return removed ? regerr::Success : regerr::FileNotFound;
}

RegResult MemoryRegistry::listValues(const QString& keyPath, std::vector<RegValue>& values)
{
    values.clear();
    if (!foldedPath(keyPath))
        return regerr::BadPathname;
    const Values* found = find(keyPath);
    if (!found)
        return regerr::FileNotFound;
    values = *found;
    return regerr::Success;
}

RegResult MemoryRegistry::listSubkeys(const QString& keyPath, QStringList& names)
{
    names.clear();
    const auto path = foldedPath(keyPath);
    if (!path)
        return regerr::BadPathname;
    if (!m_keys.contains(*path))
        return regerr::FileNotFound;
    // The offset where a child's own level starts in a folded path: 0 under the root, otherwise
    // just past the parent and its "\".
    const qsizetype start = path->isEmpty() ? 0 : path->size() + 1;
    std::vector<const Key*> subkeys;
    for (const auto& [folded, key] : m_keys) {
        // Keeps only direct children, meaning the remainder after the parent holds no further
        // separator.
        if (isBelow(folded, *path) && !folded.sliced(start).contains(u'\\'))
            subkeys.push_back(&key);
    }
    // By the case-folded names, in the order of their code points.
    std::sort(subkeys.begin(), subkeys.end(),
              [](const Key* a, const Key* b) { return fold(a->name).toUtf8() < fold(b->name).toUtf8(); });
    for (const Key* key : subkeys)
        names.append(key->name);
    return regerr::Success;
}

RegResult MemoryRegistry::applyBatch(const std::vector<RegChange>& changes)
{
    // A full copy of the tree, used to roll back every change in the batch.
    const Keys before = m_keys;
    for (const RegChange& c : changes) {
        RegResult rc = regerr::Success;
        switch (c.kind) {
        case RegChange::Kind::CreateKey:
            rc = createKey(c.keyPath);
            break;
        case RegChange::Kind::SetValue:
            rc = setValue(c.keyPath, c.value);
            break;
        // Deleting what is not there is no change, as in the import of a registry file.
        case RegChange::Kind::DeleteTree:
            rc = deleteTree(c.keyPath);
            break;
        case RegChange::Kind::DeleteValue:
            rc = deleteValue(c.keyPath, c.value.name);
            break;
        }
        const bool deletion = c.kind == RegChange::Kind::DeleteTree || c.kind == RegChange::Kind::DeleteValue;
        // At the first real failure the earlier changes are undone and later ones never run. The
        // failing code is returned.
        if (rc != regerr::Success && !(deletion && rc == regerr::FileNotFound)) {
            m_keys = before;
            return rc;
        }
    }
    return regerr::Success;
}

RegSnapshot MemoryRegistry::readSnapshot(const QString& keyPath, RegDeadline)
{
    m_reads.append(QStringLiteral("[%1]").arg(keyPath));
    RegSnapshot snapshot;
    // The result is listValues' code. The deadline is not used here.
    snapshot.result = listValues(keyPath, snapshot.values);
    return snapshot;
}

RegResult MemoryRegistry::readTree(const QString& keyPath, std::vector<RegKeyValues>& keys)
{
    keys.clear();
    const auto levels = splitKeyPath(keyPath);
    if (!levels)
        return regerr::BadPathname;
    // The path in the case in which each level was first written.
    QString stored;
    QString folded;
    for (const QString& level : *levels) {
        folded = folded.isEmpty() ? fold(level) : folded + u'\\' + fold(level);
        const auto it = m_keys.find(folded);
        if (it == m_keys.end())
            return regerr::FileNotFound;
        stored = stored.isEmpty() ? it->second.name : stored + u'\\' + it->second.name;
    }
    // A depth-first, pre-order walk driven by a stack. For example, key A with children b and c
    // yields A, then A\b with its whole subtree, then A\c.
    std::vector<QString> pending{stored};
    while (!pending.empty()) {
        const QString path = pending.back();
        pending.pop_back();
        RegKeyValues key{path, {}};
        // These paths come from the map, so they exist and the results are not checked.
        listValues(path, key.values);
        keys.push_back(std::move(key));
        QStringList subkeys;
        listSubkeys(path, subkeys);
        // Subkeys are pushed in reverse so they pop in their sorted order. A child of the root
        // gets no leading separator.
        for (auto it = subkeys.crbegin(); it != subkeys.crend(); ++it)
            pending.push_back(path.isEmpty() ? *it : path + u'\\' + *it);
    }
    return regerr::Success;
}

void MemoryRegistry::putText(const QString& name, const QString& text)
{
    // Stored under kSettingsPath as the UTF-8 bytes of the text, with type Sz.
    setValue(kSettingsPath, RegValue{name, regtype::Sz, text.toUtf8()});
}

void MemoryRegistry::putDword(const QString& name, quint32 number)
{
    QByteArray data(4, '\0');
    // Four bytes, little-endian: 1 is stored as 01 00 00 00.
    qToLittleEndian(number, data.data());
    setValue(kSettingsPath, RegValue{name, regtype::Dword, data});
}

QString MemoryRegistry::text(const QString& name) const
{
    const Values* values = find(kSettingsPath);
    if (values) {
        for (const RegValue& v : *values) {
            // A value with the same name but a type other than Sz is skipped.
            if (sameName(v.name, name) && v.type == regtype::Sz)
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
