/*
 * Shows Qt's directory chooser, limited to directories, under a translated default title when none
 * is given. Cancelling returns an empty string.
 */
#include "ui/common/folder_chooser.h"

#include <QCoreApplication>
#include <QFileDialog>

namespace haltbox {

QString FolderChooser::browseForFolder(const QString& title, QWidget* parent)
{
    const QString caption =
        title.isEmpty() ? QCoreApplication::translate("haltbox::FolderChooser", "Please select a folder")
                        : title;
    return QFileDialog::getExistingDirectory(parent, caption, QString(), QFileDialog::ShowDirsOnly);
}

} // namespace haltbox
