/*
 * Returns the settings store's path, the SQLite registry's default location.
 */
#include "platform/settings_store_location.h"

#include "platform/linux/sqlite_registry.h"

namespace haltbox {

QString settingsStoreLocation()
{
    return SqliteRegistry::defaultPath();
}

} // namespace haltbox
