// Folder clearing on Linux: the folder is opened once, one part of its path at a time and never
// through a symbolic link, listed with readdir, and each name is removed with unlinkat relative to
// that descriptor. unlinkat without AT_REMOVEDIR removes links as links and refuses folders, so
// nothing outside the folder and no subfolder is ever touched, even when entries change while the
// clearing runs. The file-system root is never opened for clearing.
#include "platform/folder_files.h"
#include "platform/linux/folder_open.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace haltbox {

namespace {

class LinuxOpenFolder final : public OpenFolder
{
public:
    explicit LinuxOpenFolder(int descriptor) : m_fd(descriptor) {}
    ~LinuxOpenFolder() override { ::close(m_fd); }
    LinuxOpenFolder(const LinuxOpenFolder&) = delete;
    LinuxOpenFolder& operator=(const LinuxOpenFolder&) = delete;

    std::optional<QList<QByteArray>> files() const override
    {
        // fdopendir takes over the descriptor it is given: give it a copy, reading from the start.
        const int copy = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (copy < 0)
            return std::nullopt;
        DIR* dir = ::fdopendir(copy);
        if (dir == nullptr) {
            ::close(copy);
            return std::nullopt;
        }
        QList<QByteArray> names;
        errno = 0;
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            bool folder = entry->d_type == DT_DIR;
            if (entry->d_type == DT_UNKNOWN) {
                struct stat st
                {
                };
                folder = ::fstatat(m_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
            }
            if (!folder)
                names.append(name);
        }
        const bool failed = errno != 0;
        ::closedir(dir);
        if (failed)
            return std::nullopt;
        return names;
    }

    int remove(const QByteArray& name) const override
    {
        // A name is one entry of this folder: never a path, never empty.
        if (name.isEmpty() || name.contains('/') || name == "." || name == "..")
            return EINVAL;
        return ::unlinkat(m_fd, name.constData(), 0) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// Whether openat2 answered that it cannot be used here: a kernel before 5.6 (ENOSYS), a seccomp
// sandbox that refuses unknown calls (EPERM, sometimes ENOSYS), a kernel that does not know a
// flag (EINVAL, E2BIG).
bool openat2Unusable(int error)
{
    return error == ENOSYS || error == EPERM || error == EINVAL || error == E2BIG;
}

std::atomic<bool> g_openat2Unusable{false};

int openWithOpenat2(const QByteArray& path, int flags)
{
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    for (;;) {
        const long fd = ::syscall(SYS_openat2, AT_FDCWD, path.constData(), &how, sizeof how);
        if (fd >= 0 || errno != EINTR)
            return static_cast<int>(fd);
    }
}

int closeWithError(int fd, int error)
{
    ::close(fd);
    errno = error;
    return -1;
}

// From "/", one part at a time: "" and "." stay where they are, ".." goes to the parent of the
// folder reached so far (which was reached without a link, so it is the path's own parent), and any
// other part is opened with O_NOFOLLOW, which refuses a link.
int openByWalk(const QByteArray& path, int flags)
{
    int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const QList<QByteArray> parts = path.split('/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray& part = parts.at(i);
        if (part.isEmpty() || part == ".")
            continue;
        const int next = ::openat(fd, part.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            int error = errno;
            struct stat st
            {
            };
            // A link before the last part: the same answer as openat2 gives.
            if (error == ENOTDIR && i + 1 < parts.size() &&
                ::fstatat(fd, part.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
                error = ELOOP;
            return closeWithError(fd, error);
        }
        ::close(fd);
        fd = next;
    }
    const int opened = ::openat(fd, ".", flags | O_DIRECTORY | O_CLOEXEC);
    const int error = errno;
    ::close(fd);
    errno = error;
    return opened;
}

// The path as the clearing takes it: absolute, without trailing slashes ("/a/b/" and "/a/b" name
// the same folder; a trailing slash would also make the system follow a link at the end), in the
// file system's encoding. Nothing for a path that is not absolute or cannot be a path.
std::optional<QByteArray> nativeFolderPath(const QString& path)
{
    if (path.isEmpty() || !path.startsWith(u'/'))
        return std::nullopt;
    QString folder = path;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    QByteArray native = QFile::encodeName(folder);
    if (native.contains('\0'))
        return std::nullopt;
    return native;
}

bool isFileSystemRoot(int fd)
{
    struct stat folder
    {
    };
    struct stat root
    {
    };
    // When either cannot be seen, the folder is taken for the root: better not cleared than wrong.
    if (::fstat(fd, &folder) != 0 || ::stat("/", &root) != 0)
        return true;
    return folder.st_dev == root.st_dev && folder.st_ino == root.st_ino;
}

} // namespace

namespace linuxfs {

int openFolderWithoutLinks(const QByteArray& path, int flags, OpenRoute route)
{
    if (route != OpenRoute::Walk && !(route == OpenRoute::Best && g_openat2Unusable.load())) {
        const int fd = openWithOpenat2(path, flags);
        if (fd >= 0 || route == OpenRoute::Openat2 || !openat2Unusable(errno))
            return fd;
        g_openat2Unusable.store(true);
    }
    return openByWalk(path, flags);
}

std::shared_ptr<OpenFolder> openFolderForClearing(const QString& path, int* error, OpenRoute route)
{
    int unused = 0;
    int& err = error != nullptr ? *error : unused;
    const std::optional<QByteArray> native = nativeFolderPath(path);
    if (!native) {
        err = EINVAL;
        return nullptr;
    }
    const int fd = openFolderWithoutLinks(*native, O_RDONLY, route);
    if (fd < 0) {
        err = errno;
        return nullptr;
    }
    if (isFileSystemRoot(fd)) {
        ::close(fd);
        err = EPERM;
        return nullptr;
    }
    err = 0;
    return std::make_shared<LinuxOpenFolder>(fd);
}

} // namespace linuxfs

std::shared_ptr<OpenFolder> openFolderForClearing(const QString& path, int* error)
{
    return linuxfs::openFolderForClearing(path, error, linuxfs::OpenRoute::Best);
}

bool folderPathHasLink(const QString& path)
{
    const std::optional<QByteArray> native = nativeFolderPath(path);
    if (!native)
        return false;
    const int fd = linuxfs::openFolderWithoutLinks(*native, O_PATH, linuxfs::OpenRoute::Best);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    const int error = errno;
    if (error == ELOOP)
        return true;
    // ENOTDIR: the last part is a link (to a folder) or no folder at all.
    struct stat st
    {
    };
    return error == ENOTDIR && ::lstat(native->constData(), &st) == 0 && S_ISLNK(st.st_mode) &&
           ::stat(native->constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace haltbox
