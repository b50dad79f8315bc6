/*
 * Finds the installed applications that can open a MIME type by reading the XDG folders from the
 * environment, the shared MIME database's alias files, the desktop entries under each data
 * folder's applications folder, and the mimeapps.list files. xdgApplicationsFor ties these
 * together. It gathers the type's names and indexes the desktop entries by id in folder order. It
 * then walks the list files from most to least important, taking defaults, collecting added
 * associations and gathering removed ones, and last falls back to the entries that list the type.
 * desktopOpenerFor reduces all this to one of three answers.
 */
#include "platform/linux/xdg_mime_apps.h"

#include "platform/file_openers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

namespace haltbox {

namespace {

// An unset or relative value is ignored, so with XDG_CONFIG_HOME unset the result is the home
// folder plus "/.config".
QString homeFolder(const char* variable, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : QDir::homePath() + fallback;
}

// Only absolute entries of the colon list are kept, and the fallback is used only when none is:
// "rel:/opt" gives "/opt", while "rel" alone gives the fallback.
QStringList folderList(const char* variable, const QStringList& fallback)
{
    QStringList folders;
    for (const QString& folder : qEnvironmentVariable(variable).split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder))
            folders << folder;
    }
    return folders.isEmpty() ? fallback : folders;
}

// The groups of a desktop-entry style file: group name -> key -> value (no locale keys needed).
using IniGroups = QHash<QString, QHash<QString, QString>>;

