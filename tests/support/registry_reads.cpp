/*
 * Reads all values of one key in a single call with a ten-second deadline and returns the text of
 * the first value whose name matches regardless of case. It falls back whenever the read fails.
 */
#include "support/registry_reads.h"

#include <chrono>

namespace haltbox::test {

QString readString(SettingsStore& reg, RegistryRoot root, const QString& path, const QString& name,
                   const QString& fallback)
{
    const RegSnapshot snapshot =
        reg.readValues(root, path, std::chrono::steady_clock::now() + std::chrono::seconds(10));
    if (snapshot.result != regerr::Success)
        return fallback;
    for (const RegValue& value : snapshot.values) {
        if (value.name.compare(name, Qt::CaseInsensitive) == 0)
            return SettingsStore::textOf(value).value_or(fallback);
    }
    return fallback;
}

} // namespace haltbox::test
