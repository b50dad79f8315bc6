// The names the program gives the desktop are the names that the installation puts there.
#include "platform/desktop_id.h"
#include "platform/linux/xdg_autostart.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace haltbox {
namespace {

// The value of `key` in a desktop entry's text, or a null text.
QString entryValue(const QString& entry, const QString& key)
{
    for (const QString& line : entry.split(u'\n')) {
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return {};
}

QString sourceFile(const QString& relative)
{
    return QStringLiteral(HALTBOX_SOURCE_DIR "/") + relative;
}

// The entry that the build installs is named by the id and names the icon by it; it names the
// windows' X11 class (WM_CLASS, which Qt takes from the application name) as StartupWMClass, so that
// a dock ties the running windows to their launcher.
TEST(DesktopIdentity, TheIdNamesTheInstalledDesktopEntryItsIconAndItsWindows)
{
    const QString id = desktopEntryId();
    QFile desktopEntry(QStringLiteral(HALTBOX_DESKTOP_ENTRY));
    EXPECT_EQ(QFileInfo(desktopEntry).fileName(), id + QStringLiteral(".desktop"));
    ASSERT_TRUE(desktopEntry.open(QIODevice::ReadOnly)) << desktopEntry.fileName().toStdString();
    const QString entry = QString::fromUtf8(desktopEntry.readAll());
    EXPECT_EQ(entryValue(entry, QStringLiteral("Icon")), id);
    EXPECT_EQ(entryValue(entry, QStringLiteral("StartupWMClass")), QStringLiteral("HaltBox"));
    EXPECT_EQ(entryValue(entry, QStringLiteral("StartupWMClass")), applicationName());
    EXPECT_TRUE(QFileInfo::exists(sourceFile(QStringLiteral("share/%1.metainfo.xml").arg(id))));
}

TEST(DesktopIdentity, TheAutostartEntryShowsTheInstalledIconAndNamesTheWindows)
{
    const QString entry =
        autostartEntryText(QStringLiteral("/usr/lib/haltbox/haltbox"), QStringLiteral(" /ata"));
    EXPECT_EQ(entryValue(entry, QStringLiteral("Icon")), QStringLiteral("example.morvane.HaltBox"));
    EXPECT_EQ(entryValue(entry, QStringLiteral("StartupWMClass")), applicationName());
    // Everything else stays as it was.
    EXPECT_EQ(entryValue(entry, QStringLiteral("Exec")), QStringLiteral("/usr/lib/haltbox/haltbox /ata"));
    EXPECT_EQ(entryValue(entry, QStringLiteral("Name")), QStringLiteral("HaltBox"));
}

} // namespace
} // namespace haltbox
