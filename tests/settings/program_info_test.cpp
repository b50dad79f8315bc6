/*
 * Tests the command-line helpers. Help and version requests are answered even when other switches
 * come first. The line printed on a second start differs for each failure reason. A Qt platform is
 * chosen from the platform and Wayland display values. handleInformationalOptions returns whether
 * it answered, and writes the text and exit code into its out parameters.
 */
#include "settings/program_info.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace haltbox;

TEST(ProgramInfo, AnswersHelpAndVersionBeforeTheSwitches)
{
    QString out;
    int rc = -1;
    // The /ata switch ahead of --version does not stop the version answer.
    EXPECT_TRUE(handleInformationalOptions({QStringLiteral("/ata"), QStringLiteral("--version")}, out, rc));
    EXPECT_EQ(out, QStringLiteral("HaltBox 2.50\n"));
    EXPECT_EQ(rc, 0);

    EXPECT_TRUE(handleInformationalOptions({QStringLiteral("--help")}, out, rc));
    EXPECT_TRUE(out.startsWith(QStringLiteral("Usage: haltbox")));
    EXPECT_TRUE(out.contains(QStringLiteral("/ATA")));
    for (const char* command :
         {"--logoff", "--reboot", "--shutdown", "--force", "--cancel", "--status", "+MINUTES", "9 fixed by"})
        EXPECT_TRUE(out.contains(QLatin1StringView(command))) << command;

    // Ordinary switches alone are not answered, so the caller goes on with them.
    EXPECT_FALSE(handleInformationalOptions({QStringLiteral("/m"), QStringLiteral("/ns")}, out, rc));
}

TEST(ProgramInfo, TheLineOfASecondStart)
{
    // No failure means the running window was shown.
    EXPECT_EQ(alreadyRunningLine(std::nullopt),
              QStringLiteral("HaltBox is already running in this session; its window has been shown.\n"));
    // Each reason is one line of the program's own words.
    for (const auto failure :
         {SessionInstance::ShowFailure::NoAnswer, SessionInstance::ShowFailure::NotHaltBox,
          SessionInstance::ShowFailure::OtherUser}) {
        const QString line = alreadyRunningLine(failure);
        EXPECT_TRUE(line.endsWith(u'\n') && line.count(u'\n') == 1) << line.toStdString();
        EXPECT_NE(line, alreadyRunningLine(std::nullopt));
    }
}

TEST(ProgramInfo, WaylandWhereTheSessionIsWayland)
{
    struct Case
    {
        const char* qtQpaPlatform;
        const char* waylandDisplay;
        const char* chosen;
    };
    // Wayland, with xcb as fallback, is chosen only when no platform is given and a Wayland
    // display is set. An empty result leaves the choice to Qt.
    const Case cases[] = {
        {"", "wayland-0", "wayland;xcb"}, // a Wayland session
        {"", "", ""},                     // X11: Qt's own choice
        {"xcb", "wayland-0", ""},         // the user's choice stands
        {"offscreen", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(preferredPlatform(c.qtQpaPlatform, c.waylandDisplay), QByteArray(c.chosen))
            << c.qtQpaPlatform << " " << c.waylandDisplay;
    }
}
