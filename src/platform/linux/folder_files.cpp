// Folder clearing on Linux: the folder is opened once (never through a link at its end), listed
// with readdir, and each name is removed with unlinkat relative to that descriptor. unlinkat
// without AT_REMOVEDIR removes links as links and refuses folders, so nothing outside the folder
// and no subfolder is ever touched, even when entries change while the clearing runs.
#include "platform/folder_files.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

} // namespace

std::shared_ptr<OpenFolder> openFolderForClearing(const QString& path, int* error)
{
    int unused = 0;
    int& err = error != nullptr ? *error : unused;
    if (path.isEmpty() || !path.startsWith(u'/')) {
        err = EINVAL;
        return nullptr;
    }
    // "/a/b/" and "/a/b" name the same folder; a trailing slash would also make the system follow
    // a link at the end of the path, so it goes.
    QString folder = path;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    const QByteArray native = QFile::encodeName(folder);
    if (native.contains('\0')) {
        err = EINVAL;
        return nullptr;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return nullptr;
    }
    err = 0;
    return std::make_shared<LinuxOpenFolder>(fd);
}

} // namespace haltbox
