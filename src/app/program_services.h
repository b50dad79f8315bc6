#pragma once

#include "engine/program_state.h"
#include "platform/system_services.h"

namespace haltbox {

class FolderBrowser;
class Prompts;
class Shell;
class SettingsStore;

// The services that the engine and the windows use: every one that the system offers (null where it
// offers none), with the program's own prompts, shell, folder browser and typed store. The
// services stay owned by `system` and the callers; the result only refers to them.
Services servicesOf(const SystemServices& system, Prompts& prompts, SettingsStore& reg, Shell& shell,
                    FolderBrowser* folderBrowser);

} // namespace haltbox
