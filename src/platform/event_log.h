#pragma once

#include <QString>

namespace haltbox {

// How much a line of the program's history matters to whoever reads the system log.
enum class EventSeverity {
    Info,    // what the user or the program did: an activation, a warning, a deactivation
    Notice,  // what changes the session: an exit request that was accepted, a refusal
    Warning, // what did not happen as asked: an exit request refused, a system file not used
};

// The program's history, for the administrator: one line per event, in stable English, never a
// password or the custom warning message. Every call returns at once.
class EventLog
{
public:
    virtual ~EventLog() = default;
    virtual void record(EventSeverity severity, const QString& line) = 0;
};

} // namespace haltbox
