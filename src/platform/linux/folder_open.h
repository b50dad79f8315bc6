#pragma once

// How the Linux layer opens a folder for clearing without following a symbolic link in any part of
// its path. Two routes reach the same answer: openat2() with RESOLVE_NO_SYMLINKS where the kernel
// has it, else a walk from "/" that opens one part at a time with O_NOFOLLOW. The walk is the
// fallback of kernels before 5.6 and of sandboxes that forbid openat2; tests take each route.
#include "platform/folder_files.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace haltbox::linuxfs {

enum class OpenRoute {
    Best,    // openat2 where it works, else the walk
    Openat2, // openat2 only (ENOSYS where the kernel lacks it)
    Walk,    // the walk only
};

// Opens the folder at an absolute path, given without trailing slashes, with `flags` (O_RDONLY or
// O_PATH; O_DIRECTORY, O_NOFOLLOW and O_CLOEXEC are added). No part of the path may be a symbolic
// link: a link in the last part gives ENOTDIR, a link before it (also "link/." and "link/..")
// ELOOP. A descriptor, or -1 with errno set.
int openFolderWithoutLinks(const QByteArray& path, int flags, OpenRoute route);

// openFolderForClearing by one route.
std::shared_ptr<OpenFolder> openFolderForClearing(const QString& path, int* error, OpenRoute route);

} // namespace haltbox::linuxfs
