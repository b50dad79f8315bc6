/*
 * Builds the program's informational texts: the version string, the help text, the answer to
 * --help, -h and --version, and the line a second start prints. It also chooses the Qt platform
 * from two environment values. The version numbers come from haltbox_version.h at build time.
 */
#include "startup/program_info.h"

#include "haltbox_version.h"

#include <QStringList>

namespace haltbox {

namespace {
constexpr int kMajorVersion = HALTBOX_VERSION_MAJOR;
constexpr int kMinorVersion = HALTBOX_VERSION_MINOR;
} // namespace

QString versionText()
{
    return versionLabelText(kMajorVersion, kMinorVersion);
}

QString versionLabelText(int nMajor, int nMinor)
{
    // A minor number below 10 gets a leading zero: 3 and 5 give "3.05", while 3 and 12 give
    // "3.12".
    return QString::number(nMajor) + u'.' + (nMinor < 10 ? QStringLiteral("0") : QString()) +
           QString::number(nMinor);
}

QString commandLineHelp()
{
    // The switches listed here are the three that parseSwitches recognises.
    return QStringLiteral(
        "Usage: haltbox [/M] [/NS] [/ATA]\n"
        "Ends your desktop session at a moment you choose: logs you off, reboots or shuts down.\n"
        "\n"
        "  /M         start with the tray icon only; the main window stays hidden\n"
        "  /NS        show no splash window\n"
        "  /ATA       activate Automatic Termination at start-up from the start-up settings\n"
        "  --help     show this help and exit\n"
        "  --version  show the version and exit\n"
        "\n"
        "Switches may be written in any case, each introduced by \"/\" and separated by single\n"
        "blanks, in any order.\n"
        "\n"
        "Settings are kept in $XDG_CONFIG_HOME/Morvane/HaltBox/registry.sqlite; the environment\n"
        "variable HALTBOX_REGISTRY names another file. haltbox-reg reads, writes, exports and\n"
        "imports them.\n");
}

bool handleInformationalOptions(const QStringList& arguments, QString& output, int& exitCode)
{
    // The first informational option in argument order wins, so "--version --help" prints the
    // version. Arguments are compared exactly, so "--HELP" is not recognised.
    for (const QString& arg : arguments) {
        if (arg == u"--help" || arg == u"-h") {
            output = commandLineHelp();
            exitCode = 0;
            return true;
        }
        if (arg == u"--version") {
            output = QStringLiteral("HaltBox %1\n").arg(versionText());
            exitCode = 0;
            return true;
        }
    }
    return false;
}

QByteArray preferredPlatform(const QByteArray& qtQpaPlatform, const QByteArray& waylandDisplay)
{
    // A platform the user has already set wins even in a Wayland session; in both empty cases the
    // caller changes nothing.
    if (!qtQpaPlatform.isEmpty() || waylandDisplay.isEmpty())
        return {};
    // A list separated by semicolons: Qt tries wayland first and falls back to xcb.
    return QByteArrayLiteral("wayland;xcb");
}

QString alreadyRunningLine(const std::optional<QString>& failure)
{
    if (!failure)
        return QStringLiteral("HaltBox is already running in this session; its window has been shown.\n");
    // simplified() turns line breaks and runs of white space inside the reason into single spaces,
    // so the message stays on one line.
    QString reason = failure->simplified();
    return QStringLiteral("HaltBox is already running in this session, but did not show its window: ") +
           reason + u'\n';
}

} // namespace haltbox
