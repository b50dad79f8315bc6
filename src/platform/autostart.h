#pragma once

#include <QString>

#include <optional>

namespace haltbox {

// Starting the program with the user's desktop session.
class Autostart
{
public:
    virtual ~Autostart() = default;

    // Starts the program with the session, with these switches after its path (" /ata /m", or
    // empty). False with a reason for a person when the entry could not be written.
    virtual bool enable(const QString& switches, QString* error) = 0;
    // Stops starting it with the session. False with a reason when the entry could not be removed;
    // an entry that is not there is no failure.
    virtual bool disable(QString* error) = 0;
    // What the entry holds now: nothing when there is none, else the switches after the program's
    // path (" /ata /m", or empty).
    virtual std::optional<QString> current() const = 0;
    // Removes what a write of the entry that was cut off (a killed program) left behind, and nothing
    // else. Where a write leaves nothing behind, there is nothing to do.
    virtual void removeLeftovers() {}
};

} // namespace haltbox
