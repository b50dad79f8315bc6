#pragma once

#include <QString>

namespace haltbox {

// The installed desktop entry's id (its file name without ".desktop"), which is also the installed
// icon's name: what the windows, the autostart entry and the notifications name.
QString desktopEntryId();

} // namespace haltbox
