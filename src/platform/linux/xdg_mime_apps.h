#pragma once

#include <QString>
#include <QStringList>

namespace haltbox {

// The folders and desktop names of the XDG rules for default applications, most important first.
struct XdgMimeDirs
{
    QStringList configDirs; // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
    QStringList dataDirs;   // $XDG_DATA_HOME, then $XDG_DATA_DIRS
    QStringList desktops;   // $XDG_CURRENT_DESKTOP, lower case
};

// The folders from the environment, with the defaults of the base directory rules.
XdgMimeDirs xdgMimeDirsFromEnvironment();

// The ids of the installed applications that open a file of `mimeType` (or of one of its aliases in
// the shared MIME database), in the order of the MIME applications rules: the defaults named in the
// mimeapps.list files, the added associations, then every desktop entry whose MimeType lists the
// type; less the removed associations, hidden entries and entries whose program is not installed.
QStringList xdgApplicationsFor(const QString& mimeType, const XdgMimeDirs& dirs);

// The program through which Qt opens a file on a desktop without a portal (xdg-open first), or "".
QString xdgFileOpener();

} // namespace haltbox
