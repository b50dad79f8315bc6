#pragma once

#include <QString>

namespace haltbox {

// Where the current user's settings store lives, as a person would look for it (a file path).
QString settingsStoreLocation();

} // namespace haltbox
