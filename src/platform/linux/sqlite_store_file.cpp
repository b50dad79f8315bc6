/*
 * Handles the store file and its folder through POSIX calls: it resolves the path, looks at what
 * is there, creates folders and the file with owner-only modes, moves a damaged file and its
 * journal to a free name, and takes the advisory folder lock. StoreFile keeps only the absolute
 * path and the privateFolder flag, so each method looks at the file system afresh, and two calls
 * can see different states. The lock waits by polling a non-blocking flock every few milliseconds,
 * so that it can honour both a deadline and g_terminationPending.
 */
#include "platform/linux/sqlite_store_file.h"

#include "platform/linux/termination_pending.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace haltbox::sqlitestore {

namespace {

QByteArray fileName(const QString& path)
{
    // Every system call below takes the path in the local 8-bit file name encoding that
    // QFile::encodeName gives.
    return QFile::encodeName(path);
}

bool pathExists(const QString& path)
{
    struct stat st = {};
    // lstat, not stat, so a symbolic link whose target is missing still counts as present.
    return ::lstat(fileName(path).constData(), &st) == 0;
}

// Renames without ever replacing an existing file. Fails with EEXIST when to exists.
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS means the kernel or file system does not offer RENAME_NOREPLACE; any other
    // error is returned as it is.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without RENAME_NOREPLACE: a new link fails when the name is taken.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    // The link already holds the file under the new name, so the result of unlinking the old name
    // is not checked.
    return 0;
}

} // namespace

StoreFile::StoreFile(const QString& filePath, bool privateFolder)
    : m_path(QFileInfo(filePath).absoluteFilePath()), m_privateFolder(privateFolder)
{
}

QString StoreFile::defaultPath()
{
    const QString chosen = qEnvironmentVariable("HALTBOX_REGISTRY");
    // An empty HALTBOX_REGISTRY counts as unset.
    if (!chosen.isEmpty())
        return QFileInfo(chosen).absoluteFilePath();
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The base directory specification ignores a relative XDG_CONFIG_HOME.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/Morvane/HaltBox/registry.sqlite");
}

QString StoreFile::folder() const
{
    return QFileInfo(m_path).absolutePath();
}

bool StoreFile::exists() const
{
    return pathExists(m_path);
}

QString StoreFile::notAFile() const
{
    const QByteArray name = fileName(m_path);
    struct stat st = {};
    // stat follows links, so when stat fails but lstat succeeds the path is a link to nothing;
    // when both fail nothing is there and the text is empty.
    if (::stat(name.constData(), &st) != 0)
        return ::lstat(name.constData(), &st) == 0
                   ? QCoreApplication::translate("haltbox::SettingsStore", "it is a symbolic link to nothing")
                   : QString();
    if (S_ISREG(st.st_mode))
        return QString();
    if (S_ISDIR(st.st_mode))
        return QCoreApplication::translate("haltbox::SettingsStore", "it is a folder, not a file");
    return QCoreApplication::translate("haltbox::SettingsStore", "it is not a regular file");
}

bool StoreFile::notRegular() const
{
    struct stat st = {};
    return ::stat(fileName(m_path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool StoreFile::unreadable() const
{
    // Only a permission error counts, so a missing file (ENOENT) is not reported as unreadable.
    return ::access(fileName(m_path).constData(), R_OK) != 0 && (errno == EACCES || errno == EPERM);
}

QString StoreFile::damagedName(const QString& when) const
{
    return m_path + QStringLiteral(".damaged-") + when;
}

std::optional<FileStamp> StoreFile::stamp() const
{
    struct stat st = {};
    if (::stat(fileName(m_path).constData(), &st) != 0)
        return std::nullopt;
    // Device and inode tell a replaced file from the same one, and size with nanosecond mtime tell
    // a rewritten one.
    return FileStamp{static_cast<std::int64_t>(st.st_dev), static_cast<std::int64_t>(st.st_ino),
                     static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
                     static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

RegResult StoreFile::prepareFolder() const
{
    const QString folderPath = folder();
    QStringList missing;
    // Walks up to the first ancestor that exists and collects the missing folders outermost first:
    // for /a/b/c with only /a present, missing becomes /a/b, /a/b/c. The up == dir test stops the
    // walk at the root.
    for (QString dir = folderPath; !pathExists(dir);) {
        missing.prepend(dir);
        const QString up = QFileInfo(dir).absolutePath();
        if (up == dir)
            break;
        dir = up;
    }
    for (const QString& dir : std::as_const(missing)) {
        // EEXIST is accepted because another process may make the same folder between the check
        // and mkdir.
        if (::mkdir(fileName(dir).constData(), 0700) != 0 && errno != EEXIST)
            return errno == EACCES || errno == EPERM ? regerr::AccessDenied : regerr::CantWrite;
    }
    if (m_privateFolder) {
        struct stat st = {};
        const QByteArray name = fileName(folderPath);
        // Only group or world bits lead to a chmod; a folder that is already 0700 or narrower is
        // left as it is.
        if (::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077) != 0)
            ::chmod(name.constData(), 0700);
    }
    return regerr::Success;
}

RegResult StoreFile::prepareFile() const
{
    const int fd =
        ::open(fileName(m_path).constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? regerr::AccessDenied : regerr::CantOpen;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return regerr::CantOpen;
    }
    // An existing file keeps its owner bits; only group and world access is taken away.
    if ((st.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    ::close(fd);
    return regerr::Success;
}

RegResult StoreFile::moveAside() const
{
    // Local time to the second names the copy, so moves within the same second share a base and
    // take the -2, -3 suffixes.
    const QString stampText = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = damagedName(stampText);
    const QString journal = m_path + QStringLiteral("-journal");
    // When there is no journal, it counts as already moved.
    bool journalMoved = !pathExists(journal);
    // Tries up to 999 names, skipping any name whose file or journal name is already taken.
    for (int n = 1; n < 1000; ++n) {
        const QString target = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        const QString targetJournal = target + QStringLiteral("-journal");
        if (pathExists(target) || pathExists(targetJournal))
            continue;
        if (!journalMoved) {
            const int err = renameNoReplace(fileName(journal), fileName(targetJournal));
            // EEXIST means another process took the name after the check, so the next name is
            // tried; ENOENT means the journal is gone already.
            if (err == EEXIST)
                continue;
            if (err != 0 && err != ENOENT)
                return regerr::CantWrite;
            journalMoved = true;
        }
        const int err = renameNoReplace(fileName(m_path), fileName(target));
        if (err == EEXIST)
            continue;
        // ENOENT counts as success, because the file is no longer at the path.
        if (err != 0 && err != ENOENT)
            return regerr::CantWrite;
        return regerr::Success;
    }
    return regerr::CantWrite;
}

FolderLock::FolderLock(const QString& folder)
    : m_fd(::open(fileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FolderLock::lock(Mode mode, std::chrono::steady_clock::time_point deadline)
{
    if (m_fd < 0)
        return true;
    const int operation = mode == Mode::Exclusive ? LOCK_EX : LOCK_SH;
    ::flock(m_fd, LOCK_UN);
    for (;;) {
        if (::flock(m_fd, operation | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        // Errors other than contention leave the folder unlocked and return true, the same as for
        // a folder that cannot be opened.
        if (errno != EWOULDBLOCK)
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline || g_terminationPending.load(std::memory_order_relaxed))
            return false;
        // Sleeps 5 ms at most and never past the deadline: with 3 ms left it sleeps 3 ms, and the
        // next pass sees the deadline reached.
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(deadline - now, std::chrono::milliseconds(5)));
    }
}

} // namespace haltbox::sqlitestore
