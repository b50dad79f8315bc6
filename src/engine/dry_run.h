#pragma once

#include "platform/power_actions.h"
#include "settings/command_line.h"
#include "settings/settings.h"

#include <QString>

#include <functional>
#include <optional>

namespace haltbox {

class Clock;
class SessionExit;

// What a dry run asks of the system: nothing that changes anything.
struct DryRunServices
{
    const Clock& clock;
    SessionExit& sessionExit;   // asked only where a request would go
    PowerActions* powerActions; // null where the system offers none: "not available"
    // The number of files directly inside a folder, as a clearing would find them; nothing when the
    // folder cannot be opened for clearing.
    std::function<std::optional<qsizetype>(const QString& folder)> fileCount;
    // The drives of the machine by letter, as the drive list shows them; nothing when unknown.
    std::function<std::optional<QString>(QChar letter)> driveText;
};

// What an activation command would do, as stable "key=value" lines, computed without a bus call to
// the running program, a session exit, a deletion or a store write: whether the activation would
// be accepted, the moment and the warning's moments, the route of the request, the login manager's
// answers for the actions that keep the session and the programs holding its inhibitors, the
// folders with their file counts, and the drives. `settings` are the Automatic Termination Settings
// that the command takes everything but the moment and the type from; `fixedByPolicy` whether a
// policy fixes the moment or the type.
QString dryRunReport(const SessionCommand& command, const TerminationSettingsRecord& settings,
                     bool fixedByPolicy, DryRunServices& services);

// The login manager's answer for one action, asked from a command process before it sends an
// activation, waiting at most two seconds (Unknown when no answer came).
ActionAvailability askAvailability(PowerActions& power, SessionAction action);

} // namespace haltbox
