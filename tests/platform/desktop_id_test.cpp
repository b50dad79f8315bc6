// The names the program gives the desktop are the names that the installation puts there.
#include "platform/desktop_id.h"
#include "platform/linux/xdg_autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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

// The output of a validator run on a file: its exit code and what it printed.
struct Validation
{
    int exitCode = -1;
    QString output;
};

Validation validate(const QStringList& command)
{
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(command.first(), command.mid(1));
    if (!run.waitForFinished(60000))
        return {-1, QStringLiteral("did not finish")};
    return {run.exitCode(), QString::fromUtf8(run.readAll())};
}

// The installed entry and metadata speak German and French too (a launcher search for
// "Herunterfahren" finds the program), and stay valid with those fields.
TEST(DesktopIdentity, TheDesktopEntryAndMetadataSpeakEveryLanguage)
{
    QFile desktopEntry(QStringLiteral(HALTBOX_DESKTOP_ENTRY));
    ASSERT_TRUE(desktopEntry.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(desktopEntry.readAll());
    for (const char* key : {"GenericName", "Comment", "Keywords"}) {
        for (const char* language : {"de", "fr"}) {
            const QString field = QStringLiteral("%1[%2]").arg(QLatin1String(key), QLatin1String(language));
            const QString value = entryValue(entry, field);
            EXPECT_FALSE(value.isEmpty()) << field.toStdString();
            EXPECT_NE(value, entryValue(entry, QLatin1String(key))) << field.toStdString();
        }
    }
    EXPECT_TRUE(entryValue(entry, QStringLiteral("Keywords[de]"))
                    .split(u';')
                    .contains(QStringLiteral("Herunterfahren")));
    const Validation desktop = validate({QStringLiteral("desktop-file-validate"), desktopEntry.fileName()});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output.toStdString();
    EXPECT_EQ(desktop.output.trimmed(), QString()) << "no hints either";

    const QString metainfoPath =
        QFileInfo(desktopEntry).dir().filePath(desktopEntryId() + QStringLiteral(".metainfo.xml"));
    QFile metainfo(metainfoPath);
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly)) << metainfoPath.toStdString();
    const QString metadata = QString::fromUtf8(metainfo.readAll());
    for (const char* language : {"de", "fr"}) {
        EXPECT_TRUE(
            metadata.contains(QStringLiteral("<summary xml:lang=\"%1\">").arg(QLatin1String(language))))
            << language;
        EXPECT_EQ(metadata.count(QStringLiteral("<p xml:lang=\"%1\">").arg(QLatin1String(language))), 2)
            << language;
    }
    const Validation appstream = validate({QStringLiteral("appstreamcli"), QStringLiteral("validate"),
                                           QStringLiteral("--no-net"), metainfoPath});
    EXPECT_EQ(appstream.exitCode, 0) << appstream.output.toStdString();
}

// The autostart entry that the program writes carries its comment in every language it speaks.
TEST(DesktopIdentity, TheAutostartEntryHasTheCommentInEveryLanguageItCarries)
{
    const QString entry = autostartEntryText(QStringLiteral("/usr/lib/haltbox/haltbox"), QString());
    EXPECT_EQ(entryValue(entry, QStringLiteral("Comment")),
              QStringLiteral("Ends the desktop session at a chosen moment"));
    // These tests carry no catalogue: the entry has the English comment alone, and no empty field.
    EXPECT_FALSE(entry.contains(QStringLiteral("]=\n")));
}

} // namespace
} // namespace haltbox
