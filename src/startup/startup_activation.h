#pragma once

#include "startup/settings.h"

#include <QDateTime>

#include <optional>

namespace haltbox {

// The Automatic Termination that start-up activates from the start-up settings at `now`, or nothing
// when its moment has passed (or its settings name no moment).
std::optional<ActiveTerminationRecord> startupActivation(const StartupTerminationSettingsRecord& S,
                                                         const QDateTime& now);

} // namespace haltbox
