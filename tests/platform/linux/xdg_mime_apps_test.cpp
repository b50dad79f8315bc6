// Before the help file is opened, the desktop is asked whether anything opens it; when nothing does,
// the user is told which package to install.
#include "platform/linux/xdg_mime_apps.h"
#include "support/fake_shell.h"
#include "support/test_support.h"
#include "ui/common/help_file.h"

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

struct HelpCase
{
    const char* name;
    Shell::Opener opener;
    const char* message; // "" when the file is opened
};

class OpeningTheHelp : public ::testing::TestWithParam<HelpCase>
{
};

TEST_P(OpeningTheHelp, NamesThePackageToInstallWhenNothingOpensIt)
{
    test::FakeShell shell;
    shell.opener = GetParam().opener;
    test::FakePrompts prompts;
    openHelpFile(QStringLiteral("/usr/lib/haltbox/HaltBox.chm"), shell, prompts);
    EXPECT_EQ(shell.askedFor, QStringList{QStringLiteral("application/vnd.ms-htmlhelp")});
    const QString message = QString::fromUtf8(GetParam().message);
    if (message.isEmpty()) {
        EXPECT_EQ(shell.opened,
                  QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/usr/lib/haltbox/HaltBox.chm"))});
        EXPECT_TRUE(prompts.shown.isEmpty());
        return;
    }
    EXPECT_TRUE(shell.opened.isEmpty());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.front().kind, QStringLiteral("information"));
    EXPECT_EQ(prompts.shown.front().text, message);
}

INSTANTIATE_TEST_SUITE_P(
    Help, OpeningTheHelp,
    ::testing::Values(
        HelpCase{"AReaderIsThere", Shell::Opener::Found, ""},
        HelpCase{
            "NoOpener", Shell::Opener::NoOpener,
            "HaltBox cannot open its help file [HaltBox.chm]: this desktop has no program that opens files "
            "(xdg-open). Please install the packages xdg-utils and kchmviewer (sudo apt-get install "
            "xdg-utils kchmviewer), then choose HaltBox Help again."},
        HelpCase{
            "NoReader", Shell::Opener::NoReader,
            "HaltBox cannot open its help file [HaltBox.chm]: no program on this computer opens compiled "
            "HTML Help files (application/vnd.ms-htmlhelp). Please install the help viewer kchmviewer "
            "(sudo apt-get install kchmviewer), then choose HaltBox Help again."}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace haltbox
