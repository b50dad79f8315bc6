#pragma once

#include "platform/autostart.h"

#include <QString>

#include <optional>

namespace haltbox {

// Starts the program with the desktop session through an XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/haltbox.desktop (~/.config when the variable is not set). The entry
// runs a command at every login, so no one else may write it: it is written 0600 whatever the umask,
// and a folder on its way that the program makes is made 0700 (a folder that exists keeps its mode).
class XdgAutostart final : public Autostart
{
public:
    // programPath: the absolute path of the running program; entryPath: the file to keep.
    XdgAutostart(QString programPath, QString entryPath);
    // The running program, in the current user's autostart folder.
    static XdgAutostart forCurrentUser();
    static QString defaultEntryPath();

    bool enable(const QString& switches, QString* error) override;
    bool disable(QString* error) override;
    std::optional<QString> current() const override;
    // A write makes the new entry as a file beside it, named as the entry with a dot and six letters
    // or digits (mkstemp), and renames it over the entry; a program killed before the rename leaves
    // that file. Removes every such file that no write holds (a write keeps its file locked until
    // the rename): only regular files with exactly such a name, never what a link leads to, nothing
    // else in the folder.
    void removeLeftovers() override;

    const QString& entryPath() const { return m_entryPath; }

private:
    QString m_programPath;
    QString m_entryPath;
};

// The Exec line's program part: the path as one argument, quoted by the desktop-entry rules when it
// holds a reserved character, then escaped as a desktop-entry string value.
QString desktopExecArgument(const QString& path);
// The whole entry.
QString autostartEntryText(const QString& programPath, const QString& switches);
// The switches of an entry's text: what follows the program on its Exec line; nothing when the text
// has no Exec line.
std::optional<QString> autostartEntrySwitches(const QString& entryText);

} // namespace haltbox
