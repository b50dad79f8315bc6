#pragma once

#include "settings/registry.h"

#include <QString>

namespace haltbox::test {

// One text value read back as the program reads its settings: every value of the key in one read,
// the name in any case, the text by SettingsStore::textOf. `fallback` for an absent key or value, a value
// of another type, another root and any failure.
QString readString(SettingsStore& reg, RegistryRoot root, const QString& path, const QString& name,
                   const QString& fallback);

} // namespace haltbox::test
