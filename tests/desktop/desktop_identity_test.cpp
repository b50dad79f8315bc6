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

TEST(DesktopIdentity, TheIdNamesTheInstalledDesktopEntryAndItsIcon)
{
    const QString id = desktopEntryId();
    QFile desktopEntry(sourceFile(QStringLiteral("share/%1.desktop").arg(id)));
    ASSERT_TRUE(desktopEntry.open(QIODevice::ReadOnly)) << desktopEntry.fileName().toStdString();
    EXPECT_EQ(entryValue(QString::fromUtf8(desktopEntry.readAll()), QStringLiteral("Icon")), id);
    EXPECT_TRUE(QFileInfo::exists(sourceFile(QStringLiteral("share/%1.metainfo.xml").arg(id))));
}

TEST(DesktopIdentity, TheAutostartEntryShowsTheInstalledIcon)
{
    const QString entry =
        autostartEntryText(QStringLiteral("/usr/lib/haltbox/haltbox"), QStringLiteral(" /ata"));
    EXPECT_EQ(entryValue(entry, QStringLiteral("Icon")), QStringLiteral("example.morvane.HaltBox"));
    // Everything else stays as it was.
    EXPECT_EQ(entryValue(entry, QStringLiteral("Exec")), QStringLiteral("/usr/lib/haltbox/haltbox /ata"));
    EXPECT_EQ(entryValue(entry, QStringLiteral("Name")), QStringLiteral("HaltBox"));
}

} // namespace
} // namespace haltbox
