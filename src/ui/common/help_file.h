#pragma once

#include "platform/shell.h"

#include <QString>

class QWidget;

namespace haltbox {

class Prompts;

// The help file's MIME type (compiled HTML Help), and the reader that shows HaltBox's help file with
// its contents, index, search and styled pages: its Debian package and program are both named so.
QString helpMimeType();
QString helpReaderPackage();

// What the user is told when the desktop cannot open the help file: which package to install.
// Empty when a reader is there.
QString helpReaderMissingText(Shell::Opener opener);

// Opens the help file at `path`, which exists, with the desktop's default action; when the desktop
// has no program for it, or the opening fails, says so in a message.
void openHelpFile(const QString& path, Shell& shell, Prompts& prompts, QWidget* parent = nullptr);

} // namespace haltbox
