#pragma once

#include "settings/settings.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace haltbox {

// The countdown as the main window shows it: the days when there are any, one blank, then hours,
// minutes and seconds of two digits each (" 01:00:00", "1 00:00:00"). A moment already passed shows
// as no time left (" 00:00:00").
QString countdownText(qint64 seconds);

// The termination moment of an Automatic Termination: its exact moment when it has one, otherwise
// its date and time of day made a local moment, where values past the end of their unit carry into
// the next one.
QDateTime terminationMoment(const ActiveTerminationRecord& active);

// The moment the warning opens: the termination moment less the warning minutes, counted on the time
// line (across a summer-time change the clock then reads one hour more or less than the minutes say).
QDateTime warningMoment(const ActiveTerminationRecord& active);
// The same, from its termination moment when that is known already.
QDateTime warningMoment(const ActiveTerminationRecord& active, const QDateTime& termination);

// The termination and warning moments of an activation, in UTC: what each tick compares the time
// with. Automatic Termination asks its trigger for the termination moment (see Trigger).
struct TickMoments
{
    QDateTime termination;            // invalid when the date cannot be a moment
    std::optional<QDateTime> warning; // while the warning is enabled
    std::vector<QDateTime> stages;    // the warning's later stages, in time order
};
TickMoments tickMoments(const ActiveTerminationRecord& active);
// The same for a termination moment known already (invalid: no moments at all).
TickMoments tickMomentsAt(const ActiveTerminationRecord& active, const QDateTime& termination);

// What one tick of the countdown does.
struct TickDecision
{
    qint64 secondsLeft = 0;           // R: seconds from now to the termination moment
    std::optional<QString> countdown; // the countdown text, when the countdown is shown
    bool openWarning = false;         // open the warning dialog (or bring it to the front)
    int warningStage = -1;            // with openWarning: the stage reached (0 the first)
    bool startSequence = false;       // no time is left: the termination sequence starts
};

// One tick at `now` (taken in whole seconds). `previousTick` is the moment of the tick before, in
// the same activation; nothing for the first tick of an activation.
//
// The warning opens in the second of the warning moment W, and also at the first tick after W when
// the tick before came before W, so a late tick does not lose it. The first tick of an activation
// that falls on W or after it opens the warning too: an activation inside the warning's minutes shows
// the warning at once, so that no termination comes unwarned. Each later stage of the warning is
// reached the same way; a tick that passes several stages at once (after a sleep) opens the warning
// once, at the latest of them. Without a termination moment nothing is decided: no countdown, no
// warning, no sequence.
TickDecision decideTick(const ActiveTerminationRecord& active, const TickMoments& moments,
                        const QDateTime& now, const std::optional<QDateTime>& previousTick);
// The same, working the moments out first.
TickDecision decideTick(const ActiveTerminationRecord& active, const QDateTime& now,
                        const std::optional<QDateTime>& previousTick);

} // namespace haltbox
