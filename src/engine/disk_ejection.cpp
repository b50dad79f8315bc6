/*
 * Builds the disk-ejection status lines in the user's language, and splits a stored drive text
 * into upper-cased letters, one per character.
 */
#include "engine/disk_ejection.h"

#include <QCoreApplication>

namespace haltbox {

QString ejectingDisksText()
{
    return QCoreApplication::translate("haltbox::DiskEjection", "Ejecting Disks...");
}

QString ejectingDiskText(QChar letter)
{
    return QCoreApplication::translate("haltbox::DiskEjection", "Ejecting disk in drive %1:...").arg(letter);
}

QList<QChar> ejectionLetters(const QString& driveLetters)
{
    QList<QChar> letters;
    for (const QChar c : driveLetters)
        letters << c.toUpper();
    return letters;
}

} // namespace haltbox
