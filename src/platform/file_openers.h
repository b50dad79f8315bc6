#pragma once

#include "platform/shell.h"

#include <QString>

namespace haltbox {

// Whether this desktop opens a local file of `mimeType` by its default action, by the desktop's own
// rules, without starting any program: reads a few small files, never waits. Each system's platform
// folder has its own.
Shell::Opener desktopOpenerFor(const QString& mimeType);

} // namespace haltbox
