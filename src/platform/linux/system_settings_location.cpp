/*
 * Finds the settings files of the system: the layer in the XDG_CONFIG_DIRS folders, and the policy
 * file in the HALTBOX_POLICY_DIR folder. The policy file is taken only when it and every folder
 * above it pass untrustedReason. pathChain lists the file and its parents, linkStatus supplies
 * lstat results to that check, and readSystemSettingsBytes reads a chosen file with a bound on its
 * size.
 */
#include "platform/system_settings_location.h"

#include "platform/linux/policy_trust.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef HALTBOX_POLICY_DIR
#error "HALTBOX_POLICY_DIR names the folder of the system's policy file"
#endif

namespace haltbox {

QStringList systemSettingsFolders()
{
    // An unset or empty XDG_CONFIG_DIRS falls back to /etc/xdg; a value made only of colons yields
    // no folder at all.
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    QStringList folders;
    for (const QString& folder : dirs.split(u':', Qt::SkipEmptyParts)) {
        // The base directory specification ignores relative paths.
        if (QDir::isAbsolutePath(folder))
            folders.append(folder + QStringLiteral("/Morvane/HaltBox"));
    }
    return folders;
}

QString systemSettingsFile(const QString& name)
{
    // The first folder, in XDG_CONFIG_DIRS order, holding an entry of that name wins, even a
    // folder; an empty string when none does.
    for (const QString& folder : systemSettingsFolders()) {
        const QString path = folder + u'/' + name;
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

std::optional<QString> untrustedReason(const QStringList& chain,
                                       const std::function<PathStatus(const QString&)>& statusOf,
                                       const QList<unsigned>& trustedOwners)
{
    // Paths are checked from the file upward, and the first one that fails ends the check, so the
    // reason names the lowest failing path.
    for (const QString& path : chain) {
        const PathStatus status = statusOf(path);
        if (!status.exists)
            return QCoreApplication::translate("haltbox::SystemLayer", "%1 cannot be examined").arg(path);
        if (status.isLink)
            return QCoreApplication::translate("haltbox::SystemLayer", "%1 is a symbolic link").arg(path);
        // trustedOwners holds 0, and in a test build also the running user; the message still
        // names root.
        if (!trustedOwners.contains(status.owner))
            return QCoreApplication::translate("haltbox::SystemLayer", "%1 does not belong to root")
                .arg(path);
        // Only the group and other write bits count: a root-owned file with mode 0644 passes, one
        // with 0664 fails.
        if ((status.mode & (S_IWGRP | S_IWOTH)) != 0)
            return QCoreApplication::translate("haltbox::SystemLayer",
                                               "%1 can be written by users other than root")
                .arg(path);
    }
    return std::nullopt;
}

// Example: /etc/hb/p.ini with an empty stopAt gives /etc/hb/p.ini, /etc/hb, /etc, /; /tmp/t/p with
// stopAt /tmp/t gives /tmp/t/p, /tmp/t. A relative path ends at its first element: a/b gives a/b,
// a.
QStringList pathChain(const QString& file, const QString& stopAt)
{
    QStringList chain{file};
    QString path = file;
    while (path != u'/' && path != stopAt) {
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash < 0)
            break;
        path = slash == 0 ? QStringLiteral("/") : path.left(slash);
        chain.append(path);
    }
    return chain;
}

namespace {

// lstat, not stat, so a symbolic link is reported as a link rather than as its target; when lstat
// fails the status comes back without exists set.
PathStatus linkStatus(const QString& path)
{
    struct stat st
    {
    };
    PathStatus status;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return status;
    status.exists = true;
    status.isLink = S_ISLNK(st.st_mode);
    status.owner = st.st_uid;
    status.mode = st.st_mode;
    return status;
}

} // namespace

PolicyFileLocation policySettingsFile(const QString& name)
{
    QString folder = QStringLiteral(HALTBOX_POLICY_DIR);
    // By default only uid 0 is a trusted owner.
    QList<unsigned> trusted{0};
    QString stopAt;
#ifdef HALTBOX_TEST_HOOKS
    // A build for the tests alone may be pointed at a folder of the test's own, which the running
    // user owns; the folders above it are the test's temporary space and are not looked at.
    const QString testFolder = qEnvironmentVariable("HALTBOX_TEST_POLICY_DIR");
    if (!testFolder.isEmpty()) {
        folder = testFolder;
        stopAt = testFolder;
        trusted.append(::getuid());
    }
#endif
    PolicyFileLocation location;
    location.shownFile = folder + u'/' + name;
    struct stat st
    {
    };
    // With no entry at that path, only shownFile is set and no trust check is made.
    if (::lstat(QFile::encodeName(location.shownFile).constData(), &st) != 0)
        return location;
    // The chain reaches / (or the test folder), so a parent folder that is a link, has another
    // owner, or can be written by others rejects the file as well.
    if (const std::optional<QString> why =
            untrustedReason(pathChain(location.shownFile, stopAt), linkStatus, trusted)) {
        location.untrusted = *why;
        return location;
    }
    // file is set only after every path in the chain passed.
    location.file = location.shownFile;
    return location;
}

SystemFileBytes readSystemSettingsBytes(const QString& path, qint64 maxBytes)
{
    SystemFileBytes read;
    // Without blocking: opening a FIFO for reading would otherwise wait for a writer, for good.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        read.error = QString::fromLocal8Bit(std::strerror(errno));
        return read;
    }
    struct stat st
    {
    };
    // Checked on the opened descriptor rather than the path, so the file tested is the file read;
    // a FIFO or device is refused here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        read.error = QCoreApplication::translate("haltbox::SettingsStore", "it is not a regular file");
        return read;
    }
    // One byte more than maxBytes is asked for, so a longer file shows by its size: with maxBytes
    // 4 and a 10-byte file, 5 bytes come back.
    read.bytes.resize(maxBytes + 1);
    qint64 total = 0;
    while (total < read.bytes.size()) {
        const ssize_t n =
            ::read(fd, read.bytes.data() + total, static_cast<size_t>(read.bytes.size() - total));
        // A read interrupted by a signal is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            read.error = QString::fromLocal8Bit(std::strerror(errno));
            read.bytes.clear();
            ::close(fd);
            return read;
        }
        if (n == 0)
            break;
        total += n;
    }
    ::close(fd);
    // Cuts the buffer to what was actually read when the file ended before maxBytes + 1 bytes.
    read.bytes.truncate(total);
    return read;
}

} // namespace haltbox
