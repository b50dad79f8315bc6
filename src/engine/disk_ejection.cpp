#include "engine/disk_ejection.h"

namespace haltbox {

QString ejectingDisksText()
{
    return QStringLiteral("Ejecting Disks...");
}

QString ejectingDiskText(QChar letter)
{
    return QStringLiteral("Ejecting disk in drive ") + letter + QStringLiteral(":...");
}

QList<QChar> ejectionLetters(const QString& sDrives)
{
    QList<QChar> letters;
    for (const QChar c : sDrives)
        letters << c.toUpper();
    return letters;
}

} // namespace haltbox
