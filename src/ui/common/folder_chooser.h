#pragma once

#include "platform/folder_browser.h"

namespace haltbox {

// The desktop's folder chooser (QFileDialog), for folders that exist on the file system.
class FolderChooser final : public FolderBrowser
{
public:
    // title: "Please select a folder" when empty. The empty text when the user cancels.
    QString browseForFolder(const QString& title, QWidget* parent) override;
};

} // namespace haltbox
