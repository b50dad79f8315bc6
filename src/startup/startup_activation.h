#pragma once

#include "startup/settings.h"

#include <QDateTime>

#include <optional>

namespace haltbox {

// Whether a load found the start-up record that an activation at start-up needs, so that no part
// of the moment that would end the session comes from a default. The store must have been read and
// hold, as texts:
// - the mode switch sttexa;
// - for an exact time: stthou, sttmin and sttsec, the switch stdusd, and then the date (stddda,
//   stddmo, stddyr) or the weekday (stdwkd) that the switch chooses;
// - for a time after start-up: sttaft, whose number is at least 1.
bool startupRecordStored(const SettingsLoadReport& load, const StartupTerminationSettingsRecord& S);

// The Automatic Termination that start-up activates from the start-up settings at `now`, or nothing
// when its moment has passed (or its settings name no moment, or a time after start-up of less than
// one minute).
std::optional<ActiveTerminationRecord> startupActivation(const StartupTerminationSettingsRecord& S,
                                                         const QDateTime& now);

} // namespace haltbox
