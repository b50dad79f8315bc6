#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace haltbox {

// Where the system's settings file of this name ("machine.reg") is read from: on Linux the first
// folder of $XDG_CONFIG_DIRS (by default /etc/xdg) that holds Morvane/HaltBox/<name>. Empty when no
// folder holds it.
QString systemSettingsFile(const QString& name);

// The folders, in order, where systemSettingsFile() looks: Morvane/HaltBox in each absolute folder of
// $XDG_CONFIG_DIRS (by default /etc/xdg).
QStringList systemSettingsFolders();

// Where the policy file is read from. Policies bind the user, so nothing the user controls may
// move or change them: the file ("policies.reg") is read from the system's own folder alone
// (/etc/xdg/Morvane/HaltBox on Linux, fixed when the program is built), whatever the environment
// says, and only when it and every folder above it belong to the system's administrator and can be
// written by nobody else.
struct PolicyFileLocation
{
    QString file;      // the file to read; empty when there is none, or it is not trusted
    QString shownFile; // the file as the administrator names it, for notices
    QString untrusted; // why a file that is there is not used; empty when it is, or there is none
};
PolicyFileLocation policySettingsFile(const QString& name);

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
