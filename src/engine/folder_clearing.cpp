/*
 * Supplies the translated status lines and the rules that folder clearing follows. It decides
 * which stored entries are cleared, and it picks the row of the picture to wipe next.
 */
#include "engine/folder_clearing.h"

#include <QCoreApplication>

#include <cmath>

namespace haltbox {

QString seekingText()
{
    return QCoreApplication::translate("haltbox::FolderClearing", "Seeking...");
}

QString examiningText()
{
    return QCoreApplication::translate("haltbox::FolderClearing", "Examining current directory...");
}

QString deletingFileText(int number)
{
    return QCoreApplication::translate("haltbox::FolderClearing", "Deleting file #%1...").arg(number);
}

QString clearingDoneText()
{
    return QCoreApplication::translate("haltbox::FolderClearing", "Done");
}

bool isClearableFolderEntry(const QString& entry)
{
    return entry.startsWith(u'/');
}

int wipedRow(double random, int height)
{
    if (height <= 0)
        return 0;
    // Maps a random number in [0, 1) to a row from 1 to height. For example, with height 400,
    // random 0.5 gives floor(201) = 201 and random 0.999 gives floor(400.6) = 400. The clamp keeps
    // any other input inside 1..height.
    const int row = static_cast<int>(std::floor(random * height + 1.0));
    return row < 1 ? 1 : (row > height ? height : row);
}

} // namespace haltbox
