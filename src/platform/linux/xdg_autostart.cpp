#include "platform/linux/xdg_autostart.h"

#include "platform/desktop_id.h"
#include "platform/desktop_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTranslator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace haltbox {

namespace {

// Characters that make an Exec argument need quotes.
bool isReserved(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes the folder and every missing folder on its path, each 0700 whatever the umask; a folder that
// exists keeps its mode.
bool makePrivatePath(const QString& folder, QString* error)
{
    const QString clean = QDir::cleanPath(folder);
    qsizetype at = 0;
    while (at >= 0) {
        at = clean.indexOf(QLatin1Char('/'), at + 1);
        const QString part = at < 0 ? clean : clean.left(at);
        if (part.isEmpty())
            continue;
        const QByteArray name = QFile::encodeName(part);
        if (::mkdir(name.constData(), 0700) == 0) {
            // The umask may have taken more than the group's and others' bits.
            if (::chmod(name.constData(), 0700) != 0) {
                *error = QStringLiteral("%1: %2").arg(part, systemError(errno));
                return false;
            }
            continue;
        }
        struct stat st
        {
        };
        if (errno == EEXIST && ::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        *error =
            QCoreApplication::translate("haltbox::Autostart", "the folder %1 could not be made").arg(part);
        return false;
    }
    return true;
}

// The temporary files of writePrivateFile: the file's name, a dot, then the six characters that
// mkstemp puts in place of "XXXXXX" (ASCII letters and digits).
constexpr char kTemporarySuffix[] = ".XXXXXX";

bool isTemporaryName(const QByteArray& name, const QByteArray& fileName)
{
    constexpr qsizetype kRandom = sizeof(kTemporarySuffix) - 2;
    if (name.size() != fileName.size() + 1 + kRandom || !name.startsWith(fileName) ||
        name.at(fileName.size()) != '.')
        return false;
    return std::all_of(name.cend() - kRandom, name.cend(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Writes the file whole or not at all: a new file beside it, made 0600 (mkstemp), written, flushed
// to disk and renamed over the old one. The new file stays locked (flock) until it has its name, so
// that it is never taken for the leftover of a write that was cut off.
bool writePrivateFile(const QString& path, const QByteArray& data, QString* error)
{
    QByteArray temp = QFile::encodeName(path) + kTemporarySuffix;
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = QStringLiteral("%1: %2").arg(path, systemError(errno));
        return false;
    }
    const auto fail = [&](int e) {
        ::close(fd);
        ::unlink(temp.constData());
        *error = QStringLiteral("%1: %2").arg(path, systemError(e));
        return false;
    };
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fchmod(fd, 0600) != 0)
        return fail(errno);
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(errno);
        done += n;
    }
    if (::fsync(fd) != 0)
        return fail(errno);
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0)
        return fail(errno);
    // The data is on disk (fsync) and has its name: closing can lose nothing now.
    ::close(fd);
    return true;
}

// Removes the temporary files of writePrivateFile for `path` in its folder that no write holds.
void removeTemporaryFiles(const QString& path)
{
    const QFileInfo file(path);
    const QByteArray fileName = QFile::encodeName(file.fileName());
    DIR* dir = ::opendir(QFile::encodeName(file.absolutePath()).constData());
    if (dir == nullptr)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (!isTemporaryName(QByteArray(name), fileName))
            continue;
        // A regular file only: a link is never followed, and nothing else is opened.
        struct stat named
        {
        };
        if (::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
            continue;
        const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened
        {
        };
        // The same file still (nothing put another in its place meanwhile), and no write holds it.
        if (::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// The comment in each language whose catalogue the program carries (built into it under ":/i18n"):
// "Comment[de]=...", one line each.
QString translatedComments()
{
    QString lines;
    const QDir catalogues(QStringLiteral(":/i18n"));
    static const QRegularExpression language(QStringLiteral("^haltbox_([a-z][a-z])\\.qm$"));
    for (const QString& file : catalogues.entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = language.match(file);
        QTranslator catalogue;
        if (!match.hasMatch() || !catalogue.load(catalogues.filePath(file)))
            continue;
        QString text = catalogue.translate(kDesktopEntryContext, kAutostartComment);
        if (text.isEmpty())
            continue;
        // One line, as a desktop entry's value is.
        text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n"));
        lines += QStringLiteral("Comment[%1]=%2\n").arg(match.captured(1), text);
    }
    return lines;
}

} // namespace

QString desktopExecArgument(const QString& path)
{
    QString argument;
    const bool quote = std::any_of(path.begin(), path.end(), isReserved) || path.isEmpty();
    if (quote) {
        argument += QLatin1Char('"');
        for (const QChar c : path) {
            // Inside quotes, these four are escaped with a backslash.
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                argument += QLatin1Char('\\');
            argument += c;
        }
        argument += QLatin1Char('"');
    } else {
        argument = path;
    }
    // A literal "%" is written "%%" (a single one starts a field code).
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // The Exec value is a string value: its backslashes are escaped once more, and line breaks
    // cannot stand in it.
    QString value;
    for (const QChar c : argument) {
        if (c == u'\\')
            value += QStringLiteral("\\\\");
        else if (c == u'\n')
            value += QStringLiteral("\\n");
        else if (c == u'\t')
            value += QStringLiteral("\\t");
        else if (c == u'\r')
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

QString autostartEntryText(const QString& programPath, const QString& switches)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=HaltBox\n"
                          "Comment=%5\n"
                          "%6"
                          "Exec=%1%2\n"
                          "Icon=%3\n"
                          "Terminal=false\n"
                          "StartupWMClass=%4\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(desktopExecArgument(programPath), switches, desktopEntryId(), applicationName(),
             QString::fromLatin1(kAutostartComment), translatedComments());
}

XdgAutostart::XdgAutostart(QString programPath, QString entryPath)
    : m_programPath(std::move(programPath)), m_entryPath(std::move(entryPath))
{
}

QString XdgAutostart::defaultEntryPath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/haltbox.desktop");
}

XdgAutostart XdgAutostart::forCurrentUser()
{
    return XdgAutostart(QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath(),
                        defaultEntryPath());
}

bool XdgAutostart::enable(const QString& switches, QString* error)
{
    QString reason;
    if (!makePrivatePath(QFileInfo(m_entryPath).absolutePath(), &reason) ||
        !writePrivateFile(m_entryPath, autostartEntryText(m_programPath, switches).toUtf8(), &reason)) {
        if (error != nullptr)
            *error = reason;
        return false;
    }
    return true;
}

bool XdgAutostart::disable(QString* error)
{
    QFile file(m_entryPath);
    if (!file.exists() || file.remove())
        return true;
    if (error != nullptr)
        *error = QStringLiteral("%1: %2").arg(m_entryPath, file.errorString());
    return false;
}

void XdgAutostart::removeLeftovers()
{
    removeTemporaryFiles(m_entryPath);
}

std::optional<QString> XdgAutostart::current() const
{
    QFile file(m_entryPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An entry without an Exec line is not one this program wrote: it is reported with switches that
    // no options give, so that it is written anew.
    return autostartEntrySwitches(QString::fromUtf8(file.read(64 * 1024))).value_or(QStringLiteral("?"));
}

std::optional<QString> autostartEntrySwitches(const QString& entryText)
{
    for (const QStringView line : QStringView(entryText).split(u'\n')) {
        if (!line.startsWith(u"Exec="))
            continue;
        const QStringView value = line.sliced(5);
        qsizetype end = 0;
        if (value.startsWith(u'"')) {
            // A quoted program: up to the closing quote, passing escaped characters.
            end = 1;
            while (end < value.size() && value[end] != u'"')
                end += value[end] == u'\\' ? 2 : 1;
            end = std::min(end + 1, value.size());
        } else {
            end = value.indexOf(u' ');
            if (end < 0)
                end = value.size();
        }
        return value.sliced(end).toString();
    }
    return std::nullopt;
}

} // namespace haltbox
