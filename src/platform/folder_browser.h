#pragma once

#include <QString>

class QWidget;

namespace haltbox {

// The folder chooser of the desktop.
class FolderBrowser
{
public:
    virtual ~FolderBrowser() = default;
    // The chosen folder's path, or the empty text when the user cancels.
    virtual QString browseForFolder(const QString& title, QWidget* parent) = 0;
};

} // namespace haltbox
