#pragma once

#include <QChar>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace haltbox {

// One drive of the machine as the program names it: by a letter that the drive keeps from run to
// run, and a text to show after that letter.
struct DriveEntry
{
    QChar letter;           // 'A' ... 'Z'
    QString text;           // what the drive list shows: the letter, a colon, then the drive's own name
    bool ejectable = false; // its medium can be ejected, or the drive itself removed
};

// The drives and the ejection of their media. Every call answers later, on the window thread,
// through its callback, exactly once (also on failure or time-out), and never blocks the caller.
// A callback whose context object has gone is not called.
class DriveService
{
public:
    virtual ~DriveService() = default;

    // Every drive, in the order of their letters; nothing when the drives cannot be listed.
    virtual void listDrives(QObject* context,
                            std::function<void(const std::optional<QList<DriveEntry>>&)> done) = 0;

    // Ejects the medium of the drive with this letter (any case): its file systems are unmounted,
    // then the medium is ejected or the drive powered off. ok is false, with a reason for a person,
    // when the drive is unknown, gone or refuses.
    virtual void ejectDrive(QChar letter, QObject* context,
                            std::function<void(bool ok, const QString& reason)> done) = 0;
};

} // namespace haltbox
