#pragma once

#include <QString>

namespace haltbox {

// The installed desktop entry's id (its file name without ".desktop"), which is also the installed
// icon's name: what the windows, the autostart entry and the notifications name.
QString desktopEntryId();

// The program's name as main gives it to Qt (QCoreApplication::applicationName). Qt's X11 windows
// carry it as the class of their WM_CLASS, so the desktop entries name it as StartupWMClass, which
// ties the windows to their launcher.
QString applicationName();

} // namespace haltbox
