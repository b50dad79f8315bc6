#include "ui/common/folder_chooser.h"

#include <QFileDialog>

namespace haltbox {

QString FolderChooser::browseForFolder(const QString& title, QWidget* parent)
{
    const QString caption = title.isEmpty() ? QStringLiteral("Please select a folder") : title;
    return QFileDialog::getExistingDirectory(parent, caption, QString(), QFileDialog::ShowDirsOnly);
}

} // namespace haltbox
