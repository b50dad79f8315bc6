#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace haltbox {

// The rules of disk ejection (DiskEjectionWindow), apart from the window and the system.

// DiskEjectionWindow's status lines.
QString ejectingDisksText();            // "Ejecting Disks..."
QString ejectingDiskText(QChar letter); // "Ejecting disk in drive " + letter + ":..."

// The letters of a stored Eject.Drives text, in order, each upper-cased. Every character is
// requested, as stored; one that names no drive is refused by the drive service.
QList<QChar> ejectionLetters(const QString& driveLetters);

} // namespace haltbox
