// Before the help file is opened, the desktop is asked whether anything opens it; when nothing does,
// the user is told which package to install.
#include "support/fake_shell.h"
#include "support/test_support.h"
#include "ui/common/help_file.h"

#include <gtest/gtest.h>

#include <string>

namespace haltbox {
namespace {

// One row of the table: the opener outcome the fake shell reports, and the exact prompt text
// expected, or an empty text when the file should open instead.
struct HelpCase
{
    // The naming lambda at instantiation uses this as the generated test's name.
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
    // Whatever the outcome, the shell is queried exactly once, and only for the compiled HTML Help
    // type.
    EXPECT_EQ(shell.askedFor, QStringList{QStringLiteral("application/vnd.ms-htmlhelp")});
    const QString message = QString::fromUtf8(GetParam().message);
    // An empty expected message selects the success branch: the file's local URL is opened and no
    // prompt is shown.
    if (message.isEmpty()) {
        EXPECT_EQ(shell.opened,
                  QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/usr/lib/haltbox/HaltBox.chm"))});
        EXPECT_TRUE(prompts.shown.isEmpty());
        return;
    }
    EXPECT_TRUE(shell.opened.isEmpty());
    // ASSERT ends the test here, so front() below is never read from an empty list.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.front().kind, QStringLiteral("information"));
    EXPECT_EQ(prompts.shown.front().text, message);
}

// Found opens the file; NoOpener and NoReader each give one information prompt, and only
// NoOpener's names both packages.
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
