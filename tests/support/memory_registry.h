#pragma once

#include "platform/registry_backend.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace haltbox::test {

// A settings store in memory for the tests of the settings records. It keeps the rules of every
// RegistryBackend (the registry contract test holds it to them), and records every value read so
// tests can check the order of a load.
class MemoryRegistry final : public RegistryBackend
{
public:
    RegResult openKey(const QString& keyPath) override;
    RegResult createKey(const QString& keyPath) override;
    RegResult deleteKey(const QString& keyPath) override;
    RegResult deleteTree(const QString& keyPath) override;
    std::optional<RegValue> queryValue(const QString& keyPath, const QString& name,
                                       RegResult* error = nullptr) override;
    RegResult setValue(const QString& keyPath, const RegValue& value) override;
    RegResult deleteValue(const QString& keyPath, const QString& name) override;
    RegResult listValues(const QString& keyPath, std::vector<RegValue>& values) override;
    RegResult listSubkeys(const QString& keyPath, QStringList& names) override;
    RegResult applyBatch(const std::vector<RegChange>& changes) override;
    RegSnapshot readSnapshot(const QString& keyPath, RegDeadline deadline) override;
    RegResult readTree(const QString& keyPath, std::vector<RegKeyValues>& keys) override;

    // Direct access for the tests, below the settings key.
    void putText(const QString& name, const QString& text);
    void putDword(const QString& name, quint32 number);
    // The stored text of a value below the settings key; a null text when absent or not a text.
    QString text(const QString& name) const;
    // The names of the values below the settings key, as first written.
    QStringList valueNames() const;

    // The value names asked for, in order; several reads of one value in a row count once. A
    // snapshot of a key counts as "[path]".
    QStringList readOrder() const { return m_reads; }
    void clearReadOrder() { m_reads.clear(); }

private:
    using Values = std::vector<RegValue>;
    struct Key
    {
        QString name; // as first written; empty for the root
        Values values;
    };
    // The keys by their case-folded path (levels joined by "\"); the root "" is always there.
    using Keys = std::map<QString, Key>;

    Values* find(const QString& keyPath);
    const Values* find(const QString& keyPath) const;
    Values& make(const QStringList& levels);
    RegResult removeKey(const QString& keyPath, bool withSubkeys);

    Keys m_keys{{QString(), Key{}}};
    QStringList m_reads;
};

} // namespace haltbox::test
