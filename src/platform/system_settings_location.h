#pragma once

#include <QByteArray>
#include <QString>

namespace haltbox {

// Where the system's settings file of this name is read from ("machine.reg", "policies.reg"): on
// Linux the first folder of $XDG_CONFIG_DIRS (by default /etc/xdg) that holds Morvane/HaltBox/<name>.
// Empty when no folder holds it.
QString systemSettingsFile(const QString& name);

// The contents of a system settings file, at most maxBytes + 1 of them (so that a caller can tell a
// file that is too large), or why they cannot be read. Only a regular file is read: a FIFO, a device
// or a folder at the path is refused at once, without waiting for a writer.
struct SystemFileBytes
{
    QByteArray bytes;
    QString error; // empty when read
};
SystemFileBytes readSystemSettingsBytes(const QString& path, qint64 maxBytes);

} // namespace haltbox
