#pragma once

#include <QString>

namespace haltbox {

// Where the system's settings file of this name is read from ("machine.reg", "policies.reg"): on
// Linux the first folder of $XDG_CONFIG_DIRS (by default /etc/xdg) that holds Morvane/HaltBox/<name>.
// Empty when no folder holds it.
QString systemSettingsFile(const QString& name);

} // namespace haltbox
