/*
 * Supplies the texts the program prints without a window: the version label, the usage help, and
 * the line shown when a HaltBox already runs in the session; it also picks the Qt platform to ask
 * for under Wayland. handleInformationalOptions answers --help, -h and --version with
 * commandLineHelp and versionText. The version numbers come from macros of the build. Every text
 * goes through QCoreApplication::translate, so it appears in the user's language only once
 * translators are installed; before that the source text is returned.
 */
#include "settings/program_info.h"

#include "haltbox_version.h"

#include <QCoreApplication>
#include <QStringList>

namespace haltbox {

namespace {
constexpr int kMajorVersion = HALTBOX_VERSION_MAJOR;
constexpr int kMinorVersion = HALTBOX_VERSION_MINOR;
} // namespace

QString versionText()
{
    // The build's numbers are passed to versionLabelText, which does the formatting for both.
    return versionLabelText(kMajorVersion, kMinorVersion);
}

QString versionLabelText(int majorVersion, int minorVersion)
{
    // The minor number is padded to two digits, the major is not: 1 and 5 give "1.05", 1 and 12
    // give "1.12", and 2 and 0 give "2.00".
    return QString::number(majorVersion) + u'.' + (minorVersion < 10 ? QStringLiteral("0") : QString()) +
           QString::number(minorVersion);
}

QString commandLineHelp()
{
    // One text for translators, with its line breaks and its columns of options.
    return QCoreApplication::translate(
        "haltbox::ProgramInfo",
        "Usage: haltbox [/M] [/NS] [/ATA]\n"
        "       haltbox --logoff|--reboot|--shutdown [--force] WHEN\n"
        "       haltbox --suspend|--hibernate|--hybrid-sleep|--suspend-then-hibernate|--lock WHEN\n"
        "       haltbox --logoff|--reboot|--shutdown [--force] --after-exit PID|NAME [--latest WHEN]\n"
        "       haltbox --logoff|--reboot|--shutdown [--force] --after-idle MINUTES [--latest WHEN]\n"
        "       haltbox --dry-run --logoff|--reboot|--shutdown [--force] WHEN\n"
        "       haltbox --cancel\n"
        "       haltbox --snooze [MINUTES]\n"
        "       haltbox --status\n"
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
        "Commands for the HaltBox of this session (one that is started hidden in the tray when none\n"
        "runs, for an activation):\n"
        "  --logoff, --reboot, --shutdown WHEN\n"
        "             activate Automatic Termination of that type at WHEN; everything else\n"
        "             (warning, folders, drives, deactivation rules, password) comes from the\n"
        "             Automatic Termination Settings, which are not changed\n"
        "  --force    with one of them: forcefully\n"
        "  --suspend, --hibernate, --hybrid-sleep, --suspend-then-hibernate, --lock WHEN\n"
        "             the same for an action after which the session goes on\n"
        "  --after-exit PID|NAME, --after-idle MINUTES\n"
        "             in place of WHEN: when that program (every program of that name) has\n"
        "             ended, or when you have been away for MINUTES; --latest WHEN at the latest\n"
        "  --dry-run  before an activation: print what it would do, and do nothing\n"
        "  --cancel   deactivate, under the deactivation rules; a password is asked on the terminal\n"
        "  --snooze   put the moment off by MINUTES, or by the settings' snooze minutes\n"
        "  --status   print activated, moment, type, forced, seconds_left, saves_work (whether\n"
        "             the desktop's session manager lets programs save first), policy, snoozes,\n"
        "             trigger and waiting_for as key=value lines\n"
        "WHEN is HH:MM[:SS] (today), YYYY-MM-DD HH:MM[:SS] (one argument or two) or +MINUTES\n"
        "(real minutes from now).\n"
        "\n"
        "Exit codes of a command: 0 done (--status: activated), 1 no answer or another error,\n"
        "2 wrong usage, 3 not activated, 4 already activated, 5 the moment has passed,\n"
        "6 deactivation is not allowed, 7 wrong password, 8 a password is needed and standard input\n"
        "is not a terminal, 9 fixed by the administrator's policy, 10 not available on this machine,\n"
        "11 no snooze allowed now, 12 no such program is running or no idle source.\n"
        "\n"
        "Settings are kept in $XDG_CONFIG_HOME/Morvane/HaltBox/registry.sqlite; the environment\n"
        "variable HALTBOX_REGISTRY names another file. haltbox-reg reads, writes, exports and\n"
        "imports them.\n");
}

bool handleInformationalOptions(const QStringList& arguments, QString& output, int& exitCode)
{
    // The arguments are read in order and the first informational one wins: "--version --help"
    // prints the version. Other arguments beside it are not looked at here, so "--help --bogus"
    // still prints the help.
    for (const QString& arg : arguments) {
        if (arg == u"--help" || arg == u"-h") {
            output = commandLineHelp();
            exitCode = 0;
            return true;
        }
        if (arg == u"--version") {
            // The version line ends in its own newline, like the help text, so the caller can
            // print output as it stands.
            output = QStringLiteral("HaltBox %1\n").arg(versionText());
            exitCode = 0;
            return true;
        }
    }
    // On false, output and exitCode are left as the caller had them.
    return false;
}

QByteArray preferredPlatform(const QByteArray& qtQpaPlatform, const QByteArray& waylandDisplay)
{
    // An empty result asks for nothing. A platform already chosen in qtQpaPlatform is kept, and
    // without a Wayland display Qt keeps its default. Otherwise Qt tries the list in order,
    // Wayland first and X11 through xcb after it.
    if (!qtQpaPlatform.isEmpty() || waylandDisplay.isEmpty())
        return {};
    return QByteArrayLiteral("wayland;xcb");
}

QString alreadyRunningLine(std::optional<SessionInstance::ShowFailure> failure)
{
    // No failure means the running instance showed its window. The newline is added outside
    // translate, so translations need not carry it.
    if (!failure)
        return QCoreApplication::translate(
                   "haltbox::ProgramInfo",
                   "HaltBox is already running in this session; its window has been shown.") +
               u'\n';
    switch (*failure) {
    case SessionInstance::ShowFailure::NoAnswer:
        // NoAnswer breaks out to the line after the switch, the same one a value outside the
        // listed ones would get.
        break;
    case SessionInstance::ShowFailure::NotHaltBox:
        return QCoreApplication::translate(
                   "haltbox::ProgramInfo",
                   "HaltBox cannot start: another program in this session, which is not HaltBox, "
                   "holds the name that HaltBox uses on the session bus.") +
               u'\n';
    case SessionInstance::ShowFailure::OtherUser:
        return QCoreApplication::translate(
                   "haltbox::ProgramInfo",
                   "HaltBox cannot start: a HaltBox of another user holds this session's name on the "
                   "session bus.") +
               u'\n';
    }
    return QCoreApplication::translate("haltbox::ProgramInfo",
                                       "HaltBox is already running in this session, but did not show its "
                                       "window: it did not answer in time.") +
           u'\n';
}

} // namespace haltbox