// An unreadable file gives no groups. Pairs before any header go under the empty group name. A
// line with no "=", or with "=" first, is dropped. A repeated key keeps its last value.
IniGroups readIni(const QString& path)
{
    IniGroups groups;
    QFile file(path);
    // A few kilobytes at most; a larger file is not one of these.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return groups;
    QString group;
    // Splitting on newlines and then trimming also drops a trailing carriage return.
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            groups[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return groups;
}

QStringList listValue(const QString& value)
{
    return value.split(u';', Qt::SkipEmptyParts);
}

// The type itself and every name the shared MIME database gives it.
QSet<QString> namesOf(const QString& mimeType, const QStringList& dataDirs)
{
    QHash<QString, QString> canonical;
    for (const QString& dir : dataDirs) {
        QFile aliases(dir + QStringLiteral("/mime/aliases"));
        if (!aliases.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : aliases.readAll().split('\n')) {
            const QList<QByteArray> pair = line.simplified().split(' ');
            if (pair.size() == 2)
                canonical.insert(QString::fromUtf8(pair[0]), QString::fromUtf8(pair[1]));
        }
    }
    // When the type is itself an alias, main is its canonical name, so "application/x-pdf" aliased
    // to "application/pdf" yields both names, plus every other alias of "application/pdf".
    const QString main = canonical.value(mimeType, mimeType);
    QSet<QString> names{mimeType, main};
    for (auto it = canonical.cbegin(); it != canonical.cend(); ++it) {
        if (it.value() == main)
            names.insert(it.key());
    }
    return names;
}

// The program that a desktop entry runs is installed.
bool programInstalled(const QHash<QString, QString>& entry)
{
    // TryExec wins. Otherwise Exec supplies its first word, or the text between its opening quote
    // and the next quote (the rest of the line when there is no closing quote).
    QString program = entry.value(QStringLiteral("TryExec"));
    if (program.isEmpty()) {
        const QString exec = entry.value(QStringLiteral("Exec")).trimmed();
        if (exec.startsWith(u'"'))
            program = exec.mid(1, exec.indexOf(u'"', 1) - 1);
        else
            program = exec.section(u' ', 0, 0);
    }
    if (program.isEmpty())
        return false;
    if (QDir::isAbsolutePath(program))
        return QFileInfo(program).isExecutable();
    // A bare name counts as installed when it is found on the PATH.
    return !QStandardPaths::findExecutable(program).isEmpty();
}

struct DesktopEntry
{
    QStringList mimeTypes;
    bool usable = false;
};

// Every desktop entry by its id; an entry of a more important folder hides one of the same id.
QHash<QString, DesktopEntry> desktopEntries(const QStringList& dataDirs, QStringList& order)
{
    QHash<QString, DesktopEntry> entries;
    for (const QString& dir : dataDirs) {
        const QString applications = dir + QStringLiteral("/applications");
        QDirIterator it(applications, {QStringLiteral("*.desktop")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The id is the path below the applications folder with "/" replaced by "-", so
            // "kde/okular.desktop" becomes "kde-okular.desktop".
            QString id = path.mid(applications.size() + 1);
            id.replace(u'/', u'-');
            // The first folder that holds an id wins even when its entry is unusable, and order
            // records ids as they are first met.
            if (entries.contains(id))
                continue;
            const QHash<QString, QString> entry = readIni(path).value(QStringLiteral("Desktop Entry"));
            DesktopEntry made;
            made.mimeTypes = listValue(entry.value(QStringLiteral("MimeType")));
            // Usable means Hidden is not "true", Type is "Application" or absent, and the program
            // is installed.
            made.usable = entry.value(QStringLiteral("Hidden")) != QStringLiteral("true") &&
                          entry.value(QStringLiteral("Type"), QStringLiteral("Application")) ==
                              QStringLiteral("Application") &&
                          programInstalled(entry);
            entries.insert(id, made);
            order << id;
        }
    }
    return entries;
}

} // namespace

XdgMimeDirs xdgMimeDirsFromEnvironment()
{
    XdgMimeDirs dirs;
    dirs.configDirs << homeFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"))
                    << folderList("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    dirs.dataDirs << homeFolder("XDG_DATA_HOME", QStringLiteral("/.local/share"))
                  << folderList("XDG_DATA_DIRS",
                                {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        dirs.desktops << desktop.toLower();
    return dirs;
}

QStringList xdgApplicationsFor(const QString& mimeType, const XdgMimeDirs& dirs)
{
    const QSet<QString> names = namesOf(mimeType, dirs.dataDirs);
    QStringList order;
    const QHash<QString, DesktopEntry> entries = desktopEntries(dirs.dataDirs, order);

    // The mimeapps.list files, most important first.
    QStringList lists;
    // For each folder the desktop-specific lists come before the plain one, and the config folders
    // come before the data folders' applications folders.
    const auto addLists = [&](const QString& folder) {
        for (const QString& desktop : dirs.desktops)
            lists << folder + u'/' + desktop + QStringLiteral("-mimeapps.list");
        lists << folder + QStringLiteral("/mimeapps.list");
    };
    for (const QString& dir : dirs.configDirs)
        addLists(dir);
    for (const QString& dir : dirs.dataDirs)
        addLists(dir + QStringLiteral("/applications"));

    QStringList found;
    QSet<QString> removed;
    // Adds an id once, skipping removed ids and unusable ones; an unknown id reads as a default
    // DesktopEntry, which is not usable.
    const auto take = [&](const QString& id) {
        if (!removed.contains(id) && entries.value(id).usable && !found.contains(id))
            found << id;
    };
    QStringList added;
    for (const QString& path : lists) {
        const IniGroups groups = readIni(path);
        for (const QString& name : names) {
            for (const QString& id :
                 listValue(groups.value(QStringLiteral("Default Applications")).value(name)))
                take(id);
            for (const QString& id :
                 listValue(groups.value(QStringLiteral("Added Associations")).value(name))) {
                if (!removed.contains(id))
                    added << id;
            }
        }
        // Removals are gathered only after this file's defaults and added ids are read, so they
        // never stop a default named in the same file or a more important one.
        for (const QString& name : names) {
            for (const QString& id :
                 listValue(groups.value(QStringLiteral("Removed Associations")).value(name)))
                removed.insert(id);
        }
    }
    // Added associations come after every file's defaults, and take checks them against the full
    // set of removals.
    for (const QString& id : added)
        take(id);
    // Last come the entries whose MimeType names any of the type's names, in the order in which
    // the entries were first met.
    for (const QString& id : order) {
        for (const QString& type : entries.value(id).mimeTypes) {
            if (names.contains(type))
                take(id);
        }
    }
    return found;
}

// Returns the first of these found on the PATH, or the empty text when none is.
QString xdgFileOpener()
{
    // As Qt looks for them, where no desktop portal opens files.
    for (const QString& program :
         {QStringLiteral("xdg-open"), QStringLiteral("kfmclient"), QStringLiteral("gnome-open")}) {
        const QString path = QStandardPaths::findExecutable(program);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// NoOpener when no opener program exists, NoReader when one exists but no application handles the
// type, otherwise Found. Every call rereads the environment and all the files.
Shell::Opener desktopOpenerFor(const QString& mimeType)
{
    if (xdgFileOpener().isEmpty())
        return Shell::Opener::NoOpener;
    return xdgApplicationsFor(mimeType, xdgMimeDirsFromEnvironment()).isEmpty() ? Shell::Opener::NoReader
                                                                                : Shell::Opener::Found;
}

} // namespace haltbox
