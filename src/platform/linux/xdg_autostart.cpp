#include "platform/linux/xdg_autostart.h"

#include "platform/desktop_id.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include <utility>

namespace haltbox {

namespace {

// Characters that make an Exec argument need quotes.
bool isReserved(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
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
                          "Comment=Ends the desktop session at a chosen moment\n"
                          "Exec=%1%2\n"
                          "Icon=%3\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(desktopExecArgument(programPath), switches, desktopEntryId());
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
    const QString folder = QFileInfo(m_entryPath).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error != nullptr)
            *error = QStringLiteral("the folder %1 could not be made").arg(folder);
        return false;
    }
    QSaveFile file(m_entryPath);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(autostartEntryText(m_programPath, switches).toUtf8()) < 0 || !file.commit()) {
        if (error != nullptr)
            *error = QStringLiteral("%1: %2").arg(m_entryPath, file.errorString());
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

} // namespace haltbox
