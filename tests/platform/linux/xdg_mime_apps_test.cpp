// Which entries of the desktop open a MIME type, by the desktop's own rules.
#include "platform/linux/xdg_mime_apps.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace haltbox {
namespace {

// A desktop of folders in a temporary folder: one configuration folder, a user's and a system's data
// folder, and a shared MIME database that knows application/x-chm as an alias.
class XdgTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        dirs.configDirs = {path(QStringLiteral("config"))};
        dirs.dataDirs = {path(QStringLiteral("user")), path(QStringLiteral("system"))};
        dirs.desktops = {QStringLiteral("xfce")};
        write(QStringLiteral("system/mime/aliases"), "application/x-chm application/vnd.ms-htmlhelp\n");
    }

    QString path(const QString& relative) const { return root.filePath(relative); }

    void write(const QString& relative, const QByteArray& text)
    {
        const QString file = path(relative);
        ASSERT_TRUE(QDir().mkpath(file.section(u'/', 0, -2)));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // A desktop entry under `folder`/applications.
    void entry(const QString& folder, const QString& id, const QByteArray& mimeTypes,
               const QByteArray& exec = "/bin/true %f", const QByteArray& extra = {})
    {
        write(folder + QStringLiteral("/applications/") + id,
              "[Desktop Entry]\nType=Application\nName=Reader\nExec=" + exec + "\nMimeType=" + mimeTypes +
                  "\n" + extra);
    }

    QStringList readers() { return xdgApplicationsFor(QStringLiteral("application/vnd.ms-htmlhelp"), dirs); }

    QTemporaryDir root;
    XdgMimeDirs dirs;
};

TEST_F(XdgTree, FindsTheEntriesThatOpenTheHelpFileByTheDesktopRules)
{
    // Nothing installed at all.
    EXPECT_EQ(readers(), QStringList());
    // Entries for other types, and entries whose program is missing, do not count.
    entry(QStringLiteral("system"), QStringLiteral("viewer.desktop"), "text/html;");
    entry(QStringLiteral("system"), QStringLiteral("gone.desktop"), "application/vnd.ms-htmlhelp;",
          "/nonexistent/reader %f");
    entry(QStringLiteral("system"), QStringLiteral("tried.desktop"), "application/vnd.ms-htmlhelp;",
          "/bin/true %f", "TryExec=no-such-program-here\n");
    EXPECT_EQ(readers(), QStringList());

    // An entry under the type's alias, in a subfolder (its id has a "-").
    entry(QStringLiteral("system"), QStringLiteral("kde/chm.desktop"), "application/x-chm;");
    EXPECT_EQ(readers(), QStringList{QStringLiteral("kde-chm.desktop")});

    // The user's entry of the same id hides the system's: here it is hidden.
    entry(QStringLiteral("user"), QStringLiteral("kde-chm.desktop"), "application/x-chm;", "/bin/true %f",
          "Hidden=true\n");
    EXPECT_EQ(readers(), QStringList());

    // Another reader, with a quoted program path, then the defaults and removals of mimeapps.list.
    entry(QStringLiteral("system"), QStringLiteral("reader.desktop"), "application/vnd.ms-htmlhelp",
          "\"/bin/true\" %f");
    EXPECT_EQ(readers(), QStringList{QStringLiteral("reader.desktop")});
    write(QStringLiteral("config/mimeapps.list"),
          "[Removed Associations]\napplication/vnd.ms-htmlhelp=reader.desktop;\n");
    EXPECT_EQ(readers(), QStringList());
    // A default naming an application that is not installed opens nothing.
    write(QStringLiteral("config/xfce-mimeapps.list"),
          "[Default Applications]\napplication/vnd.ms-htmlhelp=missing.desktop;\n");
    EXPECT_EQ(readers(), QStringList());
    entry(QStringLiteral("user"), QStringLiteral("own.desktop"), "text/plain;");
    write(QStringLiteral("user/applications/mimeapps.list"),
          "[Added Associations]\napplication/x-chm=own.desktop;\n");
    EXPECT_EQ(readers(), QStringList{QStringLiteral("own.desktop")});
}

} // namespace
} // namespace haltbox
