#pragma once

#include "platform/drives.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace haltbox {

// The rules of the drive list, which the settings dialogs show as lstEject and disk ejection uses.

// The letter a text names: its first character, upper-cased; a null character for an empty text
// or one that does not begin with a letter from A to Z.
QChar driveLetterOf(const QString& driveName);

// What the drive list shows for a drive: the letter, a colon and, after a blank, the drive's own
// name ("D: SanDisk Cruzer Blade"); the letter and the colon alone when it has no name.
QString driveListText(QChar letter, const QString& name);

// True when the drive named by the first character of driveName is in `drives` and ejectable.
bool isEjectableDrive(const QString& driveName, const QList<DriveEntry>& drives);

// The entries of lstEject: the list text of every ejectable drive, upper-cased, in the order of
// `drives` (the order of their letters).
QStringList ejectableDriveItems(const QList<DriveEntry>& drives);

} // namespace haltbox
