#include "platform/system_settings_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace haltbox {

QString systemSettingsFile(const QString& name)
{
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    const QStringList folders = dirs.split(u':', Qt::SkipEmptyParts);
    for (const QString& folder : folders) {
        // The base directory specification ignores relative paths.
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QString path = folder + QStringLiteral("/Morvane/HaltBox/") + name;
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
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
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        read.error = QCoreApplication::translate("haltbox::SettingsStore", "it is not a regular file");
        return read;
    }
    read.bytes.resize(maxBytes + 1);
    qint64 total = 0;
    while (total < read.bytes.size()) {
        const ssize_t n =
            ::read(fd, read.bytes.data() + total, static_cast<size_t>(read.bytes.size() - total));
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
    read.bytes.truncate(total);
    return read;
}

} // namespace haltbox
