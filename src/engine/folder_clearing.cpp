#include "engine/folder_clearing.h"

#include <cmath>

namespace haltbox {

QString seekingText()
{
    return QStringLiteral("Seeking...");
}

QString examiningText()
{
    return QStringLiteral("Examining current directory...");
}

QString deletingFileText(int nNumber)
{
    return QStringLiteral("Deleting file #") + QString::number(nNumber) + QStringLiteral("...");
}

QString clearingDoneText()
{
    return QStringLiteral("Done");
}

bool isClearableFolderEntry(const QString& sEntry)
{
    return sEntry.startsWith(u'/');
}

int wipedRow(double random, int height)
{
    if (height <= 0)
        return 0;
    const int row = static_cast<int>(std::floor(random * height + 1.0));
    return row < 1 ? 1 : (row > height ? height : row);
}

} // namespace haltbox
