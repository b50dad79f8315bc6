#pragma once

#include "settings/settings.h"

#include <QDateTime>

#include <optional>

namespace haltbox {

// Whether a load found the start-up record that an activation at start-up needs, so that no part
// of the moment that would end the session comes from a default. The user's store must be readable
// (or absent), and the layers (policy, user's store, machine defaults) must hold, as texts, each a plain
// whole number that fits its field where the value is a number (a text that the reader rounded, read as 0 or
// replaced by the default counts as not stored):
// - the switch of exact time;
// - for an exact time: the hour (0-23), the minute and the second (0-59), the date switch, and then
//   the date or the weekday that the switch chooses;
// - for a time after start-up: the minutes after start-up, from 1 to 999 (the three digits its field
//   takes).
bool startupRecordStored(const SettingsLoadReport& load, const StartupTerminationSettingsRecord& S);

// The Automatic Termination that start-up activates from the start-up settings at `now`, or nothing
// when its moment has passed, or its settings name no moment: a time of day outside 00:00:00-23:59:59
// (never carried into another day), or a time after start-up outside 1-999 minutes.
//
// With repetition days (an exact time of day), the moment is the next occurrence on one of the days,
// whatever the date or the weekday say; with a time after start-up, only a start on one of the days
// activates.
//
// A time of day that has passed today (on the day the date or the weekday names) activates nothing,
// and sets *passedToday; with `lateStartMinutes`, it activates instead for that many minutes after
// `now`, so that a start after the moment is not left alone (a policy's late start).
std::optional<ActiveTerminationRecord> startupActivation(const StartupTerminationSettingsRecord& S,
                                                         const QDateTime& now,
                                                         std::optional<int> lateStartMinutes = std::nullopt,
                                                         bool* passedToday = nullptr);

// The minutes after a start at which a start-up activation whose time of day has passed today ends
// the session, or nothing when it does not: a policy that sets stlatm (0: never), or, where it says
// nothing of it, a policy that fixes the start-up's time (kDefaultLateStartMinutes). The user's own
// start-up settings never activate late.
std::optional<int> lateStartMinutes(const SettingsLoadReport& load,
                                    const StartupTerminationSettingsRecord& S);

} // namespace haltbox
