#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace haltbox {

// A folder opened for clearing. It is held by its handle, so that every name below is taken inside
// this very folder, whatever happens to its path meanwhile. Its calls may block as long as the file
// system does not answer: callers run them off the window thread, with a deadline.
class OpenFolder
{
public:
    virtual ~OpenFolder() = default;

    // The names of the entries directly inside the folder that are not folders, hidden ones and
    // symbolic links included (a link to a folder is a link, and listed), in the order the file
    // system gives them. Nothing when the folder cannot be read.
    virtual std::optional<QList<QByteArray>> files() const = 0;

    // Removes the entry of that name directly inside the folder: a symbolic link is removed as a
    // link, never followed; a folder is never removed; nothing's mode is changed. 0, or the system's
    // error number.
    virtual int remove(const QByteArray& name) const = 0;
};

// Opens the folder at an absolute path for clearing. The path is followed one part at a time and
// never through a symbolic link: a path with a link in any part is not opened (ENOTDIR when the
// last part is a link, ELOOP when an earlier one is, "link/." and "link/.." too). The file-system
// root is never opened, however it is spelled ("/", "//", "/tmp/..", a bind mount of it): EPERM.
// Null, with *error set, when the path is not an absolute path of a folder that can be opened.
std::shared_ptr<OpenFolder> openFolderForClearing(const QString& path, int* error = nullptr);

// Whether an absolute path names an existing folder only by way of a symbolic link in one of its
// parts, so that openFolderForClearing refuses it although the folder is there. It may block as
// long as the file system does not answer.
bool folderPathHasLink(const QString& path);

} // namespace haltbox
